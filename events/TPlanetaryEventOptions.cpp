#include "events/TPlanetaryEventOptions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "analysis/graph/TConjunctionPrefs.h"
#include "bodies/InterpolatedOffsets.h"
#include "analysis/graph/TGraphingEngine.h"
#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "events/StHeldEvents.h"
#include "events/TEventSearchProgress.h"
#include "events/UInterestingEvents.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "render/LView.h"
#include "render/UPaneLookup.h"

namespace {

constexpr SInt16 kOptionsNames = 10092;
constexpr SInt16 kOptionsNameItem = 32;
constexpr SInt32 kOptionsIdentifier = -8000;

// The planets in the order of their switches.
constexpr PlanetID kPlanetIDs[] = {2, 3, 6, 9, 17, 28, 34, 37};
constexpr PlanetID kMercuryID = 2;
constexpr PlanetID kVenusID = 3;
constexpr PlanetID kPlutoID = 37;

constexpr double kBand = 0.0017453292519943296;  // 0.1 degree
constexpr double kQuadratureLow = 1.5690509975429023, kQuadratureHigh = 1.5725416560468908;
constexpr double kOppositionLow = -3.1433379828417873, kOppositionHigh = -3.139847324337799;
// Two samples on either side of a band's angle within this of it have crossed it between
// them (the band itself can lie between two samples when the elongation moves fast).
constexpr double kCrossingReach = 0.2;
constexpr double kObserverAtCentre = -1e25;
constexpr double kCloseEnough = 0.0001;  // radians: the target-angle scan stops here
constexpr double kHalfWindow = 0.5, kStep = 1.0 / 720.0;
// Days: records further apart than this can step over a transit (the shortest, grazing
// ones last a few hours); the search's own three-hour records see all but those.
constexpr double kLongestTransitMiss = 0.13;
// Days: the spacing of the first samples round a greatest elongation, about the records'.
constexpr double kElongationStep = 0.125;
// Days: the farthest a secant step may move a found time, more than 0.0001 rad of the slowest
// motion of a planet against the Sun near a quadrature.
constexpr double kSecantReach = 0.05;
constexpr double kDuplicateDays = 2.0;
// Days between the elongations the target-angle scan interpolates its samples from.
constexpr double kNodeSpacing = 1.0 / 12.0;
// Radians: the interpolated offsets stand within some nanoradians of the elongation's (the
// cubic's error is under a fortieth of the nodes' fourth difference, which for the planets is
// far smaller still); an elongation whose fourth differences pass the bound (a planet whose
// positions are not that smooth) is not interpolated.
constexpr double kInterpolationError = 1e-7;
constexpr double kSmoothFourthDifference = 2e-8;

// The descriptor items of the kinds.
SInt16 DescriptorItem(InterestingEventKind kind) {
  switch (kind) {
    case kEventSolarTransit: return 2;
    case kEventGreatestElongationEast: return 3;
    case kEventGreatestElongationWest: return 4;
    case kEventSolarConjunction: return 5;
    case kEventQuadratureEast: return 6;
    case kEventQuadratureWest: return 7;
    case kEventOpposition: return 8;
    case kEventInferiorConjunction: return 9;
    case kEventSuperiorConjunction: return 10;
    default: return 0;
  }
}

// The angle a - b taken round the circle, in (-pi, pi].
double Wrapped(double angle) {
  angle = std::remainder(angle, k2Pi);
  return angle <= -kPi ? angle + k2Pi : angle;
}

// Whether the elongation passed the angle between the samples before and now (both within
// reach of it, on opposite sides).
bool Crossed(double before, double now, double angle) {
  const double a = Wrapped(before - angle), b = Wrapped(now - angle);
  return std::fabs(a) < kCrossingReach && std::fabs(b) < kCrossingReach && ((a < 0.0) != (b < 0.0));
}

}  // namespace

TPlanetaryEventOptions::TPlanetaryEventOptions(SInt32 id)
    : TEventOptions(LStr255(kOptionsNames, kOptionsNameItem), LStr255(kDescriptorStrings, 1), id) {
  // The settings' on/off check box, known before the settings set their controls.
  SetControlPaneID(kOnOffPane);
  fSwitches.fill(true);
}

// ---------------------------------------------------------------- settings

