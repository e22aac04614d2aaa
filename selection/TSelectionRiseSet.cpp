// Rise, transit and set of any selection: the object's altitude is searched over time in a
// hidden situation (the user's own situation never moves), with a closed form for objects
// fixed on the sky. All dates are Julian dates (UT); all angles radians.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "location/TLocation.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"
#include "selection/TSpotSelection.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"

thread_local UInt32 TSelection::sAltitudeEvaluations = 0;
thread_local UInt32 TSelection::sRiseSetComputations = 0;

namespace {

// 2 pi x 36525: radians per Julian century to revolutions per day.
// 0.3 s in days.
constexpr double kTolerance = 3.472222222222222e-06;
// Solar days in a sidereal day.
constexpr double kSiderealDay = 0.9972695601851852;
// 100 km in AU: the smallest body on which rising and setting mean anything.
constexpr double kSmallestBodyRadius = 6.68458712405579e-07;
constexpr double kMostBodyRadii = 1.4;
constexpr int kMostWalkSteps = 30;
constexpr int kMostGoldenSteps = 40;
constexpr int kCoarseSteps = 6;
constexpr int kMostHalvings = 40;
constexpr double kGoldenShort = 0.38196601;
constexpr double kGoldenLong = 0.61803399;
// Radians above and below the apparent horizon that make a coarse step count as up or down.
constexpr double kClearlyUp = 0.01;
constexpr double kClearlyDown = -0.03;
// The meridian passage is looked for in a few Newton steps, no farther from the
// culmination than this share of the period.
constexpr int kMostMeridianSteps = 8;
constexpr double kFarthestMeridian = 0.05;

// ---- the frames every fixed object of one search state shares
//
// Seen from the Earth's surface, the J2000 -> local horizon rotation over a few days is the
// rotation at the date times a turn about the Earth's axis at a steady rate: precession and
// nutation move that axis by well under an arcsecond in two days (0.2" of precession,
// about as much of the fortnightly nutation), some 0.02 s of a rise or set. So one
// observer and date need only two full evaluations of the frames (the Earth's position,
// precession and nutation, sidereal time), however many fixed objects are searched; the
// altitudes of the search are then a rotation and a product each. Other bodies turn less
// evenly (the Moon's libration) and keep the full evaluation at every date.
struct SharedFrames {
  // The state the frames belong to: the date (JD, UT) and the observer (radians, metres).
  double jd = 0.0, latitude = 0.0, longitude = 0.0, elevation = 0.0;
  bool valid = false;
  double atDate[3][3] = {};  // J2000 -> local horizon at jd (rows)
  double axis[3] = {};       // the turning axis, J2000 unit vector
  double rate = 0.0;         // radians per day about the axis
  double horizon = 0.0;      // altitude of the apparent horizon (radians)
};

// Each thread searches with frames of its own (the planner's search runs on a worker).
thread_local SharedFrames gSharedFrames;
// While a fixed object is searched with the shared frames: the frames and its J2000
// direction.
thread_local const SharedFrames* gFastFrames = nullptr;
thread_local TCartesian gFastDirection;

TLocation* LocationOf(const TSituation* situation) {
  TLocationSituation* frames = TLocationSituation::From(const_cast<TSituation*>(situation));
  return frames != nullptr ? frames->GetLocation() : nullptr;
}

TPlanetLocation* PlanetLocationOf(const TSituation* situation) {
  TLocation* location = LocationOf(situation);
  if (location == nullptr || location->GetLocationKind() != kPlanetLocationKind) return nullptr;
  return dynamic_cast<TPlanetLocation*>(location);
}

TFlowingTime* TimeOf(const TSituation* situation) {
  TLocationSituation* frames = TLocationSituation::From(const_cast<TSituation*>(situation));
  return frames != nullptr ? frames->GetTime() : nullptr;
}

// The sine of the apparent horizon's altitude seen from the situation's observer; 0 off a body.
double HorizonAltitude(const TSituation* situation) {
  if (gFastFrames != nullptr) return gFastFrames->horizon;
  TPlanetLocation* location = PlanetLocationOf(situation);
  TDynamicPlanet* body = location != nullptr ? location->GetPlanet() : nullptr;
  if (body == nullptr) return 0.0;
  return std::asin(std::clamp(TSelectionSkyServices::Get().GetSinAltitudeOfHorizon(*body, location), -1.0, 1.0));
}

void SetDate(TSituation* situation, double jd) {
  if (TFlowingTime* time = TimeOf(situation)) time->SetJulianDate(jd);
}

// Days between the two evaluations that give the turning rate: a quarter turn, far from
// the half turn where the axis of a rotation is ill defined.
constexpr double kRateInterval = 0.25;

// The J2000 -> local horizon rotation of the situation at the date (moves its clock).
void FramesAt(TSituation* situation, double jd, double out[3][3]) {
  SetDate(situation, jd);
  TLocationSituation* frames = TLocationSituation::From(situation);
  for (int column = 0; column < 3; ++column) {
    TCartesian unit(column == 0 ? 1.0 : 0.0, column == 1 ? 1.0 : 0.0, column == 2 ? 1.0 : 0.0);
    frames->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, unit, unit);
    out[0][column] = unit.x;
    out[1][column] = unit.y;
    out[2][column] = unit.z;
  }
}

