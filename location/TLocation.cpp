/*
 * Caches an observer's heliocentric position and alt-azimuth matrix, and recomputes them only when
 * they are read after a change. SetSituation attaches the location to a situation's broadcaster;
 * the messages that arrive from there just set the invalid flag, and the reading methods call
 * ValidateLocation, which runs the derived kind's calculations before a value is handed out.
 * Around that cache sit the name's stream and value-list forms, the info rows, the local-time
 * defaults and a drawn change of elevation. The destructor first parts from the followers, then
 * announces its end, then leaves the broadcaster.
 */
#include "location/TLocation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bodies/TDynamicPlanet.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationAssociationMixin.h"
#include "location/TLocationMessage.h"
#include "location/TLocationServices.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"

namespace {

// The last stream version that keeps the custom name in a fixed 32-byte field.
constexpr long kLastFixedNameVersion = 20;
constexpr int kFixedNameBytes = 32;
constexpr double kMinElevationStep = 0.01;  // metres

}  // namespace

TOpenGLTexture* TLocation::sSpaceSuitTexture = nullptr;
std::vector<TLocation*> TLocation::sRecentLocations;

namespace {

// The recent list holds one reference to each of its locations: those still listed when
// the program ends are released then (made after the list, so it goes before the list).
struct RecentLocationsOwner {
  ~RecentLocationsOwner() {
    std::vector<TLocation*> left;
    // The shared list is emptied before the first Release, so whatever a dying location runs sees
    // an empty list and not one that is being walked.
    left.swap(TLocation::sRecentLocations);
    for (TLocation* location : left)
      if (location != nullptr) location->Release();
  }
} sRecentLocationsOwner;

}  // namespace

TLocation::TLocation() = default;

TLocation::TLocation(LStream* stream) { ReadCustomName(stream, TLocationServices::Get().GetVersionBeingRead()); }

// A copy starts invalid and without a situation, so it hands out the copied position and matrix as
// they stand until SetSituation gives it something to recompute from. The observer member is left
// to its own initializer, because it must refer to the copy and not to the other location.
TLocation::TLocation(const TLocation& other)
    : LBroadcaster(),
      LListener(),
      TRetainReleaseMixin(),
      TTimeLocation(),
      fCustomName(other.fCustomName),
      fLocationKind(other.fLocationKind),
      fHelioJ2000(other.fHelioJ2000),
      fTimeZoneSeconds(other.fTimeZoneSeconds),
      fJ2000ToAltAz(other.fJ2000ToAltAz) {}

TLocation::~TLocation() {
  // Each follower leaves the list through RemoveAssociation as it drops the location.
  while (!fAssociations.empty()) {
    TLocationAssociationMixin* follower = fAssociations.front();
    follower->SetLocation(nullptr);
    // A follower that did not remove itself is taken out here; otherwise the loop would meet the
    // same one at the front again and never end. The pointer is only compared, not followed, after
    // the call.
    if (!fAssociations.empty() && fAssociations.front() == follower) fAssociations.erase(fAssociations.begin());
  }
  // The derived part of the object is already destroyed at this point, so a receiver of the
  // message may compare the pointer but must not call the pure virtual methods through it.
  TLocationMessage dying(msg_LocationDying, this);
  BroadcastMessage(dying);
  if (TLocationSituation* situation = GetLocationSituation()) {
    if (LBroadcaster* broadcaster = situation->GetSituationBroadcaster()) broadcaster->RemoveListener(this);
  }
}

TLocationSituation* TLocation::GetLocationSituation() const { return TLocationSituation::From(fSituation); }

// ---- class and persistence

OSType TLocation::GetClassID() const { return kClassID; }

bool TLocation::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return false;
  LStr255 name;
  if (!list->Get(GetLocationListItem(kLocationKeyStrings, kKeyCustomName), name)) return false;
  fCustomName = name;
  return true;
}

