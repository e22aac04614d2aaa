// What a new document's hidden side panels leave until they are seen, as the program makes the
// sky window: the events panel's first search (asked for by the preference) and the planner
// panel's objects of its lists. Shown, each panel holds what it held when it did the work at
// once: the events a search of the same span finds, the objects the list's file names.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <tuple>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TEventOptions.h"
#include "events/TEventFilterWorker.h"
#include "events/TEventSearchWorker.h"
#include "events/TInterestingEvent.h"
#include "events/TPlanetaryEventOptions.h"
#include "events/UInterestingEvents.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "foundation/files/LStream.h"
#include "render/LCommander.h"
#include "render/LPane.h"
#include "tests/events/EventRecords.h"
#include "tests/support/ui/ScriptedKeys.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TEventsPanel.h"
#include "events/panel/TInterestingDialog.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "events/TMoonPhaseEventOptions.h"
#include "time/TFlowingTime.h"
#include "find/TSelectionItem.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "observing/lists/UObservingListFiles.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "side_panels/TFirstShowTask.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"

namespace {

class HiddenPanelsDocument : public ApplicationTest {
 protected:
  HiddenPanelsDocument() : ApplicationTest("hidden-panels") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  // Initialises the program with the search of events asked for whenever a sky window opens,
  // and opens the first sky window.
  LWindow* Start() {
    fApp->Initialize();
    if (TEventBrowserView::sSearchWhenBound != nullptr) *TEventBrowserView::sSearchWhenBound = true;
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    return document != nullptr ? document->GetWindow() : nullptr;
  }

  // Opens the window's side panels on the tab titled so.
  static void ShowTab(LWindow* window, const char* title) {
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    ASSERT_NE(tabs, nullptr);
    TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255(title));
    ASSERT_NE(tab, nullptr) << title;
    tabs->SetSelectedTabButton(tab, true, false);
    if (tabs->IsCollapsed()) tabs->Expand(false);
  }

  static std::vector<std::string> Events(TEventsBrowser* browser) {
    std::vector<std::string> found;
    DataBrowserItemArray& rows = browser->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows.FetchItemAt(i, row);
      auto* eventRow = dynamic_cast<TEventItem*>(row);
      if (eventRow == nullptr || eventRow->GetEvent() == nullptr) continue;
      LStr255 descriptor;
      eventRow->GetEvent()->GetDescriptor(descriptor);
      found.push_back(ToStdString(descriptor) + " " + std::to_string(eventRow->GetEvent()->fIdealTime));
    }
    return found;
  }
};

TEST_F(HiddenPanelsDocument, TheEventsPanelSearchesWhenItIsFirstShown) {
  if (!StartedUp()) return;
  LWindow* window = Start();
  ASSERT_NE(window, nullptr);
  auto* panel = dynamic_cast<TEventsPanel*>(window->FindPaneByID(TEventsPanel::class_ID));
  ASSERT_NE(panel, nullptr);
  TEventBrowserView* view = panel->GetEventBrowserView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->fEventsBrowser, nullptr);
  EXPECT_FALSE(panel->IsVisible()) << "the strip opens collapsed";
  EXPECT_EQ(view->GetSearchRuns(), 0u) << "nothing searched while the window was made";
  EXPECT_TRUE(view->GetFirstSearch().IsArmed());
  EXPECT_FALSE(view->GetFirstSearch().RunIfDue());

  ShowTab(window, "Events");
  ASSERT_TRUE(panel->IsVisible());
  // The next look of the waiting search (no sky frame has been drawn since the window opened).
  EXPECT_TRUE(view->GetFirstSearch().RunIfDue());
  EXPECT_EQ(view->GetSearchRuns(), 1u);
  view->FinishSearch();
  const std::vector<std::string> shown = Events(view->fEventsBrowser);
  EXPECT_FALSE(shown.empty()) << "a month from today holds moon phases at least";
  // What the refresh button finds over the same span.
  view->RefreshEventsBrowser();
  view->FinishSearch();
  EXPECT_EQ(Events(view->fEventsBrowser), shown);
}

