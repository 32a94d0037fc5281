#pragma once

#include <cstdint>

#include "platform/window_services.h"

// The main window's size limits: 640 x 480 to 1024 x 786, outer size, frame included. They
// hold while SizeLimitWindowProc is the window's procedure, between HookWindowProc and
// UnhookWindowProc.

extern platform::WindowHandle MainWindowHandle;
// The procedure the hook replaced; 0 until the hook is installed, never cleared.
extern platform::WindowProc PreviousWindowProc;

void HookWindowProc();
void UnhookWindowProc();

// Answers the size-limit query itself and passes every other message on, unchanged.
intptr_t SizeLimitWindowProc(platform::WindowHandle hWnd, uint32_t uMsg, uintptr_t wParam, intptr_t lParam);

// The answer to the query: the track sizes set to the limits, the rest left as it came.
void ApplySizeLimits(platform::MinMaxInfo& info);
