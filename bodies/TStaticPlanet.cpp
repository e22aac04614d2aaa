#include "bodies/TStaticPlanet.h"

#include "bodies/TCityList.h"
#include "time/orbits/TDoubleStageElements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "bodies/PlanetFolders.h"
#include "bodies/T3DSModelRegistry.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "time/orbits/TSimpleSingleStageElements.h"
#include "time/orbits/cOrbit.h"

TMipMappedTiledImageCache TStaticPlanet::sPlanetImageCache;
TMipMappedTiledImageCache TStaticPlanet::sUserImageCache;
TLensFlarer* TStaticPlanet::sLensFlarer = nullptr;
TStaticPlanet* TStaticPlanet::sRootPlanet = nullptr;

TPlanetAtmosphere::~TPlanetAtmosphere() = default;

namespace {

// String lists of the bodies.
constexpr SInt16 kNewBodyStrings = 10263;  // item 3: the name of a new body
constexpr SInt16 kNewBodyNameItem = 3;

// Size of the record up to and including the element set's class identifier.
constexpr SInt32 kFixedRecordBytes = 180;
constexpr SInt32 kNameFieldBytes = 40;
constexpr UInt8 kMaxNameBytes = kNameFieldBytes - 1;

OwnedPString CopyPString(ConstStringPtr text) {
  if (text == nullptr) return nullptr;
  OwnedPString copy(new unsigned char[text[0] + 1]);
  std::memcpy(copy.get(), text, text[0] + 1);
  return copy;
}

OwnedPString EmptyPString() {
  OwnedPString empty(new unsigned char[1]);
  empty[0] = 0;
  return empty;
}

SInt32 BytesLeft(LStream* stream) { return stream->GetLength() - stream->GetMarker(); }

void RequireBytes(LStream* stream, SInt32 count) {
  if (count < 0 || BytesLeft(stream) < count) Throw_(err_ShortPlanetRecord);
}

// Bytes of an element set's record after its class identifier; -1 for an unknown class.
SInt32 ElementSetRecordBytes(OSType classID) {
  switch (classID) {
    case 'KEPL': return 9;
    case 'KESS':
    case 'KEGM': return 121;
    case 'KEDS': return 169;
    case 'KEMP': return 321;
    case 'KSSS': return 91;
    default: return -1;
  }
}

SInt16 AddMagnitudes(SInt16 magnitude, long loss) {
  return SInt16(std::clamp<long>(long(magnitude) + loss, -32768, 32767));
}

// Sun-like defaults of a new body: the Sun is its parent, or there is no tree at all.
bool IsSunOrNone(const TStaticPlanet* parent) {
  return parent == nullptr || parent->GetPlanetID() == kSunID;
}

}  // namespace

// ---- construction

TStaticPlanet::TStaticPlanet(PlanetID planetID, PlanetID parentID)
    : TFamilyObject(planetID, parentID, gNumPlanets++) {
  InitStaticPlanet();
}

TStaticPlanet::TStaticPlanet(LStream* stream) : TFamilyObject(0, 0, gNumPlanets++) {
  ReadPlanetRecord(stream);
  if (fElements) fMaxAngularVelocity = fElements->GetMaxAngularVelocity();
  fFamilyExtent = fRadius;
  fHidden = false;
  InitStaticPlanet();
  fMarkedForDeletion = false;
  fNeedsSaving = false;
}

PlanetID TStaticPlanet::sLastNewPlanetID = 0;

namespace {

// The identifiers of one tree, while an IdentifierIndex lives.
struct TreeIdentifiers {
  const TFamilyObject* root = nullptr;
  std::unordered_set<PlanetID> held;
};
int sIdentifierIndexDepth = 0;
std::optional<TreeIdentifiers> sIdentifierIndex;

}  // namespace

TStaticPlanet::IdentifierIndex::IdentifierIndex() {
  if (sIdentifierIndexDepth++ == 0) sIdentifierIndex.emplace();
}

TStaticPlanet::IdentifierIndex::~IdentifierIndex() {
  if (--sIdentifierIndexDepth == 0) sIdentifierIndex.reset();
}

