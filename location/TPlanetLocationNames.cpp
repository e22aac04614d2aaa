// Names of planet locations, the nearest listed city with its cache, and info rows.

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/strings/UStrings.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "location/TPlanetLocationBodies.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"

namespace {

// Radii here are in astronomical units, so an angle in radians times a radius times this gives
// kilometres along the surface.
constexpr double kKilometresPerAUForCities = 149597870.66;
constexpr double kSmallestListedBodyAU = 4.010752274433474e-08;  // 6 km
// A count of calls, not of frames or seconds: GetNearestCity drops its cached answer on calls 40,
// 80, 120 and so on, which limits how long an estimated answer can live.
constexpr SInt32 kForcedLookupEvery = 40;
// The least drift allowed before a new lookup. Beyond a lookup distance of 200 km the tenth of
// that distance is larger and takes over.
constexpr double kCacheToleranceKm = 20.0;
constexpr double kNearCityKm = 10.0;
constexpr double kCloseCityKm = 50.0;
constexpr double kNearSurfaceMetres = 5.0;
constexpr double kHighElevationFactor = 0.15678552054360675;
constexpr double kHighElevationMetres = 50.0;

LStr255 Template(short item) { return GetLocationListItem(kNearestCityStrings, item); }

LStr255 DistanceText(double metres) {
  LStr255 text;
  UStrings::Distance2String(metres, 3, text, kAutomaticDistanceUnit, 1);
  return text;
}

// A null body gives an empty name, so callers may pass GetStaticPlanet() unchecked.
LStr255 PlanetName(TStaticPlanet* body) {
  LStr255 name;
  if (body) body->GetTranslatedName(name);
  return name;
}

}  // namespace

// Clearing the found flag matters as much as clearing the stamp: while it is set, GetNearestCity
// may measure from fNearestCityVector instead of looking up, and that vector is empty after this.
void TPlanetLocation::EmptyNearestCityCache() {
  fNearestCityStamp = 0;
  fNearestCityName = "";
  fNearestCountryName = "";
  fNearestCityDistance = 0.0;
  fNearestCityLookupDistance = 0.0;
  fNearestCityDirection = 0.0;
  fNearestCityHeight = 0.0;
  fNearestCityTimeZone = 0.0;
  fNearestCityVector = TCartesian();
  fNearestCityFound = false;
}

