/*
 * Builds the favourites list of a sky window and feeds it from the favourites folder. CreatePanel
 * nests a browser in a scroller in the panel, but the list stays without columns and rows until
 * SetScene hands over a scene. Columns are set up once, while the folder is listed again for each
 * scene that is set. The browser has the panel as its commander, so keys travel from panel to
 * browser and may come back, which fForwardingKey guards against.
 */
#include "observing/favourites/TGoFilePanel.h"

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LScrollerView.h"
#include "observing/favourites/TCVFDataReader.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoFileItem.h"
#include "observing/favourites/TGoMediaFileDataReader.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// Column titles: string list 10282, items 19 to 25 (the check box's: 10155, item 85; the info
// column's name in the column menus: 10155, item 26).
constexpr SInt16 kFavouritesStrings = 10282;
constexpr SInt16 kColumnStrings = 10155, kInfoTitleItem = 26, kResetTitleItem = 85;

// One row of the table that AddColumns walks; widths are in the order minimum, maximum, starting
// width. The info column has 25 for all three, so its width is fixed, while the name column starts
// at 180 and may range from 25 to 400.
struct FavouriteColumn {
  DataBrowserPropertyID fID;
  SInt16 fTitleItem;
  SInt16 fMinimum, fMaximum, fWidth;
};
constexpr FavouriteColumn kColumns[] = {
    {TGoItem::kNameColumn, 19, 25, 400, 180},        {TGoItem::kInfoColumn, 20, 25, 25, 25},
    {TGoFileItem::kLocationColumn, 21, 25, 400, 200}, {TGoFileItem::kDateColumn, 22, 25, 200, 90},
    {TGoFileItem::kTimeColumn, 23, 25, 200, 80},      {TGoFileItem::kFlowColumn, 24, 25, 200, 70},
    {TGoFileItem::kRateColumn, 25, 25, 200, 70},
};
// The check box column's width: theme metric 50.
constexpr SInt32 kCheckBoxMetric = 50;

}  // namespace

TGoFilePanel::TGoFilePanel(const SPaneInfo& paneInfo, LCommander* superCommander)
    : TPanel(paneInfo, SViewInfo{}, superCommander) {}

TGoFilePanel::~TGoFilePanel() {
  // The readers must not read rows of a browser that goes.
  if (fBrowser == nullptr) return;
  // Either reader may not have been made yet, so each is tested by itself.
  if (TCVFDataReader::sSingleInstance != nullptr) TCVFDataReader::sSingleInstance->RemoveItemsForDataBrowser(fBrowser);
  if (TGoMediaFileDataReader::sSingleInstance != nullptr)
    TGoMediaFileDataReader::sSingleInstance->RemoveItemsForDataBrowser(fBrowser);
}

TGoFilePanel* TGoFilePanel::CreatePanel(const SPaneInfo& paneInfo, LView* superView, LCommander* superCommander) {
  auto* panel = new TGoFilePanel(paneInfo, superCommander);
  if (superView != nullptr) panel->PutInside(superView);
  // The scroller and browser keep the panel's size but sit at its origin: a panel placed at left
  // 200 still has its contents at left 0. Binding all four edges makes them grow and shrink with
  // it.
  SPaneInfo inside = paneInfo;
  inside.left = inside.top = 0;
  inside.bindLeft = inside.bindTop = inside.bindRight = inside.bindBottom = 1;
  auto* scroller = new LScrollerView(inside, SViewInfo{});
  scroller->PutInside(panel);
  auto* browser = new TGoFileBrowser(inside, SViewInfo{}, LStr255("Favourites"), panel);
  browser->SetPaneID(kBrowserPaneID);
  scroller->InstallView(browser);
  panel->fBrowser = browser;
  return panel;
}

void TGoFilePanel::AddColumns() {
  // The name column stands for the whole set: once it is there, a second scene adds no duplicate
  // columns.
  if (fBrowser == nullptr || fBrowser->FindColumn(TGoItem::kNameColumn) != nullptr) return;
  const TProduct* edition = TProduct::GetProduct(false);
  for (const FavouriteColumn& column : kColumns) {
    const LStr255 title(kFavouritesStrings, column.fTitleItem);
    // The info column is too narrow for a title, but the column menus name it.
    const LStr255 menuTitle = column.fID == TGoItem::kInfoColumn ? LStr255(kColumnStrings, kInfoTitleItem) : title;
    auto* info = new TColumnInfo(column.fID, title, menuTitle, column.fMinimum, column.fMaximum, column.fWidth, false, 0,
                                 false, false, true);
    // The rows draw their names, icons and folder triangles in the name column: without it a
    // favourite could be neither told apart nor opened out.
    if (column.fID == TGoItem::kNameColumn) info->fCanHide = false;
    fBrowser->AddColumn(info, true);
    if (column.fID == TGoItem::kInfoColumn && edition != nullptr && edition->GetIsADriftmarkProduct()) {
      // 16 is the width used if the theme supplies no metric. Minimum, maximum and width are then
      // all the same, so the check box column cannot be resized.
      SInt32 metric = 16;
      gGDI.GetThemeMetric(kCheckBoxMetric, &metric);
      const SInt16 width = SInt16(metric);
      const LStr255 reset(kColumnStrings, kResetTitleItem);
      auto* check = new TColumnInfo(TGoItem::kResetColumn, reset, reset, width, width, width, false, 0, false, false,
                                    false);
      fBrowser->AddColumn(check, false);
    }
  }
  // Both calls rely on the name column that the loop has just added. The result of FindColumn is
  // used without a test, so kColumns must keep that entry.
  fBrowser->SetDisclosureColumn(TGoItem::kNameColumn);
  fBrowser->FindColumn(TGoItem::kNameColumn)->fEditable = true;
}

void TGoFilePanel::SetScene(TScene* scene) {
  TPanel::SetScene(scene);
  if (fBrowser == nullptr) return;
  // The browser is told of a null scene too, and only then does the method stop: unbinding leaves
  // the columns in place.
  fBrowser->SetScene(scene);
  if (scene == nullptr) return;
  // Adjustment is put off while columns and rows arrive in bulk, and must be switched back on once
  // the list is built.
  fBrowser->SetDeferAdjustment(true);
  AddColumns();
  fBrowser->BuildFromGoFolder();
  fBrowser->SetDeferAdjustment(false);
}

void TGoFilePanel::HideSelf() {
  // An edit still open in a cell is ended before the panel disappears.
  if (fBrowser != nullptr) fBrowser->StopEditing();
  TPanel::HideSelf();
}

LCommander* TGoFilePanel::GetTargetWeShouldUse() { return fBrowser != nullptr ? static_cast<LCommander*>(fBrowser) : this; }

bool TGoFilePanel::HandleKeyPress(const EventRecord& event) {
  // A key the browser does not use can climb back to this panel as its commander. The flag then
  // sends it to LCommander instead of to the browser again, which would otherwise recurse without
  // end.
  if (fBrowser != nullptr && !fForwardingKey) {
    fForwardingKey = true;
    const bool handled = fBrowser->HandleKeyPress(event);
    fForwardingKey = false;
    return handled;
  }
  return LCommander::HandleKeyPress(event);
}
