#include "app/motion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

SceneState FreshScene(uint8_t selected) {
  SceneState s;
  FillMotionConstants(s);
  s.Selected = selected;
  return s;
}

TEST(SceneState, StartsStillWithNothingSelected) {
  const SceneState s;
  EXPECT_EQ(s.Done, 0);
  EXPECT_EQ(s.Selected, 0);
  EXPECT_EQ(s.DetailFirstDrawn, 0);
  for (float a : s.OrbitAngle) EXPECT_EQ(a, 0.0f);
  for (float a : s.SpinAngle) EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(s.FastSpinAngle, 0.0f);
  EXPECT_EQ(s.SlowSpinAngle, 0.0f);
}

TEST(SceneState, SpinPeriodsAreADayForEarthAndSiderealForTheOthers) {
  const SceneState s = FreshScene(kObjectSun);
  EXPECT_DOUBLE_EQ(s.OrbitalPeriod[kEarth], 365.2422);
  EXPECT_DOUBLE_EQ(s.OrbitalPeriod[kMercury], 88.0);
  EXPECT_DOUBLE_EQ(s.OrbitalPeriod[kVenus], 225.0);
  EXPECT_NEAR(s.OrbitalPeriod[kMercury] / s.SpinsPerOrbit[kMercury], 58.0, 1e-12);
  EXPECT_NEAR(s.OrbitalPeriod[kVenus] / s.SpinsPerOrbit[kVenus], 243.0, 1e-12);
  EXPECT_DOUBLE_EQ(s.OrbitalPeriod[kEarth] / s.SpinsPerOrbit[kEarth], 1.0);
}

TEST(AdvanceAngle, WrapsToExactlyZero) {
  float a = 359.9f;
  AdvanceAngle(a, 360.0, 0.2);  // 0.2 degrees
  EXPECT_EQ(a, 0.0f);
  a = 10.0f;
  AdvanceAngle(a, 20.0, 25.0);  // longer than a whole turn: dropped, not carried
  EXPECT_EQ(a, 0.0f);
}

TEST(AdvanceAngle, AddsInDoubleAndStoresSingle) {
  float a = 100.0f;
  AdvanceAngle(a, 365.2422, 0.0001);
  EXPECT_EQ(a, static_cast<float>(100.0 + 360.0 / (365.2422 / 0.0001)));
}

TEST(UpdateMotion, ShortestStepStillTurnsTheEarth) {
  SceneState s = FreshScene(kObjectSun);
  UpdateMotion(s, 0.0001);
  EXPECT_FLOAT_EQ(s.SpinAngle[kEarth], 0.036f);
}

TEST(UpdateMotion, LongPauseSetsFastAnglesToZero) {
  SceneState s = FreshScene(kObjectSun);
  UpdateMotion(s, 10.0);
  UpdateMotion(s, 1.5);  // longer than the Earth's day
  EXPECT_EQ(s.SpinAngle[kEarth], 0.0f);
  EXPECT_GT(s.OrbitAngle[kEarth], 0.0f);
}

struct SelectionCase {
  uint8_t selected;
  std::array<bool, 4> orbit_moves;  // Mercury, Venus, Earth, Moon
};

class SelectionHoldsOrbits : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionHoldsOrbits, OnlyTheListedOrbitsMove) {
  SceneState s = FreshScene(GetParam().selected);
  UpdateMotion(s, 0.5);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.OrbitAngle[k] > 0.0f, GetParam().orbit_moves[static_cast<size_t>(k)])
        << "orbit " << k << " with Selected " << int(GetParam().selected);
  }
  // Spins always move, whatever is selected.
  for (float spin : s.SpinAngle) EXPECT_GT(spin, 0.0f);
  EXPECT_FLOAT_EQ(s.FastSpinAngle, 9.0f);
  EXPECT_FLOAT_EQ(s.SlowSpinAngle, 4.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelectionHoldsOrbits,
    ::testing::Values(SelectionCase{kObjectNone, {true, true, true, true}},
                      SelectionCase{kObjectSun, {true, true, true, true}},
                      SelectionCase{kObjectMercury, {false, true, true, true}},
                      SelectionCase{kObjectVenus, {true, false, true, true}},
                      SelectionCase{kObjectEarth, {true, true, false, true}},
                      SelectionCase{kObjectMoon, {true, true, false, false}}),
    [](const auto& test) { return "Selected" + std::to_string(test.param.selected); });

TEST(UpdateMotion, SpeedsFollowThePeriods) {
  SceneState s = FreshScene(kObjectSun);
  UpdateMotion(s, 0.25);
  EXPECT_FLOAT_EQ(s.OrbitAngle[kMercury], static_cast<float>(360.0 / (88.0 / 0.25)));
  EXPECT_FLOAT_EQ(s.OrbitAngle[kVenus], static_cast<float>(360.0 / (225.0 / 0.25)));
  EXPECT_FLOAT_EQ(s.OrbitAngle[kEarth], static_cast<float>(360.0 / (365.2422 / 0.25)));
  EXPECT_FLOAT_EQ(s.OrbitAngle[kMoonOrbit],
                  static_cast<float>(360.0 / ((365.2422 / 12.3683) / 0.25)));
  EXPECT_FLOAT_EQ(s.SpinAngle[kMercury], static_cast<float>(360.0 / (58.0 / 0.25)));
  EXPECT_FLOAT_EQ(s.SpinAngle[kVenus], static_cast<float>(360.0 / (243.0 / 0.25)));
  EXPECT_FLOAT_EQ(s.SpinAngle[kEarth], 90.0f);
}

}  // namespace
