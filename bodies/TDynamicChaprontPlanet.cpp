// The Moon from the abridged ELP-2000/82 series (Meeus): geocentric ecliptic longitude,
// latitude and distance of date, always summed whole (the precision levels only record
// what was asked); and its elongation, age and phases.

#include "bodies/TDynamicChaprontPlanet.h"

#include <cmath>

#include "bodies/GoffinPluto.h"
#include "bodies/MeeusMoon.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "time/TTime.h"

namespace {

constexpr double kLunarSeriesPrecision = 4.84813681109536e-08;  // 0.01", radians
constexpr SInt16 kMoonPhaseStrings = 10061;
constexpr SInt16 kLongFormTemplate = 17;

}  // namespace

double TDynamicChaprontPlanet::GetLST(double T, double longitude) const {
  auto* moon = dynamic_cast<const TStaticChaprontPlanet*>(fStaticPlanet);
  if (moon == nullptr) return TDynamicDataPlanet::GetLST(T, longitude);
  return moon->GetRotationAngle(T, longitude);
}

void TDynamicChaprontPlanet::ResetStarts() { fSeriesStart = 0; }

void TDynamicChaprontPlanet::UpgradeStarts() { fSeriesStart = fSeriesStop; }

void TDynamicChaprontPlanet::AssignStops(double precision) {
  double achieved = 0.0;
  const int level = SingleSeriesPrecisionLevel(precision, achieved);
  fRequestedPrecision = precision;
  fAchievedPrecision = achieved;
  auto* series = dynamic_cast<TStaticChaprontPlanet*>(fStaticPlanet);
  fSeriesStop = series != nullptr ? series->fTermCounts[level] : 0;
}

void TDynamicChaprontPlanet::CalculateNaturalPosition() {
  double longitude, latitude, distance;
  meeus_moon(fComputedTime, longitude, latitude, distance);
  fNaturalPosition = TPolar(longitude * kRadiansPerDegree, latitude * kRadiansPerDegree, distance * kAUPerKilometre);
  fAchievedPrecision = kLunarSeriesPrecision;
}

double TDynamicChaprontPlanet::GetSunEarthMoonAngle() {
  if (fLocalizer == nullptr) return 0.0;
  const SInt32 stamp = GetSituationStamp();
  if (stamp != fPositionStamp || stamp != fViewerStamp || fRequestedPrecision > 0.0) ValidatePlanetLocation(0.0);

  // The Moon and the Sun seen from the Earth's centre, in the ecliptic frame of date.
  TCartesian moon = fMotherPlanetVector;
  TCartesian sun = fMotherPlanetVector - fSunPlanetVector;
  fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, moon, moon);
  fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, sun, sun);
  return SunEarthMoonAngle(moon, sun);
}

double TDynamicChaprontPlanet::GetAgeOfMoon() { return MoonAgeForAngle(GetSunEarthMoonAngle()); }

MoonPhase TDynamicChaprontPlanet::GetMoonPhase(bool longForm, LStr255& text) {
  const double angle = GetSunEarthMoonAngle();
  const MoonPhase phase = MoonPhaseForAngle(angle);
  const LStr255 name(kMoonPhaseStrings, SInt16(phase + 1));
  if (!longForm) {
    text = name;
    return phase;
  }
  text = LStr255(kMoonPhaseStrings, kLongFormTemplate);
  text.ReplaceArg(1, name);
  // The age is worked out only when the template shows it.
  if (text.Find("@2", 2) != 0) text.ReplaceArg(2, LStr255(MoonAgeForAngle(angle), 1, 2));
  return phase;
}

double TDynamicChaprontPlanet::GetExactTimeForPhaseNearDate(double julianDate, MoonPhase phase) {
  double target = 0.0;
  if (!PrincipalPhaseAngle(phase, target)) return -1.0;
  TTime* time = GetTime();
  if (time == nullptr) return -1.0;

  const double remembered = time->GetJulianDate();
  // Moves the situation to a date; the stamp makes every body compute there.
  auto setDate = [&](double jd) {
    time->SetJulianDirect(jd, false);
    if (fPlanetSituation != nullptr) fPlanetSituation->IncrementComputationStamp();
  };

  setDate(julianDate);
  double answer = -1.0;
  LStr255 unused;
  if (GetMoonPhase(false, unused) == phase) {
    answer = SearchPhaseInstant(julianDate, target, [&](double t) {
      setDate(t);
      return GetSunEarthMoonAngle();
    });
  }
  setDate(remembered);
  return answer;
}
