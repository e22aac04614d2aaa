// The theories at full precision against an independent ephemeris: PyEphem (libastro)
// with SOFA's nutation, tests/fixtures/bodies/ephemeris_reference.csv (see
// make_ephemeris_reference.py there). Each body's geocentric astrometric place (light
// time applied, no aberration) on the true equator and equinox of date is formed here as
// the position pipeline forms it: heliocentric series positions of the planet, retarded
// by the light time, less the Earth's; the ecliptic of date turned by the obliquity and
// nutation; Pluto's J2000 ecliptic position precessed to the date.
//
// The differences (median and worst, by body) are printed; the limits are a little above
// the accuracy each theory claims.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "EphemerisTestFixture.h"
#include "bodies/ChaprontGoffinTerms.h"
#include "bodies/GoffinPluto.h"
#include "bodies/MeeusMoon.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicChaprontPlanet.h"
#include "bodies/TDynamicEarth.h"
#include "bodies/TDynamicGoffinPlanet.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TDynamicVSOP87Planet.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87Evaluation.h"
#include "foundation/geometry/MathUtilities.h"
#include "tests/support/sky/GeocentricSky.h"
#include "time/PrecessionNutation.h"

namespace {

using testsupport::Arcseconds;
using testsupport::ExpectDirectionNear;
using testsupport::GeocentricSky;

// Planet number of the series (0 Mercury ... 7 Neptune) by identifier.
int SeriesNumber(PlanetID id) {
  switch (id) {
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    case 6: return 3;
    case 9: return 4;
    case 17: return 5;
    case 28: return 6;
    case 34: return 7;
    default: return -1;
  }
}

// Heliocentric position, ecliptic and equinox of date, AU, from the complete series.
TCartesian Heliocentric(int planet, double T) {
  const VSOP87TestSeries& s = *VSOP87TestPlanet(planet);
  SInt32 starts[3][6] = {}, stops[3][6];
  const int range = VSOP87TimeRange(T);
  for (int v = 0; v < 3; ++v)
    for (int p = 0; p < 6; ++p) stops[v][p] = s.fStopTerms[v][range][kVSOP87Levels - 1][p];
  double sums[3] = {};
  AddVSOP87Terms(s.fTerms.data(), s.fSeriesIndex, starts, stops, T / 10.0, sums);
  return TCartesian(TPolar(modpi2(sums[0]), sums[1], sums[2]));
}


// Pluto's heliocentric position on the true equator and equinox of date (of date T0).
TCartesian PlutoEquatorial(double T, double T0) {
  static const std::vector<unsigned char> block = PlutoDataBlock();
  double sums[3] = {};
  AddGoffinTerms(block.data(), 0, kGoffinTerms, T, sums);
  double l, b, r;
  GoffinMeanPosition(T, l, b, r);
  const TCartesian ecliptic(TPolar(modpi2((l + sums[0] * 1e-6) * kRadiansPerDegree),
                                   (b + sums[1] * 1e-6) * kRadiansPerDegree, r + sums[2] * 1e-7));
  double dpsi, deps;
  Nutation1980(T0, dpsi, deps);
  const double eps = MeanObliquity(T0);
  TMatrix nutation, eclipticMatrix, meanToJ2000;
  NutationMatrices(eps, dpsi, deps, nutation, eclipticMatrix);
  MeanOfDateToJ2000(T0, eps, meanToJ2000);
  TMatrix j2000ToMean;
  j2000ToMean.AssignTranspose(meanToJ2000);
  return nutation * (j2000ToMean * (gEclipticToEquatorialJ2000Float * ecliptic));
}

// Geocentric astrometric place on the true equator of date at T (dynamical centuries);
// with lightTime false, the geometric position at T.
TCartesian Geocentric(PlanetID body, double T, bool lightTime = true) {
  const TMatrix E = EclipticOfDateToTrueEquator(T);
  const TCartesian earth = Heliocentric(2, T);
  if (body == kSunID) return E * (-earth);
  double tau = 0.0;  // light time, centuries
  TCartesian v;
  for (int i = 0; i < 3; ++i) {
    if (body == kMoonID) {
      double lambda, beta, delta;
      meeus_moon(T - tau, lambda, beta, delta);
      v = E * TCartesian(TPolar(lambda * kRadiansPerDegree, beta * kRadiansPerDegree, delta * kAUPerKilometre));
    } else if (body == 37) {
      v = PlutoEquatorial(T - tau, T) - E * earth;
    } else {
      v = E * (Heliocentric(SeriesNumber(body), T - tau) - earth);
    }
    if (!lightTime) break;
    tau = v.GetLength() * kLightTimePerAU;
  }
  return v;
}

const char* Name(PlanetID id) {
  switch (id) {
    case 1: return "Sun";
    case 2: return "Mercury";
    case 3: return "Venus";
    case 5: return "Moon";
    case 6: return "Mars";
    case 9: return "Jupiter";
    case 17: return "Saturn";
    case 28: return "Uranus";
    case 34: return "Neptune";
    case 37: return "Pluto";
    default: return "?";
  }
}

// Limits, 1800 to 2200. VSOP87 is good to about 1" over this span for every planet (the
// reference computes with its own theories), more as seen from the Earth when a planet is
// close; the abridged lunar series about 10"; Pluto's series 0.5" against DE200, but the
// reference departs from it by a few arcseconds after 2020. Distances: the relative
// difference of the geometric distance.
double AngleLimit(PlanetID id) {
  switch (id) {
    case kMoonID: return 15.0;
    case 37: return 6.0;
    default: return 2.5;
  }
}

double DistanceLimit(PlanetID id) {
  switch (id) {
    case kMoonID: return 1e-4;
    case 37: return 2e-5;
    default: return 1e-5;
  }
}

}  // namespace

