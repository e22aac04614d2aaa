/*
 * Extends the plain body description with its own per-situation body and one filler for each moon.
 */
#pragma once
// Io, Europa, Ganymede and Callisto.

#include "bodies/TStaticPlanet.h"

class TStaticGalileanMoon : public TStaticPlanet {
 public:
  using TStaticPlanet::TStaticPlanet;
  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void FillAsIo();
  void FillAsEuropa();
  void FillAsGanymede();
  void FillAsCallisto();
};
