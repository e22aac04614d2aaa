// The planner's criteria menus: made once, by the first planner view that needs each, and
// shared by all of them for the rest of the run. The type menu alone changes: it lists the
// object kinds of the chosen database.

#include "equipment/TTelescope.h"
#include "find/TFindPanel.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "observing/planner/TPlannerView.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TTypeMenuItem.h"

namespace {

// Larger than any item count these menus reach, so each insertion lands at the end and the order
// of the calls is the order of the menu.
constexpr SInt16 kAtEnd = 32760;
constexpr SInt16 kPlannerFindStrings = 10004, kConstellationNames = 9500;
constexpr SInt16 kTextSearchMenuID = 732, kMagnitudeMenuID = 1336, kDatabaseMenuID = 1337, kConstellationMenuID = 1338,
                 kTypeMenuID = 1339, kVisibilityMenuID = 1344, kAltitudeMenuID = 1348, kVisibilityDateMenuID = 1349;
constexpr SInt32 kConstellationCount = 89;

LStr255 Text(SInt16 list, SInt16 item) { return LStr255(list, item); }

LMenu* NewMenu(SInt16 id) { return new LMenu(id, LStr255()); }

void Add(LMenu* menu, const LStr255& text, CommandT command) { menu->InsertCommand(text, command, kAtEnd); }

// A heading has command 0 and is disabled, so it cannot be chosen. CountItems gives the index of
// the item just added, which is why disabling must follow at once.
void AddHeading(LMenu* menu, SInt16 item) {
  Add(menu, Text(kPlannerFindStrings, item), 0);
  menu->DisableItem(menu->CountItems());
}

// Indents a copy of the name, leaving the shared item's own text unchanged. The item's kind
// becomes the command, which SetTypesForDatabase later uses to find the item again. Items of a
// group that is never asked for do not appear in the menu.
void AddGroup(LMenu* menu, const std::vector<TDatabaseMenuItem*>& items, SInt32 group) {
  for (TDatabaseMenuItem* item : items) {
    if (item->fGroup != group) continue;
    LStr255 name(item->fName);
    UStrings::AddMenuIndentToString(name);
    Add(menu, name, item->fKind);
  }
}

}  // namespace

LMenu* TPlannerView::sDatabaseMenu = nullptr;
LMenu* TPlannerView::sConstellationMenu = nullptr;
LMenu* TPlannerView::sMagnitudeMenu = nullptr;
LMenu* TPlannerView::sTypeMenu = nullptr;
LMenu* TPlannerView::sTextSearchTypeMenu = nullptr;
LMenu* TPlannerView::sVisibilityMenu = nullptr;
LMenu* TPlannerView::sAltitudeMenu = nullptr;
LMenu* TPlannerView::sVisibilityDateMenu = nullptr;

// The only criteria menu with its unrestricted choice at the end, so FinishCreateSelf selects that
// one by command.
LMenu* TPlannerView::GetTextSearchTypeMenu() {
  if (sTextSearchTypeMenu == nullptr) {
    LMenu* menu = NewMenu(kTextSearchMenuID);
    Add(menu, Text(kPlannerFindStrings, 27), 8960);
    Add(menu, Text(kPlannerFindStrings, 28), 8961);
    Add(menu, Text(kPlannerFindStrings, 29), 8962);
    Add(menu, Text(kPlannerFindStrings, 30), 8964);
    menu->InsertSeparator(kAtEnd);
    Add(menu, Text(kPlannerStrings, 20), kAnyName);
    sTextSearchTypeMenu = menu;
  }
  return sTextSearchTypeMenu;
}

LMenu* TPlannerView::GetAltitudeMenu() {
  if (sAltitudeMenu == nullptr) {
    LMenu* menu = NewMenu(kAltitudeMenuID);
    Add(menu, Text(kPlannerStrings, 16), kNoAltitude);
    // The separator takes an index of its own: no altitude is item 1 and the minimum altitude item
    // 3. Popup values must therefore be turned into commands through the menu.
    menu->InsertSeparator(kAtEnd);
    Add(menu, Text(kPlannerStrings, 17), kMinimumAltitude);
    sAltitudeMenu = menu;
  }
  return sAltitudeMenu;
}

LMenu* TPlannerView::GetVisibilityMenu() {
  if (sVisibilityMenu == nullptr) {
    LMenu* menu = NewMenu(kVisibilityMenuID);
    Add(menu, Text(kPlannerStrings, 14), kNoWindow);
    menu->InsertSeparator(kAtEnd);
    Add(menu, Text(kPlannerStrings, 13), kHoursWindow);
    Add(menu, Text(kPlannerStrings, 15), kNightWindow);
    sVisibilityMenu = menu;
  }
  return sVisibilityMenu;
}

LMenu* TPlannerView::GetVisibilityDateMenu() {
  if (sVisibilityDateMenu == nullptr) {
    LMenu* menu = NewMenu(kVisibilityDateMenuID);
    Add(menu, Text(kPlannerStrings, 18), kDateOff);
    menu->InsertSeparator(kAtEnd);
    Add(menu, Text(kPlannerStrings, 19), kDateOn);
    sVisibilityDateMenu = menu;
  }
  return sVisibilityDateMenu;
}

