// The information rows of a solar-system body and its text description: distances from the
// observer and the Sun, heliocentric ecliptic coordinates, elongation, phase and
// illumination, physical data (radius, flattening, mass, mean magnitude, day lengths) and
// the orbital period. Rows whose value moves with time are selection atoms, computed at
// each showing; the others are static atoms, computed once when made.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bodies/TDynamicChaprontPlanet.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "location/TLocation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "platform/TextUtils.h"
#include "projection/TLocalizer.h"
#include "selection/TSelectionAtom.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TStaticAtom.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"
#include "time/TTime.h"
#include "time/UTimeUtilities.h"
#include "time/orbits/TKeplerianElements.h"
#include "time/orbits/cOrbit.h"

namespace {

// String lists of the rows' titles and words.
constexpr SInt16 kInfoWords = 10007;
// The note after the age of a two-line set too old to place its satellite (10342).
constexpr SInt16 kSatelliteNoteStrings = 10342, kTooOldNote = 1;
constexpr SInt16 kPlaceWords = 10013;
constexpr SInt16 kSpectralWords = 10151;
constexpr SInt16 kOrbitWords = 10084;
constexpr SInt16 kHeliocentricWords = 10172;

constexpr SInt16 kDaysWord = 18, kHoursWord = 19, kYearsWord = 20, kPercentWord = 30, kNotPeriodicWord = 51,
                 kUnknownWord = 88;
constexpr SInt16 kEastWord = 26, kWestWord = 27;
// The phase names and the template "@1 (@2 days)" of the Moon's phase row.
constexpr SInt16 kMoonPhaseStrings = 10061;
constexpr SInt16 kMoonPhaseWithAge = 17;

enum Kind { kStatic, kDynamic };
struct Row {
  AtomTypeT type;
  Kind kind;
  UInt32 order;
  SInt16 list, index;
};
constexpr Row kRows[] = {
    {105, kDynamic, 6, kInfoWords, 32},   {520, kDynamic, 3, kInfoWords, 91},   {1300, kDynamic, 4, kInfoWords, 70},
    {1301, kDynamic, 4, kInfoWords, 69},  {2505, kStatic, 6, kInfoWords, 64},   {2720, kStatic, 6, kSpectralWords, 18},
    {2900, kStatic, 6, kInfoWords, 60},   {2911, kDynamic, 6, kInfoWords, 85},  {2920, kStatic, 6, kInfoWords, 61},
    {2930, kStatic, 6, kInfoWords, 62},   {2940, kStatic, 6, kInfoWords, 63},   {2960, kStatic, 6, kInfoWords, 65},
    {2970, kStatic, 6, kInfoWords, 66},   {2980, kStatic, 6, kOrbitWords, 29},  {7100, kDynamic, 4, kHeliocentricWords, 4},
    {7110, kDynamic, 4, kHeliocentricWords, 5}, {7120, kDynamic, 4, kHeliocentricWords, 6},
    {110, kStatic, 0, kPlaceWords, 24},   {115, kStatic, 0, kPlaceWords, 7},    {120, kStatic, 0, kPlaceWords, 8},
    {4020, kStatic, 0, kPlaceWords, 25},  {9999, kStatic, 0, kOrbitWords, 32},
    {4030, kDynamic, 0, kInfoWords, 92},  {4035, kDynamic, 0, kInfoWords, 93},  {4036, kDynamic, 0, kInfoWords, 94},
    {4037, kDynamic, 0, kInfoWords, 95},  {4038, kDynamic, 0, kInfoWords, 96},
    {4032, kStatic, 0, kInfoWords, 98},   {4033, kDynamic, 0, kInfoWords, 99},  {4040, kStatic, 0, kInfoWords, 100},
    {4041, kStatic, 0, kInfoWords, 101},  {4042, kStatic, 0, kInfoWords, 97},
};

const Row* FindRow(AtomTypeT type) {
  for (const Row& row : kRows)
    if (row.type == type) return &row;
  return nullptr;
}

constexpr PlanetID kSunPlanetID = 1;
constexpr PlanetID kEarthPlanetID = 4;
constexpr PlanetID kMoonPlanetID = 5;
constexpr PlanetID kJupiterPlanetID = 9;
constexpr double kKilogramsPerSolarMass = 1.989e30;
constexpr double kUnknownDayLength = -9999.0;
constexpr double kNotClosedPeriod = -999.0;

// A day length in hours: hours up to two days, days beyond.
void DayLength(double hours, LStr255& out) {
  if (hours == kUnknownDayLength) {
    out = LStr255(kInfoWords, kUnknownWord);
  } else if (hours <= 48.0) {
    out = LStr255(hours, 1, 4);
    out.Append(LStr255(kInfoWords, kHoursWord));
  } else {
    out = LStr255(hours / 24.0, 1, 4);
    out.Append(LStr255(kInfoWords, kDaysWord));
  }
}

// The elongation (radians, east positive, (-pi, pi]) of the body in apparent ecliptic
// longitude of date: from its parent, or from the Sun when the observer stands on the
// parent (the Moon seen from the Earth) or the parent is the Sun.
bool SignedElongation(TDynamicPlanet* body, TSituation* situation, double& out) {
  TDynamicPlanet* parent = body->GetParentPlanet();
  if (parent == nullptr) return false;
  TLocation* here = situation->GetLocation();
  TDynamicPlanet* reference = parent;
  if (here != nullptr && here->GetPlanetID() == parent->GetPlanetID()) reference = situation->FindPlanet(kSunPlanetID);
  if (reference == nullptr || reference == body) return false;
  body->ValidatePlanetLocation(0.0);
  reference->ValidatePlanetLocation(0.0);
  TCartesian a = body->GetViewerPlanetVectorCached();
  TCartesian b = reference->GetViewerPlanetVectorCached();
  if (TLocalizer* localizer = situation->GetLocalizer()) {
    localizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, a, a);
    localizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, b, b);
  }
  out = std::remainder(std::atan2(a.y, a.x) - std::atan2(b.y, b.x), 2.0 * M_PI);
  return true;
}

