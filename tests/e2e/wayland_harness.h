#pragma once

// A headless weston of the test's own (its socket in a runtime folder of its own), the
// program started on it with no X display, and screenshots of its output.

#include <memory>
#include <optional>
#include <string>

#include "x_harness.h"

namespace e2e {

class HeadlessWeston {
 public:
  // Starts weston with one 1280 x 1024 output (logical: its pixels are scale times as many)
  // and waits until its socket takes clients; throws when it does not.
  explicit HeadlessWeston(int scale = 1);
  // Ends weston (SIGTERM, then SIGKILL), and with it every client of its own.
  ~HeadlessWeston();
  HeadlessWeston(const HeadlessWeston&) = delete;
  HeadlessWeston& operator=(const HeadlessWeston&) = delete;

  // What a program needs in its environment to be a client of this compositor, with no X
  // display to fall back on.
  std::map<std::string, std::string> ClientEnvironment() const;
  // The whole output; nothing when weston-screenshooter failed.
  std::optional<Image> Screenshot();
  // Ends the compositor now, as a crash would.
  void Kill();

 private:
  std::string runtime_dir_;
  std::string socket_ = "tellumbra-weston";
  std::unique_ptr<Process> weston_;
};

// mutter 43 as GNOME runs it, headless on one 1280 x 1024 virtual monitor, on a session bus of
// its own, with keys typed through its RemoteDesktop interface (a session kept open for the
// harness's life: mutter ends a session whose caller has gone).
class HeadlessMutter {
 public:
  HeadlessMutter();
  ~HeadlessMutter();
  HeadlessMutter(const HeadlessMutter&) = delete;
  HeadlessMutter& operator=(const HeadlessMutter&) = delete;

  std::map<std::string, std::string> ClientEnvironment() const;
  // A key pressed and released (an X keysym: 0xffc8 is F11, 0xff1b Escape).
  bool TypeKey(unsigned keysym);

 private:
  struct Bus;
  std::string runtime_dir_;
  std::string socket_ = "tellumbra-mutter";
  std::unique_ptr<Process> bus_;
  std::unique_ptr<Process> mutter_;
  std::unique_ptr<Bus> remote_;
};

// KWin 5.27 headless (--virtual) at a scale, on a session bus of its own, with the pointer and
// keys driven through its fake-input protocol (allowed by KWIN_WAYLAND_NO_PERMISSION_CHECKS).
// The packaged binary carries a file capability that fails here: a plain copy of it runs.
class HeadlessKwin {
 public:
  explicit HeadlessKwin(double scale = 1.0);
  ~HeadlessKwin();
  HeadlessKwin(const HeadlessKwin&) = delete;
  HeadlessKwin& operator=(const HeadlessKwin&) = delete;

  std::map<std::string, std::string> ClientEnvironment() const;
  // The pointer to a point of the compositor's logical space; and there, the left button clicked.
  void Move(double x, double y);
  void Click(double x, double y);
  // A key (an evdev code: 87 is F11, 1 Escape) pressed and released.
  void TypeKey(unsigned code);
  // A button (an evdev code: BTN_LEFT, BTN_RIGHT) or key pressed or released alone.
  void Button(unsigned button, bool down);
  void Key(unsigned code, bool down);

 private:
  struct FakeInput;
  std::string runtime_dir_;
  std::string socket_ = "tellumbra-kwin";
  std::unique_ptr<Process> bus_;
  std::unique_ptr<Process> kwin_;
  std::unique_ptr<FakeInput> input_;
};

// The program's client area in a screenshot: the main view's background runs the width of the
// client in the rows between the strips (the top strip is 85 pixels high at 96 dpi).
std::optional<Rect> FindClientArea(const Image& shot, int client_w, int top_strip_h);

}  // namespace e2e
