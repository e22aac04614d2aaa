/*
 * Answers name, colour and key from the equipment item at each call and keeps no copy of them;
 * without an item, name and key are empty and the colour is black.
 */
#include "layers/background/TEquipmentIndicator.h"

#include "equipment/TEquipment.h"

TEquipmentIndicator::TEquipmentIndicator(TEquipment* item) : fEquipmentItem(item) {}

void TEquipmentIndicator::GetName(LStr255& out, const TSituation*) const {
  out = fEquipmentItem != nullptr ? fEquipmentItem->GetName() : LStr255();
}

void TEquipmentIndicator::GetIndicatorColour(RGBColor& out) const {
  out = RGBColor{0, 0, 0};
  if (fEquipmentItem != nullptr) fEquipmentItem->GetIndicatorColour(out);
}

void TEquipmentIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  // The base takes over the shown flag from any indicator; the item changes only when the other is
  // an equipment indicator too.
  TIndicatorBase::CopyIndicatorSettings(other);
  if (const auto* equipment = dynamic_cast<const TEquipmentIndicator*>(other))
    fEquipmentItem = equipment->fEquipmentItem;
}

void TEquipmentIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                     LStr255& secondName, unsigned char& shown) const {
  // The base blanks the name, so it has to be filled in afterwards.
  TIndicatorBase::GetDetails(kind, name, width, height, angle, secondName, shown);
  GetName(name, nullptr);
}

LStr255 TEquipmentIndicator::GetEquipmentKey() const {
  return fEquipmentItem != nullptr ? fEquipmentItem->GetName() : LStr255();
}