TEST_F(HiddenPanelsDocument, AnEventsPanelNobodyOpensSearchesOnceTheSkyHasDrawnAFewFrames) {
  if (!StartedUp()) return;
  LWindow* window = Start();
  ASSERT_NE(window, nullptr);
  auto* panel = dynamic_cast<TEventsPanel*>(window->FindPaneByID(TEventsPanel::class_ID));
  ASSERT_TRUE(panel != nullptr && panel->GetEventBrowserView() != nullptr);
  TEventBrowserView* view = panel->GetEventBrowserView();
  const SInt32 framesAtStart = TScene::GetTotalScenesMade();
  for (int tick = 0; tick < 200 && view->GetSearchRuns() == 0; ++tick) RunEventLoopFor(0.05);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(view->GetSearchRuns(), 1u);
  EXPECT_GE(TScene::GetTotalScenesMade() - framesAtStart, TEventBrowserView::kFramesBeforeUnseenSearch);
  view->FinishSearch();
  EXPECT_FALSE(Events(view->fEventsBrowser).empty());
}

TEST_F(HiddenPanelsDocument, ThePlannerShowsTheFirstListsObjectsWhenItIsFirstShown) {
  if (!StartedUp()) return;
  fApp->Initialize();
  LFile folder;
  ASSERT_TRUE(ObservingListFiles::GetFolder(true, folder));
  const std::string path = *folder.GetPathPtr() + "/A bright pair.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "<CorvantisValueList>\r<Entry name=\"ListName\" value=\"A bright pair\">\r"
           "<Entry name=\"SelectionCount\" value=\"2\">\r<Entry name=\"SelectionNamed_2\" value=\"Sirius\">\r"
           "<Entry name=\"SelectionNamed_1\" value=\"Mars\">\r</CorvantisValueList>\r";
  }
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_TRUE(document != nullptr && document->GetWindow() != nullptr);
  TNeoPlannerPanel* planner = TNeoPlannerPanel::PlannerPanelOf(document->GetScene());
  ASSERT_TRUE(planner != nullptr && planner->fObservingListsBrowser != nullptr && planner->fSessionBrowser != nullptr);
  TObservingListItem* first = planner->fObservingListsBrowser->GetSelectedList();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ToStdString(first->GetName()), "A bright pair");
  for (TObservingListItem* list : planner->fObservingListsBrowser->GetLists())
    EXPECT_FALSE(list->HasReadObjects()) << ToStdString(list->GetName()) << ": nothing looked up while hidden";
  EXPECT_EQ(planner->fSessionBrowser->GetItems().GetCount(), 0u);

  ShowTab(document->GetWindow(), "Planner");
  for (int tick = 0; tick < 40 && planner->fSessionBrowser->GetItems().GetCount() == 0; ++tick) RunEventLoopFor(0.05);
  std::vector<std::string> shown;
  DataBrowserItemArray& rows = planner->fSessionBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* item = dynamic_cast<TSelectionItem*>(row); item != nullptr && item->GetSelection() != nullptr) {
      LStr255 name;
      item->GetSelection()->GetName(name, document->GetScene()->GetSituation());
      shown.push_back(ToStdString(name));
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Mars", "Sirius"}));
  // The same objects the list gives when read at once in the window's sky.
  EXPECT_EQ(TObservingListItem(LFile(path), document->GetScene()->GetSituation()).CountSelections(), 2);
}

// ---------------------------------------------------------------- searches beside the sky

// The test's hold on a search: the worker waits at its first progress report until the test
// opens the gate (or a minute has passed, so that a window that never draws fails the test
// instead of hanging it).
std::atomic<bool> gGateOpen{false};
std::atomic<bool> gHeld{false};

