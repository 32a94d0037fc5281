// What a screen reader finds of the running program on the accessibility bus, and what it can
// do there, on X11 (the test display) and natively on Wayland (a headless weston): the tree of
// names, roles and states, the read-out's changes as events, the focus as it moves, and the
// check box's and the button's actions doing what their clicks do. Each run has a session bus
// and an accessibility bus of its own (tests/a11y/with-atspi-bus); pyatspi reads them
// (tests/a11y/atspi_probe.py).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "main_view_geometry.h"
#include "running_program.h"
#include "wayland_harness.h"
#include "x_harness.h"

namespace e2e {
namespace {

// One object as the probe prints it.
struct Accessible {
  int depth = 0;
  std::string role, name, description;
  std::set<std::string> states;
  Rect extents{};
  std::string actions, text;
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

std::vector<Accessible> ParseTree(const std::string& printed) {
  std::vector<Accessible> tree;
  for (const std::string& line : Lines(printed)) {
    std::vector<std::string> f = Fields(line);
    if (f.size() < 5 || f[0].empty()) continue;
    f.resize(7);
    Accessible a;
    const size_t indent = f[0].find_first_not_of(' ');
    a.depth = static_cast<int>(indent / 2);
    a.role = f[0].substr(indent);
    a.name = f[1];
    a.description = f[2];
    std::istringstream states(f[3]);
    for (std::string s; std::getline(states, s, ',');) a.states.insert(s);
    std::sscanf(f[4].c_str(), "%d,%d,%d,%d", &a.extents.x, &a.extents.y, &a.extents.w, &a.extents.h);
    a.actions = f[5];
    a.text = f[6];
    tree.push_back(a);
  }
  return tree;
}

const Accessible* Find(const std::vector<Accessible>& tree, const std::string& role, const std::string& name_start) {
  for (const Accessible& a : tree) {
    if (a.role == role && a.name.compare(0, name_start.size(), name_start) == 0) return &a;
  }
  return nullptr;
}

Process::Options ProbeOf(pid_t program, const std::vector<std::string>& args) {
  std::vector<std::string> all{TELLUMBRA_ATSPI_PROBE, std::to_string(program)};
  all.insert(all.end(), args.begin(), args.end());
  return Process::Options{"/usr/bin/python3", all, "", {}};
}

// Runs the probe to its end: what it printed, and whether it succeeded.
std::pair<std::string, bool> Probe(pid_t program, const std::vector<std::string>& args = {}) {
  Process probe(ProbeOf(program, args));
  const std::optional<int> status = probe.WaitExit(40s);
  return {probe.Stderr(), status && *status == 0};
}

// The program's tree once its controls are all on the bus and running: the read-out shows the
// frame rate from its first half second on.
std::vector<Accessible> TreeOnceBuilt(pid_t program) {
  std::vector<Accessible> tree;
  WaitUntil([&] {
    tree = ParseTree(Probe(program).first);
    return Find(tree, "check box", "Orbit") != nullptr && Find(tree, "label", "FPS") != nullptr;
  }, 30s);
  return tree;
}

// The desktop the program runs on, as the checks need it.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual pid_t Program() = 0;
  // Whether the orbit ring is drawn in the main view.
  virtual bool RingShown() = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
};

// Ink around both points where the ring crosses the view's horizontal axis.
bool RingIn(const Image& shot, int left, int top, const ViewGeometry& view) {
  for (const auto& p : {view.Project(20.1, 0, 0), view.Project(-20.1, 0, 0)}) {
    bool ink = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        ink = ink || !Background(shot.At(left + static_cast<int>(std::lround(p.first)) + dx,
                                         top + static_cast<int>(std::lround(p.second)) + dy));
      }
    }
    if (!ink) return false;
  }
  return true;
}

class X11Desktop final : public Desktop {
 public:
  X11Desktop() {
    if (!program_.Start()) throw std::runtime_error("no window: " + program_.app.Stderr());
    const Rect outer = program_.x.OuterRect(program_.win);
    view_ = ViewGeometry{outer.w + 10, outer.h + 10};
  }
  pid_t Program() override { return program_.app.pid(); }
  bool RingShown() override {
    return RingIn(program_.x.Grab(program_.x.ClientRect(program_.win)), 0, 0, view_);
  }
  int ScreenWidth() override { return program_.x.ScreenWidth(); }
  int ScreenHeight() override { return program_.x.ScreenHeight(); }
  XSession& X() { return program_.x; }

 private:
  RunningProgram program_;
  ViewGeometry view_{};
};

class WaylandDesktop final : public Desktop {
 public:
  WaylandDesktop() : app_(Process::Options{ProgramPath(), {}, "", weston_.ClientEnvironment()}) {}
  pid_t Program() override { return app_.pid(); }
  bool RingShown() override {
    const auto shot = weston_.Screenshot();
    const auto client = shot ? FindClientArea(*shot, kClientW, kTopStripH) : std::nullopt;
    return client && RingIn(*shot, client->x, client->y, ViewGeometry{kClientW + 10, kClientH + 10});
  }
  int ScreenWidth() override { return 1280; }
  int ScreenHeight() override { return 1024; }

