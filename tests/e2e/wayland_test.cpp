// The real program on Wayland, natively: under a headless weston of the test's own, with no X
// display. Weston has no seat here, so these tests look and listen; input is tested under
// compositors that take injected input.

#include <gtest/gtest.h>
#include <unistd.h>
#include <sstream>
#include <fstream>
#include <linux/input-event-codes.h>
#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <regex>
#include <string>

#include "main_view_geometry.h"
#include "wayland_harness.h"
#include "wayland_trace.h"

namespace e2e {
namespace {

constexpr int kClientW = 782, kClientH = 577, kTopStripH = 85;

// Where the program's trace first says `what` from `from` on; nothing while it has not.
std::optional<size_t> Traced(Process& app, const std::string& what, size_t from) {
  const size_t at = app.Stderr().find(what, from);
  return at == std::string::npos ? std::nullopt : std::optional<size_t>(at);
}

// The object named right after `prefix` in a trace line ("wl_surface@12"); empty for none.
std::string NameAfter(const std::string& text, size_t from, const std::string& prefix) {
  const size_t at = text.find(prefix, from);
  if (at == std::string::npos) return {};
  const size_t begin = at + prefix.size();
  size_t end = text.find_first_of(",) ", begin);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// What the latest request of that name says of `of`: when it made `of`, its argument (the
// wl_surface of "get_xdg_surface(new id xdg_surface@4, wl_surface@3)") or, with none, the
// object that made it (xdg_surface@4 for "xdg_surface@4.get_toplevel(new id xdg_toplevel@5)");
// when it named `of` as its argument, what it made. Empty for none.
std::string MadeFor(const std::string& trace, const std::string& request, const std::string& of) {
  std::smatch m;
  const std::regex made(R"(\b([a-z_]+@\d+)\.)" + request + R"(\(new id ([a-z_]+@\d+)(, ([a-z_]+@\d+))?)");
  std::string found;
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), made); it != std::sregex_iterator(); ++it) {
    const std::smatch& one = *it;
    if (one[2].str() == of) found = one[4].matched ? one[4].str() : one[1].str();
    if (one[4].matched && one[4].str() == of) found = one[2].str();
  }
  return found;
}

// Of a surface, the width in the program's pixels it shows (its viewport's source where one
// is set, else its last buffer) and the logical width its viewport shows that at.
struct ShownBuffer {
  int pixels_w = 0, shown_w = 0;
  // Drawn at `scale` times the logical size, to the pixel.
  bool AtScale(double scale) const { return std::abs(pixels_w - shown_w * scale) <= 1; }
};
std::string Described(const std::optional<ShownBuffer>& shown) {
  return shown ? std::to_string(shown->pixels_w) + " pixels shown at " + std::to_string(shown->shown_w) : "no buffer";
}
std::optional<ShownBuffer> ShownBufferOf(const std::string& trace, const std::string& surface) {
  const size_t attach = trace.rfind(surface + ".attach(wl_buffer@");
  const std::string viewport = MadeFor(trace, "get_viewport", surface);
  if (attach == std::string::npos || viewport.empty()) return std::nullopt;
  // The last of each regex's matches, its first group.
  auto last = [&](const std::string& text, const std::regex& r) -> std::optional<std::string> {
    std::optional<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), r); it != std::sregex_iterator(); ++it) found = (*it)[1];
    return found;
  };
  const std::string buffer = trace.substr(attach + surface.size() + 8, trace.find(',', attach) - attach - surface.size() - 8);
  const auto size = last(trace.substr(0, attach), std::regex("new id " + buffer + R"(, \d+, (\d+), \d+, )"));
  const auto shown = last(trace, std::regex(viewport + R"(\.set_destination\((\d+), \d+\))"));
  const auto source = last(trace, std::regex(viewport + R"(\.set_source\([-0-9.]+, [-0-9.]+, ([-0-9.]+), )"));
  if (!size || !shown) return std::nullopt;
  const double cut = source ? std::stod(*source) : -1;
  return ShownBuffer{cut > 0 ? static_cast<int>(std::lround(cut)) : std::stoi(*size), std::stoi(*shown)};
}

// Whether the trace, from `from` on, has a buffer `w` pixels wide in the program's format: the
// strips', which are cut to the client area's width (the window's own surface needs no more
// than a pixel, every control lying over it).
bool HasBufferOfWidth(const std::string& trace, int w, size_t from = 0) {
  const std::string after = trace.substr(std::min(from, trace.size()));
  return std::regex_search(after, std::regex(", 0, " + std::to_string(w) + R"(, \d+, )" + std::to_string(4 * w) + ", 1\\)"));
}

#ifdef TELLUMBRA_SWAP_COUNTER
// Once `hide` has taken the window out of sight: no frames for a whole second, then none for
// two more and under 5 % of a core; once `show` has brought it back, frames again.
void ExpectIdleWhileHidden(const SwapCount& swaps, pid_t pid, const std::function<void()>& hide,
                           const std::function<void()>& show) {
  ASSERT_TRUE(WaitUntil([&] { return swaps.Swaps() > 10; }, 30s)) << "no frames at all";
  hide();
  uint64_t idle_from = 0;
  ASSERT_TRUE(WaitUntil([&] {
    const uint64_t before = swaps.Swaps();
    const bool still = !WaitUntil([&] { return swaps.Swaps() != before; }, 1s);
    idle_from = before;
    return still;
  }, 10s)) << "frames go on out of sight";
  const double cpu_before = CpuSecondsOf(pid);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(WaitUntil([&] { return swaps.Swaps() != idle_from; }, 2s)) << "frames drawn out of sight";
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT((CpuSecondsOf(pid) - cpu_before) / wall, 0.05) << "busy out of sight";
  show();
  EXPECT_TRUE(WaitUntil([&] { return swaps.Swaps() > idle_from + 10; }, 10s)) << "no frames once shown again";
}
#endif

// Whether the program's trace shows a keyboard entering one of its surfaces: it has the focus.
bool KeyboardEntered(const Process& app) {
  const std::string t = app.Stderr();
  for (size_t at = t.find("wl_keyboard@"); at != std::string::npos; at = t.find("wl_keyboard@", at + 1)) {
    if (t.compare(t.find('.', at), 7, ".enter(") == 0) return true;
  }
  return false;
}

