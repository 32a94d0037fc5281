#pragma once

// The one place that includes <windows.h>; every file of the Win32 backend includes this one.
// UNICODE: the W functions, with UTF-16 text, which the backend converts from and to the UTF-8
// the rest of the program speaks.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace platform::win32 {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// The module's instance, for window classes.
HINSTANCE Instance();

// The desktop's DPI: GetDpiForSystem where the system has it (Windows 10), else the screen's
// logical resolution.
unsigned SystemDpi();
// The window's DPI: GetDpiForWindow where the system has it, else the desktop's.
unsigned WindowDpi(HWND hwnd);
// The frame that a window of the style has around its client area at the DPI, as the rectangle
// AdjustWindowRectEx makes of an empty one (the frame grows with the DPI where Windows
// scales it per monitor: AdjustWindowRectExForDpi).
RECT FrameOf(DWORD style, unsigned dpi);

}  // namespace platform::win32