 private:
  static constexpr int kClientW = 782, kClientH = 577, kTopStripH = 85;
  HeadlessWeston weston_;
  Process app_;
};

// What a reader meets and does, the same on every desktop.
void CheckTreeAndActions(Desktop& desktop) {
  const pid_t pid = desktop.Program();
  const std::vector<Accessible> tree = TreeOnceBuilt(pid);
  ASSERT_FALSE(tree.empty()) << "the program is not on the accessibility bus";
  EXPECT_EQ(tree[0].role, "application");
  const Accessible* frame = Find(tree, "frame", "Tellumbra");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->depth, 1);
  EXPECT_TRUE(frame->states.count("showing"));

  const Accessible* view = Find(tree, "animation", "Sonne, Erde und Mond");
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->description.empty());
  const Accessible* orbit = Find(tree, "check box", "Orbit");
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(orbit->actions, "click");
  for (const char* state : {"checkable", "focusable", "enabled", "showing"}) {
    EXPECT_TRUE(orbit->states.count(state)) << state;
  }
  EXPECT_FALSE(orbit->states.count("checked"));
  const Accessible* button = Find(tree, "push button", "Vollbild");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->actions, "click");
  EXPECT_NE(Find(tree, "push button", "Command1"), nullptr);
  const Accessible* readout = Find(tree, "label", "FPS");
  ASSERT_NE(readout, nullptr);
  EXPECT_EQ(readout->text, readout->name);
  // The controls lie inside the window.
  EXPECT_GE(orbit->extents.x, frame->extents.x);
  EXPECT_LE(orbit->extents.y + orbit->extents.h, frame->extents.y + frame->extents.h);

  // The read-out tells of each change of its text: over five of its one-second ticks, of which a
  // busy machine's steady rate may leave some unchanged.
  const auto [heard, listened] = Probe(pid, {"--listen", "object:property-change:accessible-name", "5"});
  EXPECT_TRUE(listened) << heard;
  std::set<std::string> readings;
  for (const std::string& line : Lines(heard)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() == 4 && f[0] == "event" && f[2].compare(0, 3, "FPS") == 0) readings.insert(f[2]);
  }
  EXPECT_GE(readings.size(), 2u) << heard;

  // The check box's action ticks it, and the ring is drawn.
  ASSERT_FALSE(desktop.RingShown());
  ASSERT_TRUE(Probe(pid, {"--press", "Orbit"}).second);
  EXPECT_TRUE(WaitUntil([&] { return desktop.RingShown(); }, 5s));
  const std::vector<Accessible> ticked = ParseTree(Probe(pid).first);
  const Accessible* now = Find(ticked, "check box", "Orbit");
  ASSERT_NE(now, nullptr);
  EXPECT_TRUE(now->states.count("checked"));

  // The button's action makes the window full screen.
  ASSERT_TRUE(Probe(pid, {"--press", "Vollbild"}).second);
  EXPECT_TRUE(WaitUntil([&] {
    const Accessible* f = Find(ParseTree(Probe(pid).first), "frame", "Tellumbra");
    return f && f->extents.w == desktop.ScreenWidth() && f->extents.h == desktop.ScreenHeight();
  }, 10s));
}

TEST(AccessibilityX11, AReaderFindsTheControlsAndPressesThem) {
  X11Desktop desktop;
  CheckTreeAndActions(desktop);
}

TEST(AccessibilityX11, FocusEventsFollowTab) {
  X11Desktop desktop;
  const pid_t pid = desktop.Program();
  ASSERT_NE(Find(TreeOnceBuilt(pid), "check box", "Orbit"), nullptr);
  Process listener(ProbeOf(pid, {"--listen", "object:state-changed:focused", "4"}));
  ASSERT_TRUE(WaitUntil([&] { return listener.Stderr().find("listening") != std::string::npos; }, 30s))
      << listener.Stderr();
  // From the covered button, which has the focus at start, to "Orbit".
  desktop.X().Key("Tab");
  ASSERT_TRUE(listener.WaitExit(40s));
  bool orbit_focused = false;
  for (const std::string& line : Lines(listener.Stderr())) {
    const std::vector<std::string> f = Fields(line);
    orbit_focused = orbit_focused || (f.size() == 4 && f[2] == "Orbit" && f[3] == "1");
  }
  EXPECT_TRUE(orbit_focused) << listener.Stderr();
}

TEST(AccessibilityWayland, AReaderFindsTheControlsAndPressesThem) {
  WaylandDesktop desktop;
  CheckTreeAndActions(desktop);
}

}  // namespace
}  // namespace e2e
