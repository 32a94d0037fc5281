#pragma once

// A headless weston of the test's own (its socket in a runtime folder of its own), the
// program started on it with no X display, and screenshots of its output.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "process_harness.h"

namespace e2e {

// What every compositor the tests start shares: a runtime folder of its own with the socket in
// it, a session bus there where the compositor needs one, the compositor's process with no X
// display and no other compositor in its environment, and, when it goes, the compositor
// stopped before its bus.
class HeadlessCompositor {
 public:
  virtual ~HeadlessCompositor();
  HeadlessCompositor(const HeadlessCompositor&) = delete;
  HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;

  // What a program needs in its environment to be a client of this compositor, with no X
  // display to fall back on.
  std::map<std::string, std::string> ClientEnvironment() const;
  // The compositor's process, for what it costs.
  pid_t Pid() const { return compositor_->pid(); }

 protected:
  explicit HeadlessCompositor(std::string socket);
  // A session bus of the compositor's own; its address.
  std::string StartBus();
  // Starts the compositor and waits until its socket takes clients; throws with what it said
  // when it does not.
  void Start(const std::string& exe, const std::vector<std::string>& args,
             std::map<std::string, std::string> env);
  std::string SocketPath() const { return runtime_dir_ + "/" + socket_; }

  std::string runtime_dir_;
  std::string socket_;
  std::string bus_address_;
  std::unique_ptr<Process> bus_;
  std::unique_ptr<Process> compositor_;
};

class HeadlessWeston final : public HeadlessCompositor {
 public:
  // Starts weston with one 1280 x 1024 output (logical: its pixels are scale times as many)
  // and waits until its socket takes clients; throws when it does not.
  explicit HeadlessWeston(int scale = 1);
  // The whole output; nothing when weston-screenshooter failed.
  std::optional<Image> Screenshot();
  // Ends the compositor now, as a crash would.
  void Kill();
};

// mutter 43 as GNOME runs it, headless on one 1280 x 1024 virtual monitor, on a session bus of
// its own, with keys typed through its RemoteDesktop interface (a session kept open for the
// harness's life: mutter ends a session whose caller has gone).
class HeadlessMutter final : public HeadlessCompositor {
 public:
  HeadlessMutter();
  ~HeadlessMutter() override;
  // A key pressed and released (an X keysym: 0xffc8 is F11, 0xff1b Escape).
  bool TypeKey(unsigned keysym);

 private:
  struct Bus;
  std::unique_ptr<Bus> remote_;
};

// KWin 5.27 headless (--virtual) at a scale, on a session bus of its own, with the pointer and
// keys driven through its fake-input protocol (allowed by KWIN_WAYLAND_NO_PERMISSION_CHECKS).
// The packaged binary carries a file capability that fails here: a plain copy of it runs.
class HeadlessKwin final : public HeadlessCompositor {
 public:
  explicit HeadlessKwin(double scale = 1.0);
  ~HeadlessKwin() override;
  // The pointer to a point of the compositor's logical space; and there, the left button clicked.
  void Move(double x, double y);
  void Click(double x, double y);
  // A key (an evdev code: 87 is F11, 1 Escape) pressed and released.
  void TypeKey(unsigned code);
  // A button (an evdev code: BTN_LEFT, BTN_RIGHT) or key pressed or released alone.
  void Button(unsigned button, bool down);
  void Key(unsigned code, bool down);
  // The output as KWin's ScreenShot2 takes it, in the output's own pixels; nothing when it
  // failed.
  std::optional<Image> Screenshot();

 private:
  struct FakeInput;
  std::unique_ptr<FakeInput> input_;
};

// Where a window's client area is on the screen, in logical coordinates, found as a person
// finds it: the pointer put at a point inside it, less where the window says the pointer is.
// `heard` moves the pointer to a point of the screen and gives where the window then says it
// is (nothing when it hears of no move). A report is taken only when a second move, 3 pixels
// on, is reported 3 pixels on as well: one of where the cursor was before cannot pass for it.
using PointerHeard = std::function<std::optional<std::pair<double, double>>(double x, double y)>;
std::optional<std::pair<double, double>> WindowOriginBy(const PointerHeard& heard, double x, double y);

// sway 1.7 headless with two outputs side by side, HEADLESS-1 at scale 1 and HEADLESS-2 at
// scale 2 (640 x 512 logical), the program's window floating, driven through swaymsg. sway refuses to run as root: as root it
// runs as the user tellumbra-compositor (which the test command makes), its runtime folder
// given to that user.
class HeadlessSway final : public HeadlessCompositor {
 public:
  HeadlessSway();
  ~HeadlessSway() override;
  // A sway command, as swaymsg takes it; true when sway did it.
  bool Command(const std::string& command);
  // The headless sway has no input devices: a pointer of the harness's own (wlr-virtual-pointer),
  // which gives the seat a pointer from now on; true when sway took it.
  bool GivePointer();
  // The pointer moved to a point of the layout, in logical pixels (the two outputs side by side
  // make it 1920 x 1024), and a click of its left button there; with the pointer given.
  bool MovePointer(double x, double y);
  bool Click(double x, double y);

 private:
  struct Pointer;
  std::string IpcSocket() const;
  std::unique_ptr<Pointer> pointer_;
};

// The program's client area in a screenshot: the main view's background runs the width of the
// client in the rows between the strips (the top strip is 85 pixels high at 96 dpi).
std::optional<Rect> FindClientArea(const Image& shot, int client_w, int top_strip_h);

}  // namespace e2e
