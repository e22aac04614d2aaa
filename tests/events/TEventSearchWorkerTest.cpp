// The event searches on a thread of their own: every search switched on finds what it finds
// run at once on the main thread (the same events, to the same instants, in the same order),
// neither the user's situation nor the main thread's calculating situation moves meanwhile,
// and a cancelled run gives nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "document/TOptionsList.h"
#include "events/TEventOptions.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "events/TPlanetaryEventOptions.h"
#include "events/TPlanetaryMoonEventOptions.h"
#include "events/TEventSearchWorker.h"
#include "events/TInterestingEvent.h"
#include "events/UInterestingEvents.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/UMainThread.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "selection/TSelection.h"
#include "tests/events/EventRecords.h"
#include "tests/events/EventsSkyFixture.h"

namespace scenetest {
namespace {

class EventSearchWorker : public EventsSky {
 protected:
  void SetUp() override {
    EventsSky::SetUp();
    if (IsSkipped()) return;
    fSwitches.fill(true);
    TEventOptions::SetOnOffPreferences({&fSwitches[0], &fSwitches[1], &fSwitches[2], &fSwitches[3], &fSwitches[4],
                                        &fSwitches[5]});
    fSearched = NewSituation();
    fSearched->SynchronizeWith(fUser);
    TEventOptions::AddEventOptionsToSituation(fSearched);
  }
  void TearDown() override {
    TEventOptions::SetOnOffPreferences({});
    EventsSky::TearDown();
  }