class WaylandProgram : public ::testing::Test {
 protected:
  void Start(std::map<std::string, std::string> env = {}) {
    std::map<std::string, std::string> all = weston.ClientEnvironment();
    for (const auto& [k, v] : env) all[k] = v;
    app.emplace(Process::Options{TELLUMBRA_EXE, {}, "", all});
  }
  // The client area once the view shows in a screenshot, with that screenshot.
  std::optional<std::pair<Rect, Image>> Shown() {
    std::optional<std::pair<Rect, Image>> found;
    WaitUntil([&] {
      const auto shot = weston.Screenshot();
      if (!shot) return false;
      if (const auto client = FindClientArea(*shot, kClientW, kTopStripH)) found.emplace(*client, *shot);
      return found.has_value();
    }, 30s);
    return found;
  }

  HeadlessWeston weston;
  std::optional<Process> app;
};

TEST_F(WaylandProgram, NoneOfX11sToolkitIsLoaded) {
  Start();
  ASSERT_TRUE(Shown()) << app->Stderr();
  EXPECT_EQ(LoadedOf(app->pid(), {"libwayland-client"}), std::vector<std::string>{"libwayland-client"});
  EXPECT_EQ(LoadedOf(app->pid(), {"libfltk", "libXft"}), std::vector<std::string>{});
}

#ifdef TELLUMBRA_SWAP_COUNTER
// Under a weston whose output nothing else repaints (its shell drawn once, at start), the
// view's frames keep coming for as long as the program runs: in each of its first five seconds
// it presents one.
TEST_F(WaylandProgram, UnderAQuietCompositorTheViewNeverStandsStill) {
  // The shell's fade-in over, weston repaints nothing of its own until the panel's clock
  // turns to the next minute.
  std::this_thread::sleep_for(2s);
  SwapCount swaps;
  Start(swaps.Environment(TELLUMBRA_SWAP_COUNTER));
  ASSERT_TRUE(WaitUntil([&] { return swaps.Swaps() > 0; }, 20s)) << "no frame at all: " << app->Stderr();
  const auto first = swaps.LastSwap();
  for (int second = 1; second <= 5; ++second) {
    EXPECT_TRUE(WaitUntil([&] { return swaps.LastSwap() >= first + std::chrono::seconds(second); }, 2s))
        << "no frame in second " << second << " (" << swaps.Swaps() << " frames in all)";
  }
}
#endif

TEST_F(WaylandProgram, DrawsTheSunAndTheEarthWhereTheProjectionPutsThemAndCountsFrames) {
  const auto started = std::chrono::steady_clock::now();
  Start();
  const auto shown = Shown();
  ASSERT_TRUE(shown) << app->Stderr();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const Rect c = shown->first;
  const Image& shot = shown->second;
  const ViewGeometry view{kClientW + 10, kClientH + 10};
  EXPECT_EQ(SceneFault(shot, view, {c.x, c.y}, seconds), "");
  // Both strips, black, over the view: the top one from the client's top, the bottom one to
  // its bottom.
  const Rgb top = shot.At(c.x + 400, c.y + 40), bottom = shot.At(c.x + 400, c.y + kClientH - 10);
  EXPECT_TRUE(top.r < 8 && top.g < 8 && top.b < 8);
  EXPECT_TRUE(bottom.r < 8 && bottom.g < 8 && bottom.b < 8);

  // The read-out, drawn with pango, changes as frames are counted.
  const Rect read_out{c.x + 55, c.y + 15, 35, 31};
  auto crop = [&](const Image& i) {
    std::vector<uint8_t> part;
    for (int y = read_out.y; y < read_out.y + read_out.h; ++y) {
      for (int x = read_out.x; x < read_out.x + read_out.w; ++x) {
        const Rgb p = i.At(x, y);
        part.insert(part.end(), {uint8_t(p.r), uint8_t(p.g), uint8_t(p.b)});
      }
    }
    return part;
  };
  const std::vector<uint8_t> first = crop(shot);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](uint8_t v) { return v > 100; })) << "no read-out";
  EXPECT_TRUE(WaitUntil([&] {
    const auto later = weston.Screenshot();
    return later && crop(*later) != first;
  }, 10s)) << "the read-out never changed";
  EXPECT_TRUE(app->Running()) << app->Stderr();
}

// On an output at scale 2 the window keeps its logical size and draws every buffer at twice
// it: the designed window at 192 dpi, its pictures at twice their size, the compositor
// scaling nothing.
TEST(WaylandScaled, AtScale2EveryBufferIsTwiceTheLogicalSizeAndTheSceneIsWhereItBelongs) {
  HeadlessWeston weston(2);
  std::map<std::string, std::string> env = weston.ClientEnvironment();
  env["WAYLAND_DEBUG"] = "1";
  Process app(Process::Options{TELLUMBRA_EXE, {}, "", env});
  const int w = 2 * kClientW, h = 2 * kClientH;
  std::optional<std::pair<Rect, Image>> shown;
  ASSERT_TRUE(WaitUntil([&] {
    const auto shot = weston.Screenshot();
    if (const auto client = shot ? FindClientArea(*shot, w, 2 * kTopStripH) : std::nullopt) shown.emplace(*client, *shot);
    return shown.has_value();
  }, 30s)) << "no window of twice the size";
  const std::string trace = app.Stderr();
  EXPECT_EQ(ViewportFault(trace), "");
  // The strips: buffers of the program's pixels across the client area, shown at the logical
  // size.
  EXPECT_TRUE(HasBufferOfWidth(trace, w)) << "no buffer " << w << " wide";
  EXPECT_NE(trace.find("set_destination(" + std::to_string(kClientW) + ", " + std::to_string(kClientH) + ")"),
            std::string::npos);
  const Rect c = shown->first;
  const Image& shot = shown->second;
  const ViewGeometry view{w + 10, h + 10};  // the margin is 10 pixels at any resolution
  const auto p = view.Project(0, -2.5, 0);
  const auto sun = std::make_pair(p.first + c.x - 3, p.second + c.y - 1);  // the view starts at (-6, -2) here
  EXPECT_GT(shot.At(int(sun.first), int(sun.second)).r, 150) << "no Sun where the projection puts it";
  if (std::getenv("TELLUMBRA_WAYLAND_SHOT")) {
    // For a look at the text: the bottom strip as drawn.
    Image strip;
    strip.w = 800;
    strip.h = 2 * kTopStripH;
    for (int y = 0; y < strip.h; ++y) {
      for (int x = 0; x < strip.w; ++x) {
        const Rgb q = shot.At(c.x + x, c.y + h - strip.h + y);
        strip.rgb.insert(strip.rgb.end(), {uint8_t(q.r), uint8_t(q.g), uint8_t(q.b)});
      }
    }
    strip.SavePpm(std::getenv("TELLUMBRA_WAYLAND_SHOT"));
  }
}

