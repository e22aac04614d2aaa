/*
 * Finds the times when two objects stand within a given angle of each other and adds one event per
 * approach to the caller's list. The definitions are loaded into a shared list on the first
 * search, and each enabled one is then searched separately. A graphing engine with its own
 * situation supplies coarse samples; runs of samples inside the limit are refined at both ends,
 * then searched for their closest moment. The refinements work by moving the clock of that private
 * situation, so whatever reads a position or size must set the time first.
 */
#include "events/TAppulseEventOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "analysis/graph/TConjunctionPrefs.h"
#include "analysis/graph/TGraphingEngine.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "events/TEventSearchProgress.h"
#include "events/TInterestingEvent.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "platform/LException.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"

namespace {

constexpr SInt16 kOptionsNames = 10092;
constexpr SInt16 kOptionsNameItem = 33;
constexpr SInt32 kOptionsIdentifier = -8000;
constexpr SInt16 kEventFolderStrings = 10118;
constexpr SInt16 kEventsFolderItem = 1, kAppulseFolderItem = 5, kAppulseFileItem = 6;
constexpr SInt16 kOverlapItem = 3;

// Julian dates count days, so these are 5/1440 and 1/1440.
constexpr double kFiveMinutes = 0.0034722222222222225;
constexpr double kOneMinute = 0.0006944444444444445;
// The golden section's two fractions, which add up to 1; C is also the square root of R, which
// lets FindMinSeparation reuse a point at each step.
constexpr double kGoldenR = 0.38196601, kGoldenC = 0.61803399;
constexpr double kObserverAtCentre = -1e25;

// Positions are one-based, so loops run from 1 up to and including the count.
template <class T>
T ItemAt(const TArray<T>& array, ArrayIndexT i) {
  T item{};
  array.FetchItemAt(i, item);
  return item;
}

// The planets a definition means by every object of the planets' type.
constexpr PlanetID kTargetPlanets[] = {2, 3, 6, 9, 17, 28, 34};

// The object of the definition in the situation; an unknown name is said once in the log.
TSelection* FindNamed(const LStr255& name, ObjectType type, TSituation* situation) {
  TSelection* found = TSelection::CreateSelectionFromName(name, situation, type);
  if (found == nullptr) {
    // Searches run on worker threads (the Events panel's and its filter's), so the set of
    // names already reported is shared between them.
    static std::mutex saidLock;
    static std::set<std::string> said;
    const std::string text = ToStdString(name);
    const std::lock_guard<std::mutex> hold(saidLock);
    // insert reports true just for a name not yet in the set, so repeated searches log it once.
    if (said.insert(text).second)
      std::fprintf(stderr, "Appulses: no object is named \"%s\"; its definitions find nothing\n", text.c_str());
  }
  return found;
}

void DeleteTargets(TArray<TSelection*>& targets) {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(targets.GetCount()); ++i) delete ItemAt(targets, i);
  targets.RemoveItemsAt(targets.GetCount(), 1);
}

}  // namespace

TArray<TAppulseEventDef*> TAppulseEventOptions::sAppulseEventDescriptions;

namespace {

// The definitions read once a run are the list's own: it deletes them as it goes at the end.
struct DefinitionsOwner {
  // This object must stay defined after sAppulseEventDescriptions: statics of one source file are
  // destroyed in reverse order, so the list still exists when this destructor empties it.
  ~DefinitionsOwner() { TAppulseEventOptions::ForgetDefinitions(); }
} sDefinitionsOwner;

}  // namespace
bool TAppulseEventOptions::sAlreadyAttemptedRead = false;

TAppulseEventOptions::TAppulseEventOptions(SInt32 id)
    : TEventOptions(LStr255(kOptionsNames, kOptionsNameItem), LStr255(kAppulseStrings, 1), id) {
  // The settings' on/off check box, known before the settings set their controls.
  SetControlPaneID(kOnOffPane);
}

