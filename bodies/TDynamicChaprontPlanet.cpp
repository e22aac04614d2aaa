// The Moon from the abridged ELP-2000/82 series (Meeus): geocentric ecliptic longitude,
// latitude and distance of date. The series is always summed whole; the precision levels
// only record what was asked.

#include "bodies/GoffinPluto.h"
#include "bodies/MeeusMoon.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "foundation/geometry/MathUtilities.h"

namespace {

constexpr double kLunarSeriesPrecision = 4.84813681109536e-08;  // 0.01", radians

}  // namespace

void TDynamicChaprontPlanet::ResetStarts() { fSeriesStart = 0; }

void TDynamicChaprontPlanet::UpgradeStarts() { fSeriesStart = fSeriesStop; }

void TDynamicChaprontPlanet::AssignStops(double precision) {
  double achieved = 0.0;
  const int level = SingleSeriesPrecisionLevel(precision, achieved);
  fRequestedPrecision = precision;
  fAchievedPrecision = achieved;
  auto* series = dynamic_cast<TStaticChaprontPlanet*>(fStaticPlanet);
  fSeriesStop = series != nullptr ? series->fTermCounts[level] : 0;
}

void TDynamicChaprontPlanet::CalculateNaturalPosition() {
  double longitude, latitude, distance;
  meeus_moon(fComputedTime, longitude, latitude, distance);
  fNaturalPosition = TPolar(longitude * kRadiansPerDegree, latitude * kRadiansPerDegree, distance * kAUPerKilometre);
  fAchievedPrecision = kLunarSeriesPrecision;
}