// The shared frames of the caller's observer and date, computed when the state changed;
// null when the observer is not on the Earth or the frames cannot be had.
const SharedFrames* SharedFramesFor(TSituation* caller, TPlanetLocation* location, TDynamicPlanet* home, double jd) {
  if (home->GetPlanetID() != kEarthID) return nullptr;
  SharedFrames& f = gSharedFrames;
  if (f.valid && f.jd == jd && f.latitude == location->GetLatitude() && f.longitude == location->GetLongitude() &&
      f.elevation == location->GetElevation())
    return &f;
  f.valid = false;
  TSituation* hidden = TSelectionSkyServices::Get().GetRiseSetSituation(caller);
  if (hidden == nullptr || PlanetLocationOf(hidden) == nullptr || TLocationSituation::From(hidden) == nullptr)
    return nullptr;
  double later[3][3];
  FramesAt(hidden, jd + kRateInterval, later);
  FramesAt(hidden, jd, f.atDate);
  // The turn between the two dates, R = A0^T A1, as an axis and an angle.
  double R[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      R[i][j] = f.atDate[0][i] * later[0][j] + f.atDate[1][i] * later[1][j] + f.atDate[2][i] * later[2][j];
  const double ax = R[2][1] - R[1][2], ay = R[0][2] - R[2][0], az = R[1][0] - R[0][1];
  const double twiceSine = std::sqrt(ax * ax + ay * ay + az * az);
  if (twiceSine < 1e-6) return nullptr;
  const double angle = std::atan2(0.5 * twiceSine, 0.5 * (R[0][0] + R[1][1] + R[2][2] - 1.0));
  f.axis[0] = ax / twiceSine;
  f.axis[1] = ay / twiceSine;
  f.axis[2] = az / twiceSine;
  f.rate = angle / kRateInterval;
  f.horizon = HorizonAltitude(hidden);
  f.jd = jd;
  f.latitude = location->GetLatitude();
  f.longitude = location->GetLongitude();
  f.elevation = location->GetElevation();
  f.valid = true;
  return &f;
}

// The altitude (radians) of the fixed direction at the date through the shared frames.
double FastAltitude(const SharedFrames& f, const TCartesian& v, double jd) {
  const double angle = f.rate * (jd - f.jd);
  const double c = std::cos(angle), s = std::sin(angle);
  const double* k = f.axis;
  const double kv = k[0] * v.x + k[1] * v.y + k[2] * v.z;
  // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos), still J2000.
  const double r[3] = {v.x * c + (k[1] * v.z - k[2] * v.y) * s + k[0] * kv * (1.0 - c),
                       v.y * c + (k[2] * v.x - k[0] * v.z) * s + k[1] * kv * (1.0 - c),
                       v.z * c + (k[0] * v.y - k[1] * v.x) * s + k[2] * kv * (1.0 - c)};
  TCartesian local(f.atDate[0][0] * r[0] + f.atDate[0][1] * r[1] + f.atDate[0][2] * r[2],
                   f.atDate[1][0] * r[0] + f.atDate[1][1] * r[1] + f.atDate[1][2] * r[2],
                   f.atDate[2][0] * r[0] + f.atDate[2][1] * r[1] + f.atDate[2][2] * r[2]);
  return TPolar(local).theta;
}

// Puts a fixed object's search on the shared frames for its lifetime.
class StSharedFrameSearch {
 public:
  StSharedFrameSearch(const SharedFrames* frames, const TCartesian& direction) {
    gFastFrames = frames;
    gFastDirection = direction;
  }
  ~StSharedFrameSearch() { gFastFrames = nullptr; }
  StSharedFrameSearch(const StSharedFrameSearch&) = delete;
  StSharedFrameSearch& operator=(const StSharedFrameSearch&) = delete;
};

}  // namespace

