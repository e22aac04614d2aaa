/*
 * Holds a chosen body as its id, with an optional point on its surface, and answers questions
 * about its place, look and names. Questions about a moment in time go through GetPlanet, which
 * finds the body in the given situation and caches it; names and kind go through GetStaticPlanet,
 * which also works without a situation. The body's position must be brought up to date before it
 * is read, so the geometry methods validate it first. The selection is stored either as a binary
 * record, which keeps the id, or as a value list, which keeps the name and kind; both readers end
 * in RepairPlanetID.
 */
#include "layers/solar_system/TPlanetSelection.h"

#include <cmath>
#include <memory>

#include "bodies/PlanetMagnitude.h"
#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "framework/URegistrar.h"
#include "location/TPlanetLocation.h"
#include "projection/TLocalizer.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSelectionSkyServices.h"

namespace {

// Documents of this version and older hold the planet id as one signed byte.
constexpr long kLastVersionWithByteID = 2;
// Documents of this version and older may name retired ids of three bodies.
constexpr long kLastVersionWithOldIDs = 20;
// Ids up to this are the built-in bodies, whose id is their key.
constexpr UInt32 kLargestBuiltInID = 40;
// Discs this size or smaller (pixels across) are too small to point at a surface place.
constexpr double kSmallestPointableDisc = 105.0;
// Value lists write the surface point in fixed style with 18 places.
constexpr char kFixedStyle = 1;
constexpr short kFixedPlaces = 18;

LStr255 Key(SInt16 field, long number) {
  LStr255 key;
  return TSelection::CreateLabel(kSelectionKeyStrings, field, key, number);
}

LStr255 EnglishNameOf(const TStaticPlanet* body) {
  if (body == nullptr) return LStr255();
  return body->GetEnglishName();
}

// Searches from the root of the static tree; null when no tree is loaded or no body bears the
// name.
TStaticPlanet* FindInTreeByEnglishName(const LStr255& name) {
  TStaticPlanet* root = TStaticPlanet::GetRootPlanet();
  return root != nullptr ? root->FindByNameEnglish(name, true) : nullptr;
}

}  // namespace

bool TPlanetSelection::sCurrentlyDoingGoThere = false;

// Makes the two stored forms readable: Read takes value lists, and ReadStream takes binary
// records, either directly or through the class registry.
void TPlanetSelection::RegisterClass() {
  TSelection::RegisterClass(kPlanetSelectionClassID, &TPlanetSelection::Read);
  TSelection::RegisterStreamClass(kPlanetSelectionClassID, &TPlanetSelection::ReadStream);
  // The Sun's events of the visible-tonight test are a body selection's.
  TSelectionSkyServices::sNewBodySelection = [](PlanetID id) -> TSelection* { return new TPlanetSelection(id); };
  // The class registry reads a record past its class id: the layer id, then the body's
  // fields (documents of the newest version).
  URegistrar::RegisterTheClass(kPlanetSelectionClassID, [](LStream* stream) -> void* {
    // The layer id has to be consumed here so that ReadStream starts at the planet id; ReadStream
    // itself ignores the value.
    NeedBytes(stream, 4);
    const SInt32 layerID = stream->ReadInt32();
    return ReadStream(stream, layerID);
  });
}

TPlanetSelection::TPlanetSelection(PlanetID planetID) : fPlanetID(planetID) { InitFields(); }

TPlanetSelection::TPlanetSelection(TStaticPlanet* staticPlanet)
    : fPlanetID(staticPlanet != nullptr ? staticPlanet->GetPlanetID() : 0) {
  InitFields();
}

// The three menus are left out of the copy because the destructor deletes them, and a shared menu
// would be deleted twice. The cached body is left out too, so the copy looks it up again.
TPlanetSelection::TPlanetSelection(const TPlanetSelection& other)
    : TSelection(other),
      fPlanetID(other.fPlanetID),
      fSurfaceLocation(other.fSurfaceLocation),
      fSurfaceLocationSet(other.fSurfaceLocationSet),
      fHoverType(other.fHoverType) {
  InitFields();
}

