// STAND-IN for TColumnPopupHelper: see TColumnPopupHelperStandIn.h.

#include "ui/browser/TColumnPopupHelperStandIn.h"

#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

// The list is emptied before the browser is tested, so a null browser leaves no items from an
// earlier call.
void TColumnPopupItems::Build(TDataBrowser* browser, std::vector<SColumnsPopupItem>& items) {
  items.clear();
  if (browser == nullptr) return;
  for (ArrayIndexT n = 1; n <= ArrayIndexT(browser->GetColumns().GetCount()); ++n) {
    const TColumnInfo* column = browser->GetColumnAt(n);
    items.push_back(SColumnsPopupItem{column->fMenuTitle, kFirstCommand + n, column->fVisible, column->fCanHide});
  }
}

// The range is tested before the browser: a command outside it is refused even without one, and a
// command inside it counts as handled although nothing is toggled.
bool TColumnPopupItems::DoPopup(TDataBrowser* browser, CommandT command) {
  if (command < kFirstCommand || command > kLastCommand) return false;
  if (browser == nullptr) return true;
  if (TColumnInfo* column = browser->GetColumnAt(command - kFirstCommand)) column->SetVisible(!column->fVisible);
  browser->RefreshWithHeader();
  return true;
}