void TPlanetaryEventOptions::ReadFromValueList(TValueList* list) {
  TEventOptions::ReadFromValueList(list);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TPlanetaryEventOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TEventOptions::ReadOptionsFromStream(stream, version);
  SetOptionsID(kOptionsIdentifier, LStr255(kOptionsNames, kOptionsNameItem));
  for (bool& on : fSwitches) on = stream->ReadBoolean();
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TPlanetaryEventOptions::WriteSelf(LStream* stream, long version) {
  TEventOptions::WriteSelf(stream, version);
  for (bool on : fSwitches) stream->WriteBoolean(on);
}

void TPlanetaryEventOptions::HookupListeners(LView* view) {
  SetControlPaneID(kOnOffPane);
  TEventOptions::HookupListeners(view);
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  for (int i = 0; i < kSwitchCount; ++i)
    TOptionsToolkitServices::AddListener(
        toolkit.FindPane(view, kFirstSwitchPane + i, TOptionsToolkitServices::EPaneKind::kControl), this);
}

void TPlanetaryEventOptions::RefreshControlValues(LView* view) {
  TEventOptions::RefreshControlValues(view);
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  StListeningSuspended quiet(*this);
  for (int i = 0; i < kSwitchCount; ++i) {
    if (LPane* control = toolkit.FindPane(view, kFirstSwitchPane + i, TOptionsToolkitServices::EPaneKind::kControl))
      control->SetValue(fSwitches[std::size_t(i)] ? 1 : 0);
  }
}

void TPlanetaryEventOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number >= kFirstSwitchPane && number < kFirstSwitchPane + kSwitchCount) {
    fSwitches[std::size_t(number - kFirstSwitchPane)] = message->GetValue() == 1;
    return;
  }
  TEventOptions::ListenToMessage(message);
}

void TPlanetaryEventOptions::CopySettings(TSituation* situation, const TLayerOptions& other) {
  TEventOptions::CopySettings(situation, other);
  if (auto* same = dynamic_cast<const TPlanetaryEventOptions*>(&other)) fSwitches = same->fSwitches;
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TPlanetaryEventOptions::UseFactoryDefaults() {
  TEventOptions::UseFactoryDefaults();
  SetLayerOnImmediate(true);
  fSwitches.fill(true);
}

// ---------------------------------------------------------------- the search

bool TPlanetaryEventOptions::EventAlreadyExistsInArray(const TValueRecord* record,
                                                       const TArray<TInterestingEvent*>* events,
                                                       const LStr255& descriptor) {
  if (record == nullptr || events == nullptr) return false;
  const double t = record->fJulianDate;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(events->GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    events->FetchItemAt(i, event);
    if (event == nullptr) continue;
    if (!(event->fStartTime - kDuplicateDays < t && t < event->fStartTime + kDuplicateDays)) continue;
    LStr255 text;
    event->GetDescriptor(text);
    if (text.Length() == descriptor.Length() &&
        LString::CompareBytes(text.ConstTextPtr(), descriptor.ConstTextPtr(), text.Length(), descriptor.Length()) == 0)
      return true;
  }
  return false;
}

double TPlanetaryEventOptions::Elongation(TSituation* situation, const TPlanetSelection& planet,
                                          const TPlanetSelection& sun) {
  TCartesian p, s, pe, se;
  if (!planet.GetCentreFloat(situation, p) || !sun.GetCentreFloat(situation, s)) return 0.0;
  situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kEclipticCoordinates, p, pe);
  situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kEclipticCoordinates, s, se);
  // The places are light-time corrected but carry no aberration; the events are defined on
  // apparent places. Near opposition the Sun's 20" and the planet's 20" go opposite ways, and
  // an opposition computed without them comes 10 to 20 minutes early.
  const double sunLongitude = std::atan2(se.y, se.x);
  const double planetLongitude = std::atan2(pe.y, pe.x);
  const double planetLatitude = std::atan2(pe.z, std::hypot(pe.x, pe.y));
  const double centuries = situation->GetTime()->GetDynamicDecimalCenturies();
  const double shift = AnnualAberrationInLongitude(planetLongitude, planetLatitude, sunLongitude, centuries) -
                       AnnualAberrationInLongitude(sunLongitude, 0.0, sunLongitude, centuries);
  return Wrapped(planetLongitude - sunLongitude + shift);
}

