/*
 * Supplies the kind and field texts of a finder's row and leaves the other columns, and a row
 * without a finder, to the generic equipment row.
 */
#include "equipment/dialogs/TFinderscopeItem.h"

#include "equipment/TFinderscope.h"
#include "equipment/dialogs/UEquipmentTexts.h"

TFinderscopeItem::TFinderscopeItem(TGenericEquipmentDialog* owner, TFinderscope* finder, bool showsCheckbox)
    : TGenericEquipmentItem(owner, finder, showsCheckbox), fFinderscope(finder) {}

OSStatus TFinderscopeItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                             SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (fFinderscope != nullptr) {
    if (column == kKindColumn) {
      // A stored kind outside the list's items reads as an empty text.
      const SInt32 kind = fFinderscope->GetKind();
      // String list items count from 1, so kind 2 takes item 2, while 0 or 4 gives an empty cell.
      text = kind >= 1 && kind <= 3 ? LStr255(kFinderKindStrings, short(kind)) : LStr255();
      return kSupplied;
    }
    if (column == kFieldColumn) {
      // Stored in radians: about 0.1047 shows as 6.0 before the suffix.
      text = UEquipmentTexts::WithSuffix(fFinderscope->GetFieldOfView() * kDegreesPerRadian, 1, 19);
      return kSupplied;
    }
  }
  return TGenericEquipmentItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