TEST(EphemerisAccuracy, FullPrecisionAgreesWithPyEphem) {
  if (VSOP87TestPlanet(2) == nullptr) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  const std::vector<ReferencePlace> reference = LoadEphemerisReference();
  ASSERT_GT(reference.size(), 200u);

  std::map<PlanetID, std::vector<double>> near, far, distance;
  for (const ReferencePlace& r : reference) {
    if (r.fBody >= 10 && r.fBody <= 13) continue;  // the Galilean moons have their own test
    const double T = (r.fJulianDateTT - 2451545.0) / 36525.0;
    const TCartesian ours = Geocentric(r.fBody, T);
    const double error = InArcseconds(SeparationAngle(ours, DirectionFromRaDec(r.fRightAscension, r.fDeclination)));
    const bool inSpan = T >= -2.0 && T <= 2.0;
    (inSpan ? near : far)[r.fBody].push_back(error);
    // The reference's distance is the geometric one, at the time of observation.
    const double geometric = Geocentric(r.fBody, T, false).GetLength();
    if (inSpan) distance[r.fBody].push_back(std::fabs(geometric - r.fDistance) / r.fDistance);
    if (inSpan) {
      EXPECT_LT(error, AngleLimit(r.fBody)) << Name(r.fBody) << " JD(TT) " << r.fJulianDateTT;
      EXPECT_LT(std::fabs(geometric - r.fDistance) / r.fDistance, DistanceLimit(r.fBody)) << Name(r.fBody) << " JD(TT) "
                                                                                 << r.fJulianDateTT;
    }
  }
  std::printf("  %-8s %22s %22s %26s\n", "body", "1800-2200 median/worst", "far dates median/worst",
              "distance worst (relative)");
  for (auto& [id, errors] : near) {
    const ErrorSummary n = Summarise(errors);
    const ErrorSummary f = Summarise(far[id]);
    const ErrorSummary d = Summarise(distance[id]);
    if (far[id].empty())
      std::printf("  %-8s %10.3f\" %10.3f\" %23s %26.2e\n", Name(id), n.fMedian, n.fWorst, "-", d.fWorst);
    else
      std::printf("  %-8s %10.3f\" %10.3f\" %10.3f\" %10.3f\" %26.2e\n", Name(id), n.fMedian, n.fWorst, f.fMedian,
                  f.fWorst, d.fWorst);
  }
}

TEST(EphemerisAccuracy, PositionPipelineAgreesWithPyEphem) {
  // The same comparison through the bodies of a situation: light time as the pipeline
  // estimates it, the Moon as a child of the Earth, the frames of the situation's time.
  if (!GeocentricSky::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  GeocentricSky sky;
  std::map<PlanetID, std::vector<double>> errors;
  for (const ReferencePlace& r : LoadEphemerisReference()) {
    const double T = (r.fJulianDateTT - 2451545.0) / 36525.0;
    if (T < -2.0 || T > 2.0) continue;
    const TCartesian viewed = sky.AtTT(r.fJulianDateTT).Viewed(r.fBody);
    const TCartesian reference = DirectionFromRaDec(r.fRightAscension, r.fDeclination);
    ExpectDirectionNear(viewed, reference, Arcseconds(AngleLimit(r.fBody))) << Name(r.fBody) << " JD(TT) "
                                                                            << r.fJulianDateTT;
    errors[r.fBody].push_back(InArcseconds(SeparationAngle(viewed, reference)));
  }
  for (auto& [id, list] : errors) {
    const ErrorSummary s = Summarise(list);
    std::printf("  pipeline %-8s median %.3f\", worst %.3f\"\n", Name(id), s.fMedian, s.fWorst);
  }
}
