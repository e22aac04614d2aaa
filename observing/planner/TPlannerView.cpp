/*
 * Wires the planner's panes together and routes what they send. FinishCreateSelf makes the
 * calculating situation first, then finds the browsers and gives the popups their shared menus;
 * the browsers are set up last, because their rows compute for that situation. From then on
 * ListenToMessage receives pane IDs as message numbers and starts work or enables dependent panes,
 * while messages of the situation refresh the results. ShowSelf binds the planner to the top
 * document's panel. The destructor ends the searches first, then drops the rows, then the
 * situation they use.
 */
#include "observing/planner/TPlannerView.h"

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/LEditText.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/planner/TPlannerBrowser.h"
#include "observing/planner/TPlannerSearchWorker.h"
#include "panels/time/TEditTimeView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "selection/TSelectionSkyServices.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "time/TFlowingTime.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"
#include "ui/buttons/TSpinningArrowsPane.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
// The planner tab of a sky window's side panels (string list 10132).
constexpr SInt16 kTabTitles = 10132, kPlannerTabTitle = 6;
constexpr PaneIDT kSideTabsPane = 'TabP';
// The situation's messages after which the rows compute again: location, date, time flow.
constexpr SInt32 kRefreshMessages[] = {9501, 9601, 9602, 9701, 10011};
constexpr double kStartAltitude = 15.0;

// One row describes a column for both browsers. The item number indexes the title list and the
// help list alike, so the two lists must stay in step. A justification of -1 aligns to the right,
// as the numeric columns do.
struct PlannerColumn {
  DataBrowserPropertyID id;
  SInt16 item, minWidth, maxWidth, width, justification;
  bool inResults, inTargets;
};
// Columns are added in this order. The info column has equal minimum and maximum widths (16), so
// it cannot be resized; it and the orbit size are left out of the targets.
constexpr PlannerColumn kColumns[] = {
    {kColumnName, 1, 25, 400, 150, 0, true, true},
    {kColumnInfo, 26, 16, 16, 16, 0, true, false},
    {kColumnType, 3, 25, 200, 100, 0, true, true},
    {kColumnConstellation, 25, 20, 400, 100, 0, true, true},
    {kColumnDatabase, 22, 20, 200, 90, 0, true, true},
    {kColumnRA, 40, 20, 400, 100, -1, true, true},
    {kColumnDec, 41, 20, 400, 100, -1, true, true},
    {kColumnOrbitSize, 4, 20, 200, 90, -1, true, false},
};

}  // namespace

// The subpanes cannot be looked up yet, so all wiring waits for FinishCreateSelf.
TPlannerView::TPlannerView(LStream* stream) : LView(stream) {}

TPlannerView::~TPlannerView() {
  // A search still running is stopped and waited for: it computes on situations of its own,
  // which go with it.
  fWatch.reset();
  // The timer is gone by now, so LookAtSearch cannot run on a search being taken apart. Deleting a
  // worker waits for its thread, so closing the window can block until the search reaches its next
  // check for cancelling.
  if (fSearch) fSearch->Cancel();
  fSearch.reset();
  fStopping.clear();
  // The rows compute for the situation: they go before it.
  for (TPlannerBrowser* browser : {fResultsBrowser, fTargetsBrowser}) {
    if (browser == nullptr) continue;
    // Unregistered before its situation is cleared, so that no message reaches a browser without
    // one.
    if (fSituation != nullptr) fSituation->RemoveListener(browser);
    browser->SetSituation(nullptr);
    browser->RemoveAllRows();
  }
  if (fSituation != nullptr) {
    // The view stops listening before the situation is deleted, so the deletion cannot send
    // messages to a half-destroyed view.
    fSituation->RemoveListener(this);
    TSelectionSkyServices::Get().DeleteSituation(fSituation);
    fSituation = nullptr;
  }
}

// Looks through the whole window first, because the arrows, the status line and the sliders may
// lie outside this view. Without a window, or when the window lacks the pane, the view's own
// subpanes are tried; the result can still be null.
LPane* TPlannerView::FindInWindow(PaneIDT id) {
  LWindow* window = GetWindow();
  LPane* pane = window != nullptr ? window->FindPaneByID(id) : nullptr;
  return pane != nullptr ? pane : FindPaneByID(id);
}

void TPlannerView::EnableFor(PaneIDT id, bool enabled) {
  LPane* pane = FindPaneByID(id);
  if (pane == nullptr) return;
  if (enabled)
    pane->Enable();
  else
    pane->Disable();
}

