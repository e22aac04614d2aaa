/*
 * Turns slider rates into steady motion of the observer's longitude or latitude, of the gaze, or
 * of longitude and date together. SetRate() notes the starting value and restarts the timer;
 * PerformTask() computes the new position from that start and the elapsed time instead of adding
 * steps, so irregular calls do not build up error. A new rate therefore has to go through
 * SetRate(), or the time already elapsed would be counted at the new speed. Annual motion adds a
 * stopping phase, in which the rate is already 0 but the motion runs on to the longitude where it
 * began.
 */
#include "presentation/TStarballAgents.h"

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TPlanetLocation.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "time/TFlowingTime.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

// Below this a rate counts as none.
constexpr double kNoStarballRate = 1e-8;
constexpr double kStarballDaysPerYear = 365.25;
constexpr double kStarballJ2000 = 2451545.0;
constexpr double kStarballDaysPerCentury = 36525.0;
// Radians per Julian century in one turn per year: 200 pi.
constexpr double kStarballTurnPerYear = 628.3185307179587;

// Null both without a situation and when the location is of another kind; callers take either as
// nothing to move.
TPlanetLocation* StarballLocationOf(TSituation* situation) {
  return situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
}

// The orbital period in years of the body the observer stands on, and its static
// definition; false when it has no closed orbit.
bool StarballOrbitOf(TPlanetLocation* location, TSituation* situation, double& period, TStaticPlanet*& body) {
  TDynamicPlanet* planet = location != nullptr ? location->GetPlanet() : nullptr;
  body = planet != nullptr ? planet->GetStaticPlanet() : nullptr;
  if (body == nullptr || !body->fElements) return false;
  // Without a clock the period is taken at century 0.
  const double T = situation != nullptr && situation->GetTime() != nullptr
                       ? situation->GetTime()->GetDynamicDecimalCenturies()
                       : 0.0;
  period = body->fElements->GetOrbitalPeriod(T);
  // An orbit that does not close (-999) has no period to scale by.
  return std::isfinite(period) && period > 0.0;
}

// What a slider position asks for before the period: 2 (0.7 r +- 0.3)^3, none at 0.
double StarballSliderSpeed(double position) {
  if (position == 0.0) return 0.0;  // at rest
  // The offset of 0.3 makes motion set in with a small step: just above 0 the speed is 0.054, at
  // 0.5 it is about 0.549, at 1 it is 2. Cubing keeps the sign, so negative positions mirror this.
  const double base = position > 0.0 ? 0.7 * position + 0.3 : 0.7 * position - 0.3;
  return 2.0 * base * base * base;
}

}  // namespace

// ---------------------------------------------------------------- daily motion and precession

TDailyMotionAgent::TDailyMotionAgent(TSituation* situation, double rate)
    : TDailyMotionAgent(situation, rate, kDailyLabel) {}

TDailyMotionAgent::TDailyMotionAgent(TSituation* situation, double rate, SInt16 labelItem)
    : TStarballAgent(situation, labelItem) {
  SetRate(rate);
}

void TDailyMotionAgent::SetRate(double rate) {
  // NaN or infinity is ignored and the motion under way goes on as it was.
  if (!std::isfinite(rate)) return;
  TPlanetLocation* location = StarballLocationOf(fSituation);
  if (location == nullptr) {
    fRate = 0.0;
    return;
  }
  fRate = rate;
  // Starting from the present longitude lets a change of rate carry on without a jump.
  fStartValue = location->GetLongitude();
  fTimer.Reset();
}

void TDailyMotionAgent::PerformTask() {
  if (!(std::abs(fRate) > 0.0)) return;
  TPlanetLocation* location = StarballLocationOf(fSituation);
  if (location == nullptr) {
    // With no location this just zeroes the rate, so later calls return at the first test.
    SetRate(0.0);
    return;
  }
  const double longitude = fStartValue + fTimer.ElapsedSeconds() * kUnitSpeed * fRate;
  location->SetLongitude(longitude, true, true, true);
}

