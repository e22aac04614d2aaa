// The events panel: its three groups, the span it searches (the question over 366 days, the
// shortened span, cancelling, an end before the start), the date trigger on the test's clock,
// the filters as the browser's, Return, the export, a run that leaves the user's view alone,
// and one layout of the list per run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/TSituation.h"
#include "events/browser/TEventOptionsItem.h"
#include "events/panel/TEventInfoItem.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/geometry/VRect.h"
#include "framework/LControl.h"
#include "framework/LScrollBar.h"
#include "framework/LScrollerView.h"
#include "render/LWindow.h"
#include "location/TLocation.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"
#include "tests/events/panel/EventsPanelFixture.h"
#include "tests/support/ScratchFolder.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TGroupHeading.h"
#include "options/TGroupItem.h"
#include "side_panels/TFirstShowTask.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document_dialogs/TOptionsToolkit.h"
#include "document_dialogs/TOptionsView.h"
#include "events/TPlanetaryMoonEventOptions.h"
#include "framework/URegistrar.h"
#include "tests/support/Durations.h"
#include "tests/support/situation/SettingsDialogs.h"

namespace eventspaneltest {
namespace {

using scenetest::ScriptedTarget;

constexpr double kDay = 1.0;

class EventsPanel : public EventsPanelSky {
 protected:
  void SpendTime() {
    EventRecord event;
    fView->fDateTrigger->SpendTime(event);
  }
  LControl* Control(PaneIDT id) { return dynamic_cast<LControl*>(fView->FindPaneByID(id)); }
  void Press(PaneIDT id) {
    const TMessage message(id, Control(id) != nullptr ? Control(id)->GetValue() : 0);
    fView->ListenToMessage(&message);
    // The searches run on a thread of their own: the rows are those they find.
    fView->FinishSearch();
  }
  void ChooseFilter(SInt32 value) {
    LControl* filter = Control(TEventBrowserView::kFilterPane);
    ASSERT_NE(filter, nullptr);
    filter->SetValue(value);
    Press(TEventBrowserView::kFilterPane);
  }
};

TEST_F(EventsPanel, HoldsTheEventsViewTheEightInformationRowsAndTheSixSearches) {
  DataBrowserItemArray& top = fPanel->GetPanelBrowser()->GetItems();
  ASSERT_EQ(top.GetCount(), 3u);
  TDataBrowserItem* groups[3] = {};
  for (ArrayIndexT i = 1; i <= 3; ++i) top.FetchItemAt(i, groups[i - 1]);
  EXPECT_NE(dynamic_cast<TGroupHeading*>(groups[0]), nullptr);
  EXPECT_EQ(groups[0]->GetNumberOfChildren(), 1u);
  EXPECT_TRUE(groups[0]->IsExpanded());
  EXPECT_NE(dynamic_cast<TGroupHeading*>(groups[1]), nullptr);
  EXPECT_EQ(groups[1]->GetNumberOfChildren(), 8u);
  auto* searches = dynamic_cast<TGroupItem*>(groups[2]);
  ASSERT_NE(searches, nullptr);
  ASSERT_EQ(searches->GetNumberOfChildren(), 6u);
  for (ArrayIndexT i = 1; i <= 6; ++i) {
    auto* search = dynamic_cast<TEventOptionsItem*>(searches->GetChild(i));
    ASSERT_NE(search, nullptr);
    // Its name is the button of its settings (which planets' moons, which kinds, ...).
    EXPECT_TRUE(search->HasSettings()) << i;
  }

  const SInt16 labels[] = {4, 5, 6, 14, 33, 15, 10, 16};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Info(i, true), ToStdString(LStr255(10224, labels[i])) + ":") << i;
  // Keys go to the events view.
  EXPECT_EQ(fPanel->GetTargetWeShouldUse(), static_cast<LCommander*>(fView));
}

TEST_F(EventsPanel, WideningByAnOddNumberGivesTheValueColumnTheExtraPixel) {
  TEventsPanelBrowser* browser = fPanel->GetPanelBrowser();
  browser->fWidenDisclosureColumn = false;
  SDimension16 size;
  browser->GetFrameSize(size);
  browser->ResizeFrameBy(SInt16(301 - size.width), 0, false);
  EXPECT_EQ(browser->FindColumn(TEventsPanelBrowser::kLabelColumn)->GetCurrentWidth(), 150);
  EXPECT_EQ(browser->FindColumn(TEventsPanelBrowser::kValueColumn)->GetCurrentWidth(), 151);
}

TEST_F(EventsPanel, BindingToASceneStartsTheSpanAtTheBeginningOfTodayForThirtyDays) {
  OstrelDateTimeRec civil;
  fUser->GetLocation()->GetCivilDate(civil);
  civil.hour = civil.minute = civil.second = 0;
  const double midnight = fUser->GetLocation()->Civil2Julian(civil);
  EXPECT_NEAR(fView->GetStartDate(), midnight, 1e-9);
  EXPECT_NEAR(fView->GetEndDate() - fView->GetStartDate(), 30.0, 1e-9);
  EXPECT_LE(fView->GetStartDate(), kStart);
  EXPECT_GT(fView->GetStartDate(), kStart - 1.0);
  // The preference was off: nothing searched, nothing waits.
  EXPECT_EQ(fView->GetSearchRuns(), 0u);
  EXPECT_FALSE(fView->GetFirstSearch().IsArmed());
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart);
}