// Shared by the constructors. In the copy constructor it runs after the base copy, so these values
// replace whatever the other selection held.
void TPlanetSelection::InitFields() {
  fLayerID = kPlanetSelectionLayerID;
  fLabelPrecedence = kPlanetSelectionLayerID;
  // A body offers no image to add to it.
  fAllowsAddImage = 0;
}

// The menus belong to this selection; deleting one that is null does nothing.
TPlanetSelection::~TPlanetSelection() {
  delete fSurfaceImageMenu;
  delete fOrbitSegmentMenu;
  delete fMissionEventMenu;
}

TSelection* TPlanetSelection::Clone() const { return new TPlanetSelection(*this); }

// A null or a selection of another class fails the cast and is unequal. The coordinates must match
// exactly, even when neither surface point is set, while the hover type plays no part.
bool TPlanetSelection::AreEqual(const TSelection* other) const {
  auto const* that = dynamic_cast<const TPlanetSelection*>(other);
  return that != nullptr && that->fPlanetID == fPlanetID && that->fSurfaceLocationSet == fSurfaceLocationSet &&
         that->fSurfaceLocation.phi == fSurfaceLocation.phi &&
         that->fSurfaceLocation.theta == fSurfaceLocation.theta &&
         that->fSurfaceLocation.radius == fSurfaceLocation.radius;
}

UInt32 TPlanetSelection::GetKey(const TSituation* situation) const {
  // The cast to unsigned also sends negative ids to the hash: id 5 gives key 5, but -1 becomes
  // 4294967295, which is above 40.
  if (static_cast<UInt32>(fPlanetID) <= kLargestBuiltInID) return static_cast<UInt32>(fPlanetID);
  // Other bodies' ids change with the planet files; their name and kind do not. FNV-1a of
  // the name's bytes, plus the kind.
  LStr255 name;
  // The English name is used so that the key does not change with the language of the program.
  GetEnglishName(name, situation);
  UInt32 hash = 2166136261u;
  // The characters start at index 1, since byte 0 of the string is its length. The product wraps
  // at 32 bits, as FNV-1a expects. With no body the name is empty, the loop does not run and the
  // key is 2166136261.
  for (UInt8 i = 1; i <= name.Length(); ++i) hash = (hash ^ name[i]) * 16777619u;
  const TStaticPlanet* body = GetStaticPlanet(situation);
  return hash + static_cast<UInt32>(body != nullptr ? body->GetPlanetType() : 0);
}

// ---------------------------------------------------------------- stored forms

void TPlanetSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  // Order and widths must match ReadStream: 4 bytes of id, 1 of flag, 3 times 8 of surface point
  // and 4 of hover type make the 33 bytes it asks for.
  if (sStreamVersion > kLastVersionWithByteID) {
    stream->WriteInt32(fPlanetID);
    stream->WriteUInt8(fSurfaceLocationSet ? 1 : 0);
    stream->WriteDouble(fSurfaceLocation.radius);
    stream->WriteDouble(fSurfaceLocation.theta);
    stream->WriteDouble(fSurfaceLocation.phi);
    stream->WriteInt32(fHoverType);
  } else {
    // The old form has room for the id alone; the surface point and the hover type are not kept.
    stream->WriteInt8(static_cast<SInt8>(fPlanetID));
  }
}

