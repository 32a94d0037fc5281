#pragma once

#include "platform/window_services.h"
#include "window/window_state.h"

// The main window's size limits: 640 x 480 to 1024 x 786 at 96 dpi, outer size, frame included,
// and as much larger as the desktop's logical resolution is. They hold while
// SizeLimitWindowProc is the window's procedure, between HookWindowProc and UnhookWindowProc.

// Installs the procedure on state.MainWindowHandle and keeps the one it replaces.
void HookWindowProc(WindowServiceState& state);
// Puts the replaced procedure back; nothing while no window has been stored.
void UnhookWindowProc(WindowServiceState& state);

// Answers the size-limit query itself and passes every other message on, unchanged, to the
// procedure it replaced. Its owner is the WindowServiceState it was hooked with.
long SizeLimitWindowProc(void* owner, platform::WindowHandle hWnd, platform::WindowMessage& message);

// The answer to the query: the track sizes set to the limits, times scale, the rest left as
// it came.
void ApplySizeLimits(platform::SizeLimitQuery& limits, double scale = 1.0);