// With the preference on, binding searches once the view is first seen: not while the panel
// is hidden, once when it shows, and not again at a later look.
TEST_F(EventsPanel, TheFirstSearchOfABindingWaitsUntilThePanelShows) {
  Add("tomorrow", kStart + 1.0, kStart + 1.0, kStart + 1.1);
  fSearchWhenBound = true;
  fPanel->Hide();
  fPanel->SetScene(fScene);
  TFirstShowTask& first = fView->GetFirstSearch();
  EXPECT_TRUE(first.IsArmed());
  EXPECT_FALSE(first.RunIfDue());
  EXPECT_EQ(fView->GetSearchRuns(), 0u);
  EXPECT_TRUE(Names().empty());

  fPanel->Show();
  ASSERT_TRUE(fPanel->IsVisible()) << "the fixture's window is shown";
  EXPECT_TRUE(first.RunIfDue());
  EXPECT_EQ(fView->GetSearchRuns(), 1u);
  fView->FinishSearch();
  EXPECT_EQ(Names(), std::vector<std::string>{"tomorrow"});
  EXPECT_FALSE(first.RunIfDue());
  EXPECT_EQ(fView->GetSearchRuns(), 1u);

  // A binding to no scene drops a search still waiting.
  fPanel->Hide();
  fPanel->SetScene(fScene);
  EXPECT_TRUE(first.IsArmed());
  fPanel->SetScene(nullptr);
  EXPECT_FALSE(first.IsArmed());
  fPanel->SetScene(fScene);
}

// A button that works on the found events (the filter, the export) runs a waiting first
// search before it; the refresh button runs it itself, once.
TEST_F(EventsPanel, AButtonRunsAWaitingFirstSearchOnce) {
  Add("tomorrow", kStart + 1.0, kStart + 1.0, kStart + 1.1);
  fSearchWhenBound = true;
  fPanel->Hide();
  for (PaneIDT button : {TEventBrowserView::kRefreshPane, TEventBrowserView::kFilterPane}) {
    fPanel->SetScene(fScene);
    const UInt32 before = fView->GetSearchRuns();
    ASSERT_TRUE(fView->GetFirstSearch().IsArmed());
    Press(button);
    EXPECT_EQ(fView->GetSearchRuns(), before + 1) << button;
    EXPECT_FALSE(fView->GetFirstSearch().IsArmed());
    EXPECT_EQ(Names(), std::vector<std::string>{"tomorrow"}) << button;
  }
}

