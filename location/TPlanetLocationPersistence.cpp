// The stream and value-list forms of planet locations.
//
// Stream record after the base's (class identifier and custom name), big-endian:
//   planet identifier   signed 8 bits up to version 2, signed 32 bits from version 3
//   elevation           double, metres
//   latitude            double, radians
//   longitude           double, radians
//   time zone           signed 32 bits, seconds
//   reserved            signed 32 bits, 0 (from version 3)
//   daylight saving     1 byte
//   hover kind          1 byte
//   scenery name        length-prefixed string (from version 21)

#include <cmath>

#include "bodies/TStaticPlanet.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationMessage.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "location/TPlanetLocationBodies.h"
#include "platform/LException.h"

namespace {

constexpr long kLastByteIdentifierVersion = 2;
constexpr long kFirstSceneryVersion = 21;

LStr255 Key(short index) { return GetLocationListItem(kLocationKeyStrings, index); }

// Degrees north; a little beyond the poles for the rounding of a pole written out and read back.
bool IsLatitude(double degrees) { return std::fabs(degrees) <= 90.0 + 1e-6; }

// A longitude of many turns brought back within one turn, exactly (the plain reduction of the
// angle routines loses the angle beyond about 1e16 turns); a longitude within a turn as it is.
double WithinOneTurn(double longitude, double turn) {
  return std::fabs(longitude) > turn ? std::remainder(longitude, turn) : longitude;
}

// A finite number from the list; a value that is no number counts as missing (rather than
// as 0, which would move the observer to a place nobody chose).
bool GetFinite(TValueList* list, short index, double& out) {
  LStr255 text;
  if (!list->Get(Key(index), text)) return false;
  const double value = static_cast<double>(text);
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

// The numbers of one stream record, read whole before any member changes.
struct PlanetRecord {
  PlanetID planetID = kNoPlanetID;
  double elevation = 0.0;
  double latitude = 0.0;
  double longitude = 0.0;
  SInt32 timeZone = 0;
  UInt8 dst = 0;
  UInt8 hover = 0;

  void Read(LStream* stream, long version) {
    planetID = version <= kLastByteIdentifierVersion ? stream->ReadInt8() : stream->ReadInt32();
    elevation = stream->ReadDouble();
    latitude = stream->ReadDouble();
    longitude = stream->ReadDouble();
    timeZone = stream->ReadInt32();
    if (version > kLastByteIdentifierVersion) stream->ReadInt32();  // reserved
    dst = stream->ReadUInt8();
    hover = stream->ReadUInt8();
    // A record whose numbers are not numbers is damaged; refusing it keeps a broken place
    // out of every later computation.
    if (!std::isfinite(elevation) || !std::isfinite(latitude) || !std::isfinite(longitude)) Throw_(err_BadLocationRecord);
    // Nor is a latitude beyond the poles a place (the names and rows of the place could not
    // even be written for it).
    if (!IsLatitude(latitude * kDegreesPerRadian)) Throw_(err_BadLocationRecord);
    longitude = WithinOneTurn(longitude, k2Pi);
  }
};

TPlanetLocation::TPlanetLocation(LStream* stream) : TLocation(stream) {
  fLocationKind = kPlanetLocationKind;
  const long version = TLocationServices::Get().GetVersionBeingRead();
  PlanetRecord record;
  record.Read(stream, version);
  fPlanetID = record.planetID;
  fElevation = record.elevation;
  fPosition.theta = record.latitude;
  fPosition.phi = record.longitude;
  fTimeZoneSeconds = record.timeZone;
  fDST = record.dst != 0 && fPlanetID == kEarthID;
  // The stored name is the stored place's: reading the place back does not drop it. Clearing
  // it here, as applying the hover kind otherwise does, would hand back every place the user
  // named ("Back garden") unnamed from the document, the undo step or the recent places that
  // kept it; a name is still cleared when the user moves the place, its body or hover kind.
  const LStr255 storedName = fCustomName;
  SetHoverType(record.hover);
  SetSituation(fSituation);
  SetPlanetFromID(fPlanetID);
  fCustomName = storedName;
  if (version >= kFirstSceneryVersion) {
    unsigned char name[256];
    stream->ReadPString(name);
    SetSceneryName(LStr255(static_cast<ConstStringPtr>(name)));
  } else {
    UseDefaultScenery();
  }
  EmptyNearestCityCache();
  fInEclipse = false;
  fSurfaceVectorValid = false;
  MarkInvalid();
}

void TPlanetLocation::RefreshFromStream(LStream* stream) {
  TLocation::RefreshFromStream(stream);
  const LStr255 storedName = fCustomName;
  const long version = TLocationServices::Get().GetVersionBeingRead();
  PlanetRecord record;
  record.Read(stream, version);
  LStr255 sceneryName;
  if (version >= kFirstSceneryVersion) {
    unsigned char name[256];
    stream->ReadPString(name);
    sceneryName = static_cast<ConstStringPtr>(name);
  }
  fPlanetID = record.planetID;
  fPosition.theta = record.latitude;
  fPosition.phi = record.longitude;
  fTimeZoneSeconds = record.timeZone;
  fDST = record.dst != 0 && fPlanetID == kEarthID;
  SetHoverType(record.hover);
  SetPlanetFromID(fPlanetID);
  SetElevationQuiet(record.elevation, false);
  if (version >= kFirstSceneryVersion) {
    SetSceneryName(sceneryName);
  } else {
    UseDefaultScenery();
  }
  MarkInvalid();
  SetHover(fHoverType, nullptr);
  fCustomName = storedName;
  TLocationMessage moved(msg_LocationLatLongChanged, this);
  BroadcastMessage(moved);
  TLocationMessage raised(msg_LocationElevationChanged, this);
  BroadcastMessage(raised);
}

void TPlanetLocation::WriteSelf(LStream* stream, long version) {
  TLocation::WriteSelf(stream, version);
  if (version <= kLastByteIdentifierVersion) {
    stream->WriteInt8(static_cast<SInt8>(fPlanetID));
  } else {
    stream->WriteInt32(fPlanetID);
  }
  stream->WriteDouble(fElevation);
  stream->WriteDouble(fPosition.theta);
  stream->WriteDouble(fPosition.phi);
  stream->WriteInt32(fTimeZoneSeconds);
  if (version > kLastByteIdentifierVersion) stream->WriteInt32(0);
  stream->WriteUInt8(fDST ? 1 : 0);
  stream->WriteUInt8(fHoverType);
  if (version >= kFirstSceneryVersion) {
    LStr255 name;
    if (fSceneryFile) TLocationServices::Get().GetSceneryPrettyName(fSceneryFile, name);
    stream->WritePString(name);
  }
}

bool TPlanetLocation::CanUpdateFromValueList(TValueList* list) {
  if (list == nullptr) return false;
  LStr255 kind;
  if (!list->Get(Key(kKeyLocationKind), kind)) return true;
  return kind == Key(kKindPlanet);
}

void TPlanetLocation::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  TLocation::WriteToValueList(list);
  list->Set(Key(kKeyLocationKind), Key(kKindPlanet), 0);
  TStaticPlanet* body = GetStaticPlanet();
  if (body) list->Set(Key(kKeyPlanetName), body->GetEnglishName(), 0);
  list->SetDouble(Key(kKeyElevation), fElevation, 1, 18, 0);
  if (body) list->SetInt32(Key(kKeyPlanetType), body->GetPlanetType(), 0);
  list->SetBoolean(Key(kKeyHovering), fHoverType != kOnSurface, 0);
  list->SetInt32(Key(kKeyHoverType), fHoverType, 0);
  list->SetDouble(Key(kKeyLatitude), fPosition.theta * kDegreesPerRadian, 1, 18, 0);
  list->SetDouble(Key(kKeyLongitude), fPosition.phi * kDegreesPerRadian, 1, 18, 0);
  list->SetInt32(Key(kKeyTimeZone), fTimeZoneSeconds, 0);
  list->SetBoolean(Key(kKeyDST), fDST, 0);
  if (!fZoneName.empty()) list->Set(Key(kKeyTimeZoneName), LStr255(fZoneName.c_str()), 0);
  LStr255 sceneryName;
  if (fSceneryFile) TLocationServices::Get().GetSceneryPrettyName(fSceneryFile, sceneryName);
  list->Set(Key(kKeyScenery), sceneryName, 0);
  list->Set(Key(kKeyPanorama), fPanoramaName, 0);
}

void TPlanetLocation::ApplyLookedUpPlace(double latitude, double longitude) {
  SetLatitude(latitude, true, true);
  SetLongitude(longitude, true, true, true);
}

bool TPlanetLocation::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return false;
  // A name stored with the place is the place's own: moving to the stored position, body
  // and hover kind does not drop it. Without one, a new position clears the old name.
  // The zone and daylight saving time as they were: a place read over this one (an undo, a
  // recent place, OK in the location dialog) tells the clocks when they change.
  const SInt32 zoneBefore = fTimeZoneSeconds;
  const bool dstBefore = fDST;
  const bool hasName = TLocation::ReadFromValueList(list);
  const LStr255 storedName = fCustomName;