double TPlanetaryEventOptions::AnnualAberrationInLongitude(double longitude, double latitude, double sunLongitude,
                                                           double centuries) {
  // Meeus, Astronomical Algorithms, chapter 23 (23.2): radians, ecliptic of date; the Sun's
  // true longitude, the Earth's eccentricity and its perihelion's longitude.
  constexpr double kConstantOfAberration = 20.49552 / 3600.0 * kRadiansPerDegree;
  const double e = 0.016708634 - 0.000042037 * centuries;
  const double perihelion = (102.93735 + 1.71946 * centuries) * kRadiansPerDegree;
  const double cosLatitude = std::cos(latitude);
  if (!(cosLatitude > 1e-9)) return 0.0;
  return (-kConstantOfAberration * std::cos(sunLongitude - longitude) +
          e * kConstantOfAberration * std::cos(perihelion - longitude)) /
         cosLatitude;
}

void TPlanetaryEventOptions::CreateAndAddInterestingEvents(TSituation* situation, double endTime,
                                                           TArray<TInterestingEvent*>* events,
                                                           TEventSearchProgress* progress) {
  if (situation == nullptr || events == nullptr) return;
  const bool anyKind = fSwitches[kSolarTransits] || fSwitches[kGreatestElongations] || fSwitches[kConjunctions] ||
                       fSwitches[kQuadratures] || fSwitches[kOppositions];
  if (!anyKind) return;
  LStr255 feedback;
  if (progress != nullptr) GetFeedbackString(feedback);

  const TPlanetSelection sun(kSunID);
  std::vector<std::unique_ptr<TPlanetSelection>> planets;
  for (PlanetID id : kPlanetIDs) planets.push_back(std::make_unique<TPlanetSelection>(id));

  auto engine = std::make_unique<TGraphingEngine>(nullptr);
  TSituation* own = engine->GetSituation();
  own->SynchronizeWith(situation);
  if (auto* location = dynamic_cast<TPlanetLocation*>(own->GetLocation())) location->SetElevation(kObserverAtCentre, 0);
  const double start = situation->GetTime()->GetJulianDate();
  const double span = endTime - start;
  if (!(span > 0.0)) return;
  engine->SetCentralTime(start + span * 0.5);
  engine->SetTimeRange(span);

  engine->StartChartingSelection(sun);
  for (std::size_t k = 0; k < planets.size(); ++k)
    if (fSwitches[kMercury + k]) engine->StartChartingSelection(planets[k].get());

  TConjunctionPrefs prefs;
  prefs.FactoryDefaultPrefs();
  prefs.fGraphMode = kGraphElongation;
  prefs.fShowDaylight = false;  // the records' sky colours go unread
  const double resolution = std::clamp(24.0 * span, 24.0, 20000.0);
  own->SynchronizeWith(situation);
  if (auto* location = dynamic_cast<TPlanetLocation*>(own->GetLocation())) location->SetElevation(kObserverAtCentre, 0);
  engine->UpdateValues(float(resolution), prefs);

  TArray<TInterestingEvent*> transits, elongations, conjunctions, quadratures, oppositions;
  const StHeldEvents held{&transits, &elongations, &conjunctions, &quadratures, &oppositions};
  const long count = engine->GetRecordCount();
  for (long i = 1; i <= engine->GetNumberOfSelections(); ++i) {
    TSelection* charted = nullptr;
    engine->GetSelectionForIndex(i, charted);
    auto* planet = dynamic_cast<TPlanetSelection*>(charted);
    if (planet == nullptr || planet->GetPlanetID() == kSunID) continue;
    const bool inner = planet->GetPlanetID() == kMercuryID || planet->GetPlanetID() == kVenusID;
    const int slot = int(i - 1);
    double p1 = 0.0, p2 = 0.0;
    for (long j = 0; j < count; ++j) {
      if (progress != nullptr) progress->SpinChasingArrows(feedback);
      TValueRecord* record = engine->GetValueRecord(j);
      if (record == nullptr) continue;
      const double v = record->fValue[slot];
      const bool conjunction = (-kBand < v && v < kBand) || (j > 0 && Crossed(p1, v, 0.0));
      if (inner) {
        if (fSwitches[kSolarTransits] && record->fTransiting[slot])
          AddEvent(engine.get(), kEventSolarTransit, record, planet, &sun, &transits);
        else if (fSwitches[kSolarTransits] && conjunction && engine->GetTimeStep() > kLongestTransitMiss)
          AddTransitAtConjunction(engine.get(), record, planet, &sun, &transits);
        if (fSwitches[kConjunctions] && conjunction)
          AddEvent(engine.get(), kEventSolarConjunction, record, planet, &sun, &conjunctions);
        if (fSwitches[kGreatestElongations] && j > 3 && std::fabs(p1) > std::fabs(p2) && std::fabs(p1) > std::fabs(v))
          AddEvent(engine.get(), v > 0.0 ? kEventGreatestElongationEast : kEventGreatestElongationWest,
                   engine->GetValueRecord(j - 1), planet, &sun, &elongations);
      } else {
        if (fSwitches[kQuadratures]) {
          if ((kQuadratureLow < v && v < kQuadratureHigh) || (j > 0 && Crossed(p1, v, kPi / 2)))
            AddEvent(engine.get(), kEventQuadratureEast, record, planet, &sun, &quadratures);
          if ((-kQuadratureHigh < v && v < -kQuadratureLow) || (j > 0 && Crossed(p1, v, -kPi / 2)))
            AddEvent(engine.get(), kEventQuadratureWest, record, planet, &sun, &quadratures);
        }
        if (fSwitches[kOppositions] && ((kOppositionLow < v && v < kOppositionHigh) || (j > 0 && Crossed(p1, v, kPi))))
          AddEvent(engine.get(), kEventOpposition, record, planet, &sun, &oppositions);
        if (fSwitches[kConjunctions] && conjunction)
          AddEvent(engine.get(), kEventSolarConjunction, record, planet, &sun, &conjunctions);
      }
      // A run of equal records is one extremum, as the elongation barely moves at its
      // greatest and the records keep it as a float: p2 stays the value before the run.
      if (v != p1) p2 = p1;
      p1 = v;
    }
  }

  for (TArray<TInterestingEvent*>* local : {&transits, &elongations, &conjunctions, &quadratures, &oppositions}) {
    for (ArrayIndexT k = 1; k <= ArrayIndexT(local->GetCount()); ++k) {
      TInterestingEvent* event = nullptr;
      local->FetchItemAt(k, event);
      if (event != nullptr) events->AddItem(new TInterestingEvent(*event));
    }
  }
  engine.reset();
}

