/*
 * Builds the calendar's side panel and its separate window, and connects the controller, the month
 * view and the browser that shows the details. The panel is an outline whose first two headings
 * each hold a row with an embedded view; the window finds the same parts as panes of its own
 * layout. Both finish through Wire once their pointers are known. The open state of the three
 * sections is kept in statics shared by all panels, which pass it from a closing panel to the next
 * one and to and from the preferences.
 */
#include "events/calendar/views/TCalendarPanel.h"

#include <algorithm>

#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarView.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "framework/UReanimator.h"
#include "framework/UThemeDrawing.h"
#include "platform/LException.h"
#include "render/TThemeManager.h"
#include "side_panels/TVerticalTabButton.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TGroupHeading.h"

namespace {

using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr SInt16 kCalendarStrings = 10223, kMonthHeadingItem = 29, kEventsHeadingItem = 30, kDetailsHeadingItem = 31;
constexpr SInt16 kMoonHeadingItem = 45, kMarkersHeadingItem = 46, kShowItem = 47, kCombinedItem = 48;
constexpr const char* kBrowserOpenKey = "CalendarBrowserOpen";
constexpr const char* kViewerOpenKey = "CalendarViewerOpen";
constexpr const char* kCalendarOpenKey = "CalendarCalendarOpen";

// Puts three spaces before the text for each level, so level 2 gives six; the menu shows its
// nesting only this way.
LStr255 Indented(SInt16 item, int levels) {
  LStr255 text;
  for (int i = 0; i < levels; ++i) text += LStr255("   ");
  text += LStr255(kCalendarStrings, item);
  return text;
}

void SetOpen(TDataBrowserItem* heading, bool open) {
  if (heading != nullptr) heading->SetContainerOpen(open);
}

// Each part may be missing. The month view's controls are linked even without a controller, while
// the controller, when there is one, is handed whatever was found, nulls included.
void Wire(TCalendarController* controller, LView* monthView, TDataBrowser* viewer, TDataBrowserItem* parent,
          TCalendarView* month, ResIDT layout) {
  // The switches of the single kinds of markers (and the window's one-marker switch) talk to
  // the month view straight: the controller passes on only the month view's other messages.
  if (month != nullptr && monthView != nullptr) UReanimator::LinkListenerToControls(month, monthView, layout);
  if (controller == nullptr) return;
  controller->HookUpControls(monthView);
  controller->SetViewer(viewer, parent);
  controller->SetCalendar(month);
}

}  // namespace

// ---------------------------------------------------------------- the outline list

TCalendarPanelBrowser::TCalendarPanelBrowser(LStream* stream) : TDataBrowser(stream) {
  fVariableRowHeights = true;
  fStriped = false;
  fSaveColumnSettings = false;
}

// The rows go here, while this object is still a complete TCalendarPanelBrowser; once the base
// destructor runs, virtual calls no longer reach this class's overrides.
TCalendarPanelBrowser::~TCalendarPanelBrowser() { RemoveAllRows(); }

void TCalendarPanelBrowser::DrawBackground(const FRect& rect, SInt32) { DrawPanelBackground(rect); }

void TCalendarPanelBrowser::AdjustImageSize(bool refreshHeader) {
  TDataBrowser::AdjustImageSize(refreshHeader);
  // While adjustment is deferred the embedded views keep their places, since their rows are still
  // changing.
  if (fDeferAdjustment) return;
  AdjustImageSizeForItems(&fItems, refreshHeader);
}

// Walks the outline depth first and fits each embedded view to the browser's size. Children of a
// closed row are passed over, so a view in a closed section is not fitted until an adjustment made
// while it is open.
void TCalendarPanelBrowser::AdjustImageSizeForItems(DataBrowserItemArray* rows, bool refresh) {
  if (rows == nullptr) return;
  // The array counts from 1. row is set back to null each time round, so an item that can't be
  // fetched is simply skipped by the tests below.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (auto* view = dynamic_cast<TViewDataBrowserItem*>(row)) view->AdjustPanePositionToBrowserSize(refresh);
    if (row != nullptr && row->IsExpanded() && row->GetNumberOfChildren() > 0)
      AdjustImageSizeForItems(row->GetChildren(), refresh);
  }
}