  LStr255 bodyName;
  if (list->Get(Key(kKeyPlanetName), bodyName)) {
    TStaticPlanet* root = TStaticPlanet::GetRootPlanet();
    TStaticPlanet* body = nullptr;
    SInt32 type = 0;
    if (root && list->GetInt32(Key(kKeyPlanetType), type)) body = root->FindByNameAndType(bodyName, type);
    if (root && body == nullptr) body = root->FindByNameEnglish(bodyName, true);
    if (body) fPlanetID = body->GetPlanetID();
    SetPlanetFromID(fPlanetID);
  }

  double elevation = 0.0;
  if (GetFinite(list, kKeyElevation, elevation)) SetElevationQuiet(elevation, false);

  double latitude = 0.0, longitude = 0.0;
  // A latitude beyond the poles counts as missing, as a value that is no number does.
  if (GetFinite(list, kKeyLatitude, latitude) && IsLatitude(latitude) && GetFinite(list, kKeyLongitude, longitude)) {
    SInt32 zone = 0;
    const bool hasZone = list->GetInt32(Key(kKeyTimeZone), zone);
    if (hasZone) fTimeZoneSeconds = zone;
    SetLatitude(latitude * kRadiansPerDegree, !hasName, true);
    SetLongitude(WithinOneTurn(longitude, 360.0) * kRadiansPerDegree, !hasZone, !hasName, true);
  } else {
    LStr255 city, code;
    TStaticPlanet* body = GetStaticPlanet();
    if (list->Get(Key(kKeyLookUpCity), city)) {
      LStr255 country;
      if (!list->Get(Key(kKeyLookUpCountry), country)) country = Key(kDefaultLookUpCountry);
      if (GetBodyCityLatLong(body, city, country, latitude, longitude)) ApplyLookedUpPlace(latitude, longitude);
    } else if (list->Get(Key(kKeyLookUpPostalCode), code)) {
      LStr255 country, name;
      if (!list->Get(Key(kKeyLookUpCountry), country)) country = Key(kDefaultLookUpCountry);
      if (BodyPostalCodeLookUp(body, code, country, latitude, longitude, name)) ApplyLookedUpPlace(latitude, longitude);
    }
  }