void TLocation::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  list->Set(GetLocationListItem(kLocationKeyStrings, kKeyCustomName), fCustomName, 0);
  LStr255 displayName;
  // GetLocationName is virtual, so a derived kind stores the name it builds; the base writes the
  // custom name under both keys.
  GetLocationName(displayName, 0);
  list->Set(GetLocationListItem(kLocationKeyStrings, kKeyDisplayName), displayName, 0);
}

void TLocation::RefreshFromStream(LStream* stream) {
  ReadCustomName(stream, TLocationServices::Get().GetVersionBeingRead());
  MarkInvalid();
}

// The class identifier goes first so that a reader can choose the kind to make. The stream
// constructor begins at the name, so the identifier must already have been read by then.
void TLocation::WriteSelf(LStream* stream, long version) {
  stream->WriteUInt32(GetClassID());
  WriteCustomName(stream, version);
}

void TLocation::ReadCustomName(LStream* stream, long version) {
  if (version <= kLastFixedNameVersion) {
    unsigned char field[kFixedNameBytes];
    stream->ReadBlock(field, kFixedNameBytes);
    const void* zero = std::memchr(field, 0, kFixedNameBytes);
    // The name ends at the first zero byte, or fills the field when there is none: "Rome" and a
    // zero give length 4, while 32 characters without a zero give length 32.
    const int length = zero ? static_cast<int>(static_cast<const unsigned char*>(zero) - field) : kFixedNameBytes;
    fCustomName.Assign(field, static_cast<UInt8>(length));
  } else {
    // One length byte and at most 255 characters, the largest length that byte can express.
    unsigned char name[256];
    stream->ReadPString(name);
    fCustomName.Assign(static_cast<ConstStringPtr>(name));
  }
}

void TLocation::WriteCustomName(LStream* stream, long version) const {
  if (version <= kLastFixedNameVersion) {
    // The zero fill ends a short name for the reader. A name of 40 characters loses its last 8,
    // and one of exactly 32 has no zero after it, which ReadCustomName accepts.
    unsigned char field[kFixedNameBytes] = {};
    std::memcpy(field, fCustomName.ConstTextPtr(), std::min<int>(fCustomName.Length(), kFixedNameBytes));
    stream->WriteBlock(field, kFixedNameBytes);
  } else {
    stream->WritePString(fCustomName);
  }
}

// ---- drawing and the view

void TLocation::DrawDashboard(TLocationScene*, QDPoint&) {}

void TLocation::GetWayPointLocation(CoordinateSystemEnum system, TCartesian& out) { GetLocationXYZ(system, out); }

double TLocation::GetWayPointElevation() { return GetElevation(); }

void TLocation::GetDescriptor(LStr255&) {}

void TLocation::GetLocationName(LStr255& out, unsigned char) { out = fCustomName; }

// The two optional results are not written, so a caller that passes them must set them beforehand.
void TLocation::GetSky(RGBColor& sky, RGBColor& halo, SInt16& level, double*, double*) {
  sky = RGBColor{0, 0, 0};
  halo = RGBColor{0, 0, 0};  // the halo colour in darkness
  level = 32767;
}

bool TLocation::IsEarth() const { return false; }

TDynamicPlanet* TLocation::GetPlanet() { return nullptr; }

PlanetID TLocation::GetPlanetID() const { return kNoPlanetID; }

bool TLocation::HasAtmosphere() { return false; }

TOpenGLTexture* TLocation::GetBodySuitInformation() {
  // One texture serves all locations. A load that returns null is tried again at the next call.
  if (sSpaceSuitTexture == nullptr) {
    sSpaceSuitTexture = TLocationServices::Get().LoadTexture(kFolderStrings, 1, kTextureNameStrings, 2);
  }
  return sSpaceSuitTexture;
}

double TLocation::GetHorizonAngle(TLocationScene*) const { return -kPi / 2.0; }

