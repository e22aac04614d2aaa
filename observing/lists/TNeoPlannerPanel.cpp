/*
 * Sets up the planner panel's browser and keeps track of which panel belongs to which scene. The
 * first binding to a scene does the heavy work: it makes two headings with one embedded view each,
 * stores back pointers to the panel in the views and browsers, and then hands the scene to the
 * views. Later bindings only pass the new scene on. A map shared by all panels answers which panel
 * a scene has, and the list calls at the end forward to the lists browser, doing nothing useful
 * until the wiring has found it.
 */
#include "observing/lists/TNeoPlannerPanel.h"

#include <map>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "framework/UThemeDrawing.h"
#include "info/TViewDataBrowserItem.h"
#include "observing/lists/TObservingListBrowserView.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListView.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "render/TThemeManager.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "time/TTime.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TGroupHeading.h"

namespace {

constexpr SInt16 kNameTitle = 1;
using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr DataBrowserPropertyID kNameColumn = 'Name';

// The map is made at the first call, so it doesn't depend on the order in which globals are
// constructed. It owns neither scenes nor panels, so SetScene and the panel's destructor must take
// entries out.
std::map<const TScene*, TNeoPlannerPanel*>& Panels() {
  static std::map<const TScene*, TNeoPlannerPanel*> panels;
  return panels;
}

// A row embedding one of the panel's views; the session view's row takes the height the
// browser gives it.
class TPlannerViewRow : public TViewDataBrowserItem {
 public:
  using TViewDataBrowserItem::TViewDataBrowserItem;
  void SetRowHeight(SInt16 height) { fRowHeight = height; }
};

}  // namespace

// ---------------------------------------------------------------- TPlannerPanelBrowser

TPlannerPanelBrowser::TPlannerPanelBrowser(LStream* stream) : TDataBrowser(stream) {
  fVariableRowHeights = true;
  fSelectable = false;
  fStriped = false;
  fColumnsReorderable = false;
  fSaveColumnSettings = false;
}

// The rows go here, while this class's overrides still work; once the base destructor runs,
// virtual calls no longer reach them.
TPlannerPanelBrowser::~TPlannerPanelBrowser() { RemoveAllRows(); }

void TPlannerPanelBrowser::DrawBackground(const FRect& rect, SInt32) { DrawPanelBackground(rect); }

void TPlannerPanelBrowser::AdjustImageSize(bool refreshHeader) {
  TDataBrowser::AdjustImageSize(refreshHeader);
  // Row positions are not worked out while adjustment is deferred, as the item pass below depends
  // on them.
  if (fDeferAdjustment) return;
  AdjustImageSizeForItems(&fItems, refreshHeader);
}

// Walks the rows depth first and calls itself for the children of open containers. The order
// matters within a row: the session view gets its new size before its pane is positioned.
void TPlannerPanelBrowser::AdjustImageSizeForItems(DataBrowserItemArray* rows, bool refresh) {
  if (rows == nullptr) return;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (auto* viewRow = dynamic_cast<TViewDataBrowserItem*>(row)) {
      auto* session = dynamic_cast<TObservingListView*>(viewRow->GetView());
      VRect bounds{};
      if (session != nullptr && GetImageItemBounds(viewRow, bounds)) {
        // What is left below the row's top, but at least 40. In a frame 600 high with the row at
        // 220 the view gets 380; with a frame of 200 and the row at 180 the remaining 20 becomes
        // 40.
        const SInt32 height = std::max<SInt32>(SInt32(fFrameSize.height) - bounds.top, 40);
        session->ResizeFrameTo(fFrameSize.width, SInt16(height), false);
        // The cast is unchecked, so a session view must be embedded only through a
        // TPlannerViewRow, as SetScene does.
        static_cast<TPlannerViewRow*>(viewRow)->SetRowHeight(SInt16(height));
      }
      viewRow->AdjustPanePositionToBrowserSize(refresh);
    }
    // Children of a closed container are skipped.
    if (row != nullptr && row->IsExpanded() && row->GetNumberOfChildren() > 0)
      AdjustImageSizeForItems(row->GetChildren(), refresh);
  }
}