namespace {

// The search's calculating situation, set to the engine's with the observer at the Earth's
// centre; null without one.
TSituation* CalculatingSituationLike(TGraphingEngine& engine) {
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  if (calc == nullptr) return nullptr;
  calc->SynchronizeWith(engine.GetSituation());
  if (auto* location = dynamic_cast<TPlanetLocation*>(calc->GetLocation())) location->SetElevation(kObserverAtCentre, 0);
  return calc;
}

}  // namespace

void TPlanetaryEventOptions::AddEvent(TGraphingEngine* engine, InterestingEventKind kind, const TValueRecord* record,
                                      const TPlanetSelection* planet, const TPlanetSelection* sun,
                                      TArray<TInterestingEvent*>* local) {
  if (engine == nullptr || record == nullptr || planet == nullptr || sun == nullptr || local == nullptr) return;
  TSituation* calc = CalculatingSituationLike(*engine);
  if (calc == nullptr) return;
  calc->GetTime()->SetJulianDate(record->fJulianDate);

  const double sunDistance = sun->GetDistance(calc);
  const double planetDistance = planet->GetDistance(calc);
  LStr255 descriptor;
  planet->GetEnglishName(descriptor, calc);
  descriptor.Append(' ');
  if (kind == kEventSolarConjunction &&
      (planet->GetPlanetID() == kMercuryID || planet->GetPlanetID() == kVenusID))
    kind = sunDistance <= planetDistance ? kEventSuperiorConjunction : kEventInferiorConjunction;
  if (const SInt16 item = DescriptorItem(kind)) descriptor.Append(LStr255(kDescriptorStrings, item));

  if (EventAlreadyExistsInArray(record, local, descriptor)) return;
  double first = kNoEventTime, second = kNoEventTime;
  GetTimeOfEventNearDate(planet, sun, calc, record->fJulianDate, kind, engine->GetTimeStep(), first, second);
  if (first == kNoEventTime) return;
  auto* event = new TInterestingEvent(first, first, second, kind, planet);
  event->SetDescriptor(descriptor);
  local->AddItem(event);
}

void TPlanetaryEventOptions::AddTransitAtConjunction(TGraphingEngine* engine, const TValueRecord* record,
                                                     const TPlanetSelection* planet, const TPlanetSelection* sun,
                                                     TArray<TInterestingEvent*>* transits) {
  if (engine == nullptr || record == nullptr || planet == nullptr || sun == nullptr || transits == nullptr) return;
  TSituation* calc = CalculatingSituationLike(*engine);
  if (calc == nullptr) return;
  double conjunction = kNoEventTime, unused = kNoEventTime;
  const double window = std::max(kHalfWindow, 1.5 * engine->GetTimeStep());
  if (!FindTargetAngleTimesNearDate(calc, record->fJulianDate, window, kStep, conjunction, unused, *planet, *sun, 0.0) ||
      conjunction == kNoEventTime)
    return;
  ++fEvaluations;
  calc->GetTime()->SetJulianDate(conjunction);
  if (!planet->IsCurrentlyTransitingParent(calc)) return;
  TValueRecord atConjunction = *record;
  atConjunction.fJulianDate = conjunction;
  AddEvent(engine, kEventSolarTransit, &atConjunction, planet, sun, transits);
}