// ---------------------------------------------------------------- settings

void TAppulseEventOptions::ReadFromValueList(TValueList* list) {
  TEventOptions::ReadFromValueList(list);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TAppulseEventOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TEventOptions::ReadOptionsFromStream(stream, version);
  // Set after the base class has read, so the identifier and name end up fixed whatever identifier
  // the constructor was given.
  SetOptionsID(kOptionsIdentifier, LStr255(kOptionsNames, kOptionsNameItem));
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TAppulseEventOptions::HookupListeners(LView* view) {
  SetControlPaneID(kOnOffPane);
  TEventOptions::HookupListeners(view);
}

void TAppulseEventOptions::CopySettings(TSituation* situation, const TLayerOptions& other) {
  TEventOptions::CopySettings(situation, other);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TAppulseEventOptions::UseFactoryDefaults() {
  TEventOptions::UseFactoryDefaults();
  // The base defaults run first, so the search ends up switched on whatever they chose.
  SetLayerOnImmediate(true);
}

// ---------------------------------------------------------------- the definitions

void TAppulseEventOptions::ReadEventDefinitionsFromDisk() {
  if (sAlreadyAttemptedRead) return;
  // Set before the attempt, so a missing or unreadable file also counts as read; ForgetDefinitions
  // clears it again.
  sAlreadyAttemptedRead = true;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(sAppulseEventDescriptions.GetCount()); ++i)
    delete ItemAt(sAppulseEventDescriptions, i);
  sAppulseEventDescriptions.RemoveItemsAt(sAppulseEventDescriptions.GetCount(), 1);
  ReadDefinitionsFromFolder(TFolderModel::kDataLocation);
}

bool TAppulseEventOptions::ReadDefinitionsFromFolder(TFolderModel::EFileLocation location) {
  LFile folder;
  if (!UOptions::GetNamedFolder(location, kEventFolderStrings, kEventsFolderItem, false, folder)) return false;
  // The custom folder must be set before CreateLFile, which looks in kCustomLocation.
  UOptions::SetCustomFolder(folder);
  LStr255 name(kEventFolderStrings, kAppulseFileItem);
  name.Append(".txt");
  LFile file;
  if (UOptions::CreateLFile(TFolderModel::kCustomLocation, LStr255(kEventFolderStrings, kAppulseFolderItem), name, file,
                            false) != 0)
    return false;
  std::unique_ptr<TValueList> list;
  try {
    list.reset(TValueList::File2ValueList(file, true));
  } catch (const LException&) {
    std::fprintf(stderr, "Appulses: the definitions file cannot be read as a value list\n");
    // True means that the file was found, even though nothing could be read from it.
    return true;
  }
  ReadDefinitionsFromValueList(list.get());
  return true;
}

void TAppulseEventOptions::ReadDefinitionsFromValueList(const TValueList* list) {
  if (list == nullptr) return;
  try {
    // The numbering must have no gaps: with definitions 1, 2 and 4 in the file, reading stops at 3
    // and 4 is never loaded. Definitions added before an exception stay in the list.
    for (long n = 1;; ++n) {
      auto definition = std::make_unique<TAppulseEventDef>();
      if (!definition->ReadFromValueList(list, n)) break;
      sAppulseEventDescriptions.AddItem(definition.release());
    }
  } catch (const LException&) {
  }
}

void TAppulseEventOptions::ForgetDefinitions() {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(sAppulseEventDescriptions.GetCount()); ++i)
    delete ItemAt(sAppulseEventDescriptions, i);
  sAppulseEventDescriptions.RemoveItemsAt(sAppulseEventDescriptions.GetCount(), 1);
  sAlreadyAttemptedRead = false;
}

// ---------------------------------------------------------------- the search