// ---------------------------------------------------------------- TNeoPlannerPanel

TNeoPlannerPanel::TNeoPlannerPanel(LStream* stream) : TPanel(stream) {}

TNeoPlannerPanel::~TNeoPlannerPanel() {
  // Searches by panel, not by scene, so no scene pointer is followed here. erase returns the next
  // entry, which keeps the loop valid while it removes.
  for (auto it = Panels().begin(); it != Panels().end();) {
    if (it->second == this)
      it = Panels().erase(it);
    else
      ++it;
  }
  // The rows (and the views and browsers in them) go while the panel is still whole.
  if (fPlannerPanelBrowser != nullptr) fPlannerPanelBrowser->RemoveAllRows();
}

TNeoPlannerPanel* TNeoPlannerPanel::PlannerPanelOf(const TScene* scene) {
  const auto found = Panels().find(scene);
  return found != Panels().end() ? found->second : nullptr;
}

// Leaves the old scene, joins the new one and, at the first binding only, builds the browser's
// contents. A null scene just detaches the panel. A non-null fPlannerPanelBrowser marks that the
// building has been done.
void TNeoPlannerPanel::SetScene(TScene* scene) {
  if (TScene* old = GetScene(); old != nullptr && old != scene) {
    // Another panel may have been bound to the old scene since and replaced this entry; that
    // panel's entry must stay.
    if (PlannerPanelOf(old) == this) Panels().erase(old);
    if (old->GetSituation() != nullptr) old->GetSituation()->RemoveListener(this);
  }
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) return;
  // Binding the same scene again skips the removal above, so the check keeps the panel from being
  // added as a listener twice.
  if (scene->GetSituation() != nullptr && !scene->GetSituation()->HasListener(this))
    scene->GetSituation()->AddListener(this);
  // The panel bound last wins when two are bound to one scene.
  Panels()[scene] = this;
  if (fPlannerPanelBrowser != nullptr) {
    // Wired and loaded at the first binding: a later scene only gives the views its
    // situation (the lists are not loaded twice).
    if (auto* session = dynamic_cast<TObservingListView*>(FindPaneByID(TObservingListView::class_ID)))
      session->SetScene(scene);
    // Calls the mixin's version by name: the view's own SetScene would go through the folder again
    // and insert each list a second time.
    if (auto* lists = dynamic_cast<TObservingListBrowserView*>(FindPaneByID(TObservingListBrowserView::class_ID)))
      lists->TSceneAssociationMixin::SetScene(scene);
    return;
  }

  fPlannerPanelBrowser = dynamic_cast<TPlannerPanelBrowser*>(FindPaneByID(TPlannerPanelBrowser::class_ID));
  if (fPlannerPanelBrowser == nullptr) return;
  TPlannerPanelBrowser* browser = fPlannerPanelBrowser;
  // Stays in force until the method returns, so it covers all the insertions and the loading of
  // the lists.
  StDataBrowserDeferAdjustment defer(browser);
  browser->AddColumn(new TColumnInfo(kNameColumn, LStr255(kColumnTitles, kNameTitle), LStr255(kColumnHelp, kNameTitle),
                                     25, 400, 150, true, 0, false, true, true),
                     false);
  browser->fVariableRowHeights = true;
  browser->fDeleteAllowed = false;
  browser->fTypeAheadEnabled = false;
  browser->fStriped = false;
  // No disclosure column while the rows are inserted; the name column takes that part at the end.
  browser->SetDisclosureColumn(0);

  auto* listsHeading = new TGroupHeading(LStr255(kGroupStrings, kListsGroupItem), kNameColumn);
  browser->InsertItem(listsHeading, nullptr);
  auto* listsRow = new TPlannerViewRow(kListsViewLayout);
  browser->InsertItem(listsRow, listsHeading);
  listsHeading->SetContainerOpen(true);
  // The row is told by hand that its parent is open, and only then is its view asked for.
  if (listsHeading->IsExpanded()) listsRow->HandleNotification(TDataBrowserItem::kNotifyParentOpened);
  auto* listsView = dynamic_cast<TObservingListBrowserView*>(listsRow->GetView());
  if (listsView != nullptr) {
    // Must be set before the view's SetScene below, which finds the lists browser through this
    // pointer and loads nothing without it.
    listsView->fPlannerPanel = this;
    fObservingListsBrowser =
        dynamic_cast<TObservingListsBrowser*>(listsView->FindPaneByID(TObservingListBrowserView::kListsPane));
    if (fObservingListsBrowser != nullptr) fObservingListsBrowser->fPlannerPanel = this;
  }

  auto* sessionHeading = new TGroupHeading(LStr255(kGroupStrings, kSessionGroupItem), kNameColumn);
  browser->InsertItem(sessionHeading, nullptr);
  auto* sessionRow = new TPlannerViewRow(kSessionViewLayout);
  browser->InsertItem(sessionRow, sessionHeading);
  sessionHeading->SetContainerOpen(true);
  if (sessionHeading->IsExpanded()) sessionRow->HandleNotification(TDataBrowserItem::kNotifyParentOpened);
  auto* sessionView = dynamic_cast<TObservingListView*>(sessionRow->GetView());
  if (sessionView != nullptr) {
    sessionView->fPlannerPanel = this;
    fSessionBrowser = dynamic_cast<TSessionBrowser*>(sessionView->FindPaneByID(TObservingListView::kSessionPane));
    if (fSessionBrowser != nullptr) fSessionBrowser->fPlannerPanel = this;
  }

  // The session browser has its columns before the lists load and the first list fills it.
  if (sessionView != nullptr) sessionView->SetScene(scene);
  if (listsView != nullptr) listsView->SetScene(scene);
  browser->SetDisclosureColumn(kNameColumn);
  browser->SetSortColumn(kNameColumn);
}

