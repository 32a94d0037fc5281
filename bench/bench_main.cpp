// The performance benchmark: the real program's frame rate beside two bare GLX loops of the
// same size and format, its start-up times, and its peak memory beside glxgears'.
// Usage: tellumbra_bench [--reps N] [--seconds S] [--strict]
// Runs on $DISPLAY (with a window manager); scripts/bench prepares one. Prints each figure as
// the median over the repetitions, the ratios, and PASS or FAIL per budget line; exits 0 once
// it has measured everything (with --strict, only when every line passes).

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "x_harness.h"
#ifdef TELLUMBRA_WAYLAND_ROW
#include "wayland_harness.h"
#endif

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

// The cores this process may run on (its affinity, as taskset sets it), which is also how many
// threads llvmpipe starts; the machine may have more.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<int>(std::thread::hardware_concurrency());
  return CPU_COUNT(&set);
}

uint64_t NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

long PeakRssKb(pid_t pid) { return ProcStatusKb(pid, "VmHWM"); }

double Highest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The preloaded counter's record, which a run cannot do without.
struct SwapFile : SwapCount {
  SwapFile() {
    if (!Ok()) throw std::runtime_error("swap file");
  }
};

struct ProgramRun {
  double fps = 0, to_first_frame = 0, to_mapped = 0;
  long peak_rss_kb = 0;
  double minimised_cpu = 0;  // share of one core while the window is minimised
};

// From start to the first frame, with these added to the environment; the program is ended
// then.
double StartToFirstFrame(const std::map<std::string, std::string>& extra) {
  SwapFile swaps;
  const uint64_t started = NowNs();
  std::map<std::string, std::string> env = swaps.Environment(TELLUMBRA_SWAP_COUNTER);
  env["vblank_mode"] = "0";
  for (const auto& [k, v] : extra) env[k] = v;
  Process app({ProgramPath(), {}, {}, env});
  if (!WaitUntil([&] { return swaps.Read().swaps > 0; }, 10s)) throw std::runtime_error("no frame: " + app.Stderr());
  return static_cast<double>(swaps.Read().first_ns - started) / 1e9;
}

ProgramRun RunProgram(XSession& x, double seconds) {
  SwapFile swaps;
  ProgramRun out;
  const uint64_t started = NowNs();
  std::map<std::string, std::string> env = swaps.Environment(TELLUMBRA_SWAP_COUNTER);
  env["vblank_mode"] = "0";
  Process app({ProgramPath(), {}, {}, env});
  std::optional<Window> w;
  WaitUntil([&] {
    for (Window c : x.ClientsOf(app.pid())) {
      if (x.Title(c) == "Tellumbra" && x.Viewable(c)) w = c;
    }
    return w.has_value();
  }, 10s);
  if (!w) throw std::runtime_error("the program showed no window: " + app.Stderr());
  out.to_mapped = static_cast<double>(NowNs() - started) / 1e9;
  WaitUntil([&] { return swaps.Read().swaps > 0; }, 10s);
  out.to_first_frame = static_cast<double>(swaps.Read().first_ns - started) / 1e9;
  std::this_thread::sleep_for(1s);  // past start-up
  const SwapCount::Record a = swaps.Read();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const SwapCount::Record b = swaps.Read();
  out.fps = static_cast<double>(b.swaps - a.swaps) / (static_cast<double>(b.last_ns - a.last_ns) / 1e9);
  out.peak_rss_kb = PeakRssKb(app.pid());

  // Minimised, the program should wait for events instead of drawing.
  x.Iconify(*w);
  WaitUntil([&] { return !x.Viewable(*w); }, 5s);
  std::this_thread::sleep_for(300ms);
  const double cpu0 = CpuSecondsOf(app.pid());
  const uint64_t t0 = NowNs();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  out.minimised_cpu = (CpuSecondsOf(app.pid()) - cpu0) / (static_cast<double>(NowNs() - t0) / 1e9);
  x.Restore(*w);
  x.RequestClose(*w);
  if (!app.WaitExit(5s)) throw std::runtime_error("the program did not close");
  return out;
}

#ifdef TELLUMBRA_WAYLAND_ROW
// The same program natively on Wayland, under a headless weston of its own (its llvmpipe
// frames are handed over in shared memory, as on Xvfb): frames per second, counted at
// eglSwapBuffers by the same preloaded counter.
struct WaylandRun {
  double fps = 0;
  double compositor_cores = 0;  // the compositor's CPU while it ran, in cores
  double peak_rss_mb = 0;
};

