// The program's own window classes: one window procedure for all of them, the messages a
// child sends its parent handed back to the child, and the mouse messages Wine gives the wrong
// window sent on to the one under the pointer.

#include <map>
#include <string>

#include "platform/win32/win32_controls.h"

namespace platform::win32 {

OwnWindow::~OwnWindow() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void OwnWindow::Create(const wchar_t* class_name, UINT class_style, DWORD ex_style, DWORD style,
                       const std::wstring& title, int x, int y, int w, int h, HWND parent) {
  static std::map<std::wstring, bool>* registered = new std::map<std::wstring, bool>();
  if (!(*registered)[class_name]) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = class_style;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(Instance(), L"TELLUMBRA");
    wc.lpszClassName = class_name;
    RegisterClassExW(&wc);
    (*registered)[class_name] = true;
  }
  CreateWindowExW(ex_style, class_name, title.c_str(), style, x, y, w, h, parent, nullptr, Instance(), this);
}

LRESULT CALLBACK OwnWindow::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<OwnWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<OwnWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->Handle(msg, wp, lp);
}

namespace {

// The deepest visible child of `window` at the point of a mouse message, or `window` itself.
HWND ChildUnder(HWND window, LPARAM lp) {
  POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  HWND at = window;
  for (;;) {
    HWND child = ChildWindowFromPointEx(at, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!child || child == at) return at;
    MapWindowPoints(at, child, &p, 1);
    at = child;
  }
}

bool IsMouseMessage(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT OwnWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (HandleChildMessage(msg, wp, lp, result)) return result;
  // Windows gives the mouse over a child to the child. Wine makes the GL panes, and the windows
  // over them, X windows of their own, and an X window takes the mouse over all of itself,
  // children and all: the message goes on to the child that lies under the pointer.
  if (IsMouseMessage(msg) && GetCapture() != hwnd_) {
    if (HWND child = ChildUnder(hwnd_, lp); child != hwnd_) {
      POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      MapWindowPoints(hwnd_, child, &p, 1);
      return SendMessageW(child, msg, wp, MAKELPARAM(p.x, p.y));
    }
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

bool HandleChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  auto child_of = [](HWND hwnd) {
    return hwnd ? reinterpret_cast<ChildControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
  };
  switch (msg) {
    case WM_COMMAND:
      if (ChildControl* child = child_of(reinterpret_cast<HWND>(lp))) {
        child->Command(HIWORD(wp));
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (ChildControl* child = child_of(reinterpret_cast<HWND>(lp))) {
        if (HBRUSH brush = child->Colours(reinterpret_cast<HDC>(wp))) {
          result = reinterpret_cast<LRESULT>(brush);
          return true;
        }
      }
      return false;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (ChildControl* child = child_of(item->hwndItem)) {
        child->Draw(*item);
        result = TRUE;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace platform::win32
