#include "platform/win32/win32_reference.h"

#include "platform/win32/win32_window.h"

namespace platform::win32 {

bool OnScreen(TopLevelWindow& window) {
  auto* top = dynamic_cast<Win32TopLevelWindow*>(&window);
  return top && IsWindowVisible(top->Hwnd());
}

WindowRect OuterRectOnScreen(TopLevelWindow& window) {
  auto* top = dynamic_cast<Win32TopLevelWindow*>(&window);
  RECT r{};
  if (!top || !GetWindowRect(top->Hwnd(), &r)) return WindowRect{};
  return WindowRect{r.left, r.top, r.right, r.bottom};
}

bool KeptAbove(TopLevelWindow& window) {
  auto* top = dynamic_cast<Win32TopLevelWindow*>(&window);
  return top && (GetWindowLongPtrW(top->Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void RequestOuterSize(TopLevelWindow& window, int outer_w, int outer_h) {
  if (auto* top = dynamic_cast<Win32TopLevelWindow*>(&window)) {
    SetWindowPos(top->Hwnd(), nullptr, 0, 0, outer_w, outer_h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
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

bool SendButton(const Control& control, int x, int y, int button, bool down) {
  int sx = 0, sy = 0;
  if (!ScreenPoint(control, x, y, sx, sy)) return false;
  SetCursorPos(sx, sy);
  INPUT input{};
  input.type = INPUT_MOUSE;
  if (button == 3) {
    input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  } else {
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  }
  return SendInput(1, &input, sizeof input) == 1;
}

}  // namespace platform::win32
