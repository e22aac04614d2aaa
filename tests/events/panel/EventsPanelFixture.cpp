/*
 * Builds the events panel for each test and replaces what it depends on with things the test
 * controls: the clocks, the alert answers, the search switches and the search itself. SetUp puts
 * the hooks and classes in place before the panel is made from its layout, then adds the listing
 * search and the scene. Add fills that search, running it copies the matching events to the panel,
 * and Rows, Names, Info and Select read or drive the result. The hooks are static and some point
 * into the fixture, so TearDown clears them once the panel is gone.
 */
#include "tests/events/panel/EventsPanelFixture.h"

#include "document/TSituation.h"
#include "events/panel/TEventInfoItem.h"
#include "events/panel/URegistrarEventsPanel.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "panels/time/TEditTimeView.h"
#include "render/LWindow.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"

namespace eventspaneltest {

double gClock = 0.0;
ScriptedAlerts gAlerts;

namespace {

// The "now" of the nearest row, a Julian date; gClock counts seconds and is separate.
double gNow = 0.0;
double TestNow() { return gNow; }

// With answers {2}, the first alert gets 2 and later ones their own first button. The count in
// asked goes on past the end of the script.
SInt32 ScriptedAnswer(SInt16, SInt16, const LStr255&, const LStr255&, SInt16 button1, SInt16, SInt16, LWindow*) {
  const size_t turn = size_t(gAlerts.asked++);
  if (turn < gAlerts.answers.size()) return gAlerts.answers[turn];
  return button1;
}

// Walks the tree depth first, a parent before its children. Rows of other types are left out, but
// their children are still searched.
void Collect(DataBrowserItemArray* rows, std::vector<TEventInfoItem*>& out) {
  if (rows == nullptr) return;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* item = nullptr;
    rows->FetchItemAt(i, item);
    if (auto* info = dynamic_cast<TEventInfoItem*>(item)) out.push_back(info);
    Collect(item->GetChildren(), out);
  }
}

}  // namespace

void ListSearch::CreateAndAddInterestingEvents(TSituation* situation, double endTime,
                                               TArray<TInterestingEvent*>* events, TEventSearchProgress*) {
  const double start = situation->GetTime()->GetJulianDate();
  fSpans.emplace_back(start, endTime);
  for (const TInterestingEvent& event : fEvents) {
    // An event without a start time is placed by its ideal time.
    const double at = event.fStartTime != kNoEventTime ? event.fStartTime : event.fIdealTime;
    // An event exactly at endTime is left out, so two adjoining spans never both list it. The
    // array gets a new copy, and fEvents stays whole for the next search.
    if (fWholeList || (at >= start && at < endTime)) events->AddItem(new TInterestingEvent(event));
  }
}

void EventsPanelSky::SetUp() {
  EventsSky::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  gClock = 0.0;
  gAlerts = ScriptedAlerts{};
  UAskUser::SetAskUserProc(&ScriptedAnswer);
  RegisterAllPPClasses();
  RegisterUIClasses();
  TEditTimeView::RegisterClass();
  // Registered under the base class's ID, so the layout builds the counting browser in its place;
  // the cast to fList below relies on this.
  URegistrar::RegisterClass<CountingEventsBrowser>(TEventsBrowser::class_ID);
  URegistrarEventsPanel::RegisterEventsPanelClasses();
  fSwitches.fill(false);
  TEventOptions::SetOnOffPreferences({&fSwitches[0], &fSwitches[1], &fSwitches[2], &fSwitches[3], &fSwitches[4],
                                      &fSwitches[5]});
  TEventBrowserView::sSearchWhenBound = &fSearchWhenBound;
  TEventsBrowser::sNow = &TestNow;
  gNow = kStart;
  TEventItem::sSceneForRows = fScene;

  LView* made = UReanimator::CreateView(950, fWindow.get(), nullptr);
  fPanel = dynamic_cast<TEventsPanel*>(made);
  ASSERT_NE(fPanel, nullptr) << UReanimator::GetLastError();
  fView = fPanel->GetEventBrowserView();
  ASSERT_NE(fView, nullptr);
  // TestTimer reads gClock when constructed, so the clock has to be back at zero by now.
  fView->fDateTrigger->SetClock(std::make_unique<TestTimer>());
  fSearch = new ListSearch;
  // The fixture never deletes fSearch; it keeps the pointer only to add events and read the spans.
  fView->fStartSituation->AdoptOptions(fSearch);
  fSearch->SetLayerOnImmediate(true);
  fPanel->SetScene(fScene);
  fList = dynamic_cast<CountingEventsBrowser*>(fView->fEventsBrowser);
  ASSERT_NE(fList, nullptr);
}

void EventsPanelSky::TearDown() {
  // TearDown also runs after a SetUp that skipped or failed, when there may be no panel.
  if (fPanel != nullptr) {
    fPanel->SetScene(nullptr);
    delete fPanel;
    fPanel = nullptr;
  }
  // This pointer and the switches refer to members of the fixture, which is destroyed after each
  // test.
  TEventBrowserView::sSearchWhenBound = nullptr;
  TEventsBrowser::sNow = nullptr;
  TEventItem::sSceneForRows = nullptr;
  TEventOptions::SetOnOffPreferences({});
  UAskUser::SetAskUserProc(nullptr);
  EventsSky::TearDown();
}

void EventsPanelSky::Add(const char* name, double start, double ideal, double end, InterestingEventKind kind,
                         const TSelection* target) {
  TInterestingEvent event(start, ideal, end, kind, target);
  event.SetDescriptor(LStr255(name));
  // The event reaches the list only when a search next runs.
  fSearch->fEvents.push_back(event);
}

// Reads the top level only, in list order, and passes over rows that are not events.
std::vector<TEventItem*> EventsPanelSky::Rows() {
  std::vector<TEventItem*> rows;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fList->GetItems().GetCount()); ++i) {
    TDataBrowserItem* item = nullptr;
    fList->GetItems().FetchItemAt(i, item);
    if (auto* row = dynamic_cast<TEventItem*>(item)) rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> EventsPanelSky::Names() {
  std::vector<std::string> names;
  for (TEventItem* row : Rows()) names.push_back(ToStdString(row->GetName()));
  return names;
}

// The index counts from 0 over the information rows of the whole browser. One past the end gives a
// text that shows up in the failed comparison.
std::string EventsPanelSky::Info(size_t index, bool label) {
  std::vector<TEventInfoItem*> rows;
  Collect(&fPanel->GetPanelBrowser()->GetItems(), rows);
  if (index >= rows.size()) return "<no row>";
  LStr255 text;
  SInt16 font = 0, truncation = 0, justification = 0;
  // A cell wide enough for every value: what the row says, before a narrow cell shortens it.
  FRect rect(0.0f, 0.0f, 18.0f, 4000.0f);
  rows[index]->GetItemDescriptor(label ? TEventsPanelBrowser::kLabelColumn : TEventsPanelBrowser::kValueColumn, text,
                                 font, truncation, rect, justification);
  return ToStdString(text);
}

// Picks the first row of that name. Without a match it clears the selection, so an earlier choice
// cannot pass for this one.
TEventItem* EventsPanelSky::Select(const std::string& name) {
  for (TEventItem* row : Rows())
    if (ToStdString(row->GetName()) == name) {
      fList->SelectItem(row);
      return row;
    }
  fList->SelectItem(nullptr);
  return nullptr;
}

}  // namespace eventspaneltest
