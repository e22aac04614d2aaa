#pragma once
// The Sun, the eight planets (full VSOP87D series), the Moon (the lunar series) and Pluto
// as bodies of one situation, linked as the application links them: the Moon a child of
// the Earth, the rest children of the Sun. Needs the astronomia data; without them
// Available() is false and nothing is built.

#include <map>
#include <memory>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "tests/support/PlanetIDs.h"

class TDynamicPlanet;
class TDynamicSunPlanet;
class TStaticChaprontPlanet;
class TStaticGoffinPlanet;
class TStaticPlanet;
class TStaticVSOP87Planet;

namespace testsupport {

class SkySituation;

class SolarSystemBodies {
 public:
  explicit SolarSystemBodies(SkySituation& situation);
  ~SolarSystemBodies();
  SolarSystemBodies(const SolarSystemBodies&) = delete;
  SolarSystemBodies& operator=(const SolarSystemBodies&) = delete;

  // False when the astronomia data were not fetched (target corvantis_sources).
  static bool Available();
  TDynamicPlanet& Get(PlanetID id) const { return *fBodies.at(id); }

 private:
  std::unique_ptr<TStaticPlanet> fSunDescription;
  std::vector<std::unique_ptr<TStaticVSOP87Planet>> fPlanetDescriptions;
  std::unique_ptr<TStaticChaprontPlanet> fMoonDescription;
  std::unique_ptr<TStaticGoffinPlanet> fPlutoDescription;
  TDynamicSunPlanet* fSun = nullptr;  // owns the tree
  std::map<PlanetID, TDynamicPlanet*> fBodies;
};

}  // namespace testsupport