WaylandRun RunWaylandProgram(double seconds) {
  HeadlessWeston weston;
  SwapFile swaps;
  std::map<std::string, std::string> env = weston.ClientEnvironment();
  for (const auto& [k, v] : swaps.Environment(TELLUMBRA_SWAP_COUNTER)) env[k] = v;
  Process app({ProgramPath(), {}, {}, env});
  if (!WaitUntil([&] { return swaps.Read().swaps > 0; }, 20s)) {
    throw std::runtime_error("the program drew nothing on Wayland: " + app.Stderr());
  }
  std::this_thread::sleep_for(1s);  // past start-up
  const SwapCount::Record a = swaps.Read();
  const double cpu0 = CpuSecondsOf(weston.Pid());
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const SwapCount::Record b = swaps.Read();
  WaylandRun run;
  const double wall = static_cast<double>(b.last_ns - a.last_ns) / 1e9;
  run.fps = static_cast<double>(b.swaps - a.swaps) / wall;
  run.compositor_cores = (CpuSecondsOf(weston.Pid()) - cpu0) / wall;
  run.peak_rss_mb = static_cast<double>(PeakRssKb(app.pid())) / 1024;
  return run;
}

// The Wayland floor under a weston of its own, the same way: frames per second as it counts
// them, the compositor's CPU, and its peak memory as it reports it.
WaylandRun RunWaylandFloor(double seconds) {
  HeadlessWeston weston;
  std::map<std::string, std::string> env = weston.ClientEnvironment();
  const std::string out = TempDir() + "/floor";
  const double cpu0 = CpuSecondsOf(weston.Pid());
  const auto start = Clock::now();
  Process floor({"/bin/sh", {"-c", std::string("exec \"") + TELLUMBRA_BARE_WAYLAND + "\" " + std::to_string(seconds) + " > " + out}, {}, env});
  const auto status = floor.WaitExit(std::chrono::duration_cast<Millis>(std::chrono::duration<double>(seconds + 30)));
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  WaylandRun run;
  std::ifstream in(out);
  long frames = 0, peak_kb = 0;
  double took = 0;
  if (!status || *status != 0 || !(in >> frames >> took >> peak_kb) || took <= 0) {
    throw std::runtime_error("the bare Wayland loop failed: " + floor.Stderr());
  }
  run.fps = static_cast<double>(frames) / took;
  run.peak_rss_mb = static_cast<double>(peak_kb) / 1024;
  run.compositor_cores = (CpuSecondsOf(weston.Pid()) - cpu0) / wall;
  return run;
}
constexpr bool kWaylandRow = true;
#else
constexpr bool kWaylandRow = false;
struct WaylandRun {
  double fps = 0, compositor_cores = 0, peak_rss_mb = 0;
};
WaylandRun RunWaylandProgram(double) { return {}; }
WaylandRun RunWaylandFloor(double) { return {}; }
#endif

// The Windows build's exe under Wine on the same display: its frame rate, from Wine's trace of
// each wglSwapBuffers (the trace costs it a little), and its peak memory. Wine runs the exe in
// the process it was started as.
struct WineRun {
  double fps = 0;
  long peak_rss_kb = 0;
};

// The rates Wine's own frame counter (its fps channel) printed, from the first'th line on: it
// prints the rate of the last second or so once a second, "... @ approx 267.47fps, total
// 268.13fps". One line a second costs the exe nothing that shows, where a trace of every GL
// call (+wgl) writes lines each frame and costs it a share of the very rate it measures.
std::vector<double> WineFpsRates(const std::string& trace, size_t first) {
  std::vector<double> rates;
  const std::string mark = "@ approx ";
  size_t line = 0;
  for (size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1), ++line) {
    if (line >= first) rates.push_back(std::atof(trace.c_str() + at + mark.size()));
  }
  return rates;
}

WineRun RunWindowsExe(XSession& x, const std::string& exe, double seconds) {
  Process app({"/usr/bin/wine", {exe}, {}, {{"WINEDEBUG", "-all,+fps"}, {"vblank_mode", "0"}}});
  std::optional<Window> w;
  WaitUntil([&] {
    for (Window c : x.ClientWindows()) {
      if (x.Title(c) == "Tellumbra" && x.Viewable(c)) w = c;
    }
    return w.has_value();
  }, 30s);
  if (!w) throw std::runtime_error("the Windows exe showed no window: " + app.Stderr());
  std::this_thread::sleep_for(1s);  // past start-up
  const size_t before = WineFpsRates(app.Stderr(), 0).size();
  // At least one whole second of the counter's, however short the run.
  std::this_thread::sleep_for(std::chrono::duration<double>(std::max(seconds, 1.5)));
  const std::vector<double> rates = WineFpsRates(app.Stderr(), before);
  WineRun out;
  double sum = 0;
  for (double r : rates) sum += r;
  out.fps = rates.empty() ? 0 : sum / static_cast<double>(rates.size());
  out.peak_rss_kb = PeakRssKb(app.pid());
  x.RequestClose(*w);
  if (!app.WaitExit(10s)) throw std::runtime_error("the Windows exe did not close");
  return out;
}