PlanetID TStaticPlanet::NewPlanetID(TFamilyObject* tree) {
  // From the tick count, as a body made by the user always took it; but never one that the
  // tree holds or that a body made before (perhaps not yet in the tree) took: early in a
  // run the tick count is small, and the count and the ticks alone give the built-in
  // bodies' identifiers again.
  PlanetID id = std::max<PlanetID>(PlanetID(TickCount()) + gNumPlanets, sLastNewPlanetID + 1);
  if (tree != nullptr && sIdentifierIndex) {
    if (sIdentifierIndex->root != tree) {
      sIdentifierIndex->root = tree;
      sIdentifierIndex->held.clear();
      std::vector<TFamilyObject*> family;
      tree->AddFamilyToList(family);
      for (const TFamilyObject* node : family) sIdentifierIndex->held.insert(node->GetPlanetID());
    }
    while (sIdentifierIndex->held.contains(id)) ++id;
    sIdentifierIndex->held.insert(id);
  } else {
    while (tree != nullptr && tree->Find(id) != nullptr) ++id;
  }
  sLastNewPlanetID = id;
  return id;
}

TStaticPlanet::TStaticPlanet(TStaticPlanet* parent) : TFamilyObject(0, 0, gNumPlanets++) {
  InitStaticPlanet();
  TStaticPlanet* p = parent != nullptr ? parent : sRootPlanet;

  TFamilyObject* top = p;
  while (top != nullptr && top->GetParent() != nullptr) top = top->GetParent();
  SetIDs(NewPlanetID(top), p != nullptr ? p->GetPlanetID() : kNoPlanetID);

  const bool sunParent = IsSunOrNone(p);
  fColour = sunParent ? RGBColor{0xDDDD, 0xDDDD, 0xFFFF} : p->fColour;
  fOrbitColour = kInitialOrbitColour;
  fPlanetType = kMoonType;

  constexpr double kSmallestMass = 3.707683344611238e-16;  // solar masses
  constexpr double kSmallestRadius = 6.68458712405579e-08;  // 10 km in AU
  fMass = sunParent ? kSmallestMass : std::max(p->fMass * 1.0000000000000002e-06, kSmallestMass);
  fRadius = sunParent ? kSmallestRadius : std::max(p->GetRealRadius() * 0.01, kSmallestRadius);
  fFamilyExtent = fRadius;
  if (sunParent) {
    fMagnitude = 600;
    fMeanMagnitude = 0;
  } else {
    fMagnitude = AddMagnitudes(p->fMagnitude, kChildDefaultMagnitudeLoss);
    fMeanMagnitude = AddMagnitudes(p->fMeanMagnitude, kChildDefaultMagnitudeLoss);
  }
  if (p != nullptr) {
    fPoleRA = p->fPoleRA;
    fPoleDec = p->fPoleDec;
  }
  fPoleRARate = fPoleDecRate = fPrimeMeridian = fOblateness = 0.0;
  fHidden = true;
  fUpdateInterval = 100000.0;

  LStr255 name(kNewBodyStrings, kNewBodyNameItem);
  fEnglishName = CopyPString(name);

  // The default orbit: circular, farther out for each child the user already added.
  const double parentMass = p != nullptr ? p->fMass : 1.0;
  const double parentRadius = p != nullptr ? p->GetRealRadius() : 0.0;
  const double addedChildren = p != nullptr ? p->fAddedChildCount : 0;
  const double a = std::max({std::sqrt(parentMass) * (1.0 + 0.1 * addedChildren),
                             6.68458712405579e-07, 1.2 * parentRadius});
  // The new orbit lies in the plane of the parent's own orbit: its inclination, turned
  // into the degrees the element set takes.
  double inclinationDegrees = 0.0;
  if (!sunParent && p->fElements) {
    OrbitalElements parentElements;
    p->fElements->GetMeanElements(parentElements, 0.0);
    inclinationDegrees = parentElements.fInclination * kDegreesPerRadian;
  }
  fElements = std::make_unique<TSimpleSingleStageElements>(0.0, a, 90.0, 0.0, inclinationDegrees, 2451545.0,
                                                           parentMass);
  OrbitalElementsChanged();
  const double period = fElements->GetOrbitalPeriod(0.0);
  fRotationRate = (period == kNoOrbitalPeriod || !(period > 0.0)) ? 0.0 : 628.3185307179587 / period;
}