TEST_F(EventsPanel, ASpanOverAYearIsSearchedOnlyAsTheUserAnswers) {
  Add("early", kStart + 1.0, kStart + 1.0, kStart + 1.1);
  Add("late", kStart + 365.5, kStart + 365.5, kStart + 365.6);
  struct Case {
    double span;
    std::vector<SInt32> answers;
    int asked;
    bool searched;
    double searchedSpan;
  };
  const Case cases[] = {
      {366.0, {}, 0, true, 366.0},
      {366.01, {23}, 1, true, 366.01},                       // search anyway
      {366.01, {UAskUser::kCancelAnswer}, 1, false, 0.0},    // cancel
      {400.0, {24}, 1, true, 365.0},                         // the shorter span
      {400.0, {UAskUser::kOtherAnswer}, 1, true, 365.0},     // the same, by its code
  };
  for (const Case& c : cases) {
    // Rows from an earlier search to tell whether a cancelled one kept them.
    fView->SetEndDate(fView->GetStartDate() + 10.0);
    Press(TEventBrowserView::kRefreshPane);
    const std::vector<std::string> before = Names();
    ASSERT_EQ(before, std::vector<std::string>{"early"});
    fSearch->fSpans.clear();
    gAlerts = ScriptedAlerts{c.answers, 0};
    fView->SetEndDate(fView->GetStartDate() + c.span);
    Press(TEventBrowserView::kRefreshPane);
    EXPECT_EQ(gAlerts.asked, c.asked) << c.span;
    ASSERT_EQ(fSearch->fSpans.size(), c.searched ? 1u : 0u) << c.span;
    if (!c.searched) {
      EXPECT_EQ(Names(), before);
      continue;
    }
    EXPECT_DOUBLE_EQ(fSearch->fSpans[0].first, fView->GetStartDate());
    EXPECT_NEAR(fSearch->fSpans[0].second - fSearch->fSpans[0].first, c.searchedSpan, 1e-6) << c.span;
    // "late" starts 365.75 days after the start of the span.
    EXPECT_EQ(Names().size(), c.searchedSpan > 365.75 ? 2u : 1u) << c.span;
  }
}

TEST_F(EventsPanel, AnEndBeforeTheStartSearchesAnEmptySpan) {
  Add("tomorrow", kStart + 1.0, kStart + 1.0, kStart + 1.1);
  fView->SetEndDate(fView->GetStartDate() - 5.0);
  Press(TEventBrowserView::kRefreshPane);
  EXPECT_DOUBLE_EQ(fView->GetEndDate(), fView->GetStartDate());
  ASSERT_EQ(fSearch->fSpans.size(), 1u);
  EXPECT_DOUBLE_EQ(fSearch->fSpans[0].second, fSearch->fSpans[0].first);
  EXPECT_TRUE(Names().empty());
}

TEST_F(EventsPanel, HalfASecondAfterTheLastDateEditTheEndFollowsTheStartWithoutASearch) {
  const double start = fView->GetStartDate();
  // An edit of the end date before the start arms the trigger.
  gClock = 10.0;
  fView->SetEndDate(start - 2.0);
  EXPECT_TRUE(fView->fDateTrigger->IsArmed());
  gClock = 10.4;
  SpendTime();
  EXPECT_DOUBLE_EQ(fView->GetEndDate(), start - 2.0);
  // Another edit, of the start date, puts the moment off again.
  fView->fStartSituation->GetTime()->SetJulianDate(start + 1.0);
  gClock = 10.85;
  SpendTime();
  EXPECT_DOUBLE_EQ(fView->GetEndDate(), start - 2.0);
  EXPECT_TRUE(fView->fDateTrigger->IsArmed());
  gClock = 10.95;
  SpendTime();
  EXPECT_DOUBLE_EQ(fView->GetEndDate(), start + 1.0);
  EXPECT_FALSE(fView->fDateTrigger->IsArmed());
  EXPECT_EQ(fView->GetSearchRuns(), 0u);
  EXPECT_TRUE(fSearch->fSpans.empty());
  // An end after the start stays where it is.
  fView->SetEndDate(start + 9.0);
  gClock = 12.0;
  SpendTime();
  EXPECT_DOUBLE_EQ(fView->GetEndDate(), start + 9.0);
  // A button disarms it.
  fView->SetEndDate(start - 1.0);
  Press(TEventBrowserView::kRefreshPane);
  EXPECT_FALSE(fView->fDateTrigger->IsArmed());
}

