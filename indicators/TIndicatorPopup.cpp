/*
 * Builds the group button's menu from a small table and hands the chosen command to the group row.
 * The commands in the table are the group's own constants, so a choice needs no translation on its
 * way to DoCommand.
 */
#include "indicators/TIndicatorPopup.h"

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "framework/LMenu.h"
#include "indicators/TIndicatorGroupItem.h"

namespace {
constexpr SInt16 kMenuID = 131;
constexpr SInt16 kMenuStrings = 10044;
constexpr SInt32 kHeadingCommand = 878;
constexpr SInt16 kHeadingItem = 56;

struct Entry {
  SInt32 command;
  SInt16 item;  // of string list 10044
};
// The order here is the order in the menu. The string items do not follow it, so each entry names
// its own.
constexpr Entry kEntries[] = {
    {TIndicatorGroupItem::kNewCircle, 42},
    {TIndicatorGroupItem::kNewRectangle, 41},
    {TIndicatorGroupItem::kNewTelrad, 44},
    {TIndicatorGroupItem::kNewRigelQuickfinder, 43},
};
}  // namespace

TIndicatorPopup::TIndicatorPopup(TIndicatorGroupItem* group) : TPopupHelper(kMenuID, 1, nullptr), fGroupItem(group) {}

void TIndicatorPopup::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  menu->InsertCommand(LStr255(kMenuStrings, kHeadingItem), kHeadingCommand, menu->CountItems());
  // Menu items count from 1, so after the insertion the count is the number of the heading just
  // added.
  menu->DisableItem(menu->CountItems());
  for (const Entry& entry : kEntries) {
    LStr255 text(kMenuStrings, entry.item);
    UStrings::AddMenuIndentToString(text);
    menu->InsertCommand(text, entry.command, menu->CountItems());
  }
}

bool TIndicatorPopup::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  // The group gets the command whatever the base class returned.
  if (fGroupItem != nullptr) fGroupItem->DoCommand(command);
  return true;
}