double TSelection::GetNoEventDate() {
  TProduct* product = TProduct::GetProduct(true);
  return product != nullptr ? product->GetMaxJulianDate() : 5373484.5;
}

double TSelection::GetPeriod(TSituation* situation) {
  TPlanetLocation* location = PlanetLocationOf(situation);
  TDynamicPlanet* home = location != nullptr ? location->GetPlanet() : nullptr;
  TStaticPlanet* homeStatic = home != nullptr ? home->GetStaticPlanet() : nullptr;
  if (homeStatic == nullptr) return 1.0;
  const double W = homeStatic->GetPrimeMerdianRateWithCorrection(0.0);
  const double n = homeStatic->fMaxAngularVelocity;
  double m = 0.0;
  if (ObjectIsPlanet()) {
    TDynamicPlanet* body = GetSolarSystemBody(situation);
    if (body != nullptr && body->GetStaticPlanet() != nullptr) m = body->GetStaticPlanet()->fMaxAngularVelocity;
  }
  const double rate = (std::fabs(W) + std::fabs(n)) / kRadiansPerCenturyPerRevolutionPerDay +
                      std::fabs(m) / kRadiansPerCenturyPerRevolutionPerDay;
  return rate > 0.0 ? 1.0 / rate : 1.0;
}

double TSelection::FindAltitude(TSituation* situation, double jd) const {
  TLocation* location = LocationOf(situation);
  if (location == nullptr || location->GetLocationKind() != kPlanetLocationKind) return 0.0;
  ++sAltitudeEvaluations;
  if (gFastFrames != nullptr) return FastAltitude(*gFastFrames, gFastDirection, jd);
  SetDate(situation, jd);
  TCartesian v;
  if (!GetCentreFloat(situation, v)) return 0.0;
  TLocationSituation::From(situation)->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, v, v);
  return TPolar(v).theta;
}

double TSelection::GetHorizonDistance(TSituation* situation, double jd) const {
  return FindAltitude(situation, jd) - HorizonAltitude(situation);
}