TStaticPlanet::~TStaticPlanet() {
  if (fCityList) {
    // The user's places are written back when the body goes; a failure must not escape a
    // destructor, and the file on disk is left as it was.
    try {
      fCityList->WriteChangedFiles();
    } catch (const LException&) {
    }
  }
  // The spheres write their file as they go; a write that fails (a full disk) must not
  // escape a destructor either.
  if (fDistanceSpheres) {
    try {
      fDistanceSpheres->Shutdown();
    } catch (const LException&) {
    }
  }
  BroadcastMessage(TMessage(msg_PlanetDying));
  if (sRootPlanet == this) sRootPlanet = nullptr;
  // The model registry keeps no freed body among a model's users: it would write into it
  // when it drops its models.
  if (f3DSModel != nullptr) T3DSModelRegistry::Get().ForgetBody(this);
}

TCityList* TStaticPlanet::GetCityList() {
  if (!fCityList) fCityList = std::make_unique<TCityList>(*this);
  return fCityList.get();
}

void TStaticPlanet::InitStaticPlanet() {
  fExpanded = fPlanetID == kSunID || fPlanetID == kEarthID;
  if (!fEnglishName) fEnglishName = EmptyPString();
  fDistanceSpheres.reset();
  fAtmosphere.reset();
  TPlanetServices& services = TPlanetServices::Get();
  if (fEnglishName[0] != 0) {
    LStr255 name = GetEnglishName();
    fSurfaceFeatures.reset(services.NewSurfaceFeatureOutlines());
    if (fSurfaceFeatures) fSurfaceFeatures->Init(name, fRadius);
    LFile sphereFile;
    if (services.GetDistanceSpheresFile(this, &sphereFile)) GetDistanceSpheresList();
  }
  ChooseInitialSurface();
}

// ---- record

void TStaticPlanet::ReadPlanetRecord(LStream* stream) {
  RequireBytes(stream, kFixedRecordBytes);
  const PlanetID planetID = stream->ReadInt32();
  const PlanetID parentID = stream->ReadInt32();
  SetIDs(planetID, parentID);
  stream->ReadInt32();  // the writer's two arguments, not used
  stream->ReadInt32();
  fMinLightTime = stream->ReadDouble();
  fOblateness = stream->ReadDouble();
  fMass = stream->ReadDouble();
  fPlanetType = stream->ReadInt32();
  stream->ReadInt32();  // reserved
  stream->ReadInt32();
  stream->ReadInt16();
  stream->ReadInt16();
  stream->ReadColour(fColour);
  stream->ReadColour(fOrbitColour);

  // The name field: a length byte that may claim more than the field holds (a damaged
  // record) is held to the field, so the name never reaches the fields after it.
  std::array<unsigned char, kNameFieldBytes> field{};
  stream->ReadBlock(field.data(), kNameFieldBytes);
  field[0] = std::min(field[0], kMaxNameBytes);
  fEnglishName = CopyPString(field.data());

  fRadius = stream->ReadDouble() / 2.0;  // stored as the diameter
  fMagnitude = stream->ReadInt16();
  fMeanMagnitude = stream->ReadInt16();
  fPoleRA = stream->ReadDouble();
  fPoleRARate = stream->ReadDouble();
  fPoleDec = stream->ReadDouble();
  fPoleDecRate = stream->ReadDouble();
  fPrimeMeridian = stream->ReadDouble();
  fRotationRate = stream->ReadDouble();
  fUpdateInterval = stream->ReadDouble();

  const OSType classID = stream->ReadUInt32();
  const SInt32 elementBytes = ElementSetRecordBytes(classID);
  if (elementBytes < 0) Throw_(err_BadPlanetRecord);
  RequireBytes(stream, elementBytes + 4);
  fElements.reset(TKeplerianElements::CreateFromStream(classID, stream));
  if (!fElements) Throw_(err_BadPlanetRecord);
  stream->ReadInt32();  // reserved
  AttachPeriodicTerms();
}

