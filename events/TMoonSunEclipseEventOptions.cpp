#include "events/TMoonSunEclipseEventOptions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "analysis/graph/TConjunctionPrefs.h"
#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph/TValueRecord.h"
#include "bodies/PlanetMagnitude.h"
#include "bodies/SolarEclipseGeometry.h"
#include "bodies/MeeusMoon.h"
#include "bodies/MoonPhase.h"
#include "bodies/TDynamicChaprontPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "events/SearchSituationHelpers.h"
#include "events/StHeldEvents.h"
#include "events/TEclipseBoundaryScan.h"
#include "events/TEventSearchProgress.h"
#include "events/UInterestingEvents.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LPane.h"
#include "render/LView.h"
#include "time/TFlowingTime.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

constexpr SInt16 kKindStrings = 10300;
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kSeedStep = 2.0 / 1440.0;   // the seeds' scan near a syzygy
constexpr double kSeedReach = 2.0 / 24.0;    // how far the scan reaches either side of it
constexpr double kSeedPositionSpacing = 4.0 / 24.0;  // interpolated positions near a syzygy
// The elongation (radians) beyond which interpolated positions tell its side of the syzygy:
// they differ from the full model's by far less (some milliseconds of the Moon's motion).
constexpr double kClearElongation = 1e-5;
// The Moon's elongation grows by 10.6-14.6 degrees a day (radians a day, with room to spare),
// and an instant within this much (days) of the syzygy's bounds is never judged from them.
constexpr double kLeastElongationRate = 9.5 * kPi / 180.0;
constexpr double kGreatestElongationRate = 16.5 * kPi / 180.0;
constexpr double kSyzygyMargin = 0.001;
constexpr double kClearOfEclipses = 4.5 * kPi / 180.0;  // radians from the shadow or the Sun
// The Moon's ecliptic latitude beyond which it meets neither the Earth's shadow nor the Sun
// (radians): no eclipse comes within 1.6 degrees of either, which lie on the ecliptic; the
// Moon's latitude changes by 0.13 degrees in the seeds' two hours, and departs from a sine
// (whose size between two instants on one side of the ecliptic is least at one of them)
// by 0.3 degrees at most.
constexpr double kClearLatitude = 2.5 * kPi / 180.0;
// A Moon that stays further than this from the ecliptic (radians) meets no shadow and no Sun,
// and its latitude changes by at most the rate (radians a day; 1.2 degrees and perturbations).
constexpr double kClearLatitudeNear = 2.0 * kPi / 180.0;
constexpr double kGreatestLatitudeRate = 1.5 * kPi / 180.0;
constexpr double kSiderealMonthDays = 27.321661;  // for a Moon without orbital elements
// How fast the Moon can move across the line from the Sun through the Earth, for how long an
// eclipse's state is sure to hold (AU a second): 1.2 km/s at most (1.1 km/s at perigee, the
// line's own turning 0.08), taken as 2 km/s.
constexpr double kShadowSpeed = 2.0 / 149597870.7;

// The Moon's orbital period (days) from its elements.
double MoonPeriod(TDynamicPlanet* moon) {
  TStaticPlanet* description = moon != nullptr ? moon->fStaticPlanet : nullptr;
  if (description != nullptr && description->fElements != nullptr) {
    const double years = description->fElements->GetOrbitalPeriod(0.0);
    if (years > 0.0 && years < 1.0) return years * 365.0;
  }
  return kSiderealMonthDays;
}

SInt16 DescriptorItem(InterestingEventKind kind) {
  switch (kind) {
    case kEventPenumbralLunarEclipse: return 2;
    case kEventPartialLunarEclipse: return 3;
    case kEventTotalLunarEclipse: return 4;
    case kEventHybridSolarEclipse: return 5;
    case kEventAnnularSolarEclipse: return 6;
    case kEventPartialSolarEclipse: return 7;
    case kEventTotalSolarEclipse: return 8;
    default: return 0;
  }
}