void TCalendarPanelBrowser::AddCalendarColumn() {
  SDimension16 size;
  GetFrameSize(size);
  // The single column takes the browser's full frame width at this moment, and the same value goes
  // in for all three widths.
  const SInt16 width = SInt16(size.width);
  AddColumn(new TColumnInfo(kColumn, LStr255(kColumnTitles, 1), LStr255(kColumnHelp, 1), width, width, width, false,
                            0, false, true, true),
            false);
  SetDisclosureColumn(kColumn);
  fReserveDisclosureSpace = false;
  fDeleteAllowed = false;
  fTypeAheadEnabled = false;
  fSelectable = false;
}

// ---------------------------------------------------------------- the month heading's popup

TCalendarControllerPopup::TCalendarControllerPopup(TCalendarController* controller)
    : TPopupHelper(131, 1, nullptr), fController(controller) {}

// Each item is added after the last one, so CountItems() names the new item in the calls that
// follow its insertion. The command states the change, not the state: when moon phases are
// showing, the item has a check mark and carries msg_HideMoonPhases. Without a month view
// everything counts as off, and the items offer to show.
void TCalendarControllerPopup::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  TCalendarView* month = fController != nullptr ? fController->GetCalendarView() : nullptr;
  const bool moon = month != nullptr && month->ShowsMoonPhases();
  const bool markers = month != nullptr && month->ShowsMarkers();
  const bool combined = month != nullptr && month->CombinesMarkers();
  menu->InsertCommand(LStr255(kCalendarStrings, kMoonHeadingItem), cmd_MoonHeading, menu->CountItems());
  menu->DisableItem(menu->CountItems());
  menu->InsertCommand(Indented(kShowItem, 1), moon ? TCalendarView::msg_HideMoonPhases : TCalendarView::msg_ShowMoonPhases,
                      menu->CountItems());
  if (moon) menu->SetItemMark(menu->CountItems(), checkMark);
  menu->InsertCommand(LStr255(kCalendarStrings, kMarkersHeadingItem), cmd_MarkersHeading, menu->CountItems());
  menu->DisableItem(menu->CountItems());
  menu->InsertCommand(Indented(kShowItem, 1), markers ? TCalendarView::msg_HideMarkers : TCalendarView::msg_ShowMarkers,
                      menu->CountItems());
  if (markers) menu->SetItemMark(menu->CountItems(), checkMark);
  menu->InsertCommand(Indented(kCombinedItem, 2),
                      combined ? TCalendarView::msg_SeparateMarkers : TCalendarView::msg_CombineMarkers,
                      menu->CountItems());
  if (combined) menu->SetItemMark(menu->CountItems(), checkMark);
  // Combining means nothing while markers are hidden, so the item is dimmed, but it keeps its
  // check mark to show the setting.
  if (!markers) menu->DisableItem(menu->CountItems());
}

// Passes the chosen command on as a calendar message with neither event nor calendar. False means
// only that there was no controller to tell.
bool TCalendarControllerPopup::DoPopup(SInt32 command) {
  if (fController == nullptr) return false;
  const TCalendarMessage message(command, nullptr, nullptr);
  fController->ListenToMessage(&message);
  return true;
}

TCalendarInfoGroupButton::TCalendarInfoGroupButton(const LStr255& title)
    : TGroupHeadingPopup(title, TCalendarPanelBrowser::kColumn, nullptr, LStr255()) {}

// Makes a new helper each time from the current fController, which the panel sets only after its
// views exist; without one the heading gets no popup.
void TCalendarInfoGroupButton::RedoPopup() {
  SetPopup(fController != nullptr ? new TCalendarControllerPopup(fController) : nullptr);
}

// ---------------------------------------------------------------- the panel

bool TCalendarPanel::sBrowserOpen = false;
bool TCalendarPanel::sViewerOpen = false;
bool TCalendarPanel::sCalendarOpen = false;
// Holds each panel from its constructor to its destructor, so the static functions can reach the
// live ones.
std::vector<TCalendarPanel*> TCalendarPanel::sPanels;

