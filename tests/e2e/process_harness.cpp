#include "process_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {


std::string ToString(const Rect& r) {
  std::ostringstream s;
  s << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
  return s.str();
}

Rgb Image::At(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
  return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
}

void Image::SavePpm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << w << " " << h << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

void Image::SavePng(const std::string& path) const {
  const std::string ppm = path + ".ppm";
  SavePpm(ppm);
  const std::string cmd = "convert '" + ppm + "' '" + path + "' 2>/dev/null";
  if (std::system(cmd.c_str()) == 0) std::remove(ppm.c_str());
}

bool WaitUntil(const std::function<bool()>& cond, Millis timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (cond()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
}

namespace {

// Every folder handed out, removed when the test program ends.
std::vector<std::string>& MadeDirs() {
  static std::vector<std::string> dirs;
  static const bool registered = std::atexit([] {
    std::error_code ignored;
    for (const std::string& d : MadeDirs()) std::filesystem::remove_all(d, ignored);
  }) == 0;
  (void)registered;
  return dirs;
}

}  // namespace

std::string TempDir() {
  char pattern[] = "/tmp/tellumbra-e2e-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) throw std::runtime_error("mkdtemp failed");
  MadeDirs().push_back(dir);
  return dir;
}

// The CPU time a process has used so far, user and system, in seconds.
double CpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto close = text.rfind(')');  // the command name may hold blanks
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long ProcStatusKb(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  long kb = -1;
  while (status >> word) {
    if (word == key + ":") {
      status >> kb;
      break;
    }
  }
  return kb;
}

std::string ProgramPath() { return TELLUMBRA_EXE; }

std::vector<std::string> LoadedOf(int pid, const std::vector<std::string>& names) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  std::vector<std::string> loaded;
  for (const std::string& name : names) {
    if (text.find("/" + name + ".so") != std::string::npos) loaded.push_back(name);
  }
  return loaded;
}

std::string CopyExecutable(const std::string& into, const std::vector<std::string>& modules_left_out) {
  namespace fs = std::filesystem;
  const fs::path dir = into;
  fs::create_directories(dir / "desktops");
  for (const auto& entry : fs::directory_iterator(fs::path(ProgramPath()).parent_path() / "desktops")) {
    const std::string name = entry.path().filename().string();
    if (std::find(modules_left_out.begin(), modules_left_out.end(), name) == modules_left_out.end()) {
      fs::copy_file(entry.path(), dir / "desktops" / name);
    }
  }
  fs::copy_file(ProgramPath(), dir / "tellumbra");
  return (dir / "tellumbra").string();
}

std::string CopyProgram(const std::vector<std::string>& leave_out, std::string* data_dir,
                        const std::vector<std::string>& modules_left_out) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(ProgramPath()).parent_path();
  const fs::path dir = TempDir();
  CopyExecutable(dir.string(), modules_left_out);
  fs::create_directory(dir / "tellumbra_data");
  for (const auto& entry : fs::directory_iterator(source / "tellumbra_data")) {
    const std::string name = entry.path().filename().string();
    if (std::find(leave_out.begin(), leave_out.end(), name) == leave_out.end()) {
      fs::copy_file(entry.path(), dir / "tellumbra_data" / name);
    }
  }
  if (data_dir) *data_dir = (dir / "tellumbra_data").string();
  return (dir / "tellumbra").string();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// ---------------------------------------------------------------------------------------------

Process::Process(const Options& options) {
  const std::string dir = TempDir();
  stderr_path_ = dir + "/stderr.txt";

  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (!options.env.count(name)) env_strings.push_back(entry);
  }
  for (const auto& [name, value] : options.env) {
    if (!value.empty()) env_strings.push_back(name + "=" + value);  // empty: removed
  }
  std::vector<std::string> argv_strings{options.exe};
  argv_strings.insert(argv_strings.end(), options.args.begin(), options.args.end());

  std::vector<char*> argv;
  for (auto& s : argv_strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    const int err = open(stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

Process::~Process() {
  if (!status_) {
    kill(pid_, SIGKILL);
    int st = 0;
    waitpid(pid_, &st, 0);
  }
}

std::optional<int> Process::WaitExit(Millis timeout) {
  if (status_) return status_;
  WaitUntil(
      [&] {
        int st = 0;
        const pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return status_.has_value();
      },
      timeout);
  return status_;
}

bool Process::Running() { return !WaitExit(0ms).has_value(); }

std::string Process::Stderr() const {
  std::ifstream in(stderr_path_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

SwapCount::SwapCount() : path_(TempDir() + "/swaps") {
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0 && ftruncate(fd, kBytes) == 0) {
    void* p = mmap(nullptr, kBytes, PROT_READ, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) record_ = static_cast<const uint64_t*>(p);
  }
  if (fd >= 0) close(fd);
}

SwapCount::~SwapCount() {
  if (record_) munmap(const_cast<uint64_t*>(record_), kBytes);
}

SwapCount::Record SwapCount::Read() const {
  if (!record_) return {};
  return Record{__atomic_load_n(record_, __ATOMIC_ACQUIRE), __atomic_load_n(record_ + 1, __ATOMIC_ACQUIRE),
                __atomic_load_n(record_ + 2, __ATOMIC_ACQUIRE)};
}

std::chrono::steady_clock::time_point SwapCount::LastSwap() const {
  // The counter writes CLOCK_MONOTONIC, which is steady_clock's here.
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(Read().last_ns));
}

}  // namespace e2e