// Changes only set the flag here; the calculation waits for the next read, so several messages in
// a row cost one recalculation.
void TLocation::ListenToMessage(const TMessage* message) {
  switch (message->GetMessage()) {
    case msg_SituationLocationChanged:
    case msg_LocationMoved:
    case msg_LocationLatLongChanged:
    case msg_LocationElevationChanged:
    case msg_DateWillBeAnnounced:
      MarkInvalid();
      break;
    case msg_BroadcasterDied: {
      // The situation is going away without having dropped this location: forget it
      // rather than keep a dangling pointer.
      TLocationSituation* situation = GetLocationSituation();
      auto dying = static_cast<const TBraodcasterMessage*>(message);
      // The death of some other broadcaster leaves the link to the situation alone.
      if (situation && dying->GetBroadcaster() == situation->GetSituationBroadcaster()) {
        fSituation = nullptr;
        MarkInvalid();
      }
      break;
    }
    default:
      break;
  }
}

bool TLocation::NeedClosestSelections(TLocationScene*, QDRect&, QDRect&) { return false; }

// ---- position and elevation

void TLocation::SetElevationWithHorizonPinning(double metres, TLocationScene*) { SetElevation(metres, 1); }

double TLocation::GetMinElevation() const { return 1.0; }

bool TLocation::InsidePlanet() const { return false; }

double TLocation::GetElevationStep(TLocationScene* scene, unsigned char up) const {
  if (scene == nullptr) return 0.0;
  // Inside a planet a rise goes straight to an elevation of 1 metre: from -5 the step is 1 - (-5)
  // = 6. Sinking further gives 0.
  if (InsidePlanet()) return up ? 1.0 - GetElevation() : 0.0;
  TLocationServices& services = TLocationServices::Get();
  const double frameTime = scene->GetFrameToFrameTime();
  double elevation = GetElevation();
  ConstrainDouble_tToRange(elevation, 1.0, kUniverseSizeMetres);
  // The speed grows with the elevation: at 1000 metres the scale is 2000, so a frame time of 0.05
  // and a rate of 1 give a step of 100 metres. Below 4 metres the scale stays at 8, which keeps
  // the movement near the ground from dying away.
  double scale = 2.0 * elevation;
  ConstrainDouble_tToRange(scale, 8.0, kUniverseSizeMetres / 10.0);
  const double rate = up ? services.GetUpwardElevationRate() : -services.GetDownwardElevationRate();
  double step = frameTime * scale * rate;
  if (services.IsShiftKeyDown()) {
    step *= 4.0;
  } else if (services.IsOptionKeyDown()) {
    step *= 0.25;
  }
  // A frame time near zero would give almost no movement; the smallest step still goes in the
  // direction asked for.
  if (std::fabs(step) < kMinElevationStep) step = up ? kMinElevationStep : -kMinElevationStep;
  return step;
}