void TPlanetaryEventOptions::GetTimeOfEventNearDate(const TPlanetSelection* planet, const TPlanetSelection* sun,
                                                    TSituation* calc, double jd, InterestingEventKind kind,
                                                    double recordSpacing, double& first, double& second) const {
  if (planet == nullptr || sun == nullptr || calc == nullptr) return;
  calc->GetTime()->SetJulianDate(jd);
  switch (kind) {
    case kEventSolarTransit:
      FindSolarTransitTimesNearDate(calc, jd, 0.5, kStep, first, second, *planet);
      break;
    case kEventGreatestElongationEast:
    case kEventGreatestElongationWest:
      // The greatest elongation lies within a record spacing of the record that stands above
      // its neighbours. Half a day covers the records of a search up to two years and a bit
      // (three hours apart); a longer search's records lie further apart (5.5 days over a
      // century), and a window of half a day lost most of its elongations: the window
      // covers one and a half spacings then.
      FindGreatestElongationTimesNearDate(calc, jd, std::max(kHalfWindow, 1.5 * recordSpacing), kStep, first,
                                          second, *planet, *sun);
      break;
    default: {
      const double target = kind == kEventQuadratureEast ? kPi / 2
                            : kind == kEventQuadratureWest ? -kPi / 2
                            : kind == kEventOpposition     ? -kPi
                                                           : 0.0;
      FindTargetAngleTimesNearDate(calc, jd, kHalfWindow, kStep, first, second, *planet, *sun, target);
      break;
    }
  }
}

bool TPlanetaryEventOptions::FindSolarTransitTimesNearDate(TSituation* situation, double jd, double span,
                                                           double tolerance, double& first, double& second,
                                                           const TPlanetSelection& planet) const {
  const double h = span * 0.5;
  if (h <= tolerance) {
    second = jd + h;
    first = jd - h;
    return true;
  }
  auto transiting = [&](double t) {
    ++fEvaluations;
    situation->GetTime()->SetJulianDate(t);
    return planet.IsCurrentlyTransitingParent(situation);
  };
  // Egress: inside moves the probe later, outside earlier. The edge lies between the last
  // probe and the one a step away on the other side of it: the contact is the middle of that
  // bracket, where the next probe would go.
  double previous = jd, t = jd + h;
  for (;;) {
    const bool inside = transiting(t);
    const double d = std::fabs(previous - t);
    const double next = inside ? t + d / 2 : t - d / 2;
    previous = t;
    t = next;
    if (d <= tolerance) break;
  }
  second = t;
  // Ingress: the other way round.
  previous = jd;
  t = jd - h;
  for (;;) {
    const bool inside = transiting(t);
    const double d = std::fabs(previous - t);
    const double next = inside ? t - d / 2 : t + d / 2;
    previous = t;
    t = next;
    if (d <= tolerance) break;
  }
  first = t;
  return true;
}

bool TPlanetaryEventOptions::FindGreatestElongationTimesNearDate(TSituation* situation, double jd, double halfWindow,
                                                                 double step, double& first, double& second,
                                                                 const TPlanetSelection& planet,
                                                                 const TPlanetSelection& sun) const {
  second = kNoEventTime;
  if (halfWindow <= 0.0 || step <= 0.0) return false;
  auto size = [&](double t) {
    ++fEvaluations;
    situation->GetTime()->SetJulianDate(t);
    return std::fabs(Elongation(situation, planet, sun));
  };
  // The greatest elongation lies within a record spacing or so of jd. Climb in steps of an
  // eighth of a day to the sample that stands above both neighbours...
  double h = std::min(kElongationStep, halfWindow);
  double t = jd, middle = size(t), before = size(t - h), after = size(t + h);
  while (before > middle || after > middle) {
    const double direction = after > before ? 1.0 : -1.0;
    if (std::fabs(t + 2.0 * direction * h - jd) > halfWindow) return false;
    t += direction * h;
    if (direction > 0.0) {
      before = middle;
      middle = after;
      after = size(t + h);
    } else {
      after = middle;
      middle = before;
      before = size(t - h);
    }
  }
  // ...then take the top of the parabola through the three, and once more through three
  // samples closer round it: the curve is smooth and barely lopsided over hours, so the
  // second top is within seconds of the greatest elongation.
  auto top = [](double centre, double spacing, double a, double b, double c) {
    const double curvature = a - 2.0 * b + c;
    if (!(curvature < 0.0)) return centre;
    return centre + std::clamp(0.5 * spacing * (a - c) / curvature, -spacing, spacing);
  };
  t = top(t, h, before, middle, after);
  h = std::max(h / 8.0, step);
  t = top(t, h, size(t - h), size(t), size(t + h));
  first = t;
  return true;
}

