#include "x_harness.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

// ---------------------------------------------------------------------------------------------

namespace {

pid_t Spawn(const std::vector<std::string>& args, const std::string& display, int out_fd) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    if (out_fd >= 0) dup2(out_fd, 3);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int st = 0;
  if (!WaitUntil([&] { return waitpid(pid, &st, WNOHANG) == pid; }, 3s)) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
  }
}

// A window manager is ready once a window mapped after it announced itself has been taken on:
// it has WM_STATE, or it has been reparented into a frame. A manager can announce itself a
// moment before it manages new windows, and a window mapped in that gap is never managed, so a
// new probe is mapped every second until one is, within the bound.
bool WaitUntilManaging(const std::string& display, Millis timeout) {
  XSession x(display);
  Display* dpy = x.dpy();
  const Atom wm_state = XInternAtom(dpy, "WM_STATE", False);
  std::vector<Window> probes;
  auto managed = [&](Window w) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    const bool has_state = XGetWindowProperty(dpy, w, wm_state, 0, 2, False, AnyPropertyType,
                                              &type, &format, &n, &after, &data) == Success &&
                           type != None;
    if (data) XFree(data);
    if (has_state) return true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    return parent != root;
  };
  const auto end = std::chrono::steady_clock::now() + timeout;
  bool ready = false;
  while (!ready && std::chrono::steady_clock::now() < end) {
    const Window probe = XCreateSimpleWindow(dpy, x.root(), 0, 0, 40, 40, 0, 0, 0);
    XStoreName(dpy, probe, "tellumbra-probe");
    XMapWindow(dpy, probe);
    XSync(dpy, False);
    probes.push_back(probe);
    ready = WaitUntil([&] {
      return std::any_of(probes.begin(), probes.end(), managed);
    }, std::min<Millis>(1000ms, std::chrono::duration_cast<Millis>(end - std::chrono::steady_clock::now())));
  }
  for (Window probe : probes) XDestroyWindow(dpy, probe);
  XSync(dpy, False);
  return ready;
}

}  // namespace

PrivateDisplay::PrivateDisplay(const Options& options) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  server_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", options.size + "x24", "-dpi", "96",
                   options.glx ? "+extension" : "-extension", "GLX", "-nolisten", "tcp"},
                  "", fds[1]);
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
  if (options.window_manager) {
    wm_ = Spawn({"openbox", "--sm-disable"}, name_, -1);
    XSession probe(name_);
    if (!WaitUntil([&] { return !probe.Cardinals(probe.root(), "_NET_SUPPORTING_WM_CHECK").empty(); },
                   30s) ||
        !WaitUntilManaging(name_, 30s)) {
      throw std::runtime_error("openbox did not start managing windows on " + name_);
    }
  }
  // The monitors after the window manager: Xvfb forgets them when its last client leaves.
  auto run = [this](const std::vector<std::string>& args) {
    const pid_t pid = Spawn(args, name_, -1);
    int st = 0;
    waitpid(pid, &st, 0);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) throw std::runtime_error("failed: " + args[0] + " " + args[2]);
  };
  if (!options.xft_dpi.empty()) run({"sh", "-c", "echo 'Xft.dpi: " + options.xft_dpi + "' | xrdb -merge"});
  for (const std::string& monitor : options.monitors) run({"sh", "-c", "xrandr --setmonitor " + monitor});
}

void PrivateDisplay::KillAndRestartWindowManager() {
  if (wm_ > 0) {
    kill(wm_, SIGKILL);
    int st = 0;
    waitpid(wm_, &st, 0);
  }
  XSession probe(name_);
  // The old announcement stays on the root window; the new one replaces its window.
  const std::vector<long> old = probe.Cardinals(probe.root(), "_NET_SUPPORTING_WM_CHECK");
  wm_ = Spawn({"openbox", "--sm-disable"}, name_, -1);
  if (!WaitUntil([&] {
        const std::vector<long> now = probe.Cardinals(probe.root(), "_NET_SUPPORTING_WM_CHECK");
        return !now.empty() && now != old;
      }, 30s) ||
      !WaitUntilManaging(name_, 30s)) {
    throw std::runtime_error("the new openbox did not start managing windows on " + name_);
  }
}

void PrivateDisplay::PauseWindowManager() {
  if (wm_ > 0) kill(wm_, SIGSTOP);
}

void PrivateDisplay::ResumeWindowManager() {
  if (wm_ > 0) kill(wm_, SIGCONT);
}

void PrivateDisplay::KillServer() {
  if (server_ <= 0) return;
  kill(server_, SIGKILL);
  int st = 0;
  waitpid(server_, &st, 0);
  server_ = -1;
}

PrivateDisplay::~PrivateDisplay() {
  ResumeWindowManager();  // a stopped process cannot take its SIGTERM
  Stop(wm_);
  Stop(server_);
}

// ---------------------------------------------------------------------------------------------