TEST_F(EventsPanel, TheFiltersListWhatTheBrowsersFiltersList) {
  const double noon = 2461110.0, midnight = 2461110.5;
  ScriptedTarget sky("Sky");
  ScriptedTarget shower("Shower");
  shower.fVisibleTonight = [](double) { return true; };
  ScriptedTarget hidden("Hidden");
  hidden.fVisibleTonight = [](double) { return false; };
  Add("day appulse", noon - 0.1, noon, noon + 0.1, kEventAppulse, &sky);
  Add("night appulse", midnight - 0.1, midnight, midnight + 0.1, kEventAppulse, &sky);
  Add("day eclipse", noon - 0.1, noon, noon + 0.1, kEventPartialSolarEclipse, &sky);
  Add("shower", noon - 0.3, noon, noon + 3.0, kEventMeteorShower, &shower);
  Add("hidden shower", noon - 0.3, noon, noon + 3.0, kEventMeteorShower, &hidden);
  Press(TEventBrowserView::kRefreshPane);

  // A browser of its own over the same list, filtered as the events browser filters.
  TEventsBrowser reference(scenetest::PaneOfSize(600, 300), SViewInfo{}, LStr255("Reference"), nullptr);
  reference.SetSituation(fUser);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fList->GetEvents().fEvents.GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    fList->GetEvents().fEvents.FetchItemAt(i, event);
    reference.GetEvents().fEvents.AddItem(new TInterestingEvent(*event));
  }
  auto sorted = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  };
  auto referenceNames = [&] {
    std::vector<std::string> names;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(reference.GetItems().GetCount()); ++i) {
      TDataBrowserItem* item = nullptr;
      reference.GetItems().FetchItemAt(i, item);
      names.push_back(ToStdString(dynamic_cast<TEventItem*>(item)->GetName()));
    }
    return sorted(names);
  };
  for (SInt32 filter : {kVisibleEvents, kVisibleDarkEvents, kAllEvents}) {
    ChooseFilter(filter);
    reference.FilterEvents(fUser, InterestingEventFilter(filter));
    EXPECT_EQ(sorted(Names()), referenceNames()) << filter;
  }
  ChooseFilter(kVisibleEvents);
  EXPECT_EQ(sorted(Names()), (std::vector<std::string>{"day appulse", "day eclipse", "night appulse", "shower"}));
  // A new search keeps the chosen filter.
  Press(TEventBrowserView::kRefreshPane);
  EXPECT_EQ(Names().size(), 4u);
}

TEST_F(EventsPanel, ReturnAndEnterPressTheSearchButton) {
  Add("soon", kStart + 0.5, kStart + 0.5, kStart + 0.6);
  for (char key : {char(13), char(3)}) {
    const UInt32 before = fView->GetSearchRuns();
    EventRecord event;
    event.what = keyDown;
    event.message = UInt32(UInt8(key));
    EXPECT_TRUE(fView->HandleKeyPress(event));
    EXPECT_EQ(fView->GetSearchRuns(), before + 1) << int(key);
    fView->FinishSearch();
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"soon"});
}