// Days since the last new moon (geocentric conjunction in ecliptic longitude): from the
// elongation's share of a mean month, refined by stepping the situation's time back to the
// instant the elongation was 0 (the Moon's speed varies by some 15 % over its orbit, so
// the share alone is off by up to half a day). The time is put back afterwards.
double DaysSinceNewMoon(TDynamicChaprontPlanet* moon, TSituation* situation) {
  TFlowingTime* time = situation->GetTime();
  const double now = time->GetJulianDate();
  const double meanRate = 2.0 * M_PI / kSynodicMonthDays;  // radians a day
  double date = now - moon->GetSunEarthMoonAngle() / meanRate;
  for (int step = 0; step < 6; ++step) {
    time->SetJulianDirect(date, false);
    situation->IncrementComputationStamp();
    const double off = std::remainder(moon->GetSunEarthMoonAngle(), 2.0 * M_PI);
    date -= off / meanRate;
    if (std::fabs(off) < 1e-7) break;
  }
  time->SetJulianDirect(now, false);
  situation->IncrementComputationStamp();
  return now - date;
}

bool IsOneOf(ObjectType code, std::initializer_list<ObjectType> codes) {
  for (ObjectType c : codes)
    if (c == code) return true;
  return false;
}

// The separator row's text, the launch-date templates (a date; a date whose year the
// elements name) of the date formats' list.
constexpr SInt16 kSeparatorWord = 90;
constexpr SInt16 kDateFormatStrings = 10021;
constexpr SInt16 kLaunchDateFormat = 60, kLaunchYearFormat = 62;
// A short date, which fits the panel's narrow column; the time units' words.
constexpr SInt16 kShortDateFormat = 102;
constexpr SInt16 kSecondsWord = 6, kMinutesWord = 7, kHoursUnitWord = 8, kDaysUnitWord = 10;

