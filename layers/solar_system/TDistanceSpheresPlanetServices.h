#pragma once
// The bodies' distance-sphere lists and their files, answered by the solar-system layer
// while its handler lives; every other answer of the bodies' services stays the default.

#include "bodies/TPlanetServices.h"

class TDistanceSpheresPlanetServices final : public TPlanetServices {
 public:
  bool GetDistanceSpheresFile(TStaticPlanet* body, LFile* file) override;
  TDistanceSpheresList* NewDistanceSpheresList() override;
};
