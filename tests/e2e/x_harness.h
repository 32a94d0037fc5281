#pragma once

// End-to-end helpers on X: private displays with a window manager, the program's windows found
// through the window manager, their properties and pixels, and XTest input.

#include <X11/Xlib.h>

#include "process_harness.h"

namespace e2e {

struct Extents {
  long left = 0, right = 0, top = 0, bottom = 0;
};

// A private X server (Xvfb at 96 dpi) with openbox, for tests that need a screen other than
// the suite's. Both are stopped when it goes.
class PrivateDisplay {
 public:
  struct Options {
    std::string size = "1280x1024";
    bool glx = true;
    bool window_manager = true;
    std::string xft_dpi;  // merged into the X resources as Xft.dpi, as desktops do, when set
    // Each made a RandR monitor with xrandr --setmonitor, once the window manager runs:
    // "NAME GEOMETRY OUTPUT", e.g. "L 1280/338x1024/270+0+0 screen".
    std::vector<std::string> monitors;
  };
  explicit PrivateDisplay(const Options& options);
  // A screen of the given size, with GLX and openbox.
  static Options OfSize(const std::string& size) {
    Options o;
    o.size = size;
    return o;
  }
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;
  const std::string& name() const { return name_; }
  // Kills the window manager outright (SIGKILL, as a crash would) and starts a new one once
  // the old one has gone; waits until the new one has announced itself.
  void KillAndRestartWindowManager();
  // Kills the X server outright (SIGKILL), as a crash of the session would.
  void KillServer();
  // Stops the window manager (SIGSTOP), as a busy machine can hold it up, and lets it go on:
  // it then answers everything asked of it meanwhile, in order.
  void PauseWindowManager();
  void ResumeWindowManager();

 private:
  pid_t server_ = -1;
  pid_t wm_ = -1;
  std::string name_;
};

// A connection to the test display ($DISPLAY, or the one named).
class XSession {
 public:
  explicit XSession(const std::string& display_name = "");
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  Display* dpy() const { return dpy_; }
  Window root() const;
  int ScreenWidth() const;
  int ScreenHeight() const;

  std::vector<Window> ClientWindows();  // the window manager's _NET_CLIENT_LIST
  std::vector<Window> ClientsOf(pid_t pid);
  // The first client of pid whose title is title, waiting for it to be managed.
  std::optional<Window> WaitForClient(pid_t pid, const std::string& title, Millis timeout);

  std::string Title(Window w);
  std::vector<long> Cardinals(Window w, const std::string& property);
  std::vector<std::string> Atoms(Window w, const std::string& property);
  bool HasAtom(Window w, const std::string& property, const std::string& atom);
  Extents FrameExtents(Window w);
  Rect ClientRect(Window w);  // in root coordinates
  Rect OuterRect(Window w);   // the client rectangle with the frame extents added
  bool Viewable(Window w);
  // The child windows of w, lowest first, with their rectangles relative to w.
  std::vector<std::pair<Window, Rect>> Children(Window w);
  // Mapped windows that no window manager handles: menus and tooltips.
  std::vector<Window> OverrideRedirectWindows();

  // The position of a message box's OK button (centred at its bottom edge).
  std::pair<int, int> OkButtonOf(Window dialog);

  // Asks the window manager to close w, as its close button does.
  void RequestClose(Window w);
  // Asks the window manager to minimise w (WM_CHANGE_STATE), and to show it again.
  void Iconify(Window w);
  void Restore(Window w);
  // Maps a plain window over the whole screen, above everything (no window manager places
  // it), and takes it away again.
  Window CoverScreen();
  void Uncover(Window cover);
  // Asks the window manager to maximise w both ways, or to stop.
  void SetMaximised(Window w, bool maximised);
  // Full screen asked of the window manager as a pager asks it (wmctrl -b remove,fullscreen).
  void SetFullScreen(Window w, bool full_screen);
  // Asks the window manager to move the window so that its outer rectangle starts at x, y.
  void RequestOuterPosition(Window w, int x, int y);
  // Asks the window manager for a new outer size, keeping the outer position.
  void RequestOuterSize(Window w, int outer_w, int outer_h);

  void MovePointer(int x, int y);
  void Click(int x, int y, unsigned button = 1);
  // The left button pressed at one point, moved in steps to another, and released there.
  void Drag(int from_x, int from_y, int to_x, int to_y);
  void Key(const std::string& keysym_name);
  void Sync();

  Image Grab(const Rect& r);  // from the root window: what the screen shows
  // What a window itself holds, also when the screen shows something else there (a window
  // drawn offscreen and composited, as Wine's GL windows are).
  Image GrabWindow(Window w);

 private:
  Image GrabFrom(Window w, const Rect& r);
  Display* dpy_ = nullptr;
};

}  // namespace e2e