// Under GNOME's mutter, which draws no frames: libdecor's title bar above the content (the
// window geometry reaches above it), and full screen by F11 and back by Escape with mutter's
// two quirks handled: the maximum cleared before set_fullscreen (mutter keeps the window at its
// size otherwise), and the saved size set again after leaving (libdecor reports its title bar
// with it). Read from the program's own requests and the compositor's answers.
TEST(WaylandMutter, LibdecorFramesTheWindowAndF11AndEscapeGoToFullScreenAndBackToTheSameSize) {
  HeadlessMutter mutter;
  std::map<std::string, std::string> env = mutter.ClientEnvironment();
  env["WAYLAND_DEBUG"] = "1";
  Process app(Process::Options{TELLUMBRA_EXE, {}, "", env});
  std::string trace;
  std::smatch m;
  const std::regex framed(R"(set_window_geometry\(0, -(\d+), 782, (\d+)\))");
  ASSERT_TRUE(WaitUntil([&] {
    trace = app.Stderr();
    return std::regex_search(trace, m, framed);
  }, 30s)) << trace.substr(0, 3000);
  EXPECT_GT(std::stoi(m[1]), 10) << "a title bar";
  EXPECT_EQ(std::stoi(m[2]), 577 + std::stoi(m[1]));
  ASSERT_TRUE(WaitUntil([&] { return HasBufferOfWidth(app.Stderr(), 782); }, 10s)) << "no strip across the window";

  // The session's keyboard comes with its first key, which is lost: Shift goes first, and F11
  // once the program has got the new keyboard and its focus.
  mutter.TypeKey(0xffe1);
  ASSERT_TRUE(WaitUntil([&] { return KeyboardEntered(app); }, 10s)) << "the program never got the keyboard";
  ASSERT_TRUE(mutter.TypeKey(0xffc8));  // F11
  std::optional<size_t> full;
  ASSERT_TRUE(WaitUntil([&] { return (full = Traced(app, ".set_fullscreen(", 0)).has_value(); }, 10s)) << "no full screen";
  trace = app.Stderr();
  const size_t cleared = trace.rfind(".set_max_size(0, 0)", *full);
  EXPECT_NE(cleared, std::string::npos) << "the maximum was not cleared before the switch";
  EXPECT_TRUE(WaitUntil([&] { return HasBufferOfWidth(app.Stderr(), 1280, *full); }, 10s))
      << "not drawn across the whole monitor";

  ASSERT_TRUE(mutter.TypeKey(0xff1b));  // Escape
  std::optional<size_t> back;
  ASSERT_TRUE(WaitUntil([&] { return (back = Traced(app, ".unset_fullscreen(", *full)).has_value(); }, 10s));
  EXPECT_TRUE(WaitUntil([&] { return Traced(app, "set_destination(782, 577)", *back).has_value(); }, 10s))
      << "not back at 782 x 577";
  EXPECT_TRUE(WaitUntil([&] { return Traced(app, ".set_max_size(1024, 810)", *back).has_value(); }, 10s))
      << "the maximum not set again (the content's 786 and libdecor's title bar)";
  EXPECT_EQ(ViewportFault(app.Stderr()), "");
  EXPECT_TRUE(app.Running());
}

// The last place the program was told the pointer is at, relative to the surface it is over
// (the trace is long: searched, not matched with a regex).
std::optional<std::pair<double, double>> PointerSeen(const std::string& trace) {
  std::optional<std::pair<double, double>> last;
  for (size_t at = trace.find("wl_pointer@"); at != std::string::npos; at = trace.find("wl_pointer@", at + 1)) {
    const size_t open = trace.find('(', at), end = trace.find(')', at);
    if (open == std::string::npos || end == std::string::npos) break;
    const std::string event = trace.substr(at, open - at);
    std::string args = trace.substr(open + 1, end - open - 1);
    const bool enter = event.find(".enter") != std::string::npos, motion = event.find(".motion") != std::string::npos;
    if (!enter && !motion) continue;
    // enter(serial, surface, x, y) and motion(time, x, y): the last two.
    const size_t second_last = args.rfind(", ", args.rfind(", ") - 1);
    if (second_last == std::string::npos) continue;
    double x = 0, y = 0;
    if (std::sscanf(args.c_str() + second_last + 2, "%lf, %lf", &x, &y) == 2) last.emplace(x, y);
  }
  return last;
}

// Where the window's client area is on the screen, in logical coordinates, by what the
// program's trace says of the pointer (the main view and the strips all show from the client's
// corner).
std::optional<std::pair<double, double>> WindowOrigin(HeadlessKwin& kwin, Process& app, double x, double y) {
  auto heard = [&](double at_x, double at_y) -> std::optional<std::pair<double, double>> {
    const size_t from = app.Stderr().size();
    kwin.Move(at_x, at_y);
    std::optional<std::pair<double, double>> local;
    WaitUntil([&] { return (local = PointerSeen(app.Stderr().substr(from))).has_value(); }, 2s);
    return local;
  };
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (const auto origin = WindowOriginBy(heard, x, y)) return origin;
  }
  return std::nullopt;
}