// The values are first read into locals whose defaults, no surface point and hover type 0, stand
// for what the one-byte form lacks.
TSelection* TPlanetSelection::ReadStream(LStream* stream, SInt32) {
  if (stream == nullptr) return nullptr;
  PlanetID id = 0;
  bool set = false;
  TPolar place(0.0, 0.0, 0.0);
  UInt8 hover = 0;
  if (sStreamVersion > kLastVersionWithByteID) {
    NeedBytes(stream, 33);
    id = stream->ReadInt32();
    set = stream->ReadUInt8() != 0;
    place.radius = stream->ReadDouble();
    place.theta = stream->ReadDouble();
    place.phi = stream->ReadDouble();
    // Written as 32 bits but held as one byte, so only the low byte counts: 0x102 would give 2.
    hover = static_cast<UInt8>(stream->ReadInt32() & 0xFF);
  } else {
    NeedBytes(stream, 1);
    id = stream->ReadInt8();
  }
  auto made = std::unique_ptr<TPlanetSelection>(new TPlanetSelection(id));
  made->fSurfaceLocation = place;
  made->fSurfaceLocationSet = set;
  made->fHoverType = hover;
  // The repair must come before the lookup below, or a retired id would be rejected instead of
  // being exchanged for the current one.
  made->RepairPlanetID(LStr255(), sStreamVersion);
  // A body that the planet files do not hold is no selection; the document goes on.
  if (TStaticPlanet::FindStaticPlanet(made->fPlanetID) == nullptr) return nullptr;
  return made.release();
}

void TPlanetSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  // Without a situation the body is found by id in the static tree. If it is not there, an empty
  // name is written, and Read later answers null for this entry.
  const TStaticPlanet* body = GetStaticPlanet(nullptr);
  list->Set(Key(kPlanetNameField, number), EnglishNameOf(body), 0);
  if (body != nullptr) list->SetInt32(Key(kPlanetTypeField, number), body->GetPlanetType(), 0);
  list->SetBoolean(Key(kSurfaceLocationSetField, number), fSurfaceLocationSet ? 1 : 0, 0);
  // The altitude goes out as held, in metres, whereas the two angles are held in radians and
  // written in degrees: a latitude of pi/4 is written as 45.
  list->SetDouble(Key(kSurfaceAltitudeField, number), fSurfaceLocation.radius, kFixedStyle, kFixedPlaces, 0);
  list->SetDouble(Key(kSurfaceLatitudeField, number), fSurfaceLocation.theta * kDegreesPerRadian, kFixedStyle,
                  kFixedPlaces, 0);
  list->SetDouble(Key(kSurfaceLongitudeField, number), fSurfaceLocation.phi * kDegreesPerRadian, kFixedStyle,
                  kFixedPlaces, 0);
  list->SetInt32(Key(kHoverTypeField, number), fHoverType, 0);
  LStr255 english;
  GetEnglishName(english, nullptr);
  list->Set(Key(kRepairNameField, number), english, 0);
}

// Finds the body by name, since ids may differ between sets of planet files, and takes the id that
// the loaded tree gives it now.
TSelection* TPlanetSelection::Read(const TValueList& list, long number) {
  LStr255 name;
  if (!list.Get(Key(kPlanetNameField, number), name) || name.Length() == 0) return nullptr;
  TStaticPlanet* root = TStaticPlanet::GetRootPlanet();
  if (root == nullptr) return nullptr;
  TStaticPlanet* body = nullptr;
  SInt32 type = 0;
  // The kind tells apart bodies that share a name; a list without it is searched by English name
  // alone.
  if (list.GetInt32(Key(kPlanetTypeField, number), type))
    body = root->FindByNameAndType(name, static_cast<PlanetType>(type));
  else
    body = root->FindByNameEnglish(name, true);
  if (body == nullptr) return nullptr;

  auto made = std::unique_ptr<TPlanetSelection>(new TPlanetSelection(body->GetPlanetID()));
  made->ReadBaseFromValueList(list, number);
  // Set again after the base fields are read, so that a layer id from the list cannot displace the
  // body's own.
  made->fLayerID = kPlanetSelectionLayerID;
  unsigned char flag = 0;
  // From here on a missing key leaves the field as the constructor made it, so a list without
  // surface data still gives a selection.
  if (list.GetBoolean(Key(kSurfaceLocationSetField, number), flag)) made->fSurfaceLocationSet = flag != 0;
  double value = 0.0;
  if (list.GetDouble(Key(kSurfaceAltitudeField, number), value)) made->fSurfaceLocation.radius = value;
  if (list.GetDouble(Key(kSurfaceLatitudeField, number), value))
    made->fSurfaceLocation.theta = value * kRadiansPerDegree;
  if (list.GetDouble(Key(kSurfaceLongitudeField, number), value))
    made->fSurfaceLocation.phi = value * kRadiansPerDegree;
  SInt32 hover = 0;
  if (list.GetInt32(Key(kHoverTypeField, number), hover)) made->fHoverType = static_cast<UInt8>(hover & 0xFF);
  LStr255 repair;
  list.Get(Key(kRepairNameField, number), repair);
  made->RepairPlanetID(repair, sStreamVersion);
  return made.release();
}

