#include "platform/win32/win32_window.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::win32 {

namespace {

constexpr UINT_PTR kCentreTimer = 1;

// The frame parts as window-style bits.
struct StyleBit {
  uint32_t part;
  LONG_PTR bits;
};
constexpr StyleBit kStyleBits[] = {
    {kStyleCaption, WS_CAPTION},       {kStyleSizingBorder, WS_THICKFRAME}, {kStyleSystemMenu, WS_SYSMENU},
    {kStyleMinimizeBox, WS_MINIMIZEBOX}, {kStyleMaximizeBox, WS_MAXIMIZEBOX},
};

UINT CommandId(MenuCommand command) {
  switch (command) {
    case MenuCommand::kRestore: return SC_RESTORE;
    case MenuCommand::kMove: return SC_MOVE;
    case MenuCommand::kSize: return SC_SIZE;
    case MenuCommand::kMinimize: return SC_MINIMIZE;
    case MenuCommand::kMaximize: return SC_MAXIMIZE;
    case MenuCommand::kSeparator: return 0;  // the first entry whose identifier is 0
    case MenuCommand::kClose: return SC_CLOSE;
  }
  return 0;
}

HICON IconOf(const PixelImage& picture) {
  // A 32-bit top-down colour bitmap, its alpha taken from the mask (or opaque), and the mask.
  BITMAPV5HEADER h{};
  h.bV5Size = sizeof h;
  h.bV5Width = picture.width;
  h.bV5Height = -picture.height;
  h.bV5Planes = 1;
  h.bV5BitCount = 32;
  h.bV5Compression = BI_BITFIELDS;
  h.bV5RedMask = 0x00FF0000;
  h.bV5GreenMask = 0x0000FF00;
  h.bV5BlueMask = 0x000000FF;
  h.bV5AlphaMask = 0xFF000000;
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour || !bits) return nullptr;
  auto* out = static_cast<uint8_t*>(bits);
  for (int i = 0; i < picture.width * picture.height; ++i) {
    const uint8_t* p = &picture.pixels[static_cast<size_t>(i) * picture.channels];
    out[i * 4 + 0] = p[2];
    out[i * 4 + 1] = p[1];
    out[i * 4 + 2] = p[0];
    out[i * 4 + 3] = picture.channels == 4 ? p[3] : 255;
  }
  HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

}  // namespace

// ---- window services ---------------------------------------------------------------------------

void Win32WindowServices::LockWindowUpdate(bool lock) {
  drawing_held_ = lock;
  ::LockWindowUpdate(lock ? GetDesktopWindow() : nullptr);
}

WindowRect Win32WindowServices::GetWindowRect() {
  RECT r{};
  ::GetWindowRect(window_.Hwnd(), &r);
  return WindowRect{r.left, r.top, r.right, r.bottom};
}

WindowStyle Win32WindowServices::GetWindowStyle() {
  const LONG_PTR bits = GetWindowLongPtrW(window_.Hwnd(), GWL_STYLE);
  WindowStyle style{0};
  for (const StyleBit& b : kStyleBits) {
    if ((bits & b.bits) == b.bits) style.parts |= b.part;
  }
  return style;
}

void Win32WindowServices::SetWindowStyle(const WindowStyle& style) {
  LONG_PTR bits = GetWindowLongPtrW(window_.Hwnd(), GWL_STYLE);
  for (const StyleBit& b : kStyleBits) bits = (style.parts & b.part) ? (bits | b.bits) : (bits & ~b.bits);
  // A window without caption and sizing border is a pop-up: Windows holds any other window's
  // placement to the size limits, and full screen would stop at the largest size.
  const bool bare = !(style.parts & (kStyleCaption | kStyleSizingBorder));
  bits = bare ? (bits | WS_POPUP) : (bits & ~static_cast<LONG_PTR>(WS_POPUP));
  SetWindowLongPtrW(window_.Hwnd(), GWL_STYLE, bits);
}

void Win32WindowServices::SetWindowPosNotTopmost(int x, int y, int cx, int cy) {
  window_.ForgetCentring();
  ::SetWindowPos(window_.Hwnd(), HWND_NOTOPMOST, x, y, cx, cy, SWP_FRAMECHANGED);
}