// What the eclipse states are judged from at jd (see TEclipseBoundaryScan::Positions).
TEclipseBoundaryScan::Positions PositionsAt(TSituation* situation, double jd) {
  situation->GetTime()->SetJulianDate(jd);
  TEclipseBoundaryScan::Positions p{};
  TDynamicPlanet* earth = situation->FindPlanet(kEarthID);
  TDynamicPlanet* moon = situation->FindPlanet(kMoonID);
  if (earth == nullptr || moon == nullptr) return p;
  earth->ValidatePlanetLocation(0.0);
  moon->ValidatePlanetLocation(0.0);
  const TCartesian& e = earth->fSunPlanetVector;
  const TCartesian& m = moon->fSunPlanetVector;
  const TCartesian& r = moon->fMotherPlanetVector;
  // The geocentric Moon and Sun in the ecliptic frame of date, as the Moon's elongation is
  // taken from them.
  TCartesian moonEcliptic = r;
  TCartesian sunEcliptic = r - m;
  if (moon->fLocalizer != nullptr) {
    moon->fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, moonEcliptic, moonEcliptic);
    moon->fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, sunEcliptic, sunEcliptic);
  }
  p = {e.x, e.y, e.z, m.x, m.y, m.z, r.x, r.y, r.z, moon->fNaturalPosition.radius,
       moonEcliptic.x, moonEcliptic.y, moonEcliptic.z, sunEcliptic.x, sunEcliptic.y, sunEcliptic.z};
  return p;
}

// The Sun's geometric ecliptic longitude (radians, mean equinox of date) from its mean orbit
// and equation of the centre, within 0.01 degree in the centuries around 2000 (Meeus,
// Astronomical Algorithms, chapter 25, low accuracy); T in Julian centuries of dynamical time
// from J2000.0.
double MeanOrbitSunLongitude(double T) {
  const double meanLongitude = 280.46646 + 36000.76983 * T + 0.0003032 * T * T;
  const double anomaly = (357.52911 + 35999.05029 * T - 0.0001537 * T * T) * kRadiansPerDegree;
  const double centre = (1.914602 - 0.004817 * T - 0.000014 * T * T) * std::sin(anomaly) +
                        (0.019993 - 0.000101 * T) * std::sin(2.0 * anomaly) + 0.000289 * std::sin(3.0 * anomaly);
  return (meanLongitude + centre) * kRadiansPerDegree;
}

// Whether the Moon stays so far from the ecliptic around the syzygy between a and b (Julian
// dates, UT; deltaT days) that nothing within the seeds' reach of it can be an eclipse,
// judged from the Moon's own abridged series and the Sun's mean orbit alone: the elongation
// they give stands within 0.05 degree of the full model's, so the syzygy within 8 minutes of
// where they put it. False whenever that is unsure, the full model to judge.
bool SyzygyFarFromTheEcliptic(double a, double b, double target, double deltaT) {
  constexpr double kElongationError = 0.05 * kPi / 180.0;
  constexpr double kMinute = 1.0 / 1440.0;
  double latitude = 0.0;  // radians, where the offset was last computed
  auto offset = [&](double t) {
    const double T = (t + deltaT - 2451545.0) / 36525.0;
    double longitude = 0.0, latitudeDegrees = 0.0, distance = 0.0;
    meeus_moon(T, longitude, latitudeDegrees, distance);
    latitude = latitudeDegrees * kRadiansPerDegree;
    return std::remainder(longitude * kRadiansPerDegree - MeanOrbitSunLongitude(T) - target, 2.0 * kPi);
  };
  // The Sun's mean orbit is kept to the millennia around 2000.
  if (!(std::fabs((a - 2451545.0) / 36525.0) < 10.0)) return false;
  double t0 = a, c0 = offset(a);
  double t1 = b, c1 = offset(b);
  if (!(c0 < -kElongationError && c1 > kElongationError)) return false;
  // The elongation grows almost evenly: a few secants come within the minute.
  for (int i = 0; i < 4 && std::fabs(c1 - c0) > 0.0; ++i) {
    const double t = std::clamp(t1 - c1 * (t1 - t0) / (c1 - c0), a, b);
    t0 = t1, c0 = c1;
    t1 = t, c1 = offset(t);
  }
  const double syzygy = t1;
  if (!(offset(syzygy - kMinute) < 0.0 && offset(syzygy + kMinute) > 0.0)) return false;
  offset(syzygy);
  // The full model's syzygy, the half minute its bisection leaves, and the seeds' reach and step.
  const double reach = kMinute + kElongationError / kLeastElongationRate + 0.5 * kMinute + kSeedReach + kSeedStep;
  return std::fabs(latitude) - reach * kGreatestLatitudeRate - kElongationError > kClearLatitudeNear;
}

// Whether an event of the list already spans the time.
bool Covered(const TArray<TInterestingEvent*>* list, double t) {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(list->GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    list->FetchItemAt(i, event);
    if (event != nullptr && event->fEndTime != kNoEventTime && event->fStartTime < t && event->fEndTime > t) return true;
  }
  return false;
}

