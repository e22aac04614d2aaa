#pragma once
// Bodies evaluated from series data (VSOP87, Goffin, Chapront): refining within one time
// continues the series from the terms already summed.

#include "bodies/TDynamicPlanet.h"

class TDynamicDataPlanet : public TDynamicPlanet {
 public:
  using TDynamicPlanet::TDynamicPlanet;

  void CalculateNaturalPosition() override = 0;
  // Ecliptic longitude, latitude and distance of date into equatorial of date.
  void NaturalToEquatorial() override;
  void UpdatePosition(double precision) override;

  // Sum every series from its first term again.
  virtual void ResetStarts() = 0;
  // Continue where the last sum stopped.
  virtual void UpgradeStarts() = 0;
  // How many terms `precision` needs; sets fRequestedPrecision and fAchievedPrecision.
  virtual void AssignStops(double precision) = 0;
};
