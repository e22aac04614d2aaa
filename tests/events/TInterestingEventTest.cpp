// Interesting events: the kind table and its generic names, copies, the visibility test at
// the boundaries of an event, and going to an event in a sky view as one undoable change
// (the moment that can be seen, the best-view place, the sheet when nothing can be seen).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "events/TInterestingEvent.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LStringBytes.h"
#include "document/TMultiUndoer.h"
#include "foundation/system/TProduct.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LCommander.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/ScriptedSheets.h"

namespace scenetest {
namespace {

// The codes are written out as numbers, so that renumbering a constant fails here even if the code
// using it still agrees with itself.
TEST(InterestingEventKinds, EveryKindHasItsCodeAndTheGenericNamesTheirItems) {
  struct Code {
    InterestingEventKind kind, code;
  };
  constexpr Code kCodes[] = {{kEventTotalSolarEclipse, 1}, {kEventHybridSolarEclipse, 2},
                             {kEventAnnularSolarEclipse, 3}, {kEventPartialSolarEclipse, 4},
                             {kEventSolarTransit, 5}, {kEventMoonPhase, 100}, {kEventTotalLunarEclipse, 101},
                             {kEventPartialLunarEclipse, 102}, {kEventPenumbralLunarEclipse, 104},
                             {kEventMeteorShower, 220}, {kEventMoonTransit, 250}, {kEventMoonOccultation, 251},
                             {kEventMoonEclipse, 252}, {kEventMoonShadowTransit, 253},
                             {kEventSolarConjunction, 300}, {kEventOpposition, 602},
                             {kEventGreatestElongationEast, 700}, {kEventGreatestElongationWest, 701},
                             {kEventQuadratureEast, 702}, {kEventQuadratureWest, 703},
                             {kEventInferiorConjunction, 710}, {kEventSuperiorConjunction, 711},
                             {kEventAppulse, 800}, {kEventNoEclipse, 2147483647u}};
  for (const Code& c : kCodes) EXPECT_EQ(c.kind, c.code);

  struct Name {
    InterestingEventKind kind;
    SInt16 item;  // 0: no generic name
  };
  // Generic names come in runs of consecutive kinds, tested at their ends and just outside. Within
  // a run the item grows with the kind: 100 is item 9, so 104 is 9 + 4 = 13. Kind 106, just past
  // the run's end, has none.
  constexpr Name kNames[] = {{0, 1},    {1, 2},    {5, 6},    {6, 0},    {99, 0},   {100, 9},  {104, 13},
                             {105, 14}, {106, 0},  {199, 0},  {200, 15}, {214, 29}, {215, 0},  {220, 0},
                             {250, 0},  {299, 0},  {300, 30}, {310, 40}, {311, 0},  {400, 41}, {402, 43},
                             {403, 0},  {602, 0},  {700, 0},  {800, 0},  {2147483647u, 0}};
  for (const Name& n : kNames) EXPECT_EQ(GetGenericEventNameItem(n.kind), n.item) << n.kind;
}

TEST(InterestingEventKinds, TheDescriptorComesFirstThenTheGenericName) {
  TInterestingEvent opposition(kNoEventTime, 2461000.5, kNoEventTime, kEventOpposition, nullptr);
  // The text starts out filled, so its zero length below shows that GetDescriptor clears it when a
  // kind has neither a descriptor nor a generic name, as with opposition (602).
  LStr255 text("x");
  opposition.GetDescriptor(text);
  EXPECT_EQ(text.Length(), 0);
  TInterestingEvent conjunction(kNoEventTime, 2461000.5, kNoEventTime, kEventSolarConjunction, nullptr);
  conjunction.GetDescriptor(text);
  EXPECT_EQ(ToStdString(text), ToStdString(LStr255(kEventKindNames, 30)));
  EXPECT_GT(text.Length(), 0);
  // Once a descriptor is set, it takes the place of the generic name that the same event gave a
  // moment ago.
  conjunction.SetDescriptor(LStr255("Mars in conjunction"));
  conjunction.GetDescriptor(text);
  EXPECT_EQ(ToStdString(text), "Mars in conjunction");
}

TEST(InterestingEventKinds, ACopyOwnsItsOwnTargetAndDescriptor) {
  testsupport::NamedSelection moon("Moon");
  // Held by a unique_ptr so that the original can be destroyed while its copy is still in use.
  auto event = std::make_unique<TInterestingEvent>(1.0, 2.0, 3.0, kEventAppulse, &moon);
  event->fBestViewLatitude = 0.5;
  event->fBestViewLongitude = -1.0;
  event->fBestViewPlanet = 4;
  event->fFieldOfView = 12.0;
  event->SetDescriptor(LStr255("Moon near Regulus"));
  const TInterestingEvent copy(*event);
  ASSERT_NE(copy.GetTarget(), nullptr);
  EXPECT_NE(copy.GetTarget(), event->GetTarget());
  // The constructor too makes its own copy of the target, so the caller keeps the selection it
  // passed in.
  EXPECT_NE(event->GetTarget(), &moon);
  // The original goes before the copy is read. A target or descriptor shared between the two would
  // be dangling in the checks that follow.
  event.reset();
  EXPECT_TRUE(copy.GetTarget()->AreEqual(&moon));
  LStr255 text;
  copy.GetDescriptor(text);
  EXPECT_EQ(ToStdString(text), "Moon near Regulus");
  EXPECT_EQ(copy.fStartTime, 1.0);
  EXPECT_EQ(copy.fIdealTime, 2.0);
  EXPECT_EQ(copy.fEndTime, 3.0);
  EXPECT_EQ(copy.fKind, kEventAppulse);
  EXPECT_EQ(copy.fBestViewPlanet, 4);
  EXPECT_EQ(copy.fBestViewLatitude, 0.5);
  EXPECT_EQ(copy.fBestViewLongitude, -1.0);
  EXPECT_EQ(copy.fFieldOfView, 12.0);

  // No descriptor is ever set here, yet the copy has one, of length zero. The assertion on
  // HasDescriptor must come first, because the next line dereferences the pointer.
  const TInterestingEvent bare(1.0, 2.0, kNoEventTime, kEventOpposition, nullptr);
  const TInterestingEvent bareCopy(bare);
  EXPECT_EQ(bareCopy.GetTarget(), nullptr);
  ASSERT_TRUE(bareCopy.HasDescriptor());
  EXPECT_EQ(bareCopy.fDescriptor->Length(), 0);
}

class InterestingEvent : public EventsSky {};

// The target is scripted as up and visible all the time, so a refusal can come only from the
// event's own start and end. The times tried lie one kSecond outside each bound, with the ideal
// time as the counterexample.
TEST_F(InterestingEvent, NothingIsSeenBeforeTheStartOrAfterTheEndWhateverTheKind) {
  ScriptedTarget target("Target");
  target.fResult = TSelection::kAlwaysUp;
  target.fVisibleTonight = [](double) { return true; };
  for (InterestingEventKind kind : {kEventMoonPhase, kEventMeteorShower, kEventTotalSolarEclipse,
                                    kEventTotalLunarEclipse, kEventAppulse, kEventOpposition}) {
    SCOPED_TRACE(kind);
    const TInterestingEvent event(kStart, kStart + 0.1, kStart + 0.2, kind, &target);
    EXPECT_FALSE(event.IsLocalViewOk(fUser, kStart - kSecond, false));
    EXPECT_FALSE(event.IsLocalViewOk(fUser, kStart + 0.2 + kSecond, false));
    EXPECT_TRUE(event.IsLocalViewOk(fUser, kStart + 0.1, false));
  }
  const TInterestingEvent untargeted(kStart, kStart + 0.1, kStart + 0.2, kEventAppulse, nullptr);
  // Without a target there is nothing to look for, so the answer is no even at the ideal time; the
  // same holds below for a null situation.
  EXPECT_FALSE(untargeted.IsLocalViewOk(fUser, kStart + 0.1, false));
  const TInterestingEvent event(kStart, kStart + 0.1, kStart + 0.2, kEventAppulse, &target);
  EXPECT_FALSE(event.IsLocalViewOk(nullptr, kStart + 0.1, false));
}

TEST_F(InterestingEvent, AMoonPhaseIsSeenWhenItsMoonRisesTransitsOrSetsWithinHalfADay) {
  const double ideal = kStart + 1.0;
  const double far = ideal + 3.0;  // a time that never qualifies
  struct Case {
    TSelection::Result result;
    double rise, transit, set;
    bool seen;
  };
  // The half day is a strict limit: 0.49 days from the ideal time counts, 0.5 does not. The result
  // also decides which times matter. Always up and not computed pass with all times far off, and
  // never rises fails even with all three at the ideal time.
  const Case kCases[] = {
      {TSelection::kRisesAndSets, far, ideal + 0.49, far, true},
      {TSelection::kRisesAndSets, far, ideal + 0.5, far, false},
      {TSelection::kRisesAndSets, far, ideal - 0.5, far, false},
      {TSelection::kRisesAndSets, ideal - 0.49, far, far, true},
      {TSelection::kRisesAndSets, far, far, ideal + 0.3, true},
      {TSelection::kNotComputed, far, far, far, true},
      {TSelection::kAlwaysUp, far, far, far, true},
      {TSelection::kNeverRises, ideal, ideal, ideal, false},
      {TSelection::kNoSet, ideal + 0.2, far, far, true},
      {TSelection::kNoSet, far, far, ideal + 0.2, false},  // a set is not looked at
      {TSelection::kNoRise, far, far, ideal + 0.2, true},
      {TSelection::kNoRise, ideal + 0.2, far, far, false},  // nor a rise
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << int(c.result) << " " << c.rise - ideal << " " << c.transit - ideal << " "
                                    << c.set - ideal);
    ScriptedTarget moon("Moon");
    moon.fResult = c.result;
    moon.fRise = c.rise;
    moon.fTransit = c.transit;
    moon.fSet = c.set;
    // The phase has neither start nor end, so no bound can refuse it and the answer rests on the
    // scripted rise, transit and set.
    const TInterestingEvent phase(kNoEventTime, ideal, kNoEventTime, kEventMoonPhase, &moon);
    EXPECT_EQ(phase.IsLocalViewOk(fUser, ideal, false), c.seen);
  }
}

TEST_F(InterestingEvent, ASolarEclipseIsJudgedByItsTargetNeverByTheSunsAltitude) {
  // Noon at Greenwich: the Sun is up, the sky is not dark.
  const double noon = 2461110.0;
  // The target is left with its default script, which counts as visible. The kinds below therefore
  // differ only in whether the daylight is held against them.
  ScriptedTarget target("Eclipsed Sun");
  for (InterestingEventKind kind : {kEventTotalSolarEclipse, kEventHybridSolarEclipse, kEventAnnularSolarEclipse,
                                    kEventPartialSolarEclipse, kEventSolarTransit}) {
    // The last argument of IsLocalViewOk asks for a dark sky. These five kinds must pass with it
    // set, although the Sun is up.
    const TInterestingEvent eclipse(noon - 0.1, noon, noon + 0.1, kind, &target);
    EXPECT_TRUE(eclipse.IsLocalViewOk(fUser, noon, true)) << kind;
  }
  // Any other kind asks for a dark sky when darkness is required.
  const TInterestingEvent lunar(noon - 0.1, noon, noon + 0.1, kEventTotalLunarEclipse, &target);
  // Two calls that differ only in the darkness flag: the target itself is acceptable, so the
  // refusal in the second comes from the daylight.
  EXPECT_TRUE(lunar.IsLocalViewOk(fUser, noon, false));
  EXPECT_FALSE(lunar.IsLocalViewOk(fUser, noon, true));
  // The user's situation did not move.
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart);
}

