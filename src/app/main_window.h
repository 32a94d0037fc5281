#pragma once

#include <FL/Fl_Window.H>

#include <functional>

// The top-level FLTK window of OGLWin. Closing it through the window manager asks its owner to
// unload; the Escape key, which closes FLTK windows by default, is ignored.
class MainWindow final : public Fl_Window {
 public:
  MainWindow(int w, int h, const char* title, std::function<void()> on_close);

 private:
  static void CloseRequested(Fl_Widget* widget, void*);

  std::function<void()> on_close_;
};
