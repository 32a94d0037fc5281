#include "platform/x11/glx_window_pane.h"

#include <FL/Fl.H>
#define FL_INTERNALS
#include <FL/x.H>
#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <vector>


namespace platform::x11 {

namespace {

// FLTK keeps one list of system handlers for the whole program; the panes register here.
std::vector<GlxWindowPane*>& Panes() {
  static std::vector<GlxWindowPane*> panes;
  return panes;
}

}  // namespace

GlxWindowPane::GlxWindowPane(int x, int y, int w, int h)
    : Fl_Window(x, y, w, h), X11ControlParent<GlPane>(*this, ParentKind::kGlPane), X11Placed(this) {
  if (Panes().empty()) Fl::add_system_handler(WatchVisibility, nullptr);
  Panes().push_back(this);
}

GlxWindowPane::~GlxWindowPane() {
  auto& panes = Panes();
  panes.erase(std::remove(panes.begin(), panes.end(), this), panes.end());
  if (panes.empty()) Fl::remove_system_handler(WatchVisibility);
  ReleaseGlxWindow();
  if (stand_in_) {
    ReleaseDrawable(stand_in_);
    glXDestroyPbuffer(fl_display, stand_in_);
  }
  // Fl_Window's destructor destroys the X window; the colormap goes after it.
  if (colormap_) {
    Fl_Window::hide();
    XFreeColormap(fl_display, colormap_);
  }
}

bool GlxWindowPane::TakeFormat(int format) {
  if (format_) return format == format_;
  fl_open_display();
  stand_in_ = MakePbuffer(format, 1, 1);
  if (!stand_in_) return false;
  format_ = format;
  return true;
}

GLXDrawable GlxWindowPane::Drawable() {
  if (shown() && fl_xid(this)) {
    if (!glx_window_) {
      GLXFBConfig c = ConfigOf(format_);
      if (c) glx_window_ = glXCreateWindow(fl_display, c, fl_xid(this), nullptr);
    }
    return glx_window_;  // 0 when the GL cannot draw into the window: nothing to draw into
  }
  return stand_in_;
}

bool GlxWindowPane::Present() {
  if (glx_window_ && shown()) {
    glXSwapBuffers(fl_display, glx_window_);
    return true;
  }
  return false;  // drawn into the stand-in, or nothing: no one saw it
}

void GlxWindowPane::show() {
  if (!shown() && format_) {
    GLXFBConfig c = ConfigOf(format_);
    XVisualInfo* vi = c ? glXGetVisualFromFBConfig(fl_display, c) : nullptr;
    if (vi) {
      if (!colormap_) {
        colormap_ = XCreateColormap(fl_display, RootWindow(fl_display, fl_screen), vi->visual,
                                    AllocNone);
      }
      Fl_X::make_xid(this, vi, colormap_);
      XFree(vi);
    }
  }
  Fl_Window::show();
  if (fl_xid(this)) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(fl_display, fl_xid(this), &attributes);
    XSelectInput(fl_display, fl_xid(this), attributes.your_event_mask | VisibilityChangeMask);
  }
}

int GlxWindowPane::WatchVisibility(void* event, void*) {
  const XEvent& ev = *static_cast<const XEvent*>(event);
  for (GlxWindowPane* pane : Panes()) {
    if (!pane->shown()) continue;
    Fl_Window* top = pane->top_window();
    const Window top_xid = top && top->shown() ? fl_xid(top) : 0;
    if (ev.type == VisibilityNotify && ev.xvisibility.window == fl_xid(pane)) {
      pane->covered_ = ev.xvisibility.state == VisibilityFullyObscured;
    } else if (ev.type == MapNotify && ev.xmap.window == top_xid) {
      pane->top_mapped_ = true;
    } else if (ev.type == UnmapNotify && ev.xunmap.window == top_xid) {
      pane->top_mapped_ = false;  // minimised, or on another desktop
    }
  }
  return 0;  // FLTK still handles every event itself
}

void GlxWindowPane::hide() {
  ReleaseGlxWindow();
  Fl_Window::hide();
}

void GlxWindowPane::draw() {
  // The pane is all GL: no box is drawn under the frame, and the strips above it are windows
  // of their own that draw themselves.
  if (paint_) paint_();
}

void GlxWindowPane::ReleaseGlxWindow() {
  if (!glx_window_) return;
  ReleaseDrawable(glx_window_);
  glXDestroyWindow(fl_display, glx_window_);
  glx_window_ = 0;
}

}  // namespace platform::x11
