// How the X11 backend writes full screen and the way back as Motif hints.

#include "platform/x11/motif_hints.h"

#include <gtest/gtest.h>

namespace {

TEST(MotifHints, FullScreenDropsTitleBorderAndCommandsAndTheWayBackNamesTheWindowsOwn) {
  using namespace platform::x11;
  using namespace platform::x11::motif;
  struct Case {
    MotifHints own;
    bool keep_close;
    MotifHints full_screen;
  };
  const Case cases[] = {
      // FLTK's hints say nothing of decorations: all named but title, border and handle.
      {{kHintsFunctions, kFuncAll, kDecorAll, 0, 0}, false,
       {kHintsFunctions | kHintsDecorations, 0, kDecorMenu | kDecorMinimize | kDecorMaximize, 0, 0}},
      // Listed functions keep close when asked, and only those listed.
      {{kHintsDecorations | kHintsFunctions, kFuncMove | kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu, 3, 9},
       true, {kHintsDecorations | kHintsFunctions, kFuncClose, kDecorMenu, 3, 9}},
      {{kHintsDecorations | kHintsFunctions, kFuncMove, kDecorBorder | kDecorTitle | kDecorMenu, 3, 9}, true,
       {kHintsDecorations | kHintsFunctions, 0, kDecorMenu, 3, 9}},
      {{}, true, {kHintsDecorations | kHintsFunctions, kFuncClose, kDecorMenu | kDecorMinimize | kDecorMaximize, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullScreenHints(c.own, c.keep_close), c.full_screen);
    // Leaving writes the window's own hints back, with the decorations field in force.
    MotifHints back = c.own;
    if (!(back.flags & kHintsDecorations)) {
      back.flags |= kHintsDecorations;
      back.decorations = kDecorAll;
    }
    EXPECT_EQ(WindowedHints(c.own), back);
  }
  // {0, 1, 1, 0, 0} as FLTK writes it: its full-screen form through the button is
  // {3, 0, 0x70, 0, 0}, and the way back {2, 1, 1, 0, 0}, which managers that look at the flag
  // (xfwm4) obey too.
  const MotifHints fltk{0, 1, 1, 0, 0};
  EXPECT_EQ(FullScreenHints(fltk, false), (MotifHints{3, 0, 0x70, 0, 0}));
  EXPECT_EQ(WindowedHints(fltk), (MotifHints{2, 1, 1, 0, 0}));
}

}  // namespace
