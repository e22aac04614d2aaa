// The event searches as option sets of a situation: the six in their fixed order switched by
// the user's preference switches, the driver running the switched-on ones on a private copy of
// the situation (a recording search of the test's stands for a real one), the duplicate
// test, the progress text and the message relay.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "analysis/graph/TValueRecord.h"
#include "document/TOptionsList.h"
#include "events/TAppulseEventOptions.h"
#include "events/TEventOptions.h"
#include "events/TMeteorShowerEventOptions.h"
#include "events/TMoonPhaseEventOptions.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "events/TPlanetaryEventOptions.h"
#include "events/TPlanetaryMoonEventOptions.h"
#include "events/UInterestingEvents.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "tests/events/EventsSkyFixture.h"

namespace scenetest {
namespace {

// A search that appends the events it was given, moving the calculating situation as a real
// search does, and records its runs.
class RecordingSearch : public TEventOptions {
 public:
  // The runs vector is borrowed, so it must outlive the search. Tests share one vector among
  // several searches to see the order in which they ran.
  RecordingSearch(const char* name, std::vector<std::string>* runs)
      : TEventOptions(LStr255(name), LStr255(name), kEventOptionsID), fRuns(runs) {}
  // Adds one event every 7 days from the situation's date up to, but not including, endTime. A
  // span of 30 days gives five events, at days 0, 7, 14, 21 and 28.
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress*) override {
    fRuns->push_back(ToStdString(fName));
    TSituation* calculating = UInterestingEvents::GetCalculatingSituation();
    // The loop below leaves the calculating situation at its last step, so each run first takes
    // over the searched situation's date again instead of starting from wherever the last run
    // stopped.
    calculating->SynchronizeWith(situation);
    for (double t = calculating->GetTime()->GetJulianDate(); t < endTime; t += 7.0) {
      calculating->GetTime()->SetJulianDate(t);
      // Start and end are both missing: the event is a single instant, held in its ideal time.
      auto* event = new TInterestingEvent(kNoEventTime, t, kNoEventTime, kEventAppulse, nullptr);
      event->SetDescriptor(fName);
      events->AddItem(event);
    }
  }
  std::vector<std::string>* fRuns;
};

// Keeps the order of the options list, because the tests compare the result by index. Options that
// are not event searches are passed over.
std::vector<TEventOptions*> EventSearches(TSituation* situation) {
  std::vector<TEventOptions*> out;
  for (TOptions* options : *situation->GetOptionsList())
    if (auto* search = dynamic_cast<TEventOptions*>(options)) out.push_back(search);
  return out;
}

class EventOptions : public EventsSky {
 protected:
  // The installed preferences point into this fixture's fSwitches, so they are taken out before
  // the fixture goes away; otherwise later tests would be left with dangling pointers.
  void TearDown() override {
    TEventOptions::SetOnOffPreferences({});
    EventsSky::TearDown();
  }
  std::array<bool, TEventOptions::kSearchCount> fSwitches{};
  // Hands over the address of each switch, not its value. A test can therefore install first and
  // set or change fSwitches afterwards.
  void InstallSwitches() {
    std::array<bool*, TEventOptions::kSearchCount> pointers{};
    for (size_t i = 0; i < fSwitches.size(); ++i) pointers[i] = &fSwitches[i];
    TEventOptions::SetOnOffPreferences(pointers);
  }
};

// The switches get their values after they are installed, and the searches must still start with
// them: the preferences are read through the pointers when the options are added.
TEST_F(EventOptions, ASituationGetsTheSixSearchesInTheirOrderSwitchedByThePreferences) {
  InstallSwitches();
  fSwitches = {true, false, true, false, false, true};
  TSituation* situation = NewSituation();
  TEventOptions::AddEventOptionsToSituation(situation);
  const std::vector<TEventOptions*> searches = EventSearches(situation);
  ASSERT_EQ(searches.size(), 6u);
  const std::vector<const std::type_info*> kinds = {
      &typeid(TMoonPhaseEventOptions),    &typeid(TPlanetaryMoonEventOptions), &typeid(TMoonSunEclipseEventOptions),
      &typeid(TMeteorShowerEventOptions), &typeid(TPlanetaryEventOptions),     &typeid(TAppulseEventOptions)};
  for (size_t i = 0; i < 6; ++i) {
    // The reference matters: typeid of a reference to a polymorphic object gives the class of the
    // object itself, while typeid of the pointer would give TEventOptions* for all six.
    const auto& search = *searches[i];
    EXPECT_EQ(typeid(search), *kinds[i]) << i;
    EXPECT_EQ(searches[i]->GetLayerOn(), fSwitches[i]) << i;
    // The search keeps the address of its own switch, so position i in the list must match
    // position i in the preferences.
    EXPECT_EQ(searches[i]->GetOnOffPreferencePtr(), &fSwitches[i]) << i;
    EXPECT_EQ(searches[i]->GetCategory(), TEventOptions::kEventOptionsID);
    EXPECT_EQ(searches[i]->GetClassID(), i == 0 ? OSType('MpEO') : OSType('EvOp'));
  }
  LStr255 name;
  searches[0]->GetName(name);
  // The expected name is read from the string list (list 10187, item 1) rather than written out,
  // so the test does not depend on the wording.
  EXPECT_EQ(ToStdString(name), ToStdString(LStr255(10187, 1)));

  // A switch changed by the user: the next situation starts with it.
  fSwitches[1] = true;
  TSituation* next = NewSituation();
  TEventOptions::AddEventOptionsToSituation(next);
  EXPECT_TRUE(EventSearches(next)[1]->GetLayerOn());
  // A null situation must simply be tolerated; returning without a crash is the whole check.
  TEventOptions::AddEventOptionsToSituation(nullptr);
}

TEST_F(EventOptions, WithEverySwitchOffTheSearchesAreThereAndFindNothing) {
  InstallSwitches();
  TSituation* situation = NewSituation();
  TEventOptions::AddEventOptionsToSituation(situation);
  const std::vector<TEventOptions*> searches = EventSearches(situation);
  ASSERT_EQ(searches.size(), 6u);
  for (TEventOptions* search : searches) EXPECT_FALSE(search->GetLayerOn());
  UInterestingEvents list;
  // An event is put in beforehand, so that a count of zero proves the run emptied the list and did
  // not merely add nothing to it.
  list.fEvents.AddItem(new TInterestingEvent(1.0, 2.0, 3.0, kEventAppulse, nullptr));
  list.CreateEventsForSituation(situation, kStart + 30.0, nullptr);
  EXPECT_EQ(list.fEvents.GetCount(), 0u);
}

// No preference switches are installed here. The search named Off is adopted between the other two
// but never switched on, so it must leave no trace in the runs.
TEST_F(EventOptions, TheDriverRunsTheSwitchedOnSearchesInOrderOnAPrivateCopy) {
  std::vector<std::string> runs;
  auto* first = new RecordingSearch("First", &runs);
  auto* off = new RecordingSearch("Off", &runs);
  auto* second = new RecordingSearch("Second", &runs);
  fUser->AdoptOptions(first);
  fUser->AdoptOptions(off);
  fUser->AdoptOptions(second);
  first->SetLayerOnImmediate(true);
  second->SetLayerOnImmediate(true);
  fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(1.2, 0.4, 1.0), false);
  const UserView before = View();

