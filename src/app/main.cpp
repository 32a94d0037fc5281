#include <FL/Fl.H>

#include <cstdio>
#include <new>

#include "app/command_line.h"
#include "app/design.h"
#include "app/ogl_win.h"
#include "platform/posix/monotonic_counter.h"
#include "platform/posix/standard_streams.h"
#include "platform/x11/fltk_message_box.h"
#include "platform/x11/x11_platform.h"
#include "render/texture_loader.h"

int main(int argc, char** argv) {
  platform::ReopenClosedStandardStreams();
  // --help and --version need no display; every other argument is ignored rather than handed
  // to FLTK.
  if (const auto status = HandleInfoOptions(argc, argv, stdout)) return *status;
  const std::unique_ptr<platform::Platform> desktop = platform::x11::OpenPlatform();
  if (!desktop) {
    std::fprintf(stderr, "tellumbra: cannot open the X display; a graphical session is needed\n");
    return 1;
  }
  platform::x11::FltkMessageBox messages(design::kTitle);
  platform::MonotonicCounter counter;
  try {
    OGLWin window(*desktop, messages, counter);
    messages.SetOwner(&window.TopLevel());
    window.Form_Load();
    // The window may outlive the loop (no frame timer): it stays open, idle, until closed.
    while (window.Loaded()) Fl::wait();
    return window.ExitStatus();
  } catch (const SizeOverflowError& overflow) {
    messages.SetOwner(nullptr);  // the window is gone by now
    messages.ShowError(overflow.what());
    return 2;
  } catch (const std::bad_alloc&) {
    std::fputs("tellumbra: out of memory\n", stderr);
    return 1;
  }
}