using EclipseSearch = TMoonSunEclipseEventOptions;
// The switches in their stored order, each with its check box.
constexpr eventsearch::Switch<EclipseSearch> kEclipseSwitches[] = {
    {EclipseSearch::kSolarPane, &EclipseSearch::fShowSolarEclipses},
    {EclipseSearch::kPartialSolarPane, &EclipseSearch::fShowPartialSolar},
    {EclipseSearch::kTotalSolarPane, &EclipseSearch::fShowTotalSolar},
    {EclipseSearch::kAnnularSolarPane, &EclipseSearch::fShowAnnularSolar},
    {EclipseSearch::kHybridSolarPane, &EclipseSearch::fShowHybridSolar},
    {EclipseSearch::kLunarPane, &EclipseSearch::fShowLunarEclipses},
    {EclipseSearch::kPenumbralLunarPane, &EclipseSearch::fShowPenumbralLunar},
    {EclipseSearch::kPartialLunarPane, &EclipseSearch::fShowPartialLunar},
    {EclipseSearch::kTotalLunarPane, &EclipseSearch::fShowTotalLunar}};

}  // namespace

TMoonSunEclipseEventOptions::TMoonSunEclipseEventOptions(SInt32 id)
    : TEventOptions(LStr255(10092, 30), LStr255(kKindStrings, 1), id) {}

SInt16 TMoonSunEclipseEventOptions::GetSettingsDialogID() {
  return TProduct::GetProduct(true)->GetEcpliseEventsSettingsID();
}

// ---------------------------------------------------------------- stored forms

void TMoonSunEclipseEventOptions::ReadFromValueList(TValueList* list) {
  TEventOptions::ReadFromValueList(list);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMoonSunEclipseEventOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TEventOptions::ReadOptionsFromStream(stream, version);
  SetOptionsID(eventsearch::kSearchOptionsIdentifier, LStr255(10092, 30));
  eventsearch::ReadSwitches(stream, *this, kEclipseSwitches);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMoonSunEclipseEventOptions::WriteSelf(LStream* stream, long version) {
  TEventOptions::WriteSelf(stream, version);
  eventsearch::WriteSwitches(stream, *this, kEclipseSwitches);
}

// ---------------------------------------------------------------- settings

void TMoonSunEclipseEventOptions::HookupListeners(LView* view) {
  SetControlPaneID(kOnOffPane);
  TEventOptions::HookupListeners(view);
  eventsearch::ListenToSwitches(view, this, kEclipseSwitches);
}

void TMoonSunEclipseEventOptions::RefreshControlValues(LView* view) {
  TEventOptions::RefreshControlValues(view);
  StListeningSuspended quiet(*this);
  eventsearch::ShowSwitches(view, *this, kEclipseSwitches);
  eventsearch::EnablePane(view, kLunarGroup, fShowLunarEclipses);
  eventsearch::EnablePane(view, kSolarGroup, fShowSolarEclipses);
}

void TMoonSunEclipseEventOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const unsigned char value = message->GetValue() == 1;
  const SInt32 pane = message->GetMessage();
  if (!eventsearch::SetSwitch(*this, pane, value, kEclipseSwitches)) {
    TEventOptions::ListenToMessage(message);
    return;
  }
  if (pane != kLunarPane && pane != kSolarPane) return;
  // The groups live in the dialog the control belongs to.
  LView* top = nullptr;
  if (LPane* control = message->GetAssociatedPane()) {
    top = control->GetSuperView();
    while (top != nullptr && top->GetSuperView() != nullptr) top = top->GetSuperView();
  }
  eventsearch::EnablePane(top, pane == kLunarPane ? kLunarGroup : kSolarGroup, value);
}

void TMoonSunEclipseEventOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TEventOptions::CopySettings(situation, otherOptions);
  if (const auto* other = dynamic_cast<const TMoonSunEclipseEventOptions*>(&otherOptions);
      other != nullptr && other != this)
    eventsearch::CopySwitches(*this, *other, kEclipseSwitches);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMoonSunEclipseEventOptions::UseFactoryDefaults() {
  TEventOptions::UseFactoryDefaults();
  SetLayerOnImmediate(true);
  fShowSolarEclipses = fShowPartialSolar = fShowTotalSolar = fShowAnnularSolar = fShowHybridSolar = true;
  fShowLunarEclipses = fShowPenumbralLunar = fShowPartialLunar = fShowTotalLunar = true;
}