// Answers from the cache when the situation's computation stamp is unchanged, by a cheap estimate
// when the observer has moved a little, and by a search of the city list otherwise. The outputs
// are filled from the cached fields even when the result is false, so callers must test the result
// before using the names or the distance.
bool TPlanetLocation::GetNearestCity(LStr255& city, LStr255& country, double& distanceKm, double& direction,
                                     double& height, bool useCache) {
  TStaticPlanet* body = GetStaticPlanet();
  const double radius = body ? body->GetRealRadius() : 0.0;
  TCartesian here;
  GetSurfaceLocation(here);

  ++sNearestCityCallCount;
  const bool forced = !useCache || sNearestCityCallCount % kForcedLookupEvery == 0;
  // Dropping the found flag shuts off the estimate below, so a forced call searches again whether
  // or not the stamp has changed.
  if (forced) fNearestCityFound = false;

  TLocationSituation* situation = GetLocationSituation();
  bool lookUp = true;
  // An unchanged stamp also keeps a cached "nothing found", so a body without a near city is not
  // searched again on each call.
  if (situation && fNearestCityStamp == situation->GetComputationStamp()) {
    lookUp = forced;
  } else if (fNearestCityFound) {
    // Moved a little since the lookup: the same city, with its distance and direction
    // brought up to date.
    TCartesian cross;
    // The length of the cross product of two unit vectors is the sine of the angle between them.
    // Rounding can push it slightly above 1, where asin gives no number, hence the limit. An angle
    // of 0.01 on a body of 6,378 km radius gives about 64 km.
    cross.AssignCrossProduct(here, fNearestCityVector);
    const double estimate = radius * std::asin(std::min(cross.GetLength(), 1.0)) * kKilometresPerAUForCities;
    // The estimate is held against the distance of the last real lookup, not the last estimate, so
    // many small moves cannot add up unnoticed. With a lookup distance of 100 km the same city
    // serves while the estimate lies between 80 and 120 km; with 500 km, between 450 and 550 km.
    if (std::fabs(estimate - fNearestCityLookupDistance) <
        std::max(kCacheToleranceKm, 0.1 * fNearestCityLookupDistance)) {
      fNearestCityDistance = estimate;
      fNearestCityDirection = TCartesian::PositionAngle(fNearestCityVector, here);
      lookUp = false;
    }
  }

  if (lookUp) {
    // Cleared first because some paths below make no lookup at all, such as a small body whose
    // parent is the Sun; these must report that nothing was found.
    fNearestCityFound = false;
    bool looked = true;
    if (radius > kSmallestListedBodyAU) {
      fNearestCityHeight = fElevation;
      // On the ground the lookup also sets this location's own panorama name. The branch for small
      // bodies passes a local string instead, so flying over a place leaves fPanoramaName alone.
      fNearestCityFound = GetBodyNearestCity(body, fPosition, fNearestCityName, fNearestCountryName,
                                             fNearestCityLookupDistance, fNearestCityDirection, fNearestCityTimeZone,
                                             fNearestCityVector, fPanoramaName);
      // The two distances start equal. Later estimates change only fNearestCityDistance, while the
      // lookup distance stays as the reference for the tolerance.
      fNearestCityDistance = fNearestCityLookupDistance;
    } else if (situation == nullptr) {
      looked = false;
    } else {
      // A spacecraft: the places of the body it flies over.
      TStaticPlanet* parent = body ? dynamic_cast<TStaticPlanet*>(body->GetParent()) : nullptr;
      // A body that circles the Sun has no listed places beneath it, so the parent must be
      // something other than a sun.
      if (fPlanet && parent && parent->GetPlanetType() != kSunType) {
        TPolar over;
        // Gives both the point of the parent below the craft, used for the search, and the height
        // above it, which is returned in place of the observer's elevation.
        fPlanet->CalculateCurrentLatLongOverParent(over, fNearestCityHeight);
        LStr255 panorama;
        fNearestCityFound = GetBodyNearestCity(parent, over, fNearestCityName, fNearestCountryName,
                                               fNearestCityLookupDistance, fNearestCityDirection,
                                               fNearestCityTimeZone, fNearestCityVector, panorama);
        fNearestCityDistance = fNearestCityLookupDistance;
      }
    }
    // Stamped whether or not a city was found, so that further calls within the same computation
    // reuse the result.
    if (looked && situation) fNearestCityStamp = situation->GetComputationStamp();
  }

  city = fNearestCityName;
  country = fNearestCountryName;
  distanceKm = fNearestCityDistance;
  direction = fNearestCityDirection;
  height = fNearestCityHeight;
  return fNearestCityFound;
}

// Items 1 to 3 are the short forms and 4 to 6 the long ones. The limits are inclusive: 10 km gives
// item 1, 10.1 km and 50 km give item 2, 51 km gives item 3, and the long form adds 3 to each.
void TPlanetLocation::DistanceToTemplate(double distanceKm, LStr255& out, bool shortForm) {
  short item = distanceKm <= kNearCityKm ? 1 : distanceKm <= kCloseCityKm ? 2 : 3;
  if (!shortForm) item = static_cast<short>(item + 3);
  out = Template(item);
}

void TPlanetLocation::NearestCityToNiceName(const LStr255& city, const LStr255& country, double distanceKm,
                                            double direction, const LStr255& format, LStr255& text) {
  text = format;
  ReplaceFirstOccurrence(text, "<city>", city);
  ReplaceFirstOccurrence(text, "<country>", country);
  ReplaceFirstOccurrence(text, "<distance>", LStr255(distanceKm, 1, 0));
  LStr255 compass;
  // The closing bracket is part of the search, so "<directionShort>" does not match here. A format
  // is expected to hold one of the two forms; if it holds both, only the long one is filled in.
  if (text.Find("<direction>", 11) != 0) {
    UStrings::AzimuthToCompassDirection(direction, compass, 1);
    ReplaceFirstOccurrence(text, "<direction>", compass);
  } else {
    UStrings::AzimuthToCompassDirection(direction, compass, 0);
    ReplaceFirstOccurrence(text, "<directionShort>", compass);
  }
}