void HoldAtFirstProgress() {
  if (gHeld.exchange(true)) return;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!gGateOpen.load() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

using scenetest::EventRecords;

class EventSearchesBesideTheSky : public HiddenPanelsDocument {
 protected:
  void SetUp() override {
    HiddenPanelsDocument::SetUp();
    gGateOpen = false;
    gHeld = false;
  }
  void TearDown() override {
    gGateOpen = true;
    TEventSearchWorker::sAtProgress = nullptr;
    TInterestingDialog::sAddSearches = &TEventOptions::AddEventOptionsToSituation;
    HiddenPanelsDocument::TearDown();
  }

  // The events panel's first search (asked for by the preference) is not the one under test.
  static void DisarmPanelSearch(LWindow* window) {
    auto* panel = dynamic_cast<TEventsPanel*>(window->FindPaneByID(TEventsPanel::class_ID));
    if (panel != nullptr && panel->GetEventBrowserView() != nullptr)
      panel->GetEventBrowserView()->GetFirstSearch().Disarm();
  }

  // The started program's window with its events panel shown and the view made the target of
  // keys, searching a year of planetary events only.
  TEventBrowserView* OpenYearOfPlanetaryEvents() {
    fApp->MakeMenuBar();
    LWindow* window = Start();
    fApp->InstallEventHandlers();
    if (window == nullptr) return nullptr;
    ShowTab(window, "Events");
    auto* panel = dynamic_cast<TEventsPanel*>(window->FindPaneByID(TEventsPanel::class_ID));
    if (panel == nullptr || panel->GetEventBrowserView() == nullptr) return nullptr;
    TEventBrowserView* view = panel->GetEventBrowserView();
    // The first search the preference asks for is not the one under test.
    view->GetFirstSearch().Disarm();
    for (TOptions* options : *view->fStartSituation->GetOptionsList())
      if (auto* search = dynamic_cast<TEventOptions*>(options))
        search->SetLayerOnImmediate(dynamic_cast<TPlanetaryEventOptions*>(search) != nullptr);
    view->SetEndDate(view->GetStartDate() + 365.0);
    LCommander::SwitchTarget(view);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return view;
  }

  static std::string ButtonTitle(TEventBrowserView* view) {
    auto* button = dynamic_cast<LControl*>(view->FindPaneByID(TEventBrowserView::kRefreshPane));
    if (button == nullptr) return "<no button>";
    Str255 title;
    button->GetDescriptor(title);
    return ToStdString(LStr255(title));
  }
};

TEST_F(EventSearchesBesideTheSky, AYearOfPlanetaryEventsIsSearchedWhileTheSkyDrawsAndListsWhatTheSearchFindsInPlace) {
  if (!StartedUp()) return;
  TEventBrowserView* view = OpenYearOfPlanetaryEvents();
  ASSERT_NE(view, nullptr);
  const std::string searchTitle = ButtonTitle(view);
  // What the searches find run at once on the main thread, over the same span.
  UInterestingEvents inPlace;
  inPlace.CreateEventsForSituation(view->fStartSituation, view->GetEndDate(), nullptr);
  ASSERT_FALSE(EventRecords(inPlace).empty());

  TEventSearchWorker::sAtProgress = &HoldAtFirstProgress;
  testsupport::PushKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN);
  for (int pass = 0; pass < 50 && !view->IsSearching(); ++pass) RunEventLoopOnce(0.01);
  ASSERT_TRUE(view->IsSearching()) << "Return starts the search";
  EXPECT_EQ(ButtonTitle(view), "Cancel");

  // With the search held inside its run, the window keeps drawing its sky and shows the
  // search's progress over the list.
  const SInt32 framesAtStart = TScene::GetTotalScenesMade();
  bool progressShown = false;
  for (int pass = 0; pass < 600 && !(progressShown && TScene::GetTotalScenesMade() - framesAtStart >= 3); ++pass) {
    RunEventLoopFor(0.02);
    progressShown = progressShown || view->fEventsBrowser->GetProgressText().Length() > 0;
  }
  EXPECT_TRUE(gHeld.load()) << "the search reported its progress";
  EXPECT_TRUE(progressShown);
  EXPECT_GE(TScene::GetTotalScenesMade() - framesAtStart, 3) << "sky frames drawn while the search runs";
  EXPECT_TRUE(view->IsSearching());
  gGateOpen = true;

  for (int pass = 0; pass < 12000 && view->IsSearching(); ++pass) RunEventLoopFor(0.02);
  ASSERT_FALSE(view->IsSearching());
  EXPECT_EQ(view->fEventsBrowser->GetProgressText().Length(), 0) << "the progress text went with the search";
  EXPECT_EQ(ButtonTitle(view), searchTitle);
  EXPECT_EQ(EventRecords(view->fEventsBrowser->GetEvents()), EventRecords(inPlace));
  EXPECT_EQ(Events(view->fEventsBrowser).size(), EventRecords(inPlace).size()) << "one row an event";
}

TEST_F(EventSearchesBesideTheSky, EscapeStopsTheSearchAtOnceAndLeavesTheListAsItWas) {
  if (!StartedUp()) return;
  TEventBrowserView* view = OpenYearOfPlanetaryEvents();
  ASSERT_NE(view, nullptr);
  const std::vector<std::string> before = Events(view->fEventsBrowser);

  TEventSearchWorker::sAtProgress = &HoldAtFirstProgress;
  testsupport::PushKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN);
  for (int pass = 0; pass < 50 && !view->IsSearching(); ++pass) RunEventLoopOnce(0.01);
  ASSERT_TRUE(view->IsSearching());
  for (int pass = 0; pass < 3000 && !gHeld.load(); ++pass) RunEventLoopFor(0.02);
  ASSERT_TRUE(gHeld.load());

  // The search is held where it is: the key is answered all the same.
  testsupport::PushKeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  for (int pass = 0; pass < 50 && view->IsSearching(); ++pass) RunEventLoopOnce(0.01);
  EXPECT_FALSE(view->IsSearching());
  EXPECT_EQ(view->fEventsBrowser->GetProgressText().Length(), 0);
  EXPECT_EQ(Events(view->fEventsBrowser), before);

  // Let go, the cancelled search ends at its next look and lists nothing.
  gGateOpen = true;
  for (int pass = 0; pass < 3000 && view->HasSearchesEnding(); ++pass) RunEventLoopFor(0.02);
  EXPECT_FALSE(view->HasSearchesEnding());
  EXPECT_EQ(Events(view->fEventsBrowser), before);
}

