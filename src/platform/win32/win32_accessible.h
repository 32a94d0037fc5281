#pragma once

// What assistive technology is told of a window of our own class that behaves as a push
// button: Windows' standard accessible object for the window, its name the window text, with
// the role of a push button and a default action that posts `press` to the window, as a
// button's default action posts its click.

#include "platform/win32/win32_api.h"

namespace platform::win32 {

// The answer to WM_GETOBJECT(wp, lp) for such a window: 0 when the object asked for is not its
// client area, or when oleacc.dll, which is loaded only once assistive technology asks, is
// not there.
LRESULT PushButtonObject(HWND hwnd, WPARAM wp, LPARAM lp, UINT press);

}  // namespace platform::win32
