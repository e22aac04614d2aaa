/*
 * Supplies the cell texts of eyepiece rows, for the user's own list and for the catalogue. Each
 * method answers the columns it knows with kSupplied and hands the others to a base class. The
 * catalogue row borrows the ordinary row's formatting for the columns it shares, but passes the
 * rest straight to TDataBrowserItem, so neither the design nor the classes in between get a say.
 */
#include "equipment/dialogs/TEyepieceItem.h"

#include <cmath>

#include "equipment/TEyepiece.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "foundation/strings/UStrings.h"

namespace {
// Selects the suffix text in WithSuffix; it is not a count of decimals.
constexpr short kMillimetres = 2;
}  // namespace

TEyepieceItem::TEyepieceItem(TGenericEquipmentDialog* owner, TEyepiece* eyepiece, bool showsCheckbox)
    : TFocalPointBaseItem(owner, eyepiece, showsCheckbox), fEyepiece(eyepiece) {}

OSStatus TEyepieceItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                          SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (fEyepiece != nullptr) {
    switch (column) {
      case kFocalLengthColumn:
        text = UEquipmentTexts::WithSuffix(fEyepiece->GetFocalLength(), 1, kMillimetres);
        return kSupplied;
      case kApparentFieldColumn:
        text = LStr255();
        // The angle goes over in radians as stored. One that is not a number leaves the cell
        // empty.
        if (!std::isnan(fEyepiece->GetApparentField())) UStrings::Angle2String(fEyepiece->GetApparentField(), text, 0);
        return kSupplied;
      case kBarrelColumn:
        text = fEyepiece->GetBarrelSize();
        return kSupplied;
      case kDesignColumn:
        text = fEyepiece->GetEyepieceType();
        return kSupplied;
      default:
        break;
    }
  }
  // Reached for other columns and for a row without an eyepiece.
  return TFocalPointBaseItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

OSStatus TEyepieceItemDB::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                            SInt16& truncation, FRect& textRect, SInt16& justification) {
  switch (column) {
    case kNameColumn:
      if (fEyepiece == nullptr) break;
      // The name is given as text here, which TEyepieceItem leaves to its base.
      text = fEyepiece->GetName();
      return kSupplied;
    case kNoteColumn:
    case kFocalLengthColumn:
    case kApparentFieldColumn:
    case kBarrelColumn:
      // The qualified call matters: an unqualified one would come back to this override and never
      // end.
      return TEyepieceItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
    default:
      break;
  }
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