TPrecessionAgent::TPrecessionAgent(TSituation* situation, double rate)
    : TDailyMotionAgent(situation, rate, kPrecessionLabel) {}

// ---------------------------------------------------------------- latitude

TLatitudeAgent::TLatitudeAgent(TSituation* situation, double rate) : TStarballAgent(situation, kLatitudeLabel) {
  SetRate(rate);
}

void TLatitudeAgent::SetRate(double rate) {
  if (!std::isfinite(rate)) return;
  TPlanetLocation* location = StarballLocationOf(fSituation);
  if (location == nullptr) {
    fRate = 0.0;
    return;
  }
  fRate = rate;
  fStartValue = location->GetLatitude();
  fTimer.Reset();
}

void TLatitudeAgent::PerformTask() {
  if (fRate == 0.0) return;
  TPlanetLocation* location = StarballLocationOf(fSituation);
  if (location == nullptr) {
    SetRate(0.0);
    return;
  }
  // Past a pole the latitude stays on the limit while the timer runs on. A reversed rate leaves
  // the pole at once, because SetRate() starts afresh from the location's latitude.
  const double latitude =
      std::clamp(fStartValue + fTimer.ElapsedSeconds() * kUnitSpeed * fRate, -kHalfPi, kHalfPi);
  location->SetLatitude(latitude, true, true);
}

// ---------------------------------------------------------------- heading

namespace {

// Also hands back the scene, null when there is none, because the caller needs it for the locked
// selection.
TProjector* StarballProjectorOf(TSituation* situation, TScene*& scene) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  scene = situation != nullptr ? scenes.GetSceneOfSituation(situation) : nullptr;
  return scene != nullptr ? scenes.GetProjectorOfScene(scene) : nullptr;
}

}  // namespace

THeadingAgent::THeadingAgent(TSituation* situation, double rate) : TStarballAgent(situation, kHeadingLabel) {
  SetRate(rate);
}

void THeadingAgent::SetRate(double rate) {
  if (!std::isfinite(rate)) return;
  fRate = rate;
  TScene* scene = nullptr;
  // Without a projector the rate is still kept, unlike in the agents that need a location, and the
  // old start value stays.
  if (TProjector* projector = StarballProjectorOf(fSituation, scene)) fStartValue = projector->GetGazePhiRaw();
  fTimer.Reset();
}

void THeadingAgent::PerformTask() {
  if (fRate == 0.0) return;
  const double turned = fTimer.ElapsedSeconds() * kUnitSpeed * fRate;
  TScene* scene = nullptr;
  TProjector* projector = StarballProjectorOf(fSituation, scene);
  // A missing projector only skips this call; once there is one, the gaze turns by the whole time
  // elapsed since SetRate().
  if (projector == nullptr || turned == 0.0) return;
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  // The lock is given up only when the heading really turns; the test above keeps a turn of 0 from
  // releasing it.
  if (scenes.GetLockedSelection(scene) != nullptr) scenes.SetLocked(scene, nullptr);
  TPolar gaze;
  // Only phi is replaced below, so other changes made to the gaze during the turn survive.
  projector->GetGazePolarRaw(gaze);
  // The heading turns at twice the unit speed.
  gaze.phi = fStartValue + 2.0 * turned;
  const CoordinateSystemEnum system = fSituation->GetLocalizer() != nullptr
                                          ? fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation()
                                          : fSituation->GetCoordinateSystemOfOrientation();
  projector->SetGazePolar(system, gaze, true);
}

// ---------------------------------------------------------------- annual motion

TAnnualMotionAgent::TAnnualMotionAgent(TSituation* situation, double rate)
    : TStarballAgent(situation, kAnnualLabel) {
  SetRate(rate);
}

TPlanetLocation* TAnnualMotionAgent::Location() const { return StarballLocationOf(fSituation); }

