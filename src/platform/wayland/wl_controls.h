#pragma once

// The controls on Wayland, drawn by the program itself with cairo and pango, each in the layer
// of its parent (wl_layer.h); a frame over a GL pane, and a GL pane, are layers of their own.

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/click.h"
#include "platform/control_parent.h"
#include "platform/controls.h"
#include "platform/wayland/wl_connection.h"
#include "platform/wayland/wl_layer.h"

namespace platform::wayland {

class WlChildMaker;

// One control: its rectangle relative to its parent, and how it draws and takes the pointer.
class WlControl : public virtual Control {
 public:
  explicit WlControl(WlChildMaker& parent, const ControlRect& rect) : parent_(parent), rect_(rect) {}
  ~WlControl() override;
  ControlRect Rect() const override { return rect_; }
  void Move(const ControlRect& rect) override;
  // Takes the keyboard focus, where it is a control that takes it at all.
  void SetFocus() override;
  // Whether Tab stops at it, and what Space does there.
  virtual bool TakesFocus() const { return false; }
  virtual void Activate() {}
  bool Focused() const;
  // Its key in the window's accessible tree.
  const void* TreeKey() const { return this; }

  // Its rectangle in the window's client coordinates.
  Area InWindow() const;
  // Draws itself (and the children in its layer) with the origin at its top-left corner.
  virtual void Draw(cairo_t*) {}
  // The pointer, at a point relative to the control; true when the control took it.
  virtual bool Button(double, double, MouseButton, bool) { return false; }
  // The layer of its own, for a frame over a GL pane and for a GL pane; else null.
  virtual Layer* OwnLayer() { return nullptr; }
  // Its tooltip; empty for none.
  virtual std::string Tip() const { return {}; }
  // The children it holds, for a frame or a GL pane; else null.
  virtual const WlChildMaker* Inner() const { return nullptr; }
  // Asks the layer it is drawn in to draw again.
  void Redraw();
  WlChildMaker& Parent() const { return parent_; }

 protected:
  bool Inside(double x, double y) const { return x >= 0 && y >= 0 && x < rect_.width && y < rect_.height; }
  // Whether a button's press or release completes a click on the control (click.h).
  bool Clicked(double x, double y, MouseButton button, bool pressed) {
    if (pressed) {
      gesture_.Press(button, Inside(x, y));
      return false;
    }
    return gesture_.Release(button, Inside(x, y));
  }

  WlChildMaker& parent_;
  ControlRect rect_;

 private:
  ClickGesture gesture_;
};

// Makes the controls of one parent, keeps them, and destroys them latest first.
class WlChildMaker : public virtual ControlParent {
 public:
  // layer: the layer the parent's children are drawn in, read when a child is made; owner:
  // the parent's own control, null for the window.
  WlChildMaker(Connection& connection, WindowScene& scene, Layer*& layer, WlControl* owner, ParentKind kind);
  ~WlChildMaker() override;
  WlChildMaker(const WlChildMaker&) = delete;
  WlChildMaker& operator=(const WlChildMaker&) = delete;

  Frame* AddFrame(const ControlRect& rect, Rgb background) override;
  Label* AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                  const std::string& tooltip) override;
  CheckBox* AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                        Rgb background) override;
  PushButton* AddPushButton(const ControlRect& rect, const std::string& caption) override;
  PicturePane* AddPicturePane(int left, int top, const PixelImage& picture, int border,
                              const std::string& tooltip) override;
  GlPane* AddGlPane(const ControlRect& rect, Rgb background) override;

  // The parent's client area's origin in the window's client coordinates.
  Area Origin() const;
  Layer* DrawnIn() const { return layer_; }
  WindowScene& Scene() const { return scene_; }
  // Draws the children that share the parent's layer, in order.
  void DrawChildren(cairo_t* cr) const;
  // The pointer over the parent's layer at a point relative to the parent: the latest child
  // under it that takes it.
  bool ChildButton(double x, double y, MouseButton button, bool pressed);
  // The topmost control, however deep, at a point of the window's client area; null for none.
  WlControl* ControlAt(double x, double y) const;
  // Whether every child lies on a layer of its own: then the parent's layer shows nothing but
  // its background.
  bool AllOnLayersOfTheirOwn() const;
  // The controls that take the focus, however deep, in making order: the order Tab follows.
  void FocusOrder(std::vector<WlControl*>& order) const;
  // Destroys every child, latest first.
  void Clear();
  Connection& Wayland() const { return connection_; }

 private:
  template <typename T>
  T* Keep(std::unique_ptr<T> made);
  // Tells the window's tree of a child just made: where it is and its focus are the control's.
  void Tell(WlControl& child, AccessibleRole role, const std::string& name, AccessibleHooks hooks = {});

  Connection& connection_;
  WindowScene& scene_;
  Layer*& layer_;
  WlControl* owner_;
  ParentKind kind_;
  std::vector<std::unique_ptr<WlControl>> children_;
  WlControl* pressed_child_ = nullptr;  // took the last press, until its release
};

// The neutral parent Base whose children a WlChildMaker makes.
template <typename Base>
class WlControlParent : public MadeControlParent<Base, WlChildMaker> {
 protected:
  WlControlParent(Connection& connection, WindowScene& scene, Layer*& layer, WlControl* owner, ParentKind kind)
      : MadeControlParent<Base, WlChildMaker>(connection, scene, layer, owner, kind) {}
  // The children go before the surface they lie on.
  void DestroyChildren() { this->Children().Clear(); }
};

}  // namespace platform::wayland
