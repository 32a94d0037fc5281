#include <FL/Fl.H>

#include <cstdio>

#include "app/design.h"
#include "app/ogl_win.h"
#include "platform/message_box.h"
#include "render/texture_loader.h"
#include "platform/performance_counter.h"
#include "platform/screen_metrics.h"

int main(int, char**) {
  // The program takes no options: arguments are ignored rather than handed to FLTK.
  if (!platform::OpenDisplay()) {
    std::fprintf(stderr, "tellumbra: cannot open the X display; a graphical session is needed\n");
    return 1;
  }
  platform::FltkMessageBox messages(design::kTitle);
  platform::MonotonicCounter counter;
  try {
    OGLWin window(messages, counter);
    messages.SetOwner(window.TopLevel());
    window.Form_Load();
    // The window may outlive the loop (no frame timer): it stays open, idle, until closed.
    while (window.Loaded()) Fl::wait();
    return window.ExitStatus();
  } catch (const SizeOverflowError& overflow) {
    messages.SetOwner(nullptr);  // the window is gone by now
    messages.ShowError(overflow.what());
    return 2;
  }
}