void TPlanetLocation::GetNearestCityName(LStr255& text, bool shortForm) {
  LStr255 city, country;
  double distanceKm = 0.0, direction = 0.0, height = 0.0;
  if (GetNearestCity(city, country, distanceKm, direction, height, true)) {
    LStr255 format;
    DistanceToTemplate(distanceKm, format, shortForm);
    NearestCityToNiceName(city, country, distanceKm, direction, format, text);
  } else {
    text = PlanetName(GetStaticPlanet());
  }
}

// The arc along the surface, not the straight line through the body: the angle between the two
// directions times the radius.
double TPlanetLocation::GetDistanceBetweenLatLongs(const TCartesian& a, const TCartesian& b, double radiusAU) {
  return TCartesian::AngleBetweenPoints(a, b, 0) * radiusAU * kKilometresPerAUForCities;
}

// The first case that fits decides the text: a custom name, below the surface, hovering, high
// above the body, on or near the surface, then the heights between. The order matters, since the
// later cases rely on the earlier ones having returned. Without a body the output is left as it
// was.
void TPlanetLocation::GetLocationName(LStr255& out, unsigned char useCache) {
  TStaticPlanet* body = GetStaticPlanet();
  if (body == nullptr) return;
  if (fCustomName.Length() > 0) {
    out = fCustomName;
    return;
  }
  const LStr255 planet = PlanetName(body);
  if (fElevation < 0.0) {
    out = Template(9);
    ReplaceFirstOccurrence(out, "<planet>", planet);
    return;
  }
  LStr255 latitude, longitude;
  UStrings::Latitude2String(fPosition.theta, latitude, 1, 0);
  UStrings::Longitude2String(-fPosition.phi, longitude, 1, 0);  // the text helpers count westwards
  if (IsHovering()) {
    out = Template(17);
    ReplaceFirstOccurrence(out, "<planet>", planet);
    ReplaceFirstOccurrence(out, "<elevation>", DistanceText(fElevation));
    ReplaceFirstOccurrence(out, "<latitude>", latitude);
    ReplaceFirstOccurrence(out, "<longitude>", longitude);
    return;
  }

  // The limit grows with the body: a radius of 6,378 km puts it at about 1,000 km, while a very
  // small body keeps little more than the fixed 50 m.
  const double high = GetBodyRadius() * kMetresPerAU * kHighElevationFactor + kHighElevationMetres;
  double elevation = fElevation;
  const PlanetType type = body->GetPlanetType();
  if (type == kSpaceMissionType && body->Has3DSModel()) {
    // The model's scaled radius counts as height from here on, both in choosing the case and in
    // the elevation shown. The cases above use the plain fElevation.
    elevation += TLocationServices::Get().Get3DSModelBoundingRadius(body) * body->f3DSModelScale;
  }
  const bool satellite = type == kSatelliteType;
  LStr255 altitude;
  if (satellite && fPlanet) {
    if (TDynamicPlanet* parent = fPlanet->GetParentPlanet()) {
      // The satellite's height above its parent's surface: the distance less the parent's radius,
      // turned from astronomical units into metres. It stays empty when there is no parent.
      altitude = DistanceText((parent->GetViewerDistance() - parent->GetRadius()) * kMetresPerAU);
    }
  }

  if (elevation > high) {
    out = Template(16);
    ReplaceFirstOccurrence(out, "<elevation>", DistanceText(elevation));
    ReplaceFirstOccurrence(out, "<planet>", planet);
    return;
  }

  LStr255 city, country;
  double distanceKm = 0.0, direction = 0.0, height = 0.0;
  const bool found = GetNearestCity(city, country, distanceKm, direction, height, useCache != 0);
  LStr255 niceName;
  if (found) {
    LStr255 format;
    DistanceToTemplate(distanceKm, format, false);
    NearestCityToNiceName(city, country, distanceKm, direction, format, niceName);
  }

  // Below 5 m the text leaves out the elevation, and this block returns before the replacement at
  // the end of the method.
  if (elevation < kNearSurfaceMetres) {
    if (found && !satellite) {
      out = niceName;
    } else if (found) {
      out = Template(15);
      ReplaceFirstOccurrence(out, "<planet>", planet);
      ReplaceFirstOccurrence(out, "<altitude>", altitude);
      ReplaceFirstOccurrence(out, "<location>", niceName);
    } else {
      out = Template(10);
      ReplaceFirstOccurrence(out, "<planet>", planet);
      ReplaceFirstOccurrence(out, "<latitude>", latitude);
      ReplaceFirstOccurrence(out, "<longitude>", longitude);
    }
    return;
  }

  if (found && satellite) {
    out = Template(14);
    ReplaceFirstOccurrence(out, "<planet>", planet);
    ReplaceFirstOccurrence(out, "<altitude>", altitude);
    // Up to 50 km the city and country alone name the place; farther away the nice name is used,
    // which can carry distance and direction too.
    ReplaceFirstOccurrence(out, "<location>", niceName);
  } else if (found && distanceKm <= kCloseCityKm) {
    LStr255 place = Template(7);
    place.ReplaceArg(1, city);
    place.ReplaceArg(2, country);
    out = Template(12);
    ReplaceFirstOccurrence(out, "<location>", place);
  } else if (found) {
    out = Template(11);
    ReplaceFirstOccurrence(out, "<location>", niceName);
  } else {
    LStr255 place = Template(8);
    ReplaceFirstOccurrence(place, "<planet>", planet);
    out = Template(12);
    ReplaceFirstOccurrence(out, "<location>", place);
  }
  // Shared by the four cases above, whose outer templates take the elevation last.
  ReplaceFirstOccurrence(out, "<elevation>", DistanceText(elevation));
}

