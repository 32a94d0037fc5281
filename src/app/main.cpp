#include <cstdio>
#include <new>
#include <string>

#include "app/command_line.h"
#include "app/design.h"
#include "app/ogl_win.h"
#include "platform/error_box.h"
#include "platform/memory_policy.h"
#include "platform/performance_counter.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"
#include "render/texture_loader.h"

int main(int argc, char** argv) {
  platform::ReopenClosedStandardStreams();
  platform::ReturnLargeBlocksWhenFreed();
  // --help and --version need no display; every other argument is ignored rather than handed
  // to the toolkit.
  if (const auto status = HandleInfoOptions(argc, argv, stdout)) return *status;
  std::string failure;
  const std::unique_ptr<platform::Platform> desktop = platform::OpenPlatform(&failure);
  if (!desktop) {
    platform::EchoToStderr(failure + "; a graphical session is needed");
    return 1;
  }
  const std::unique_ptr<platform::ErrorBox> messages = desktop->CreateErrorBox(design::kTitle);
  const std::unique_ptr<platform::PerformanceCounter> counter = platform::CreatePerformanceCounter();
  try {
    OGLWin window(*desktop, *messages, *counter);
    messages->SetOwner(&window.TopLevel());
    window.Form_Load();
    // The window may outlive the loop (no frame timer): it stays open, idle, until closed.
    while (window.Loaded()) desktop->Wait(3600.0);
    return window.ExitStatus();
  } catch (const SizeOverflowError& overflow) {
    messages->SetOwner(nullptr);  // the window is gone by now
    messages->ShowError(overflow.what());
    return 2;
  } catch (const std::bad_alloc&) {
    platform::EchoToStderr("out of memory");
    return 1;
  }
}
