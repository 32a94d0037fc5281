#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Group.H>

#include <functional>

#include "platform/accessible_tree.h"
#include "platform/control_parent.h"
#include "platform/controls.h"

namespace platform::x11 {

// The neutral controls as FLTK widgets. Each widget is the control itself and belongs to the
// FLTK group it was made in, which deletes it with itself.

// FLTK's face for a neutral one, registered with fontconfig the first time it is asked for.
Fl_Font FontOf(FontFace face);
Fl_Color ColourOf(Rgb colour);

// A w x h RGB picture drawn by `draw` with FLTK's drawing calls, on black, offscreen.
PixelImage DrawOffscreen(int w, int h, const std::function<void()>& draw);

// Makes the controls inside an FLTK group: the top-level window, a GL pane, a frame. FLTK
// places a group's children in the coordinates of the window they are in; the neutral
// rectangles are relative to the parent, and are translated here.
class X11ChildMaker {
 public:
  // Frames made in a parent of the kind that gives them a surface of their own are windows of
  // their own; elsewhere, plain rectangles drawn by the parent.
  X11ChildMaker(Fl_Group& group, ParentKind kind) : group_(group), kind_(kind) {}

  Frame* AddFrame(const ControlRect& rect, Rgb background);
  Label* AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                  const std::string& tooltip);
  CheckBox* AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                        Rgb background);
  PushButton* AddPushButton(const ControlRect& rect, const std::string& caption);
  PicturePane* AddPicturePane(int left, int top, const PixelImage& picture, int border,
                              const std::string& tooltip);
  GlPane* AddGlPane(const ControlRect& rect, Rgb background);

 private:
  // Children made between begin() and end() go to the group, whatever group FLTK was building.
  template <typename Make>
  auto InGroup(Make make);

  Fl_Group& group_;
  ParentKind kind_;
};

// The neutral interface Base (a ControlParent) whose children an X11ChildMaker makes.
template <typename Base>
using X11ControlParent = MadeControlParent<Base, X11ChildMaker>;

// The accessible tree of the program's window that a widget is in; null in any other window.
AccessibleTree* TreeOf(const Fl_Widget& widget);
// A widget's key in that tree.
inline const void* KeyOf(const Fl_Widget& widget) { return &widget; }
// Where a widget is in its top-level window's client area, through the subwindows between.
ControlRect InTopWindow(Fl_Widget& widget);

// The rectangle of a widget relative to its parent's client area, and the move to one.
ControlRect RectOf(const Fl_Widget& widget);
void MoveTo(Fl_Widget& widget, const ControlRect& rect);

// A control that is one widget: where it is, its moves and the keyboard focus are the widget's.
class X11Placed : public virtual Control {
 public:
  explicit X11Placed(Fl_Widget* widget) : widget_(*widget) {}
  X11Placed(const X11Placed&) = delete;
  X11Placed& operator=(const X11Placed&) = delete;
  ControlRect Rect() const override { return RectOf(widget_); }
  void Move(const ControlRect& rect) override { MoveTo(widget_, rect); }
  void SetFocus() override { widget_.take_focus(); }

 private:
  Fl_Widget& widget_;
};

}  // namespace platform::x11