// ---------------------------------------------------------------- info rows

void TPlanetLocation::MakeInfoAtoms(TSituation* situation, TLocationInfoAtoms* atoms) {
  TLocation::MakeInfoAtoms(situation, atoms);
  for (UInt32 type : {kAtomDateAndTime, kAtomLatitude, kAtomLongitude, kAtomObserverKind}) {
    MakeInfoAtom(type, situation, atoms);
  }
  if (TLocationServices::Get().HasCobaltFeatures()) MakeInfoAtom(kAtomSiderealTime, situation, atoms);
}

// The rows appended as location atoms pass this location along with their type, and
// GetAtomDescriptor has a case for each of those types. A new row of that kind needs a case in
// both methods. The observer kind is static, with its text given here.
void TPlanetLocation::MakeInfoAtom(UInt32 type, TSituation* situation, TLocationInfoAtoms* atoms) {
  if (atoms == nullptr) return;
  switch (type) {
    case kAtomDateAndTime:
      atoms->AppendLocationAtom(type, 8, GetLocationListItem(kLocationAtomTitles, 2), this);
      break;
    case kAtomLatitude:
      atoms->AppendLocationAtom(type, 9, GetLocationListItem(kLocationAtomTitles, 10), this);
      break;
    case kAtomLongitude:
      atoms->AppendLocationAtom(type, 9, GetLocationListItem(kLocationAtomTitles, 11), this);
      break;
    case kAtomObserverKind:
      atoms->AppendStaticAtom(type, 7, GetLocationListItem(kInfoStaticStrings, 40),
                              GetLocationListItem(kInfoStaticStrings, 41));
      break;
    case kAtomSiderealTime:
      atoms->AppendLocationAtom(type, 8, GetLocationListItem(kLocationAtomTitles, 3), this);
      break;
    default:
      TLocation::MakeInfoAtom(type, situation, atoms);
      break;
  }
}

