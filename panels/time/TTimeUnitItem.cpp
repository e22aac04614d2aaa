/*
 * Presents one time unit as a browser row: it supplies the text of the two cells and passes
 * selection changes and double clicks on to the dialog. The row owns its unit until its destructor
 * runs. The dialog is only borrowed and can be set to null by ForgetDialog, so the notifications
 * test it before each use.
 */
#include "panels/time/TTimeUnitItem.h"

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "panels/time/TEditTimeUnitDialog.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TTimeUnitDialog.h"
#include "time/TTimeStep.h"

namespace {

constexpr SInt16 kDurationTemplateItem = 20;  // string list 10162: the length in hours at "@1"

}  // namespace

TTimeUnitItem::TTimeUnitItem(TTimeStep* step, TTimeUnitDialog* dialog)
    : TDataBrowserItem(true), fTimeStep(step), fTimeUnitDialog(dialog) {}

TTimeUnitItem::~TTimeUnitItem() { delete fTimeStep; }

OSStatus TTimeUnitItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                          SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == TTimeUnitDialog::kNameColumn) {
    text = fTimeStep != nullptr ? fTimeStep->fUnitName : LStr255();
    return kSupplied;
  }
  if (column == TTimeUnitDialog::kDurationColumn) {
    text = LStr255(TTimeStepControl::kMenuStrings, kDurationTemplateItem);
    // Find gives a position counted from 1; at 0 the template has no placeholder and is shown as
    // it stands.
    const UInt8 at = text.Find("@1", 2);
    if (at > 0) {
      LStr255 hours;
      // The unit's value is in days and is shown in hours, so a value of 0.5 reads as 12. A row
      // without a step shows the text for zero.
      hours.Assign((fTimeStep != nullptr ? fTimeStep->fUnitValue : 0.0) * kHoursPerDay, 1, 6);
      text.Replace(at, 2, hours.ConstTextPtr(), hours.Length());
    }
    return kSupplied;
  }
  // Columns other than these two are left to the base class.
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TTimeUnitItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
    case kNotifyDeselected:
      if (fTimeUnitDialog != nullptr) fTimeUnitDialog->UpdateRemoveButton();
      TDataBrowserItem::HandleNotification(notification);
      return;
    case kNotifyDoubleClicked: {
      TDataBrowserItem::HandleNotification(notification);
      // Passing this row tells the sheet which unit to edit. Once the dialog has been forgotten, a
      // double click gets the base handling alone.
      if (fTimeUnitDialog != nullptr) TEditTimeUnitDialog::Open(this, GetDataBrowser(), fTimeUnitDialog);
      return;
    }
    default:
      // Removed: a row owned by its browser deletes itself here.
      TDataBrowserItem::HandleNotification(notification);
      return;
  }
}
