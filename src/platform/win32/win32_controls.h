#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control_parent.h"
#include "platform/controls.h"
#include "platform/win32/win32_gl.h"
#include "platform/win32/win32_api.h"

namespace platform::win32 {

// Anything with a window of its own.
class Windowed {
 public:
  virtual ~Windowed() = default;
  virtual HWND WindowHandle() const = 0;
};

// A window of this program's own classes: its messages go to the object it was made for, from
// WM_NCCREATE on. Standard controls (STATIC, BUTTON) tell their parent instead, which hands
// what concerns them to their object (found through GWLP_USERDATA).
class OwnWindow : public Windowed {
 public:
  ~OwnWindow() override;
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;
  HWND Hwnd() const { return hwnd_; }
  HWND WindowHandle() const override { return hwnd_; }

  // The procedure of every class of ours.
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 protected:
  OwnWindow() = default;
  // class_style CS_OWNDC for GL panes; the class is registered the first time.
  void Create(const wchar_t* class_name, UINT class_style, DWORD ex_style, DWORD style, const std::wstring& title,
              int x, int y, int w, int h, HWND parent);
  virtual LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_ = nullptr;
};

// What a standard control's parent hands to the control's object.
class ChildControl {
 public:
  virtual ~ChildControl() = default;
  // WM_COMMAND from it.
  virtual void Command(WORD) {}
  // WM_CTLCOLORSTATIC or WM_CTLCOLORBTN: its colours, and the brush to paint its background.
  virtual HBRUSH Colours(HDC) { return nullptr; }
  // WM_DRAWITEM for an owner-drawn one.
  virtual void Draw(const DRAWITEMSTRUCT&) {}
};

// The parent's side of that, for any window that holds standard controls.
bool HandleChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

// Makes controls inside a parent window, keeps them, and destroys them before it.
class Win32ChildMaker {
 public:
  explicit Win32ChildMaker(HWND& parent) : parent_(parent) {}
  ~Win32ChildMaker();
  Win32ChildMaker(const Win32ChildMaker&) = delete;
  Win32ChildMaker& operator=(const Win32ChildMaker&) = delete;

  Frame* AddFrame(const ControlRect& rect, Rgb background);
  Label* AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                  const std::string& tooltip);
  CheckBox* AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                        Rgb background);
  PushButton* AddPushButton(const ControlRect& rect, const std::string& caption);
  PicturePane* AddPicturePane(int left, int top, const PixelImage& picture, int border,
                              const std::string& tooltip);
  GlPane* AddGlPane(const ControlRect& rect, Rgb background);
  // Destroys every child, latest first.
  void Clear();

 private:
  template <typename T>
  T* Keep(std::unique_ptr<T> made);

  HWND& parent_;
  std::vector<std::unique_ptr<Control>> children_;
};

// The neutral interface Base (a ControlParent) whose children a Win32ChildMaker makes.
template <typename Base>
class Win32ControlParent : public MadeControlParent<Base, Win32ChildMaker> {
 protected:
  explicit Win32ControlParent(HWND& hwnd) : MadeControlParent<Base, Win32ChildMaker>(hwnd) {}
  // The children go before the window they are in.
  void DestroyChildren() { this->Children().Clear(); }
};

// A control's rectangle relative to its parent's client area, and the move to one.
ControlRect RectOf(HWND hwnd);
void MoveTo(HWND hwnd, const ControlRect& rect);

// A control that is one window: where it is, its moves and the keyboard focus are the
// window's (the handle is read when asked, so it may be made later).
class Win32Placed : public virtual Control {
 public:
  explicit Win32Placed(const HWND* hwnd) : placed_(*hwnd) {}
  Win32Placed(const Win32Placed&) = delete;
  Win32Placed& operator=(const Win32Placed&) = delete;
  ControlRect Rect() const override { return RectOf(placed_); }
  void Move(const ControlRect& rect) override { MoveTo(placed_, rect); }
  void SetFocus() override { ::SetFocus(placed_); }

 private:
  const HWND& placed_;
};

// A font of the face at the size, made once and kept for the program's life, then deleted.
HFONT FontFor(FontFace face, int pixels);
inline COLORREF ColourRef(Rgb c) { return RGB(c.r, c.g, c.b); }

// A pane for a view, in the parent window; a hidden window with a GL surface of its own, for
// a view that draws offscreen and is read back.
std::unique_ptr<GlPane> MakeGlPane(const ControlRect& rect, HWND parent);
std::unique_ptr<OffscreenSurface> MakeHiddenGlSurface(int w, int h);

}  // namespace platform::win32
