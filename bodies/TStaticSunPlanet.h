/*
 * Keeps the planet description's constructors and overrides how its per-situation body is made.
 */
#pragma once
// The Sun's description.

#include "bodies/TStaticPlanet.h"

class TStaticSunPlanet : public TStaticPlanet {
 public:
  using TStaticPlanet::TStaticPlanet;
  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void FillAsSun();
};
