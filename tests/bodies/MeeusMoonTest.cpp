// The lunar series against the worked example of Meeus, Astronomical Algorithms (example
// "Position of the Moon", 1992 April 12, 0h TD).

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/MeeusMoon.h"

TEST(MeeusMoon, PublishedExample) {
  // JDE 2448724.5: lambda = 133.162655, beta = -3.229126 degrees, Delta = 368409.7 km
  // (second edition). The first edition's mean longitude of the Moon, used here, differs
  // from the second's by 5e-6 degrees at that date.
  const double T = (2448724.5 - 2451545.0) / 36525.0;
  double lambda, beta, delta;
  meeus_moon(T, lambda, beta, delta);
  EXPECT_NEAR(lambda, 133.162655, 1e-5);
  EXPECT_NEAR(beta, -3.229126, 2e-6);
  EXPECT_NEAR(delta, 368409.7, 0.1);
}

TEST(MeeusMoon, TablesHoldThePublishedTerms) {
  // Table A has 60 rows, 59 with a longitude and 46 with a distance coefficient;
  // table B 60 rows.
  EXPECT_EQ(MeeusMoonTermCount(0), 59);
  EXPECT_EQ(MeeusMoonTermCount(1), 60);
  EXPECT_EQ(MeeusMoonTermCount(2), 46);
}

TEST(MeeusMoon, LongitudeStaysInOneTurnAtAnyDate) {
  // Far from J2000 the mean longitude is many turns; the answer is still in [0, 360).
  for (double T : {-40.0, -7.77, -0.5, 0.0, 0.51, 12.3, 79.9}) {
    double lambda, beta, delta;
    meeus_moon(T, lambda, beta, delta);
    EXPECT_GE(lambda, 0.0) << T;
    EXPECT_LT(lambda, 360.0) << T;
    EXPECT_LT(std::fabs(beta), 5.4) << T;
    EXPECT_GT(delta, 356000.0) << T;
    EXPECT_LT(delta, 407000.0) << T;
  }
}
