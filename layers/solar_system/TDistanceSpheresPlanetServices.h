#pragma once
// What the solar-system layer answers the bodies while its handler lives: the distance-sphere
// lists and their files, and the open situations a body added at run time joins (the orbit
// editor's new bodies); every other answer is the solar-system services' (OpenGL, the surface
// tiles, the lens flarer), which it replaces while it is installed.

#include "layers/solar_system/TSolarSystemServices.h"

class TDistanceSpheresPlanetServices final : public TSolarSystemServices {
 public:
  bool GetDistanceSpheresFile(TStaticPlanet* body, LFile* file) override;
  TDistanceSpheresList* NewDistanceSpheresList() override;
  std::vector<TSituation*> GetSituations() override;
  TDynamicPlanet* FindPlanet(TSituation* situation, PlanetID planetID) override;
  // The new body takes its situation's frames and display, the planets layer a new list of
  // the bodies (its searches by name go through it), and the situation's views redraw.
  void PlanetAddedToSituation(TSituation* situation, TDynamicPlanet* planet) override;
};