// The universal date of a Julian date, "YYYY-MM-DD".
void UniversalDate(double jd, LStr255& out) {
  OstrelDateTimeRec date;
  UTimeUtilities::Julian2Civil(jd, date);
  UTimeFormatting::Civil2FormattedString(date, LStr255(kInfoWords, kShortDateFormat), out,
                                         UTimeFormatting::kUniversalTimeFormat);
}

// A span of seconds in the unit that keeps it readable: seconds up to two minutes, minutes
// up to two hours, hours up to two days, days beyond.
void SpanOfSeconds(double seconds, LStr255& out) {
  SInt16 word = kSecondsWord;
  double value = seconds;
  if (seconds >= 172800.0) {
    value = seconds / 86400.0;
    word = kDaysUnitWord;
  } else if (seconds >= 7200.0) {
    value = seconds / 3600.0;
    word = kHoursUnitWord;
  } else if (seconds >= 120.0) {
    value = seconds / 60.0;
    word = kMinutesWord;
  }
  out = LStr255(value, 1, value < 10.0 ? 1 : 0);
  out.Append(LStr255(" "));
  out.Append(LStr255(kDateFormatStrings, word));
}

// The mission's samples, when the body is a tabulated mission that has any.
// A tabulated body: its launch time and its mission events.
const TStaticXYZPlanet* Tabulated(TStaticPlanet* body) { return dynamic_cast<const TStaticXYZPlanet*>(body); }

// The text of a mission row without a value.
constexpr const char* kNotApplicable = "N/A";

const TStaticXYZPlanet* MissionWithSamples(TStaticPlanet* body) {
  const auto* mission = dynamic_cast<const TStaticXYZPlanet*>(body);
  return mission != nullptr && !mission->fSamples.empty() ? mission : nullptr;
}

}  // namespace

// The point of the body's surface under the mouse-over tracker's point in a sky view of the
// situation (longitude east, latitude, radians); false when the mouse is not over the disc.
bool TPlanetSelection::SurfacePointUnderMouse(TSituation* situation, TPolar& surface) const {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  // A render machine's box tells of the point under its controller's pointer.
  if (TCartesian forwarded; host.GetForwardedSurfacePoint(*this, forwarded)) {
    surface = TPolar(forwarded);
    return true;
  }
  TScene* scene = nullptr;
  FPoint point;
  if (!host.GetMouseTrackerPoint(scene, point) || host.GetSituation(scene) != situation) return false;
  return MakeSurfaceLatLong(scene, point, surface);
}

void TPlanetSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) {
  TSelection::MakeInfoAtoms(situation, atoms);
  for (AtomTypeT type : {1300, 1301, 7100, 7110, 7120, 105, 2900, 520}) MakeInfoAtom(type, situation, atoms);
  const ObjectType kind = GetObjectTypeID();
  if (IsOneOf(kind, {'sPxx', 'sCxx', 'sAxx', 'sMxx', 'sSxx', 'sOxx'}))
    for (AtomTypeT type : {2920, 2911, 2980, 2930, 2940, 2505, 2960, 2970}) MakeInfoAtom(type, situation, atoms);
  if (IsOneOf(kind, {'Mxxx', 'MSxx', 'MSGx', 'MSAx', 'MPxx', 'MMxx'}))
    for (AtomTypeT type : {4020, 4030, 4035, 4036, 4037, 4038}) MakeInfoAtom(type, situation, atoms);
  // A satellite moved by its two-line set: when the set was taken and how old it is at the
  // shown time (the farther from its epoch, the less the position can be trusted); a
  // tabulated mission: when its samples begin, how long they last and how far apart they lie
  // (between them the position is interpolated, beyond them extrapolated or parked).
  for (AtomTypeT type : {4032, 4033, 4040, 4041, 4042}) MakeInfoAtom(type, situation, atoms);
  if (kind == 'sSxx') MakeInfoAtom(2720, situation, atoms);
}

