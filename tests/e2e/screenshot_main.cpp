// Takes the README's screenshot: the program in its window frame, "Orbit" ticked, after a
// few seconds of motion. Usage: take_screenshot OUT.png (on a display with a window manager).

#include <cstdio>
#include <thread>

#include "x_harness.h"

int main(int argc, char** argv) {
  using namespace e2e;
  if (argc != 2) {
    std::fprintf(stderr, "usage: take_screenshot OUT.png\n");
    return 2;
  }
  XSession x;
  Process app({ProgramPath(), {}, {}, {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  if (!w) {
    std::fprintf(stderr, "take_screenshot: no window\n%s", app.Stderr().c_str());
    return 1;
  }
  WaitUntil([&] { return x.FrameExtents(*w).top > 0; }, 3s);
  const Rect client = x.ClientRect(*w);
  x.Click(client.x + 32, client.y + client.h - 50);  // the "Orbit" box
  x.MovePointer(client.x + client.w / 2, client.y + client.h / 2);
  std::this_thread::sleep_for(3s);
  x.Grab(x.OuterRect(*w)).SavePng(argv[1]);
  x.RequestClose(*w);
  return app.WaitExit(2s) ? 0 : 1;
}
