/*
 * Builds the panel's views and fills the tree from a situation. CreateOptionsPanel nests a browser
 * in a scroller in the panel; SetScene later calls BuildTree, which finds that browser by its pane
 * ID and keeps it in fBrowser. Key handling and FindGroup depend on that pointer, so before the
 * first BuildTree keys go to LCommander and no group is found.
 */
#include "options/TOptionsPanel.h"

#include <algorithm>
#include <vector>

#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "framework/LScrollerView.h"
#include "scene/TScene.h"
#include "ui/browser/TColumnInfo.h"
#include "options/TGroupItem.h"
#include "options/TOptionItemComparator.h"
#include "options/TOptionsBrowser.h"
#include "options/UOptionRows.h"

namespace {

// Column titles (string list 10155) and their menu titles (10205), by the same index.
constexpr SInt16 kColumnMenuStrings = 10205;
// The group pop-up button's width, pixels.
constexpr SInt16 kPopupButtonWidth = 16;

// One fixed top-level row. With childrenNow false, BuildTree inserts the row but does not ask it
// for its children.
struct Group {
  SInt32 number;
  SInt16 nameItem;  // of string list 10167
  SInt32 sortOrder;
  bool childrenNow;
};
// In the order they are inserted; the sort orders put constellations before deep space.
constexpr Group kGroups[] = {
    {TOptionsPanel::kGuidesGroup, 1, 3000, true},        {TOptionsPanel::kBackgroundGroup, 12, 3050, true},
    {TOptionsPanel::kSolarSystemGroup, 2, 3100, true},   {TOptionsPanel::kStarsGroup, 3, 3200, true},
    {TOptionsPanel::kDeepSpaceGroup, 4, 3300, true},     {TOptionsPanel::kLandscapesGroup, 6, 3500, true},
    {TOptionsPanel::kConstellationsGroup, 5, 3250, false},
};

TColumnInfo* Column(UInt32 id, SInt16 titleItem, SInt16 minimum, SInt16 maximum, SInt16 width, bool repeatable,
                    bool spans) {
  return new TColumnInfo(id, LStr255(TOptionItem::kColumnTitleStrings, titleItem),
                         LStr255(kColumnMenuStrings, titleItem), minimum, maximum, width, false, 0, repeatable, spans,
                         true);
}

}  // namespace

TOptionsPanel::TOptionsPanel(LStream* stream) : TPanel(stream) {}

TOptionsPanel::TOptionsPanel(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander)
    : TPanel(paneInfo, viewInfo, superCommander) {}

TOptionsPanel::~TOptionsPanel() = default;

TOptionsPanel* TOptionsPanel::CreateOptionsPanel(const SPaneInfo& paneInfo, LView* superView,
                                                 LCommander* superCommander) {
  auto* panel = new TOptionsPanel(paneInfo, SViewInfo{}, superCommander);
  if (superView != nullptr) panel->PutInside(superView);
  SPaneInfo inside = paneInfo;
  // The copy is placed at the panel's own origin and bound on all four sides; the scroller and the
  // browser both use it.
  inside.left = inside.top = 0;
  inside.bindLeft = inside.bindTop = inside.bindRight = inside.bindBottom = 1;
  auto* scroller = new LScrollerView(inside, SViewInfo{});
  scroller->PutInside(panel);
  auto* browser = new TOptionsBrowser(inside, SViewInfo{}, panel);
  // BuildTree looks the browser up by this ID, so without it the panel would have no tree.
  browser->SetPaneID(kBrowserPaneID);
  scroller->InstallView(browser);
  return panel;
}

bool TOptionsPanel::HandleKeyPress(const EventRecord& event) {
  // The tree hands keys it does not take back up its chain, which passes through here.
  if (fBrowser != nullptr && !fForwardingKey) {
    // Without the flag, a key the tree refuses would be sent to it again and again; on its second
    // pass it goes to LCommander instead.
    fForwardingKey = true;
    const bool handled = fBrowser->HandleKeyPress(event);
    fForwardingKey = false;
    return handled;
  }
  return LCommander::HandleKeyPress(event);
}

// Searches the top level only. The cast gives null for rows that are not groups, so option sets
// listed beside the groups are passed over.
TGroupItem* TOptionsPanel::FindGroup(SInt32 group) const {
  if (fBrowser == nullptr) return nullptr;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    auto* item = dynamic_cast<TGroupItem*>(row);
    if (item != nullptr && item->GetGroupType() == group) return item;
  }
  return nullptr;
}

void TOptionsPanel::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) return;
  BuildTree(scene->GetSituation());
}

void TOptionsPanel::BuildTree(TSituation* situation) {
  // Looked up afresh on each build; a failed lookup also clears the old pointer.
  fBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowserPaneID));
  if (fBrowser == nullptr) return;
  // A panel given another scene shows that scene's tree alone.
  fBrowser->RemoveAllRows();
  fBrowser->RemoveAllColumns();
  // Paired with the call at the end of this method, so a return added in between would leave
  // adjustment deferred.
  fBrowser->SetDeferAdjustment(true);
  fBrowser->fWidenDisclosureColumn = false;
  fBrowser->RefreshWithHeader();
  fBrowser->fDisclosureGap = 0;
  fBrowser->SetComparator(new TOptionItemComparator, true);

  const SInt16 infoWidth = kPopupButtonWidth + 10;
  SDimension16 frame{0, 0};
  fBrowser->GetFrameSize(frame);
  // The 120 covers the brightness (50) and labels (70) columns. A frame 400 wide leaves 400 - 26 -
  // 120 = 254 for names; one 100 wide would give -46, which is raised to 4, the column's minimum.
  const SInt16 nameWidth = SInt16(std::clamp<SInt32>(frame.width - infoWidth - 120, 4, 1000));
  fBrowser->AddColumn(Column(TOptionItem::kNameColumn, 1, 4, 1000, nameWidth, true, true), false);
  fBrowser->AddColumn(Column(TOptionItem::kBrightnessColumn, 59, 30, 400, 50, false, false), false);
  fBrowser->AddColumn(Column(TOptionItem::kLabelColumn, 16, 70, 70, 70, true, true), false);
  fBrowser->AddColumn(Column(TOptionItem::kInfoColumn, 26, infoWidth, infoWidth, infoWidth, false, true), false);
  fBrowser->SetDisclosureColumn(TOptionItem::kNameColumn);

  for (const Group& g : kGroups) {
    auto* row = new TGroupItem(g.number, situation, LStr255(TOptionItem::kOptionNameStrings, g.nameItem), g.sortOrder);
    // The group joins the tree first and is asked for its children afterwards.
    fBrowser->InsertItem(row, nullptr);
    if (g.childrenNow) row->AddChildren();
  }
  if (situation != nullptr && situation->GetOptionsList() != nullptr) {
    // Copied first, so that the loop holds no iterators into the situation's list while rows are
    // being made.
    const std::vector<TOptions*> sets(situation->GetOptionsList()->begin(), situation->GetOptionsList()->end());
    for (TOptions* options : sets) UOptionRows::AddListItems(options, situation, fBrowser, kTopLevelGroup, nullptr);
  }
  // Checked only after the groups and the top-level sets have been added, when the number of
  // children is settled for this build. The pointer must not be used after the removal.
  if (TGroupItem* landscapes = FindGroup(kLandscapesGroup); landscapes != nullptr && landscapes->GetNumberOfChildren() == 0)
    fBrowser->RemoveItem(landscapes);
  fBrowser->SetDeferAdjustment(false);
}
