/*
 * Builds the Sun, planets, Moon and Pluto as one tree and hands its root to the situation. The
 * bodies are made from raw pointers to descriptions this object owns, so the descriptions must
 * outlive them.
 */
#include "SolarSystemBodies.h"

#include "EphemerisSeries.h"
#include "SkySituation.h"
#include "bodies/TDynamicChaprontPlanet.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicVSOP87Planet.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TDynamicGoffinPlanet.h"
#include "bodies/TDynamicEarth.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"

namespace testsupport {

bool SolarSystemBodies::Available() { return VSOP87TestPlanet(2) != nullptr; }

SolarSystemBodies::SolarSystemBodies(SkySituation& situation) {
  // Without the data the map stays empty, and Get throws through at().
  if (!Available()) return;
  TSituation* token = situation.AsSituation();
  fSunDescription = std::make_unique<TStaticPlanet>(kSunID, 0);
  fSun = new TDynamicSunPlanet(fSunDescription.get(), kSunID, 0, token);
  // The order must follow the index MakeVSOP87Description takes: k = 2 is the Earth, which gets
  // its own class.
  const PlanetID planets[8] = {kMercuryID, kVenusID, kEarthID, kMarsID, kJupiterID, kSaturnID, kUranusID, kNeptuneID};
  for (int k = 0; k < 8; ++k) {
    fPlanetDescriptions.push_back(MakeVSOP87Description(k));
    TStaticVSOP87Planet* d = fPlanetDescriptions.back().get();
    TDynamicPlanet* body = planets[k] == kEarthID ? new TDynamicEarth(d, kEarthID, kSunID, token)
                                                  : new TDynamicVSOP87Planet(d, planets[k], kSunID, token);
    body->SetParent(fSun);
    fBodies[planets[k]] = body;
  }
  fMoonDescription = MakeMoonDescription();
  // Made after the loop, because its parent is looked up in the map and must be there.
  fBodies[kMoonID] = new TDynamicChaprontPlanet(fMoonDescription.get(), kMoonID, kEarthID, token);
  fBodies[kMoonID]->SetParent(fBodies[kEarthID]);
  fPlutoDescription = MakePlutoDescription();
  fBodies[kPlutoID] = new TDynamicGoffinPlanet(fPlutoDescription.get(), kPlutoID, kSunID, token);
  fBodies[kPlutoID]->SetParent(fSun);
  fBodies[kSunID] = fSun;
  situation.SetRootPlanet(fSun);
  fSun->CacheSituationFields();
}

// The members are destroyed after this body, so the descriptions are still alive while the tree is
// deleted.
SolarSystemBodies::~SolarSystemBodies() { delete fSun; }

}  // namespace testsupport