// Gives years per minute. Scaling by the period makes one slider position mean the same number of
// orbits per minute on each body: position 1 gives 2 years per minute for a period of 1 year and
// 24 for one of 12. Without a closed orbit the slider's speed stands unscaled.
double TAnnualMotionAgent::GetAnnualSpeedOf(double position) const {
  double speed = StarballSliderSpeed(position);
  double period = 0.0;
  TStaticPlanet* body = nullptr;
  if (StarballOrbitOf(Location(), fSituation, period, body)) speed *= period;
  return speed;
}

LStr255 TAnnualMotionAgent::GetDisplayableRate(double position) const {
  LStr255 text(GetAnnualSpeedOf(position), 1, 4);
  text.Append(" YPM");
  return text;
}

// Starts, changes or stops the motion. A rate of 0 does not halt a running motion; it sets
// fStopping and leaves the end to PerformTask().
void TAnnualMotionAgent::SetRate(double rate) {
  if (!std::isfinite(rate)) return;
  TPlanetLocation* location = Location();
  // A location can only come from a situation, so fSituation is not null once the first test has
  // passed.
  if (location == nullptr || fSituation->GetTime() == nullptr) {
    fAnnualSpeed = 0.0;
    return;
  }
  const double position = location->GetLongitude();
  // Started from rest: the motion will end here when it is stopped.
  if (!fStopping && std::abs(rate) > 0.0 && std::abs(fRate) < kNoStarballRate) fStopLongitude = position;
  if (std::abs(rate) < kNoStarballRate && std::abs(fRate) > 0.0) {
    // Stopping a running motion: it runs on to the stop longitude at its speed.
    fRate = 0.0;
    // With a rate of 0, the start values, speed and timer are left alone, so the motion runs on
    // without a jump.
    fStopping = true;
  } else if (!fStopping) {
    fStartValue = position;
    fStartJulianDate = fSituation->GetTime()->GetJulianDate();
  }
  if (std::abs(rate) > 0.0) {
    double speed = StarballSliderSpeed(rate);
    double period = 0.0;
    TStaticPlanet* body = nullptr;
    if (StarballOrbitOf(location, fSituation, period, body)) {
      speed *= period;
      const double W = body->GetPrimeMerdianRateWithCorrection((fStartJulianDate - kStarballJ2000) / kStarballDaysPerCentury);
      // With a period of 1 year and 366.25 rotations in it, k is 366.25; the solar rate is then
      // 365.25 / 365.25 = 1 turn per day, and the sidereal ratio 366.25 / 365.25, about 1.0027.
      // One rotation is subtracted because the orbit itself takes up one turn relative to the Sun.
      const double k = period * W / kStarballTurnPerYear;  // rotations per orbit
      const double solarRate = (k - 1.0) / (period * kStarballDaysPerYear);
      const double siderealRatio = k / (k - 1.0);
      // A body turning once per orbit has no solar day: the last rates are kept.
      if (std::isfinite(solarRate) && std::isfinite(siderealRatio) && solarRate != 0.0) {
        fSolarRate = solarRate;
        fSiderealRatio = siderealRatio;
      }
    }
    fAnnualSpeed = speed;
    // Restarted together with the new start values, since PerformTask() adds the elapsed time to
    // them.
    fTimer.Reset();
    fRate = rate;
  }
  // While stopping, the speed has to survive, or the motion would never reach the stop longitude.
  if (rate == 0.0 && !fStopping) fAnnualSpeed = 0.0;
}

void TAnnualMotionAgent::SetSidereal(bool sidereal) {
  if (sidereal == fSidereal) return;
  fSidereal = sidereal;
  // Restarts a running motion from the present longitude and date; otherwise the days already
  // passed would be recomputed at the other turn rate and the view would jump.
  SetRate(fRate);
}

// The rate is already 0 during the run-on, so fStopping has to count as active too.
bool TAnnualMotionAgent::IsActive() const { return fRate != 0.0 || fStopping; }

