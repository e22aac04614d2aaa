/*
 * Gives the body tests a small, countable sky. The series body adds terms into its position
 * between a start and a stop index, and the orbit body solves its position afresh on each call;
 * both count that work so tests can see what was recomputed. Bodies point at static descriptions
 * owned by StaticBodies, which must outlive them. The fake scene projects directions to pixels,
 * and the recording list looks up what was drawn.
 */
#include "TDynamicPlanetTestFixture.h"

#include <cmath>

#include "bodies/TDynamicDataPlanet.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "tests/support/sky/SkySituation.h"

FakeSituation::FakeSituation() { testsupport::RegisterPlanetSituation(this); }

FakeSituation::~FakeSituation() { testsupport::UnregisterPlanetSituation(this); }

TSituation* FakeSituation::AsSituation() { return testsupport::AsSituation(this); }

void FakeSituation::StartFade(TFadingBoolean* value, LListener*) {
  ++fFadesStarted;
  (void)value;  // the level stays where it was: the fade is "running"
}

CountingSeriesPlanet::CountingSeriesPlanet(TStaticPlanet* s, FakeSituation& situation, double distance)
    : TDynamicDataPlanet(s, s->GetPlanetID(), s->GetParentID(), situation.AsSituation()),
      fDistance(distance) {}

// Adds to fNaturalPosition rather than replacing it, so a sum from term 0 needs a cleared
// position. After an upgrade from 8 to 12 terms, just terms 8 to 11 are added.
void CountingSeriesPlanet::CalculateNaturalPosition() {
  const double T = fComputedTime;
  for (int k = fStart; k < fStop; ++k) {
    const double size = std::ldexp(1.0, -k);
    fNaturalPosition.phi += size * std::sin((k + 1) * (T + 0.3));
    fNaturalPosition.theta += 0.1 * size * std::cos((k + 1) * (T + 0.7));
    fNaturalPosition.radius += k == 0 ? fDistance : 1e-3 * size * std::cos(k * T);
    ++fTermsSummed;
  }
}

void CountingSeriesPlanet::ResetStarts() {
  fStart = 0;
  ++fResets;
}

// Must run before AssignStops raises fStop; afterwards, the start would jump past terms not yet
// summed.
void CountingSeriesPlanet::UpgradeStarts() {
  fStart = fStop;
  ++fUpgrades;
}

void CountingSeriesPlanet::AssignStops(double precision) {
  int stop = kTerms;
  // For 0.01, log2(100) is 6.64, so the stop is 7 + 1 = 8 and the last term has size 2^-7, about
  // 0.0078. A precision of 1 or coarser still keeps one term; zero or less takes all 40.
  if (precision > 0.0) stop = std::min(kTerms, std::max(1, int(std::ceil(std::log2(1.0 / precision))) + 1));
  fStop = stop;
  fRequestedPrecision = precision;
  fAchievedPrecision = stop == kTerms ? 0.0 : std::ldexp(1.0, -(stop - 1));
}

CountingOrbitPlanet::CountingOrbitPlanet(TStaticPlanet* s, FakeSituation& situation, double distance)
    : TDynamicPlanet(s, s->GetPlanetID(), s->GetParentID(), situation.AsSituation()), fDistance(distance) {}

void CountingOrbitPlanet::CalculateNaturalPosition() {
  fNaturalPosition = TPolar(fComputedTime, 0.0, fDistance);
  ++fSolutions;
}

FixedPlanet::FixedPlanet(TStaticPlanet* s, FakeSituation& situation, TCartesian const& offset)
    : TDynamicPlanet(s, s->GetPlanetID(), s->GetParentID(), situation.AsSituation()), fOffset(offset) {}

StaticBodies::~StaticBodies() = default;

// The vector holds pointers, so a returned body stays put when later calls make it grow.
TStaticPlanet* StaticBodies::Make(PlanetID id, PlanetID parent, PlanetType type, double radiusAU) {
  auto body = std::make_unique<TStaticPlanet>(id, parent);
  body->fPlanetType = type;
  body->fRadius = radiusAU;
  fBodies.push_back(std::move(body));
  return fBodies.back().get();
}

SunEarthMoon::SunEarthMoon(FakeSituation& situation) {
  fSun = new TDynamicSunPlanet(fStatics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0,
                               situation.AsSituation());
  fEarth = new CountingSeriesPlanet(fStatics.Make(kEarthID, kSunID, kPlanetType, 4.26e-5), situation, 1.0);
  fMoon = new CountingOrbitPlanet(fStatics.Make(kMoonID, kEarthID, kMoonType, 1.16e-5), situation, 0.00257);
  fEarth->SetParent(fSun);
  fMoon->SetParent(fEarth);
  situation.SetRootPlanet(fSun);
}

// The destructor body runs before fStatics is destroyed, so the descriptions still exist while the
// Sun is deleted.
SunEarthMoon::~SunEarthMoon() { delete fSun; }

bool FakeScene::CoordSphere2Window(CoordinateSystemEnum, TCartesian const& d, FPoint& out) {
  // FPoint takes v first. With 3000 pixels per radian, a direction 0.01 radian towards +y lands at
  // h = 430. The point is written even when the result is false.
  out = FPoint(float(300.0 - fPixelsPerRadian * std::atan2(d.z, d.x)),
               float(400.0 + fPixelsPerRadian * std::atan2(d.y, d.x)));
  return d.x > 0.0;
}

void FakeScene::CoordSphere2CentreOffset(CoordinateSystemEnum, TCartesian const& d, FPoint& out, bool& visible) {
  out = FPoint(float(-fPixelsPerRadian * std::atan2(d.z, d.x)), float(fPixelsPerRadian * std::atan2(d.y, d.x)));
  visible = d.x > 0.0;
}

// The centre must match the 300 and 400 in CoordSphere2Window.
CWindowRect FakeScene::Window() const {
  CWindowRect window;
  window.fCentreV = 300;
  window.fCentreH = 400;
  window.fRadius = 400;
  window.fViewRect = QDRect(0, 0, 600, 800);
  return window;
}

// Returns the first match; a later Insert may reallocate the entries and invalidate the pointer.
const TPlanetToDraw* RecordingDrawList::Find(PlanetID id) const {
  for (const auto& entry : fEntries)
    if (entry.fPlanet != nullptr && entry.fPlanet->GetPlanetID() == id) return &entry;
  return nullptr;
}