  std::array<bool, TEventOptions::kSearchCount> fSwitches{};
  TSituation* fSearched = nullptr;
};

TEST_F(EventSearchWorker, FindsWhatEverySearchFindsOnTheMainThread) {
  constexpr double kSpan = 45.0;  // a month and a half: every kind of search finds something
  const double start = fSearched->GetTime()->GetJulianDate();
  UInterestingEvents inPlace;
  inPlace.CreateEventsForSituation(fSearched, start + kSpan, nullptr);
  ASSERT_GT(inPlace.fEvents.GetCount(), 10u);

  TSituation* mainCalculating = UInterestingEvents::GetCalculatingSituation();
  mainCalculating->GetTime()->SetJulianDate(kStart - 1000.0);
  const UserView user = View();
  TEventSearchWorker worker(fSearched, start + kSpan);
  worker.Wait();
  ASSERT_TRUE(worker.HasEvents());
  UInterestingEvents found;
  ASSERT_TRUE(worker.TakeEvents(found));
  EXPECT_EQ(EventRecords(found), EventRecords(inPlace));
  // The worker computed on situations of its own.
  EXPECT_EQ(mainCalculating->GetTime()->GetJulianDate(), kStart - 1000.0);
  EXPECT_TRUE(View() == user);
  EXPECT_EQ(fSearched->GetTime()->GetJulianDate(), start);
}

// The main thread meanwhile draws the user's sky, moves its date and works out rises, sets
// and which events can be seen, as a running program does (the info panel, the Events
// panel's filters): what the worker finds does not change. Built with ThreadSanitizer, this
// run shows any data the worker shares with the main thread.
TEST_F(EventSearchWorker, FindsTheSameWhileTheUsersSkyDrawsMovesAndComputesRisesOfItsOwn) {
  constexpr double kSpan = 120.0;
  const double start = fSearched->GetTime()->GetJulianDate();
  UInterestingEvents inPlace;
  inPlace.CreateEventsForSituation(fSearched, start + kSpan, nullptr);
  TPlanetSelection moon(kMoonID);
  const TInterestingEvent fullMoon(kNoEventTime, kStart + 5.0, kNoEventTime, kEventMoonPhase, &moon);

  TEventSearchWorker worker(fSearched, start + kSpan);
  int frames = 0;
  while (!worker.IsDone()) {
    UMainThread::ServeWaiting();
    fUser->GetTime()->SetJulianDate(kStart + 0.25 * frames);
    fScene->Draw(nullptr);
    double rise = 0.0, transit = 0.0, set = 0.0;
    moon.GetRiseSetTransit(fUser, rise, transit, set, TSelection::kOwnHorizon, 1);
    fullMoon.IsLocalViewOk(fUser, fullMoon.fIdealTime, false);
    ++frames;
  }
  worker.Wait();
  UInterestingEvents found;
  ASSERT_TRUE(worker.TakeEvents(found));
  EXPECT_EQ(EventRecords(found), EventRecords(inPlace));
  EXPECT_GT(frames, 0);
}

TEST_F(EventSearchWorker, SearchesWithTheSwitchesItStartedWith) {
  const double start = fSearched->GetTime()->GetJulianDate();
  for (TOptions* options : *fSearched->GetOptionsList())
    if (auto* search = dynamic_cast<TEventOptions*>(options)) search->SetLayerOnImmediate(false);
  TEventSearchWorker worker(fSearched, start + 30.0);
  // Switched on once the worker has started: not searched.
  for (TOptions* options : *fSearched->GetOptionsList())
    if (auto* search = dynamic_cast<TEventOptions*>(options)) search->SetLayerOnImmediate(true);
  worker.Wait();
  UInterestingEvents found;
  ASSERT_TRUE(worker.TakeEvents(found));
  EXPECT_EQ(found.fEvents.GetCount(), 0u);
}

TEST_F(EventSearchWorker, ACancelledRunGivesNothingAndLeavesTheListAlone) {
  const double start = fSearched->GetTime()->GetJulianDate();
  UInterestingEvents list;
  list.fEvents.AddItem(new TInterestingEvent(kStart, kStart, kNoEventTime, kEventAppulse, nullptr));
  TEventSearchWorker worker(fSearched, start + 365.0);
  worker.Cancel();
  worker.Wait();
  EXPECT_TRUE(worker.IsDone());
  EXPECT_TRUE(worker.WasCancelled());
  EXPECT_FALSE(worker.HasEvents());
  EXPECT_FALSE(worker.TakeEvents(list));
  EXPECT_EQ(list.fEvents.GetCount(), 1u);
}

TEST_F(EventSearchWorker, DestroyedWhileItRunsItStopsAndCleansUp) {
  const double start = fSearched->GetTime()->GetJulianDate();
  const std::size_t situations = TSituation::GetSituationList()->size();
  {
    TEventSearchWorker worker(fSearched, start + 365.0);
    // Some way into its run: it has asked the main thread for situations of its searches.
    for (int i = 0; i < 20 && !worker.IsDone(); ++i) {
      UMainThread::ServeWaiting();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  EXPECT_EQ(TSituation::GetSituationList()->size(), situations) << "the worker's situations went with it";
}

// A search cancelled while it holds events of its own (found, not yet handed over) deletes
// them: every event made is either in the worker's list, which goes with it, or gone.
std::atomic<TEventSearchWorker*> gCancelling{nullptr};
std::atomic<long> gLiveBefore{0}, gHeldAtCancel{0};

void CancelOnceEventsAreHeld() {
  TEventSearchWorker* worker = gCancelling.load();
  const long held = TInterestingEvent::GetLiveCount() - gLiveBefore.load();
  if (worker == nullptr || held <= 0 || worker->WasCancelled()) return;
  gHeldAtCancel.store(held);
  worker->Cancel();
}

template <class Search>
bool Is(TEventOptions* search) {
  return dynamic_cast<Search*>(search) != nullptr;
}

TEST_F(EventSearchWorker, ACancelledSearchLeavesNoEventOfItsOwnBehind) {
  struct Case {
    const char* name;
    bool (*is)(TEventOptions*);
  };
  const Case kCases[] = {{"planetary events", &Is<TPlanetaryEventOptions>},
                         {"eclipses", &Is<TMoonSunEclipseEventOptions>},
                         {"planetary moons", &Is<TPlanetaryMoonEventOptions>}};
  const double start = fSearched->GetTime()->GetJulianDate();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (TOptions* options : *fSearched->GetOptionsList())
      if (auto* search = dynamic_cast<TEventOptions*>(options)) search->SetLayerOnImmediate(c.is(search));
    gLiveBefore.store(TInterestingEvent::GetLiveCount());
    gHeldAtCancel.store(0);
    TEventSearchWorker::sAtProgress = &CancelOnceEventsAreHeld;
    {
      TEventSearchWorker worker(fSearched, start + 365.0);
      gCancelling.store(&worker);
      worker.Wait();
      gCancelling.store(nullptr);
      EXPECT_TRUE(worker.WasCancelled());
    }
    TEventSearchWorker::sAtProgress = nullptr;
    EXPECT_GT(gHeldAtCancel.load(), 0) << "cancelled while it held events";
    EXPECT_EQ(TInterestingEvent::GetLiveCount(), gLiveBefore.load());
  }
}

}  // namespace
}  // namespace scenetest
