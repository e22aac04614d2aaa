/*
 * Heads a group of equipment rows, under the name of its telescope if it has one and its own title
 * otherwise. That name is looked up at each use rather than stored, both for drawing and for
 * remembering whether the group is open. Lens change messages from the telescope refresh the row,
 * and the button leads to the equipment dialog.
 */
#include "indicators/TEquipmentGroupItem.h"

#include "equipment/TEquipment.h"
#include "equipment/TFocalPointBase.h"
#include "foundation/system/TMessage.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "indicators/TIndicatorGroupItem.h"
#include "indicators/TIndicatorItem.h"

namespace {
constexpr SInt16 kButtonTitleItem = 22;  // of string list 10173
}  // namespace

TEquipmentGroupItem::TEquipmentGroupItem(const LStr255& title, long kind, TEquipment* equipment)
    : TGroupHeadingButton(title, kIndicatorNameColumn, LStr255(kIndicatorPanelStrings, kButtonTitleItem)),
      fEquipmentKind(kind),
      fEquipment(equipment) {
  // Groups without a telescope, such as finders or binoculars, have nothing to listen to.
  if (fEquipment != nullptr) fEquipment->AddListener(this);
}

LStr255 TEquipmentGroupItem::GetGroupName() const { return fEquipment != nullptr ? fEquipment->GetName() : fTitle; }

OSStatus TEquipmentGroupItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                SInt16& truncation, FRect& textRect, SInt16& justification) {
  // Only the name column is answered here; the button title given to the constructor is left to
  // the base class.
  if (column == kIndicatorNameColumn) {
    text = GetGroupName();
    justification = 0;
    return kSupplied;
  }
  return TGroupHeadingButton::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TEquipmentGroupItem::HandleNotification(SInt32 notification) {
  TIndicatorGroupItem::RememberOpenState(this, GetGroupName(), notification);
  TGroupHeadingButton::HandleNotification(notification);
}

// With a null fEquipment the dialog still opens on the page of the kind, but no editor follows.
void TEquipmentGroupItem::DoButtonClick() { OpenEquipmentDialog(fEquipmentKind, fEquipment); }

void TEquipmentGroupItem::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() == msg_FocalPointLensChanged) UpdateItem(0);
}
