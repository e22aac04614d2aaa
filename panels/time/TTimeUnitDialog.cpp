/*
 * Lets the user edit the time units on copies. At creation each unit of the program-wide list is
 * cloned into a browser row, and OK empties that list and fills it with new clones of what the
 * rows hold. Cloning in both directions means that the rows and the list never share a unit, so
 * either side can delete its own. The rows also point back to the dialog to report selection
 * changes, a link that the destructor has to cut.
 */
#include "panels/time/TTimeUnitDialog.h"

#include "foundation/strings/LString.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "panels/time/TEditTimeUnitDialog.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TTimeUnitComparator.h"
#include "panels/time/TTimeUnitItem.h"
#include "panels/time/UCloseWindowLater.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"
#include "ui/fields/TUnitComparator.h"

namespace {

using columnlists::kColumnTitles;
constexpr SInt16 kColumnMenuTitles = 10205;
constexpr SInt16 kNameTitleItem = 1;
constexpr SInt16 kDurationTitleItem = 36;
constexpr SInt16 kColumnWidth = 167;  // pixels: the two fill the list beside its scroll bar

}  // namespace

TTimeUnitDialog::TTimeUnitDialog(LStream* stream) : TUnitDialog(stream) {}

TTimeUnitDialog::~TTimeUnitDialog() {
  // The rows outlive this part of the window; they must not tell it of their removal.
  if (fDataBrowser == nullptr) return;
  DataBrowserItemArray& rows = fDataBrowser->GetItems();
  // Positions in these arrays run from 1 up to and including the count.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    if (rows.FetchItemAt(i, row))
      if (auto* unit = dynamic_cast<TTimeUnitItem*>(row)) unit->ForgetDialog();
  }
}

// Sets up the browser before filling it: the columns, the sort column and the comparator come
// first, then one row for each unit that is not null. If the layout has no browser pane,
// fDataBrowser stays null and the later methods test for that.
void TTimeUnitDialog::FinishCreateSelf() {
  TUnitDialog::FinishCreateSelf();
  fDataBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowserPane));
  if (fDataBrowser != nullptr) {
    fDataBrowser->AddColumn(new TColumnInfo(kNameColumn, LStr255(kColumnTitles, kNameTitleItem),
                                            LStr255(kColumnMenuTitles, kNameTitleItem), kColumnWidth, kColumnWidth,
                                            kColumnWidth, true, 0, false, true, true),
                            true);
    fDataBrowser->AddColumn(new TColumnInfo(kDurationColumn, LStr255(kColumnTitles, kDurationTitleItem),
                                            LStr255(kColumnMenuTitles, kDurationTitleItem), kColumnWidth,
                                            kColumnWidth, kColumnWidth, true, 0, false, true, true),
                            true);
    fDataBrowser->SetDisclosureColumn(0);
    fDataBrowser->SetSortColumn(kDurationColumn);
    fDataBrowser->fTypeAheadEnabled = true;
    fDataBrowser->fDeleteAllowed = true;
    fDataBrowser->SetSortColumn(kDurationColumn);
    fDataBrowser->SetComparator(new TTimeUnitComparator, true);
    for (ArrayIndexT n = 1; n <= ArrayIndexT(TTimeStepControl::sTimeUnitList.GetCount()); ++n) {
      TTimeStep* unit = nullptr;
      // The row takes the clone and deletes it in its destructor; the original stays with the
      // shared list.
      if (TTimeStepControl::sTimeUnitList.FetchItemAt(n, unit) && unit != nullptr)
        fDataBrowser->InsertItem(new TTimeUnitItem(unit->Clone(), this), nullptr);
    }
    if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kFocusFramePane)))
      frame->AddAttachment(new TDataBrowserFrameAttachment(frame, fDataBrowser));
  }
  UpdateRemoveButton();
}

// Reads the selection from the browser on each call, so callers need not say what changed. Rows
// call it when they are selected or deselected. With no browser, the button is disabled.
void TTimeUnitDialog::UpdateRemoveButton() {
  auto* remove = dynamic_cast<LControl*>(FindPaneByID(kRemoveButton));
  if (remove == nullptr) return;
  if (fDataBrowser != nullptr && fDataBrowser->GetSelectedItem() != nullptr) remove->Enable();
  else remove->Disable();
}

// The null stands where a double-clicked row passes itself, so the sheet has no existing row to
// edit.
void TTimeUnitDialog::AddButtonHit() { TEditTimeUnitDialog::Open(nullptr, fDataBrowser, this); }

void TTimeUnitDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_OK: {
      // Without a browser there are no rows to take: the units stay as they were.
      if (fDataBrowser != nullptr) {
        // Emptying the list before reading the rows loses nothing, because the rows hold their own
        // clones.
        TTimeStepControl::ClearTimeUnits();
        DataBrowserItemArray& rows = fDataBrowser->GetItems();
        for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
          TDataBrowserItem* row = nullptr;
          if (!rows.FetchItemAt(i, row)) continue;
          // Rows of another type and rows without a step are left out of the new list.
          if (auto* unit = dynamic_cast<TTimeUnitItem*>(row); unit != nullptr && unit->GetTimeStep() != nullptr)
            TTimeStepControl::sTimeUnitList.AddItem(unit->GetTimeStep()->Clone());
        }
        // The list was filled in the order of the rows, which depends on the column the user
        // sorted by, so it is sorted again with the comparator for units.
        TTimeStepControl::sTimeUnitList.SetComparator(&TUnitComparator::sTimeUnitComparator, false);
        TTimeStepControl::sTimeUnitList.Sort();
      }
      TUnitDialog::ListenToMessage(message);  // keeps the dialog's place
      CloseWindowLater(this);
      return;
    }
    case msg_Cancel:
      // There is nothing to put back: the shared list is not written before OK.
      TUnitDialog::ListenToMessage(message);
      CloseWindowLater(this);
      return;
    case kRemoveButton:
      // Remove goes through the browser's own handling of the Delete key. The button is updated
      // afterwards because the selected row may be gone.
      if (fDataBrowser != nullptr) fDataBrowser->DeleteKeyHit();
      UpdateRemoveButton();
      return;
    case msg_SceneWentToEvent:
      UpdateRemoveButton();
      return;
    default:
      TUnitDialog::ListenToMessage(message);
      return;
  }
}
