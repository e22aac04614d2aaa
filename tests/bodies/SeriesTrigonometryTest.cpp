// The series' own cosine and sine, one at a time and four at once: the library's to the
// argument's rounding, from zero to the arguments of the fastest terms far from J2000, at every
// quadrant's edge and either side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bodies/SeriesTrigonometry.h"
#include "foundation/geometry/MathUtilities.h"

namespace {

std::vector<double> Arguments() {
  std::vector<double> arguments = {0.0,  1e-300, -1e-8,      0.5,   kPi / 4.0, kPi / 2.0, kPi,   -kPi,  3.0 * kPi / 2.0,
                                   2.0 * kPi,  1e3,   -1e3, 123456.789, 1.6e6, -1.6e6,    2.5e6,     1e7,   3e8};
  for (int quadrant = -40; quadrant <= 40; ++quadrant)
    for (double offset : {-1e-9, 0.0, 1e-9, 0.785, -0.785}) arguments.push_back(quadrant * kPi / 2.0 + offset);
  for (double x = -700.0; x < 700.0; x += 0.0137) arguments.push_back(x);
  return arguments;
}

// The argument's own rounding, as the library's result carries it: half an ulp of x moves the
// value by up to that much.
double Rounding(double x) { return std::max(2e-16, 4e-16 * std::fabs(x)); }

}  // namespace

TEST(SeriesTrigonometry, CosineAndSineAreTheLibrarysToTheArgumentsRounding) {
  for (const double x : Arguments()) {
    EXPECT_NEAR(SeriesCosine(x), std::cos(x), Rounding(x)) << "cos " << x;
    EXPECT_NEAR(SeriesSine(x), std::sin(x), Rounding(x)) << "sin " << x;
  }
}

TEST(SeriesTrigonometry, FourLanesAreTheSameCosinesAndSines) {
  const std::vector<double> arguments = Arguments();
  for (std::size_t i = 0; i + 4 <= arguments.size(); i += 4) {
    const SeriesLanes x = {arguments[i], arguments[i + 1], arguments[i + 2], arguments[i + 3]};
    SeriesLanes cosine, sine;
    SeriesLanesShiftedCosine(x, 0, cosine);
    SeriesLanesShiftedCosine(x, 3, sine);
    for (int lane = 0; lane < 4; ++lane) {
      EXPECT_NEAR(cosine[lane], std::cos(x[lane]), Rounding(x[lane])) << "cos " << x[lane];
      EXPECT_NEAR(sine[lane], std::sin(x[lane]), Rounding(x[lane])) << "sin " << x[lane];
    }
  }
}

TEST(SeriesTrigonometry, SmallAnglesKeepTheirRelativePrecision) {
  for (const double x : {1e-300, -1e-200, 1e-12, -3e-8, 1e-4}) EXPECT_DOUBLE_EQ(SeriesSine(x), std::sin(x)) << x;
  // pi/2 itself: the double falls short of it by 6.1e-17, which the reduction keeps.
  EXPECT_NEAR(SeriesCosine(kPi / 2.0), std::cos(kPi / 2.0), 1e-30);
  EXPECT_NEAR(SeriesSine(kPi), std::sin(kPi), 1e-30);
}