// A popup's value is its 1-based menu index, separators counted. The 0 for a missing popup equals
// none of the commands compared with it, so a dependent view such as the magnitude range is then
// disabled.
CommandT TPlannerView::CurrentCommand(PaneIDT id) {
  auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(id));
  if (popup == nullptr || popup->GetMenu() == nullptr) return 0;
  return popup->GetMenu()->CommandFromIndex(SInt16(popup->GetValue()));
}

void TPlannerView::UpdateDependentPanes() {
  EnableFor(kMagnitudeView, CurrentCommand(kMagnitudePane) == kMagnitudeRange);
  // The time panes are left alone in a layout that has no time view.
  if (FindPaneByID(kTimeView) != nullptr) {
    const bool dated = CurrentCommand(kDatePane) == kDateOn;
    EnableFor(kTimePane, dated);
    EnableFor(kTimeView, dated);
  }
  // Only the hours window takes a number from the user; the night window leaves these panes
  // disabled like no window at all.
  EnableFor(kVisibilityView, CurrentCommand(kVisibilityPane) == kHoursWindow);
  EnableFor(kAltitudeView, CurrentCommand(kAltitudePane) == kMinimumAltitude);
}

void TPlannerView::SetUpBrowser(TPlannerBrowser* browser, PaneIDT frame, bool results) {
  if (browser == nullptr) return;
  StDataBrowserDeferAdjustment defer(browser);
  if (auto* spin = dynamic_cast<TSpinningArrowsPane*>(FindInWindow(kSpinPane))) browser->fSpinningArrows = spin;
  browser->fSortingCaption = FindInWindow(kSortStatusPane);
  browser->fPlannerView = this;
  browser->AddListener(this);
  // Runs once for each browser and after FinishCreateSelf has already registered the view, so the
  // check keeps the view from being registered twice and hearing each message twice.
  if (!fSituation->HasListener(this)) fSituation->AddListener(this);
  if (!fSituation->HasListener(browser)) fSituation->AddListener(browser);
  browser->SetSituation(fSituation);
  if (auto* frameView = dynamic_cast<LView*>(FindPaneByID(frame)))
    frameView->AddAttachment(new TDataBrowserFrameAttachment(frameView, browser));
  // The name column stands for the whole set: if it is there, the columns were added before and
  // are not added again.
  if (browser->FindColumn(kColumnName) == nullptr) {
    for (const PlannerColumn& c : kColumns) {
      if (results ? !c.inResults : !c.inTargets) continue;
      auto* column = new TColumnInfo(c.id, LStr255(kColumnTitles, c.item), LStr255(kColumnHelp, c.item), c.minWidth,
                                     c.maxWidth, c.width, c.id != kColumnInfo, c.justification, false, true, true);
      // The name column must stay visible, since the rows are sorted by it at the start.
      if (c.id == kColumnName) column->fCanHide = false;
      browser->AddColumn(column, true);
    }
  }
  browser->SetDisclosureColumn(0);
  browser->SetSortColumn(kColumnName);
  browser->fChartSelectedRows = true;
  browser->fTypeAheadEnabled = true;
  browser->fStriped = true;
  if (!results) browser->fDeleteAllowed = true;
}

void TPlannerView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  fSituation = TSelectionSkyServices::Get().NewCalculatingSituation();
  if (fSituation != nullptr) {
    // Stopped so that the planner's date stays where the user sets it instead of running on with
    // the clock.
    if (TFlowingTime* time = fSituation->GetTime()) time->SetFlowState(kFlowStopped);
    fSituation->AddListener(this);
  }
  if (auto* time = dynamic_cast<TEditTimeView*>(FindPaneByID(kTimePane)); time != nullptr && fSituation != nullptr)
    time->SetSituation(fSituation);
  fResultsBrowser = dynamic_cast<TPlannerBrowser*>(FindPaneByID(kResultsPane));
  fTargetsBrowser = dynamic_cast<TPlannerBrowser*>(FindPaneByID(kTargetsPane));
  for (PaneIDT id : {kAddAllButton, kSearchButton, kAddButton, kRemoveButton})
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) control->AddListener(this);
  if (auto* name = dynamic_cast<LEditText*>(FindPaneByID(kNamePane))) {
    // Keys and commands the name field does not handle pass on to the results browser, so that
    // browser has to be found before this.
    name->SetSuperCommander(fResultsBrowser);
    LCommander::SwitchTarget(name);
    name->SelectAll();
  }
  struct Binding {
    PaneIDT pane;
    LMenu* (*menu)();
  };
  const Binding bindings[] = {{kDatabasePane, &GetDatabaseMenu},       {kTypePane, &GetTypeMenu},
                              {kConstellationPane, &GetConstellationMenu}, {kMagnitudePane, &GetMagnitudeMenu},
                              {kDatePane, &GetVisibilityDateMenu},     {kVisibilityPane, &GetVisibilityMenu},
                              {kAltitudePane, &GetAltitudeMenu},       {kMatchPane, &GetTextSearchTypeMenu}};
  for (const Binding& b : bindings) {
    auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(b.pane));
    if (popup == nullptr) continue;
    popup->SetMenu(b.menu(), false);
    // Set before the view listens, so this default sends it no message; the dependent panes are
    // therefore updated explicitly after the loop.
    if (popup->GetValue() < 1) popup->SetValue(1);
    if (!popup->HasListener(this)) popup->AddListener(this);
    // Fills the still empty type menu to match the database menu's first item, every database.
    if (b.pane == kTypePane) SetTypesForDatabase(kEveryDatabase);
  }
  UpdateDependentPanes();
  if (auto* slider = dynamic_cast<TNeoSlider*>(FindInWindow(kAltitudeSlider))) slider->SetRightValue(kStartAltitude, true);
  // Any name is the last entry of its menu, not the first, so the general default of item 1 does
  // not select it.
  if (auto* match = dynamic_cast<LPopupButton*>(FindPaneByID(kMatchPane)); match != nullptr && match->GetMenu() != nullptr)
    match->SetValue(match->GetMenu()->IndexFromCommand(kAnyName));
  EnableFor(kNamePane, CurrentCommand(kMatchPane) != kAnyName);
  // Without a situation the browsers stay without columns and listeners, while the criteria panes
  // still work.
  if (fSituation != nullptr) {
    SetUpBrowser(fResultsBrowser, kResultsFrame, true);
    SetUpBrowser(fTargetsBrowser, kTargetsFrame, false);
  }
  Refresh();
}

