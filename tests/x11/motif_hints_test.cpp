// How the X11 backend writes a window style as Motif hints, and reads one back.

#include "platform/x11/motif_hints.h"

#include <gtest/gtest.h>

#include "window/full_screen.h"

namespace {

TEST(MotifHints, StylesRoundTripAndTheWindowsOwnStyleComesBackNamed) {
  using namespace platform;
  using namespace platform::x11;
  using namespace platform::x11::motif;
  struct Case {
    MotifHints own;
    MotifHints full_screen;  // the own style without caption and sizing border
  };
  const Case cases[] = {
      // FLTK's hints say nothing of decorations: every part, then all named but three.
      {{kHintsFunctions, kFuncAll, kDecorAll, 0, 0},
       {kHintsFunctions | kHintsDecorations, kFuncAll, kDecorMenu | kDecorMinimize | kDecorMaximize, 0, 0}},
      {{kHintsDecorations | kHintsFunctions, kFuncMove, kDecorBorder | kDecorTitle | kDecorMenu, 3, 9},
       {kHintsDecorations | kHintsFunctions, kFuncMove, kDecorMenu, 3, 9}},
      {{}, {kHintsDecorations, 0, kDecorMenu | kDecorMinimize | kDecorMaximize, 0, 0}},
  };
  for (const Case& c : cases) {
    const WindowStyle style = StyleOf(c.own);
    const MotifHints full = HintsFor(WithoutCaptionAndSizingBorder(style), c.own);
    EXPECT_EQ(full, c.full_screen);
    EXPECT_EQ(StyleOf(full), WithoutCaptionAndSizingBorder(style));
    // Leaving writes the window's own hints back, with the decorations field in force.
    MotifHints back = c.own;
    if (!(back.flags & kHintsDecorations)) {
      back.flags |= kHintsDecorations;
      back.decorations = kDecorAll;
    }
    EXPECT_EQ(HintsFor(style, c.own), back);
    EXPECT_EQ(StyleOf(HintsFor(style, c.own)), style);
  }
  // {0, 1, 1, 0, 0} as FLTK writes it: its full-screen form is {2, 1, 0x70, 0, 0}, and the
  // way back {2, 1, 1, 0, 0}, which managers that look at the flag (xfwm4) obey too.
  const MotifHints fltk{0, 1, 1, 0, 0};
  EXPECT_EQ(HintsFor(WithoutCaptionAndSizingBorder(StyleOf(fltk)), fltk),
            (MotifHints{2, 1, 0x70, 0, 0}));
  EXPECT_EQ(HintsFor(StyleOf(fltk), fltk), (MotifHints{2, 1, 1, 0, 0}));
}

}  // namespace
