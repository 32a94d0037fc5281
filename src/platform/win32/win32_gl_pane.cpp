// The views' GL surfaces: a pane of the window, and a hidden window for the view that is read
// back rather than shown.

#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_gl.h"

namespace platform::win32 {

namespace {

// A child pane with its own device context for OpenGL; the frames made in it lie over it.
class Win32GlPane final : public OwnWindow, public Win32ControlParent<GlPane>, public Win32Placed, public WglSurface {
 public:
  Win32GlPane(const ControlRect& r, HWND parent) : Win32ControlParent<GlPane>(hwnd_), Win32Placed(&hwnd_) {
    Create(L"TellumbraGlPane", CS_OWNDC, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, L"",
           r.left, r.top, r.width, r.height, parent);
    dc_ = ::GetDC(hwnd_);
  }
  ~Win32GlPane() override { DestroyChildren(); }
  GlSurface& Surface() override { return *this; }
  void OnPaint(std::function<void()> paint) override { paint_ = std::move(paint); }
  // Its window text names it to assistive technology; nothing draws it over the GL.
  void Describe(const std::string& name, const std::string&) override { SetWindowTextW(hwnd_, Widen(name).c_str()); }
  bool Seen() override {
    HWND top = GetAncestor(hwnd_, GA_ROOT);
    if (!IsWindowVisible(hwnd_) || IsIconic(top)) return false;
    RECT clip{};
    return GetClipBox(dc_, &clip) != NULLREGION;
  }

 protected:
  HDC Dc() const override { return dc_; }
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;  // all GL: nothing to erase under the frame
      case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd_, &ps);
        EndPaint(hwnd_, &ps);
        if (paint_) paint_();
        return 0;
      }
      default:
        return OwnWindow::Handle(msg, wp, lp);
    }
  }

 private:
  HDC dc_ = nullptr;
  std::function<void()> paint_;
};

// A window that is never shown, with a GL surface of its own.
class HiddenGlSurface final : public OwnWindow, public WglSurface, public OffscreenSurface {
 public:
  HiddenGlSurface(int w, int h) {
    Create(L"TellumbraGlPane", CS_OWNDC, WS_EX_TOOLWINDOW, WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, L"", 0, 0,
           w, h, nullptr);
    dc_ = ::GetDC(hwnd_);
  }
  // The window's own device context, and so its pixel format, stays with it.
  bool Resize(int w, int h) override {
    return SetWindowPos(hwnd_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
  }

 protected:
  HDC Dc() const override { return dc_; }

 private:
  HDC dc_ = nullptr;
};

}  // namespace

std::unique_ptr<GlPane> MakeGlPane(const ControlRect& rect, HWND parent) {
  return std::make_unique<Win32GlPane>(rect, parent);
}

std::unique_ptr<OffscreenSurface> MakeHiddenGlSurface(int w, int h) { return std::make_unique<HiddenGlSurface>(w, h); }

}  // namespace platform::win32