// Moves the id to the body whose English name is given. Without a name, only the retired ids of
// old documents are translated: id 2434710 in version 20 looks for Mir, while in version 21 it
// stays as it is.
void TPlanetSelection::RepairPlanetID(const LStr255& given, long version) {
  LStr255 repair(given);
  // Retired ids of three bodies in documents of version 20 and older.
  if (version <= kLastVersionWithOldIDs && repair.Length() == 0) {
    if (fPlanetID == 2434710)
      repair = LStr255("Mir");
    else if (fPlanetID == 2454994)
      repair = LStr255("Halley");
    else if (fPlanetID == 2333655)
      repair = LStr255("Hale-Bopp");
  }
  if (TStaticPlanet::GetRootPlanet() == nullptr || repair.Length() == 0) return;
  const LStr255 current = EnglishNameOf(TStaticPlanet::FindStaticPlanet(fPlanetID));
  // An id whose body already bears the name is kept, even if the search would find a namesake
  // first. An unknown id has an empty current name, which never equals the repair name here, so
  // the search goes ahead.
  if (LString::CompareBytes(current.ConstTextPtr(), repair.ConstTextPtr(), current.Length(), repair.Length()) == 0)
    return;
  // When the tree holds no such body the old id stays, and the caller decides what to do with it.
  if (TStaticPlanet* found = FindInTreeByEnglishName(repair)) fPlanetID = found->GetPlanetID();
}

// ---------------------------------------------------------------- the body

TDynamicPlanet* TPlanetSelection::GetPlanet(const TSituation* situation) const {
  if (situation == nullptr) return nullptr;
  const std::uint64_t stamp = situation->GetBodyTreeStamp();
  // The cached pointer holds only for the same situation with the same tree stamp. A new stamp
  // means the tree has changed, and the old pointer may no longer point to a body.
  if (situation == fCachedSituation && stamp == fCachedTreeStamp) return fCachedPlanet;
  TDynamicPlanet* body = const_cast<TSituation*>(situation)->FindPlanet(fPlanetID);
  // A failed lookup is not cached, so the next call searches again; the earlier entry stays, still
  // tied to its own situation and stamp.
  if (body == nullptr) return nullptr;
  fCachedSituation = situation;
  fCachedPlanet = body;
  fCachedTreeStamp = stamp;
  return body;
}

// Prefers the static body that the situation's own body refers to, and falls back on the id when
// there is no situation or the body is not in it.
TStaticPlanet* TPlanetSelection::GetStaticPlanet(const TSituation* situation) const {
  if (TDynamicPlanet* body = GetPlanet(situation); body != nullptr && body->GetStaticPlanet() != nullptr)
    return body->GetStaticPlanet();
  return TStaticPlanet::FindStaticPlanet(fPlanetID);
}

// The radius of the given place is discarded: in this field it means the altitude in metres, which
// Get3DLocation relies on.
void TPlanetSelection::SetSurfaceLocation(const TPolar& place, double altitudeMetres) {
  fSurfaceLocation = place;
  fSurfaceLocation.radius = altitudeMetres;
  fSurfaceLocationSet = true;
}

