// The home location, time zones and the local time of planet locations.

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bodies/TStaticPlanet.h"
#include "bodies/TCityList.h"
#include "bodies/TCityItem.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationMessage.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "location/TPlanetLocationBodies.h"
#include "location/TTimeZoneRules.h"
#include "platform/LException.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr long kDSTSeconds = 3600;
constexpr double kCityZoneRangeKm = 800.0;  // a listed city this near gives its zone
// A place takes the rules of the zone of its standard offset whose principal place is this
// near (the principal places of the larger zones lie this far from their edges).
constexpr double kZonePlaceRangeKm = 2500.0;
// The Royal Observatory at Greenwich (51 deg 28' 40" N), where universal time is reckoned:
// the latitude of a zone that names no place (UTC, Etc/GMT-3), which then stands on its
// own meridian, instead of on the equator in the ocean.
constexpr double kGreenwichLatitudeDegrees = 51.0 + 28.0 / 60.0 + 40.0 / 3600.0;

// The name of the computer's zone in the tz database: TZ, else the target of
// /etc/localtime below a zoneinfo folder, else /etc/timezone. Empty when unknown.
std::string SystemZoneName() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) return tz[0] == ':' ? std::string(tz + 1) : std::string(tz);
  char target[4096];
  const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
  if (length > 0) {
    target[length] = 0;
    const std::string path(target);
    const std::string marker = "zoneinfo/";
    if (const auto at = path.rfind(marker); at != std::string::npos) return path.substr(at + marker.size());
  }
  std::ifstream file("/etc/timezone");
  std::string name;
  if (file && std::getline(file, name)) return name;
  return {};
}

// One coordinate of zone.tab: sign, degrees (dd or ddd), minutes, optional seconds.
bool ParseTabCoordinate(const std::string& text, int degreeDigits, double& radians) {
  if (text.size() < static_cast<std::size_t>(1 + degreeDigits + 2)) return false;
  const int sign = text[0] == '-' ? -1 : 1;
  const double degrees = std::atof(text.substr(1, degreeDigits).c_str());
  const double minutes = std::atof(text.substr(1 + degreeDigits, 2).c_str());
  double seconds = 0.0;
  if (text.size() >= static_cast<std::size_t>(1 + degreeDigits + 4)) seconds = std::atof(text.substr(3 + degreeDigits, 2).c_str());
  radians = sign * (degrees + minutes / 60.0 + seconds / 3600.0) / kDegreesPerRadian;
  return true;
}