// A bare loop's frames per second; through `runner` (wine) when it is not this system's.
double RunBareLoop(const std::string& loop, const char* mode, double seconds, const std::string& runner = "") {
  const std::string cmd = "vblank_mode=0 " + (runner.empty() ? "" : runner + " ") + "'" + loop + "' " + mode + " " +
                          std::to_string(seconds) + (runner.empty() ? "" : " 2>/dev/null");
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) throw std::runtime_error("bare_loop");
  long frames = 0;
  double took = 0;
  const int got = std::fscanf(p, "%ld %lf", &frames, &took);
  if (pclose(p) != 0 || got != 2 || took <= 0) throw std::runtime_error(std::string("bare_loop ") + mode + " failed");
  return static_cast<double>(frames) / took;
}

long GlxgearsPeakRssKb(double seconds, int w, int h) {
  Process gears({"/usr/bin/glxgears", {"-geometry", std::to_string(w) + "x" + std::to_string(h)}, {}, {{"vblank_mode", "0"}}});
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const long kb = PeakRssKb(gears.pid());
  kill(gears.pid(), SIGTERM);
  gears.WaitExit(3s);
  return kb;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  double seconds = 5;
  bool strict = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::max(0.2, std::atof(argv[++i]));
    else if (!std::strcmp(argv[i], "--strict")) strict = true;
    else {
      std::fprintf(stderr, "usage: tellumbra_bench [--reps N] [--seconds S] [--strict]\n");
      return 2;
    }
  }
  try {
    XSession x;
    std::vector<double> fps, floor, limit, first, first_no_bus, mapped, rss, gears, idle, wayland, wayland_cpu, wayland_rss,
        wayland_floor, wayland_floor_cpu, wayland_floor_rss;
    for (int r = 0; r < reps; ++r) {
      const ProgramRun run = RunProgram(x, seconds);
      fps.push_back(run.fps);
      const WaylandRun on_wayland = RunWaylandProgram(seconds);
      wayland.push_back(on_wayland.fps);
      wayland_cpu.push_back(on_wayland.compositor_cores);
      wayland_rss.push_back(on_wayland.peak_rss_mb);
      const WaylandRun bare_wayland = RunWaylandFloor(seconds);
      wayland_floor.push_back(bare_wayland.fps);
      wayland_floor_cpu.push_back(bare_wayland.compositor_cores);
      wayland_floor_rss.push_back(bare_wayland.peak_rss_mb);
      first.push_back(run.to_first_frame);
      // With no session bus, so no accessibility bus to be found: the program must start as fast.
      first_no_bus.push_back(StartToFirstFrame({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}}));
      mapped.push_back(run.to_mapped);
      rss.push_back(static_cast<double>(run.peak_rss_kb) / 1024);
      idle.push_back(run.minimised_cpu * 100);
      floor.push_back(RunBareLoop(TELLUMBRA_BARE_LOOP, "clear", seconds));
      limit.push_back(RunBareLoop(TELLUMBRA_BARE_LOOP, "frame", seconds));
      gears.push_back(static_cast<double>(GlxgearsPeakRssKb(seconds, 782, 577)) / 1024);
      std::fprintf(stderr, "bench: repetition %d of %d done\n", r + 1, reps);
    }
    const double a = Median(fps), b = Median(floor), c = Median(limit);
    const double d_first = Median(first), d_mapped = Median(mapped), d_no_bus = Median(first_no_bus);
    const double e = Median(rss), g = Median(gears), f = Median(idle);
    // Memory is judged by the highest peak of the runs: the one a user may meet.
    const double e_max = Highest(rss), g_max = Highest(gears);
    const double le = Median(wayland_rss), le_max = Highest(wayland_rss);
    const double lg = Median(wayland_floor_rss), lg_max = Highest(wayland_floor_rss);
    std::printf("Tellumbra benchmark: %d repetitions of %.1f s, medians; cores %d, screen %dx%d\n",
                reps, seconds, UsableCores(), x.ScreenWidth(), x.ScreenHeight());
    std::printf("(a) program frames per second        %10.1f\n", a);
    std::printf("(b) bare clear-and-swap loop         %10.1f\n", b);
    std::printf("(c) bare loop of the main view frame %10.1f\n", c);
    std::printf("    a/b %.3f   a/c %.3f\n", a / b, a / c);
    std::printf("(d) start to first frame             %10.3f s\n", d_first);
    std::printf("    start to window mapped           %10.3f s\n", d_mapped);
    std::printf("    start to first frame, no session bus %6.3f s\n", d_no_bus);
    std::printf("(e) peak RSS                         %10.1f MB, highest %.1f MB\n", e, e_max);
    std::printf("    glxgears peak RSS                %10.1f MB, highest %.1f MB\n", g, g_max);
    std::printf("(f) CPU while minimised              %10.1f %% of a core\n", f);
    std::printf("(l) on Wayland (weston, headless), frames per second %.1f (%.2f of a), peak RSS %.1f MB, highest %.1f MB\n",
                Median(wayland), Median(wayland) / a, le, le_max);
    const double lf = Median(wayland_floor);
    std::printf("    bare Wayland loop of the main view frame %.1f   l/that %.3f, peak RSS %.1f MB, highest %.1f MB\n", lf,
                lf > 0 ? Median(wayland) / lf : 0.0, lg, lg_max);
    std::printf("    weston's CPU: for the program %.2f cores, for the bare loop %.2f (%.2f times)\n", Median(wayland_cpu),
                Median(wayland_floor_cpu), Median(wayland_floor_cpu) > 0 ? Median(wayland_cpu) / Median(wayland_floor_cpu) : 0.0);
    // The Windows build, where scripts/bench names it, beside its own floor: the Windows
    // build's bare loop of the main view's frame (a GL child window, the same per-frame
    // wglMakeCurrent), under the same Wine in the same run.
    if (const char* exe = std::getenv("TELLUMBRA_WINDOWS_EXE")) {
      const std::string loop = (std::filesystem::path(exe).parent_path() / "bench" / "bare_loop.exe").string();
      std::vector<double> wine_fps, wine_rss, wine_limit;
      for (int r = 0; r < reps; ++r) {
        const WineRun run = RunWindowsExe(x, exe, seconds);
        wine_fps.push_back(run.fps);
        wine_rss.push_back(static_cast<double>(run.peak_rss_kb) / 1024);
        wine_limit.push_back(RunBareLoop(loop, "frame", seconds, "/usr/bin/wine"));
      }
      const double wf = Median(wine_fps), wl = Median(wine_limit);
      std::printf("(w) Windows exe under Wine, frames per second %.1f (%.2f of a), peak RSS %.1f MB\n", wf,
                  a > 0 ? wf / a : 0.0, Median(wine_rss));
      std::printf("    bare WGL loop of the main view frame under Wine %.1f   w/that %.3f   that/c %.3f\n", wl,
                  wl > 0 ? wf / wl : 0.0, c > 0 ? wl / c : 0.0);
    }
    // The program's highest peak against its floor's highest: a floor's peak swings little.
    const bool ok1 = a / c >= 0.95, ok2 = d_first <= 0.25 && d_no_bus <= 0.25, ok3 = e_max <= g_max + 20, ok4 = f < 5;
    const bool ok5 = !kWaylandRow || le_max <= lg_max + 20;
    // Without --strict the budget is for reading: a short run on a loaded machine can miss a
    // line without anything being wrong, and the line says so.
    const char* note = strict ? "" : " (informational: only --strict counts it)";
    std::printf("%s a/c >= 0.95%s\n", ok1 ? "PASS" : "FAIL", note);
    std::printf("%s start to first frame <= 0.25 s, with and without a session bus%s\n", ok2 ? "PASS" : "FAIL", note);
    std::printf("%s highest peak RSS <= glxgears' + 20 MB%s\n", ok3 ? "PASS" : "FAIL", note);
    if (kWaylandRow) {
      std::printf("%s on Wayland, highest peak RSS <= the bare Wayland loop's + 20 MB%s\n", ok5 ? "PASS" : "FAIL", note);
    }
    std::printf("%s CPU while minimised < 5 %% of a core%s\n", ok4 ? "PASS" : "FAIL", note);
    return strict && !(ok1 && ok2 && ok3 && ok4 && ok5) ? 1 : 0;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "tellumbra_bench: %s\n", ex.what());
    return 1;
  }
}
