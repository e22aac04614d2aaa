/*
 * Turns a pair of binoculars into the texts of its table cells, once for the user's own list and
 * once for the catalogue. Both classes answer the columns they know with kSupplied and pass the
 * rest on. The catalogue row borrows two columns from the ordinary row but otherwise formats its
 * own cells, and it falls back to the plain browser item instead of the generic equipment row.
 */
#include "equipment/dialogs/TBinocularItem.h"

#include <cmath>

#include "equipment/TBinoculars.h"
#include "equipment/dialogs/UEquipmentTexts.h"

namespace {
enum : short { kDegreeUnit = 19, kPowerApertureTemplate = 16 };
}  // namespace

TBinocularItem::TBinocularItem(TGenericEquipmentDialog* owner, TBinoculars* binoculars, bool showsCheckbox)
    : TGenericEquipmentItem(owner, binoculars, showsCheckbox), fBinoculars(binoculars) {}

OSStatus TBinocularItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                           SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (fBinoculars != nullptr) {
    const TBinoculars& pair = *fBinoculars;
    switch (column) {
      case kFieldColumn:
        text = UEquipmentTexts::WithSuffix(pair.GetFieldOfView() * kDegreesPerRadian, 1, kDegreeUnit);
        return kSupplied;
      case kPowerApertureColumn:
        text = UEquipmentTexts::ValueTemplate(kPowerApertureTemplate, pair.GetPower(), 0, pair.GetAperture(), 1);
        return kSupplied;
      case kFieldAt1000YardsColumn:
        text = LStr255();
        // A field of view that is not a number leaves the cell empty, yet the column still counts
        // as supplied, so the base is not asked.
        if (!std::isnan(pair.GetFieldOfView())) TBinoculars::GetFieldAt1000Yards(pair.GetFieldOfView(), text);
        return kSupplied;
      case kExitPupilColumn:
        text = LStr255();
        // The pupil needs both values; if either is not a number the cell stays empty.
        if (!std::isnan(pair.GetPower()) && !std::isnan(pair.GetAperture()))
          TBinoculars::GetExitPupil(pair.GetPower(), pair.GetAperture(), text);
        return kSupplied;
      default:
        break;
    }
  }
  return TGenericEquipmentItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

OSStatus TBinocularItemDB::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                             SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (fBinoculars != nullptr) {
    switch (column) {
      case kNameColumn:
        text = fBinoculars->GetName();
        return kSupplied;
      // These two columns read the same in both lists. For the notes the call goes on through
      // TBinocularItem's default case to the generic row.
      case kNoteColumn:
      case kFieldAt1000YardsColumn:
        return TBinocularItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
      case kApertureColumn:
        text = UEquipmentTexts::Cell(fBinoculars->GetAperture(), 1);
        // The unit is added only to a text that has something in it, so an empty value gives an
        // empty cell and not a lone "mm".
        if (text.Length() > 0) text += " mm";
        return kSupplied;
      // The same column holds power and aperture in the user's list. Here the aperture has its own
      // column, so this one shows the power alone, with one decimal instead of none.
      case kPowerApertureColumn:
        text = UEquipmentTexts::Cell(fBinoculars->GetPower(), 1);
        if (text.Length() > 0) text += "x";
        return kSupplied;
      default:
        break;
    }
  }
  // This skips TBinocularItem on purpose of the column set: the angle and exit pupil columns,
  // which that class would fill, are not filled by this class.
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
