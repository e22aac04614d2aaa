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

TEST(MeeusMoon, CubicTermsOfTheArgumentsAgreeWithIERS2003) {
  // The T^3 coefficient of each fundamental argument, drawn from the series by the odd
  // part of two spans (the constant, T^2 and T^4 terms cancel), against the Delaunay
  // arguments of the IERS Conventions 2003 (Simon et al. 1994, as ERFA's eraFad03,
  // eraFal03, eraFalp03, eraFaf03 and eraFaom03 compute them), arcseconds. L' is F + Omega.
  // The series and the IERS fit differ by a few hundredths of their cubic terms; the
  // Sun's, small in either, by 8%. A D written with T^3/1545868 in place of Meeus's
  // T^3/545868 is 65% off and moves the Moon by some 18" at forty centuries.
  struct Case {
    const char* name;
    double MeeusMoonArguments::*argument;
    double iersArcseconds;  // T^3 coefficient
    double relativeTolerance;
  };
  const Case cases[] = {
      {"D", &MeeusMoonArguments::fElongation, 0.006593, 0.01},
      {"L'", &MeeusMoonArguments::fMeanLongitude, -0.001037 + 0.007702, 0.01},
      {"M", &MeeusMoonArguments::fSunAnomaly, 0.000136, 0.1},
      {"M'", &MeeusMoonArguments::fMoonAnomaly, 0.051635, 0.01},
      {"F", &MeeusMoonArguments::fArgumentOfLatitude, -0.001037, 0.02},
  };
  constexpr double h = 20.0;  // centuries
  for (const Case& c : cases) {
    auto odd = [&](double T) {
      return MeeusMoonFundamentalArguments(T).*c.argument - MeeusMoonFundamentalArguments(-T).*c.argument;
    };
    const double cubicArcseconds = (odd(2 * h) - 2 * odd(h)) / (12 * h * h * h) * 3600.0;
    EXPECT_NEAR(cubicArcseconds / c.iersArcseconds, 1.0, c.relativeTolerance) << c.name;
  }
}

TEST(MeeusMoon, ArgumentsAtTheWorkedExample) {
  // Meeus's example (1992 April 12, 0h TD, T = -0.077221081451): D = 113.842304 degrees
  // (second edition; the first edition's polynomial gives 113.842309), M' = 5.150833,
  // F = 219.889721 after reduction to one turn.
  const MeeusMoonArguments a = MeeusMoonFundamentalArguments(-0.077221081451);
  EXPECT_NEAR(std::remainder(a.fElongation - 113.842304, 360.0), 0.0, 1e-5);
  EXPECT_NEAR(std::remainder(a.fMoonAnomaly - 5.150833, 360.0), 0.0, 1e-5);
  EXPECT_NEAR(std::remainder(a.fArgumentOfLatitude - 219.889721, 360.0), 0.0, 1e-5);
}