void TPlanetSelection::MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) {
  const Row* row = FindRow(type);
  if (row == nullptr) {
    TSelection::MakeInfoAtom(type, situation, atoms);
    return;
  }
  if (atoms == nullptr) return;
  TStaticPlanet* body = GetStaticPlanet(situation);
  const ObjectType kind = GetObjectTypeID();
  switch (type) {
    case 105:
      if (fPlanetID != kMoonPlanetID) return;
      break;
    case 520:
    case 1301:
    case 2911:
      if (fPlanetID == kSunPlanetID) return;
      break;
    case 2720:
      if (kind != 'sSxx') return;
      break;
    case 2900:
      // A craft moved along its tabulated positions has no orbit to measure.
      if (Tabulated(body) != nullptr) return;
      break;
    case 2980:
      if (body == nullptr) return;
      if (!IsOneOf(body->GetPlanetType(), {kPlanetType, kCometType, kSatelliteType, kAsteroidType, 6})) return;
      break;
    case 2960:
      if (body == nullptr || GetPlanet(situation) == nullptr) return;
      break;
    case 2970:
    case 4020:
      if (body == nullptr || body->fElements == nullptr) return;
      break;
    case 4030: {
      const TStaticXYZPlanet* mission = Tabulated(body);
      if (mission == nullptr || !(mission->fLaunchTime > -1.0)) return;
      break;
    }
    case 4035:
    case 4036:
    case 4037:
    case 4038: {
      const TStaticXYZPlanet* mission = Tabulated(body);
      if (mission == nullptr || mission->fEvents.empty()) return;
      break;
    }
    case 4032:
    case 4033:
      if (body == nullptr || !body->fSatelliteOrbit) return;
      break;
    case 4040:
    case 4041:
    case 4042:
      if (MissionWithSamples(body) == nullptr) return;
      break;
    case 110:
    case 115:
    case 120: {
      // Only while the mouse is over the body's disc; the nearest place only when there is
      // one.
      TPolar surface;
      if (!SurfacePointUnderMouse(situation, surface)) return;
      if (type == 110) {
        LStr255 ignored;
        if (!AtomText(110, situation, ignored)) return;
      }
      break;
    }
    case 2505:
    case 2920:
    case 2930:
    case 2940:
      if (body == nullptr) return;
      break;
    default:
      break;
  }
  const LStr255 title(row->list, row->index);
  TInfoAtom* atom = nullptr;
  if (row->kind == kDynamic) {
    atom = new TSelectionAtom(type, row->order, title, this);
  } else {
    LStr255 text;
    AtomText(type, situation, text);
    atom = new TStaticAtom(type, row->order, title, text);
  }
  atoms->AddItem(atom);
}

void TPlanetSelection::GetAtomDescriptor(UInt32 type, TSituation* situation, LStr255& text, TInfoAtom* atom,
                                         bool flag) {
  const Row* row = FindRow(static_cast<AtomTypeT>(type));
  if (row == nullptr || row->kind != kDynamic) {
    TSelection::GetAtomDescriptor(type, situation, text, atom, flag);
    return;
  }
  AtomText(static_cast<AtomTypeT>(type), situation, text);
}

bool TPlanetSelection::DescribeAtom(AtomTypeT type, TSituation* situation, LStr255& text) {
  return FindRow(type) != nullptr && AtomText(type, situation, text);
}

