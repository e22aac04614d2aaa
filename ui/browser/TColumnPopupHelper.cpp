/*
 * Builds the header's column menu and turns the chosen command back into a column. Both directions
 * use the position in the browser's column list, so the list must keep its order while the menu is
 * up.
 */
#include "ui/browser/TColumnPopupHelper.h"

#include "framework/LMenu.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

namespace {

constexpr UInt16 kCheckMark = 18;

}  // namespace

TColumnPopupHelper::TColumnPopupHelper(TDataBrowser* browser) : TPopupHelper(kMenuID, 0, nullptr), fBrowser(browser) {}

void TColumnPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || fBrowser == nullptr) return;
  const ArrayIndexT count = ArrayIndexT(fBrowser->GetColumns().GetCount());
  // The second condition stops at column 99, whose command 1099 is the last that DoPopup accepts.
  for (ArrayIndexT n = 1; n <= count && kFirstCommand + n <= kLastCommand; ++n) {
    const TColumnInfo* column = fBrowser->GetColumnAt(n);
    if (column == nullptr) continue;
    const SInt16 after = menu->CountItems();
    // The command comes from n and not from the menu item number, so a skipped column does not
    // shift the later ones.
    menu->InsertCommand(column->fMenuTitle, kFirstCommand + n, after);
    const SInt16 item = SInt16(after + 1);
    menu->SetItemMark(item, column->fVisible ? kCheckMark : 0);
    if (!column->fCanHide) menu->DisableItem(item);
  }
}

bool TColumnPopupHelper::DoPopup(SInt32 command) {
  if (command < kFirstCommand || command > kLastCommand) return false;
  TPopupHelper::DoPopup(command);
  if (fBrowser == nullptr) return true;
  // Command 1000 would be position 0, which is no column, as positions count from 1.
  if (TColumnInfo* column = fBrowser->GetColumnAt(command - kFirstCommand)) column->SetVisible(!column->fVisible);
  fBrowser->RefreshWithHeader();
  return true;
}

void TColumnPopupHelper::ShowColumnsPopup(TDataBrowser* browser, Point globalPoint) {
  TColumnPopupHelper helper(browser);
  // The point is already global: no pane to convert from.
  helper.ShowAndTrack(nullptr, globalPoint);
}
