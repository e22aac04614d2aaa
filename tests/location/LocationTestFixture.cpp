/*
 * Fakes that let location code run without the application. A TSituation pointer here is a
 * FakeSituation address under another type: AsSituation makes it, and the resolvers turn it back
 * only while that address is in a shared set of live situations. Time and location messages reach
 * FakeSituation::ListenToMessage, which raises the computation stamp and rebroadcasts them.
 * TestBodies hangs a small tree of bodies on a situation, so it must be destroyed before that
 * situation. Services, the static root planet and TZ are process-wide, so the objects that set
 * them also reset them on destruction.
 */
#include "LocationTestFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "location/TLocationMessage.h"
#include "tests/support/Text.h"

namespace {

std::set<FakeSituation*>& LiveSituations() {
  static std::set<FakeSituation*> situations;
  return situations;
}

// Compares the address with the live set before anything reads through it, so a pointer to a
// destroyed situation gives null instead of a stale object.
FakeSituation* Resolve(TSituation* s) {
  auto* candidate = reinterpret_cast<FakeSituation*>(s);
  return LiveSituations().count(candidate) != 0 ? candidate : nullptr;
}

// Two wrappers are needed because the two bases lie at different offsets in a FakeSituation: the
// implicit conversion on return adjusts the pointer for each, and null stays null.
TLocationSituation* ResolveLocation(TSituation* s) { return Resolve(s); }
TPlanetSituation* ResolvePlanet(TSituation* s) { return Resolve(s); }

class FakeJoystick : public TLocationJoystick {
 public:
  explicit FakeJoystick(std::vector<double> axes) : fAxes(std::move(axes)) {}
  bool IsFound() const override { return true; }
  double GetAxisPosition(UInt16 axis) override { return axis < fAxes.size() ? fAxes[axis] : 0.0; }
  std::vector<double> fAxes;
};

// Walks the tree for the body of that identifier.
TDynamicPlanet* FindIn(TFamilyObject* node, PlanetID id) {
  if (node == nullptr) return nullptr;
  // A matching node that is not a TDynamicPlanet gives null, which the caller's loop treats as not
  // found, so the search goes on with the next sibling.
  if (node->GetPlanetID() == id) return dynamic_cast<TDynamicPlanet*>(node);
  for (TFamilyObject* child : node->GetChildren()) {
    if (TDynamicPlanet* found = FindIn(child, id)) return found;
  }
  return nullptr;
}

// The parent id is only recorded here. The link in the tree is made later by SetParent, which the
// callers must do for each body but the root.
TStaticPlanet* MakeStatic(PlanetID id, PlanetID parent, PlanetType type, double radiusAU, const char* name) {
  auto body = new TStaticPlanet(id, parent);
  body->SetPlanetType(type);
  body->SetRadius(radiusAU);
  LStr255 text(name);
  body->SetEnglishName(text);
  return body;
}

// Kilometres divided by kilometres per AU, about 4.2635e-5. Radii given in metres below are
// divided by 149597870660.0 instead.
constexpr double kEarthRadiusAU = 6378.14 / 149597870.66;

}  // namespace

int MessageRecorder::Count(SInt32 code) const {
  return static_cast<int>(std::count(fMessages.begin(), fMessages.end(), code));
}

// ---------------------------------------------------------------- services

bool FakeServices::IsKeyDown(UInt16 key) {
  return std::find(fKeysDown.begin(), fKeysDown.end(), key) != fKeysDown.end();
}

// The index is raised by one so that the first file is not a null pointer, which means not found.
// With two names, the second comes back as pointer value 2.
TSceneryFile* FakeServices::GetSceneryFile(const LStr255& name) {
  for (std::size_t k = 0; k < fSceneryFiles.size(); ++k) {
    if (Text(name) == fSceneryFiles[k]) return reinterpret_cast<TSceneryFile*>(k + 1);
  }
  return nullptr;
}

// Undoes the numbering of GetSceneryFile: pointer value 2 reads entry 1. Null and values past the
// list give an empty name, so the pointer is never dereferenced.
void FakeServices::GetSceneryPrettyName(TSceneryFile* file, LStr255& out) {
  const std::size_t k = reinterpret_cast<std::size_t>(file);
  out = (k >= 1 && k <= fSceneryFiles.size()) ? fSceneryFiles[k - 1].c_str() : "";
}

// The axes are copied into the joystick, so changing fJoystickAxes later affects only joysticks
// made after that.
std::unique_ptr<TLocationJoystick> FakeServices::NewJoystick() {
  if (fJoystickAxes.empty()) return std::make_unique<TLocationJoystick>();
  return std::make_unique<FakeJoystick>(fJoystickAxes);
}