  unsigned char dst = 0;
  if (list->GetBoolean(Key(kKeyDST), dst)) fDST = dst != 0;
  if (!IsEarth()) fDST = false;
  // The zone's name, when the list names one (read after the place: moving clears it). Kept
  // beside the offset because the offset alone cannot say which daylight-saving rules the
  // place follows: without it the place takes the rules of the nearest zone of its standard
  // offset, which near a border of rules (Arizona beside Utah) are not the ones it was kept with.
  LStr255 zoneName;
  if (list->Get(Key(kKeyTimeZoneName), zoneName)) SetTimeZoneName(ToStdString(zoneName));

  SInt32 hover = 0;
  unsigned char hovering = 0;
  if (list->GetInt32(Key(kKeyHoverType), hover)) {
    SetHover(static_cast<HoverType>(hover & 0xFF), nullptr);
  } else if (list->GetBoolean(Key(kKeyHovering), hovering) && hovering) {
    SetHover(kHoverEquatorial, nullptr);
  }

  LStr255 sceneryName;
  if (list->Get(Key(kKeyScenery), sceneryName)) {
    SetSceneryName(sceneryName);
  } else {
    UseDefaultScenery();
  }
  LStr255 panorama;
  if (list->Get(Key(kKeyPanorama), panorama)) fPanoramaName = panorama;
  if (hasName) fCustomName = storedName;
  MarkInvalid();
  if (fTimeZoneSeconds != zoneBefore) BroadcastMessage(TLocationMessage(msg_LocationTimeZoneChanged, this));
  if (fDST != dstBefore) BroadcastMessage(TMessage(msg_LocationDSTChanged));
  return true;
}
