#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/top_level_window.h"
#include "platform/win32/win32_controls.h"

namespace platform::win32 {

class Win32TopLevelWindow;

// The window's intents as user32 carries them out:
// - full screen: LockWindowUpdate(GetDesktopWindow()), GetWindowRect, the style without
//   caption and sizing border with SetWindowLongPtr(GWL_STYLE), SetWindowPos(HWND_NOTOPMOST,
//   the monitor, SWP_FRAMECHANGED), the system menu trimmed with DeleteMenu, DrawMenuBar and
//   LockWindowUpdate(NULL); the way back puts the rectangle, then the style, then the default
//   menu back in the same frame of calls;
// - size limits: SizeLimitWindowProc set as the window's procedure with
//   SetWindowLongPtr(GWLP_WNDPROC); it answers WM_GETMINMAXINFO with the limits and
//   DefWindowProc, and hands every other message to the procedure it replaced with
//   CallWindowProc, result and all. Clearing the limits, or the window going, puts that
//   procedure back.
class Win32WindowServices final : public WindowServices {
 public:
  explicit Win32WindowServices(Win32TopLevelWindow& window) : window_(window) {}
  ~Win32WindowServices() override { ClearSizeLimits(); }
  Win32WindowServices(const Win32WindowServices&) = delete;
  Win32WindowServices& operator=(const Win32WindowServices&) = delete;

  WindowPlacer* Placer() override;
  WindowTopmost* Topmost() override;
  void SetSizeLimits(const OuterSizeLimits& limits) override;
  void ClearSizeLimits() override;
  void EnterFullScreen(const std::optional<MonitorRect>& monitor, bool keep_close) override;
  void LeaveFullScreen(const WindowRect& back_to) override;

 private:
  static LRESULT CALLBACK SizeLimitWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  Win32TopLevelWindow& window_;
  LONG_PTR SavedWindowStyle = 0;  // the style on entering full screen, to leave with
  OuterSizeLimits limits_;
  WNDPROC PreviousWindowProc = nullptr;  // set while SizeLimitWindowProc is the window's
};

// The program's top-level window: a window class of its own, with the frame, caption and
// system menu that Windows draws, and the controls as child windows.
class Win32TopLevelWindow final : public OwnWindow,
                                  public Win32ControlParent<TopLevelWindow>,
                                  public WindowPlacer,
                                  public WindowTopmost,
                                  public WindowIcon {
 public:
  // Listed in `windows` while it exists, for the loop to hand it its keys.
  Win32TopLevelWindow(int client_w, int client_h, const std::string& title,
                      std::vector<Win32TopLevelWindow*>& windows);
  ~Win32TopLevelWindow() override;
  Win32TopLevelWindow(const Win32TopLevelWindow&) = delete;
  Win32TopLevelWindow& operator=(const Win32TopLevelWindow&) = delete;

  WindowServices& Services() override { return services_; }
  void SetBackground(Rgb colour) override;
  WindowIcon* Icon() override { return this; }
  void SetIcon(const PixelImage& icon) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  int OuterWidth() const override;
  int OuterHeight() const override;
  void SetClientSize(int w, int h) override;
  double OwnDpi() const override { return dpi_; }
  void CentreOn(const MonitorRect& monitor) override;
  WindowRect OuterRect() override;
  void SetTopmost(bool above) override;
  void Show() override;
  void Close() override;

  // A key that the window reacts to as a whole, from the loop before it reaches a control.
  void Key(WindowKey key) { NotifyKey(key); }
  // The program places the window itself from now on.
  void ForgetCentring();

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  std::vector<Win32TopLevelWindow*>& windows_;
  Win32WindowServices services_{*this};
  HBRUSH background_ = nullptr;
  HICON icon_big_ = nullptr, icon_small_ = nullptr;
  bool shown_ = false;
  bool closed_ = false;
  unsigned dpi_ = 96;  // GetDpiForWindow at creation, then what WM_DPICHANGED says
  RECT Frame() const;
  RECT CentredRect(const MonitorRect& monitor) const;
  FirstMomentsCentring centring_;

};

}  // namespace platform::win32
