#pragma once
// The major planets from the VSOP87 series: heliocentric ecliptic longitude, latitude and
// distance of date, each a sum of series by power of time, summed only as far as the
// precision asked needs.

#include "bodies/TDynamicDataPlanet.h"

class TDynamicVSOP87Planet : public TDynamicDataPlanet {
 public:
  using TDynamicDataPlanet::TDynamicDataPlanet;
  void CalculateNaturalPosition() override;
  void ResetStarts() override;
  void UpgradeStarts() override;
  void AssignStops(double precision) override;
  // Whether the next sum starts from nothing: no term summed yet, the position zero.
  bool FromFirstTerms() const;

  SInt32 fSeriesStarts[3][6] = {};  // L, B, R by power 0..5: terms already summed
  SInt32 fSeriesStops[3][6] = {};   // terms the current precision needs
};
