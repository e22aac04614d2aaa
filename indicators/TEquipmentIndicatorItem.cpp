/*
 * Connects an indicator row to the equipment behind it. Colour clicks and double clicks both go
 * through OpenEquipmentEditor, while a lens change message from the equipment item refreshes the
 * row. Other clicks are left to the base row.
 */
#include "indicators/TEquipmentIndicatorItem.h"

#include "equipment/TEquipment.h"
#include "equipment/TFocalPointBase.h"
#include "foundation/system/TMessage.h"
#include "layers/background/TEquipmentIndicator.h"
#include "equipment/dialogs/TEquipmentDialog.h"

TEquipmentIndicatorItem::TEquipmentIndicatorItem(TEquipmentIndicator* indicator, long kind, TScene* scene)
    : TIndicatorItem(indicator, scene), fEquipmentIndicator(indicator), fEquipmentKind(kind) {
  if (indicator != nullptr && indicator->GetEquipmentItem() != nullptr) indicator->GetEquipmentItem()->AddListener(this);
}

bool TEquipmentIndicatorItem::OpenEquipmentEditor() {
  // The item is fetched from the indicator at each call, so the editor opens on whatever equipment
  // the indicator names at that moment. Without one the dialog is not opened at all, unlike a
  // group heading's button.
  TEquipment* item = fEquipmentIndicator != nullptr ? fEquipmentIndicator->GetEquipmentItem() : nullptr;
  if (item == nullptr) return false;
  return OpenEquipmentDialog(fEquipmentKind, item);
}

SInt32 TEquipmentIndicatorItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                               UInt16 modifiers) {
  if (column == kIndicatorColourColumn) {
    OpenEquipmentEditor();
    return kHandledByRow;  // consumed even when there is no dialog
  }
  return TIndicatorItem::TrackingResult(column, textRect, point, modifiers);
}

void TEquipmentIndicatorItem::HandleNotification(SInt32 notification) {
  // The base class gets every notification as well, after the editor has been asked for.
  if (notification == kNotifyDoubleClicked) OpenEquipmentEditor();
  TIndicatorItem::HandleNotification(notification);
}

void TEquipmentIndicatorItem::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() == msg_FocalPointLensChanged) UpdateItem(0);
}