// The principal place of a zone from the tz database's zone tables.
bool ZonePlace(const std::string& zone, double& latitude, double& longitude) {
  if (zone.empty()) return false;
  for (const char* table : {"/usr/share/zoneinfo/zone1970.tab", "/usr/share/zoneinfo/zone.tab"}) {
    std::ifstream file(table);
    std::string line;
    while (file && std::getline(file, line)) {
      if (line.empty() || line[0] == '#') continue;
      const auto tab1 = line.find('\t');
      const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
      if (tab2 == std::string::npos) continue;
      const auto tab3 = line.find('\t', tab2 + 1);
      const std::string name = line.substr(tab2 + 1, tab3 == std::string::npos ? std::string::npos : tab3 - tab2 - 1);
      if (name != zone) continue;
      const std::string coordinates = line.substr(tab1 + 1, tab2 - tab1 - 1);
      const auto split = coordinates.find_first_of("+-", 1);
      if (split == std::string::npos) return false;
      const std::string lat = coordinates.substr(0, split);
      const std::string lon = coordinates.substr(split);
      return ParseTabCoordinate(lat, 2, latitude) && ParseTabCoordinate(lon, 3, longitude);
    }
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- home location

void TPlanetLocation::LoadHomeLocationFromValueList(TValueList* prefs, bool askIfMissing) {
  LStr255 kind;
  if (prefs && prefs->Get(GetLocationListItem(kLocationKeyStrings, kKeyLocationKind), kind) &&
      kind == GetLocationListItem(kLocationKeyStrings, kKindPlanet)) {
    auto location = new TPlanetLocation(kEarthID);
    location->ReadFromValueList(prefs);
    if (!location->IsEarth()) {
      location->Release();
    } else {
      if (TLocationServices::Get().GetTimeZoneFromComputer()) {
        long seconds = 0;
        bool dst = false;
        LStr255 name;
        GetOperatingSystemTimeZone(seconds, dst, name);
        location->SetDST(dst ? 1 : 0);
        location->SetTimeZoneSeconds(dst ? seconds - kDSTSeconds : seconds);
        location->SetTimeZoneName(SystemZoneName());
      }
      if (sHomeLocation) sHomeLocation->Release();
      sHomeLocation = location;
      return;
    }
  }
  if (!askIfMissing) return;
  if (sHomeLocation == nullptr) sHomeLocation = CreateDefaultHomeLocationFromSystem();
  if (TLocationServices::Get().AskForHomeLocationOnStartup()) TLocationServices::Get().RunHomeLocationDialog();
}

void TPlanetLocation::SaveHomeLocationToValueList(TValueList* prefs) {
  if (!sHomeLocationChanged || sHomeLocation == nullptr || prefs == nullptr) return;
  sHomeLocation->WriteToValueList(prefs);
}

void TPlanetLocation::SetHomeLocation(TPlanetLocation* location) {
  if (location == nullptr) return;
  TLocation* clone = location->Clone();
  if (sHomeLocation) sHomeLocation->Release();
  sHomeLocation = dynamic_cast<TPlanetLocation*>(clone);
  if (sHomeLocation == nullptr && clone) clone->Release();
  sHomeLocationChanged = true;
  TLocationServices& services = TLocationServices::Get();
  services.TellPlugInsHomeLocation();
  if (services.IsADriftmarkProduct()) services.SendIdenticalPrefsToRenderMachines();
}

TPlanetLocation* TPlanetLocation::CloneSystemLocation() {
  if (sHomeLocation == nullptr) Throw_('nilP');
  TLocation* clone = sHomeLocation->Clone();
  auto planet = dynamic_cast<TPlanetLocation*>(clone);
  if (planet == nullptr) {
    if (clone) clone->Release();
    Throw_('nilP');
  }
  return planet;
}

void TPlanetLocation::DisposeHomeLocation() {
  if (sHomeLocation) sHomeLocation->Release();
  sHomeLocation = nullptr;
  sHomeLocationChanged = false;
}

// The machine's place: the principal place of the computer's zone in the tz database
// (when the zone is not listed, Greenwich's latitude on the meridian of the zone's offset:
// Greenwich itself for UTC), and the zone itself.
TPlanetLocation* TPlanetLocation::CreateDefaultHomeLocationFromSystem() {
  auto location = new TPlanetLocation(kEarthID);
  long seconds = 0;
  bool dst = false;
  LStr255 name;
  GetOperatingSystemTimeZone(seconds, dst, name);
  const long standard = dst ? seconds - kDSTSeconds : seconds;
  double latitude = 0.0;
  double longitude = 0.0;
  if (!ZonePlace(SystemZoneName(), latitude, longitude)) {
    latitude = kGreenwichLatitudeDegrees / kDegreesPerRadian;
    longitude = standard / 3600.0 * 15.0 / kDegreesPerRadian;
  }
  location->fPosition.theta = latitude;
  location->fPosition.phi = modpi(longitude);
  location->fDST = dst;
  location->fTimeZoneSeconds = static_cast<SInt32>(standard);
  location->SetTimeZoneName(SystemZoneName());
  location->fCustomName = "";
  location->MarkInvalid();
  return location;
}

void TPlanetLocation::GetOperatingSystemTimeZone(long& seconds, bool& dst, LStr255& name) {
  GetOperatingSystemTimeZoneAt(static_cast<long long>(std::time(nullptr)), seconds, dst, name);
}

void TPlanetLocation::GetOperatingSystemTimeZoneAt(long long when, long& seconds, bool& dst, LStr255& name) {
  tzset();
  const std::time_t moment = static_cast<std::time_t>(when);
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) {
    seconds = 0;
    dst = false;
    name = "";
    return;
  }
  seconds = local.tm_gmtoff;
  dst = local.tm_isdst > 0;
  name = local.tm_zone ? local.tm_zone : "";
}

double TPlanetLocation::GetCurrentGMT() { return UTimeUtilities::GetComputerJulian(); }

// ---------------------------------------------------------------- time zones

SInt32 TPlanetLocation::LatLong2Timezone(const TPolar& position) {
  const double longitude = modpi(position.phi);
  const long degrees = static_cast<long>(longitude * kDegreesPerRadian);
  const long hours = (longitude >= 0.0 ? degrees + 7 : degrees - 7) / 15;
  SInt32 zone = static_cast<SInt32>(hours * 3600);
  // The list being read from its built-in file cannot answer for its own lines: it is
  // incomplete, and a place the file lists on Greenwich time (written 0, which counts as no
  // zone) would take the hour of a near place across the water (London that of Boulogne).
  // Every place of the built-in file is written with its zone, so a 0 there is Greenwich
  // time: the longitude would put Lisbon, Reykjavik or Dakar an hour behind it, and their
  // clocks would follow the Azores' rules. The user's places, read after it, ask it.
  TStaticPlanet* earth = sHomeLocation ? sHomeLocation->GetStaticPlanet() : nullptr;
  const TCityList* places = earth ? earth->GetCityList() : nullptr;
  if (places != nullptr && places->IsReadingBuiltInPlaces()) return 0;
  if (places != nullptr) {
    LStr255 city, country, panorama;
    double distanceKm = 0.0, direction = 0.0, cityZone = 0.0;
    TCartesian cityVector;
    if (GetBodyNearestCity(earth, position, city, country, distanceKm, direction, cityZone,
                           cityVector, panorama) &&
        distanceKm <= kCityZoneRangeKm) {
      zone = static_cast<SInt32>(cityZone);
    }
  }
  return zone;
}

void TPlanetLocation::InstallTimeZoneRule() { TCityItem::SetTimeZoneRule(&TPlanetLocation::LatLong2Timezone); }

// ---------------------------------------------------------------- local time

bool TPlanetLocation::HasLocalTime(unsigned char* dst) const {
  if (dst) *dst = fDST ? 1 : 0;
  return IsEarth();
}

bool TPlanetLocation::GetDST() { return fDST; }

void TPlanetLocation::SetDST(unsigned char dst) {
  const bool value = dst != 0;
  if (value == fDST) return;
  fDST = value;
  BroadcastMessage(TMessage(msg_LocationDSTChanged));
}

// ---------------------------------------------------------------- the zone's rules

void TPlanetLocation::SetTimeZoneName(const std::string& name) {
  fZoneName = TTimeZoneRules::IsZoneName(name) ? name : std::string();
}

std::shared_ptr<const TTimeZoneRules> TPlanetLocation::GetTimeZoneRules() {
  if (!IsEarth()) return nullptr;
  if (fZoneRulesName == fZoneName && fZoneRulesPosition.phi == fPosition.phi &&
      fZoneRulesPosition.theta == fPosition.theta && fZoneRulesPosition.radius >= 0.0 &&
      fZoneRulesOffset == fTimeZoneSeconds)
    return fZoneRules;
  std::shared_ptr<const TTimeZoneRules> rules = TTimeZoneRules::Find(fZoneName);
  if (rules == nullptr || rules->GetStandardOffset() != fTimeZoneSeconds) {
    const std::string nearest =
        TTimeZoneRules::NearestZone(fPosition.theta, fPosition.phi, fTimeZoneSeconds, kZonePlaceRangeKm);
    rules = TTimeZoneRules::Find(nearest);
  }
  fZoneRules = rules;
  fZoneRulesName = fZoneName;
  fZoneRulesPosition = TPolar(fPosition.phi, fPosition.theta, 1.0);
  fZoneRulesOffset = fTimeZoneSeconds;
  return fZoneRules;
}

double TPlanetLocation::GetLocalDeltaAt(double julianDate) {
  if (!HasLocalTime(nullptr)) return 0.0;
  if (const auto rules = GetTimeZoneRules())
    return static_cast<double>(rules->AtJulianDate(julianDate).offsetSeconds) / kSecondsPerDay;
  return GetLocalDelta();
}

double TPlanetLocation::GetLocalDelta() {
  if (!HasLocalTime(nullptr)) return 0.0;
  const long seconds = fTimeZoneSeconds + (fDST ? kDSTSeconds : 0);
  return static_cast<double>(seconds) / kSecondsPerDay;
}

void TPlanetLocation::GetCivilDate(OstrelDateTimeRec& out) {
  TLocationSituation* situation = GetLocationSituation();
  if (!HasLocalTime(nullptr) || situation == nullptr) {
    TLocation::GetCivilDate(out);
    return;
  }
  double date = situation->GetTime()->GetJulianDate();
  AdjustTimeToLocal(date);
  UTimeUtilities::Julian2Civil(date, out);
}

double TPlanetLocation::Civil2Julian(const OstrelDateTimeRec& date) {
  if (!HasLocalTime(nullptr) || GetLocationSituation() == nullptr) return TLocation::Civil2Julian(date);
  const long seconds = fTimeZoneSeconds + (fDST ? kDSTSeconds : 0);
  return UTimeUtilities::Civil2Julian(date) - static_cast<double>(seconds) / kSecondsPerDay;
}