void TPlannerView::ShowSelf() {
  LView::ShowSelf();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TScene* scene = document != nullptr ? document->GetScene() : nullptr;
  // Binds only while no panel is set, so showing the window again keeps the list being edited.
  if (fPlannerPanel == nullptr && scene != nullptr) {
    if (TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene)) SetPlannerPanel(panel);
  }
  LWindow* skyWindow = scene != nullptr ? scene->GetWindow() : nullptr;
  if (auto* tabs = skyWindow != nullptr ? dynamic_cast<TSceneTabs*>(skyWindow->FindPaneByID(kSideTabsPane)) : nullptr) {
    if (TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255(kTabTitles, kPlannerTabTitle))) {
      if (tabs->GetSelectedTabButton() != tab) tabs->SetSelectedTabButton(tab, true, false);
      if (tabs->IsCollapsed()) tabs->Expand(gScenePreferences.fAnimatePanels);
    }
  }
  if (auto* dialog = dynamic_cast<LDialogBox*>(GetWindow())) {
    if (LPane* ok = dialog->FindPaneByID(msg_OK)) ok->Enable();
    if (LPane* cancel = dialog->FindPaneByID(msg_Cancel)) {
      cancel->Enable();
      cancel->Show();
    }
    // The search button takes over as default button, although OK is enabled too.
    dialog->SetDefaultButton(kSearchButton);
  }
}

void TPlannerView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  switch (number) {
    case kSearchButton:
      // While a search runs the button reads Stop.
      if (IsSearching())
        CancelSearch();
      else
        StartSearch();
      return;
    case kAddButton:
      // With nothing selected the cast gives null, so AddResultToTargets must accept a null row.
      if (fResultsBrowser != nullptr && fTargetsBrowser != nullptr)
        AddResultToTargets(dynamic_cast<TResultsListItem*>(fResultsBrowser->GetSelectedItem()));
      return;
    case kAddAllButton:
      // The add-all button does what the results' popup offers as its second entry.
      if (fResultsBrowser != nullptr && fTargetsBrowser != nullptr) AddAllResultsToTargetsList();
      return;
    case kRemoveButton:
      // Takes the same path as the Delete key, which SetUpBrowser allows in the targets only.
      if (fTargetsBrowser != nullptr) fTargetsBrowser->DeleteKeyHit();
      return;
    case kDatabasePane:
      SetTypesForDatabase(CurrentCommand(kDatabasePane));
      return;
    case kMatchPane:
      EnableFor(kNamePane, CurrentCommand(kMatchPane) != kAnyName);
      return;
    case kMagnitudePane:
    case kVisibilityPane:
    case kAltitudePane:
    case kDatePane:
      UpdateDependentPanes();
      return;
    default:
      break;
  }
  // Reached only by numbers that are no pane of the planner, since each case above returns. The
  // targets are not refreshed here; both browsers also listen to the situation themselves.
  for (SInt32 refresh : kRefreshMessages) {
    if (number == refresh && fResultsBrowser != nullptr) {
      fResultsBrowser->Refresh();
      return;
    }
  }
}