bool TMoonSunEclipseEventOptions::IsKindWanted(InterestingEventKind kind) const {
  switch (kind) {
    case kEventPartialSolarEclipse: return fShowPartialSolar;
    case kEventTotalSolarEclipse: return fShowTotalSolar;
    case kEventAnnularSolarEclipse: return fShowAnnularSolar;
    case kEventHybridSolarEclipse: return fShowHybridSolar;
    case kEventPenumbralLunarEclipse: return fShowPenumbralLunar;
    case kEventPartialLunarEclipse: return fShowPartialLunar;
    case kEventTotalLunarEclipse: return fShowTotalLunar;
    default: return false;
  }
}

// ---------------------------------------------------------------- the search

void TMoonSunEclipseEventOptions::CreateAndAddInterestingEvents(TSituation* situation, double endTime,
                                                                TArray<TInterestingEvent*>* events,
                                                                TEventSearchProgress* progress) {
  fEvaluations = 0;
  fFollowing = {};
  if (!fShowSolarEclipses && !fShowLunarEclipses) return;
  if (situation == nullptr || events == nullptr || situation->GetTime() == nullptr) return;
  LStr255 feedback;
  if (progress != nullptr) GetFeedbackString(feedback);
  const TPlanetSelection sun(kSunID);
  const TPlanetSelection moon(kMoonID);

  auto engine = std::make_unique<TGraphingEngine>(nullptr);
  TSituation* engineSituation = engine->GetSituation();
  engineSituation->SynchronizeWith(situation);
  eventsearch::CentreObserver(engineSituation);
  const double start = situation->GetTime()->GetJulianDate();
  const double span = endTime - start;
  if (!(span > 0.0)) return;
  engine->SetCentralTime(start + span * 0.5);
  engine->SetTimeRange(span);
  engine->StartChartingSelection(sun);
  engine->StartChartingSelection(moon);
  TConjunctionPrefs prefs;
  prefs.FactoryDefaultPrefs();
  const long sunNumber = engine->GetSelectionNumber(&sun);
  const double samples = std::clamp(span * 24.0, 24.0, 20000.0);

  TArray<TInterestingEvent*> lunarList;
  TArray<TInterestingEvent*> solarList;
  const StHeldEvents held{&lunarList, &solarList};
  engineSituation->SynchronizeWith(situation);
  prefs.fGraphMode = kGraphSeparation;
  prefs.fShowDaylight = false;  // the records' sky colours go unread
  engine->UpdateValues(float(samples), prefs);

  const long charted = std::min<long>(engine->GetNumberOfSelections(), kMaxChartedObjects);
  const long count = engine->GetRecordCount();
  for (long k = 0; k < count; ++k) {
    if (progress != nullptr) progress->SpinChasingArrows(feedback);
    TValueRecord* record = engine->GetValueRecord(k);
    if (record == nullptr) continue;
    for (long j = 1; j <= charted; ++j) {
      if (j == sunNumber) continue;
      if (fShowLunarEclipses && record->fInShadow[j - 1])
        AddLunarEclipseEvent(engine.get(), record, engineSituation, &lunarList);
      if (fShowSolarEclipses && record->fCastingShadow[j - 1])
        AddSolarEclipseEvent(engine.get(), record, engineSituation, &solarList);
    }
  }
  // Eclipses shorter than the records' spacing: seeds every two minutes around each extreme
  // of the separation (a minimum at new moon, a maximum at full moon).
  const long moonNumber = engine->GetSelectionNumber(&moon);
  if (moonNumber >= 1 && moonNumber <= kMaxChartedObjects) {
    for (long k = 1; k + 1 < count; ++k) {
      if (progress != nullptr) progress->SpinChasingArrows(feedback);
      const float before = engine->GetValueRecord(k - 1)->fValue[moonNumber - 1];
      const float here = engine->GetValueRecord(k)->fValue[moonNumber - 1];
      const float after = engine->GetValueRecord(k + 1)->fValue[moonNumber - 1];
      if (fShowLunarEclipses && here >= before && here >= after)
        SeedNearExtreme(engine.get(), k, true, engineSituation, &lunarList);
      if (fShowSolarEclipses && here <= before && here <= after)
        SeedNearExtreme(engine.get(), k, false, engineSituation, &solarList);
    }
  }

  // Lunar eclipses first, then solar ones, each in time order.
  for (TArray<TInterestingEvent*>* list : {&lunarList, &solarList}) {
    std::vector<TInterestingEvent*> found;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list->GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      list->FetchItemAt(i, event);
      if (event != nullptr && IsKindWanted(event->fKind)) found.push_back(event);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const TInterestingEvent* a, const TInterestingEvent* b) { return a->fStartTime < b->fStartTime; });
    for (TInterestingEvent* event : found) events->AddItem(new TInterestingEvent(*event));
  }
}

