// Pluto from the series of Goffin, Meeus and Steyaert in its description's data: as many
// leading terms as the precision needs, and on refinement only the terms left out.

#include <cmath>

#include "bodies/GoffinPluto.h"
#include "bodies/TDynamicGoffinPlanet.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/Handles.h"
#include "time/TTime.h"

namespace {

// A radius below this (AU) means nothing has been summed for the time yet: the pipeline
// zeroes the position for every new time, and Pluto is never this close to the Sun.
constexpr double kFreshEvaluationRadius = 5.0;

}  // namespace

void TDynamicGoffinPlanet::ResetStarts() { fSeriesStart = 0; }

void TDynamicGoffinPlanet::UpgradeStarts() { fSeriesStart = fSeriesStop; }

void TDynamicGoffinPlanet::AssignStops(double precision) {
  double achieved = 0.0;
  const int level = SingleSeriesPrecisionLevel(precision, achieved);
  fRequestedPrecision = precision;
  fAchievedPrecision = achieved;
  auto* series = dynamic_cast<TStaticGoffinPlanet*>(fStaticPlanet);
  fSeriesStop = series != nullptr ? series->fTermCounts[level] : 0;
}

void TDynamicGoffinPlanet::CalculateNaturalPosition() {
  const double T = fComputedTime;
  double sums[3] = {};
  auto* series = dynamic_cast<TStaticGoffinPlanet*>(fStaticPlanet);
  Handle data = series != nullptr ? series->GetDataHandle() : nullptr;
  // A data block too short for its terms (a damaged file) is not read at all.
  if (data != nullptr && *data != nullptr && GetHandleSize(data) >= kGoffinDataBytes)
    AddGoffinTerms(reinterpret_cast<const unsigned char*>(*data), fSeriesStart, fSeriesStop, T, sums);

  double longitude, latitude, radius;  // degrees, degrees, AU
  if (fNaturalPosition.radius < kFreshEvaluationRadius) {
    GoffinMeanPosition(T, longitude, latitude, radius);
    longitude += sums[0] * 1e-6;
    latitude += sums[1] * 1e-6;
    radius += sums[2] * 1e-7;
  } else {
    longitude = fNaturalPosition.phi * kDegreesPerRadian + sums[0] * 1e-6;
    latitude = fNaturalPosition.theta * kDegreesPerRadian + sums[1] * 1e-6;
    radius = fNaturalPosition.radius + sums[2] * 1e-7;
  }
  fNaturalPosition = TPolar(modpi2(longitude * kRadiansPerDegree), latitude * kRadiansPerDegree, radius);
}

void TDynamicGoffinPlanet::NaturalToEquatorial() {
  // Ecliptic and equinox of J2000 -> J2000 equator -> true equator of date.
  const TCartesian ecliptic(fNaturalPosition);
  TCartesian j2000;
  j2000.MatrixTimesVector(gEclipticToEquatorialJ2000Float, ecliptic);
  TMatrix precession;
  if (TTime* time = GetTime()) time->GetPrecessMatrixFloat(precession, false);
  fMotherPlanetVector.MatrixTimesVector(precession, j2000);
}
