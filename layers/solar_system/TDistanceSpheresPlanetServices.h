#pragma once
// The bodies' distance-sphere lists and their files, answered by the solar-system layer
// while its handler lives; every other answer is the solar-system services' (OpenGL, the
// surface tiles, the lens flarer), which it replaces while it is installed.

#include "layers/solar_system/TSolarSystemServices.h"

class TDistanceSpheresPlanetServices final : public TSolarSystemServices {
 public:
  bool GetDistanceSpheresFile(TStaticPlanet* body, LFile* file) override;
  TDistanceSpheresList* NewDistanceSpheresList() override;
};
