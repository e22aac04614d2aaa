/*
 * Builds a small Sun, Earth and Moon system with predictable motion and counts how often the
 * positions of the Earth and Moon are worked out. The handler makes the static descriptions once,
 * in its constructor, and owns them; each call for a situation's bodies makes a new dynamic tree
 * from raw pointers to them. The layer carries an option set only when asked.
 */
#include "tests/support/situation/CountingPlanets.h"

#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TOptions.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"

// One total over all situations. The Sun is not a CountingBody and adds nothing; no code here
// resets the total.
int CountingBody::sEvaluations = 0;

CountingBody::CountingBody(TStaticPlanet* description, TSituation* situation, double distanceAU)
    : TDynamicPlanet(description, description->GetPlanetID(), description->GetParentID(), situation),
      fDistance(distanceAU) {}

void CountingBody::CalculateNaturalPosition() {
  // The longitude is the computed time itself, so a time of 0.5 gives 0.5 radian.
  fNaturalPosition = TPolar(fComputedTime, 0.0, fDistance);
  ++sEvaluations;
}

CountingPlanetLayer::CountingPlanetLayer(TSituation* situation, TLayerHandler* handler, bool withOptionSet)
    : TLayer(situation, handler) {
  if (!withOptionSet) return;
  auto* options = new TOptions(2000);
  options->SetOptionsID(kPlanetLayerID, LStr255("Planets"));
  fOptions = options;
}

CountingPlanetHandler::CountingPlanetHandler(bool withOptionSet)
    : TLayerHandler(kPlanetLayerID, kPlanetLayerID), fWithOptionSet(withOptionSet) {
  auto make = [this](PlanetID id, PlanetID parent, PlanetType type, double radius, const char* name) {
    auto body = std::make_unique<TStaticPlanet>(id, parent);
    body->fPlanetType = type;
    body->fRadius = radius;
    body->SetEnglishName(LStr255(name));
    fStatics.push_back(std::move(body));
  };
  // The order matters: SpinEarth and CreateDynamicPlanets find the bodies by index, 0 Sun, 1
  // Earth, 2 Moon.
  make(kSunID, 0, kSunType, 0.0046524, "Sun");
  make(kEarthID, kSunID, kPlanetType, 4.26e-5, "Earth");
  make(kMoonID, kEarthID, kMoonType, 1.16e-5, "Moon");
}

CountingPlanetHandler::~CountingPlanetHandler() = default;

void CountingPlanetHandler::SpinEarth(double radiansPerCentury) { fStatics[1]->SetRotationRate(radiansPerCentury); }

TDynamicPlanet* CountingPlanetHandler::CreateDynamicPlanets(TSituation* situation) {
  auto* sun = new TDynamicSunPlanet(fStatics[0].get(), kSunID, 0, situation);
  auto* earth = new CountingBody(fStatics[1].get(), situation, 1.0);
  auto* moon = new CountingBody(fStatics[2].get(), situation, 0.00257);
  earth->SetParent(sun);
  moon->SetParent(earth);
  return sun;
}
