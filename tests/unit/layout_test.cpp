// The resize rules, the read-out's caption and the object list, without a display.

#include "app/layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/fps_text.h"
#include "app/object_list.h"
#include "core/rounding.h"

namespace {

struct LayoutCase {
  int outer_w, outer_h, inner_h;  // pixels
  float twips_per_pixel;
  int detail_w, detail_h;         // the detail viewport that the designed size gives
};

class ResizeLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ResizeLayout, FollowsTheOuterSize) {
  const LayoutCase c = GetParam();
  LayoutInput in;
  in.twips_per_pixel_x = in.twips_per_pixel_y = c.twips_per_pixel;
  in.outer_width_twips = static_cast<float>(c.outer_w) * c.twips_per_pixel;
  in.outer_height_twips = static_cast<float>(c.outer_h) * c.twips_per_pixel;
  in.inner_height_px = c.inner_h;
  in.detail_width_twips = 2295;
  in.detail_height_twips = 2010;
  const Layout l = ComputeLayout(in);

  EXPECT_EQ(l.main_view.left, -3);
  EXPECT_EQ(l.main_view.top, -1);
  EXPECT_EQ(l.main_view.width, c.outer_w + 10);
  EXPECT_EQ(l.main_view.height, c.outer_h + 10);
  EXPECT_EQ(l.hidden_panel.top, c.outer_h + 10);
  EXPECT_EQ(l.hidden_panel.width, c.outer_w + 10);
  EXPECT_EQ(l.hidden_panel.height, c.outer_h + 10);
  EXPECT_EQ(l.top_strip_top, 0);
  EXPECT_EQ(l.bottom_strip_top, c.inner_h - 85);
  EXPECT_EQ(l.strip_width, static_cast<int>(c.twips_per_pixel * static_cast<float>(c.outer_w)));
  EXPECT_EQ(l.detail.viewport.w, c.detail_w);
  EXPECT_EQ(l.detail.viewport.h, c.detail_h);
  EXPECT_DOUBLE_EQ(l.detail.aspect, (2295.0 / c.twips_per_pixel) / (2010.0 / c.twips_per_pixel));

  // The main view's projection from the designed texts "60", "0" and "0".
  const auto p = MainViewProjection("60", "0", "0", static_cast<float>(l.main_view.width),
                                    static_cast<float>(l.main_view.height));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->viewport.x, 0);
  EXPECT_EQ(p->viewport.y, 0);
  EXPECT_EQ(p->viewport.w, c.outer_w + 10);
  EXPECT_EQ(p->viewport.h, c.outer_h + 10);
  EXPECT_EQ(p->fovy, 60.0);
  EXPECT_DOUBLE_EQ(p->aspect, double(c.outer_w + 10) / double(c.outer_h + 10));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeLayout,
    ::testing::Values(LayoutCase{784, 602, 577, 15, 153, 134},   // as designed, openbox frame
                      LayoutCase{640, 480, 455, 15, 153, 134},   // the smallest
                      LayoutCase{1024, 786, 761, 15, 153, 134},  // the largest
                      LayoutCase{1280, 1024, 1024, 15, 153, 134},  // full screen
                      LayoutCase{784, 602, 577, 12, 191, 168},   // 120 dpi: 167.5 rounds to even
                      LayoutCase{1024, 786, 761, 12, 191, 168}),
    [](const auto& test) {
      const LayoutCase& c = test.param;
      return std::to_string(c.outer_w) + "x" + std::to_string(c.outer_h) + "_" +
             std::to_string(RoundToInt(1440.0 / c.twips_per_pixel)) + "dpi";
    });

TEST(ResizeLayoutLimits, StripsAreHeldToTheWidestXWindow) {
  // 15 twips a pixel makes any screen wider than 4369 pixels give strips X cannot make.
  LayoutInput in;
  in.outer_width_twips = 5120.0f * 15;
  in.outer_height_twips = 2880.0f * 15;
  in.inner_height_px = 2880;
  in.detail_width_twips = 2295;
  in.detail_height_twips = 2010;
  const Layout l = ComputeLayout(in);
  EXPECT_EQ(l.strip_width, 65535);
  EXPECT_EQ(l.main_view.width, 5130);  // the view itself is not held
}

TEST(MainViewProjection, RoundsTheOriginTiesToEvenAndRefusesNonNumbers) {
  const auto p = MainViewProjection(" 45.5 ", "2.5", "-3.5", 100.5f, 50.0f);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->viewport.x, 2);
  EXPECT_EQ(p->viewport.y, -4);
  EXPECT_EQ(p->viewport.w, 100);  // 100.5 to even
  EXPECT_EQ(p->fovy, 45.5);
  EXPECT_DOUBLE_EQ(p->aspect, 100.5 / 50.0);
  EXPECT_FALSE(MainViewProjection("sixty", "0", "0", 100, 50));
  EXPECT_FALSE(MainViewProjection("60", "", "0", 100, 50));
  EXPECT_FALSE(MainViewProjection("60", "0", "1e999", 100, 50));
}

TEST(FpsCaption, RoundsHalfAwayFromZeroAndDropsZero) {
  struct Case {
    double fps;
    const char* caption;
  };
  for (const Case& c : std::vector<Case>{{0.0, "FPS  "},
                                         {0.4, "FPS  "},
                                         {0.5, "FPS  1"},
                                         {59.5, "FPS  60"},
                                         {99.49, "FPS  99"},
                                         {1234.5, "FPS  1235"},
                                         {122.0, "FPS  122"}}) {
    EXPECT_EQ(FpsCaption(c.fps), c.caption) << c.fps;
  }
}

class ObjectListTest : public ::testing::Test {
 protected:
  ObjectList list{[this] {
    ++clicks;
    ObjectListClicked(list, selected, [this] { ++blank_paints; });
  }};
  uint8_t selected = 0;
  int clicks = 0;
  int blank_paints = 0;
};

TEST_F(ObjectListTest, HoldsTheBodiesWithTheirCodes) {
  EXPECT_EQ(list.ListIndex(), -1);
  const std::vector<std::string> texts = {"Select Object", "---------------------", "Sun",
                                          "Merury", "Venus", "Earth", "Moon"};
  for (int i = 0; i < ObjectList::kCount; ++i) {
    EXPECT_EQ(ObjectList::kEntries[i].text, texts[static_cast<size_t>(i)]);
  }
  for (int i = 2; i < ObjectList::kCount; ++i) EXPECT_EQ(list.ItemData(i), i - 1);
}

TEST_F(ObjectListTest, SelectingTheSunAtStartUpPaintsNothing) {
  list.SetListIndex(2);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(blank_paints, 0);
}

TEST_F(ObjectListTest, SeparatorFallsBackToSelectObjectAndPaintsTwice) {
  list.SetListIndex(2);
  list.SetListIndex(1);
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(clicks, 2 + 0 + 1);  // the Sun, the separator, and the nested fall-back
  EXPECT_EQ(blank_paints, 2);    // once from the nested run, once from the outer
}

TEST_F(ObjectListTest, SelectObjectPaintsOnce) {
  list.SetListIndex(5);
  EXPECT_EQ(selected, 4);
  list.SetListIndex(0);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(blank_paints, 1);
}

}  // namespace