bool Win32WindowServices::GetSystemMenu(bool revert) {
  return ::GetSystemMenu(window_.Hwnd(), revert ? TRUE : FALSE) != nullptr;
}

void Win32WindowServices::DeleteMenu(MenuCommand command) {
  ::DeleteMenu(::GetSystemMenu(window_.Hwnd(), FALSE), CommandId(command), MF_BYCOMMAND);
}

void Win32WindowServices::DrawMenuBar() { ::DrawMenuBar(window_.Hwnd()); }

WindowProc Win32WindowServices::OwnProc() { return WindowProc{CallOwn, this}; }

WindowProc Win32WindowServices::SetWindowProc(WindowProc proc) {
  const WindowProc previous = proc_ ? proc_ : OwnProc();
  // The window's own procedure is set back as itself; any other goes in through the thunk.
  // (A 64-bit window's procedure is a pointer: GWLP_WNDPROC, not GWL_WNDPROC.)
  if (!proc || proc == OwnProc()) {
    if (own_) SetWindowLongPtrW(window_.Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own_));
    proc_ = WindowProc{};
  } else {
    proc_ = proc;
    const auto replaced = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_.Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Thunk)));
    if (replaced != Thunk) own_ = replaced;
  }
  return previous;
}

LRESULT CALLBACK Win32WindowServices::Thunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* window = reinterpret_cast<OwnWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  auto* top = dynamic_cast<Win32TopLevelWindow*>(window);
  if (!top) return DefWindowProcW(hwnd, msg, wp, lp);
  auto& self = static_cast<Win32WindowServices&>(top->Services());
  return self.Dispatch(Raw{hwnd, msg, wp, lp});
}

LRESULT Win32WindowServices::Dispatch(const Raw& raw) {
  const Raw outer = raw_;  // messages nest: a handler may send another
  raw_ = raw;
  WindowMessage message;
  SizeLimitQuery limits;
  if (raw.msg == WM_GETMINMAXINFO) {
    // The record is copied in and, by whoever passes it on, back.
    std::memcpy(&limits, reinterpret_cast<const void*>(raw.lp), sizeof limits);
    message.kind = WindowMessage::Kind::kSizeLimitQuery;
    message.size_limits = &limits;
  } else {
    message.id = raw.msg;
  }
  const long result = CallProc(proc_ ? proc_ : OwnProc(), message);
  CopyBack(message);
  raw_ = outer;
  return result;
}

void Win32WindowServices::CopyBack(const WindowMessage& message) {
  if (message.kind == WindowMessage::Kind::kSizeLimitQuery && message.size_limits && raw_.msg == WM_GETMINMAXINFO) {
    std::memcpy(reinterpret_cast<void*>(raw_.lp), message.size_limits, sizeof(SizeLimitQuery));
  }
}

long Win32WindowServices::CallOwn(void* owner, WindowHandle, WindowMessage& message) {
  auto& self = *static_cast<Win32WindowServices*>(owner);
  self.CopyBack(message);
  const Raw& r = self.raw_;
  if (self.own_) return static_cast<long>(CallWindowProcW(self.own_, r.hwnd, r.msg, r.wp, r.lp));
  return static_cast<long>(OwnWindow::Procedure(r.hwnd, r.msg, r.wp, r.lp));
}

long Win32WindowServices::DefaultProc(WindowMessage& message) {
  CopyBack(message);
  return static_cast<long>(DefWindowProcW(raw_.hwnd, raw_.msg, raw_.wp, raw_.lp));
}

// ---- the window --------------------------------------------------------------------------------

Win32TopLevelWindow::Win32TopLevelWindow(int client_w, int client_h, const std::string& title,
                                         std::vector<Win32TopLevelWindow*>& windows)
    : Win32ControlParent<TopLevelWindow>(hwnd_), windows_(windows) {
  windows_.push_back(this);
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT r{0, 0, client_w, client_h};
  AdjustWindowRectEx(&r, style, FALSE, 0);
  // Made in the middle of the primary screen, where it is centred later: under Wine a window
  // made at the default place can be mapped there, whatever is asked while it is hidden.
  const int w = r.right - r.left, h = r.bottom - r.top;
  Create(L"OGLWin", CS_DBLCLKS, 0, style, Widen(title), std::max(0, (GetSystemMetrics(SM_CXSCREEN) - w) / 2),
         std::max(0, (GetSystemMetrics(SM_CYSCREEN) - h) / 2), w, h, nullptr);
}