void TMoonSunEclipseEventOptions::FollowSearch(TSituation* calc, TSituation* engineSituation, bool centred) {
  const Following wanted{calc, engineSituation, centred};
  if (fFollowing.fCalculating == wanted.fCalculating && fFollowing.fEngine == wanted.fEngine &&
      fFollowing.fCentred == wanted.fCentred)
    return;
  calc->SynchronizeWith(engineSituation);
  if (centred) eventsearch::CentreObserver(calc);
  fFollowing = wanted;
}

void TMoonSunEclipseEventOptions::SeedNearExtreme(TGraphingEngine* engine, long record, bool lunar,
                                                  TSituation* engineSituation, TArray<TInterestingEvent*>* list) {
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  if (calc == nullptr) return;
  auto* moonBody = dynamic_cast<TDynamicChaprontPlanet*>(calc->FindPlanet(kMoonID));
  TDynamicPlanet* earth = calc->FindPlanet(kEarthID);
  if (moonBody == nullptr || earth == nullptr) return;
  // The syzygy between the extreme's neighbours: the instant the Moon's elongation from the
  // Sun reaches pi (full moon) or 2 pi (new moon), bisected to a minute.
  const double target = lunar ? kPi : 0.0;
  double a = engine->GetValueRecord(record - 1)->fJulianDate;
  double b = engine->GetValueRecord(record + 1)->fJulianDate;
  // Most syzygies find the Moon far from the ecliptic, which its own series tells at once.
  calc->GetTime()->SetJulianDate((a + b) * 0.5);
  if (SyzygyFarFromTheEcliptic(a, b, target, calc->GetTime()->GetDeltaT())) return;
  FollowSearch(calc, engineSituation, true);
  auto offset = [&](double t) {
    calc->GetTime()->SetJulianDate(t);
    ++fEvaluations;
    auto* moon = dynamic_cast<TDynamicChaprontPlanet*>(calc->FindPlanet(kMoonID));
    if (moon == nullptr) return 0.0;
    return std::remainder(moon->GetSunEarthMoonAngle() - target, 2.0 * kPi);
  };
  // Once the syzygy is bracketed within four hours, positions interpolated every four hours
  // judge the bisection's halves and the seeds, wherever the judgement is clear.
  std::optional<TEclipseBoundaryScan> near;
  auto startInterpolating = [&](double anchor) {
    TEclipseBoundaryScan::Model model;
    model.fPositionsAt = [calc](double t) { return PositionsAt(calc, t); };
    near.emplace(std::move(model), anchor, kSeedPositionSpacing);
  };
  auto nearOffset = [&](double t) {
    const TEclipseBoundaryScan::Positions p = near->Interpolated(t);
    return std::remainder(SunEarthMoonAngle(TCartesian(p[10], p[11], p[12]), TCartesian(p[13], p[14], p[15])) - target,
                          2.0 * kPi);
  };
  // The Moon's ecliptic latitude (radians) where the elongation was last computed.
  auto latitude = [&] {
    TCartesian r = moonBody->fMotherPlanetVector;
    if (moonBody->fLocalizer != nullptr)
      moonBody->fLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kEclipticCoordinates, r, r);
    const double length = r.GetLength();
    return length > 0.0 ? std::asin(std::clamp(r.z / length, -1.0, 1.0)) : 0.0;
  };
  // Where the syzygy can lie, from the elongations computed so far and its least and
  // greatest rates: halves wholly before or after that need no elongation computed.
  double earliest = a, latest = b;
  double lastTime = a, lastLatitude = 0.0;  // where the elongation was last computed
  auto narrow = [&](double t, double side) {
    lastTime = t;
    lastLatitude = latitude();
    const double late = t - side / kLeastElongationRate, early = t - side / kGreatestElongationRate;
    earliest = std::max(earliest, std::min(late, early));
    latest = std::min(latest, std::max(late, early));
  };
  try {
    double side = offset(a);
    if (!(side < 0.0)) return;
    narrow(a, side);
    const double latitudeA = lastLatitude;
    side = offset(b);
    if (!(side > 0.0)) return;
    narrow(b, side);
    const double latitudeB = lastLatitude;
    // A Moon on one side of the ecliptic at both ends, and far from it, stays far from it
    // throughout: no eclipse, no seed, no need of the syzygy's instant.
    if (latitudeA * latitudeB > 0.0 && std::min(std::fabs(latitudeA), std::fabs(latitudeB)) > kClearLatitude) return;
    while (b - a > kSeedStep * 0.5) {
      const double middle = (a + b) * 0.5;
      if (middle < earliest - kSyzygyMargin) {
        a = middle;
        continue;
      }
      if (middle > latest + kSyzygyMargin) {
        b = middle;
        continue;
      }
      if (!near && latest - earliest <= kSeedPositionSpacing) {
        // The seeds lie within kSeedReach of the syzygy: a Moon that cannot come near the
        // ecliptic by then needs none.
        const double reach = std::max(lastTime - (earliest - kSeedReach), latest + kSeedReach - lastTime);
        if (std::fabs(lastLatitude) - reach * kGreatestLatitudeRate > kClearLatitudeNear) return;
        startInterpolating(earliest);
      }
      side = near ? nearOffset(middle) : 0.0;
      if (!near || std::fabs(side) < kClearElongation) {
        side = offset(middle);
        narrow(middle, side);
      }
      (side < 0.0 ? a : b) = middle;
    }
    if (!near) startInterpolating(a);
  } catch (...) {
    if (near) fEvaluations += near->GetFullEvaluations();
    return;
  }
  // An eclipse, however short, has its middle within minutes of the syzygy.
  const double syzygy = (a + b) * 0.5;
  const TPlanetSelection moon(kMoonID);
  // The Moon's shadow or the Earth's judged from the positions (the Moon's parent must be the
  // viewer's planet, as the centred observer makes it, for the Moon's test to be the shadow's).
  const bool judgeFromPositions = moonBody->GetParentPlanet() == earth && earth->IsHomePlanet();
  const ShadowGeometry geometry{moonBody->GetRealRadius(), earth->GetRealRadius(), 0.0,
                                earth->fStaticPlanet != nullptr ? earth->fStaticPlanet->fShadowRange : 0.0};
  auto judged = [&](double t) {
    const TEclipseBoundaryScan::Positions p = near->Interpolated(t);
    const TCartesian earthHelio(p[0], p[1], p[2]), moonHelio(p[3], p[4], p[5]);
    if (!lunar) return ShadowReachesPlanet(TCartesian(p[6], p[7], p[8]), earthHelio, geometry.fParentRadius,
                                           geometry.fMoonRadius);
    ShadowGeometry g = geometry;
    g.fDistance = p[9];
    return EarthShadowStateAtMoon(moonHelio, earthHelio, g) != kNoEclipse;
  };
  try {
    // A Moon well away from the shadow (or the Sun) at the syzygy reaches neither within the
    // seeds' reach: no eclipse comes within 1.6 degrees, and the Moon moves 1.4 in two hours.
    if (judgeFromPositions) {
      const TEclipseBoundaryScan::Positions p = near->Interpolated(syzygy);
      const TCartesian moonEcliptic(p[10], p[11], p[12]);
      const TCartesian sunEcliptic = lunar ? TCartesian(-p[13], -p[14], -p[15]) : TCartesian(p[13], p[14], p[15]);
      if (TCartesian::AngleBetweenPoints(moonEcliptic, sunEcliptic, false) > kClearOfEclipses) {
        fEvaluations += near->GetFullEvaluations();
        return;
      }
    }
  } catch (...) {
  }
  // The events that may cover a seed: those reaching into the seeds' span, gathered again
  // whenever the list grows.
  TArray<TInterestingEvent*> nearby;
  ArrayIndexT gathered = -1;
  for (double t = syzygy - kSeedReach; t <= syzygy + kSeedReach; t += kSeedStep) {
    if (gathered != ArrayIndexT(list->GetCount())) {
      gathered = ArrayIndexT(list->GetCount());
      nearby.RemoveItemsAt(nearby.GetCount(), 1);
      for (ArrayIndexT i = 1; i <= gathered; ++i) {
        TInterestingEvent* event = nullptr;
        list->FetchItemAt(i, event);
        if (event != nullptr && event->fEndTime != kNoEventTime && event->fStartTime < t + 2.0 * kSeedReach + kSeedStep &&
            event->fEndTime > t)
          nearby.AddItem(event);
      }
    }
    if (Covered(&nearby, t)) continue;
    try {
      bool seed = false;
      const bool clear = judgeFromPositions && judged(t) == judged(t - kSeedStep) && judged(t) == judged(t + kSeedStep);
      if (clear) {
        seed = judged(t);
      } else {
        // The seeds' own tests take the observer where the search stands.
        FollowSearch(calc, engineSituation, false);
        calc->GetTime()->SetJulianDate(t);
        ++fEvaluations;
        seed = lunar ? moon.IsInParentsShadow(calc) : moon.IsCastingShadowOnParent(calc);
      }
      if (!seed) continue;
      TValueRecord seedRecord = *engine->GetValueRecord(record);
      seedRecord.fJulianDate = t;
      if (lunar)
        AddLunarEclipseEvent(engine, &seedRecord, engineSituation, list);
      else
        AddSolarEclipseEvent(engine, &seedRecord, engineSituation, list);
    } catch (...) {
    }
  }
  fEvaluations += near->GetFullEvaluations();
}