namespace {

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XSession::XSession(const std::string& display_name) {
  dpy_ = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
  if (!dpy_) throw std::runtime_error("cannot open the test display");
  // Windows of a program that just ended vanish under our feet; such errors are expected.
  XSetErrorHandler(IgnoreXErrors);
}

XSession::~XSession() {
  if (dpy_) XCloseDisplay(dpy_);
}

Window XSession::root() const { return DefaultRootWindow(dpy_); }
int XSession::ScreenWidth() const { return DisplayWidth(dpy_, DefaultScreen(dpy_)); }
int XSession::ScreenHeight() const { return DisplayHeight(dpy_, DefaultScreen(dpy_)); }

namespace {

std::vector<unsigned char> RawProperty(Display* dpy, Window w, const std::string& name,
                                       Atom want_type, int* format_out, unsigned long* count_out) {
  Atom prop = XInternAtom(dpy, name.c_str(), False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned char> bytes;
  *count_out = 0;
  if (XGetWindowProperty(dpy, w, prop, 0, 1 << 20, False, want_type, &type, &format, &count,
                         &after, &data) == Success && data) {
    const size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
    bytes.assign(data, data + count * unit);
    *count_out = count;
    *format_out = format;
  }
  if (data) XFree(data);
  return bytes;
}

}  // namespace

std::vector<long> XSession::Cardinals(Window w, const std::string& property) {
  int format = 0;
  unsigned long count = 0;
  auto bytes = RawProperty(dpy_, w, property, AnyPropertyType, &format, &count);
  std::vector<long> values(count);
  if (format == 32 && count > 0) std::memcpy(values.data(), bytes.data(), count * sizeof(long));
  return values;
}

std::vector<std::string> XSession::Atoms(Window w, const std::string& property) {
  std::vector<std::string> names;
  for (long a : Cardinals(w, property)) {
    char* name = XGetAtomName(dpy_, static_cast<Atom>(a));
    if (name) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

bool XSession::HasAtom(Window w, const std::string& property, const std::string& atom) {
  for (const auto& name : Atoms(w, property)) {
    if (name == atom) return true;
  }
  return false;
}

std::vector<Window> XSession::ClientWindows() {
  std::vector<Window> list;
  for (long w : Cardinals(root(), "_NET_CLIENT_LIST")) list.push_back(static_cast<Window>(w));
  return list;
}

std::vector<Window> XSession::ClientsOf(pid_t pid) {
  std::vector<Window> mine;
  for (Window w : ClientWindows()) {
    const auto pids = Cardinals(w, "_NET_WM_PID");
    if (!pids.empty() && pids[0] == pid) mine.push_back(w);
  }
  return mine;
}

std::optional<Window> XSession::WaitForClient(pid_t pid, const std::string& title,
                                              Millis timeout) {
  std::optional<Window> found;
  WaitUntil(
      [&] {
        for (Window w : ClientsOf(pid)) {
          if (Title(w) == title && Viewable(w)) {
            found = w;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

std::string XSession::Title(Window w) {
  int format = 0;
  unsigned long count = 0;
  auto bytes = RawProperty(dpy_, w, "_NET_WM_NAME", AnyPropertyType, &format, &count);
  if (bytes.empty()) bytes = RawProperty(dpy_, w, "WM_NAME", AnyPropertyType, &format, &count);
  return std::string(bytes.begin(), bytes.end());
}

Extents XSession::FrameExtents(Window w) {
  const auto v = Cardinals(w, "_NET_FRAME_EXTENTS");
  if (v.size() != 4) return {};
  return Extents{v[0], v[1], v[2], v[3]};
}

Rect XSession::ClientRect(Window w) {
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(dpy_, w, &attrs)) return {};
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(dpy_, w, root(), 0, 0, &x, &y, &child);
  return Rect{x, y, attrs.width, attrs.height};
}

Rect XSession::OuterRect(Window w) {
  const Rect c = ClientRect(w);
  const Extents e = FrameExtents(w);
  return Rect{c.x - static_cast<int>(e.left), c.y - static_cast<int>(e.top),
              c.w + static_cast<int>(e.left + e.right), c.h + static_cast<int>(e.top + e.bottom)};
}

bool XSession::Viewable(Window w) {
  XWindowAttributes attrs{};
  return XGetWindowAttributes(dpy_, w, &attrs) && attrs.map_state == IsViewable;
}

namespace {

void SendToRoot(Display* dpy, Window w, const char* message, long a0, long a1, long a2, long a3,
                long a4) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy, message, False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = a0;
  ev.xclient.data.l[1] = a1;
  ev.xclient.data.l[2] = a2;
  ev.xclient.data.l[3] = a3;
  ev.xclient.data.l[4] = a4;
  XSendEvent(dpy, DefaultRootWindow(dpy), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(dpy);
}

}  // namespace

std::vector<std::pair<Window, Rect>> XSession::Children(Window w) {
  std::vector<std::pair<Window, Rect>> out;
  Window root_return = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy_, w, &root_return, &parent, &children, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(dpy_, children[i], &a)) {
      out.emplace_back(children[i], Rect{a.x, a.y, a.width, a.height});
    }
  }
  if (children) XFree(children);
  return out;
}

std::vector<Window> XSession::OverrideRedirectWindows() {
  std::vector<Window> out;
  for (const auto& [w, r] : Children(root())) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(dpy_, w, &a) && a.override_redirect && a.map_state == IsViewable) {
      out.push_back(w);
    }
  }
  return out;
}

std::pair<int, int> XSession::OkButtonOf(Window dialog) {
  const Rect r = ClientRect(dialog);
  return {r.x + r.w / 2, r.y + r.h - 14 - 12};
}

void XSession::RequestClose(Window w) {
  SendToRoot(dpy_, w, "_NET_CLOSE_WINDOW", CurrentTime, 2, 0, 0, 0);
}

void XSession::Iconify(Window w) {
  XIconifyWindow(dpy_, w, DefaultScreen(dpy_));
  XFlush(dpy_);
}

void XSession::Restore(Window w) {
  // A client that maps its iconic window asks to be shown again (ICCCM 4.1.4).
  XMapRaised(dpy_, w);
  XFlush(dpy_);
}

Window XSession::CoverScreen() {
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = WhitePixel(dpy_, DefaultScreen(dpy_));
  const Window cover = XCreateWindow(dpy_, root(), 0, 0, static_cast<unsigned>(ScreenWidth()),
                                     static_cast<unsigned>(ScreenHeight()), 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(dpy_, cover);
  XSync(dpy_, False);
  return cover;
}

void XSession::Uncover(Window cover) {
  XDestroyWindow(dpy_, cover);
  XSync(dpy_, False);
}

void XSession::SetMaximised(Window w, bool maximised) {
  SendToRoot(dpy_, w, "_NET_WM_STATE", maximised ? 1 : 0,
             static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
             static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2, 0);
}

void XSession::SetFullScreen(Window w, bool full_screen) {
  SendToRoot(dpy_, w, "_NET_WM_STATE", full_screen ? 1 : 0,
             static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False)), 0, 2, 0);
}

void XSession::RequestOuterPosition(Window w, int x, int y) {
  // With static gravity the position is the client's; the frame goes around it.
  const Extents e = FrameExtents(w);
  const long flags = (1L << 8) | (1L << 9) | (10L) | (2L << 12);  // x, y; static gravity; pager
  SendToRoot(dpy_, w, "_NET_MOVERESIZE_WINDOW", flags, x + e.left, y + e.top, 0, 0);
}

void XSession::RequestOuterSize(Window w, int outer_w, int outer_h) {
  // _NET_MOVERESIZE_WINDOW sizes the client; the frame comes on top of it.
  const Extents e = FrameExtents(w);
  const long flags = (1L << 10) | (1L << 11) | (2L << 12);  // width, height; from a pager
  SendToRoot(dpy_, w, "_NET_MOVERESIZE_WINDOW", flags, 0, 0, outer_w - e.left - e.right,
             outer_h - e.top - e.bottom);
}

void XSession::MovePointer(int x, int y) {
  XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
  XFlush(dpy_);
}

void XSession::Click(int x, int y, unsigned button) {
  MovePointer(x, y);
  std::this_thread::sleep_for(30ms);
  XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
  XFlush(dpy_);
  std::this_thread::sleep_for(20ms);
  XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
  XFlush(dpy_);
}

void XSession::Drag(int from_x, int from_y, int to_x, int to_y) {
  MovePointer(from_x, from_y);
  std::this_thread::sleep_for(50ms);
  XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
  XSync(dpy_, False);
  constexpr int kSteps = 10;
  for (int i = 1; i <= kSteps; ++i) {
    std::this_thread::sleep_for(30ms);
    MovePointer(from_x + (to_x - from_x) * i / kSteps, from_y + (to_y - from_y) * i / kSteps);
  }
  std::this_thread::sleep_for(50ms);
  XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
  XSync(dpy_, False);
}

void XSession::Key(const std::string& keysym_name) {
  const KeySym sym = XStringToKeysym(keysym_name.c_str());
  const KeyCode code = XKeysymToKeycode(dpy_, sym);
  XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
  XFlush(dpy_);
  std::this_thread::sleep_for(20ms);
  XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
  XFlush(dpy_);
}

void XSession::Sync() { XSync(dpy_, False); }

Image XSession::GrabWindow(Window w) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(dpy_, w, &a)) return Image{};
  return GrabFrom(w, Rect{0, 0, a.width, a.height});
}

Image XSession::Grab(const Rect& r) { return GrabFrom(root(), r); }

Image XSession::GrabFrom(Window w, const Rect& r) {
  Image img;
  XImage* xi = XGetImage(dpy_, w, r.x, r.y, static_cast<unsigned>(r.w),
                         static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
  if (!xi) return img;
  img.w = r.w;
  img.h = r.h;
  img.rgb.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 3);
  size_t i = 0;
  for (int y = 0; y < r.h; ++y) {
    for (int x = 0; x < r.w; ++x) {
      const unsigned long p = XGetPixel(xi, x, y);
      img.rgb[i++] = static_cast<uint8_t>((p >> 16) & 0xff);
      img.rgb[i++] = static_cast<uint8_t>((p >> 8) & 0xff);
      img.rgb[i++] = static_cast<uint8_t>(p & 0xff);
    }
  }
  XDestroyImage(xi);
  return img;
}

}  // namespace e2e