void TAnnualMotionAgent::PerformTask() {
  TPlanetLocation* location = Location();
  if (location == nullptr || fSituation->GetTime() == nullptr) {
    SetRate(0.0);
    return;
  }
  if (!(std::abs(fAnnualSpeed) > 0.0)) return;
  TFlowingTime* time = fSituation->GetTime();
  // The speed is in years per minute: at 2, 30 seconds make one year, or 365.25 days.
  const double jd = fStartJulianDate + fTimer.ElapsedSeconds() / 60.0 * kStarballDaysPerYear * fAnnualSpeed;
  const double days = jd - fStartJulianDate;
  // The longitude moves back by the rotation made in those days, counted against the stars in
  // sidereal mode and against the Sun in solar mode.
  const double turn = fSidereal ? k2Pi * fSolarRate * fSiderealRatio : k2Pi * fSolarRate;
  const double longitude = modpi(fStartValue - modpi(days * turn));
  if (!fStopping) {
    // Kept on every step, because the stopping test needs the last two longitudes.
    fPreviousLongitude = longitude;
    location->SetLongitude(longitude, true, true, true);
    time->SetJulianDate(jd);
    return;
  }
  const double target = fStopLongitude;
  // With a positive turn rate the longitude falls as time advances, so going from 0.5 to 0.3
  // crosses a target of 0.4. A step the other way, as when the longitude wraps round, does not
  // count.
  const bool crossed = (fPreviousLongitude <= target && target <= longitude && days < 0.0) ||
                       (longitude <= target && target <= fPreviousLongitude && days > 0.0);
  if (!crossed) {
    location->SetLongitude(longitude, true, true, true);
    time->SetJulianDate(jd);
    fPreviousLongitude = longitude;
    return;
  }
  // Ends exactly at the stop longitude, with the date that matches it.
  fStartValue = target;
  // Undoes the overshoot in days: at longitude 0.3 with target 0.4 and a turn of 6.28 per day, the
  // date moves back by about 0.016 days.
  fStartJulianDate = jd + (longitude - target) / turn;
  location->SetLongitude(target, true, true, true);
  time->SetJulianDate(fStartJulianDate);
  fStopping = false;
  fRate = 0.0;
  fAnnualSpeed = 0.0;
  fTimer.Reset();
  // The motion has ended by itself here, so the panels have to be told that the rate is now 0.
  RefreshPanels(this);
}

// Ends the motion at once, without the run-on; the location and date stay where the last
// PerformTask() put them.
void TAnnualMotionAgent::FinalizeTask() {
  fStopping = false;
  fRate = 0.0;
  fAnnualSpeed = 0.0;
  fStartValue = fStopLongitude;
  fTimer.Reset();
  RefreshPanels(this);
}

void TAnnualMotionAgent::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  LStr255 key;
  unsigned char on = 0;
  bool modeKey = false;
  // A key that is present but 0 changes no mode. If both keys are on, sidereal wins because it is
  // read second.
  if (list->GetBoolean(CreateLabel(kStarballStrings, kSolarKey, key), on)) {
    modeKey = true;
    if (on != 0) {
      fSidereal = false;
      SetRate(fRate);
    }
  }
  if (list->GetBoolean(CreateLabel(kStarballStrings, kSiderealKey, key), on)) {
    modeKey = true;
    if (on != 0) {
      fSidereal = true;
      SetRate(fRate);
    }
  }
  TStarballAgent::ReadFromValueList(list);
  if (modeKey) RefreshPanels(this);
}

void TAnnualMotionAgent::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  LStr255 key;
  // The two keys are written as opposites, so reading them back finds exactly one on.
  list->SetBoolean(CreateLabel(kStarballStrings, kSolarKey, key), fSidereal ? 0 : 1, 0);
  list->SetBoolean(CreateLabel(kStarballStrings, kSiderealKey, key), fSidereal ? 1 : 0, 0);
  TStarballAgent::WriteToValueList(list);
}
