#include "bodies/MoonOrientation.h"

#include <cmath>

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"

namespace {

// A term of a series: its coefficient (degrees) and the argument it multiplies (1 to 13).
struct Term {
  double coefficient;
  int argument;
};

// Archinal et al. 2011, table 2: alpha0 takes sines, delta0 cosines, W sines.
constexpr Term kRightAscensionTerms[] = {{-3.8787, 1}, {-0.1204, 2}, {0.0700, 3},   {-0.0172, 4},
                                         {0.0072, 6},  {-0.0052, 10}, {0.0043, 13}};
constexpr Term kDeclinationTerms[] = {{1.5419, 1}, {0.0239, 2},  {-0.0278, 3}, {0.0068, 4},
                                      {-0.0029, 6}, {0.0009, 7}, {0.0008, 10}, {-0.0009, 13}};
constexpr Term kMeridianTerms[] = {{3.5610, 1},   {0.1208, 2},  {-0.0642, 3}, {0.0158, 4},  {0.0252, 5},
                                   {-0.0066, 6},  {-0.0047, 7}, {-0.0046, 8}, {0.0028, 9},  {0.0052, 10},
                                   {0.0040, 11},  {0.0019, 12}, {-0.0044, 13}};

// The arguments E1 to E13 at d days from J2000.0: value at J2000 and rate, degrees and
// degrees a day.
constexpr double kArguments[13][2] = {
    {125.045, -0.0529921}, {250.089, -0.1059842}, {260.008, 13.0120009}, {176.625, 13.3407154},
    {357.529, 0.9856003},  {311.589, 26.4057084}, {134.963, 13.0649930}, {276.617, 0.3287146},
    {34.226, 1.7484877},   {15.134, -0.1589763},  {119.743, 0.0036096},  {239.961, 0.1643573},
    {25.053, 12.9590088}};

}  // namespace

MoonOrientation IAUMoonOrientation(double T) {
  const double d = T * kDaysPerCentury;
  double sines[14] = {}, cosines[14] = {};
  for (int i = 0; i < 13; ++i) {
    // Reduced to one turn before the product with the rate loses the angle's precision.
    const double e = std::fmod(kArguments[i][0] + kArguments[i][1] * d, 360.0) * kRadiansPerDegree;
    sines[i + 1] = std::sin(e);
    cosines[i + 1] = std::cos(e);
  }
  double alpha = 269.9949 + 0.0031 * T;
  double delta = 66.5392 + 0.0130 * T;
  double w = std::fmod(38.3213 + 13.17635815 * d - 1.4e-12 * d * d, 360.0);
  for (const Term& t : kRightAscensionTerms) alpha += t.coefficient * sines[t.argument];
  for (const Term& t : kDeclinationTerms) delta += t.coefficient * cosines[t.argument];
  for (const Term& t : kMeridianTerms) w += t.coefficient * sines[t.argument];
  return {alpha * kRadiansPerDegree, delta * kRadiansPerDegree, modpi2(w * kRadiansPerDegree)};
}