void TPlanetLocation::GetAtomDescriptor(unsigned long type, LStr255& text, bool) {
  switch (type) {
    case kAtomSiderealTime:
      // Without fPlanet the text is left unchanged. The time is the one at the planet, whereas
      // DisplayInfo draws sidereal time from the situation's own dynamical time.
      if (fPlanet) UStrings::Float2HH_MM_SS(fPlanet->GetLST(GetTimeAtPlanet(), fPosition.phi), text, 0);
      break;
    case kAtomDateAndTime: {
      OstrelDateTimeRec date;
      GetCivilDate(date);
      const bool local = HasLocalTime(nullptr);
      UTimeUtilities::Civil2String(date, text, 0,
                                   local ? UTimeUtilities::kLocalTimeFormat : UTimeUtilities::kUniversalTimeFormat);
      break;
    }
    case kAtomLatitude:
      UStrings::Latitude2String(fPosition.theta, text, 1, 3);
      break;
    case kAtomLongitude:
      UStrings::Longitude2String(-fPosition.phi, text, 1, 3);  // the text helpers count westwards
      break;
    default:
      TLocation::GetAtomDescriptor(type, text, true);
      break;
  }
}

// Works in one of two ways: given a list of atoms it only adds rows to it and draws nothing;
// without one it fills the layer's templates and draws the lines itself.
void TPlanetLocation::DisplayInfo(TLocationInfoLayer* layer, TLocationInfoAtoms* atoms) {
  if (layer == nullptr) return;
  if (atoms) {
    if (layer->GetShowLocation()) {
      // The location name has no case in this class's MakeInfoAtom and so goes on to the base
      // class.
      for (UInt32 type : {kAtomLatitude, kAtomLongitude, kAtomLocationName}) MakeInfoAtom(type, fSituation, atoms);
    }
    if (layer->GetShowDateAndTime()) MakeInfoAtom(kAtomDateAndTime, fSituation, atoms);
    if (layer->GetShowSiderealTime()) MakeInfoAtom(kAtomSiderealTime, fSituation, atoms);
    return;
  }
  if (layer->GetShowLocation()) {
    LStr255 line;
    if (layer->GetShowHighElevationLocation() && fElevation >= 100.0) {
      layer->GetHighElevationLocationTemplate(line);
    } else {
      layer->GetLocationTemplate(line);
    }
    LStr255 name;
    GetLocationName(name, 1);
    line.ReplaceArg(1, name);
    line.ReplaceArg(2, DistanceText(fElevation));
    LStr255 position;
    // Both templates number their arguments from 1, so the position is filled in separately and
    // appended only afterwards; joined earlier, its arguments would be mixed up with those for the
    // name and elevation. Longitude comes first here, then latitude, and the longitude keeps its
    // sign because Float2DD_MM_SS gets the plain angle.
    layer->GetPositionTemplate(position);
    LStr255 angle;
    UStrings::Float2DD_MM_SS(fPosition.phi, angle, 0);
    position.ReplaceArg(1, angle);
    UStrings::Float2DD_MM_SS(fPosition.theta, angle, 0);
    position.ReplaceArg(2, angle);
    line.Append(position);
    layer->DrawLine(line);
  }
  if (layer->GetShowDateAndTime()) {
    OstrelDateTimeRec date;
    GetCivilDate(date);
    LStr255 format, line;
    layer->GetTimeTemplate(format);
    UTimeUtilities::Civil2FormattedString(
        date, format, line, HasLocalTime(nullptr) ? UTimeUtilities::kLocalTimeFormat : UTimeUtilities::kUniversalTimeFormat);
    layer->DrawLine(line);
  }
  if (layer->GetShowSiderealTime()) {
    LStr255 line;
    layer->GetSiderealTimeTemplate(line);
    TLocationSituation* situation = GetLocationSituation();
    if (fPlanet && situation) {
      // The body's turn at the situation's own dynamical time, not the light-retarded one.
      LStr255 time;
      UStrings::Float2HH_MM_SS(fPlanet->GetLST(situation->GetTime()->GetDynamicDecimalCenturies(), fPosition.phi),
                               time, 0);
      line.ReplaceArg(1, time);
    }
    layer->DrawLine(line);
  }
}
