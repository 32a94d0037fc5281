#pragma once

// The end-to-end tests' own harness, whatever the desktop: the program started as a child
// process, bounded waits, pictures and rectangles, and copies of the program's folder. The X
// and compositor harnesses are built on it.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {


using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
std::string ToString(const Rect& r);

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom
  Rgb At(int x, int y) const;
  void SavePng(const std::string& path) const;  // through ImageMagick when it is installed
  void SavePpm(const std::string& path) const;
};

// Polls cond every few milliseconds until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& cond, Millis timeout);

// The program under test, started as a child with its stderr kept in a file.
class Process {
 public:
  struct Options {
    std::string exe;
    std::vector<std::string> args;
    std::string cwd;
    std::map<std::string, std::string> env;  // added to (or replacing in) the test's environment
  };
  explicit Process(const Options& options);
  ~Process();  // kills the child if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status once the child has ended within the time, else nothing.
  // A child killed by a signal reports 128 + the signal number.
  std::optional<int> WaitExit(Millis timeout);
  bool Running();
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string stderr_path_;
};

// The program built with these tests.
std::string ProgramPath();
std::string TempDir();
// Those of the names (libfltk, libwayland-client, ...) that a process has mapped: the shared
// libraries it has loaded.
std::vector<std::string> LoadedOf(int pid, const std::vector<std::string>& names);

// The executable and the desktops' modules beside it (but those left out) copied into a folder;
// returns the copied executable's path.
std::string CopyExecutable(const std::string& into, const std::vector<std::string>& modules_left_out = {});
// A copy of the program's folder (the executable, its modules and its data folder) without the
// named data files and modules; returns the copied executable's path.
std::string CopyProgram(const std::vector<std::string>& leave_out, std::string* data_dir = nullptr,
                        const std::vector<std::string>& modules_left_out = {});
// The CPU time a process has used so far, user and system, in seconds.
double CpuSecondsOf(pid_t pid);
// A "kB" line of /proc/PID/status ("VmRSS", "VmHWM"), in kB; -1 when it cannot be read.
long ProcStatusKb(pid_t pid, const std::string& key);
// The lines a run wrote to stderr.
std::vector<std::string> Lines(const std::string& text);

// The frames a program presents, counted by the benchmark's swap counter preloaded into it
// (LD_PRELOAD the counter, TELLUMBRA_BENCH_SWAPS the path): every glXSwapBuffers and
// eglSwapBuffers.
class SwapCount {
 public:
  SwapCount();
  ~SwapCount();
  SwapCount(const SwapCount&) = delete;
  SwapCount& operator=(const SwapCount&) = delete;
  const std::string& path() const { return path_; }
  // Whether the record could be made at all.
  bool Ok() const { return record_ != nullptr; }
  // The counter's record: the frames so far, and the CLOCK_MONOTONIC times in nanoseconds of
  // the first and the latest.
  struct Record {
    uint64_t swaps = 0, first_ns = 0, last_ns = 0;
  };
  Record Read() const;
  uint64_t Swaps() const { return Read().swaps; }
  // When the latest frame was presented (std::chrono::steady_clock's time); zero before any.
  std::chrono::steady_clock::time_point LastSwap() const;
  // What a program needs in its environment to be counted: the counter at `counter`.
  std::map<std::string, std::string> Environment(const std::string& counter) const {
    return {{"LD_PRELOAD", counter}, {"TELLUMBRA_BENCH_SWAPS", path_}};
  }

 private:
  static constexpr size_t kBytes = 3 * sizeof(uint64_t);  // swaps, first and last time
  std::string path_;
  const uint64_t* record_ = nullptr;
};

}  // namespace e2e