// An edition whose answer about hiding the horizon can be changed by a test while it is installed,
// so one profile serves all the cases of a table.
class HorizonEdition : public TestEdition {
 public:
  bool HasHorizonToggling() const override { return fHide; }
  bool fHide = false;
};

class GoToEvent : public InterestingEvent {
 protected:
  // A skip in the base SetUp returns only from that function, so it has to be asked for here
  // before fUser is used.
  void SetUp() override {
    InterestingEvent::SetUp();
    if (IsSkipped()) return;
    fSheets = std::make_unique<testsupport::ScriptedSheets>();
    fEdition = new HorizonEdition;  // the installed profile is deleted with the next
    TProduct::SetProduct(fEdition);
    fUser->AddListener(&fMessages);
  }
  // The scripted sheets go first, then the edition is replaced, which deletes it; fEdition must
  // not be used after that. The sky itself is taken down last.
  void TearDown() override {
    fSheets.reset();
    TProduct::SetProduct(nullptr);
    InterestingEvent::TearDown();
  }
  // A situation may have no undoer yet. Counting that as zero lets a test expect exactly one more
  // step whether or not the undoer existed before.
  size_t UndoCount() { return fUser->GetUndoer() != nullptr ? size_t(fUser->GetUndoer()->GetCount()) : 0; }
  static std::vector<testsupport::ScriptedSheets::Sheet>& Sheets() { return testsupport::ScriptedSheets::sAsked; }
  // A meteor shower seen only at the given time.
  std::unique_ptr<TInterestingEvent> ShowerSeenAt(double seen, ScriptedTarget& target) {
    // The time is captured by value, since the script outlives this call. Doubles near Julian date
    // 2460000 lie about 4.7e-10 days apart, so the tolerance of 1e-9 forgives a rounding step or
    // two but nothing near another of the event's times. The script is set before the event is
    // made because the event copies its target.
    target.fVisibleTonight = [seen](double jd) { return std::fabs(jd - seen) < 1e-9; };
    return std::make_unique<TInterestingEvent>(kStart + 1.0, kStart + 1.5, kStart + 2.0, kEventMeteorShower, &target);
  }