Win32TopLevelWindow::~Win32TopLevelWindow() {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), this), windows_.end());
  services_.SetWindowProc(WindowProc{});
  DestroyChildren();
  if (icon_big_) DestroyIcon(icon_big_);
  if (icon_small_) DestroyIcon(icon_small_);
  if (background_) DeleteObject(background_);
}

void Win32TopLevelWindow::SetBackground(Rgb colour) {
  if (background_) DeleteObject(background_);
  background_ = CreateSolidBrush(ColourRef(colour));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32TopLevelWindow::SetIcon(const PixelImage& icon) {
  icon_big_ = IconOf(icon);
  icon_small_ = IconOf(icon);
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_big_));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small_));
}

int Win32TopLevelWindow::ClientWidth() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r.right - r.left;
}

int Win32TopLevelWindow::ClientHeight() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r.bottom - r.top;
}

int Win32TopLevelWindow::OuterWidth() const {
  RECT r{};
  ::GetWindowRect(hwnd_, &r);
  return r.right - r.left;
}

int Win32TopLevelWindow::OuterHeight() const {
  RECT r{};
  ::GetWindowRect(hwnd_, &r);
  return r.bottom - r.top;
}

void Win32TopLevelWindow::ForgetCentring() {
  if (centred_) KillTimer(hwnd_, kCentreTimer);
  centred_.reset();
}

void Win32TopLevelWindow::CentreOn(const MonitorRect& m) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE, 0);
  const ClientArea a =
      CentredClientArea(m, ClientWidth(), ClientHeight(), -frame.left, frame.right, -frame.top, frame.bottom);
  centred_ = RECT{a.x + frame.left, a.y + frame.top, a.x + a.w + frame.right, a.y + a.h + frame.bottom};
  SetWindowPos(hwnd_, nullptr, centred_->left, centred_->top, centred_->right - centred_->left,
               centred_->bottom - centred_->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32TopLevelWindow::SetTopmost(bool above) {
  SetWindowPos(hwnd_, above ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32TopLevelWindow::Show() {
  if (closed_) return;
  const bool first = !shown_;
  shown_ = true;
  if (first && centred_) SetTimer(hwnd_, kCentreTimer, 250, nullptr);
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  if (first) NotifyResize();
}

void Win32TopLevelWindow::Hide() {
  closed_ = true;
  shown_ = false;
  ShowWindow(hwnd_, SW_HIDE);
}

LRESULT Win32TopLevelWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      if (wp == kCentreTimer) {
        // For its first two seconds on the screen the window goes back where it was centred
        // if someone else put it elsewhere: an X window manager under Wine may place a new
        // window itself, a moment after it is shown. On Windows nobody does.
        RECT now{};
        ::GetWindowRect(hwnd_, &now);
        if (centred_ && (now.left != centred_->left || now.top != centred_->top)) {
          SetWindowPos(hwnd_, nullptr, centred_->left, centred_->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (++centre_checks_ >= 8) ForgetCentring();
        return 0;
      }
      break;
    case WM_ENTERSIZEMOVE:
      ForgetCentring();  // the user moves it
      break;
    case WM_CLOSE:
      NotifyClose();  // the owner decides; the window is destroyed with its object
      return 0;
    case WM_ERASEBKGND:
      if (background_) {
        RECT r{};
        GetClientRect(hwnd_, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, background_);
        return 1;
      }
      break;
    case WM_SIZE:
      if (shown_) NotifyResize();
      return 0;
    case WM_DPICHANGED: {
      // Windows suggests the rectangle at the new resolution; the resize lays the window out.
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDCANCEL && lp == 0) return 0;  // Escape, through the dialog keys
      break;
    default:
      break;
  }
  return OwnWindow::Handle(msg, wp, lp);
}

}  // namespace platform::win32