// Under KWin at scale 1.5 (fractional scaling): every buffer at 1.5 times the logical size, the
// full-screen button switching there and back, and a burst of clicks on it ending in one mode,
// the window back at its size.
TEST(WaylandKwin, AtScaleOneAndAHalfTheBuffersAreLargerAndTheButtonSwitchesFullScreen) {
  HeadlessKwin kwin(1.5);
  std::map<std::string, std::string> env = kwin.ClientEnvironment();
  env["WAYLAND_DEBUG"] = "1";
  Process app(Process::Options{TELLUMBRA_EXE, {}, "", env});
  // The designed window at 144 dpi is 1173 pixels wide.
  ASSERT_TRUE(WaitUntil([&] { return HasBufferOfWidth(app.Stderr(), 1173); }, 30s))
      << "no buffer 1173 wide: " << app.Stderr().substr(0, 3000);
  EXPECT_NE(app.Stderr().find("preferred_scale(180)"), std::string::npos);
  EXPECT_NE(app.Stderr().find("set_destination(782, 577)"), std::string::npos) << "shown at the logical size";
  // The strips lie over the main view, which shows once it has drawn a frame (its buffer, 10
  // pixels larger than the window each way): until then the pointer is over the window's own
  // surface only.
  ASSERT_TRUE(WaitUntil([&] { return app.Stderr().find(", 0, 1183, 876, 4732, ") != std::string::npos; }, 30s));

  // Where the window is: the pointer at the output's centre (inside the centred window, over
  // the main view, whose shown part starts at the client's corner), as the program hears it.
  const auto origin = WindowOrigin(kwin, app, 1280 / 2.0, 1024 / 2.0);  // 1280 x 1024 logical, 1920 x 1536 pixels
  ASSERT_TRUE(origin);
  const double ox = origin->first, oy = origin->second;
  // The button's middle at 144 dpi is 54, 45 in the client's pixels; the top strip's surface
  // shows from the client's corner. A click goes once the program hears the pointer there, so
  // that it lands on the window where the compositor has it now.
  auto click_button = [&](double left, double top) {
    const double lx = 54 / 1.5, ly = 45 / 1.5;
    const size_t from = app.Stderr().size();
    // Moved again now and then: a window still on its way there when the pointer arrived is
    // told of it only by the next move.
    int polls = 0;
    EXPECT_TRUE(WaitUntil([&] {
      if (polls++ % 20 == 0) kwin.Move(left + lx + (polls % 40 ? 0.25 : -0.25), top + ly);
      const auto seen = PointerSeen(app.Stderr().substr(from));
      return seen && std::abs(seen->first - lx) < 1 && std::abs(seen->second - ly) < 1;
    }, 10s)) << "the pointer never got to the button at " << left << ", " << top << ": last heard at "
             << (PointerSeen(app.Stderr().substr(from)) ? PointerSeen(app.Stderr().substr(from))->first : -1) << ", "
             << (PointerSeen(app.Stderr().substr(from)) ? PointerSeen(app.Stderr().substr(from))->second : -1);
    kwin.Click(left + lx, top + ly);
  };
  const std::string shown_at_size = "set_destination(782, 577)";
  click_button(ox, oy);
  std::optional<size_t> full;
  ASSERT_TRUE(WaitUntil([&] { return (full = Traced(app, ".set_fullscreen(", 0)).has_value(); }, 10s))
      << "the button did not switch";
  EXPECT_TRUE(WaitUntil([&] { return HasBufferOfWidth(app.Stderr(), 1920, *full); }, 10s))
      << "not across the whole monitor at 1.5 times";
  click_button(0, 0);  // full screen: the window at the output's corner
  std::optional<size_t> back;
  ASSERT_TRUE(WaitUntil([&] { return (back = Traced(app, ".unset_fullscreen(", *full)).has_value(); }, 10s));
  EXPECT_TRUE(WaitUntil([&] { return Traced(app, shown_at_size, *back).has_value(); }, 10s)) << "not back at its size";

  // A burst of clicks on the button, as fast as they come, wherever the window is meanwhile:
  // it ends in one mode or the other, and from full screen one more click brings it back to
  // its size.
  const size_t burst = app.Stderr().size();
  for (int i = 0; i < 9; ++i) kwin.Click(ox + 54 / 1.5, oy + 45 / 1.5);
  size_t settled = 0;
  EXPECT_TRUE(WaitUntil([&] {
    const size_t now = app.Stderr().rfind("fullscreen(");
    const bool still = now == settled;
    settled = now;
    return still && (std::this_thread::sleep_for(500ms), app.Stderr().rfind("fullscreen(") == settled);
  }, 20s)) << "still switching";
  const std::string trace = app.Stderr();
  const size_t last_full = trace.rfind(".set_fullscreen("), last_back = trace.rfind(".unset_fullscreen(");
  if (last_full != std::string::npos && last_full > burst && (last_back == std::string::npos || last_back < last_full)) {
    click_button(0, 0);
  }
  EXPECT_TRUE(WaitUntil([&] {
    const std::string t = app.Stderr();
    const size_t f = t.rfind(".set_fullscreen("), b = t.rfind(".unset_fullscreen(");
    return b != std::string::npos && b > f && t.find(shown_at_size, b) != std::string::npos;
  }, 10s)) << "not windowed at its size after the burst";
  EXPECT_EQ(ViewportFault(app.Stderr()), "");
  EXPECT_TRUE(app.Running());
}