  // Not owned: TProduct deletes the edition when the next one is installed.
  HorizonEdition* fEdition = nullptr;
  std::unique_ptr<testsupport::ScriptedSheets> fSheets;
  MessageRecorder fMessages;
};

// The event begins a day after kStart, so the clock must really move. Time and lock are then
// checked together with the undo count: one step is added for both, and a single Undo has to take
// both back.
TEST_F(GoToEvent, TheSeenMomentAndTheLockAreOneUndoableChangeThatBroadcasts10016) {
  ScriptedTarget target("Shower");
  auto event = ShowerSeenAt(kStart + 1.5, target);
  event->fFieldOfView = 40.0;
  const UserView before = View();
  const size_t undos = UndoCount();
  event->GoToEvent(fScene, false);
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart + 1.5);
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
  EXPECT_TRUE(fScene->GetLockedSelection()->AreEqual(&target));
  double width = 0.0, height = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, height, false);
  EXPECT_EQ(UndoCount(), undos + 1);
  EXPECT_EQ(fMessages.Count(msg_WentToEvent), 1);
  EXPECT_TRUE(Sheets().empty());

  ASSERT_TRUE(fUser->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), before.jd);
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
  const UserView after = View();
  EXPECT_EQ(after.latitude, before.latitude);
  EXPECT_EQ(after.longitude, before.longitude);
  EXPECT_EQ(after.body, before.body);
}