void TAppulseEventOptions::CreateAndAddInterestingEvents(TSituation* situation, double endTime,
                                                         TArray<TInterestingEvent*>* events,
                                                         TEventSearchProgress* progress) {
  if (situation == nullptr || events == nullptr) return;
  LStr255 feedback;
  if (progress != nullptr) GetFeedbackString(feedback);
  ReadEventDefinitionsFromDisk();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(sAppulseEventDescriptions.GetCount()); ++i) {
    if (progress != nullptr) progress->SpinChasingArrows(feedback);
    const TAppulseEventDef* definition = ItemAt(sAppulseEventDescriptions, i);
    if (definition != nullptr && definition->fEnabled) FindAppulseEvents(situation, endTime, definition, events);
  }
}

void TAppulseEventOptions::FillTargetsArrayForType(ObjectType type, TArray<TSelection*>* targets) {
  // Any other type leaves the array empty, and FindAppulseEvents then returns false without
  // sampling.
  if (targets == nullptr || type != 'sPxx') return;
  for (PlanetID id : kTargetPlanets) targets->AddItem(new TPlanetSelection(id));
}

double TAppulseEventOptions::AngSeparationAtTime(TSituation* situation, const TSelection* first,
                                                 const TSelection* second, double jd) const {
  ++fEvaluations;
  // The clock is left at jd, so a caller that needs another moment afterwards must set it again.
  situation->GetTime()->SetJulianDate(jd);
  TCartesian a(1.0, 0.0, 0.0), b(0.0, 1.0, 0.0);
  first->GetCentreFloat(situation, a);
  second->GetCentreFloat(situation, b);
  return TCartesian::AngleBetweenPoints(a, b, false);
}

// Golden-section search, which assumes that the separation has a single minimum between a and b;
// with several it may settle on a lesser one. Two inner points are kept, and the side beyond the
// worse one is dropped at each step. On the interval 0 to 1 the points start at 0.382 and 0.618;
// if the second is lower, the interval becomes 0.382 to 1 and the points 0.618 and 0.764, so just
// one new separation is computed.
void TAppulseEventOptions::FindMinSeparation(TSituation* situation, const TSelection* first, const TSelection* second,
                                             double a, double b, double& time, double& separation) const {
  auto f = [&](double t) { return AngSeparationAtTime(situation, first, second, t); };
  double x0 = a, x3 = b, x1, x2;
  const double x = a + kGoldenR * (b - a);
  // The second inner point goes into the longer part; with this x that is the part towards b.
  if (std::fabs(b - x) > std::fabs(x - a)) {
    x1 = x;
    x2 = x + kGoldenR * (b - x);
  } else {
    x2 = x;
    x1 = x - kGoldenR * (x - a);
  }
  double f1 = f(x1), f2 = f(x2);
  // The loop ends when the inner points are within a minute of each other, and the lower of the
  // two is returned.
  while (std::fabs(x2 - x1) > kOneMinute) {
    if (f1 > f2) {
      x0 = x1;
      x1 = x2;
      f1 = f2;
      x2 = kGoldenC * x2 + kGoldenR * x3;
      f2 = f(x2);
    } else {
      x3 = x2;
      x2 = x1;
      f2 = f1;
      x1 = kGoldenC * x1 + kGoldenR * x0;
      f1 = f(x1);
    }
  }
  (void)x0;
  (void)x3;
  if (f1 > f2) {
    time = x2;
    separation = f2;
  } else {
    time = x1;
    separation = f1;
  }
}