bool TSelection::GetATransitTime(TSituation* situation, double jd, double& result, unsigned char upper) {
  const double s = upper != 0 ? -1.0 : 1.0;
  auto g = [&](double t) { return s * GetHorizonDistance(situation, t); };
  const double P = GetPeriod(situation);
  const double t1 = jd + 0.0001 * P;
  const double g0 = g(jd);
  const double g1 = g(t1);
  if (g0 == g1) {
    result = jd;
    return false;
  }
  double start, behind, step, smallest;
  if (g0 > g1) {
    start = t1;
    behind = jd;
    step = 0.05 * P;
    smallest = g1;
  } else {
    start = jd;
    behind = t1;
    step = -0.05 * P;
    smallest = g0;
  }
  // Walk with growing steps until the altitude turns back; the last two points met before
  // the turn and the turning point bracket the extremum.
  double previous = behind;
  double current = start;
  bool bracketed = false;
  for (int k = 1; k <= kMostWalkSteps; ++k) {
    const double next = current + step;
    step *= 1.04;
    const double value = g(next);
    if (value > smallest) {
      if (k == kMostWalkSteps) break;
      behind = previous;
      start = current;
      current = next;
      bracketed = true;
      break;
    }
    smallest = value;
    previous = current;
    current = next;
  }
  if (!bracketed) {
    result = g0 > g1 ? t1 : jd;
    return false;
  }
  double tolerance = kTolerance;
  if (P > 1.0) tolerance *= P;
  if (upper == 0 && smallest < -0.2) tolerance *= 20.0;

  // Golden-section search on (a, b, c), b the lowest point met.
  double a = behind, b = start, c = current;
  double x1, x2;
  if (std::fabs(c - b) > std::fabs(b - a)) {
    x1 = b;
    x2 = b + kGoldenShort * (c - b);
  } else {
    x2 = b;
    x1 = b - kGoldenShort * (b - a);
  }
  double f1 = g(x1);
  double f2 = g(x2);
  int steps = 0;
  while (std::fabs(c - a) > tolerance) {
    if (++steps > kMostGoldenSteps) {
      result = x1;
      return false;
    }
    if (f1 > f2) {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = kGoldenLong * x2 + kGoldenShort * c;
      f2 = g(x2);
    } else {
      c = x2;
      x2 = x1;
      f2 = f1;
      x1 = kGoldenLong * x1 + kGoldenShort * a;
      f1 = g(x1);
    }
  }
  result = f1 < f2 ? x1 : x2;
  return true;
}