TEST_F(GoToEvent, TheFirstSeenOfTheIdealStartAndEndTimesIsChosen) {
  struct Case {
    double seen, expected;
  };
  // Each case has one visible moment: the ideal time, the start or the end. In the last two the
  // ideal time fails the visibility test, and GoToEvent has to go on to another of the event's
  // times.
  for (const Case& c : {Case{kStart + 1.5, kStart + 1.5}, Case{kStart + 1.0, kStart + 1.0},
                        Case{kStart + 2.0, kStart + 2.0}}) {
    ScriptedTarget target("Shower");
    auto event = ShowerSeenAt(c.seen, target);
    for (bool useBestView : {false, true}) {  // without a best view, the same
      // The first pass leaves the clock at the expected time, so it is set back; otherwise the
      // second pass would succeed even if GoToEvent did nothing.
      fUser->GetTime()->SetJulianDate(kStart);
      event->GoToEvent(fScene, useBestView);
      EXPECT_EQ(fUser->GetTime()->GetJulianDate(), c.expected) << c.seen - kStart << " " << useBestView;
    }
  }
}

TEST_F(GoToEvent, ATimeTheEventDoesNotHaveIsNeverGoneTo) {
  // A shower without start, seen only long before the program's dates (where the missing
  // time, -99999999, would put the sky): the sheet, not a jump to the edition's first date.
  ScriptedTarget target("Shower");
  // True for the missing time, since -99999999 is below 1000000, but false for the ideal time and
  // the end. Only treating the missing start as a real date could make the shower look visible.
  target.fVisibleTonight = [](double jd) { return jd < 1000000.0; };
  TInterestingEvent shower(kNoEventTime, kStart + 1.5, kStart + 2.0, kEventMeteorShower, &target);
  shower.GoToEvent(fScene, false);
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart);
  EXPECT_EQ(Sheets().size(), 1u);
  // The message goes out even though nothing moved, so listeners hear of the attempt as well as of
  // a success.
  EXPECT_EQ(fMessages.Count(msg_WentToEvent), 1);
}