bool TAppulseEventOptions::FindAppulseEvents(TSituation* situation, double endTime, const TAppulseEventDef* definition,
                                             TArray<TInterestingEvent*>* events) {
  if (situation == nullptr || definition == nullptr || events == nullptr) return false;
  // Separations are compared in radians. A definition without a separation has a limit of 0, which
  // just an exact coincidence meets.
  const double limit = definition->fMaxSeparation * kRadiansPerDegree;

  auto engine = std::make_unique<TGraphingEngine>(nullptr);
  TSituation* own = engine->GetSituation();
  // The search works on the engine's own situation, so the caller's clock and observer are not
  // moved by the refinements.
  own->SynchronizeWith(situation);
  if (auto* location = dynamic_cast<TPlanetLocation*>(own->GetLocation())) location->SetElevation(kObserverAtCentre, 0);
  const double start = situation->GetTime()->GetJulianDate();
  const double span = endTime - start;
  // Written this way round so that a NaN span is turned away along with an empty or reversed one.
  if (!(span > 0.0)) return false;
  engine->SetCentralTime(start + span / 2);
  engine->SetTimeRange(span);

  // The objects are found by name among the layers of the given situation (the engine's own
  // situation carries none); a selection names its object in any situation.
  std::unique_ptr<TSelection> first(FindNamed(definition->fFirstObjectName, definition->fFirstObjectType, situation));
  if (!first) return false;
  engine->StartChartingSelection(first.get());
  // Selection numbers start at 1, while the value slots of a record start at 0; hence the i - 1
  // below.
  const long n1 = engine->GetSelectionNumber(first.get());

  TArray<TSelection*> targets;
  if (definition->MeansEveryObject()) {
    FillTargetsArrayForType(definition->fSecondObjectType, &targets);
  } else if (TSelection* second =
                 FindNamed(definition->fSecondObjectName, definition->fSecondObjectType, situation)) {
    targets.AddItem(second);
  }
  if (targets.GetCount() == 0) return false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(targets.GetCount()); ++i) engine->StartChartingSelection(ItemAt(targets, i));

  TConjunctionPrefs prefs;
  prefs.FactoryDefaultPrefs();
  prefs.fGraphMode = kGraphSeparation;
  prefs.fShowDaylight = false;  // the records' sky colours go unread
  // The size passed grows with the span within bounds: 30 days give 1080, anything under 16 hours
  // gives 24, and beyond about 555 days it stays at 20000.
  engine->UpdateValues(float(std::clamp(36.0 * span, 24.0, 20000.0)), prefs);
  const long count = engine->GetRecordCount();
  bool added = false;
  if (count >= 2) {
    // The spacing is measured from the records themselves, which is why at least two are needed.
    const double delta = engine->GetValueRecord(1)->fJulianDate - engine->GetValueRecord(0)->fJulianDate;
    TSelection* reference = nullptr;
    engine->GetSelectionForIndex(n1, reference);
    for (long i = 1; i <= engine->GetNumberOfSelections(); ++i) {
      if (i == n1) continue;
      TSelection* target = nullptr;
      engine->GetSelectionForIndex(i, target);
      if (target == nullptr || reference == nullptr) continue;
      const int slot = int(i - 1);
      auto inside = [&](double t) { return AngSeparationAtTime(own, reference, target, t) <= limit; };
      long j = 0;
      while (j < count) {
        const TValueRecord* record = engine->GetValueRecord(j);
        // The negated test also treats a NaN sample as outside the limit.
        if (!(record->fValue[slot] <= limit)) {
          ++j;
          continue;
        }
        const double runStart = record->fJulianDate;
        long k = j + 1;
        while (k < count && engine->GetValueRecord(k)->fValue[slot] <= limit) ++k;
        const bool toTheEnd = k >= count;
        // k normally stops on the first sample outside the limit; a run still open at the last
        // record has none, so it uses that record instead.
        if (toTheEnd) k = count - 1;
        const double runEnd = engine->GetValueRecord(k)->fJulianDate;

        double from, to;
        // With samples this close together the ends are taken straight from them, without
        // computing further separations.
        if (delta <= kFiveMinutes) {
          from = runStart - delta / 2;
          to = runEnd - delta;
        } else {
          // Halving steps close in on the moment the limit is crossed, moving later while inside
          // and earlier while outside. With samples two hours apart, t starts at the last inside
          // sample and moves by 60, 30, 15, 7.5 and 3.75 minutes, stopping once the last move is
          // five minutes or less. The result may therefore lie slightly to either side of the true
          // crossing.
          double previous = runEnd, t = runEnd - delta;
          for (;;) {
            const double d = std::fabs(previous - t);
            const double next = inside(t) ? t + d / 2 : t - d / 2;
            if (d <= kFiveMinutes) break;
            previous = t;
            t = next;
          }
          to = t;
          // The same search with the directions swapped, starting half a spacing before the first
          // inside sample. For a run that begins at the first record this can place the start
          // before that record, by less than one spacing.
          previous = runStart;
          t = runStart - delta / 2;
          for (;;) {
            const double d = std::fabs(previous - t);
            const double next = inside(t) ? t - d / 2 : t + d / 2;
            if (d <= kFiveMinutes) break;
            previous = t;
            t = next;
          }
          from = t;
        }
        double ideal = from, least = kPi;
        FindMinSeparation(own, reference, target, from, to, ideal, least);
        // The minimum search leaves the clock at the last moment it tried, not necessarily the
        // best one, so it is set before the sizes are read.
        own->GetTime()->SetJulianDate(ideal);
        const double s1 = reference->GetAngularSize(own), s2 = target->GetAngularSize(own);
        // The discs overlap when their radii together exceed the separation: two discs 0.5 degrees
        // wide overlap below 0.5 degrees. A negative size from either object rules overlap out.
        const bool overlap = s1 >= 0.0 && s2 >= 0.0 && (s1 / 2 + s2 / 2) > least;
        AddAppulseEvent(own, from, to, ideal, least, reference, target, events, overlap);
        added = true;
        if (toTheEnd) break;
        // Sample k is already known to be outside, so the scan resumes there and cannot report the
        // same run twice.
        j = k;
      }
    }
  }
  DeleteTargets(targets);
  return added;
}

