/*
 * Fills the factor cell of a Barlow lens's row and leaves the other columns to the generic row.
 */
#include "equipment/dialogs/TBarlowItem.h"

#include "equipment/TBarlow.h"
#include "equipment/dialogs/UEquipmentTexts.h"

TBarlowItem::TBarlowItem(TGenericEquipmentDialog* owner, TBarlow* barlow, bool showsCheckbox)
    : TGenericEquipmentItem(owner, barlow, showsCheckbox), fBarlow(barlow) {}

OSStatus TBarlowItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                                        FRect& textRect, SInt16& justification) {
  // A row without a lens passes even this column to the base, so the null pointer is never
  // followed.
  if (column == kFactorColumn && fBarlow != nullptr) {
    text = UEquipmentTexts::WithSuffix(fBarlow->GetFactor(), 1, 4);
    return kSupplied;
  }
  return TGenericEquipmentItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