// Here the observer's place changes along with the time. The best view is given as a body with a
// latitude and longitude, and all three must arrive in the user's situation.
TEST_F(GoToEvent, FromTheBestViewTheObserverMovesThereAtTheIdealTime) {
  ScriptedTarget target("Eclipsed Sun");
  TInterestingEvent eclipse(kStart + 1.0, kStart + 1.5, kStart + 2.0, kEventTotalSolarEclipse, &target);
  eclipse.fBestViewPlanet = kEarthID;
  eclipse.fBestViewLatitude = 0.3;
  eclipse.fBestViewLongitude = -0.7;
  eclipse.GoToEvent(fScene, true);
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart + 1.5);
  const UserView view = View();
  EXPECT_NEAR(view.latitude, 0.3, 1e-9);
  // The longitude may come back a full turn away: 2π - 0.7 is the same place as -0.7. Adding 0.7
  // and taking the remainder by 2π gives zero for both.
  EXPECT_NEAR(std::remainder(view.longitude + 0.7, 2.0 * M_PI), 0.0, 1e-9);
  EXPECT_EQ(view.body, kEarthID);
  EXPECT_EQ(fMessages.Count(msg_WentToEvent), 1);
}

TEST_F(GoToEvent, WhenNothingCanBeSeenTheSheetOffersWhatTheEditionAllows) {
  struct Case {
    bool canHide, bestView;
    SInt16 message, button1, button2, button3;
  };
  constexpr SInt16 kStd = UAskUser::kStandardButton, kNone = UAskUser::kNoButton;
  // The numbers are items of string list 10224. The first button is item 32 where the horizon can
  // be hidden, 31 where there is just a best view, and the standard button where there is neither.
  // Item 30 is the third button whenever the event has a best view.
  const Case kCases[] = {{true, true, 26, 32, kStd, 30},
                         {true, false, 27, 32, kStd, kNone},
                         {false, true, 28, 31, kNone, 30},
                         {false, false, 29, kStd, kNone, kNone}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.canHide << " " << c.bestView);
    // The sheets asked and the messages heard add up from case to case. Both are cleared so that
    // the counts of one below belong to this case alone.
    Sheets().clear();
    fMessages.fMessages.clear();
    fEdition->fHide = c.canHide;
    ScriptedTarget target("Unseen");
    // Day 0 is none of the event's three times, so the shower cannot be seen at any of them and
    // the sheet has to come up.
    auto event = ShowerSeenAt(0.0, target);
    // Setting the body is enough for the event to count as having a best view; the place on it is
    // left as it was.
    if (c.bestView) event->fBestViewPlanet = kEarthID;
    // Cancel where the sheet can be left, else its first button, which only closes it.
    testsupport::ScriptedSheets::sAnswers = {c.canHide ? UAskUser::kCancelAnswer : UAskUser::kOKAnswer};
    const UserView before = View();
    const size_t undos = UndoCount();
    event->GoToEvent(fScene, false);
    // An assertion, not an expectation: the next line takes the first sheet, which must exist.
    ASSERT_EQ(Sheets().size(), 1u);
    const testsupport::ScriptedSheets::Sheet& alert = Sheets()[0];
    EXPECT_EQ(alert.window, fScene->GetWindow()) << "a sheet of the view's window";
    EXPECT_EQ(alert.list, 10224);
    EXPECT_EQ(alert.title, ToStdString(LStr255(10224, 25)));
    EXPECT_EQ(alert.message, ToStdString(LStr255(10224, c.message)));
    EXPECT_EQ(alert.buttons[0], c.button1);
    EXPECT_EQ(alert.buttons[1], c.button2);
    EXPECT_EQ(alert.buttons[2], c.button3);
    // Nothing changed, and 10016 still went out.
    EXPECT_EQ(View(), before);
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
    EXPECT_EQ(fMessages.Count(msg_WentToEvent), 1);
  }
}

// The same kind of shower as above, but answered with the first button instead of Cancel. The sky
// then goes to the ideal time, 1.5 days after kStart, and locks on the target, although the
// visibility test fails there.
TEST_F(GoToEvent, TheSheetsHideButtonGoesToTheIdealTimeWithTheHorizonHidden) {
  fEdition->fHide = true;
  ScriptedTarget target("Unseen");
  auto event = ShowerSeenAt(0.0, target);
  testsupport::ScriptedSheets::sAnswers = {UAskUser::kOKAnswer};  // the first button, hide the horizon
  event->GoToEvent(fScene, false);
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart + 1.5);
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
  EXPECT_TRUE(fScene->GetLockedSelection()->AreEqual(&target));
}

}  // namespace
}  // namespace scenetest
