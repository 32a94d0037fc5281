#include "app/main_window.h"

#include <FL/Fl.H>

MainWindow::MainWindow(int w, int h, const char* title, std::function<void()> on_close)
    : Fl_Window(w, h, title), on_close_(std::move(on_close)) {
  callback(CloseRequested);
}

void MainWindow::CloseRequested(Fl_Widget* widget, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  auto* self = static_cast<MainWindow*>(widget);
  if (self->on_close_) self->on_close_();
}
