// A long run of the real program: its resident memory at the start and the end, and a check
// that the frame-rate read-out keeps changing. The heap is what is judged: RssAnon, the
// program's own pages. RssFile, the libraries' pages, grows as code is first touched on a
// busy machine, and is only reported. Usage: tellumbra_soak [MINUTES] (default 10),
// on a display with a window manager (scripts/soak prepares one).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "x_harness.h"

namespace {

struct Rss {
  long anon_kb, file_kb;
};
Rss RssOf(pid_t pid) { return {e2e::ProcStatusKb(pid, "RssAnon"), e2e::ProcStatusKb(pid, "RssFile")}; }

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
  // Let the driver's caches, threads and font caches settle for a minute before the first
  // reading.
  const auto settle_end = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < settle_end && app.Running()) std::this_thread::sleep_for(1s);
  const Rss start = RssOf(app.pid());
  std::printf("soak: %.1f minutes, at the start RssAnon %ld kB, RssFile %ld kB\n", minutes,
              start.anon_kb, start.file_kb);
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
  const Rss end_rss = RssOf(app.pid());
  const bool running = app.Running();
  std::printf("soak: at the end RssAnon %ld kB (growth %ld kB), RssFile %ld kB (growth %ld kB)\n",
              end_rss.anon_kb, end_rss.anon_kb - start.anon_kb, end_rss.file_kb,
              end_rss.file_kb - start.file_kb);
  x.RequestClose(*w);
  const auto status = app.WaitExit(5s);
  const bool grew = start.anon_kb < 0 || end_rss.anon_kb - start.anon_kb >= 1024;
  const bool ok = running && !stalled && !grew && status && *status == 0;
  std::printf("soak: %s%s%s%s\n", ok ? "PASS" : "FAIL", running ? "" : " (the program ended)",
              grew ? " (the heap grew by 1 MB or more)" : "", stalled ? " (read-out stalled)" : "");
  return ok ? 0 : 1;
}
