#pragma once
// The events panel's tests in the events' sky (the built data folder's planets, Greenwich,
// 2026-03-10 6h UT): the panel made from its side-panel layout in the fixture's window and
// given the scene, with its six searches switched off and a listing search of the test's own
// in the view's start situation. Alerts are answered by script; the date trigger and the
// "now" of the nearest row run on the test's clocks.

#include <memory>
#include <string>
#include <vector>

#include "events/TEventOptions.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TEventsPanel.h"
#include "foundation/system/TTimer.h"
#include "tests/events/EventsSkyFixture.h"

namespace eventspaneltest {

// Seconds on the test's clock, and a stopwatch on it.
extern double gClock;
class TestTimer : public TTimer {
 public:
  TestTimer() { fStartTime = gClock * 1e6; }
  void Reset() override { fStartTime = gClock * 1e6; }
  double ElapsedMicroseconds() override { return gClock * 1e6 - fStartTime; }
};

// A search that lists the test's events that start within its span (start inclusive, end
// exclusive), and records the spans it was asked for.
class ListSearch : public TEventOptions {
 public:
  ListSearch() : TEventOptions(LStr255("List"), LStr255("List"), kEventOptionsID) {}
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;
  bool* GetOnOffPreferencePtr() override { return &fOn; }
  std::vector<TInterestingEvent> fEvents;
  std::vector<std::pair<double, double>> fSpans;
  bool fOn = true;
  // Hands back every event, also those outside the span (as searches that step by whole
  // phases or orbits do).
  bool fWholeList = false;
};

// The events browser of the panel's layout, counting how often its rows were laid out.
class CountingEventsBrowser : public TEventsBrowser {
 public:
  explicit CountingEventsBrowser(LStream* stream) : TEventsBrowser(stream) {}
  void AdjustImageSize(bool refreshHeader) override {
    if (!GetDeferAdjustment()) ++fLayoutPasses;
    TEventsBrowser::AdjustImageSize(refreshHeader);
  }
  int fLayoutPasses = 0;
};

// The answers the alerts get, and what they asked.
struct ScriptedAlerts {
  std::vector<SInt32> answers;  // in turn; the first button once they run out
  int asked = 0;
};
extern ScriptedAlerts gAlerts;

class EventsPanelSky : public scenetest::EventsSky {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An event named by its descriptor, listed by the panel's search.
  void Add(const char* name, double start, double ideal, double end, InterestingEventKind kind = kEventAppulse,
           const TSelection* target = nullptr);
  std::vector<TEventItem*> Rows();
  std::vector<std::string> Names();
  // The value (or label) a row of the information group shows.
  std::string Info(size_t row, bool label = false);
  // Selects the listed row named so.
  TEventItem* Select(const std::string& name);

  TEventsPanel* fPanel = nullptr;
  TEventBrowserView* fView = nullptr;
  CountingEventsBrowser* fList = nullptr;
  ListSearch* fSearch = nullptr;
  std::array<bool, TEventOptions::kSearchCount> fSwitches{};
  bool fSearchWhenBound = false;
};

}  // namespace eventspaneltest
