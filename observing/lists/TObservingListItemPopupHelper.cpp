/*
 * Builds the Edit and Delete menu of a list row and passes the chosen command to the lists browser
 * that holds the row.
 */
#include "observing/lists/TObservingListItemPopupHelper.h"

#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"

namespace {
constexpr SInt16 kMenuStrings = 10278, kEditText = 8, kDeleteText = 9;
constexpr SInt16 kAtEnd = 32760;
}  // namespace

TObservingListItemPopupHelper::TObservingListItemPopupHelper(TObservingListItem* row, SInt16 number)
    : TPopupHelper(number, 1, nullptr), fRow(row) {}

void TObservingListItemPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  menu->InsertCommand(LStr255(kMenuStrings, kEditText), kEditCommand, kAtEnd);
  menu->InsertCommand(LStr255(kMenuStrings, kDeleteText), kDeleteCommand, kAtEnd);
}

bool TObservingListItemPopupHelper::DoPopup(SInt32 command) {
  auto* lists = fRow != nullptr ? dynamic_cast<TObservingListsBrowser*>(fRow->GetDataBrowser()) : nullptr;
  if (lists != nullptr && command == kEditCommand) {
    // The row is selected first because editing and deleting both act on the browser's selected
    // list, which need not be the row that was clicked.
    lists->SelectItem(fRow);
    lists->EditSelectedList(false);
  } else if (lists != nullptr && command == kDeleteCommand) {
    lists->SelectItem(fRow);
    // The deletion may remove the row, so fRow is not used after this.
    lists->DeleteKeyHit();
  } else {
    TPopupHelper::DoPopup(command);
  }
  return true;
}