bool TNeoPlannerPanel::SessionBrowserShown() const {
  return fSessionBrowser != nullptr && fSessionBrowser->IsVisible();
}

void TNeoPlannerPanel::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() != msg_DateWasSet) return;
  // Both conditions must hold, so a hidden session browser costs no redraw when the date changes,
  // and the counter below counts only real refreshes.
  if (!gScenePreferences.fInfoPanelAutoRefresh || !SessionBrowserShown()) return;
  ++fSessionRedraws;
  fSessionBrowser->Refresh();
}

long TNeoPlannerPanel::CountLists() {
  return fObservingListsBrowser != nullptr ? long(fObservingListsBrowser->GetItems().GetCount()) : 0;
}

// Positions start at 1. When no list is found the result is false and name keeps its old value.
bool TNeoPlannerPanel::GetListName(long position, LStr255& name) {
  TObservingListItem* list = fObservingListsBrowser != nullptr ? fObservingListsBrowser->GetListAt(position) : nullptr;
  if (list == nullptr) return false;
  name = list->GetName();
  return true;
}

void TNeoPlannerPanel::CreateNewList(const TSelection* selection) {
  if (fObservingListsBrowser != nullptr) fObservingListsBrowser->CreateNewObservingList(selection);
}

// True means that a list was found and the selection was handed to it; the outcome of the adding
// itself is not reported.
bool TNeoPlannerPanel::AddToList(long position, const TSelection* selection) {
  TObservingListItem* list = fObservingListsBrowser != nullptr ? fObservingListsBrowser->GetListAt(position) : nullptr;
  if (list == nullptr || selection == nullptr) return false;
  fObservingListsBrowser->AddSelectionToList(list, selection);
  return true;
}