// Every time the pointer enters one of the program's surfaces, the program gives it the
// theme's arrow: set_cursor with a surface that has a buffer, drawn at the output's scale (1.5
// here: a buffer larger than the size the arrow is shown at).
TEST(WaylandKwin, EveryPointerEnterOverTheProgramGetsTheArrowAtTheOutputsScale) {
  HeadlessKwin kwin(1.5);
  std::map<std::string, std::string> env = kwin.ClientEnvironment();
  env["WAYLAND_DEBUG"] = "1";
  Process app(Process::Options{TELLUMBRA_EXE, {}, "", env});
  ASSERT_TRUE(WaitUntil([&] { return app.Stderr().find(", 0, 1183, 876, 4732, ") != std::string::npos; }, 30s))
      << "the view never drew";
  const auto origin = WindowOrigin(kwin, app, 640, 512);
  ASSERT_TRUE(origin);
  const double ox = origin->first, oy = origin->second;
  // In and out across the view, the strips and the button, and off the window.
  const std::pair<double, double> path[] = {{ox + 400, oy + 300}, {5, 5}, {ox + 400, oy + 40}, {ox + 31, oy + 26},
                                            {ox + 400, oy + 300}, {5, 5}, {ox + 400, oy + 560}};
  // The program's own pointer is the first got (libdecor gets one of its own later).
  const std::string pointer = NameAfter(app.Stderr(), 0, "get_pointer(new id ");
  ASSERT_FALSE(pointer.empty());
  auto enters_so_far = [&] {
    const std::string text = app.Stderr();
    int n = 0;
    for (size_t at = text.find("] " + pointer + ".enter("); at != std::string::npos;
         at = text.find("] " + pointer + ".enter(", at + 1)) {
      ++n;
    }
    return n;
  };
  const int before = enters_so_far();
  for (const auto& [x, y] : path) {
    const int now = enters_so_far();
    kwin.Move(x, y);
    WaitUntil([&] { return enters_so_far() > now; }, 2s);  // off the window there is none to wait for
  }
  EXPECT_GE(enters_so_far() - before, 3) << "the pointer entered too seldom to tell";
  // Each enter's set_cursor is a request the program makes at once: all of them are in.
  WaitUntil([&] { return app.Stderr().rfind(".set_cursor(") > app.Stderr().rfind("] " + pointer + ".enter("); }, 5s);
  const std::string t = app.Stderr();
  int enters = 0;
  std::string cursor;
  for (size_t at = t.find("] " + pointer + ".enter("); at != std::string::npos;
       at = t.find("] " + pointer + ".enter(", at + 1)) {
    at = t.find(".enter(", at);
    const size_t line = t.rfind('\n', at) + 1;
    ++enters;
    const std::string serial = t.substr(at + 7, t.find(',', at) - at - 7);
    const std::string given = NameAfter(t, at, ".set_cursor(" + serial + ", ");
    ASSERT_FALSE(given.empty()) << "no set_cursor after " << t.substr(line, t.find('\n', at) - line);
    if (cursor.empty()) cursor = given;
    EXPECT_EQ(given, cursor) << "one arrow surface";
  }
  EXPECT_GE(enters, 3);
  ASSERT_FALSE(cursor.empty());
  // The arrow's buffer, and the size its viewport shows it at.
  const std::string buffer = NameAfter(t, 0, cursor + ".attach(");
  ASSERT_FALSE(buffer.empty()) << cursor << " has no buffer";
  const size_t made = t.rfind("create_buffer(new id " + buffer + ", ", t.find(cursor + ".attach("));
  const std::string viewport = NameAfter(t, 0, "get_viewport(new id ");
  std::smatch size, shown;
  ASSERT_NE(made, std::string::npos);
  const std::string made_line = t.substr(made, t.find('\n', made) - made);
  ASSERT_TRUE(std::regex_search(made_line, size, std::regex(buffer + R"(, \d+, (\d+), (\d+),)")));
  const std::regex destination(R"(get_viewport\(new id (wp_viewport@\d+), )" + cursor + R"(\))");
  std::smatch own;
  ASSERT_TRUE(std::regex_search(t, own, destination)) << "no viewport for " << cursor;
  ASSERT_TRUE(std::regex_search(t, shown, std::regex(own[1].str() + R"(\.set_destination\((\d+), (\d+)\))")));
  EXPECT_GT(std::stoi(size[1]), std::stoi(shown[1])) << "a " << size[1] << "-pixel arrow shown at " << shown[1];
  EXPECT_TRUE(app.Running());
}

// The keyboard as on the other desktops: Tab moves the focus from the covered button to
// "Orbit", Space ticks it and the ring is drawn; "Orbit" gives the focus back to the covered
// button, so a second Space changes nothing.
TEST(WaylandKwin, TabThenSpaceTicksOrbitAndASecondSpaceChangesNothing) {
  HeadlessKwin kwin;
  std::map<std::string, std::string> env = kwin.ClientEnvironment();
  env["WAYLAND_DEBUG"] = "1";
  Process app(Process::Options{TELLUMBRA_EXE, {}, "", env});
  ASSERT_TRUE(WaitUntil([&] { return app.Stderr().find(", 0, 792, 587, 3168, ") != std::string::npos; }, 30s))
      << "the view never drew";
  ASSERT_TRUE(WaitUntil([&] { return KeyboardEntered(app); }, 10s)) << "the program never got the keyboard";
  const auto origin = WindowOrigin(kwin, app, 640, 512);
  ASSERT_TRUE(origin);
  const ViewGeometry view{kClientW + 10, kClientH + 10};
  const std::pair<double, double> sides[] = {view.Project(20.1, 0, 0), view.Project(-20.1, 0, 0)};
  auto ring_shown = [&] {
    const auto shot = kwin.Screenshot();
    if (!shot) return false;
    for (const auto& [px, py] : sides) {
      bool ink = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          ink = ink || !Background(shot->At(int(std::lround(origin->first + px)) + dx, int(std::lround(origin->second + py)) + dy));
        }
      }
      if (!ink) return false;
    }
    return true;
  };
  ASSERT_TRUE(kwin.Screenshot()) << "KWin takes no screenshots";
  EXPECT_FALSE(ring_shown());
  kwin.TypeKey(KEY_TAB);
  kwin.TypeKey(KEY_SPACE);
  EXPECT_TRUE(WaitUntil(ring_shown, 5s)) << "Tab and Space drew no ring";
  kwin.TypeKey(KEY_SPACE);
  // The second Space is taken once the program's trace shows it (a key is handled as it is
  // delivered), and drawn by the first frame after it.
  const auto space_pressed = [&](size_t from) { return Traced(app, ", 57, 1)", from); };
  std::optional<size_t> second;
  ASSERT_TRUE(WaitUntil([&] {
    const auto first = space_pressed(0);
    return first && (second = space_pressed(*first + 1)).has_value();
  }, 10s)) << "the second Space never came";
  ASSERT_TRUE(WaitUntil([&] { return Traced(app, ".commit()", *second).has_value(); }, 10s));
  EXPECT_TRUE(WaitUntil(ring_shown, 5s)) << "the second Space took the ring away";
  EXPECT_TRUE(app.Running());
}