ScopedServices::ScopedServices() : fServices(new FakeServices) { TLocationServices::Set(fServices); }

// Nothing is deleted here, since the installation owns the object. References got through this
// scope must not be used afterwards.
ScopedServices::~ScopedServices() { TLocationServices::Set(nullptr); }

// ---------------------------------------------------------------- scene

void FakeProjector::GetCoord2GazeMatrixFloat(CoordinateSystemEnum system, TMatrix& out) {
  // The matrix is the same for every system, so this record is how a test can tell which system
  // was asked for.
  fMatrixRequests.push_back(system);
  out = TMatrix(0.25, TMatrix::kXAxis);  // some gaze turned away from the frame
}

SInt16 FakeScene::ShouldBail() {
  if (fBails.empty()) return 0;
  const SInt16 bail = fBails.front();
  fBails.erase(fBails.begin());
  return bail;
}

// ---------------------------------------------------------------- situation

FakeSituation::FakeSituation() {
  // The address has to be in the set before anyone resolves this situation; until then the
  // resolvers answer null for it.
  LiveSituations().insert(this);
  TLocationSituation::SetResolver(&ResolveLocation);
  TPlanetSituation::SetResolver(&ResolvePlanet);
  // The flow is stopped before the situation starts listening, so it hears no message from this
  // change.
  fTime.SetFlowState(kFlowStopped);
  fTime.AddListener(this);
}

FakeSituation::~FakeSituation() {
  if (fLocation) {
    // The member is cleared before the location is unbound and released, so anything that calls
    // back meanwhile finds no location and cannot release it twice.
    TLocation* location = fLocation;
    fLocation = nullptr;
    location->SetSituation(nullptr);
    location->Release();
  }
  // Comes after the location is let go, so the location can still resolve its situation while it
  // is being unbound.
  LiveSituations().erase(this);
  // All live situations share the resolvers, so they are removed only with the last one.
  if (LiveSituations().empty()) {
    TLocationSituation::SetResolver(nullptr);
    TPlanetSituation::SetResolver(nullptr);
  }
}

TSituation* FakeSituation::AsSituation() { return reinterpret_cast<TSituation*>(this); }

// Replaces the held location, letting the old one go in the same order as the destructor. Null
// just empties the situation.
void FakeSituation::TakeLocation(TLocation* location) {
  if (fLocation) {
    TLocation* old = fLocation;
    fLocation = nullptr;
    old->SetSituation(nullptr);
    old->Release();
  }
  fLocation = location;
  if (location == nullptr) return;
  // Listening starts before the binding, so messages sent by SetSituation or MarkInvalid already
  // reach this situation.
  location->AddListener(this);
  location->SetSituation(AsSituation());
  location->MarkInvalid();
}

// Gives up the reference without calling SetSituation(nullptr), unlike TakeLocation.
void FakeSituation::DropLocation() {
  TLocation* old = fLocation;
  fLocation = nullptr;
  if (old) old->Release();
}

void FakeSituation::ListenToMessage(const TMessage* message) {
  const SInt32 code = message->GetMessage();
  // A dying location is forgotten without Release, as its life is already ending. The comparison
  // keeps the held location when a different one dies.
  if (code == msg_LocationDying) {
    auto dying = static_cast<const TLocationMessage*>(message);
    if (dying->fLocation == fLocation) fLocation = nullptr;
    return;
  }
  if (code == msg_LocationPlanetChanged) return;  // only for the location's own listeners
  // The stamp rises before the message is passed on, so listeners that compare stamps see the new
  // value: from 7, a msg_LocationMoved is heard with the stamp at 8. Codes found only in the
  // second list, such as msg_DateWasSet, are passed on with the stamp unchanged.
  if (code == msg_LocationMoved || code == msg_LocationLatLongChanged || code == msg_LocationElevationChanged ||
      code == msg_DateWillBeAnnounced || code == msg_LocationDSTChanged) {
    ++fStamp;
  }
  if (code == msg_LocationMoved || code == msg_LocationLatLongChanged || code == msg_LocationElevationChanged ||
      code == msg_DateWillBeAnnounced || code == msg_DateWasSet || code == msg_LocationTimeZoneChanged ||
      code == msg_FlowStateChanged || code == msg_LocationMovedWithDate || code == msg_LocationDSTChanged) {
    BroadcastMessage(*message);
  }
}

