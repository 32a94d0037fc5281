#include "timer/fixed4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <limits>

namespace {

struct RoundingCase {
  double value;
  int64_t raw;
};

class Fixed4Rounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Fixed4Rounding, RoundsToNearestTenThousandthTiesToEven) {
  EXPECT_EQ(Fixed4::FromDouble(GetParam().value).raw, GetParam().raw) << GetParam().value;
}

// Values whose x * 10000 is exactly representable, so the ties are real ties.
INSTANTIATE_TEST_SUITE_P(Cases, Fixed4Rounding,
                         ::testing::Values(RoundingCase{0.00004, 0}, RoundingCase{0.00006, 1},
                                           RoundingCase{0.00005, 0}, RoundingCase{0.00035, 4},
                                           RoundingCase{0.00025, 2}, RoundingCase{-0.00005, 0},
                                           RoundingCase{-0.00045, -4},
                                           RoundingCase{-0.00025, -2}, RoundingCase{62.5, 625000},
                                           RoundingCase{1.23455, 12346},
                                           RoundingCase{-1.5, -15000}),
                         [](const auto& test) { return "case" + std::to_string(test.index); });

TEST(Fixed4, ConvertsBackByDividingByTenThousand) {
  EXPECT_DOUBLE_EQ(Fixed4::FromRaw(1).ToDouble(), 0.0001);
  EXPECT_DOUBLE_EQ(Fixed4::FromRaw(-625000).ToDouble(), -62.5);
}

TEST(Fixed4, NonFiniteValuesSaturateInsteadOfOverflowing) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Fixed4::FromDouble(inf).raw, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Fixed4::FromDouble(-inf).raw, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Fixed4::FromDouble(std::nan("")).raw, 0);
  EXPECT_EQ(Fixed4::FromDouble(1e300).raw, std::numeric_limits<int64_t>::max());
}

}  // namespace
