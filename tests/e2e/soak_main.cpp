// A long run of the real program: its resident memory at the start and the end, and a check
// that the frame-rate read-out keeps changing. Usage: tellumbra_soak [MINUTES] (default 10),
// on a display with a window manager (scripts/soak prepares one).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "x_harness.h"

namespace {

long RssKb(pid_t pid) { return e2e::ProcStatusKb(pid, "VmRSS"); }

}  // namespace

int main(int argc, char** argv) {
  using namespace e2e;
  const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
  XSession x;
  Process app({ProgramPath(), {}, {}, {}});
  const auto w = x.WaitForClient(app.pid(), "Tellumbra", 10s);
  if (!w) {
    std::fprintf(stderr, "soak: no window\n%s", app.Stderr().c_str());
    return 1;
  }
  // Let the driver's caches and threads settle before the first reading.
  std::this_thread::sleep_for(20s);
  const long start_kb = RssKb(app.pid());
  std::printf("soak: %.1f minutes, RSS at the start %ld kB\n", minutes, start_kb);
  std::fflush(stdout);

  const Rect c = x.ClientRect(*w);
  const Rect read_out{c.x + 55, c.y + 15, 35, 31};
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(minutes * 60);
  bool stalled = false;
  Image last = x.Grab(read_out);
  while (std::chrono::steady_clock::now() < end && app.Running()) {
    // In every half minute the read-out (refreshed twice a second) must change at least once.
    const auto window_end = std::chrono::steady_clock::now() + 30s;
    bool changed = false;
    while (std::chrono::steady_clock::now() < window_end) {
      std::this_thread::sleep_for(1s);
      const Image now = x.Grab(read_out);
      changed = changed || now.rgb != last.rgb;
      last = now;
    }
    if (!changed) {
      std::printf("soak: the read-out did not change for 30 s\n");
      stalled = true;
    }
  }
  const long end_kb = RssKb(app.pid());
  const bool running = app.Running();
  std::printf("soak: RSS at the end %ld kB, growth %ld kB\n", end_kb, end_kb - start_kb);
  x.RequestClose(*w);
  const auto status = app.WaitExit(5s);
  const bool grew = end_kb - start_kb >= 1024;
  const bool ok = running && !stalled && !grew && status && *status == 0;
  std::printf("soak: %s%s%s%s\n", ok ? "PASS" : "FAIL", running ? "" : " (the program ended)",
              grew ? " (grew by 1 MB or more)" : "", stalled ? " (read-out stalled)" : "");
  return ok ? 0 : 1;
}
