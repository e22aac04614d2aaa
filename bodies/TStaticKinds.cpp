// The per-situation body each kind of description makes, and the user's bodies.

#include "bodies/TDynamicGalileanMoon.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticGalileanMoon.h"
#include "bodies/TStaticSunPlanet.h"
#include "bodies/TStaticUserPlanet.h"

// Makes a new body at each call, carrying this description's identifiers.
TDynamicPlanet* TStaticSunPlanet::CreateDynamic(TSituation* situation) {
  return new TDynamicSunPlanet(this, fPlanetID, fParentID, situation);
}

TDynamicPlanet* TStaticGalileanMoon::CreateDynamic(TSituation* situation) {
  return new TDynamicGalileanMoon(this, fPlanetID, fParentID, situation);
}

TStaticUserPlanet::TStaticUserPlanet(PlanetID planetID, PlanetID parentID) : TStaticPlanet(planetID, parentID) {
  fIsUserDefined = true;
}

// Reads the plain record, with no extension after it; of the three constructors here, this one
// alone sets fReadFromFile.
TStaticUserPlanet::TStaticUserPlanet(LStream* stream) : TStaticPlanet(stream), fReadFromFile(true) {
  fIsUserDefined = true;
}

// For a null parent the base constructor takes the root body; it also picks an unused identifier
// and a default circular orbit.
TStaticUserPlanet::TStaticUserPlanet(TStaticPlanet* parent) : TStaticPlanet(parent) { fIsUserDefined = true; }