void TMoonSunEclipseEventOptions::AddSolarEclipseEvent(TGraphingEngine* engine, TValueRecord* record,
                                                       TSituation* engineSituation,
                                                       TArray<TInterestingEvent*>* solarList) {
  if (engine == nullptr || record == nullptr || solarList == nullptr || engineSituation == nullptr) return;
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  if (calc == nullptr) return;
  try {
    FollowSearch(calc, engineSituation, false);
    calc->GetTime()->SetJulianDate(record->fJulianDate);
    const TPlanetSelection sun(kSunID);
    const TPlanetSelection moon(kMoonID);
    if (!moon.IsCastingShadowOnParent(calc)) return;
    LStr255 name;
    sun.GetEnglishName(name, calc);
    if (Covered(solarList, record->fJulianDate) || EventAlreadyExistsInArray(record, solarList, name)) return;
    double start = kNoEventTime, end = kNoEventTime, latitude = 0.0, longitude = 0.0;
    InterestingEventKind kind = kEventNoEclipse;
    CalculateSolarEclipseStartAndEndAboutDate(calc, record->fJulianDate, kind, start, end, latitude, longitude);
    if (start == kNoEventTime || end == kNoEventTime) return;
    auto* event = new TInterestingEvent(start, start + (end - start) * 0.5, end, kind, &sun);
    event->fBestViewPlanet = 4;
    event->fBestViewLatitude = latitude;
    event->fBestViewLongitude = longitude;
    if (const SInt16 item = DescriptorItem(kind); item != 0) event->SetDescriptor(LStr255(kKindStrings, item));
    solarList->AddItem(event);
  } catch (...) {
  }
}