void TStaticPlanet::AttachPeriodicTerms() {
  // Meeus, Astronomical Algorithms, chapter 46 (degrees), checked against PyEphem's moons of
  // Saturn (TASS): the terms in W of the mean longitudes of Mimas and Tethys; the turning of
  // Rhea's and Titan's orbits about their Laplace planes and the largest term of Hyperion's
  // libration, each counted from the moon's epoch.
  constexpr PlanetID kSaturn = 17, kMimas = 18, kTethys = 20, kRhea = 22, kTitan = 23, kHyperion = 24;
  constexpr double kDegree = 0.017453292519943295;
  if (fParentID != kSaturn) return;
  if (auto* elements = dynamic_cast<TDoubleStageElements*>(fElements.get())) {
    if (fPlanetID == kMimas) elements->SetLibration(-43.57 * kDegree, -0.720 * kDegree, -0.02144 * kDegree);
    if (fPlanetID == kTethys) elements->SetLibration(2.063 * kDegree, 0.03409 * kDegree, 0.001015 * kDegree);
    return;
  }
  auto* elements = dynamic_cast<TSingleStageElements*>(fElements.get());
  if (elements == nullptr) return;
  // Rhea: W = 345 - 10.057 degrees a year; Titan: W = 42 - 0.5118 degrees a year; Hyperion:
  // W = 92.39 + 0.5621071 degrees a day.
  if (fPlanetID == kRhea)
    elements->SetPeriodicTerm({345.0 * kDegree, -1005.7 * kDegree, 0.346898 * kDegree, 0.736936 * kDegree,
                               0.086754 * kDegree});
  if (fPlanetID == kTitan)
    elements->SetPeriodicTerm({42.0 * kDegree, -51.18 * kDegree, 0.295999 * kDegree, 0.628808 * kDegree,
                               0.074025 * kDegree});
  if (fPlanetID == kHyperion)
    elements->SetPeriodicTerm({92.39 * kDegree, 0.5621071 * 36525.0 * kDegree, 0.0, 0.0, 9.142 * kDegree});
}

void TStaticPlanet::WritePlanet(LStream* stream, SInt32 first, SInt32 second) {
  stream->WriteInt32(fPlanetID);
  stream->WriteInt32(fParentID);
  stream->WriteInt32(first);
  stream->WriteInt32(second);
  stream->WriteDouble(fMinLightTime);
  stream->WriteDouble(fOblateness);
  stream->WriteDouble(fMass);
  stream->WriteInt32(fPlanetType);
  stream->WriteInt32(0);
  stream->WriteInt32(0);
  stream->WriteInt16(0);
  stream->WriteInt16(0);
  stream->WriteColour(fColour);
  stream->WriteColour(fOrbitColour);

  // A name longer than the field is cut to its 39 bytes.
  std::array<unsigned char, kNameFieldBytes> field{};
  if (fEnglishName) {
    field[0] = std::min(fEnglishName[0], kMaxNameBytes);
    std::memcpy(field.data() + 1, fEnglishName.get() + 1, field[0]);
  }
  stream->WriteBlock(field.data(), kNameFieldBytes);

  stream->WriteDouble(2.0 * fRadius);
  stream->WriteInt16(fMagnitude);
  stream->WriteInt16(fMeanMagnitude);
  stream->WriteDouble(fPoleRA);
  stream->WriteDouble(fPoleRARate);
  stream->WriteDouble(fPoleDec);
  stream->WriteDouble(fPoleDecRate);
  stream->WriteDouble(fPrimeMeridian);
  stream->WriteDouble(fRotationRate);
  stream->WriteDouble(fUpdateInterval);
  // A description without an element set (none is expected) writes the bare set, so
  // that the record stays readable.
  const TKeplerianElements bare;
  const TKeplerianElements& elements = fElements ? *fElements : bare;
  stream->WriteUInt32(elements.GetClassID());
  elements.WriteSelf(stream);
  stream->WriteInt32(0);
}

// ---- tree

void TStaticPlanet::AddChild(TFamilyObject* child) {
  TFamilyObject::AddChild(child);
  auto* description = dynamic_cast<TStaticPlanet*>(child);
  if (description != nullptr && description->fElements) {
    fFamilyExtent = std::max(fFamilyExtent, description->fElements->GetFurthestDistance());
  }
}