TEST_F(EventSearchesBesideTheSky, ClosingTheWindowWhileASearchRunsStopsIt) {
  if (!StartedUp()) return;
  TEventBrowserView* view = OpenYearOfPlanetaryEvents();
  ASSERT_NE(view, nullptr);
  view->RefreshEventsBrowser();
  ASSERT_TRUE(view->IsSearching());
  RunEventLoopFor(0.1);
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  // Closing deletes the panel, which stops its search and waits for it to end.
  document->Close();
  for (int pass = 0; pass < 20; ++pass) RunEventLoopOnce(0.01);
  EXPECT_EQ(TCorvantisDoc::GetTopDocument(), nullptr);
}

// The visibility filters: each is worked out beside the sky, and lists what the filter
// gives when run at once on the main thread over the same list.
class EventFiltersBesideTheSky : public EventSearchesBesideTheSky {
 protected:
  void TearDown() override {
    gGateOpen = true;
    TEventFilterWorker::sAtCheck = nullptr;
    EventSearchesBesideTheSky::TearDown();
  }
  // The rows the filter gives when run at once, over a copy of the panel's list.
  static std::vector<std::string> FilteredInPlace(TEventBrowserView* view, SInt32 filter) {
    SPaneInfo pane;
    pane.width = 600;
    pane.height = 300;
    pane.enabled = true;
    TEventsBrowser reference(pane, SViewInfo{}, LStr255("Reference"), nullptr);
    UInterestingEvents& list = view->fEventsBrowser->GetEvents();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list.fEvents.GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      list.fEvents.FetchItemAt(i, event);
      reference.GetEvents().fEvents.AddItem(new TInterestingEvent(*event));
    }
    reference.FilterEvents(view->GetScene()->GetSituation(), InterestingEventFilter(filter));
    return Sorted(Events(&reference));
  }
  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }
  // The user's choice in the filter pop-up, which sets its value as a chosen item does.
  static void ChooseFilter(TEventBrowserView* view, SInt32 filter) {
    auto* popup = dynamic_cast<LControl*>(view->FindPaneByID(TEventBrowserView::kFilterPane));
    ASSERT_NE(popup, nullptr);
    popup->SetValue(filter);
  }
};

TEST_F(EventFiltersBesideTheSky, EachFilterIsWorkedOutWhileTheSkyDrawsAndListsWhatItListsInPlace) {
  if (!StartedUp()) return;
  TEventBrowserView* view = OpenYearOfPlanetaryEvents();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetScene(), nullptr);
  testsupport::PushKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN);
  for (int pass = 0; pass < 50 && !view->IsSearching(); ++pass) RunEventLoopOnce(0.01);
  for (int pass = 0; pass < 12000 && view->IsSearching(); ++pass) RunEventLoopFor(0.02);
  ASSERT_FALSE(view->IsSearching());
  const std::vector<std::string> all = Sorted(Events(view->fEventsBrowser));
  ASSERT_FALSE(all.empty());

  struct Step {
    SInt32 filter;
    bool computed;  // worked out on the worker
  };
  for (const Step step : {Step{kVisibleEvents, true}, Step{kVisibleDarkEvents, true}, Step{kAllEvents, false},
                          Step{kVisibleDarkEvents, true}}) {
    SCOPED_TRACE(step.filter);
    const std::vector<std::string> expected = FilteredInPlace(view, step.filter);
    gGateOpen = false;
    gHeld = false;
    TEventFilterWorker::sAtCheck = &HoldAtFirstProgress;
    ChooseFilter(view, step.filter);
    EXPECT_EQ(view->IsFiltering(), step.computed);
    if (step.computed) {
      // Held at its first event, the filter leaves the window drawing its sky. (Its worker may
      // reach that event only after a few frames on a loaded machine: both are waited for.)
      const SInt32 framesAtStart = TScene::GetTotalScenesMade();
      for (int pass = 0; pass < 1500 && !(gHeld.load() && TScene::GetTotalScenesMade() - framesAtStart >= 3); ++pass)
        RunEventLoopFor(0.02);
      EXPECT_TRUE(gHeld.load()) << "the filter checks on its worker";
      EXPECT_GE(TScene::GetTotalScenesMade() - framesAtStart, 3) << "sky frames drawn while the filter runs";
      EXPECT_TRUE(view->IsFiltering());
      gGateOpen = true;
      for (int pass = 0; pass < 12000 && view->IsFiltering(); ++pass) RunEventLoopFor(0.02);
      ASSERT_FALSE(view->IsFiltering());
    }
    EXPECT_EQ(Sorted(Events(view->fEventsBrowser)), expected);
  }
  EXPECT_EQ(FilteredInPlace(view, kAllEvents), all);
}