void FakeSituation::CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to,
                                                 const TCartesian& in, TCartesian& out) {
  // Through J2000: equator of date by precession, ecliptic of date by the obliquity, the
  // local frame by the location's own matrix.
  TMatrix precess, back, ecliptic;
  fTime.GetPrecessMatrixFloat(precess, 0);
  fTime.GetPrecessMatrixFloat(back, 1);
  fTime.GetEclipticMatrixFloat(ecliptic);
  TMatrix altAz;
  if (fLocation) fLocation->GetRotationMatrixJ2000ToAltAz(altAz);
  // Working on a copy lets in and out be the same object.
  TCartesian v = in;
  // First step, into J2000. The ecliptic matrix leads from ecliptic to equator of date, so it is
  // applied before the precession is undone. Systems not listed are taken as J2000 already.
  switch (from) {
    case kJNowCoordinates: v = back * v; break;
    case kEclipticCoordinates: v = back * (ecliptic * v); break;
    case kLocalCoordinates: v.InverseMatrixTimesVector(altAz, v); break;
    default: break;
  }
  // Second step, out of J2000, with the inverse operations in reverse order. From kJNowCoordinates
  // to kEclipticCoordinates the vector goes through back, precess and then the inverse of
  // ecliptic.
  switch (to) {
    case kJNowCoordinates: v = precess * v; break;
    case kEclipticCoordinates:
      v = precess * v;
      v.InverseMatrixTimesVector(ecliptic, v);
      break;
    case kLocalCoordinates: v = altAz * v; break;
    default: break;
  }
  out = v;
}

TDynamicPlanet* FakeSituation::FindPlanet(PlanetID planetID) { return FindIn(fRoot, planetID); }

TDynamicPlanet* FakeSituation::FindPlanetByNameAndType(const LStr255& name, PlanetType type) {
  return fRoot ? fRoot->FindByNameAndType(name, type) : nullptr;
}

// When it returns false the outputs are left untouched, so callers must not read them.
// GetHorizonOptions follows the same rule.
bool FakeSituation::GetDaylight(bool& on, double& fade) {
  if (!fHasBackground) return false;
  on = fDaylightOn;
  fade = fDaylightFade;
  return true;
}

bool FakeSituation::GetHorizonOptions(bool& layerOn, bool& horizonOn, bool& labelsOn, SInt16& translucency) {
  if (!fHasHorizonOptions) return false;
  layerOn = fPlanetLayerOn;
  horizonOn = fHorizonOn;
  labelsOn = fHorizonLabelsOn;
  translucency = fTranslucency;
  return true;
}

// ---------------------------------------------------------------- bodies

FakeBody::FakeBody(TStaticPlanet* description, FakeSituation& situation, const TCartesian& offset)
    : TDynamicPlanet(description, description->GetPlanetID(), description->GetParentID(), situation.AsSituation()),
      fOffset(offset) {}

void FakeBody::UpdatePosition(double) {
  // Marks the position as computed for the requested time. The vector is relative to the parent
  // and the same at any time.
  fComputedTime = fRequestedTime;
  fMotherPlanetVector = fOffset;
  fRequestedPrecision = 0.0;
  fAchievedPrecision = 0.0;
}

void FakeBody::CalculatePlanetMatrixFloat(TMatrix& out, double T) const {
  out = TMatrix(RotationAngle(T), TMatrix::kZAxis);
}

void FakeBody::GetPlanetMatrixFloat(double T, TPolar const& place, TMatrix& out) {
  TDynamicPlanet::GetPlanetMatrixFloat(T, place, out);
}

// Longitude is added, so it counts positive eastwards. For the Earth of TestBodies at T = 0 and
// longitude 0 the angle is 4.89496 radians, or about 18.697 hours.
double FakeBody::GetLST(double T, double longitude) const { return modpi2(RotationAngle(T) + longitude); }

