// How the page's window lies on a page smaller than it: the page's size down to the least
// size, then the least size shown smaller as a whole.

#include "platform/web/web_fit.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

TEST(WebFitTest, TheWindowTakesThePageDownToItsLeastSizeAndIsShownSmallerBelowIt) {
  constexpr double kW = 782, kH = 577, kLeastW = 640, kLeastH = 480;
  struct Case {
    const char* page;
    double page_w, page_h;
    PageFit expected;
  } cases[] = {
      {"a desktop's", 1280, 1024, {kW, kH, 1}},
      {"a frame of 700 x 560", 700, 560, {700, 560, 1}},
      {"a frame of 480 x 360", 480, 360, {kLeastW, kLeastH, 0.75}},
      {"a phone upright", 390, 844, {kLeastW, kH, 390 / kLeastW}},
      {"a phone on its side", 844, 390, {kW, kLeastH, 390 / kLeastH}},
      {"not laid out yet", 0, 0, {kLeastW, kLeastH, 1}},
  };
  for (const Case& c : cases) {
    const PageFit fit = FitToPage(c.page_w, c.page_h, kW, kH, kLeastW, kLeastH);
    EXPECT_EQ(fit, c.expected) << c.page << ": " << fit.width << " x " << fit.height << " at " << fit.scale;
  }
  // Limits larger than the window it was made with hold it at that size.
  EXPECT_EQ(FitToPage(500, 500, 400, 300, 640, 480), (PageFit{400, 300, 1}));
}

}  // namespace
}  // namespace platform::web