void TLocation::AnimateSpaceshipElevationChange(TLocationScene* scene, double goalMetres) {
  if (scene == nullptr) return;
  // A goal of at least 1 metre keeps the divisions by it below valid.
  const double goal = std::max(goalMetres, 1.0);
  const double start = GetElevation();
  // A change of less than a tenth of the goal is not animated: for a goal of 1000, a start of 950
  // gives 0.05 and returns, while 1200 gives 0.2 and goes on.
  if (std::fabs(1.0 - start / goal) < 0.1) return;
  const bool up = goal > start;
  // A refusal returns before anything has changed. Once this has succeeded, every way out must
  // pass CleanUpForZoomEtc at the end.
  if (!scene->SetUpScreenForZoomEtc()) return;

  TLocationProjector* projector = scene->GetProjector();
  TPolar gaze(0.0, 0.0, 1.0);
  if (projector) projector->GetGazePolarAltAz(gaze);
  double azimuth = modpi2(gaze.phi);
  double altitude = gaze.theta;
  TDynamicPlanet* planet = GetPlanet();
  // Metres, like the elevation it is added to. Without a planet the radius is 0, which puts the
  // horizon below at -pi/2, straight down.
  const double radius = planet ? planet->GetRadius() * kMetresPerAU : 0.0;
  const bool decreasing = azimuth < kPi;  // turn toward north the shorter way

  SInt16 bail = 0;
  while (bail == 0) {
    const double now = GetElevation();
    // The test is on passing the goal and not on meeting it, since a step rarely lands on it
    // exactly; the last step may end a little beyond.
    if (up ? now >= goal : now <= goal) break;
    SetElevation(now + GetElevationStep(scene, up ? 1 : 0), 1);
    const double elevation = GetElevation();
    // Sets how fast the gaze turns. While rising it grows towards 1, so most of the turn comes
    // late; while sinking it starts above 1, and the limits below catch the overshoot.
    const double f = elevation / goal;
    scene->DrawForZoomEtc(2);
    bail = scene->ShouldBail();
    double ratio = radius / (radius + elevation);
    ConstrainDouble_tToRange(ratio, 0.0, 1.0);
    // The horizon drops as the observer rises: at elevation 0 the ratio is 1 and the horizon 0; at
    // one radius up the ratio is 0.5 and the horizon pi/6 - pi/2, or 60 degrees below level.
    const double horizon = std::asin(ratio) - kPi / 2.0;
    // This can only lower the gaze; a gaze that is already below the horizon is lifted to it by
    // the limit on the next line.
    altitude -= std::fabs(altitude - horizon) * (0.01 + f);
    ConstrainDouble_tToRange(altitude, horizon, kPi / 2.0);
    // The angle left to north, whichever side it is on: 350 degrees gives 10, and 90 gives 90. The
    // range limit below stops the turn at north instead of letting it run past.
    const double d = kPi - std::fabs(azimuth - kPi);
    azimuth += (decreasing ? -d : d) * (0.001 + f);
    ConstrainDouble_tToRange(azimuth, 0.0, 2.0 * kPi);
    if (projector) projector->SetGazePolar(kLocalCoordinates, TPolar(azimuth, altitude, 1.0), 0);
  }
  // A bail value of 2 jumps to the finished state and draws it once; any other nonzero value
  // leaves the elevation and gaze where the animation stopped.
  if (bail == 2) {
    SetElevation(goal, 1);
    scene->DrawForZoomEtc(2);
    if (projector) projector->SetGazePhi(kLocalCoordinates, 0.0, 0);
  }
  scene->CleanUpForZoomEtc();
}

// ---- info rows

void TLocation::MakeInfoAtoms(TSituation* situation, TLocationInfoAtoms* atoms) {
  MakeInfoAtom(kAtomLocationName, situation, atoms);
  if (!TLocationServices::Get().HasCobaltFeatures()) return;
  for (UInt32 type : {kAtomHelioX, kAtomHelioY, kAtomHelioZ, kAtomSunDistance, kAtomHelioLatitude,
                      kAtomHelioLongitude}) {
    MakeInfoAtom(type, situation, atoms);
  }
}

void TLocation::MakeInfoAtom(UInt32 type, TSituation*, TLocationInfoAtoms* atoms) {
  if (atoms == nullptr) return;
  // The place of the row's title in the string list. A type without one here adds no row.
  short item = 0;
  switch (type) {
    case kAtomLocationName: item = 1; break;
    case kAtomHelioX: item = 4; break;
    case kAtomHelioY: item = 5; break;
    case kAtomHelioZ: item = 6; break;
    case kAtomSunDistance: item = 7; break;
    case kAtomHelioLatitude: item = 8; break;
    case kAtomHelioLongitude: item = 9; break;
    default: return;
  }
  atoms->AppendLocationAtom(type, 9, GetLocationListItem(kLocationAtomTitles, item), this);
}