#ifdef TELLUMBRA_SWAP_COUNTER
// Minimised under KWin (Meta+PgDown), nobody sees the window: the program presents no frames
// and uses under 5 % of a core; shown again (Alt+Tab), it draws again.
TEST(WaylandKwin, MinimisedItIsIdleAndShownAgainItDraws) {
  HeadlessKwin kwin;
  SwapCount swaps;
  std::map<std::string, std::string> env = kwin.ClientEnvironment();
  for (const auto& [k, v] : swaps.Environment(TELLUMBRA_SWAP_COUNTER)) env[k] = v;
  env["WAYLAND_DEBUG"] = "1";
  Process app(Process::Options{TELLUMBRA_EXE, {}, "", env});
  ASSERT_TRUE(WaitUntil([&] { return KeyboardEntered(app); }, 30s)) << "the window never had the keyboard";
  ExpectIdleWhileHidden(
      swaps, app.pid(),
      [&] {
        kwin.Key(KEY_LEFTMETA, true);
        kwin.TypeKey(KEY_PAGEDOWN);
        kwin.Key(KEY_LEFTMETA, false);
      },
      [&] {
        kwin.Key(KEY_LEFTALT, true);
        kwin.TypeKey(KEY_TAB);
        kwin.Key(KEY_LEFTALT, false);
      });
  EXPECT_TRUE(app.Running());
}
#endif

// Under sway with a scale-1 and a scale-2 output, floating at its designed size: the window's
// main view gets buffers at its output's scale within 3 s, keeping its logical size, moved to the
// other output and back, and when the output it is on changes its scale and back.
class WaylandSway : public ::testing::Test {
 protected:
  void SetUp() override {
    std::map<std::string, std::string> env = sway.ClientEnvironment();
    env["WAYLAND_DEBUG"] = "1";
#ifdef TELLUMBRA_SWAP_COUNTER
    for (const auto& [k, v] : swaps.Environment(TELLUMBRA_SWAP_COUNTER)) env[k] = v;
#endif
    app.emplace(Process::Options{TELLUMBRA_EXE, {}, "", env});
    ASSERT_TRUE(WaitUntil([&] { return !MainView().empty(); }, 30s)) << "no window";
    // The harness's sway floats the window at its own size.
    ASSERT_TRUE(WaitUntil([&] {
      const auto shown = ShownBufferOf(app->Stderr(), MainView());
      return shown && shown->shown_w == 782 && shown->pixels_w == 782;
    }, 10s)) << Said();
    logical_w = 782;
  }
  // Whatever the case did to the window's size and scale, no commit showed a part of a
  // buffer it did not have.
  void TearDown() override {
    if (app) {
      EXPECT_EQ(ViewportFault(app->Stderr()), "");
    }
  }
  // The window's own surface, the first that became an xdg_surface.
  std::string Window() {
    std::smatch m;
    const std::string t = app->Stderr();
    return std::regex_search(t, m, std::regex(R"(get_xdg_surface\(new id xdg_surface@\d+, (wl_surface@\d+)\))")) ? m[1].str()
                                                                                                           : std::string();
  }
  // The main view's surface, the window's first subsurface: it fills the client area.
  std::string MainView() {
    std::smatch m;
    const std::string t = app->Stderr(), window = Window();
    if (window.empty()) return {};
    return std::regex_search(t, m, std::regex(R"(get_subsurface\(new id wl_subsurface@\d+, (wl_surface@\d+), )" + window + "\\)"))
               ? m[1].str()
               : std::string();
  }
  // Within 3 s, the main view shows `scale` times the logical width it is shown at, and
  // that width the one it had the first time.
  bool DrawnAt(double scale) {
    return WaitUntil([&] {
      const auto shown = ShownBufferOf(app->Stderr(), MainView());
      if (!shown || !shown->AtScale(scale)) return false;
      if (logical_w == 0) logical_w = shown->shown_w;
      return shown->shown_w == logical_w;
    }, 3s);
  }
  int logical_w = 0;
  std::string Said() {
    return Described(ShownBufferOf(app->Stderr(), MainView())) + ", first shown at " + std::to_string(logical_w);
  }

  HeadlessSway sway;
  SwapCount swaps;
  std::optional<Process> app;
};

#ifdef TELLUMBRA_SWAP_COUNTER
// On a workspace that is not shown, nobody sees the window: no frames and under 5 % of a core;
// back on its workspace, it draws again.
TEST_F(WaylandSway, OnAWorkspaceNotShownItIsIdleAndDrawsAgainWhenShown) {
  // Onto a workspace that neither output shows (each output shows one of its own), and there.
  ExpectIdleWhileHidden(
      swaps, app->pid(), [&] { ASSERT_TRUE(sway.Command("[app_id=tellumbra] move container to workspace 9")); },
      [&] { ASSERT_TRUE(sway.Command("workspace 9")); });
}
#endif

TEST_F(WaylandSway, ItIsDrawnAtTheScaleOfItsOutputWhicheverWayThatChanges) {
  const struct {
    const char* how;
    const char* to_scale_two;
    const char* back;
  } changes[] = {
      {"moved to the other output", "[app_id=tellumbra] move container to output HEADLESS-2",
       "[app_id=tellumbra] move container to output HEADLESS-1"},
      {"its output's scale changed", "output HEADLESS-1 scale 2", "output HEADLESS-1 scale 1"},
  };
  for (const auto& change : changes) {
    ASSERT_TRUE(DrawnAt(1)) << change.how << ": " << Said();
    ASSERT_TRUE(sway.Command(change.to_scale_two));
    EXPECT_TRUE(DrawnAt(2)) << change.how << ": " << Said();
    ASSERT_TRUE(sway.Command(change.back));
    EXPECT_TRUE(DrawnAt(1)) << change.how << " back: " << Said();
  }
  EXPECT_TRUE(app->Running());
}

// Whether the program's trace shows its pointer entering one of its surfaces.
bool PointerEntered(const std::string& trace) {
  for (size_t at = trace.find("wl_pointer@"); at != std::string::npos; at = trace.find("wl_pointer@", at + 1)) {
    const size_t dot = trace.find('.', at);
    if (dot != std::string::npos && trace.compare(dot, 7, ".enter(") == 0) return true;
  }
  return false;
}