TSelection::Result TSelection::GetRiseSetTransitStationary(const TSituation* situation, double& rise, double& transit,
                                                           double& set, double altitude) {
  TPlanetLocation* location = situation != nullptr ? PlanetLocationOf(situation) : nullptr;
  TDynamicPlanet* body = location != nullptr ? location->GetPlanet() : nullptr;
  TFlowingTime* time = TimeOf(situation);
  if (body == nullptr || time == nullptr) return kNotComputed;
  const double h = altitude != kOwnHorizon ? altitude : HorizonAltitude(situation);
  TPolar place;
  if (!GetPlaceIn(situation, kJNowCoordinates, place)) return kNotComputed;
  const double alpha = place.phi;
  const double delta = place.theta;
  const double phi = location->GetLatitude();
  const double theta = body->GetLST(time->GetDynamicDecimalCenturies(), location->GetLongitude());
  double d = alpha / k2Pi - theta / k2Pi;
  d -= std::floor(d);  // one turn at most: LST and RA may each be outside [0, 2 pi)
  if (d > 0.5) d -= 1.0;
  if (d < -0.5) d += 1.0;
  const double jd = time->GetJulianDate();
  // The hour angle closes at the sidereal rate. (A further term growing with the days since
  // J2000.0, 9.3e-8 of them, would put the transit 77 s late in 2026: the sidereal time
  // here is already of date.)
  transit = jd + d * kSiderealDay;
  const double c = (std::sin(h) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
  if (c >= 1.0) return kNeverRises;
  if (c <= -1.0) return kAlwaysUp;
  const double H = std::acos(c) * kSiderealDay / k2Pi;
  rise = transit - H;
  set = transit + H;
  return kRisesAndSets;
}

TSelection::Result TSelection::GetRiseSetTransit(const TSituation* caller, double& rise, double& transit, double& set,
                                                 double altitude, unsigned char closedForm) {
  const double none = GetNoEventDate();
  rise = transit = set = none;
  ++sRiseSetComputations;

  TPlanetLocation* location = PlanetLocationOf(caller);
  if (location == nullptr || location->GetHoverType() != kOnSurface) return kNotComputed;
  TDynamicPlanet* home = location->GetPlanet();
  if (home == nullptr) return kNotComputed;
  const double radius = home->GetRadius();
  TCartesian fromCentre;
  location->GetCentreSurfaceVector(fromCentre);
  if (fromCentre.GetLength() > kMostBodyRadii * radius || radius < kSmallestBodyRadius) return kNotComputed;
  if (TDynamicPlanet* object = GetSolarSystemBody(caller)) {
    const bool related = object->GetParentID() == kSunID || object->GetParentID() == home->GetParentID() ||
                         object->GetPlanetID() == home->GetParentID() || home->GetPlanetID() == object->GetParentID();
    if (!related) return kNotComputed;
  }
  TFlowingTime* ownTime = TimeOf(location->GetSituation());
  if (ownTime == nullptr) ownTime = TimeOf(caller);
  if (ownTime == nullptr) return kNotComputed;
  const double jd0 = ownTime->GetJulianDate();

  if (IsStationaryObject() && closedForm != 0)
    return GetRiseSetTransitStationary(caller, rise, transit, set, altitude);

  // A fixed object seen from the Earth is searched on the frames it shares with every other
  // fixed object of this observer and date, in the caller's situation (whose clock nothing
  // moves then); anything else moves a hidden situation to each date of the search.
  std::optional<StSharedFrameSearch> shared;
  TSituation* situation = nullptr;
  // (A spot held in the local horizon frame turns with the observer: not fixed on the sky.)
  const auto* spot = dynamic_cast<const TSpotSelection*>(this);
  if (IsStationaryObject() && (spot == nullptr || spot->GetSystem() != kLocalCoordinates)) {
    TSituation* own = const_cast<TSituation*>(caller);
    TCartesian direction;
    if (const SharedFrames* frames = SharedFramesFor(own, location, home, jd0)) {
      if (GetCentreFloat(own, direction) && direction.GetLength() > 0.0) {
        shared.emplace(frames, direction);
        situation = own;
      }
    }
  }
  if (situation == nullptr) {
    situation = TSelectionSkyServices::Get().GetRiseSetSituation(const_cast<TSituation*>(caller));
    if (situation == nullptr || PlanetLocationOf(situation) == nullptr) return kNotComputed;
  }

  double T = jd0;
  if (!GetATransitTime(situation, jd0, T, 1)) {
    rise = transit = set = none;
    return kNotComputed;
  }
  double h = HorizonAltitude(situation);
  if (altitude != kOwnHorizon) h = std::clamp(altitude, 0.0, M_PI / 2.0);
  if (GetHorizonDistance(situation, T) < h) return kNeverRises;
  // The transit shown is the meridian passage, as almanacs give it. Where the altitude
  // peaks lies minutes from it for a body that moves in declination (the Moon by up to 5
  // degrees a day); that culmination still brackets the rise and the set below. A fixed
  // object culminates on the meridian, and its search must not move the caller's clock.
  transit = shared ? T : GetMeridianPassage(situation, T);

  const double tau = [&] {
    const double P = GetPeriod(situation);
    return P > 1.0 ? kTolerance * std::sqrt(P) : kTolerance;
  }();
  const double r = 0.5 * std::clamp(GetAngularSize(situation), 0.0, 0.1);
  const double target = h - r;  // the upper limb touches the horizon

  // One side of the transit: rising (direction -1) or setting (+1); false when it has none.
  auto side = [&](int direction, double& event) {
    const double P = GetPeriod(situation);
    const double step = direction * 0.1 * P;
    double up = T;
    double lowEnd = 0.0;
    bool bracketed = false;
    for (int k = 1; k <= kCoarseSteps; ++k) {
      const double t = T + k * step;
      // Measured from the level asked for, not from the horizon, so that the bracket holds
      // the crossing of that level.
      const double e = FindAltitude(situation, t) - h;
      if (e > kClearlyUp) up = t;
      if (e <= kClearlyDown) {
        lowEnd = t;
        bracketed = true;
        break;
      }
    }
    if (!bracketed) {
      // The lowest point is judged by the event's own target: a centre below the horizon
      // whose upper limb stays above it is no rise or set on this side.
      double lowest = 0.0;
      if (!GetATransitTime(situation, T + direction * 0.25 * P, lowest, 0) ||
          FindAltitude(situation, lowest) - target >= 0.0)
        return false;
      up = T;
      lowEnd = lowest;
    }
    // Bisection between the last point up and the first point down.
    auto A = [&](double x) { return FindAltitude(situation, x) - target; };
    const double aUp = A(up);
    const double aLow = A(lowEnd);
    if ((aUp <= 0.0) == (aLow <= 0.0)) {
      event = direction < 0 ? lowEnd : up;
      return true;
    }
    double lower = aUp <= 0.0 ? up : lowEnd;
    double d = (aUp <= 0.0 ? lowEnd : up) - lower;
    double x = lower;
    for (int k = 0; k < kMostHalvings; ++k) {
      d *= 0.5;
      x = lower + d;
      if (A(x) <= 0.0) lower = x;
      if (std::fabs(d) < tau) break;
    }
    event = x;
    return true;
  };
  const bool rises = side(-1, rise);
  const bool sets = side(+1, set);
  if (!rises && !sets) {
    rise = set = 0.0;
    return kAlwaysUp;
  }
  if (!rises) {
    rise = none;
    return kNoRise;
  }
  if (!sets) {
    set = none;
    return kNoSet;
  }
  return kRisesAndSets;
}

bool TSelection::GetPlaceIn(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const {
  if (GetCentrePolar(situation, system, out)) return true;
  TCartesian v;
  if (!GetCentreFloat(situation, v)) return false;
  if (system != kJ2000Coordinates) {
    TLocationSituation* frames = TLocationSituation::From(const_cast<TSituation*>(situation));
    if (frames == nullptr) return false;
    frames->CoordSystem2CoordSystemFloat(kJ2000Coordinates, system, v, v);
  }
  out = TPolar(v);
  out.radius = 1.0;
  return true;
}

bool TSelection::GetHourAngle(TSituation* situation, double& hourAngle) {
  TPlanetLocation* location = PlanetLocationOf(situation);
  TDynamicPlanet* body = location != nullptr ? location->GetPlanet() : nullptr;
  if (body == nullptr) return false;
  TPolar place;
  if (!GetPlaceIn(situation, kJNowCoordinates, place)) return false;
  const double theta = body->GetLST(location->GetTimeAtPlanet(), location->GetLongitude());
  hourAngle = modpi(theta - place.phi);
  return true;
}

double TSelection::GetMeridianPassage(TSituation* situation, double culmination) {
  const double P = GetPeriod(situation);
  const double rate = k2Pi / P;  // radians of hour angle a day
  double t = culmination;
  for (int k = 0; k < kMostMeridianSteps; ++k) {
    SetDate(situation, t);
    double hourAngle = 0.0;
    if (!GetHourAngle(situation, hourAngle)) return culmination;
    // Past the meridian (a positive hour angle) the passage was earlier.
    const double step = hourAngle / rate;
    t -= step;
    if (std::fabs(t - culmination) > kFarthestMeridian * P) return culmination;
    if (std::fabs(step) < kTolerance) return t;
  }
  return culmination;
}

namespace {

// The date and time texts of an event, local time when the location keeps one.
void EventTexts(TLocation* location, bool localTime, double jd, UInt8 seconds, unsigned char partOfDay,
                LStr255& dateText, LStr255& timeText) {
  double date = jd;
  if (localTime && location != nullptr) location->AdjustTimeToLocal(date);
  OstrelDateTimeRec civil;
  UTimeUtilities::Julian2Civil(date, civil);
  UTimeUtilities::Civil2String(civil, dateText, timeText, seconds,
                               localTime ? UTimeFormatting::kLocalTimeFormat : UTimeFormatting::kUniversalTimeFormat);
  UTimeUtilities::Julian2RelativeDate(date, dateText, partOfDay, 1);
}

}  // namespace

bool TSelection::GetRiseSetTransit(TSituation* situation, SInt16 list, double& riseJD, double& transitJD,
                                   double& setJD, LStr255& riseText, LStr255& transitText, LStr255& setText,
                                   UInt8 seconds, Result& status, unsigned char closedForm) {
  TLocation* location = LocationOf(situation);
  const bool localTime = location != nullptr && location->HasLocalTime(nullptr);
  status = GetRiseSetTransit(situation, riseJD, transitJD, setJD, kOwnHorizon, closedForm);
  if (status == kNotComputed || status == kNeverRises) {
    const SInt16 item = status == kNotComputed ? kRiseSetNotComputedText : kRiseSetNeverRisesText;
    riseText.Assign(list, item);
    transitText.Assign(list, item);
    setText.Assign(list, item);
    return false;
  }
  const double dates[3] = {riseJD, transitJD, setJD};
  LStr255* texts[3] = {&riseText, &transitText, &setText};
  for (int i = 0; i < 3; ++i) {
    LStr255 dateText, timeText;
    EventTexts(location, localTime, dates[i], seconds, 0, dateText, timeText);
    texts[i]->Assign(list, static_cast<SInt16>(kRiseText + i));
    texts[i]->ReplaceArg(1, dateText);
    texts[i]->ReplaceArg(2, timeText);
  }
  if (status == kAlwaysUp) {
    riseText.Assign(list, kRiseSetAlwaysUpText);
    setText.Assign(list, kRiseSetAlwaysUpText);
  } else if (status == kNoSet) {
    setText.Assign(kInfoTitleStrings, kNoEventText);
  } else if (status == kNoRise) {
    riseText.Assign(kInfoTitleStrings, kNoEventText);
  }
  return true;
}

bool TSelection::GetRiseSetTransit(TSituation* situation, LStr255& sentence, unsigned char closedForm) {
  double dates[3];
  if (GetRiseSetTransit(situation, dates[0], dates[1], dates[2], kOwnHorizon, closedForm) != kRisesAndSets)
    return false;
  TLocation* location = LocationOf(situation);
  const bool localTime = location != nullptr && location->HasLocalTime(nullptr);
  LStr255 name;
  GetName(name, situation);
  const UInt8 star = sentence.Find('*');
  if (star != 0) sentence.Replace(star, 1, name.ConstTextPtr(), name.Length());
  for (int i = 0; i < 3; ++i) {
    LStr255 dateText, timeText;
    EventTexts(location, localTime, dates[i], 1, 1, dateText, timeText);
    sentence.ReplaceArg(static_cast<short>(2 * i + 1), dateText);
    sentence.ReplaceArg(static_cast<short>(2 * i + 2), timeText);
  }
  return true;
}

bool TSelection::IsVisibleTonight(TSituation* caller) {
  TSelectionSkyServices& services = TSelectionSkyServices::Get();
  TSituation* C = services.GetCalculatingSituation(caller);
  TFlowingTime* callerTime = TimeOf(caller);
  if (C == nullptr || callerTime == nullptr) return false;
  const double jd = callerTime->GetJulianDate();
  double rise, transit, set;
  Result status = GetRiseSetTransit(C, rise, transit, set, kOwnHorizon, 0);
  if (status == kNotComputed || status == kAlwaysUp) return true;
  if (status == kNeverRises) return false;
  bool riseUsable = status != kNoRise;
  bool setUsable = status != kNoSet;

  std::unique_ptr<TSelection> sun(services.NewBodySelection(kSunID));
  if (!sun) return false;
  double sunRise, sunTransit, S0;
  SetDate(C, jd);
  sun->GetRiseSetTransit(C, sunRise, sunTransit, S0, kOwnHorizon, 0);
  if (set < S0) {
    SetDate(C, jd + 1.0);
    status = GetRiseSetTransit(C, rise, transit, set, kOwnHorizon, 0);
    if (status == kNotComputed || status == kAlwaysUp) return true;
    if (status == kNeverRises) return false;
    riseUsable = status != kNoRise;
    setUsable = status != kNoSet;
  }
  SetDate(C, jd + 1.0);
  double R1, sunSet;
  sun->GetRiseSetTransit(C, R1, sunTransit, sunSet, kOwnHorizon, 0);
  auto inside = [&](double t) { return t > S0 && t < R1; };
  if ((riseUsable && inside(rise)) || inside(transit) || (setUsable && inside(set))) return true;
  return FindAltitude(C, S0 + (R1 - S0) * 0.5) > 0.0;
}
