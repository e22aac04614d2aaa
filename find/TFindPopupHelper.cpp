/*
 * Fills the find panel's pop-up and carries out a choice from it. An item's command number is the
 * database kind itself, so what BuildPopup stores as a command can go unchanged into the panel's
 * query in DoPopup. Selections come from the scene's situation, which may be absent, or from the
 * recent list, which needs no scene. A choice replaces the panel's rows, and the status pane is
 * updated last.
 */
#include "find/TFindPopupHelper.h"

#include "document/TSituation.h"
#include "framework/LMenu.h"
#include "scene/TScene.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSelectionList.h"
#include "find/TFindPanel.h"

namespace {

constexpr SInt16 kAllDatabasesText = 12;
constexpr SInt16 kSelectionsHeading = 23;
constexpr SInt16 kSituationSelectionsText = 24;
constexpr SInt16 kRecentSelectionsText = 25;
constexpr UInt16 kDatabaseCheckMark = 18;
constexpr UInt8 kIndent = 3;  // spaces before an item under a heading

struct Group {
  SInt32 group;
  SInt16 heading;
  bool onlyWhenFilled;
};
// The menu follows this table's order, whatever order the database list has. Only the custom
// heading disappears when its group is empty; the other four stay even without a database below
// them.
constexpr Group kGroups[] = {{kDatabaseGroupSolarSystem, 18, false},
                             {kDatabaseGroupConstellations, 19, false},
                             {kDatabaseGroupStars, 20, false},
                             {kDatabaseGroupDeepSky, 22, false},
                             {kDatabaseGroupCustom, 21, true}};

LStr255 Indented(const LStr255& text) {
  LStr255 out;
  for (UInt8 i = 0; i < kIndent; ++i) out.Append(' ');
  out.Append(text);
  return out;
}

// The item goes in after the last one, so the count taken afterwards is its index, which callers
// use to mark or disable it.
SInt16 Append(LMenu* menu, const LStr255& text, CommandT command) {
  menu->InsertCommand(text, command, menu->CountItems());
  return menu->CountItems();
}

void AppendHeading(LMenu* menu, SInt16 text) {
  menu->InsertSeparator(menu->CountItems());
  menu->DisableItem(Append(menu, LStr255(kFindStrings, text), cmd_Nothing));
}

}  // namespace

TFindPopupHelper::TFindPopupHelper(TFindPanel* panel) : TPopupHelper(131, true, nullptr), fPanel(panel) {}

void TFindPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || fPanel == nullptr) return;
  const SInt32 kind = fPanel->GetQuery().fQueryKind;
  const SInt16 all = Append(menu, LStr255(kFindStrings, kAllDatabasesText), kSearchAllDatabases);
  if (kind == kSearchAllDatabases) menu->SetItemMark(all, kDatabaseCheckMark);
  const auto& databases = TFindPanel::GetDatabaseMenuItems();
  for (const Group& g : kGroups) {
    bool filled = false;
    // The whole list is scanned first because the heading has to be appended before the items
    // under it.
    for (TDatabaseMenuItem* item : databases) filled = filled || item->fGroup == g.group;
    if (g.onlyWhenFilled && !filled) continue;
    AppendHeading(menu, g.heading);
    for (TDatabaseMenuItem* item : databases) {
      if (item->fGroup != g.group) continue;
      const SInt16 index = Append(menu, Indented(item->fName), item->fKind);
      if (item->fKind == kind) menu->SetItemMark(index, kDatabaseCheckMark);
    }
  }
  AppendHeading(menu, kSelectionsHeading);
  TScene* scene = fPanel->GetScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  const SInt16 selections =
      Append(menu, Indented(LStr255(kFindStrings, kSituationSelectionsText)), kSituationSelectionsDatabase);
  // An empty list keeps its place in the menu but can't be chosen.
  if (situation == nullptr || situation->GetNumberOfSelections() == 0) menu->DisableItem(selections);
  const SInt16 recent = Append(menu, Indented(LStr255(kFindStrings, kRecentSelectionsText)), kRecentSelectionsDatabase);
  if (TSituation::GetRecentSelections().GetCount() == 0) menu->DisableItem(recent);
}

bool TFindPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (fPanel == nullptr) return true;
  // The kind must be set before FullSearch, which reads it to choose between the solar system tree
  // and a search through the layers.
  fPanel->GetQuery().SetQueryKind(command);
  TScene* scene = fPanel->GetScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  // The two selection lists are shown as they stand, without regard to the typed text. Without a
  // situation a null list is passed, which just empties the rows.
  if (command == kSituationSelectionsDatabase)
    fPanel->AddSelectionsFromPassedList(situation != nullptr ? &situation->GetSelections() : nullptr);
  else if (command == kRecentSelectionsDatabase)
    fPanel->AddSelectionsFromPassedList(&TSituation::GetRecentSelections());
  else
    fPanel->FullSearch();
  fPanel->GetQuery().StopSpinningChasingArrows();
  fPanel->DoStatusPane();
  return true;
}