void TStaticPlanet::BackupDataTo(TStaticPlanet* other) const {
  other->fParent = fParent;
  other->SetIDs(fPlanetID, fParentID);
  other->fPlanetIndex = fPlanetIndex;
  other->fAddedChildCount = fAddedChildCount;
  other->fColour = fColour;
  other->fChartOrbitColour = fChartOrbitColour;
  other->fOrbitColour = fOrbitColour;
  other->fPlanetType = fPlanetType;
  other->SetEnglishName(fEnglishName.get());
  other->SetTranslatedName(fTranslatedName.get());
  other->fMass = fMass;
  other->fMinLightTime = fMinLightTime;
  other->fRadius = fRadius;
  other->fMaxAngularVelocity = fMaxAngularVelocity;
  other->fCometK = fCometK;
  other->fPoleRA = fPoleRA;
  other->fPoleRARate = fPoleRARate;
  other->fPoleDec = fPoleDec;
  other->fPoleDecRate = fPoleDecRate;
  other->fPrimeMeridian = fPrimeMeridian;
  other->fRotationRate = fRotationRate;
  other->fMagnitude = fMagnitude;
  other->fMeanMagnitude = fMeanMagnitude;
  other->fExpanded = fExpanded;
  other->fOblateness = fOblateness;
  other->fUpdateInterval = fUpdateInterval;
  other->fFamilyExtent = fFamilyExtent;
  other->fElements.reset(fElements ? fElements->Clone() : nullptr);
  other->fCatalogueRemark = fCatalogueRemark ? CopyPString(fCatalogueRemark.get()) : EmptyPString();
  other->fCatalogueLabel = fCatalogueLabel ? CopyPString(fCatalogueLabel.get()) : EmptyPString();
  other->fFromCatalogue = fFromCatalogue;
  other->fHidden = fHidden;
  other->fNeedsSaving = fNeedsSaving;
  other->fMarkedForDeletion = fMarkedForDeletion;
  other->fShadowRange = fShadowRange;
}

TStaticPlanet* TStaticPlanet::FindStaticPlanet(PlanetID planetID) {
  if (sRootPlanet == nullptr) return nullptr;
  return dynamic_cast<TStaticPlanet*>(sRootPlanet->Find(planetID));
}

// ---- identity and kind

OSType TStaticPlanet::GetObjectTypeID() const {
  switch (fPlanetType) {
    case kPlanetType: return 'sPxx';
    case kCometType: return 'sCxx';
    case kMoonType: return 'sMxx';
    case kSatelliteType:
      if (fParentID == kEarthID && fElements) {
        // Within 10 km of the geostationary radius, 42 164 km.
        constexpr double kGeostationaryRadius = 0.0002818489314986883;  // AU
        constexpr double kTolerance = 6.68458712405579e-08;
        if (std::fabs(fElements->GetMeanDistance() - kGeostationaryRadius) <= kTolerance) return 'MSGx';
      }
      return 'MSxx';
    case kAsteroidType: return 'sAxx';
    case kOtherBodyType: return 'sOxx';
    case kSunType: return 'sSxx';
    case kSpaceMissionType: return 'MPxx';
    case kDwarfPlanetType: return 'sDxx';
    default: return 'sxxx';
  }
}

PlanetType TStaticPlanet::GetDefaultChildType() const {
  switch (fPlanetType) {
    case kSunType: return kCometType;
    case kPlanetType:
    case kDwarfPlanetType: return fPlanetID == kEarthID ? kSatelliteType : kMoonType;
    case kMoonType: return fPlanetID == kMoonID ? kSatelliteType : kNoPlanetType;
    default: return kNoPlanetType;
  }
}

double TStaticPlanet::GetPrimeMerdianRateWithCorrection(double) const { return fRotationRate; }

// ---- names

void TStaticPlanet::GetEnglishName(StringPtr name) const {
  if (fEnglishName) std::memcpy(name, fEnglishName.get(), fEnglishName[0] + 1);
}

LStr255 TStaticPlanet::GetEnglishName() const {
  return fEnglishName ? LStr255(ConstStringPtr(fEnglishName.get())) : LStr255();
}