TEST_F(EventsPanel, AListLongerThanItsFrameScrollsByBarWheelAndKeys) {
  for (int i = 0; i < 60; ++i) {
    const std::string name = "event " + std::to_string(100 + i);
    Add(name.c_str(), kStart + 0.1 + i * 0.01, kStart + 0.1 + i * 0.01, kStart + 0.2 + i * 0.01);
  }
  Press(TEventBrowserView::kRefreshPane);
  ASSERT_EQ(Rows().size(), 60u);
  auto* scroller = dynamic_cast<LScrollerView*>(fList->GetSuperView());
  ASSERT_NE(scroller, nullptr) << "the list sits in a scroller";
  EXPECT_GT(scroller->GetVerticalBar()->GetMaxValue(), 0) << "the bar reaches the rows below the frame";

  // The wheel over the list, as the window hands it on.
  Rect frame;
  fList->CalcPortFrameRect(frame);
  fList->SetDataBrowserScrollPosition(0, 0);
  Point port{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  fWindow->HandleScrollWheel(port, 0, 1, -2);
  EXPECT_GT(fList->GetFrameInImage().v, 0) << "two notches down";

  // The arrow keys walk the rows and keep the selected one in sight.
  fList->SetDataBrowserScrollPosition(0, 0);
  Select("event 100");
  EventRecord down{};
  down.what = keyDown;
  down.message = 31;  // down arrow
  for (int i = 0; i < 40; ++i) fList->HandleKeyPress(down);
  ASSERT_NE(fList->GetSelectedItem(), nullptr);
  auto* selected = dynamic_cast<TEventItem*>(fList->GetSelectedItem());
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(ToStdString(selected->GetName()), "event 140");
  VRect row;
  ASSERT_TRUE(fList->GetImageItemBounds(fList->GetSelectedItem(), row));
  const SPoint32 at = fList->GetFrameInImage();
  SDimension16 size;
  fList->GetFrameSize(size);
  EXPECT_GE(row.top, at.v);
  EXPECT_LE(row.bottom, at.v + size.height);
}

// In a window of ordinary height the three groups are taller than the panel: its bar reaches
// the last search, and the wheel over a row outside the list scrolls the panel.
TEST_F(EventsPanel, EveryRowOfThePanelIsReachedByItsBarAndWheel) {
  TEventsPanelBrowser* browser = fPanel->GetPanelBrowser();
  auto* scroller = dynamic_cast<LScrollerView*>(browser->GetSuperView());
  ASSERT_NE(scroller, nullptr) << "the panel's rows sit in a scroller";
  EXPECT_EQ(scroller->GetHorizontalBar(), nullptr) << "the rows never grow wider than the panel";
  // A sky window 800 pixels high leaves the side panel about 690.
  fPanel->ResizeFrameTo(280, 690, false);
  browser->AdjustImageSize(false);
  scroller->AdjustScrollBars();
  SDimension16 frame;
  browser->GetFrameSize(frame);
  EXPECT_EQ(frame.width, 280 - LScrollerView::kBarThickness) << "the browser takes the panel's width less the bar";
  LScrollBar* bar = scroller->GetVerticalBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->GetMaxValue(), 0) << "the rows run below the panel";

  // The last row of the searches group (appulses), out of sight, then in sight at the bar's end.
  TDataBrowserItem* searches = nullptr;
  browser->GetItems().FetchItemAt(3, searches);
  ASSERT_NE(searches, nullptr);
  TDataBrowserItem* last = searches->GetChild(ArrayIndexT(searches->GetNumberOfChildren()));
  ASSERT_NE(last, nullptr);
  VRect row;
  ASSERT_TRUE(browser->GetImageItemBounds(last, row));
  auto inSight = [&] {
    const SPoint32 at = browser->GetFrameInImage();
    return row.top >= at.v && row.bottom <= at.v + frame.height;
  };
  EXPECT_FALSE(inSight());
  bar->SetValue(bar->GetMaxValue());
  EXPECT_TRUE(inSight()) << "at " << browser->GetFrameInImage().v << " of " << row.top;
  EXPECT_GT(fList->GetFrameInImage().v, -1) << "the list keeps its own scroll position";

  // Back to the top, then two wheel notches over the searches' heading.
  bar->SetValue(0);
  ASSERT_EQ(browser->GetFrameInImage().v, 0);
  VRect heading;
  ASSERT_TRUE(browser->GetImageItemBounds(searches, heading));
  Rect port;
  browser->CalcPortFrameRect(port);
  const SInt16 v = SInt16(std::min<SInt32>(port.top + heading.top + 5, port.bottom - 5));
  fWindow->HandleScrollWheel(Point{v, SInt16(port.left + 20)}, 0, 1, -2);
  EXPECT_GT(browser->GetFrameInImage().v, 0) << "the wheel scrolls the panel";
}

