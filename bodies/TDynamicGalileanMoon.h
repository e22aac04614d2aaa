#pragma once
// The four Galilean moons: their own theory in place of the Keplerian solution.

#include "bodies/TDynamicPlanet.h"

class TDynamicGalileanMoon : public TDynamicPlanet {
 public:
  using TDynamicPlanet::TDynamicPlanet;
  void CalculateNaturalPosition() override;
};
