// The error box's layout, which every desktop's box is drawn to.

#include <gtest/gtest.h>

#include "platform/error_box_layout.h"

namespace {

using platform::ControlRect;
using platform::ErrorBoxLayout;
using platform::LayOutErrorBox;

// A text as a toolkit measures it: `chars` characters as wide as the font's size, wrapped at
// the width, in lines twice the font's size apart.
platform::MeasureText TextOf(int chars) {
  return [chars](int wrap, int pixels, int& w, int& h) {
    const int per_line = std::max(1, wrap / pixels);
    w = std::min(chars, per_line) * pixels;
    h = (chars + per_line - 1) / per_line * pixels * 2;
  };
}

TEST(ErrorBoxLayoutTest, AtTwiceTheResolutionEveryPartIsTwiceAsLarge) {
  for (const int chars : {10, 60, 300}) {
    const ErrorBoxLayout one = LayOutErrorBox(1.0, TextOf(chars)), two = LayOutErrorBox(2.0, TextOf(chars));
    EXPECT_EQ(two.width, 2 * one.width) << chars;
    EXPECT_EQ(two.height, 2 * one.height) << chars;
    EXPECT_EQ(two.text_pixels, 2 * one.text_pixels);
    for (const auto& [a, b] : {std::pair{one.sign, two.sign}, {one.text, two.text}, {one.button, two.button}}) {
      EXPECT_EQ(b, (ControlRect{2 * a.left, 2 * a.top, 2 * a.width, 2 * a.height})) << chars;
    }
  }
}

TEST(ErrorBoxLayoutTest, AShortTextKeepsTheLeastWidthAndALongOneWrapsAtItsWidth) {
  const ErrorBoxLayout short_text = LayOutErrorBox(1.0, TextOf(1));
  EXPECT_EQ(short_text.width, 260) << "the least width";
  EXPECT_EQ(short_text.text.top + short_text.text.height / 2, short_text.sign.top + short_text.sign.height / 2)
      << "a line shorter than the sign is centred on it";
  const ErrorBoxLayout long_text = LayOutErrorBox(1.0, TextOf(300));
  EXPECT_LE(long_text.text.width, 420);
  EXPECT_EQ(long_text.width, 16 * 3 + 32 + long_text.text.width);
  EXPECT_EQ(long_text.text.top, 16) << "a tall text starts at the margin";
  // OK below everything, centred.
  EXPECT_EQ(long_text.button.top, long_text.height - 16 - 26);
  EXPECT_GE(long_text.button.top, long_text.text.top + long_text.text.height + 16);
  EXPECT_EQ(long_text.button.left * 2 + long_text.button.width, long_text.width);
}

}  // namespace
