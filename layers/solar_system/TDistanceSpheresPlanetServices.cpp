#include "layers/solar_system/TDistanceSpheresPlanetServices.h"

#include "layers/solar_system/TSharedDistanceSpheresList.h"

bool TDistanceSpheresPlanetServices::GetDistanceSpheresFile(TStaticPlanet* body, LFile* file) {
  return TSharedDistanceSpheresList::GetDistanceSpheresFile(body, file);
}

TDistanceSpheresList* TDistanceSpheresPlanetServices::NewDistanceSpheresList() {
  return new TSharedDistanceSpheresList;
}