void TAppulseEventOptions::AddAppulseEvent(TSituation* situation, double start, double end, double ideal,
                                           double separation, TSelection* first, TSelection* second,
                                           TArray<TInterestingEvent*>* events, bool overlap) const {
  if (situation == nullptr || first == nullptr || second == nullptr || events == nullptr) return;
  // The event takes its times as start, ideal, end, whereas this method's parameters run start,
  // end, ideal.
  auto* event = new TInterestingEvent(start, ideal, end, kEventAppulse, second);
  situation->GetTime()->SetJulianDate(ideal);
  const double size = std::max(0.0, first->GetAngularSize(situation));
  // Wide enough, when centred on the first object, to reach the second one's centre, and given in
  // degrees: a disc of 0.5 degrees with a separation of 1 degree gives 2.5.
  event->fFieldOfView = (size / 2 + separation) * 2 * kDegreesPerRadian;
  LStr255 name1, name2;
  first->GetName(name1, situation);
  second->GetName(name2, situation);
  LStr255 descriptor;
  const double d1 = first->GetDistance(situation), d2 = second->GetDistance(situation);
  // A distance of -1 from either object means that nearer and farther cannot be told apart, so the
  // plain separation text is used instead.
  if (overlap && d1 != -1.0 && d2 != -1.0) {
    descriptor.Assign(kAppulseStrings, kOverlapItem);
    const bool firstNearer = d1 < d2;
    descriptor.ReplaceArg(1, firstNearer ? name1 : name2);
    descriptor.ReplaceArg(2, firstNearer ? name2 : name1);
  } else {
    // The same template as a definition's description, here filled with the separation found
    // rather than the limit.
    descriptor.Assign(kAppulseStrings, 2);
    LStr255 angle;
    UStrings::Angle2StringAccurate(separation, angle, 1, 1);
    descriptor.ReplaceArg(1, name2);
    descriptor.ReplaceArg(2, angle);
    descriptor.ReplaceArg(3, name1);
  }
  event->SetDescriptor(descriptor);
  events->AddItem(event);
}
