#pragma once
// Pluto from Goffin's series: heliocentric J2000 ecliptic coordinates, summed only as far as
// the precision asked needs.

#include "bodies/TDynamicDataPlanet.h"

class TDynamicGoffinPlanet : public TDynamicDataPlanet {
 public:
  using TDynamicDataPlanet::TDynamicDataPlanet;
  void CalculateNaturalPosition() override;
  // J2000 ecliptic into equatorial of date.
  void NaturalToEquatorial() override;
  void ResetStarts() override;
  void UpgradeStarts() override;
  void AssignStops(double precision) override;

  SInt32 fSeriesStart = 0;
  SInt32 fSeriesStop = 0;
};
