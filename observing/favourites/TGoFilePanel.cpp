#include "observing/favourites/TGoPanelStandIn.h"

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "observing/favourites/TCVFDataReader.h"
#include "observing/favourites/TGoFileBrowser.h"
#include "observing/favourites/TGoFileItem.h"
#include "framework/LScrollerView.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// Column titles: string list 10282, items 19 to 25.
constexpr SInt16 kFavouritesStrings = 10282;

struct FavouriteColumn {
  DataBrowserPropertyID fID;
  SInt16 fTitleItem;
  SInt16 fWidth;
};
constexpr FavouriteColumn kColumns[] = {
    {TGoItem::kNameColumn, 19, 170},          {TGoItem::kInfoColumn, 20, 24},
    {TGoFileItem::kLocationColumn, 21, 140},  {TGoFileItem::kDateColumn, 22, 90},
    {TGoFileItem::kTimeColumn, 23, 80},       {TGoFileItem::kFlowColumn, 24, 70},
    {TGoFileItem::kRateColumn, 25, 80},
};

}  // namespace

TGoPanelStandIn::TGoPanelStandIn(const SPaneInfo& paneInfo, LCommander* superCommander)
    : TPanel(paneInfo, SViewInfo{}, superCommander) {}

TGoPanelStandIn::~TGoPanelStandIn() {
  // The reader must not read rows of a browser that goes.
  if (TCVFDataReader::sSingleInstance != nullptr && fBrowser != nullptr)
    TCVFDataReader::sSingleInstance->RemoveItemsForDataBrowser(fBrowser);
}

TGoPanelStandIn* TGoPanelStandIn::CreatePanel(const SPaneInfo& paneInfo, LView* superView, LCommander* superCommander) {
  auto* panel = new TGoPanelStandIn(paneInfo, superCommander);
  if (superView != nullptr) panel->PutInside(superView);
  SPaneInfo inside = paneInfo;
  inside.left = inside.top = 0;
  inside.bindLeft = inside.bindTop = inside.bindRight = inside.bindBottom = 1;
  auto* scroller = new LScrollerView(inside, SViewInfo{});
  scroller->PutInside(panel);
  auto* browser = new TGoFileBrowser(inside, SViewInfo{}, LStr255("Favourites"), panel);
  browser->SetPaneID(kBrowserPaneID);
  scroller->InstallView(browser);
  for (const FavouriteColumn& column : kColumns) {
    const LStr255 title(kFavouritesStrings, column.fTitleItem);
    browser->AddColumn(new TColumnInfo(column.fID, title, title, 16, 600, column.fWidth, false, 0, false, false, true), true);
  }
  browser->SetDisclosureColumn(TGoItem::kNameColumn);
  browser->FindColumn(TGoItem::kNameColumn)->fEditable = true;
  panel->fBrowser = browser;
  return panel;
}

void TGoPanelStandIn::SetScene(TScene* scene) {
  TPanel::SetScene(scene);
  if (fBrowser == nullptr) return;
  fBrowser->SetScene(scene);
  if (scene != nullptr) fBrowser->BuildFromGoFolder();
}

LCommander* TGoPanelStandIn::GetTargetWeShouldUse() { return fBrowser != nullptr ? static_cast<LCommander*>(fBrowser) : this; }

bool TGoPanelStandIn::HandleKeyPress(const EventRecord& event) {
  if (fBrowser != nullptr && !fForwardingKey) {
    fForwardingKey = true;
    const bool handled = fBrowser->HandleKeyPress(event);
    fForwardingKey = false;
    return handled;
  }
  return LCommander::HandleKeyPress(event);
}