bool TPlanetSelection::MakeSurfaceLatLong(TScene* scene, FPoint point, TPolar& out) const {
  // The output is set even on failure, so callers must go by the result and not by the place.
  out = TPolar(0.0, 0.0, 1.0);
  if (scene == nullptr) return false;
  // The body is taken from the tree of the scene's planet situation, because its size in pixels is
  // measured in that scene. A body found here also proves that planetScene is not null.
  TPlanetScene* planetScene = TSkyDrawingServices::Get().GetPlanetScene(scene);
  TPlanetSituation* situation = planetScene != nullptr ? planetScene->GetPlanetSituation() : nullptr;
  TDynamicPlanet* body = situation != nullptr ? situation->GetRootPlanet() : nullptr;
  if (body != nullptr) body = body->FindPlanet(fPlanetID);
  // A disc of exactly 105 pixels is still refused.
  if (body == nullptr || body->GetPixelDiameter(planetScene) <= kSmallestPointableDisc) return false;
  TCartesian surface;
  const bool ok = TPlanetDrawer::Window2Surface(*body, *planetScene, point, surface);
  out = TPolar(surface);
  return ok;
}

// ---------------------------------------------------------------- geometry

bool TPlanetSelection::GetCentreFloat(const TSituation* situation, TCartesian& out) const {
  TDynamicPlanet* body = GetPlanet(situation);
  if (body == nullptr) return false;
  // Brings the position up to date first, since the next call only hands back the last computed
  // one.
  body->ValidatePlanetLocation(0.0);
  TCartesian ofDate;
  body->GetLastComputedCelestial(ofDate);
  // The situation cannot be null here, because GetPlanet finds no body without one. Without a
  // localizer the direction stays in the frame of date.
  TLocalizer* localizer = situation->GetLocalizer();
  if (localizer != nullptr)
    localizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kJ2000Coordinates, ofDate, out);
  else
    out = ofDate;
  // Callers receive a unit direction; GetDistance gives the length.
  out.Normalize();
  return true;
}

bool TPlanetSelection::Get3DLocation(TCartesian& out, const TSituation* situation) const {
  TDynamicPlanet* body = GetPlanet(situation);
  if (body == nullptr) return false;
  body->ValidatePlanetLocation(0.0);
  body->GetHelioEquatorial(out, 0.0, nullptr);
  if (fSurfaceLocationSet) {
    TCartesian surface;
    // The altitude is turned from metres into astronomical units to match the radius: 149,597.8707
    // metres are one millionth of a unit. The body's computed time is passed so that the surface
    // point fits the position found above.
    TPlanetLocation::CalculateCentreSurfaceVector(body, body->GetRadius() + fSurfaceLocation.radius / kMetresPerAU,
                                                  body->fComputedTime, fSurfaceLocation, surface, true);
    out = out + surface;
  }
  // Comes after the surface vector is added, so that centre and offset are carried to J2000
  // together.
  if (TLocalizer* localizer = situation->GetLocalizer()) localizer->JNowEpoch2J2000EpochFloat(out);
  return true;
}

double TPlanetSelection::GetDistance(TSituation* situation) const {
  TCartesian direction;
  // Called for its effects: it validates the position and leaves the body in fCachedPlanet, which
  // the next line reads. The direction itself is not used.
  if (!GetCentreFloat(situation, direction)) return kNoDistance;
  return fCachedPlanet->GetViewerDistance() * kMetresPerAU;
}

double TPlanetSelection::GetAngularSize(TSituation* situation) {
  TDynamicPlanet* body = GetPlanet(situation);
  if (body == nullptr) return kNoAngularSize;
  double distance = 0.0;
  // A distance already computed for this stamp is reused. Otherwise GetCentreFloat makes the body
  // compute its position, and the distance is asked for again.
  if (!body->GetLastComputedViewerPlanetDistance(situation->GetComputationStamp(), distance)) {
    TCartesian direction;
    GetCentreFloat(situation, direction);
    body->GetLastComputedViewerPlanetDistance(situation->GetComputationStamp(), distance);
  }
  // The disc's radius is doubled to give the full angle across, in radians.
  return 2.0 * body->GetRadianDiskRadius(distance, 1.0);
}

