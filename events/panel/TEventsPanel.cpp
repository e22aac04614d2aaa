/*
 * Builds the events panel as one two-column browser with three groups, and keeps the views
 * embedded in its rows in step with the layout. FinishCreateSelf must work in order: the events
 * view comes first, because the information rows need its list and the searches group needs its
 * start situation. Afterwards the browser's overrides split the width between the columns and move
 * embedded views along with their rows. The panel hands its scene and its key input on to the
 * events view, which belongs to a row and so goes when the browser removes its rows.
 */
#include "events/panel/TEventsPanel.h"

#include "document/TSituation.h"
#include "events/TEventOptions.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TEventInfoItem.h"
#include "foundation/geometry/FRect.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "framework/LScrollerView.h"
#include "framework/UThemeDrawing.h"
#include "info/TViewDataBrowserItem.h"
#include "options/TGroupItem.h"
#include "platform/LException.h"
#include "render/TThemeManager.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TGroupHeading.h"

namespace {

constexpr SInt16 kNameTitle = 1;
using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr SInt16 kEventsGroupItem = 1, kInformationGroupItem = 2, kSearchesGroupItem = 3;
constexpr SInt32 kSearchesSortRank = 8000;

// The events view in the first group: it learns its panel when it is made.
class TEventViewItem : public TViewDataBrowserItem {
 public:
  TEventViewItem(SInt16 layout, TEventsPanel* panel) : TViewDataBrowserItem(layout), fPanel(panel) {}
  // The view learns its panel here, as soon as it is made, before FinishCreateSelf of the panel
  // has hold of it. A view of another type is left alone.
  void FinishCreateView(LView* view) override {
    if (auto* events = dynamic_cast<TEventBrowserView*>(view)) events->fPanel = fPanel;
  }

 private:
  TEventsPanel* fPanel;
};

}  // namespace

// ---------------------------------------------------------------- TEventsPanelBrowser

TEventsPanelBrowser::TEventsPanelBrowser(LStream* stream) : TDataBrowser(stream) {
  // One row holds the whole events view while the information rows are 18 high, so a single height
  // cannot serve.
  fVariableRowHeights = true;
  fSelectable = false;
  fStriped = false;
  fColumnsReorderable = false;
  fSaveColumnSettings = false;
}

TEventsPanelBrowser::~TEventsPanelBrowser() {
  // The rows (and the events view in the first) go while the panel is still whole.
  RemoveAllRows();
}

void TEventsPanelBrowser::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  // The inherited resize runs first, because the widths below are taken from the updated frame
  // size.
  TDataBrowser::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (widthDelta == 0) return;
  const SInt32 width = fFrameSize.width;
  SInt32 label = width / 2;
  if (width < 0 && (width % 2) != 0) ++label;
  // The columns are added by the panel's FinishCreateSelf, so a resize before that has no column
  // to set.
  if (TColumnInfo* column = FindColumn(kLabelColumn)) column->SetCurrentWidth(SInt16(label));
  // The value column gets the remainder, not a second half, so an odd width loses nothing: 301
  // splits into 150 and 151.
  if (TColumnInfo* column = FindColumn(kValueColumn)) column->SetCurrentWidth(SInt16(width - label));
}

void TEventsPanelBrowser::DrawBackground(const FRect& rect, SInt32) { DrawPanelBackground(rect); }

void TEventsPanelBrowser::AdjustImageSize(bool refreshHeader) {
  TDataBrowser::AdjustImageSize(refreshHeader);
  // While adjustment is deferred the embedded views stay where they are and the pass is not
  // counted.
  if (fDeferAdjustment) return;
  ++fLayoutPasses;
  AdjustImageSizeForItems(&fItems, refreshHeader);
}

// Walks the rows depth first, each parent before its children. Children of a collapsed row are
// skipped, so their views are not moved until a pass that finds the row expanded.
void TEventsPanelBrowser::AdjustImageSizeForItems(DataBrowserItemArray* rows, bool refresh) {
  if (rows == nullptr) return;
  // The array counts from 1, so the last index is the count itself.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (auto* view = dynamic_cast<TViewDataBrowserItem*>(row)) view->AdjustPanePositionToBrowserSize(refresh);
    if (row != nullptr && row->IsExpanded() && row->GetNumberOfChildren() > 0)
      AdjustImageSizeForItems(row->GetChildren(), refresh);
  }
}

// ---------------------------------------------------------------- TEventsPanel

TEventsPanel::TEventsPanel(LStream* stream) : TPanel(stream) {}

TEventsPanel::~TEventsPanel() = default;