TCalendarPanel::TCalendarPanel(LStream* stream) : TPanel(stream) { sPanels.push_back(this); }

TCalendarPanel::~TCalendarPanel() {
  sPanels.erase(std::remove(sPanels.begin(), sPanels.end(), this), sPanels.end());
  // The headings are rows of fBrowser, so their state has to be read before RemoveAllRows below.
  // The panel closed last decides what the next one starts with.
  sBrowserOpen = fBrowserHeading != nullptr && fBrowserHeading->IsExpanded();
  sViewerOpen = fViewerHeading != nullptr && fViewerHeading->IsExpanded();
  sCalendarOpen = fCalendarGroup != nullptr && fCalendarGroup->IsExpanded();
  // The rows (and the views in them) go while the panel is whole.
  if (fBrowser != nullptr) fBrowser->RemoveAllRows();
}

void TCalendarPanel::FinishCreateSelf() {
  TPanel::FinishCreateSelf();
  fBrowser = dynamic_cast<TCalendarPanelBrowser*>(FindPaneByID(TCalendarPanelBrowser::class_ID));
  ThrowIfNil_(fBrowser);
  // The wanted states are set aside here, because the sections are all opened during the build and
  // get these states only at the end.
  const bool browserOpen = sBrowserOpen, viewerOpen = sViewerOpen, calendarOpen = sCalendarOpen;
  // Stays in force to the end of the function, so it covers the inserting, opening and closing of
  // all the rows.
  StDataBrowserDeferAdjustment defer(fBrowser);
  fBrowser->AddCalendarColumn();

  fCalendarGroup = new TCalendarInfoGroupButton(LStr255(kCalendarStrings, kMonthHeadingItem));
  fBrowser->InsertItem(fCalendarGroup, nullptr);
  fCalendarViewItem = new TCalendarViewItem(kMonthLayout);
  fBrowser->InsertItem(fCalendarViewItem, fCalendarGroup);
  fCalendarGroup->SetContainerOpen(true);
  // The view row is told of the opening only if the heading really opened. This comes before the
  // GetView calls below, which need the row's view.
  if (fCalendarGroup->IsExpanded()) fCalendarViewItem->HandleNotification(TDataBrowserItem::kNotifyParentOpened);

  fBrowserHeading = new TGroupHeading(LStr255(kCalendarStrings, kEventsHeadingItem), TCalendarPanelBrowser::kColumn);
  fBrowser->InsertItem(fBrowserHeading, nullptr);
  fBrowserItem = new TCalendarViewItem(kEventsLayout);
  fBrowser->InsertItem(fBrowserItem, fBrowserHeading);
  fBrowserHeading->SetContainerOpen(true);
  if (fBrowserHeading->IsExpanded()) fBrowserItem->HandleNotification(TDataBrowserItem::kNotifyParentOpened);

  fViewerHeading = new TGroupHeading(LStr255(kCalendarStrings, kDetailsHeadingItem), TCalendarPanelBrowser::kColumn);
  fBrowser->InsertItem(fViewerHeading, nullptr);
  fViewerHeading->SetContainerOpen(true);

  // The root view of the events layout is itself the controller. If the view is missing or of
  // another type the cast gives null, and the event browser stays null too.
  fController = dynamic_cast<TCalendarController*>(fBrowserItem->GetView());
  fEventBrowser = fController != nullptr ? fController->GetBrowser() : nullptr;
  fCalendarItemView = fCalendarViewItem->GetView();
  fCalendarView = fCalendarItemView != nullptr
                      ? dynamic_cast<TCalendarView*>(fCalendarItemView->FindPaneByID(TCalendarView::kPaneID))
                      : nullptr;
  fCalendarGroup->fController = fController;
  // The outline itself serves as the details viewer, with the details heading as the parent for
  // its rows.
  Wire(fController, fCalendarItemView, fBrowser, fViewerHeading, fCalendarView, kMonthLayout);

  // Only now may the sections close, as the views have been fetched and wired.
  SetOpen(fBrowserHeading, browserOpen);
  SetOpen(fViewerHeading, viewerOpen);
  SetOpen(fCalendarGroup, calendarOpen);
}

