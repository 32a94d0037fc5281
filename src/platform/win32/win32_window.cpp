#include "platform/win32/win32_window.h"

#include <algorithm>
#include <vector>

namespace platform::win32 {

namespace {

constexpr UINT_PTR kCentreTimer = 1;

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
  CopyRowSwappingRedAndBlue(picture.pixels.data(), picture.channels, static_cast<uint8_t*>(bits), 4,
                            picture.width * picture.height);
  HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

// Screen drawing held back, and the views' drawing with it, from LockWindowUpdate on the
// desktop to LockWindowUpdate(NULL): a switch's first and last calls.
void LockScreenUpdates() { ::LockWindowUpdate(GetDesktopWindow()); }
void UnlockScreenUpdates() { ::LockWindowUpdate(nullptr); }

}  // namespace

// ---- window services ---------------------------------------------------------------------------

WindowRect Win32TopLevelWindow::OuterRect() {
  RECT r{};
  ::GetWindowRect(hwnd_, &r);
  return WindowRect{r.left, r.top, r.right, r.bottom};
}

WindowPlacer* Win32WindowServices::Placer() { return &window_; }
WindowTopmost* Win32WindowServices::Topmost() { return &window_; }

void Win32WindowServices::EnterFullScreen(const std::optional<MonitorRect>& monitor, bool keep_close) {
  const HWND hwnd = window_.Hwnd();
  const DrawingHold hold(drawing_held_, LockScreenUpdates, UnlockScreenUpdates);
  const MonitorRect m =
      monitor ? *monitor : MonitorRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), true};
  SavedWindowStyle = GetWindowLongPtrW(hwnd, GWL_STYLE);
  // Without caption and sizing border the window is also a pop-up: Windows holds any other
  // window's placement to the size limits, and full screen would stop at the largest size.
  SetWindowLongPtrW(hwnd, GWL_STYLE,
                    (SavedWindowStyle & ~static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME)) | WS_POPUP);
  window_.ForgetCentring();
  SetWindowPos(hwnd, HWND_NOTOPMOST, m.x, m.y, m.width, m.height, SWP_FRAMECHANGED);
  if (const HMENU menu = GetSystemMenu(hwnd, FALSE)) {
    // 0: the first entry without a command, the separator above Close.
    constexpr UINT kTrimmed[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0};
    for (const UINT id : kTrimmed) DeleteMenu(menu, id, MF_BYCOMMAND);
    if (!keep_close) DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND);
  }
  DrawMenuBar(hwnd);
}

void Win32WindowServices::LeaveFullScreen(const WindowRect& r) {
  const HWND hwnd = window_.Hwnd();
  const DrawingHold hold(drawing_held_, LockScreenUpdates, UnlockScreenUpdates);
  window_.ForgetCentring();
  SetWindowPos(hwnd, HWND_NOTOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED);
  SetWindowLongPtrW(hwnd, GWL_STYLE, SavedWindowStyle);
  GetSystemMenu(hwnd, TRUE);
  DrawMenuBar(hwnd);
}

void Win32WindowServices::SetSizeLimits(const OuterSizeLimits& limits) {
  limits_ = limits;
  if (PreviousWindowProc) return;  // in place already: the new limits answer from now on
  // A 64-bit window's procedure is a pointer: GWLP_WNDPROC, not GWL_WNDPROC.
  PreviousWindowProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      window_.Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32WindowServices::SizeLimitWindowProc)));
}

void Win32WindowServices::ClearSizeLimits() {
  if (!PreviousWindowProc) return;
  SetWindowLongPtrW(window_.Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviousWindowProc));
  PreviousWindowProc = nullptr;
}

LRESULT CALLBACK Win32WindowServices::SizeLimitWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* top = dynamic_cast<Win32TopLevelWindow*>(reinterpret_cast<OwnWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
  if (!top) return DefWindowProcW(hwnd, msg, wp, lp);
  const auto& self = static_cast<const Win32WindowServices&>(top->Services());
  if (msg == WM_GETMINMAXINFO) {
    // The track sizes are the limits; the rest of the record keeps what Windows put there,
    // and the window's own procedure never sees the query.
    auto* info = reinterpret_cast<MINMAXINFO*>(lp);
    info->ptMinTrackSize = POINT{self.limits_.min_w, self.limits_.min_h};
    info->ptMaxTrackSize = POINT{self.limits_.max_w, self.limits_.max_h};
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  return CallWindowProcW(self.PreviousWindowProc, hwnd, msg, wp, lp);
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
  // The monitor it was made on may have a resolution other than the system's: the owner then
  // gives it its size at that one.
  dpi_ = WindowDpi(hwnd_);
}

Win32TopLevelWindow::~Win32TopLevelWindow() {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), this), windows_.end());
  services_.ClearSizeLimits();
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
  const HICON big = icon_big_, small = icon_small_;
  icon_big_ = IconOf(icon);
  icon_small_ = IconOf(icon);
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_big_));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small_));
  // The window no longer shows the ones it had.
  if (big) DestroyIcon(big);
  if (small) DestroyIcon(small);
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
  if (centring_.Watching()) KillTimer(hwnd_, kCentreTimer);
  centring_.End();
}

RECT Win32TopLevelWindow::Frame() const {
  return FrameOf(static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), dpi_);
}

void Win32TopLevelWindow::SetClientSize(int w, int h) {
  const RECT frame = Frame();
  SetWindowPos(hwnd_, nullptr, 0, 0, w + frame.right - frame.left, h + frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT Win32TopLevelWindow::CentredRect(const MonitorRect& m) const {
  const RECT frame = Frame();
  const ControlRect a =
      CentredClientArea(m, ClientWidth(), ClientHeight(), -frame.left, frame.right, -frame.top, frame.bottom);
  return RECT{a.left + frame.left, a.top + frame.top, a.left + a.width + frame.right, a.top + a.height + frame.bottom};
}

void Win32TopLevelWindow::CentreOn(const MonitorRect& m) {
  const RECT r = CentredRect(m);
  centring_.Centred(m);
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32TopLevelWindow::SetTopmost(bool above) {
  SetWindowPos(hwnd_, above ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32TopLevelWindow::Show() {
  if (closed_) return;
  const bool first = !shown_;
  shown_ = true;
  if (first && centring_.Watching()) {
    centring_.Begin();  // the moments count from the window's first showing
    SetTimer(hwnd_, kCentreTimer, 250, nullptr);
  }
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  if (first) NotifyResize();
}

void Win32TopLevelWindow::Close() {
  closed_ = true;
  shown_ = false;
  ShowWindow(hwnd_, SW_HIDE);
}

LRESULT Win32TopLevelWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      if (wp == kCentreTimer) {
        // In its first moments on the screen the window goes back where it was centred if
        // someone else put it elsewhere. On Windows nobody does.
        if (const auto monitor = centring_.Due()) {
          const RECT want = CentredRect(*monitor);
          RECT now{};
          ::GetWindowRect(hwnd_, &now);
          if (now.left != want.left || now.top != want.top) {
            SetWindowPos(hwnd_, nullptr, want.left, want.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          }
        } else {
          ForgetCentring();
        }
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
      // The owner lays the controls out at the new resolution and holds the window to the
      // limits at it; then the window takes the rectangle Windows suggests there, which the
      // resize lays out. The resolution is the message's: Windows may not report it as the
      // window's until the message has been handled.
      dpi_ = HIWORD(wp) ? HIWORD(wp) : dpi_;
      NotifyRescale();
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