TEST_F(EventFiltersBesideTheSky, ANewerFilterChoiceStopsTheOlderOne) {
  if (!StartedUp()) return;
  TEventBrowserView* view = OpenYearOfPlanetaryEvents();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetScene(), nullptr);
  view->RefreshEventsBrowser();
  view->FinishSearch();
  const std::vector<std::string> dark = FilteredInPlace(view, kVisibleDarkEvents);
  const std::vector<std::string> all = Sorted(Events(view->fEventsBrowser));

  TEventFilterWorker::sAtCheck = &HoldAtFirstProgress;
  ChooseFilter(view, kVisibleEvents);
  for (int pass = 0; pass < 3000 && !gHeld.load(); ++pass) RunEventLoopFor(0.02);
  ASSERT_TRUE(gHeld.load());
  // Meanwhile the list shows what it showed.
  EXPECT_EQ(Sorted(Events(view->fEventsBrowser)), all);
  ChooseFilter(view, kVisibleDarkEvents);
  gGateOpen = true;
  for (int pass = 0; pass < 12000 && view->IsFiltering(); ++pass) RunEventLoopFor(0.02);
  ASSERT_FALSE(view->IsFiltering());
  // The first choice's answer, arriving later, never replaces the second's.
  RunEventLoopFor(0.2);
  EXPECT_EQ(Sorted(Events(view->fEventsBrowser)), dark);
}

// A new list found while a filter is chosen shows filtered once its filter is worked out.
TEST_F(EventFiltersBesideTheSky, ANewSearchKeepsTheChosenFilter) {
  if (!StartedUp()) return;
  TEventBrowserView* view = OpenYearOfPlanetaryEvents();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetScene(), nullptr);
  ChooseFilter(view, kVisibleEvents);
  view->FinishSearch();
  testsupport::PushKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN);
  for (int pass = 0; pass < 50 && !view->IsSearching(); ++pass) RunEventLoopOnce(0.01);
  for (int pass = 0; pass < 12000 && (view->IsSearching() || view->IsFiltering()); ++pass) RunEventLoopFor(0.02);
  ASSERT_FALSE(view->IsSearching());
  ASSERT_FALSE(view->IsFiltering());
  const std::vector<std::string> visible = FilteredInPlace(view, kVisibleEvents);
  EXPECT_LT(visible.size(), size_t(view->fEventsBrowser->GetEvents().fEvents.GetCount()))
      << "some of a year's planetary events are out of sight";
  EXPECT_EQ(Sorted(Events(view->fEventsBrowser)), visible);
}

// The interesting-events window's searches: the moon's phases and eclipses only.
void AddMoonSearches(TSituation* situation) {
  TEventOptions::AddEventOptionsToSituation(situation);
  for (TOptions* options : *situation->GetOptionsList())
    if (auto* search = dynamic_cast<TEventOptions*>(options))
      search->SetLayerOnImmediate(dynamic_cast<TMoonPhaseEventOptions*>(search) != nullptr ||
                                  dynamic_cast<TMoonSunEclipseEventOptions*>(search) != nullptr);
}

TInterestingDialog* InterestingEventsWindow() {
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* dialog = dynamic_cast<TInterestingDialog*>(window)) return dialog;
  return nullptr;
}

