#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/top_level_window.h"
#include "platform/win32/win32_controls.h"

namespace platform::win32 {

class Win32TopLevelWindow;

// The window services as user32 gives them: the calls are the platform's own, in the order the
// program makes them. The window procedure chain is the real one (SetWindowLongPtr with
// GWLP_WNDPROC): the procedure set here is called, through a thunk of ours, for every message
// the window gets, and the one it replaced is the window's own.
class Win32WindowServices final : public WindowServices {
 public:
  explicit Win32WindowServices(Win32TopLevelWindow& window) : window_(window) {}

  void LockWindowUpdate(bool lock) override;
  bool DrawingHeld() const override { return drawing_held_; }
  WindowRect GetWindowRect() override;
  WindowStyle GetWindowStyle() override;
  void SetWindowStyle(const WindowStyle& style) override;
  void SetWindowPosNotTopmost(int x, int y, int cx, int cy) override;
  bool GetSystemMenu(bool revert) override;
  void DeleteMenu(MenuCommand command) override;
  void DrawMenuBar() override;
  WindowProc SetWindowProc(WindowProc proc) override;
  long DefaultProc(WindowMessage& message) override;

  // The window's own procedure as a neutral one, for the chain to end in.
  WindowProc OwnProc();

 private:
  // The procedure user32 calls while one of ours is set: the message as the neutral kind.
  static LRESULT CALLBACK Thunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static long CallOwn(void* owner, WindowHandle window, WindowMessage& message);

  // The raw message being handed along the chain just now.
  struct Raw {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  LRESULT Dispatch(const Raw& raw);
  void CopyBack(const WindowMessage& message);

  Win32TopLevelWindow& window_;
  bool drawing_held_ = false;
  WindowProc proc_;
  WNDPROC own_ = nullptr;  // the window's procedure before ours
  Raw raw_{};
};

// The program's top-level window: a window class of its own, with the frame, caption and
// system menu that Windows draws, and the controls as child windows.
class Win32TopLevelWindow final : public OwnWindow, public Win32ControlParent<TopLevelWindow> {
 public:
  // Listed in `windows` while it exists, for the loop to hand it its keys.
  Win32TopLevelWindow(int client_w, int client_h, const std::string& title,
                      std::vector<Win32TopLevelWindow*>& windows);
  ~Win32TopLevelWindow() override;

  WindowServices& Services() override { return services_; }
  void SetBackground(Rgb colour) override;
  void SetIcon(const PixelImage& icon) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  int OuterWidth() const override;
  int OuterHeight() const override;
  void CentreOn(const MonitorRect& monitor) override;
  void SetTopmost(bool above) override;
  void Show() override;
  void Hide() override;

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
  std::optional<RECT> centred_;  // where the window was centred, for its first moments on screen
  int centre_checks_ = 0;

};

}  // namespace platform::win32