void TLocation::GetAtomDescriptor(unsigned long type, LStr255& text, bool) {
  if (type == kAtomLocationName) {
    GetLocationName(text, 1);
    return;
  }
  // Other types leave before ValidateLocation, so asking for them causes no recalculation.
  if (type != kAtomHelioX && type != kAtomHelioY && type != kAtomHelioZ && type != kAtomSunDistance &&
      type != kAtomHelioLatitude && type != kAtomHelioLongitude) {
    return;
  }
  ValidateLocation();
  // The conversion works on a copy, because the cached position must stay in J2000 equatorial
  // form. Without a location situation the rows show those unconverted values.
  TCartesian v = fHelioJ2000;
  if (TLocationSituation* situation = GetLocationSituation()) {
    situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kEclipticCoordinates, v, v);
  }
  const TPolar polar(v);
  switch (type) {
    case kAtomHelioX: UStrings::Distance2String(v.x * kMetresPerAU, 9, text, kAutomaticDistanceUnit, 1); break;
    case kAtomHelioY: UStrings::Distance2String(v.y * kMetresPerAU, 9, text, kAutomaticDistanceUnit, 1); break;
    case kAtomHelioZ: UStrings::Distance2String(v.z * kMetresPerAU, 9, text, kAutomaticDistanceUnit, 1); break;
    case kAtomSunDistance:
      UStrings::Distance2String(v.GetLength() * kMetresPerAU, 9, text, kAutomaticDistanceUnit, 1);
      break;
    case kAtomHelioLatitude: UStrings::Angle2StringAccurate(polar.theta, text, 9, 0); break;
    case kAtomHelioLongitude: UStrings::Angle2StringAccurate(polar.phi, text, 9, 0); break;
    default: break;
  }
}

// ---- local time

double TLocation::GetLocalTime() {
  TLocationSituation* situation = GetLocationSituation();
  // Without a situation the date is a fixed one, so a detached location still gives a usable time:
  // a local delta of 0.25 would make it 2451545.25.
  const double date = situation ? situation->GetTime()->GetJulianDate() : 2451545.0;
  return date + GetLocalDelta();
}

double TLocation::GetLocalDelta() { return 0.0; }

double TLocation::GetLocalDeltaAt(double) { return GetLocalDelta(); }

void TLocation::GetCivilDate(OstrelDateTimeRec& out) {
  TLocationSituation* situation = GetLocationSituation();
  UTimeUtilities::Julian2Civil(situation ? situation->GetTime()->GetJulianDate() : 2451545.0, out);
}

double TLocation::Civil2Julian(const OstrelDateTimeRec& date) { return UTimeUtilities::Civil2Julian(date); }

bool TLocation::HasLocalTime(unsigned char* dst) const {
  if (dst) *dst = 0;
  return false;
}

bool TLocation::GetDST() { return false; }

void TLocation::SetDST(unsigned char) {}

void TLocation::AdjustTimeToLocal(double& julianDate) { julianDate += GetLocalDelta(); }

// The delta is taken at the date before it is shifted, so the argument must still be universal
// time; calling this twice would add a delta twice.
void TLocation::AdjustTimeToLocalAt(double& julianDate) { julianDate += GetLocalDeltaAt(julianDate); }

void TLocation::SetTimeZoneSeconds(long seconds) {
  const SInt32 value = static_cast<SInt32>(seconds);
  // Compared after the narrowing, so setting the same offset again sends no message. The cached
  // position does not depend on the offset and stays valid.
  if (value == fTimeZoneSeconds) return;
  fTimeZoneSeconds = value;
  TLocationMessage message(msg_LocationTimeZoneChanged, this);
  BroadcastMessage(message);
}

// ---- situation and validity

void TLocation::SetSituation(TSituation* situation) {
  if (TLocationSituation* old = GetLocationSituation()) {
    if (LBroadcaster* broadcaster = old->GetSituationBroadcaster()) broadcaster->RemoveListener(this);
    // Detach first, so that the situation dropping this location does not come back here
    // for the same situation.
    fSituation = nullptr;
    // Checked because the old situation may hold another location by now, which must not be
    // dropped.
    if (old->GetLocation() == this) old->DropLocation();
  }
  // Null is allowed and leaves the location detached. The new situation is not told here that it
  // has this location; that side of the link is the caller's.
  fSituation = situation;
  MarkInvalid();
  if (TLocationSituation* now = GetLocationSituation()) {
    if (LBroadcaster* broadcaster = now->GetSituationBroadcaster()) broadcaster->AddListener(this);
  }
}

