#include "platform/x11/glx_window_pane.h"

#include <FL/Fl.H>
#define FL_INTERNALS
#include <FL/x.H>
#include <GL/gl.h>
#include <GL/glx.h>


namespace platform::x11 {

GlxWindowPane::GlxWindowPane(int x, int y, int w, int h) : Fl_Window(x, y, w, h) {}

GlxWindowPane::~GlxWindowPane() {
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
    if (glx_window_) return glx_window_;
  }
  return stand_in_;
}

bool GlxWindowPane::Present() {
  if (glx_window_ && shown()) {
    glXSwapBuffers(fl_display, glx_window_);
    return true;
  }
  return stand_in_ != 0;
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