void TMoonSunEclipseEventOptions::AddLunarEclipseEvent(TGraphingEngine* engine, TValueRecord* record,
                                                       TSituation* engineSituation,
                                                       TArray<TInterestingEvent*>* lunarList) {
  if (engine == nullptr || record == nullptr || lunarList == nullptr || engineSituation == nullptr) return;
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  if (calc == nullptr) return;
  try {
    FollowSearch(calc, engineSituation, false);
    calc->GetTime()->SetJulianDate(record->fJulianDate);
    const TPlanetSelection moon(kMoonID);
    if (!moon.IsInParentsShadow(calc)) return;
    LStr255 name;
    moon.GetName(name, calc);
    if (Covered(lunarList, record->fJulianDate) || EventAlreadyExistsInArray(record, lunarList, name)) return;
    double start = kNoEventTime, end = kNoEventTime;
    InterestingEventKind kind = kEventNoEclipse;
    CalculateLunarEclipseStartAndEndAboutDate(calc, record->fJulianDate, kind, start, end);
    if (start == kNoEventTime || end == kNoEventTime) return;
    auto* event = new TInterestingEvent(start, start + (end - start) * 0.5, end, kind, &moon);
    if (const SInt16 item = DescriptorItem(kind); item != 0) event->SetDescriptor(LStr255(kKindStrings, item));
    lunarList->AddItem(event);
  } catch (...) {
  }
}