// sway ends full screen itself (its own command, as its key does): the window is back at its
// size, and one click on the button goes full screen again.
TEST_F(WaylandSway, FullScreenEndedByTheCompositorIsFollowedAndOneClickEntersAgain) {
  // The window without sway's border, at the layout's corner: the button's middle is at 36, 30.
  ASSERT_TRUE(sway.Command("[app_id=tellumbra] border none"));
  ASSERT_TRUE(sway.Command("[app_id=tellumbra] move position 0 0"));
  ASSERT_TRUE(sway.GivePointer());
  ASSERT_TRUE(WaitUntil([&] { return Traced(*app, ".get_pointer(", 0).has_value(); }, 10s)) << "no pointer taken";
  // The pointer over the button once the program hears it there: sway may take the program's
  // new pointer after a move, and then tells it of none until the next.
  int moves = 0;
  auto over_button = [&] {
    sway.MovePointer(36 + (++moves % 2) * 0.5, 30);
    return WaitUntil([&] { return Traced(*app, ".enter(", 0) && PointerEntered(app->Stderr()); }, 500ms);
  };
  ASSERT_TRUE(WaitUntil(over_button, 10s)) << "the program never heard the pointer come";
  ASSERT_TRUE(sway.Click(36, 30));
  std::optional<size_t> full;
  ASSERT_TRUE(WaitUntil([&] { return (full = Traced(*app, ".set_fullscreen(", 0)).has_value(); }, 10s))
      << "the button did not switch";
  ASSERT_TRUE(WaitUntil([&] { return HasBufferOfWidth(app->Stderr(), 1280, *full); }, 10s)) << "not full screen";

  const size_t ended = app->Stderr().size();
  ASSERT_TRUE(sway.Command("[app_id=tellumbra] fullscreen disable"));
  EXPECT_TRUE(WaitUntil([&] { return HasBufferOfWidth(app->Stderr(), 782, ended); }, 3s)) << "not back at its size";
  EXPECT_FALSE(Traced(*app, ".unset_fullscreen(", ended)) << "nothing to ask: sway has ended it";

  // Back where it was, floating at the corner: one click.
  const size_t again = app->Stderr().size();
  ASSERT_TRUE(sway.Command("[app_id=tellumbra] move position 0 0"));
  ASSERT_TRUE(sway.Click(36, 30));
  EXPECT_TRUE(WaitUntil([&] { return Traced(*app, ".set_fullscreen(", again).has_value(); }, 10s))
      << "one click did not go full screen again";
}

// Resting on the full-screen button shows its tooltip as a popup of the window's, drawn at the
// output's scale as the window is (KWin at 1.5), and moving away takes it down again.
TEST(WaylandKwin, RestingOnTheButtonShowsItsTooltipAsAPopupAtTheScaleAndLeavingItTakesItDown) {
  HeadlessKwin kwin(1.5);
  std::map<std::string, std::string> env = kwin.ClientEnvironment();
  env["WAYLAND_DEBUG"] = "1";
  Process app(Process::Options{TELLUMBRA_EXE, {}, "", env});
  ASSERT_TRUE(WaitUntil([&] { return app.Stderr().find("set_destination(782, 577)") != std::string::npos; }, 30s));
  // The button lies on a strip over the main view, which shows once it has drawn a frame.
  ASSERT_TRUE(WaitUntil([&] { return app.Stderr().find(", 0, 1183, 876, 4732, ") != std::string::npos; }, 30s));
  const auto origin = WindowOrigin(kwin, app, 640, 512);  // logical
  ASSERT_TRUE(origin);
  const double ox = origin->first, oy = origin->second;
  const size_t from = app.Stderr().size();
  kwin.Move(ox + 36 + 7, oy + 30 + 6);  // the button's middle at 144 dpi, nudged to rest there
  kwin.Move(ox + 36, oy + 30);
  std::optional<size_t> popup;
  ASSERT_TRUE(WaitUntil([&] {
    const size_t at = app.Stderr().find(".get_popup(", from);
    if (at != std::string::npos) popup = at;
    return popup.has_value();
  }, 10s)) << "no tooltip";
  // "xdg_surface@A.get_popup(new id xdg_popup@B, ...)": the popup's name.
  const std::string t = app.Stderr();
  const size_t name_at = t.find("xdg_popup@", *popup);
  ASSERT_NE(name_at, std::string::npos);
  const std::string name = t.substr(name_at, t.find(',', name_at) - name_at);
  EXPECT_TRUE(WaitUntil([&] { return app.Stderr().find(name + ".configure(", *popup) != std::string::npos; }, 5s))
      << "the compositor never placed " << name;
  // "xdg_surface@A.get_popup(new id xdg_popup@B, ...)": the popup's own xdg_surface is A.
  const size_t made_at = t.rfind("xdg_surface@", *popup);
  const std::string surface =
      MadeFor(t, "get_xdg_surface", t.substr(made_at, t.find('.', made_at) - made_at));
  std::optional<ShownBuffer> shown;
  EXPECT_TRUE(WaitUntil([&] {
    shown = ShownBufferOf(app.Stderr(), surface);
    return shown && shown->AtScale(1.5);
  }, 5s)) << surface << ": " << Described(shown);
  kwin.Move(ox + 400, oy + 300);  // over the view, which has none
  EXPECT_TRUE(WaitUntil([&] { return app.Stderr().find(name + ".destroy()", *popup) != std::string::npos; }, 10s))
      << "the tooltip stayed";
  EXPECT_TRUE(app.Running());
}

TEST_F(WaylandProgram, AMissingPictureIsToldInABoxThatIsTheWindowsChild) {
  // WAYLAND_DEBUG shows the program's requests: the box is a second toplevel whose parent is
  // the main window, titled as the program.
  const std::string dir = TempDir();
  std::filesystem::create_directories(dir + "/tellumbra_data");
  const std::filesystem::path source = std::filesystem::path(TELLUMBRA_EXE).parent_path() / "tellumbra_data";
  for (const auto& entry : std::filesystem::directory_iterator(source)) {
    if (entry.path().filename() != "mond.bmp") {
      std::filesystem::copy_file(entry.path(), dir + "/tellumbra_data/" + entry.path().filename().string());
    }
  }
  CopyExecutable(dir);
  std::map<std::string, std::string> env = weston.ClientEnvironment();
  env["WAYLAND_DEBUG"] = "1";
  app.emplace(Process::Options{dir + "/tellumbra", {}, dir, env});
  const std::regex parent(R"(xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\))");
  std::smatch m;
  std::string err;
  ASSERT_TRUE(WaitUntil([&] {
    err = app->Stderr();
    return std::regex_search(err, m, parent);
  }, 20s)) << err.substr(0, 4000);
  EXPECT_NE(m[1], m[2]);
  EXPECT_NE(err.find("xdg_toplevel@" + m[2].str() + ".set_title(\"Tellumbra\")"), std::string::npos)
      << "the parent is the main window";
  EXPECT_NE(err.find("tellumbra: " ), std::string::npos);
  EXPECT_NE(err.find("mond.bmp"), std::string::npos) << "the message names the file";
  EXPECT_TRUE(app->Running()) << "waiting for OK";
}

