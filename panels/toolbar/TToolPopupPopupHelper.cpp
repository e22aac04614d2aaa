/*
 * Offers the tools as menu items and makes the chosen one current in TTools. BuildPopup walks
 * kItems, which fixes the order of the rows, and leaves out tools that are not available. DoPopup
 * gets the tool back from the command through the separate table in ToolOfCommand, so a command
 * must stand for the same tool in both tables.
 */
#include "panels/toolbar/TToolPopupPopupHelper.h"

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "panels/toolbar/TTools.h"

namespace {

constexpr SInt16 kUnusedMenuID = 131;
constexpr short kMenuTexts = 10022;
constexpr UInt16 kMarkCharacter = 18;

struct Item {
  short text;  // 0: a separator
  SInt32 command;
  UInt8 tool;
};

constexpr Item kItems[] = {
    {15, 1000, TTools::kAutomatic}, {0, 0, 0},
    {20, 1005, TTools::kSeparation}, {16, 1001, TTools::kArrow},
    {18, 1003, TTools::kConstellationSelector}, {17, 1002, TTools::kGrabber},
    {29, 1009, TTools::kVRTracker}, {19, 1004, TTools::kLocationScroller},
    {21, 1006, TTools::kZoom},
};

}  // namespace

TToolPopupPopupHelper::TToolPopupPopupHelper() : TPopupHelper(kUnusedMenuID, 1, nullptr) {}

UInt8 TToolPopupPopupHelper::ToolOfCommand(SInt32 command) {
  // Indexed by command - 1000, so the order matters: 1005 gives index 5, the separation tool.
  // Commands 1007 and 1008 are accepted too, although kItems has no rows for them.
  constexpr UInt8 kTools[] = {TTools::kAutomatic,  TTools::kArrow,
                              TTools::kGrabber,    TTools::kConstellationSelector,
                              TTools::kLocationScroller, TTools::kSeparation,
                              TTools::kZoom,       TTools::kCommandControlSelection,
                              TTools::kShiftOptionSelection, TTools::kVRTracker};
  if (command < 1000 || command > 1009) return TTools::kNoTool;
  return kTools[command - 1000];
}

void TToolPopupPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  const UInt8 chosen = TTools::GetInstance()->GetCurrentToolUnmodified();
  const bool dome = TProduct::GetProduct(true)->GetIsADomeProduct();
  for (const Item& item : kItems) {
    if (item.text == 0) {
      menu->InsertSeparator(menu->CountItems());
      continue;
    }
    if (item.tool == TTools::kVRTracker && dome) continue;
    if (!TTools::IsToolAvailable(item.tool)) continue;
    menu->InsertCommand(LStr255(kMenuTexts, item.text), item.command, menu->CountItems());
    // The new item went in at the end, so the count is now its position.
    menu->SetItemMark(menu->CountItems(), item.tool == chosen ? kMarkCharacter : 0);
  }
}

bool TToolPopupPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  const UInt8 tool = ToolOfCommand(command);
  if (tool != TTools::kNoTool) TTools::GetInstance()->SetCurrentTool(tool);
  // True also for a command outside 1000 to 1009, for which no tool is set here.
  return true;
}
