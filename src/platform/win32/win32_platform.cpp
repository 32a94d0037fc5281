// The desktop through user32 and gdi32: the screen and its monitors, the message loop, timers,
// the error box, and pictures drawn with GDI.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/win32_open.h"
#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {

namespace {

// MessageBox with the error icon and OK, owned by the window it belongs to.
class Win32ErrorBox final : public ErrorBox {
 public:
  explicit Win32ErrorBox(std::string caption) : caption_(std::move(caption)) {}
  void SetOwner(TopLevelWindow* owner) override { owner_ = dynamic_cast<Win32TopLevelWindow*>(owner); }
  void ShowError(const std::string& text) override {
    EchoToStderr(text);
    MessageBoxW(owner_ ? owner_->Hwnd() : nullptr, Widen(text).c_str(), Widen(caption_).c_str(),
                MB_ICONERROR | MB_OK);
  }

 private:
  std::string caption_;
  Win32TopLevelWindow* owner_ = nullptr;
};

// SetTimer on a window that only takes messages; a timer destroyed in its own tick is killed
// before anything else runs.
class TimerWindow final : public OwnWindow {
 public:
  TimerWindow() { Create(L"TellumbraTimers", 0, 0, 0, L"", 0, 0, 0, 0, HWND_MESSAGE); }
  UINT_PTR Start(double seconds, std::function<void()> tick) {
    const UINT_PTR id = ++last_id_;
    ticks_.emplace(id, TimerTick(std::move(tick)));
    SetTimer(hwnd_, id, static_cast<UINT>(seconds * 1000 + 0.5), nullptr);
    return id;
  }
  void Stop(UINT_PTR id) {
    KillTimer(hwnd_, id);
    ticks_.erase(id);
  }

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_TIMER) {
      auto found = ticks_.find(static_cast<UINT_PTR>(wp));
      if (found != ticks_.end()) found->second();
      return 0;
    }
    return OwnWindow::Handle(msg, wp, lp);
  }

 private:
  UINT_PTR last_id_ = 0;
  std::map<UINT_PTR, TimerTick> ticks_;
};

class Win32Timer final : public PeriodicTimer {
 public:
  Win32Timer(TimerWindow& window, double seconds, std::function<void()> tick)
      : window_(window), id_(window.Start(seconds, std::move(tick))) {}
  ~Win32Timer() override { window_.Stop(id_); }
  Win32Timer(const Win32Timer&) = delete;
  Win32Timer& operator=(const Win32Timer&) = delete;

 private:
  TimerWindow& window_;
  UINT_PTR id_;
};

// GDI on a 24-bit device-independent bitmap.
class GdiCanvas final : public Canvas {
 public:
  explicit GdiCanvas(HDC dc) : dc_(dc) {}
  ~GdiCanvas() override {
    if (brush_) DeleteObject(SelectObject(dc_, GetStockObject(NULL_BRUSH)));
    if (pen_) DeleteObject(SelectObject(dc_, GetStockObject(NULL_PEN)));
  }
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  void SetColour(Rgb colour) override {
    colour_ = ColourRef(colour);
    HBRUSH brush = CreateSolidBrush(colour_);
    HPEN pen = CreatePen(PS_SOLID, 1, colour_);
    HGDIOBJ old_brush = SelectObject(dc_, brush);
    HGDIOBJ old_pen = SelectObject(dc_, pen);
    if (brush_) DeleteObject(old_brush);
    if (pen_) DeleteObject(old_pen);
    brush_ = brush;
    pen_ = pen;
  }
  void FillEllipse(int left, int top, int width, int height) override {
    Ellipse(dc_, left, top, left + width, top + height);
  }
  void Text(const std::string& text, FontFace face, int pixels, int x, int baseline_y) override {
    SelectObject(dc_, FontFor(face, pixels));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, colour_);
    SetTextAlign(dc_, TA_BASELINE | TA_LEFT);
    const std::wstring wide = Widen(text);
    TextOutW(dc_, x, baseline_y, wide.c_str(), static_cast<int>(wide.size()));
  }

 private:
  HDC dc_;
  COLORREF colour_ = RGB(255, 255, 255);
  HBRUSH brush_ = nullptr;
  HPEN pen_ = nullptr;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<MonitorRect>*>(list)->push_back(
        MonitorRect{r.left, r.top, r.right - r.left, r.bottom - r.top, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

class Win32Platform final : public Platform {
 public:
  ScreenMetrics Screen() override {
    const unsigned dpi = SystemDpi();
    return ScreenAt(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), dpi, dpi);
  }

  std::vector<MonitorRect> Monitors() override {
    std::vector<MonitorRect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return MonitorsOrScreen(monitors, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }

  std::unique_ptr<TopLevelWindow> CreateTopLevelWindow(int w, int h, const std::string& title,
                                                       const std::string&) override {
    return std::make_unique<Win32TopLevelWindow>(w, h, title, windows_);
  }

  std::unique_ptr<OffscreenSurface> CreateOffscreenSurface(int w, int h) override { return MakeHiddenGlSurface(w, h); }

  std::unique_ptr<ErrorBox> CreateErrorBox(const std::string& caption) override {
    return std::make_unique<Win32ErrorBox>(caption);
  }

  std::unique_ptr<PeriodicTimer> CreateTimer(double interval_seconds, std::function<void()> tick) override {
    return std::make_unique<Win32Timer>(timers_, interval_seconds, std::move(tick));
  }

  void DeliverPending() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      Deliver(msg);
    }
  }

  void Wait(double max_seconds) override {
    const DWORD ms = max_seconds <= 0 ? 0 : static_cast<DWORD>(std::min(max_seconds * 1000.0, 4.0e9));
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    DeliverPending();
  }

  PixelImage DrawPicture(int w, int h, const std::function<void(Canvas&)>& draw) override {
    PixelImage img{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !bitmap || !bits) {
      if (bitmap) DeleteObject(bitmap);
      if (dc) DeleteDC(dc);
      return img;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
      RECT all{0, 0, w, h};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      GdiCanvas canvas(dc);
      draw(canvas);
    }
    GdiFlush();
    const int row = (w * 3 + 3) & ~3;
    const auto* src = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < h; ++y) {
      CopyRowSwappingRedAndBlue(src + static_cast<size_t>(y) * row, 3, &img.pixels[static_cast<size_t>(y) * w * 3], 3, w);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return img;
  }

 private:
  void Deliver(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    for (Win32TopLevelWindow* window : windows_) {
      if (window->Hwnd() != root) continue;
      // F11 and Escape belong to the window, whichever control has the focus.
      if (msg.message == WM_KEYDOWN && (msg.wParam == VK_F11 || msg.wParam == VK_ESCAPE)) {
        window->Key(msg.wParam == VK_F11 ? WindowKey::kF11 : WindowKey::kEscape);
        return;
      }
      // Tab and the arrows move the focus between the controls.
      if (IsDialogMessageW(root, &msg)) return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  TimerWindow timers_;
  std::vector<Win32TopLevelWindow*> windows_;
};

}  // namespace

std::unique_ptr<Platform> OpenWin32Platform(std::string*) { return std::make_unique<Win32Platform>(); }

}  // namespace platform::win32