// Of the steps between neighbouring pixels in a row of `area` that show anything (over 24
// levels of green), the share that are steep (over 120): text drawn at the screen's resolution
// has many (the main window's strip at scale 2: 0.32, the box's text 0.28 to 0.30); the box
// drawn at scale 1 and enlarged by the compositor few (KWin at 1.5: 0.11; weston at 2: none).
constexpr double kSharpText = 0.2;
double SteepStepShare(const Image& image, const Rect& area) {
  int any = 0, steep = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x + 1 < area.x + area.w; ++x) {
      const int d = std::abs(image.At(x, y).g - image.At(x + 1, y).g);
      any += d > 24;
      steep += d > 120;
    }
  }
  return any ? static_cast<double>(steep) / any : 0;
}

// The bounds of what is light grey on a dark screen (the box, alone on it): rows and columns
// with more than a few of its pixels.
std::optional<Rect> LightArea(const Image& image) {
  auto light = [&](int x, int y) { const int g = image.At(x, y).g; return g >= 230 && g <= 245; };
  int x0 = image.w, y0 = image.h, x1 = -1, y1 = -1;
  for (int y = 0; y < image.h; ++y) {
    int n = 0;
    for (int x = 0; x < image.w; x += 4) n += light(x, y);
    if (n > 20) y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  for (int x = 0; x < image.w; ++x) {
    int n = 0;
    for (int y = 0; y < image.h; y += 4) n += light(x, y);
    if (n > 10) x0 = std::min(x0, x), x1 = std::max(x1, x);
  }
  if (x1 < 0 || y1 < 0) return std::nullopt;
  return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The message box on a scaled output is drawn as the window is, at the output's scale: under
// weston at 2 its buffer twice its logical width, under KWin at 1.5 one and a half times, and
// its text as sharp on the screen.
class ScaledBox : public ::testing::TestWithParam<double> {};

TEST_P(ScaledBox, IsDrawnAtTheOutputsScale) {
  const double scale = GetParam();
  std::unique_ptr<HeadlessCompositor> compositor;
  std::function<std::optional<Image>()> screenshot;
  if (scale == 2.0) {
    auto weston = std::make_unique<HeadlessWeston>(2);
    screenshot = [w = weston.get()] { return w->Screenshot(); };
    compositor = std::move(weston);
  } else {
    auto kwin = std::make_unique<HeadlessKwin>(scale);
    screenshot = [k = kwin.get()] { return k->Screenshot(); };
    compositor = std::move(kwin);
  }
  std::map<std::string, std::string> env = compositor->ClientEnvironment();
  env["WAYLAND_DEBUG"] = "1";
  Process app(Process::Options{CopyProgram({"mond.bmp"}), {}, "", env});
  const std::regex parent(R"(xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\))");
  std::smatch m;
  std::string t;
  ASSERT_TRUE(WaitUntil([&] {
    t = app.Stderr();
    return std::regex_search(t, m, parent);
  }, 30s)) << "no box";
  const std::string box = "xdg_toplevel@" + m[1].str();
  const std::string surface = MadeFor(t, "get_xdg_surface", MadeFor(t, "get_toplevel", box));
  ASSERT_FALSE(surface.empty()) << "the box's surface";
  std::optional<ShownBuffer> shown;
  EXPECT_TRUE(WaitUntil([&] {
    shown = ShownBufferOf(app.Stderr(), surface);
    return shown && shown->AtScale(scale);
  }, 10s)) << surface << ": " << Described(shown);
  // On the screen, its text as sharp as the main window's: a box drawn at scale 1 and enlarged
  // by the compositor has almost no steep steps left.
  double sharpness = 0;
  EXPECT_TRUE(WaitUntil([&] {
    const std::optional<Image> shot = screenshot();
    const std::optional<Rect> box_area = shot ? LightArea(*shot) : std::nullopt;
    if (!box_area) return false;
    // The message's line: right of the icon, in the upper part of the box.
    const Rect line{box_area->x + box_area->w / 8, box_area->y + box_area->h / 10, box_area->w * 7 / 8 - 4,
                    box_area->h * 35 / 100};
    sharpness = SteepStepShare(*shot, line);
    return sharpness > kSharpText;
  }, 10s)) << "the box's text is soft on the screen: " << sharpness;
  EXPECT_TRUE(app.Running()) << "waiting for OK";
}

INSTANTIATE_TEST_SUITE_P(Compositors, ScaledBox, ::testing::Values(2.0, 1.5));

TEST_F(WaylandProgram, ALostCompositorEndsItWithOneLineAndStatusOne) {
  Start();
  ASSERT_TRUE(Shown()) << app->Stderr();
  weston.Kill();
  const auto status = app->WaitExit(10s);
  ASSERT_TRUE(status) << "it hangs without its compositor";
  EXPECT_EQ(*status, 1);
  const std::string err = app->Stderr();
  EXPECT_NE(err.find("tellumbra: lost the connection to the Wayland compositor\n"), std::string::npos) << err;
}

TEST_F(WaylandProgram, TheDesktopCanBeForcedAndANamedOneThatCannotBeHadIsSaid) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* said;
  };
  const Case cases[] = {
      // X11 forced where there is none: no window on Wayland, and the X display named.
      {{{"TELLUMBRA_DESKTOP", "x11"}}, "tellumbra: cannot open an X display: DISPLAY is not set"},
      {{{"TELLUMBRA_DESKTOP", "mir"}}, "tellumbra: TELLUMBRA_DESKTOP is \"mir\", which names none of wayland, x11"},
      {{{"WAYLAND_DISPLAY", "no-such-compositor"}, {"TELLUMBRA_DESKTOP", "wayland"}},
       "tellumbra: cannot connect to the Wayland compositor \"no-such-compositor\""},
  };
  for (const Case& k : cases) {
    Start(k.env);
    const auto status = app->WaitExit(10s);
    ASSERT_TRUE(status) << k.said;
    EXPECT_EQ(*status, 1) << k.said;
    EXPECT_NE(app->Stderr().find(k.said), std::string::npos) << app->Stderr();
  }
}

}  // namespace
}  // namespace e2e