bool TPlanetaryEventOptions::FindTargetAngleTimesNearDate(TSituation* situation, double jd, double halfWindow,
                                                          double step, double& first, double& second,
                                                          const TPlanetSelection& planet, const TPlanetSelection& sun,
                                                          double target) const {
  second = kNoEventTime;
  auto offset = [&](double t) {
    ++fEvaluations;
    situation->GetTime()->SetJulianDate(t);
    return Wrapped(Elongation(situation, planet, sun) - target);
  };
  // The samples are first judged from offsets interpolated between those every two hours from
  // jd (a cubic through the two either side); a comparison that is not clear by far more than
  // the interpolation's error is made from the elongation itself, so that the scans stop at
  // the samples and take the best one they would take computing every sample.
  TInterpolatedOffsets offsets(jd, kNodeSpacing, kSmoothFourthDifference, offset);
  auto rough = [&](double t) { return offsets.Rough(t); };
  auto unclear = [](double a, double b) { return !(std::fabs(a - b) > 2.0 * kInterpolationError); };
  double best = k2Pi, previous = k2Pi, bestOffset = 0.0;
  double previousTime = jd;
  bool bestExact = true, previousExact = true;
  // The sample at t, its offset o and distance d, judged against the best and the one before
  // (compare: whether the one before takes part).
  // Pluto's series is summed to the precision asked, its terms left out added on refinement,
  // so that its elongation is not smooth at this level: it is computed at every sample.
  const bool interpolated = planet.GetPlanetID() != kPlutoID;
  auto judge = [&](double t, bool compare, double& o, double& d) {
    o = interpolated ? rough(t) : std::numeric_limits<double>::quiet_NaN();
    d = std::fabs(o);
    if (!std::isnan(o) && !(compare && unclear(d, previous)) && !unclear(d, best) && !unclear(d, kCloseEnough))
      return false;
    o = offset(t);
    d = std::fabs(o);
    if (compare && !previousExact) {
      previous = std::fabs(offset(previousTime));
      previousExact = true;
    }
    if (!bestExact) {
      bestOffset = offset(first);
      best = std::fabs(bestOffset);
      bestExact = true;
    }
    return true;
  };
  bool close = false;
  for (long k = 0;; ++k) {
    const double t = jd - double(k) * step;
    if (!(t > jd - halfWindow)) break;
    double o = 0.0, d = 0.0;
    const bool exact = judge(t, true, o, d);
    if (d > previous) break;
    if (d < best) {
      first = t;
      best = d;
      bestOffset = o;
      bestExact = exact;
      if (d <= kCloseEnough) {
        close = true;
        break;
      }
    }
    previous = d;
    previousTime = t;
    previousExact = exact;
  }
  for (long k = 0; !close; ++k) {
    const double t = jd + double(k) * step;
    if (!(t < jd + halfWindow)) break;
    double o = 0.0, d = 0.0;
    const bool exact = judge(t, false, o, d);
    if (d < best) {
      first = t;
      best = d;
      bestOffset = o;
      bestExact = exact;
      if (d <= kCloseEnough) break;
    }
  }
  if (best != k2Pi && !bestExact) bestOffset = offset(first);
  if (best == k2Pi) return true;
  // The sample the scan stops at can be half an hour from the instant where the planet moves
  // slowly against the Sun (0.0001 rad is that much of its motion); the elongation is
  // straight over that time, so a secant step through the next sample lands on the instant.
  const double next = first + step;
  const double slope = (offset(next) - bestOffset) / step;
  if (slope != 0.0 && std::isfinite(slope)) {
    const double instant = first - bestOffset / slope;
    if (std::fabs(instant - first) <= kSecantReach) first = instant;
  }
  return true;
}