// The window a new sky window opens at its fifth frame: its search of the 36 hours around the
// sky's moment runs while the sky keeps drawing and the event loop runs, and the window shows
// once it has ended, listing what the same searches find run at once.
TEST_F(EventSearchesBesideTheSky, TheInterestingEventsWindowSearchesWhileTheSkyDrawsThenShowsWhatItFound) {
  if (!StartedUp()) return;
  fApp->MakeMenuBar();
  LWindow* window = Start();
  fApp->InstallEventHandlers();
  ASSERT_NE(window, nullptr);
  DisarmPanelSearch(window);
  TScene* scene = TCorvantisDoc::GetTopDocument()->GetScene();
  ASSERT_NE(scene, nullptr);
  // The full moon of 3 March 2026 11:38 UT, eclipsed, in the span; the sky's clock stands.
  constexpr double kFullMoon = 2461102.985;
  TSituation* user = scene->GetSituation();
  user->GetTime()->SetFlowState(kFlowStopped);
  user->GetTime()->SetJulianDate(kFullMoon);
  TInterestingDialog::sAddSearches = &AddMoonSearches;
  UInterestingEvents inPlace;
  {
    TSituation searched(LCommander::sTopCommander, true);
    AddMoonSearches(&searched);
    searched.SynchronizeWith(user);
    searched.GetTime()->SetFlowState(kFlowStopped);
    searched.GetTime()->SetJulianDate(kFullMoon - TInterestingDialog::kHalfSpan);
    inPlace.CreateEventsForSituation(&searched, kFullMoon + TInterestingDialog::kHalfSpan, nullptr);
  }
  ASSERT_FALSE(EventRecords(inPlace).empty());

  TEventSearchWorker::sAtProgress = &HoldAtFirstProgress;
  // What the sky window's fifth frame does at a first start (when it does is tested with the
  // dialog): this test's process has made documents before.
  ASSERT_NE(TInterestingDialog::CreateInterestingDialogForScene(scene), nullptr);
  TInterestingDialog* dialog = InterestingEventsWindow();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsSearching());
  EXPECT_FALSE(dialog->IsVisible()) << "hidden until its search has found something";

  // With the search held inside its run (its span taken when it started), the sky's time
  // flows and the sky keeps drawing.
  user->GetTime()->SetFlowState(kFlowForward);
  const SInt32 framesAtStart = TScene::GetTotalScenesMade();
  for (int pass = 0; pass < 600 && !(gHeld.load() && TScene::GetTotalScenesMade() - framesAtStart >= 3); ++pass)
    RunEventLoopFor(0.02);
  EXPECT_TRUE(gHeld.load()) << "the search reported its progress";
  EXPECT_GE(TScene::GetTotalScenesMade() - framesAtStart, 3) << "sky frames drawn while the search runs";
  EXPECT_EQ(InterestingEventsWindow(), dialog);
  EXPECT_TRUE(dialog->IsSearching());
  gGateOpen = true;

  for (int pass = 0; pass < 12000 && InterestingEventsWindow() != nullptr && InterestingEventsWindow()->IsSearching();
       ++pass)
    RunEventLoopFor(0.02);
  dialog = InterestingEventsWindow();
  ASSERT_NE(dialog, nullptr) << "the full moon can be seen from here: the window stays";
  EXPECT_FALSE(dialog->IsSearching());
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(EventRecords(dialog->GetBrowser()->GetEvents()), EventRecords(inPlace));
  EXPECT_FALSE(Events(dialog->GetBrowser()).empty());
  dialog->DoClose();
}

// Quitting (or its close box) while the window still searches stops the search.
TEST_F(EventSearchesBesideTheSky, TheInterestingEventsWindowClosedWhileItSearchesStopsItsSearch) {
  if (!StartedUp()) return;
  LWindow* window = Start();
  ASSERT_NE(window, nullptr);
  DisarmPanelSearch(window);
  TScene* scene = TCorvantisDoc::GetTopDocument()->GetScene();
  TInterestingDialog::sAddSearches = &AddMoonSearches;
  TEventSearchWorker::sAtProgress = &HoldAtFirstProgress;
  TInterestingDialog* dialog = TInterestingDialog::CreateInterestingDialogForScene(scene);
  ASSERT_NE(dialog, nullptr);
  for (int pass = 0; pass < 3000 && !gHeld.load(); ++pass) RunEventLoopFor(0.02);
  ASSERT_TRUE(gHeld.load());
  // Closing cancels the held search and waits for it: the gate opens meanwhile, as the
  // worker's next look at its progress ends it.
  std::thread opener([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    gGateOpen = true;
  });
  dialog->CheckQuitStatusForWindow();
  opener.join();
  EXPECT_EQ(InterestingEventsWindow(), nullptr);
}

}  // namespace