LMenu* TPlannerView::GetConstellationMenu() {
  if (sConstellationMenu == nullptr) {
    LMenu* menu = NewMenu(kConstellationMenuID);
    Add(menu, Text(kPlannerStrings, 2), kAnyConstellationCommand);
    menu->InsertSeparator(kAtEnd);
    // The names are the odd items of the string list, and the commands run without gaps: index 0
    // reads item 1 and gets 8800, index 88 reads item 177 and gets 8888, still below the command
    // for any constellation.
    for (SInt32 i = 0; i < kConstellationCount; ++i)
      Add(menu, Text(kConstellationNames, SInt16(1 + 2 * i)), kFirstConstellation + i);
    sConstellationMenu = menu;
  }
  return sConstellationMenu;
}

LMenu* TPlannerView::GetMagnitudeMenu() {
  if (sMagnitudeMenu == nullptr) {
    LMenu* menu = NewMenu(kMagnitudeMenuID);
    Add(menu, Text(kPlannerStrings, 12), kNoMagnitude);
    menu->InsertSeparator(kAtEnd);
    Add(menu, Text(kPlannerStrings, 13), kMagnitudeRange);
    // The command is the telescope's 1-based place in sTelescopes. Empty places are skipped but
    // counted: with a telescope, an empty place and another telescope, the commands are 1 and 3.
    // The texts are fixed when the menu is made, so later changes to the telescopes show only
    // after DisposeMenus.
    CommandT n = 1;
    for (const auto& telescope : TTelescope::sTelescopes) {
      if (telescope == nullptr) {
        ++n;
        continue;
      }
      LStr255 text = Text(kPlannerStrings, 7), limit;
      TTelescope::GetLimitingMagnitude(telescope->GetAperture(), telescope->GetFocalRatio(), limit);
      text.ReplaceArg(1, telescope->GetName());
      text.ReplaceArg(2, limit);
      Add(menu, text, n++);
    }
    sMagnitudeMenu = menu;
  }
  return sMagnitudeMenu;
}

LMenu* TPlannerView::GetTypeMenu() {
  // Made empty; SetTypesForDatabase fills it and refills it at each change of database.
  if (sTypeMenu == nullptr) sTypeMenu = NewMenu(kTypeMenuID);
  return sTypeMenu;
}

LMenu* TPlannerView::GetDatabaseMenu() {
  if (sDatabaseMenu == nullptr) {
    LMenu* menu = NewMenu(kDatabaseMenuID);
    const std::vector<TDatabaseMenuItem*>& items = TFindPanel::GetDatabaseMenuItems();
    Add(menu, Text(kPlannerStrings, 1), kEveryDatabase);
    menu->InsertSeparator(kAtEnd);
    AddHeading(menu, 18);
    AddGroup(menu, items, 2000);
    menu->InsertSeparator(kAtEnd);
    AddHeading(menu, 19);
    AddGroup(menu, items, 5000);
    menu->InsertSeparator(kAtEnd);
    AddHeading(menu, 20);
    AddGroup(menu, items, 0);
    menu->InsertSeparator(kAtEnd);
    AddHeading(menu, 22);
    AddGroup(menu, items, 4000);
    bool custom = false;
    // The custom group gets its heading only when it has items; the four groups above show theirs
    // even when empty.
    for (TDatabaseMenuItem* item : items) custom = custom || item->fGroup == 4500;
    if (custom) {
      menu->InsertSeparator(kAtEnd);
      AddHeading(menu, 21);
      AddGroup(menu, items, 4500);
    }
    sDatabaseMenu = menu;
  }
  return sDatabaseMenu;
}

// The planners' popups were handed these same menus, so call this only when no planner view is
// open. Menus never made are null, which delete accepts.
void TPlannerView::DisposeMenus() {
  for (LMenu** menu : {&sDatabaseMenu, &sConstellationMenu, &sMagnitudeMenu, &sTypeMenu, &sTextSearchTypeMenu,
                       &sVisibilityMenu, &sAltitudeMenu, &sVisibilityDateMenu}) {
    delete *menu;
    *menu = nullptr;
  }
}

void TPlannerView::SetTypesForDatabase(SInt32 database) {
  LMenu* menu = GetTypeMenu();
  // Removed from the end, because removing an item moves the later ones down: going upward, item 2
  // would become item 1 and be skipped.
  for (SInt16 i = menu->CountItems(); i >= 1; --i) menu->RemoveItem(i);
  // The availability marks are shared by all users of the type items, so those left from the
  // previous database must be cleared before new ones are set.
  for (TTypeMenuItem* item : TTypeMenuItem::GetMenuItems()) item->SetAvailable(false);
  if (database == kEveryDatabase) {
    if (TLHList* registry = TLHList::GetApplicationRegistry()) registry->AddAvailableTypes();
  } else {
    // The first item of this kind decides. Without a layer handler to name its types, the database
    // offers just the any-type entry; a number that matches no item leaves the menu empty.
    for (TDatabaseMenuItem* item : TFindPanel::GetDatabaseMenuItems()) {
      if (item->fKind != database) continue;
      if (item->fLayerHandler != nullptr)
        item->fLayerHandler->AddAvailableTypes();
      else
        TTypeMenuItem::TurnKindOn(kAnyObjectType);
      break;
    }
  }
  for (TTypeMenuItem* item : TTypeMenuItem::GetMenuItems())
    if (item->IsAvailable()) Add(menu, item->GetName(), item->GetCommand());
  if (auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kTypePane))) {
    // Setting the menu again recomputes the popup's range from its items.
    popup->SetMenu(menu, false);
    // The old index could point to another type or past the end of the new list, so the choice
    // goes back to the first item.
    popup->SetValue(1);
    popup->Refresh();
  }
}
