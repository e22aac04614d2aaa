// Mercury to Neptune from the VSOP87D series of their descriptions: as many leading terms
// of each series as the requested precision needs at the date's distance from J2000, and
// on refinement only the terms that the previous evaluation left out.

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicVSOP87Planet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87Evaluation.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/Handles.h"

namespace {

TStaticVSOP87Planet* Series(TStaticPlanet* description) { return dynamic_cast<TStaticVSOP87Planet*>(description); }

}  // namespace

void TDynamicVSOP87Planet::ResetStarts() {
  for (auto& variable : fSeriesStarts)
    for (SInt32& start : variable) start = 0;
}

void TDynamicVSOP87Planet::UpgradeStarts() {
  for (int v = 0; v < kVSOP87Variables; ++v)
    for (int a = 0; a < kVSOP87Powers; ++a) fSeriesStarts[v][a] = fSeriesStops[v][a];
}

void TDynamicVSOP87Planet::AssignStops(double precision) {
  const int level = VSOP87PrecisionLevel(precision);
  fRequestedPrecision = precision;
  fAchievedPrecision = VSOP87AchievedPrecision(level);
  const int range = VSOP87TimeRange(fComputedTime);
  TStaticVSOP87Planet* series = Series(fStaticPlanet);
  for (int v = 0; v < kVSOP87Variables; ++v)
    for (int a = 0; a < kVSOP87Powers; ++a)
      fSeriesStops[v][a] = series != nullptr ? series->fStopTerms[v][range][level][a] : 0;
}

void TDynamicVSOP87Planet::CalculateNaturalPosition() {
  TStaticVSOP87Planet* series = Series(fStaticPlanet);
  if (series == nullptr) return;
  Handle data = series->GetDataHandle();
  if (data == nullptr || *data == nullptr) return;

  // A data block shorter than the series index says (a damaged file) is read only as far
  // as it goes.
  const long available = GetHandleSize(data) / long(3 * sizeof(double));
  SInt32 stops[kVSOP87Variables][kVSOP87Powers];
  for (int v = 0; v < kVSOP87Variables; ++v) {
    for (int a = 0; a < kVSOP87Powers; ++a) {
      const long first = series->fSeriesIndex[v][a][0];
      stops[v][a] = SInt32(std::clamp<long>(fSeriesStops[v][a], 0, std::max<long>(0, available - first)));
    }
  }

  double sums[kVSOP87Variables] = {fNaturalPosition.phi, fNaturalPosition.theta, fNaturalPosition.radius};
  // A sum from the first terms is the same in every situation at this time: another
  // situation may have made it already.
  const bool fromFirstTerms = FromFirstTerms();
  double kept[kVSOP87Variables];
  if (fromFirstTerms && series->fPositionMemo.Find(*data, fComputedTime, stops, kept)) {
    fNaturalPosition = TPolar(kept[0], kept[1], kept[2]);
    return;
  }
  const double tau = fComputedTime * 0.1;  // Julian millennia
  const bool longitudeAdded = AddVSOP87Terms(reinterpret_cast<const double*>(*data), series->fSeriesIndex,
                                             fSeriesStarts, stops, tau, sums);
  fNaturalPosition = TPolar(longitudeAdded ? modpi2(sums[0]) : sums[0], sums[1], sums[2]);
  if (fromFirstTerms) {
    const double position[kVSOP87Variables] = {fNaturalPosition.phi, fNaturalPosition.theta, fNaturalPosition.radius};
    series->fPositionMemo.Keep(*data, fComputedTime, stops, position);
  }
}

bool TDynamicVSOP87Planet::FromFirstTerms() const {
  if (fNaturalPosition.phi != 0.0 || fNaturalPosition.theta != 0.0 || fNaturalPosition.radius != 0.0) return false;
  for (const auto& variable : fSeriesStarts)
    for (const SInt32 start : variable)
      if (start != 0) return false;
  return true;
}