bool TPlanetSelection::GetMagnitude(const TSituation* situation, double& magnitude) const {
  TDynamicPlanet* body = GetPlanet(situation);
  if (body == nullptr) return false;
  body->ValidatePlanetLocation(0.0);
  EclipseState state = kNoEclipse;
  // The body gives whole hundredths of a magnitude, so -146 becomes -1.46. When it has none, the
  // caller's value is left untouched.
  const SInt32 hundredths = body->GetApparentMagnitude(state);
  if (hundredths == kNoApparentMagnitude) return false;
  magnitude = hundredths / 100.0;
  return true;
}

double TPlanetSelection::GetPercentIllumination(TSituation* situation) {
  TDynamicPlanet* body = GetPlanet(situation);
  if (body == nullptr) return 0.0;
  body->ValidatePlanetLocation(0.0);
  return body->GetPercentIllumination();
}

// Like the three tests after it, this one answers false when the situation is null or does not
// hold the body.
bool TPlanetSelection::IsInParentsShadow(TSituation* situation) const {
  TDynamicPlanet* body = GetPlanet(situation);
  return body != nullptr && body->IsInParentsShadow();
}

bool TPlanetSelection::IsCurrentlyTransitingParent(TSituation* situation) const {
  TDynamicPlanet* body = GetPlanet(situation);
  return body != nullptr && body->IsCurrentlyTransitingParent();
}

bool TPlanetSelection::IsCurrentlyOccultedByParent(TSituation* situation) const {
  TDynamicPlanet* body = GetPlanet(situation);
  return body != nullptr && body->IsCurrentlyOccultedByParent();
}

bool TPlanetSelection::IsCastingShadowOnParent(TSituation* situation) const {
  TDynamicPlanet* body = GetPlanet(situation);
  return body != nullptr && body->IsCastingShadowOnParent();
}

double TPlanetSelection::GetOrbitSize(TSituation* situation) {
  const TStaticPlanet* body = GetStaticPlanet(situation);
  // A body without orbital elements has no orbit to measure and gives 0.
  if (body == nullptr || body->fElements == nullptr) return 0.0;
  return body->fElements->GetMeanDistance();
}

// ---------------------------------------------------------------- names and kind

void TPlanetSelection::GetName(LStr255& out, const TSituation* situation) const {
  // A name supplied by the base selection wins; the body's translated name only fills in when that
  // is empty.
  TSelection::GetName(out, situation);
  if (out.Length() > 0) return;
  if (const TStaticPlanet* body = GetStaticPlanet(situation)) {
    Str255 name{0};
    body->GetTranslatedName(name);
    out = LStr255(static_cast<ConstStringPtr>(name));
  }
}

// Passes over any name the base selection holds, so keys and stored names depend on the body
// alone.
void TPlanetSelection::GetEnglishName(LStr255& out, const TSituation* situation) const {
  out = EnglishNameOf(GetStaticPlanet(situation));
}

bool TPlanetSelection::AllowsSurfaceFeatureOutlines(TScene* scene) {
  if (scene == nullptr) return false;
  const TStaticPlanet* body = GetStaticPlanet(TDocumentSceneServices::Get().GetSituationOfScene(scene));
  const TSurfaceFeatureOutlines* features = body != nullptr ? body->GetSurfaceFeatures() : nullptr;
  // Outlines that exist but hold no entities count as none, so the answer is then false.
  return features != nullptr && features->HasEntities();
}

bool TPlanetSelection::AllowsLocationMarkers(TScene* scene) {
  if (scene == nullptr) return false;
  TStaticPlanet* body = GetStaticPlanet(TDocumentSceneServices::Get().GetSituationOfScene(scene));
  TCityList* cities = body != nullptr ? body->GetCityList() : nullptr;
  if (cities == nullptr) return false;
  // Loads the places on first need, so asking this question may read data. A body with a city list
  // answers true whatever the load brings.
  cities->LoadIfNeeded();
  return true;
}

ObjectType TPlanetSelection::GetObjectTypeID() const {
  // No situation is at hand, so the static tree alone decides; an id it does not know gives the
  // kind that stands for any object.
  const TStaticPlanet* body = GetStaticPlanet(nullptr);
  return body != nullptr ? body->GetObjectTypeID() : kAnyObjectType;
}