void TEventsPanel::FinishCreateSelf() {
  TPanel::FinishCreateSelf();
  fPanelBrowser = dynamic_cast<TEventsPanelBrowser*>(FindPaneByID(kBrowserPane));
  ThrowIfNil_(fPanelBrowser);
  fPanelBrowser->fPanel = this;
  // The wrapping comes before the frame size is read below, so the column widths are worked out
  // from the browser as it stands inside the scroller.
  PutBrowserInsideScroller();
  // This lasts to the end of the method, so it covers all the insertions below.
  StDataBrowserDeferAdjustment defer(fPanelBrowser);
  fPanelBrowser->fReserveDisclosureSpace = false;
  fPanelBrowser->RefreshWithHeader();

  const LStr255 nameTitle(kColumnTitles, kNameTitle), nameHelp(kColumnHelp, kNameTitle);
  SDimension16 size;
  fPanelBrowser->GetFrameSize(size);
  // The same split as in ResizeFrameBy: half for the labels, the remainder for the values.
  const SInt16 label = SInt16(size.width / 2);
  fPanelBrowser->AddColumn(new TColumnInfo(TEventsPanelBrowser::kLabelColumn, nameTitle, nameHelp, 180, 180, label,
                                           false, 0, true, true, true),
                           false);
  fPanelBrowser->AddColumn(new TColumnInfo(TEventsPanelBrowser::kValueColumn, nameTitle, nameHelp, 200, 200,
                                           SInt16(size.width - label), false, 0, false, false, true),
                           false);
  fPanelBrowser->fDeleteAllowed = false;
  fPanelBrowser->fTypeAheadEnabled = false;
  fPanelBrowser->fStriped = false;
  fPanelBrowser->SetDisclosureColumn(TEventsPanelBrowser::kLabelColumn);

  // 1. The events view.
  auto* events = new TGroupHeading(LStr255(kPanelStrings, kEventsGroupItem), TEventsPanelBrowser::kLabelColumn);
  fPanelBrowser->InsertItem(events, nullptr);
  auto* viewRow = new TEventViewItem(TProduct::GetProduct(true)->GetEventsViewID(), this);
  fPanelBrowser->InsertItem(viewRow, events);
  events->SetContainerOpen(true);
  // The view has to exist before the next lines read it, so the row is told directly that its
  // parent is open.
  if (events->IsExpanded()) viewRow->HandleNotification(TDataBrowserItem::kNotifyParentOpened);
  fEventBrowserView = dynamic_cast<TEventBrowserView*>(viewRow->GetView());
  // A layout that yields no events view stops the creation here, since both groups below depend on
  // it.
  ThrowIfNil_(fEventBrowserView);
  fEventBrowserView->fPanel = this;

  // 2. The information rows about the selected event.
  auto* information =
      new TGroupHeading(LStr255(kPanelStrings, kInformationGroupItem), TEventsPanelBrowser::kLabelColumn);
  fPanelBrowser->InsertItem(information, nullptr);
  auto* list = dynamic_cast<TEventsBrowser*>(fEventBrowserView->FindPaneByID(TEventBrowserView::kBrowserPane));
  ThrowIfNil_(list);
  list->SetInfoBrowser(fPanelBrowser, 0.0, 0.0);
  // These rows keep a plain pointer to the list, which lives inside the events view of the first
  // group. They must not be used once that view is gone.
  for (TEventInfoItem* row : TEventInfoItem::MakeInformationRows(list)) fPanelBrowser->InsertItem(row, information);
  information->SetContainerOpen(true);

  // 3. The searches of the view's start situation, with their check boxes.
  auto* searches = new TGroupItem(TEventOptions::kEventOptionsID, fEventBrowserView->fStartSituation,
                                  LStr255(kPanelStrings, kSearchesGroupItem), kSearchesSortRank);
  // The group works on the view's own start situation, not on the scene's, so its check boxes
  // concern the searches of this panel. The situation remains the view's property.
  fPanelBrowser->InsertItem(searches, nullptr);
  searches->SetContainerOpen(true);
}

// The three groups together are taller than a window of ordinary height: a vertical bar
// reaches the searches below the list and the information rows. The rows never grow wider
// than the panel, so no horizontal bar takes room from them.
void TEventsPanel::PutBrowserInsideScroller() { LScrollerView::WrapView(fPanelBrowser, false); }

void TEventsPanel::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  // The view is null until FinishCreateSelf has made it; before that only the panel itself records
  // the scene.
  if (fEventBrowserView != nullptr) fEventBrowserView->SetScene(scene);
}

LCommander* TEventsPanel::GetTargetWeShouldUse() { return fEventBrowserView; }
