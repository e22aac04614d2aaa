/*
 * Supplies the factor text of a focal reducer's row and leaves the other columns, and a row
 * without a reducer, to the generic equipment row.
 */
#include "equipment/dialogs/TFocalReducerItem.h"

#include "equipment/TFocalReducer.h"
#include "equipment/dialogs/UEquipmentTexts.h"

TFocalReducerItem::TFocalReducerItem(TGenericEquipmentDialog* owner, TFocalReducer* reducer, bool showsCheckbox)
    : TGenericEquipmentItem(owner, reducer, showsCheckbox), fFocalReducer(reducer) {}

OSStatus TFocalReducerItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                              SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kFactorColumn && fFocalReducer != nullptr) {
    // The 3 is the number of decimals, which keeps 0.63 and 0.635 apart; the 4 selects the suffix.
    text = UEquipmentTexts::WithSuffix(fFocalReducer->GetFactor(), 3, 4);
    return kSupplied;
  }
  return TGenericEquipmentItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
