#include "platform/win32/win32_reference.h"

#include "platform/win32/win32_window.h"

namespace platform::win32 {

bool OnScreen(TopLevelWindow& window) {
  auto* top = dynamic_cast<Win32TopLevelWindow*>(&window);
  return top && IsWindowVisible(top->Hwnd());
}

bool ScreenPoint(const Control& control, int x, int y, int& screen_x, int& screen_y) {
  const auto* windowed = dynamic_cast<const Windowed*>(&control);
  HWND hwnd = windowed ? windowed->WindowHandle() : nullptr;
  POINT p{x, y};
  if (!hwnd || !ClientToScreen(hwnd, &p)) return false;
  screen_x = p.x;
  screen_y = p.y;
  return true;
}

}  // namespace platform::win32