TEST_F(EventsPanel, TheExportHasItsHeaderLineAndIsUTF8WithLineFeeds) {
  // "Å" is byte 0x81 in Mac Roman.
  Add("\x81got's appulse", kStart + 0.5, kStart + 0.5, kStart + 0.6);
  Press(TEventBrowserView::kRefreshPane);
  testsupport::ScratchFolder folder("events-panel-export");
  const std::filesystem::path path = folder.Path() / "events.txt";
  LFile file(path.string());
  ASSERT_TRUE(fView->ExportToFile(file));
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  EXPECT_EQ(text.find('\r'), std::string::npos);
  LStr255 header(10224, 13), start, end, time;
  TEventItem::GetTimeAsString(fView->GetStartDate(), start, time);
  TEventItem::GetTimeAsString(fView->GetEndDate(), end, time);
  header.ReplaceArg(1, start);
  header.ReplaceArg(2, end);
  EXPECT_EQ(text.substr(0, text.find('\n')), ToStdString(header));
  EXPECT_NE(text.find("\xC3\x85got's appulse\t"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(EventsPanel, ARunLeavesTheUsersViewAsItWasAndLaysTheListOutOnce) {
  const scenetest::UserView before = View();
  for (int i = 0; i < 3; ++i) Add("few", kStart + 1.0 + i, kStart + 1.0 + i, kStart + 1.1 + i);
  fList->fLayoutPasses = 0;
  Press(TEventBrowserView::kRefreshPane);
  const int fewPasses = fList->fLayoutPasses;
  for (int i = 0; i < 200; ++i) Add("many", kStart + 0.1 * i, kStart + 0.1 * i, kStart + 0.1 * i + 0.05);
  fList->fLayoutPasses = 0;
  Press(TEventBrowserView::kRefreshPane);
  EXPECT_EQ(Names().size(), 203u);
  EXPECT_EQ(fList->fLayoutPasses, fewPasses);
  EXPECT_LE(fList->fLayoutPasses, 3);
  EXPECT_TRUE(View() == before);
}

// Saturn's moons as the user finds them: the planetary-moon search ticked in the panel, Saturn
// ticked and Jupiter cleared in its settings, a span from 2026 January 1 to June 10, the search
// button. The contacts are PyEphem's (its TASS tables of the moons: saturn_moon_events.csv,
// written by tests/fixtures/events/make_saturn_moons.py with the disks the search judges by);
// each row within its moon's minutes, Titan's grazing transit of February 11 (79 minutes long)
// and Rhea's short crossings of May included.
TEST_F(EventsPanel, SaturnsMoonsRowsStartAndEndWithinMinutesOfPyEphems) {
  struct Case {
    const char* moon;
    SInt16 kind;  // its item in the kinds' names: 2 transit, 3 occultation, 4 eclipse, 5 shadow transit
    double start, end;  // Julian days (UT)
    double minutes;
  };
  constexpr Case kCases[] = {
      {"Titan", 3, 2461042.162153, 2461042.396875, 10.0}, {"Titan", 2, 2461050.201736, 2461050.436458, 10.0},
      {"Titan", 3, 2461058.160764, 2461058.371181, 10.0}, {"Titan", 2, 2461066.223958, 2461066.412847, 10.0},
      {"Titan", 3, 2461074.185764, 2461074.342708, 10.0}, {"Titan", 2, 2461082.303125, 2461082.357986, 10.0},
      {"Enceladus", 2, 2461122.345486, 2461122.451736, 7.0}, {"Tethys", 2, 2461138.107986, 2461138.223264, 5.0},
      {"Dione", 3, 2461143.822569, 2461143.929514, 5.0},   {"Rhea", 4, 2461146.989236, 2461147.101042, 5.0},
      {"Rhea", 2, 2461149.298958, 2461149.359375, 5.0},    {"Rhea", 5, 2461149.252431, 2461149.359375, 5.0},
      {"Rhea", 3, 2461151.562847, 2461151.615625, 5.0},
  };
  constexpr double kJanuary1 = 2461041.5, kJune10 = 2461201.5;

  // The settings dialogs as the program makes them; the fixture's own search off.
  URegistrar::RegisterClass<TOptionsDialog>(kOptionsDialogClassID);
  URegistrar::RegisterClass<TOptionsView>(kOptionsViewClassID);
  TOptionsToolkit::Install();
  fSearch->SetLayerOnImmediate(false);

  TDataBrowserItem* group = nullptr;
  fPanel->GetPanelBrowser()->GetItems().FetchItemAt(3, group);
  auto* searches = dynamic_cast<TGroupItem*>(group);
  ASSERT_NE(searches, nullptr);
  TEventOptionsItem* row = nullptr;
  TPlanetaryMoonEventOptions* moons = nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(searches->GetNumberOfChildren()); ++i) {
    auto* item = dynamic_cast<TEventOptionsItem*>(searches->GetChild(i));
    if (item != nullptr && (moons = dynamic_cast<TPlanetaryMoonEventOptions*>(item->GetOptions())) != nullptr) {
      row = item;
      break;
    }
  }
  ASSERT_NE(row, nullptr);
  row->SetOptionOn(true);  // its check box
  EXPECT_TRUE(moons->GetLayerOn());
  EXPECT_TRUE(fSwitches[TEventOptions::kPlanetaryMoons]);

  const size_t windows = LWindow::GetWindowList().size();
  row->ShowSettings();
  TOptionsDialog* dialog = settingsdialogs::OpenDialog();
  ASSERT_NE(dialog, nullptr);
  settingsdialogs::Click(settingsdialogs::Pane<LControl>(dialog, TPlanetaryMoonEventOptions::kSaturnPane), 1);
  settingsdialogs::Click(settingsdialogs::Pane<LControl>(dialog, TPlanetaryMoonEventOptions::kJupiterPane), 0);
  delete dialog;
  ASSERT_EQ(LWindow::GetWindowList().size(), windows);
  TOptionsToolkitServices::Set(nullptr);
  EXPECT_TRUE(moons->fSearchSaturn);
  EXPECT_FALSE(moons->fSearchJupiter);

  fView->fStartSituation->GetTime()->SetJulianDate(kJanuary1);
  fView->SetEndDate(kJune10);
  Press(TEventBrowserView::kRefreshPane);
  const std::vector<TEventItem*> rows = Rows();
  ASSERT_GT(rows.size(), 1000u);
  for (const Case& c : kCases) {
    const std::string name = std::string(c.moon) + " " + ToStdString(LStr255(10189, c.kind));
    SCOPED_TRACE(name + " from JD " + std::to_string(c.start));
    TEventItem* found = nullptr;
    for (TEventItem* listed : rows)
      if (ToStdString(listed->GetName()) == name && listed->GetEventStartTime() < c.end &&
          c.start < listed->GetEventEndTime())
        found = listed;
    ASSERT_NE(found, nullptr) << "not listed";
    EXPECT_NEAR(found->GetEventStartTime(), c.start, c.minutes * testsupport::kMinute);
    EXPECT_NEAR(found->GetEventEndTime(), c.end, c.minutes * testsupport::kMinute);
  }
}

}  // namespace
}  // namespace eventspaneltest
