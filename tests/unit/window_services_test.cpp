// The full-screen toggle and the size-limit hook against a fake window-services layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "window/full_screen.h"
#include "window/size_limits.h"

namespace {

using platform::WindowRect;
using platform::WindowStyle;

// Records every call, in order, and answers from its own state.
class FakeWindow final : public platform::WindowServices {
 public:
  std::vector<std::string> calls;
  WindowRect rect{100, 50, 884, 652};
  WindowStyle style{0, 1, 1, 0, 0};
  bool has_menu = true;
  platform::WindowProc proc = nullptr;

  void LockWindowUpdate(bool lock) override { calls.push_back(lock ? "lock" : "unlock"); }
  WindowRect GetWindowRect() override {
    calls.push_back("get rect");
    return rect;
  }
  WindowStyle GetWindowStyle() override {
    calls.push_back("get style");
    return style;
  }
  void SetWindowStyle(const WindowStyle& s) override {
    calls.push_back("set style " + Hex(s.flags) + " " + Hex(s.functions) + " " + Hex(s.decorations));
    style = s;
  }
  void SetWindowPosNotTopmost(int x, int y, int cx, int cy) override {
    calls.push_back("place not topmost " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(cx) + "x" + std::to_string(cy));
    rect = WindowRect{x, y, x + cx, y + cy};
  }
  bool GetSystemMenu(bool revert) override {
    calls.push_back(revert ? "default menu" : "get menu");
    return !revert && has_menu;
  }
  void DeleteMenu(uint32_t command) override { calls.push_back("delete " + Hex(command)); }
  void DrawMenuBar() override { calls.push_back("draw menu"); }
  platform::WindowProc SetWindowProc(platform::WindowProc p) override {
    const platform::WindowProc previous = proc;
    proc = p;
    return previous;
  }
  intptr_t CallWindowProc(platform::WindowProc p, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    return p ? p(this, message, wparam, lparam) : DefWindowProc(message, wparam, lparam);
  }
  intptr_t DefWindowProc(uint32_t message, uintptr_t, intptr_t) override {
    calls.push_back("default " + Hex(message));
    return 7;
  }

  static std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", v);
    return buf;
  }
};

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFullScreenState(); }
  void TearDown() override { ResetFullScreenState(); }

  void Click() {
    // As the button does: enter without Close, leave keeping it.
    if (!IsFullScreen()) {
      SetFullScreen(&window, kVbTrue, kVbFalse, screen);
    } else {
      SetFullScreen(&window, kVbFalse, kVbTrue, screen);
    }
  }

  FakeWindow window;
  ScreenTwips screen{1280 * 15.0f, 1024 * 15.0f, 15, 15};
};

TEST_F(FullScreenTest, EntersInOrderWithoutCloseAndLeavesInOrder) {
  EXPECT_EQ(IsFullScreen(), 0);
  Click();
  EXPECT_EQ(IsFullScreen(), -1);
  EXPECT_EQ(FullScreenState, 2);
  const std::vector<std::string> entering = {
      "lock", "get rect", "get style", "set style 2 1 70", "place not topmost 0,0 1280x1024",
      "get menu", "delete F120", "delete F010", "delete F000", "delete F020", "delete F030",
      "delete 0", "delete F060", "draw menu", "unlock"};
  EXPECT_EQ(window.calls, entering);
  EXPECT_EQ(SavedWindowRect, (WindowRect{100, 50, 884, 652}));
  EXPECT_EQ(SavedWindowStyle, (WindowStyle{0, 1, 1, 0, 0}));

  window.calls.clear();
  Click();
  EXPECT_EQ(IsFullScreen(), 0);
  EXPECT_EQ(FullScreenState, 1);
  const std::vector<std::string> leaving = {"lock", "place not topmost 100,50 784x602",
                                            "set style 0 1 1", "default menu", "draw menu",
                                            "unlock"};
  EXPECT_EQ(window.calls, leaving);
  EXPECT_EQ(window.style, (WindowStyle{0, 1, 1, 0, 0})) << "restored bit for bit";
  EXPECT_EQ(window.rect, (WindowRect{100, 50, 884, 652}));
}

TEST_F(FullScreenTest, RequestsForTheModeInForceDoNothingAtAll) {
  SetFullScreen(&window, kVbFalse, kVbTrue, screen);  // never entered
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(FullScreenState, 0);
  SetFullScreen(&window, kVbTrue, kVbTrue, screen);
  window.calls.clear();
  SetFullScreen(&window, -5, kVbFalse, screen);  // any non-zero value is true
  EXPECT_TRUE(window.calls.empty());
  SetFullScreen(&window, kVbFalse, kVbFalse, screen);
  window.calls.clear();
  SetFullScreen(&window, kVbFalse, kVbFalse, screen);  // left already: state 1
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(FullScreenTest, KeepCloseLeavesTheCloseFunctionAndNoMenuSkipsOnlyTheRemovals) {
  SetFullScreen(&window, kVbTrue, kVbTrue, screen);
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "delete F060"), 0);
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "delete 0"), 1);
  SetFullScreen(&window, kVbFalse, kVbTrue, screen);

  window.calls.clear();
  window.has_menu = false;
  SetFullScreen(&window, kVbTrue, kVbFalse, screen);
  const std::vector<std::string> without_menu = {"lock", "get rect", "get style", "set style 2 1 70",
                                                 "place not topmost 0,0 1280x1024", "get menu",
                                                 "draw menu", "unlock"};
  EXPECT_EQ(window.calls, without_menu);
}