void TMoonSunEclipseEventOptions::CalculateSolarEclipseStartAndEndAboutDate(TSituation* situation, double jd,
                                                                            InterestingEventKind& kind, double& start,
                                                                            double& end, double& latitude,
                                                                            double& longitude) {
  if (situation == nullptr) return;
  situation->GetTime()->SetJulianDate(jd);
  TDynamicPlanet* moonBody = situation->FindPlanet(kMoonID);
  if (moonBody == nullptr || !moonBody->IsCastingShadowOnParent()) return;
  const double limit = MoonPeriod(moonBody) / 20.0;
  auto* sunBody = dynamic_cast<TDynamicSunPlanet*>(situation->GetRootPlanet());
  TDynamicPlanet* earth = situation->FindPlanet(kEarthID);
  if (sunBody == nullptr || earth == nullptr) return;

  bool seen[5] = {};
  auto note = [&](int state) {
    if (state >= 0 && state < 5) seen[state] = true;
  };
  const double earthRadius = earth->GetRealRadius();
  const double moonRadius = moonBody->GetRealRadius();
  TEclipseBoundaryScan::Model model;
  model.fPositionsAt = [&](double t) { return PositionsAt(situation, t); };
  model.fStateOf = [&](const TEclipseBoundaryScan::Positions& p) {
    const TCartesian earthHelio(p[0], p[1], p[2]), moonHelio(p[3], p[4], p[5]), moonFromEarth(p[6], p[7], p[8]);
    const bool reaches = ShadowReachesPlanet(moonFromEarth, earthHelio, earthRadius, moonRadius);
    return SolarEclipseState(earthHelio, moonHelio, reaches, earthRadius, moonRadius);
  };
  model.fStateAt = [&](double t) {
    situation->GetTime()->SetJulianDate(t);
    TPolar unused;
    return int(sunBody->GetEclipseState(unused));
  };
  model.fSteadySeconds = [&](const TEclipseBoundaryScan::Positions& p) {
    return SolarEclipseMargin(TCartesian(p[6], p[7], p[8]), TCartesian(p[0], p[1], p[2]), TCartesian(p[3], p[4], p[5]),
                              earthRadius, moonRadius) /
           kShadowSpeed;
  };
  TEclipseBoundaryScan scan(std::move(model), jd);
  end = scan.FirstClearSecond(jd, +1, limit, note);
  start = scan.FirstClearSecond(jd, -1, limit, note);
  fEvaluations += scan.GetFullEvaluations();
  if (seen[kTotalEclipse] && seen[kAnnularEclipse])
    kind = kEventHybridSolarEclipse;
  else if (seen[kTotalEclipse])
    kind = kEventTotalSolarEclipse;
  else if (seen[kAnnularEclipse])
    kind = kEventAnnularSolarEclipse;
  else if (seen[kPartialEclipse])
    kind = kEventPartialSolarEclipse;
  else
    kind = kEventNoEclipse;

  situation->GetTime()->SetJulianDate(start + (end - start) * 0.5);
  TPolar where(0.0, 0.0, 1.0);
  sunBody->GetEclipseState(where);
  ++fEvaluations;
  latitude = where.theta;
  longitude = where.phi;
}

void TMoonSunEclipseEventOptions::CalculateLunarEclipseStartAndEndAboutDate(TSituation* situation, double jd,
                                                                            InterestingEventKind& kind, double& start,
                                                                            double& end) {
  if (situation == nullptr) return;
  situation->GetTime()->SetJulianDate(jd);
  TDynamicPlanet* moonBody = situation->FindPlanet(kMoonID);
  if (moonBody == nullptr || moonBody->GetEclipseState() == kNoEclipse) return;
  const double limit = MoonPeriod(moonBody) / 10.0;

  TDynamicPlanet* earth = situation->FindPlanet(kEarthID);
  if (earth == nullptr) return;
  EclipseState highest = kNoEclipse;
  auto note = [&](int state) { highest = std::max(highest, EclipseState(state)); };
  const ShadowGeometry geometry{moonBody->GetRealRadius(), earth->GetRealRadius(), 0.0,
                                earth->fStaticPlanet != nullptr ? earth->fStaticPlanet->fShadowRange : 0.0};
  TEclipseBoundaryScan::Model model;
  model.fPositionsAt = [&](double t) { return PositionsAt(situation, t); };
  model.fStateOf = [&](const TEclipseBoundaryScan::Positions& p) {
    ShadowGeometry g = geometry;
    g.fDistance = p[9];
    return EarthShadowStateAtMoon(TCartesian(p[3], p[4], p[5]), TCartesian(p[0], p[1], p[2]), g);
  };
  model.fStateAt = [&](double t) {
    situation->GetTime()->SetJulianDate(t);
    TDynamicPlanet* body = situation->FindPlanet(kMoonID);
    return int(body != nullptr ? body->GetEclipseState() : EclipseState(kNoEclipse));
  };
  model.fSteadySeconds = [&](const TEclipseBoundaryScan::Positions& p) {
    ShadowGeometry g = geometry;
    g.fDistance = p[9];
    return EarthShadowMarginAtMoon(TCartesian(p[3], p[4], p[5]), TCartesian(p[0], p[1], p[2]), g) / kShadowSpeed;
  };
  TEclipseBoundaryScan scan(std::move(model), jd);
  end = scan.FirstClearSecond(jd, +1, limit, note);
  start = scan.FirstClearSecond(jd, -1, limit, note);
  fEvaluations += scan.GetFullEvaluations();
  switch (highest) {
    case kPenumbralEclipse: kind = kEventPenumbralLunarEclipse; break;
    case kPartialEclipse: kind = kEventPartialLunarEclipse; break;
    case kTotalEclipse: kind = kEventTotalLunarEclipse; break;
    default: kind = kEventNoEclipse;
  }
}
