// TDataBrowser: commands, the Columns menu, and the keyboard target.

#include "ui/browser/TDataBrowser.h"

#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// Handles the browser's menu commands and fills the Columns menu on demand. A status request for
// that menu builds it with one item per column, and a toggle command reaching ObeyCommand flips
// that column's visibility. The menu belongs to the current menu bar and not to a browser, so it
// is emptied when a browser becomes the target or goes off duty, and the next status request fills
// it again.
LMenu* ColumnsMenu() {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr || MENU_Columns == kNoMenuID) return nullptr;
  return bar->FetchMenu(MENU_Columns);
}

void EmptyColumnsMenu() {
  // Removing from the end keeps the remaining positions unchanged, and the count is read again
  // each time round.
  if (LMenu* menu = ColumnsMenu()) {
    while (menu->CountItems() > 0) menu->RemoveItem(menu->CountItems());
  }
}

}  // namespace

bool TDataBrowser::ObeyCommand(CommandT command, void* ioParam) {
  if (command == cmd_SelectAll) {
    SelectAllItems();
    return true;
  }
  if (command == 201) return IsEnabled();
  if (command >= cmd_FirstColumnToggle && command <= cmd_LastColumnToggle) {
    // Toggle commands map to 1-based columns: cmd_FirstColumnToggle gives column 1, the command
    // after it column 2. A column that may not be hidden keeps its state.
    if (TColumnInfo* column = GetColumnAt(command - (cmd_FirstColumnToggle - 1)); column != nullptr && column->fCanHide)
      column->SetVisible(!column->fVisible);
    RefreshWithHeader();
    return true;  // also when there is no such column
  }
  return LCommander::ObeyCommand(command, ioParam);
}

void TDataBrowser::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                     StringPtr outName) {
  if (command == cmd_SelectAll) return;  // left as the caller set it
  if (command == cmd_ColumnsMenu) {
    // The menu is filled as a side effect of this status request, and stays disabled if the build
    // fails.
    outEnabled = BuildColumnsMenu();
    return;
  }
  if (command >= cmd_FirstColumnToggle && command <= cmd_LastColumnToggle) {
    if (const TColumnInfo* column = GetColumnAt(command - (cmd_FirstColumnToggle - 1))) {
      outEnabled = column->fCanHide;
      outUsesMark = true;
      outMark = column->fVisible ? checkMark : noMark;
      return;
    }
  }
  LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool TDataBrowser::BuildColumnsMenu() {
  if (fHeaderView == nullptr) return false;
  LMenu* menu = ColumnsMenu();
  if (menu == nullptr) return false;
  // Items already present are taken as current, so changed columns show up only after the menu has
  // been emptied.
  if (menu->CountItems() > 0) return true;
  bool added = false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()) && i <= cmd_LastColumnToggle - 6300; ++i) {
    const TColumnInfo* column = GetColumnAt(i);
    menu->InsertCommand(column->fMenuTitle, 6300 + i, menu->CountItems());
    added = true;
  }
  return added;
}

void TDataBrowser::BeTarget() {
  LCommander::BeTarget();
  if (fFocusPane != nullptr && IsVisible()) fFocusPane->Show();
  // Rebuilt on demand for the target browser.
  EmptyColumnsMenu();
  SetUpdateCommandStatus(true);
}

void TDataBrowser::DontBeTarget() {
  LCommander::DontBeTarget();
  if (fFocusPane != nullptr) fFocusPane->Hide();
}

void TDataBrowser::TakeOffDuty() {
  LCommander::TakeOffDuty();
  EmptyColumnsMenu();
}

void TDataBrowser::PutOnDuty(LCommander* newTarget) { LCommander::PutOnDuty(newTarget); }