  UInterestingEvents list;
  list.CreateEventsForSituation(fUser, kStart + 30.0, nullptr);
  EXPECT_EQ(runs, (std::vector<std::string>{"First", "Second"}));
  // Steps at days 0, 7, 14, 21 and 28 lie before day 30: five events from each of the two
  // searches.
  ASSERT_EQ(list.fEvents.GetCount(), 10u);
  // In the order appended, not sorted.
  std::vector<std::string> names;
  // Items of a TArray are counted from 1, while the names vector counts from 0.
  for (ArrayIndexT i = 1; i <= 10; ++i) {
    TInterestingEvent* event = nullptr;
    list.fEvents.FetchItemAt(i, event);
    LStr255 name;
    event->GetDescriptor(name);
    names.push_back(ToStdString(name));
  }
  // First fills names 0 to 4 and Second names 5 to 9. Both searches use the same five dates, so a
  // list sorted by time would not keep the two blocks apart.
  EXPECT_EQ(names.front(), "First");
  EXPECT_EQ(names[5], "Second");
  EXPECT_EQ(View(), before);

  // A second run replaces the list.
  list.CreateEventsForSituation(fUser, kStart + 7.5, nullptr);
  // Up to day 7.5 each search finds days 0 and 7, which makes four. Had the run added to the old
  // list, there would be 14.
  EXPECT_EQ(list.fEvents.GetCount(), 4u);
  EXPECT_EQ(View(), before);
}

