#include "platform/x11/x11_reference.h"

#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/x11/x11_controls.h"
#include "platform/x11/x11_property.h"

namespace platform::x11 {

PixelImage DrawWrappedCaption(const std::string& text, int w, int h, const TextStyle& style) {
  return DrawOffscreen(w, h, [&] {
    fl_color(ColourOf(style.colour));
    fl_font(FontOf(style.face), style.pixels);
    fl_draw(text.c_str(), 0, 0, w, h, FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
  });
}

int TooltipWidth(const std::string& text) {
  fl_font(Fl_Tooltip::font(), Fl_Tooltip::size());
  int w = Fl_Tooltip::wrap_width();
  int h = 0;
  fl_measure(text.c_str(), w, h, 0);
  return w + 2 * Fl_Tooltip::margin_width();
}

bool OnScreen(TopLevelWindow& window) {
  auto* widget = dynamic_cast<Fl_Window*>(&window);
  if (!widget || !widget->shown() || !fl_xid(widget)) return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(fl_display, fl_xid(widget), &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  const Atom wm_state = XInternAtom(fl_display, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(fl_display, fl_xid(widget), wm_state, 0, 2, False, wm_state, &type, &format, &count,
                     &after, &data);
  if (data) XFree(data);
  return type == wm_state && count > 0;
}

WindowRect OuterRectOnScreen(TopLevelWindow& window) {
  auto* widget = dynamic_cast<Fl_Window*>(&window);
  if (!widget || !widget->shown() || !fl_xid(widget)) return WindowRect{};
  XWindowAttributes a{};
  ::Window child = 0;
  int x = 0, y = 0;
  if (!XGetWindowAttributes(fl_display, fl_xid(widget), &a) ||
      !XTranslateCoordinates(fl_display, fl_xid(widget), DefaultRootWindow(fl_display), 0, 0, &x, &y, &child)) {
    return WindowRect{};
  }
  FrameExtents f;
  ReadFrameExtents(fl_display, fl_xid(widget), f);
  return WindowRect{x - f.left, y - f.top, x + a.width + f.right, y + a.height + f.bottom};
}

bool KeptAbove(TopLevelWindow& window) {
  auto* widget = dynamic_cast<Fl_Window*>(&window);
  return widget && widget->shown() && WindowStates(fl_display, fl_xid(widget)).Has("_NET_WM_STATE_ABOVE");
}

void RequestOuterSize(TopLevelWindow& window, int outer_w, int outer_h) {
  auto* widget = dynamic_cast<Fl_Window*>(&window);
  if (!widget || !widget->shown()) return;
  FrameExtents f;
  ReadFrameExtents(fl_display, fl_xid(widget), f);
  XResizeWindow(fl_display, fl_xid(widget), static_cast<unsigned>(std::max(1, outer_w - f.left - f.right)),
                static_cast<unsigned>(std::max(1, outer_h - f.top - f.bottom)));
  XFlush(fl_display);
}

bool ScreenPoint(const Control& control, int x, int y, int& screen_x, int& screen_y) {
  const auto* widget = dynamic_cast<const Fl_Widget*>(&control);
  Fl_Window* window = widget ? widget->window() : nullptr;
  if (!window || !window->shown() || !fl_xid(window)) return false;
  Window child = 0;
  // A widget's place is given in the coordinates of the window it lies in.
  return XTranslateCoordinates(fl_display, fl_xid(window), RootWindow(fl_display, fl_screen),
                               widget->x() + x, widget->y() + y, &screen_x, &screen_y, &child) != 0;
}

}  // namespace platform::x11