void TStaticPlanet::GetTranslatedName(StringPtr name) const {
  if (fTranslatedName) {
    std::memcpy(name, fTranslatedName.get(), fTranslatedName[0] + 1);
  } else {
    GetEnglishName(name);
  }
}

void TStaticPlanet::SetEnglishName(ConstStringPtr name) {
  fEnglishName = CopyPString(name);
  BroadcastMessage(TMessage(msg_PlanetNameChanged));
}

void TStaticPlanet::SetTranslatedName(ConstStringPtr name) {
  fTranslatedName = CopyPString(name);
  BroadcastMessage(TMessage(msg_PlanetNameChanged));
}

// ---- setters

void TStaticPlanet::SetMagnitude(SInt16 magnitude) {
  fMagnitude = magnitude;
  BroadcastMessage(TMessage(msg_PlanetMagnitudeChanged));
}

void TStaticPlanet::SetPolePosition(double declination, double rightAscension) {
  fPoleDec = declination;
  fPoleRA = rightAscension;
  BroadcastMessage(TMessage(msg_PlanetPoleChanged));
}

void TStaticPlanet::SetRotationRate(double radiansPerCentury) {
  fRotationRate = radiansPerCentury;
  BroadcastMessage(TMessage(msg_PlanetRotationRateChanged));
}

void TStaticPlanet::SetPrimeMeridian(double radians) {
  fPrimeMeridian = radians;
  BroadcastMessage(TMessage(msg_PlanetPrimeMeridianChanged));
}

void TStaticPlanet::SetOrbitColour(const RGBColor& colour) {
  fOrbitColour = colour;
  BroadcastMessage(TMessage(msg_PlanetOrbitColourChanged));
}

void TStaticPlanet::MarkForDeletion() {
  BroadcastMessage(TMessage(msg_PlanetMarkedForDeletion));
  fHidden = true;
  fMarkedForDeletion = true;
}

void TStaticPlanet::SetPlanetType(PlanetType type) {
  fPlanetType = type;
  BroadcastMessage(TMessage(msg_PlanetTypeChanged));
  if (auto* parent = dynamic_cast<TStaticPlanet*>(fParent)) {
    parent->BroadcastMessage(TMessage(msg_PlanetChildTypeChanged));
  }
}

// ---- per-situation bodies

TDynamicPlanet* TStaticPlanet::CreateDynamic(TSituation* situation) {
  return new TDynamicPlanet(this, fPlanetID, fParentID, situation);
}

void TStaticPlanet::AddDynamicFamilyToList(std::vector<TFamilyObject*>& list, TSituation* situation) {
  list.push_back(CreateDynamic(situation));
  for (TFamilyObject* child : fChildren) {
    if (auto* description = dynamic_cast<TStaticPlanet*>(child)) {
      description->AddDynamicFamilyToList(list, situation);
    }
  }
}

void TStaticPlanet::AddDynamicToEachSituation(PlanetID parentID) {
  TPlanetServices& services = TPlanetServices::Get();
  for (TSituation* situation : services.GetSituations()) {
    TDynamicPlanet* parent = services.FindPlanet(situation, parentID);
    // Without its parent in that situation the body would belong to no tree.
    if (parent == nullptr) continue;
    TDynamicPlanet* planet = CreateDynamic(situation);
    planet->SetParent(parent);
    services.PlanetAddedToSituation(situation, planet);
  }
}

// ---- statics

void TStaticPlanet::SetupStatics() {
  LFile folder;
  if (GetProgramFolder(kDataFolder, LStr255(kPlanetFileStrings, kPlanetImagesFolderItem), folder)) {
    sPlanetImageCache.AddImages(folder, false, true);
  }
  if (GetProgramFolder(kPreferencesFolder, LStr255(kPlanetFileStrings, kUserImagesFolderItem), folder)) {
    sUserImageCache.AddImages(folder, false, false);
  }
  delete sLensFlarer;
  sLensFlarer = TPlanetServices::Get().NewLensFlarer();
}

void TStaticPlanet::DisposeStatics() {
  delete sLensFlarer;
  sLensFlarer = nullptr;
}