TEST_F(EventOptions, AnEventExistsWhenItSpansTheRecordStrictlyWithATargetOfExactlyThatName) {
  TMoonPhaseEventOptions search(TEventOptions::kEventOptionsID);
  testsupport::NamedSelection io("Io"), europa("Europa");
  TArray<TInterestingEvent*> events;
  const double t0 = kStart, t1 = kStart + 0.2;
  auto* ioTransit = new TInterestingEvent(t0, t0 + 0.1, t1, kEventMoonTransit, &io);
  auto* europaTransit = new TInterestingEvent(t0, t0 + 0.1, t1, kEventMoonTransit, &europa);
  // This event began a day before t0 but has no end. It must not count as spanning a record: the
  // cases for Io at t0 and after t1 expect false although it has already started.
  auto* instant = new TInterestingEvent(t0 - 1.0, t0 + 0.1, kNoEventTime, kEventMoonTransit, &io);
  events.AddItem(instant);
  // Europa's transit comes before Io's, so a lookup for Io must go on past an event that fits in
  // time but has another target.
  events.AddItem(europaTransit);
  events.AddItem(ioTransit);
  struct Case {
    double t;
    const char* name;
    bool exists;
  };
  // The times t0 and t1 themselves are outside, since the span is strict. The names must agree in
  // case and length: "io", "Io " and the empty name all fail at a time when "Io" is found.
  const Case kCases[] = {{t0 + 0.1, "Io", true},   {t0 + 0.1, "Europa", true}, {t0 + 0.1, "io", false},
                         {t0 + 0.1, "Io ", false}, {t0 + 0.1, "", false},      {t0, "Io", false},
                         {t1, "Io", false},        {t1 + 0.1, "Io", false},    {t0 + 0.1, "Ganymede", false}};
  for (const Case& c : kCases) {
    TValueRecord record;
    record.fJulianDate = c.t;
    EXPECT_EQ(search.EventAlreadyExistsInArray(&record, &events, LStr255(c.name)), c.exists)
        << c.name << " " << c.t - t0;
  }
  EXPECT_FALSE(search.EventAlreadyExistsInArray(nullptr, &events, LStr255("Io")));
  TValueRecord record;
  record.fJulianDate = t0 + 0.1;
  EXPECT_FALSE(search.EventAlreadyExistsInArray(&record, nullptr, LStr255("Io")));
  // Without an active scene no target has a name.
  TScene::SwitchActiveScene(nullptr);
  EXPECT_FALSE(search.EventAlreadyExistsInArray(&record, &events, LStr255("Io")));
  // The array holds plain pointers, and the test deletes the events itself.
  for (TInterestingEvent* event : {instant, europaTransit, ioTransit}) delete event;
}

// A search on a thread of its own (as the events panel runs them) names the targets in its own
// calculating situation: the sky window's scene, the main thread's, may change or go meanwhile.
TEST_F(EventOptions, ASearchOnItsOwnThreadNamesTargetsInItsOwnSituationNotTheSkyWindows) {
  TMoonPhaseEventOptions search(TEventOptions::kEventOptionsID);
  testsupport::NamedSelection io("Io");
  TArray<TInterestingEvent*> events;
  auto* transit = new TInterestingEvent(kStart, kStart + 0.1, kStart + 0.2, kEventMoonTransit, &io);
  events.AddItem(transit);
  TValueRecord record;
  record.fJulianDate = kStart + 0.1;
  TScene::SwitchActiveScene(nullptr);  // no sky window at all: only the thread's own situation
  // The fixture's user situation plays the part of the thread's own calculating situation, since
  // it is one in which the target can be named.
  TSituation* own = fUser;
  bool exists = false;
  // The lambda uses the test's locals by reference. That holds because the thread is joined before
  // any of them is read again or goes out of scope.
  std::thread searching([&] {
    TSituation::SetThreadCalculatingSituation(own);
    exists = search.EventAlreadyExistsInArray(&record, &events, LStr255("Io"));
    TSituation::SetThreadCalculatingSituation(nullptr);
  });
  searching.join();
  EXPECT_TRUE(exists);
  TScene::SwitchActiveScene(fScene);
  delete transit;
}

TEST_F(EventOptions, TheProgressTextNamesTheSearchAndSettingsChangesAreRelayed) {
  TMoonPhaseEventOptions search(TEventOptions::kEventOptionsID);
  search.SetName(LStr255("Moon"));
  LStr255 text;
  search.GetFeedbackString(text);
  LStr255 expected(10039, 5);
  expected.ReplaceArg(1, LStr255("Moon"));
  EXPECT_EQ(ToStdString(text), ToStdString(expected));
  // Guards the comparison above: if the string had no place for the argument, both texts would
  // agree without naming the search.
  EXPECT_NE(ToStdString(text).find("Moon"), std::string::npos);

  MessageRecorder recorder;
  search.AddListener(&recorder);
  const TMessage changed(msg_EventOptionsChanged);
  search.ListenToMessage(&changed);
  // The search does not pass the message on as it came: its listeners get one msg_OptionsChanged
  // for the msg_EventOptionsChanged it heard.
  EXPECT_EQ(recorder.Count(msg_OptionsChanged), 1);
  // The on/off control's message switches the search.
  search.SetControlPaneID(4711);
  // The message is recognised by its number, which equals the pane ID set above; the value it
  // carries, 1 or 0, becomes the on/off state.
  const TMessage on(4711, SInt32(1));
  search.ListenToMessage(&on);
  EXPECT_TRUE(search.GetLayerOn());
  const TMessage off(4711, SInt32(0));
  search.ListenToMessage(&off);
  EXPECT_FALSE(search.GetLayerOn());
}

}  // namespace
}  // namespace scenetest