void TCalendarPanel::SetScene(TScene* scene) {
  if (fController != nullptr) fController->SetScene(scene);
  TSceneAssociationMixin::SetScene(scene);
}

// Null when no controller was found.
LCommander* TCalendarPanel::GetTargetWeShouldUse() { return fEventBrowser; }

// A key that is absent leaves its static as it was. Panels already open don't change; the values
// serve the next panel built.
void TCalendarPanel::ReadPreferences(TValueList* list) {
  if (list == nullptr) return;
  unsigned char value = 0;
  if (list->GetBoolean(LStr255(kBrowserOpenKey), value)) sBrowserOpen = value != 0;
  if (list->GetBoolean(LStr255(kViewerOpenKey), value)) sViewerOpen = value != 0;
  if (list->GetBoolean(LStr255(kCalendarOpenKey), value)) sCalendarOpen = value != 0;
}

void TCalendarPanel::WritePreferences(TValueList* list) {
  if (list == nullptr) return;
  // Live panels tell their sections first.
  for (TCalendarPanel* panel : sPanels) {
    // Each live panel overwrites the one before, so the newest decides: with an older panel open
    // and a newer one closed, false is stored. With no live panel, the statics keep what the last
    // destructor or ReadPreferences left.
    sBrowserOpen = panel->fBrowserHeading != nullptr && panel->fBrowserHeading->IsExpanded();
    sViewerOpen = panel->fViewerHeading != nullptr && panel->fViewerHeading->IsExpanded();
    sCalendarOpen = panel->fCalendarGroup != nullptr && panel->fCalendarGroup->IsExpanded();
  }
  list->SetBoolean(LStr255(kBrowserOpenKey), sBrowserOpen, false);
  list->SetBoolean(LStr255(kViewerOpenKey), sViewerOpen, false);
  list->SetBoolean(LStr255(kCalendarOpenKey), sCalendarOpen, false);
}

// Brings every live panel up to date: its tab is enabled, its lists are filtered again and its
// month cells recalculated. Each part is optional and skipped when null.
void TCalendarPanel::EnableAllPanels() {
  for (TCalendarPanel* panel : sPanels) {
    if (TVerticalTabButton* tab = panel->GetTabButton()) tab->Enable();
    if (panel->fController != nullptr) panel->fController->FilterLists(false);
    if (panel->fCalendarView != nullptr) panel->fCalendarView->CalcCells(true, true);
  }
}

// ---------------------------------------------------------------- the window

TCalendarWindow::TCalendarWindow(LStream* stream) : LView(stream) {}

TCalendarWindow::~TCalendarWindow() {
  // The cast gives null for a missing browser, so a window whose layout had none is destroyed
  // without trouble.
  if (auto* browser = dynamic_cast<TCalendarPanelBrowser*>(fBrowser)) browser->RemoveAllRows();
}

void TCalendarWindow::FinishCreateSelf() {
  LView::FinishCreateSelf();
  fBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(TCalendarPanelBrowser::class_ID));
  fController = dynamic_cast<TCalendarController*>(FindPaneByID(TCalendarController::class_ID));
  fEventBrowser = fController != nullptr ? fController->GetBrowser() : nullptr;
  fBottomView = dynamic_cast<LView*>(FindPaneByID('Bott'));
  fCalendarView = dynamic_cast<TCalendarView*>(FindPaneByID(TCalendarView::kPaneID));
  // Unlike the panel, the window doesn't throw when the browser is missing; it goes on without the
  // column.
  if (auto* browser = dynamic_cast<TCalendarPanelBrowser*>(fBrowser)) {
    StDataBrowserDeferAdjustment defer(browser);
    browser->AddCalendarColumn();
  }
  // There are no section headings here, so no parent row is passed for the details.
  Wire(fController, fBottomView, fBrowser, nullptr, fCalendarView, kLayout);
}

// The controller gets the scene before the mixin records it, the same order as in the panel.
void TCalendarWindow::SetScene(TScene* scene) {
  if (fController != nullptr) fController->SetScene(scene);
  TSceneAssociationMixin::SetScene(scene);
}