TestBodies::TestBodies(FakeSituation& situation) : fSituation(situation) {
  fSunStatic = MakeStatic(kSunID, 0, kSunType, 0.0046524, "Sun");
  TStaticPlanet* earth = MakeStatic(kEarthID, kSunID, kPlanetType, kEarthRadiusAU, "Earth");
  TStaticPlanet* moon = MakeStatic(kMoonID, kEarthID, kMoonType, 1737.4 / 149597870.66, "Moon");
  TStaticPlanet* mars = MakeStatic(6, kSunID, kPlanetType, 3396.19 / 149597870.66, "Mars");
  TStaticPlanet* satellite = MakeStatic(50, kEarthID, kSatelliteType, 10.0 / 149597870660.0, "Station");
  TStaticPlanet* rock = MakeStatic(60, kSunID, kAsteroidType, 1500.0 / 149597870660.0, "Rock");
  earth->SetParent(fSunStatic);
  mars->SetParent(fSunStatic);
  rock->SetParent(fSunStatic);
  moon->SetParent(earth);
  satellite->SetParent(earth);
  TStaticPlanet::SetRootPlanet(fSunStatic);

  fSun = new FakeBody(fSunStatic, situation, TCartesian());
  fEarth = new FakeBody(earth, situation, TCartesian(1.0, 0.0, 0.0));
  fMoon = new FakeBody(moon, situation, TCartesian(0.00257, 0.0, 0.0));
  fMars = new FakeBody(mars, situation, TCartesian(1.5, 0.0, 0.0));
  // Offsets are from the parent's centre: 4.5e-5 AU is about 6732 km, some 354 km above the
  // Earth's radius.
  fSatellite = new FakeBody(satellite, situation, TCartesian(0.0, 4.5e-5, 0.0));
  fRock = new FakeBody(rock, situation, TCartesian(2.5, 0.0, 0.0));
  fEarth->SetParent(fSun);
  fMars->SetParent(fSun);
  fRock->SetParent(fSun);
  fMoon->SetParent(fEarth);
  fSatellite->SetParent(fEarth);
  // The Earth turns once a sidereal day.
  fEarth->fRate = 2.0 * kPi * 36525.0 * 1.00273781191135448;
  // The other bodies keep angle and rate 0, so their body-fixed frames stay aligned with the
  // equatorial frame.
  fEarth->fAngle0 = 4.894961212823756;  // Earth rotation angle at J2000.0
  situation.fRoot = fSun;
}

TestBodies::~TestBodies() {
  // The location goes first, while the bodies it may refer to still exist.
  if (fSituation.fLocation) fSituation.TakeLocation(nullptr);
  // Only the two roots are deleted here, the bodies before the static descriptions they were built
  // from.
  delete fSun;
  fSituation.fRoot = nullptr;
  TStaticPlanet::SetRootPlanet(nullptr);
  delete fSunStatic;
}

// Sets the same static root as TestBodies, and both reset it to null, so a test should hold only
// one of them at a time. The rock here has a radius of 10 km, not 1.5 km, and there is no
// satellite.
StaticTree::StaticTree() {
  fRoot = MakeStatic(kSunID, 0, kSunType, 0.0046524, "Sun");
  TStaticPlanet* earth = MakeStatic(kEarthID, kSunID, kPlanetType, kEarthRadiusAU, "Earth");
  TStaticPlanet* mars = MakeStatic(6, kSunID, kPlanetType, 3396.19 / 149597870.66, "Mars");
  TStaticPlanet* moon = MakeStatic(kMoonID, kEarthID, kMoonType, 1737.4 / 149597870.66, "Moon");
  TStaticPlanet* rock = MakeStatic(60, kSunID, kAsteroidType, 10000.0 / 149597870660.0, "Rock");
  earth->SetParent(fRoot);
  mars->SetParent(fRoot);
  rock->SetParent(fRoot);
  moon->SetParent(earth);
  TStaticPlanet::SetRootPlanet(fRoot);
}

StaticTree::~StaticTree() {
  TStaticPlanet::SetRootPlanet(nullptr);
  delete fRoot;
}

TStaticPlanet* StaticTree::Find(PlanetID id) const { return TStaticPlanet::FindStaticPlanet(id); }

// ---------------------------------------------------------------- info

void RecordingInfoLayer::DrawLine(const LStr255& text) { fLines.push_back(Text(text)); }

void RecordingAtoms::AppendLocationAtom(UInt32 type, UInt32 order, const LStr255& title, TLocation* location) {
  fRows.push_back(Row{type, order, Text(title), location});
}

// The text is not kept, and the null location tells these rows from location rows.
void RecordingAtoms::AppendStaticAtom(UInt32 type, UInt32 order, const LStr255& title, const LStr255&) {
  fRows.push_back(Row{type, order, Text(title), nullptr});
}

std::vector<UInt32> RecordingAtoms::Types() const {
  std::vector<UInt32> types;
  for (const Row& row : fRows) types.push_back(row.type);
  return types;
}

// ---------------------------------------------------------------- helpers

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  const char* old = std::getenv("TZ");
  fHadOld = old != nullptr;
  // Copied before setenv, which may invalidate the pointer from getenv. The separate flag tells a
  // TZ that was set but empty from one that was not set.
  if (old) fOld = old;
  setenv("TZ", zone, 1);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (fHadOld) {
    setenv("TZ", fOld.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

