/*
 * Turns a camera into the texts of its table cells, for the user's list and for the catalogue.
 * Size and pixel pairs go through the shared Area and Pixels helpers, so the main chip and the
 * guide chip are formatted alike. The catalogue row reuses the ordinary row for the columns both
 * have, adds the guide chip's, and sends what is left to the plain browser item, bypassing the
 * focal point row.
 */
#include "equipment/dialogs/TCCDItem.h"

#include "equipment/TCCD.h"
#include "equipment/dialogs/UEquipmentTexts.h"

namespace {
enum : short { kAreaTemplate = 20, kPixelsTemplate = 21, kColourWord = 22, kBlackAndWhiteWord = 23 };

LStr255 Area(double width, double height) { return UEquipmentTexts::ValueTemplate(kAreaTemplate, width, 1, height, 1); }
LStr255 Pixels(double width, double height) { return UEquipmentTexts::ValueTemplate(kPixelsTemplate, width, 0, height, 0); }
}  // namespace

TCCDItem::TCCDItem(TGenericEquipmentDialog* owner, TCCD* camera, bool showsCheckbox)
    : TFocalPointBaseItem(owner, camera, showsCheckbox), fCCD(camera) {}

OSStatus TCCDItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                                     FRect& textRect, SInt16& justification) {
  if (fCCD != nullptr) {
    switch (column) {
      case kImagingAreaColumn:
        text = Area(fCCD->GetChipWidth(), fCCD->GetChipHeight());
        return kSupplied;
      case kPixelsColumn:
        text = Pixels(fCCD->GetPixelWidth(), fCCD->GetPixelHeight());
        return kSupplied;
      case kColourKindColumn:
        text = LStr255(kEquipmentTexts, fCCD->IsColour() ? kColourWord : kBlackAndWhiteWord);
        return kSupplied;
      default:
        break;
    }
  }
  // Columns not known here, and every column of a row without a camera, go to the base row, which
  // serves the accessory cell.
  return TFocalPointBaseItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

OSStatus TCCDItemDB::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                                       FRect& textRect, SInt16& justification) {
  if (fCCD != nullptr) {
    // The guide chip's columns go by its offset alone, not by the has-guide-chip flag.
    const bool guide = fCCD->GetGuideChipOffset() > 0.0;
    switch (column) {
      case kNameColumn:
        text = fCCD->GetName();
        return kSupplied;
      case kNoteColumn:
      case kImagingAreaColumn:
      case kPixelsColumn:
      case kColourKindColumn:
        // The notes take the longer way: TCCDItem does not know that column and hands it on to its
        // own base.
        return TCCDItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
      case kGuideOffsetColumn:
        // The offset is shown whatever its value; only the area and pixel columns below depend on
        // it being above 0.
        text = UEquipmentTexts::Cell(fCCD->GetGuideChipOffset(), 1);
        return kSupplied;
      case kGuideAreaColumn:
        // With an offset of 0 this reads "N/A" even if the chip has a width and height. An offset
        // that is not a number does the same, since its comparison with 0 is false.
        text = guide ? Area(fCCD->GetGuideChipWidth(), fCCD->GetGuideChipHeight()) : LStr255("N/A");
        return kSupplied;
      case kGuidePixelsColumn:
        text = guide ? Pixels(fCCD->GetGuideChipPixelWidth(), fCCD->GetGuideChipPixelHeight()) : LStr255("N/A");
        return kSupplied;
      default:
        break;
    }
  }
  // Calling TCCDItem here instead would bring the accessory cell into the catalogue.
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