TEST(FullScreenSize, RoundsTwipsPerPixelBeforeDividing) {
  struct Case {
    float twips_per_pixel;
    int32_t cx, cy;
  };
  // A 1280 x 1024 screen: at 7.5 the ratio counts as 8, at 6.5 as 6 (ties to even).
  for (const Case& c : std::vector<Case>{{15, 1280, 1024}, {7.5f, 1200, 960}, {6.5f, 1386, 1109}}) {
    const ScreenTwips s{1280 * c.twips_per_pixel, 1024 * c.twips_per_pixel, c.twips_per_pixel,
                        c.twips_per_pixel};
    const PixelSize size = FullScreenSize(s);
    EXPECT_EQ(size.cx, c.cx) << c.twips_per_pixel;
    EXPECT_EQ(size.cy, c.cy) << c.twips_per_pixel;
  }
}

TEST(FullScreenStyle, TakesOutOnlyTheCaptionAndTheSizingBorder) {
  using namespace platform::motif;
  // Nothing said about decorations: all of them, then the three taken out.
  EXPECT_EQ(WithoutCaptionAndSizingBorder(WindowStyle{0, 1, 1, 0, 0}),
            (WindowStyle{kHintsDecorations, 1, kDecorMenu | kDecorMinimize | kDecorMaximize, 0, 0}));
  // Listed decorations keep what is not caption or border, and every other field stays.
  const WindowStyle listed{kHintsDecorations | kHintsFunctions, kFuncMove,
                           kDecorBorder | kDecorTitle | kDecorMenu, 3, 9};
  EXPECT_EQ(WithoutCaptionAndSizingBorder(listed),
            (WindowStyle{kHintsDecorations | kHintsFunctions, kFuncMove, kDecorMenu, 3, 9}));
}

class SizeLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_calls = 0;
    MainWindowHandle = &window;
  }
  void TearDown() override {
    MainWindowHandle = nullptr;
    PreviousWindowProc = nullptr;
  }
  static intptr_t Previous(platform::WindowHandle, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ++previous_calls;
    last = {message, wparam, lparam};
    return 1234;
  }
  struct Message {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
  };
  static inline int previous_calls = 0;
  static inline Message last{};
  FakeWindow window;
};

TEST_F(SizeLimitTest, QueryGetsTheLimitsAndLeavesTheRestAsItCame) {
  platform::MinMaxInfo info;
  info.ptReserved = {1, 2};
  info.ptMaxSize = {3, 4};
  info.ptMaxPosition = {-5, -6};
  info.ptMinTrackSize = {7, 8};
  info.ptMaxTrackSize = {9, 10};
  window.proc = Previous;
  HookWindowProc();
  EXPECT_EQ(PreviousWindowProc, &Previous);
  EXPECT_EQ(window.proc, &SizeLimitWindowProc);
  const intptr_t result = window.CallWindowProc(window.proc, platform::kWmGetMinMaxInfo, 0,
                                                reinterpret_cast<intptr_t>(&info));
  EXPECT_EQ(result, 7) << "the platform's default answer";
  EXPECT_EQ(previous_calls, 0) << "the replaced procedure never sees the query";
  EXPECT_EQ(info.ptReserved.x, 1);
  EXPECT_EQ(info.ptReserved.y, 2);
  EXPECT_EQ(info.ptMaxSize.x, 3);
  EXPECT_EQ(info.ptMaxSize.y, 4);
  EXPECT_EQ(info.ptMaxPosition.x, -5);
  EXPECT_EQ(info.ptMaxPosition.y, -6);
  EXPECT_EQ(info.ptMinTrackSize.x, 640);
  EXPECT_EQ(info.ptMinTrackSize.y, 480);
  EXPECT_EQ(info.ptMaxTrackSize.x, 1024);
  EXPECT_EQ(info.ptMaxTrackSize.y, 786);
}

TEST_F(SizeLimitTest, EveryOtherMessageReachesThePreviousProcedureUnchanged) {
  window.proc = Previous;
  HookWindowProc();
  EXPECT_EQ(window.CallWindowProc(window.proc, 0x0005, 42, -17), 1234);
  EXPECT_EQ(previous_calls, 1);
  EXPECT_EQ(last.message, 0x0005u);
  EXPECT_EQ(last.wparam, 42u);
  EXPECT_EQ(last.lparam, -17);
  UnhookWindowProc();
  EXPECT_EQ(window.proc, &Previous) << "unhooking puts the previous procedure back";
  platform::MinMaxInfo info;
  window.CallWindowProc(window.proc, platform::kWmGetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&info));
  EXPECT_EQ(info.ptMaxTrackSize.x, 0) << "no limits of ours once unhooked";
}

}  // namespace