bool TPlanetSelection::AtomText(AtomTypeT type, TSituation* situation, LStr255& text) {
  TDynamicPlanet* planet = GetPlanet(situation);
  TStaticPlanet* body = GetStaticPlanet(situation);
  TCartesian helio;
  const bool hasHelio = Get3DLocation(helio, situation);
  switch (type) {
    case 105: {
      auto* moon = dynamic_cast<TDynamicChaprontPlanet*>(planet);
      if (moon == nullptr) return false;
      moon->ValidatePlanetLocation(0.0);
      LStr255 name;
      moon->GetMoonPhase(false, name);
      text = LStr255(kMoonPhaseStrings, kMoonPhaseWithAge);
      text.ReplaceArg(1, name);
      text.ReplaceArg(2, LStr255(DaysSinceNewMoon(moon, situation), 1, 2));
      return true;
    }
    case 520: {
      if (planet == nullptr) return false;
      double e = 0.0;
      if (!SignedElongation(planet, situation, e)) return false;
      UStrings::Angle2StringAccurate(std::fabs(e), text, 3, 1);
      text.Append(LStr255(" "));
      text.Append(LStr255(kPlaceWords, e > 0.0 ? kEastWord : kWestWord));
      return true;
    }
    case 1300: {
      const double metres = GetDistance(situation);
      if (metres == kNoDistance) return false;
      UStrings::Distance2String(metres, 9, text, -1, 1);
      return true;
    }
    case 1301:
      if (!hasHelio) return false;
      UStrings::Distance2String(helio.GetLength() * kMetresPerAU, 9, text, -1, 1);
      return true;
    case 2505:
      if (body == nullptr) return false;
      UStrings::Distance2String(body->GetRealRadius() * kMetresPerAU, 4, text, 2, 1);
      return true;
    case 2720:
      text = LStr255("G2 V");
      return true;
    case 9999:
      text = LStr255(kInfoWords, kSeparatorWord);
      return true;
    case 110:
    case 115:
    case 120: {
      TPolar surface;
      if (!SurfacePointUnderMouse(situation, surface)) return false;
      if (type == 115) {
        UStrings::Angle2String(modpi(surface.theta), text, 1);
        return true;
      }
      if (type == 120) {
        UStrings::Angle2String(modpi(surface.phi), text, 1);
        return true;
      }
      TCityList* cities = body != nullptr ? body->GetCityList() : nullptr;
      LStr255 city, country, panorama;
      double distanceKm = 0.0, direction = 0.0, zone = 0.0;
      TCartesian cityVector;
      if (cities == nullptr ||
          !cities->GetNearestCity(surface, city, country, distanceKm, direction, zone, cityVector, panorama))
        return false;
      LStr255 wording;
      TPlanetLocation::DistanceToTemplate(distanceKm, wording, true);
      TPlanetLocation::NearestCityToNiceName(city, country, distanceKm, direction, wording, text);
      return true;
    }
    case 4020: {
      if (body == nullptr || body->fElements == nullptr) return false;
      const double launch = body->fElements->GetCalculatedLaunchDate();
      if (launch == -1.0) {
        text = LStr255(kInfoWords, kUnknownWord);
        return true;
      }
      OstrelDateTimeRec date;
      UTimeUtilities::Julian2Civil(launch, date);
      // Elements that name their launch year keep it, in the template that shows a year
      // of its own; elements that name none (-1) keep the date's.
      const long year = body->fElements->GetLaunchYear();
      SInt16 format = kLaunchDateFormat;
      if (year != -1 && year != date.year) {
        date.year = SInt32(year);
        format = kLaunchYearFormat;
      }
      UTimeFormatting::Civil2FormattedString(date, LStr255(kDateFormatStrings, format), text,
                                             UTimeFormatting::kLocalTimeFormat);
      return true;
    }
    case 4030: {
      // Mission elapsed time: from the launch to the shown time.
      const TStaticXYZPlanet* mission = Tabulated(body);
      if (mission == nullptr || situation == nullptr || situation->GetTime() == nullptr) return false;
      UStrings::Float2NasaElapsedTime(situation->GetTime()->GetDynamicDecimalCenturies() - mission->fLaunchTime, text);
      return true;
    }
    case 4035:
    case 4036:
    case 4037:
    case 4038: {
      // The mission's last event before the shown time and the time since it, its next event
      // and the time to it (a negative elapsed time).
      const TStaticXYZPlanet* mission = Tabulated(body);
      if (mission == nullptr || situation == nullptr || situation->GetTime() == nullptr) return false;
      const double now = situation->GetTime()->GetDynamicDecimalCenturies();
      std::string name;
      double when = 0.0;
      const bool found = type <= 4036 ? mission->GetPreviousEventAtTime(now, name, when)
                                      : mission->GetNextEventAtTime(now, name, when);
      if (!found) {
        text = LStr255(kNotApplicable);
        return true;
      }
      if (type == 4035 || type == 4037) {
        text = LStr255(name.c_str());
        return true;
      }
      UStrings::Float2NasaElapsedTime(now - when, text);
      return true;
    }
    case 4032:
      if (body == nullptr || !body->fSatelliteOrbit) return false;
      UniversalDate(body->fSatelliteOrbit->Epoch().Date(), text);
      return true;
    case 4033: {
      // Days from the set's epoch to the shown time; negative before the epoch.
      if (body == nullptr || !body->fSatelliteOrbit || situation == nullptr || situation->GetTime() == nullptr)
        return false;
      const double days = situation->GetTime()->GetJulianDate() - body->fSatelliteOrbit->Epoch().Date();
      text = LStr255(days, 1, 1);
      text.Append(LStr255(kInfoWords, kDaysWord));
      // The sky leaves out a satellite whose set is this far from its epoch: say why.
      if (!body->fSatelliteOrbit->IsTrustedAt(situation->GetTime()->GetJulianDate()))
        text.Append(LStr255(kSatelliteNoteStrings, kTooOldNote));
      return true;
    }
    case 4040:
    case 4041:
    case 4042: {
      const TStaticXYZPlanet* mission = MissionWithSamples(body);
      if (mission == nullptr) return false;
      const auto& samples = mission->fSamples;  // times in dynamical centuries
      constexpr double kSecondsPerCentury = 36525.0 * 86400.0;
      if (type == 4040) {
        TTime clock;
        UniversalDate(clock.SetDynamicCenturies(samples.front().fTime), text);
      } else if (type == 4041) {
        SpanOfSeconds((samples.back().fTime - samples.front().fTime) * kSecondsPerCentury, text);
      } else {
        double widest = 0.0;
        for (std::size_t i = 1; i < samples.size(); ++i)
          widest = std::max(widest, samples[i].fTime - samples[i - 1].fTime);
        SpanOfSeconds(widest * kSecondsPerCentury, text);
      }
      return true;
    }
    case 2900:
      UStrings::Distance2String(GetOrbitSize(situation) * kMetresPerAU, 4, text, -1, 1);
      return true;
    case 2911:
      if (planet == nullptr) return false;
      text = LStr255(GetPercentIllumination(situation), 1, 0);
      text.Append(LStr255(kInfoWords, kPercentWord));
      return true;
    case 2920:
      if (body == nullptr) return false;
      text = LStr255(body->fOblateness, 1, 2);
      return true;
    case 2930: {
      if (body == nullptr) return false;
      const UInt32 key = GetKey(situation);
      const MassUnitT unit = key == UInt32(kSunPlanetID)                              ? 4
                             : key == UInt32(kJupiterPlanetID)                        ? 5
                             : key == UInt32(kEarthPlanetID) || key == kMoonPlanetID ? 7
                                                                                       : kAutomaticMassUnit;
      UStrings::Mass2String(body->fMass * kKilogramsPerSolarMass, 4, text, unit);
      return true;
    }
    case 2940:
      if (body == nullptr) return false;
      text = LStr255(body->fMeanMagnitude / 100.0, 1, 2);
      return true;
    case 2960:
    case 2970: {
      if (body == nullptr || planet == nullptr) return false;
      const double T = planet->fComputedTime;
      DayLength(type == 2960 ? body->GetSiderealDayLength(T) : body->GetSolarDayLength(T), text);
      return true;
    }
    case 2980: {
      if (body == nullptr) return false;
      const double period = body->fElements != nullptr && planet != nullptr
                                ? body->fElements->GetOrbitalPeriod(planet->fComputedTime)
                                : kNotClosedPeriod;
      if (period == kNotClosedPeriod || period <= 0.0) {
        text = LStr255(kInfoWords, kNotPeriodicWord);
      } else if (period <= 2.0) {
        text = LStr255(period * 365.25, 1, 2);
        text.Append(LStr255(kInfoWords, kDaysWord));
      } else {
        text = LStr255(period, 1, 2);
        text.Append(LStr255(kInfoWords, kYearsWord));
      }
      return true;
    }
    case 7100:
    case 7110:
    case 7120: {
      if (!hasHelio) return false;
      TCartesian ecliptic = helio;
      if (TLocalizer* localizer = situation->GetLocalizer())
        localizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kEclipticCoordinates, helio, ecliptic);
      const double component = type == 7100 ? ecliptic.x : type == 7110 ? ecliptic.y : ecliptic.z;
      UStrings::Distance2String(component * kMetresPerAU, 9, text, -1, 1);
      return true;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------- descriptions

namespace {

// The generic descriptions of kinds of bodies, from the files named by string list 10049,
// items 17 to 24: comets, satellites, asteroids, the moons of Jupiter, Saturn, Uranus and
// Neptune, and geostationary satellites.
enum GenericKind { kComet, kSatellite, kAsteroid, kJupiterMoon, kSaturnMoon, kUranusMoon, kNeptuneMoon, kGeosync, kNoKind };
constexpr SInt16 kGenericDescriptionNames = 10049;
constexpr SInt16 kFirstGenericDescriptionItem = 17;

GenericKind KindOf(const TStaticPlanet* body) {
  if (body == nullptr) return kNoKind;
  switch (body->GetObjectTypeID()) {
    case 'sCxx': return kComet;
    case 'MSxx': return kSatellite;
    case 'sAxx': return kAsteroid;
    case 'MSGx': return kGeosync;
    case 'sMxx':
      switch (body->GetParentID()) {
        case 9: return kJupiterMoon;
        case 17: return kSaturnMoon;
        case 28: return kUranusMoon;
        case 34: return kNeptuneMoon;
        default: return kNoKind;
      }
    default: return kNoKind;
  }
}

struct GenericText {
  bool loaded = false;
  std::vector<UInt16> units;
};

std::string DataFolderPath() {
  LFile folder;
  std::string path;
  if (TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, folder)) folder.GetFileSystemPath(path);
  return path;
}

// Each file is read once; again only when the data folder is another one, whose files would
// otherwise be answered by the last folder's texts.
const std::vector<UInt16>& GenericDescription(GenericKind kind) {
  static std::array<GenericText, kNoKind> cache;
  static std::string readFrom;
  const std::string folder = DataFolderPath();
  if (folder != readFrom) {
    readFrom = folder;
    cache = {};
  }
  GenericText& entry = cache[kind];
  if (!entry.loaded) {
    entry.loaded = true;
    UInt16* text = nullptr;
    UInt32 length = 0;
    TSelection::LoadTextDescriptionFromFileUnicode(
        LStr255(kGenericDescriptionNames, SInt16(kFirstGenericDescriptionItem + kind)), text, length, false);
    if (text != nullptr) entry.units.assign(text, text + length);
    std::free(text);
  }
  return entry.units;
}

}  // namespace

bool TPlanetSelection::HasTextDescription(TSituation* situation) {
  const GenericKind kind = KindOf(GetStaticPlanet(situation));
  if (kind != kNoKind && !GenericDescription(kind).empty()) return true;
  return TSelection::HasTextDescription(situation);
}

void TPlanetSelection::GetTextDescriptionUnicode(TSituation* situation, UInt16*& text, UInt32& length,
                                                 bool longForm) {
  const bool firstLook = fUnicodeDescriptionLoaded == 0;
  // A description built here stays the selection's: later calls answer it from the base.
  TSelection::GetTextDescriptionUnicode(situation, text, length, longForm);
  if (!firstLook || length > 0) return;
  const GenericKind kind = KindOf(GetStaticPlanet(situation));
  if (kind == kNoKind) return;
  const std::vector<UInt16>& generic = GenericDescription(kind);
  if (generic.empty()) return;
  LStr255 name;
  GetName(name, situation);
  std::vector<UInt16> nameUnits;
  for (UInt8 i = 1; i <= name.Length(); ++i) nameUnits.push_back(static_cast<UInt16>(MacRomanToUnicode(name[i])));
  nameUnits.push_back(u' ');
  AppendTextDescriptionWithName(generic.data(), UInt32(generic.size()), nameUnits.data(), UInt32(nameUnits.size()));
  text = fUnicodeDescription;
  length = fUnicodeDescriptionLength;
}