void TLocation::DisplayInfo(TLocationInfoLayer*, TLocationInfoAtoms*) {}

TSituation* TLocation::GetSituation() { return fSituation; }

void TLocation::MarkInvalid() { fInvalid = 1; }

void TLocation::MarkValid() { fInvalid = 0; }

SInt16 TLocation::GetEditingID() { return kNoEditingPane; }

void TLocation::ValidateLocation() {
  // Without a situation the flag stays set and the readers get the last stored values, which a
  // later SetSituation lets them replace.
  if (!fInvalid || fSituation == nullptr) return;
  TLocationSituation* situation = GetLocationSituation();
  auto invalidateLocalizer = [situation] {
    if (situation) situation->InvalLocalizer();
  };
  invalidateLocalizer();
  // The flag is cleared only at the end, so the kinds' calculations called from here must not use
  // the validating readers such as GetLocationXYZ: that would start this method again from the
  // top.
  RecalculateMatrices();
  InternalCalculateHelioEquatorial(fHelioJ2000);
  // The localizer builds its frames from the matrix; a second pass lets kinds whose
  // orientation depends on the new position settle.
  invalidateLocalizer();
  RecalculateMatrices();
  // Drops whatever the localizer built from the first matrix, so its next use starts from the
  // final one.
  invalidateLocalizer();
  MarkValid();
}

void TLocation::GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) {
  ValidateLocation();
  out = fHelioJ2000;
  if (system == kJ2000Coordinates) return;
  // If there is no location situation to convert with, the result stays in J2000 coordinates
  // whatever system was asked for.
  if (TLocationSituation* situation = GetLocationSituation()) {
    situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, system, out, out);
  }
}

double TLocation::GetDistanceFromSun() {
  // The distance is stored by InternalCalculateHelioEquatorial along with the position, so it goes
  // stale and is renewed together with it.
  ValidateLocation();
  return fDistanceFromSun;
}

void TLocation::GetRotationMatrixJ2000ToAltAz(TMatrix& out) {
  ValidateLocation();
  out = fJ2000ToAltAz;
}

void TLocation::SetCustomLocationName(const LStr255& name) { fCustomName = name; }

void TLocation::AddAssociation(TLocationAssociationMixin* follower) {
  // Null and repeated followers are ignored, so each one is listed once and is told once when the
  // location dies.
  if (follower && std::find(fAssociations.begin(), fAssociations.end(), follower) == fAssociations.end()) {
    fAssociations.push_back(follower);
  }
}

void TLocation::RemoveAssociation(TLocationAssociationMixin* follower) {
  // A follower that is not listed changes nothing, so removing twice does no harm.
  fAssociations.erase(std::remove(fAssociations.begin(), fAssociations.end(), follower), fAssociations.end());
}

// ---- the observer as the bodies see it

void TLocation::Observer::GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) {
  // The call goes through the owner, so the bodies get a validated position. The other answers are
  // forwarded too, and the kinds' overrides supply them.
  fOwner.GetLocationXYZ(system, out);
}

PlanetID TLocation::Observer::GetPlanetID() { return fOwner.GetPlanetID(); }

bool TLocation::Observer::IsEarth() { return fOwner.IsEarth(); }

double TLocation::Observer::GetElevation() { return fOwner.GetElevation(); }

bool TLocation::Observer::HasLocalTime() { return fOwner.HasLocalTime(nullptr); }

bool TLocation::Observer::IsStationary() {
  // Decided by the stored kind and not by a virtual call, so a new kind that stays fixed in space
  // has to be added here.
  return fOwner.GetLocationKind() == kStationaryLocationKind || fOwner.GetLocationKind() == kSpaceShipLocationKind;
}
