/*
 * Answers the cells of telescope rows and fills an opened row with eyepieces. The user's row reads
 * the telescope afresh for each cell and hands columns it does not know to the generic row. The
 * catalogue row stands in front of it as a filter: it lets a few columns through and sends the
 * rest straight to the plain browser row.
 */
#include "equipment/dialogs/TTelescopeItem.h"

#include <cmath>

#include "equipment/TEyepiece.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEyepieceItem.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "ui/browser/TDataBrowser.h"

namespace {
enum : short { kMillimetres = 2, kFocalRatioTemplate = 7, kEquatorialWord = 24, kAltAzimuthWord = 25 };
}  // namespace

// The telescope is kept a second time under its own type, so no cell needs a cast.
TTelescopeItem::TTelescopeItem(TGenericEquipmentDialog* owner, TTelescope* telescope, bool showsCheckbox)
    : TGenericEquipmentItem(owner, telescope, showsCheckbox), fTelescope(telescope) {}

OSStatus TTelescopeItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                           SInt16& truncation, FRect& textRect, SInt16& justification) {
  // Without a telescope the generic row still answers the common columns.
  if (fTelescope == nullptr)
    return TGenericEquipmentItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  const TTelescope& scope = *fTelescope;
  const double aperture = scope.GetAperture(), ratio = scope.GetFocalRatio();
  // The computed columns of a value that is no number are empty.
  const bool computable = !std::isnan(aperture) && !std::isnan(ratio);
  // Emptied first, because a computed column reports kSupplied even when it computes nothing; the
  // caller's earlier text would otherwise show in that cell.
  text = LStr255();
  switch (column) {
    case kApertureColumn:
      // No check of computable is needed here: the helper returns an empty text for a value that
      // is no number, so a bad focal ratio does not blank the aperture.
      text = UEquipmentTexts::WithSuffix(aperture, 1, kMillimetres);
      return kSupplied;
    case kFocalRatioColumn:
      text = UEquipmentTexts::ValueTemplate(kFocalRatioTemplate, ratio, 1);
      return kSupplied;
    case kFocalLengthColumn:
      if (computable) TTelescope::GetFocalLength(aperture, ratio, text);
      return kSupplied;
    case kTypeColumn:
      text = scope.GetTelescopeType();
      return kSupplied;
    case kMountColumn:
      text = LStr255(kEquipmentTexts, scope.AlignsFramesWithEquator() ? kEquatorialWord : kAltAzimuthWord);
      return kSupplied;
    case kDawesColumn:
      if (computable) TTelescope::GetDawesLimit(aperture, ratio, text);
      return kSupplied;
    case kMagnificationColumn:
      if (computable) TTelescope::GetMagnitudeRange(aperture, ratio, text);
      return kSupplied;
    case kLightGraspColumn:
      if (computable) TTelescope::GetLightGrasp(aperture, ratio, text);
      return kSupplied;
    case kLimitingMagnitudeColumn:
      // Apertures that are no number have the floor's 7.5, as the optics give it.
      TTelescope::GetLimitingMagnitude(std::isnan(aperture) ? 0.0 : aperture, ratio, text);
      return kSupplied;
    default:
      return TGenericEquipmentItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  }
}

// Closing and reopening the row adds nothing, since its children are still counted; a row opened
// while the user had no eyepieces tries again at its next opening.
void TTelescopeItem::HandleNotification(SInt32 notification) {
  // The user's eyepieces under a telescope of the equipment dialog, once; a row of another
  // window (the log's) shows the eyepieces its window puts in, never the user's list.
  if (notification == kNotifyOpened && fOwner != nullptr && fDataBrowser != nullptr && GetNumberOfChildren() == 0) {
    // The list keeps the eyepieces, and get() only lends each one to its row; the new row itself
    // passes to the browser.
    for (const auto& eyepiece : TEyepiece::sEyepieces)
      fDataBrowser->InsertItem(new TEyepieceItem(fOwner, eyepiece.get(), false), this);
  }
  // The generic row receives every notification, including the opening handled above.
  TGenericEquipmentItem::HandleNotification(notification);
}

OSStatus TTelescopeItemDB::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                             SInt16& truncation, FRect& textRect, SInt16& justification) {
  switch (column) {
    case kNameColumn:
      // A row without a telescope falls to the plain browser row's answer below.
      if (fTelescope == nullptr) break;
      text = fTelescope->GetName();
      return kSupplied;
    case kNoteColumn:
    case kApertureColumn:
    case kFocalRatioColumn:
    case kFocalLengthColumn:
    case kTypeColumn:
      // Notes pass through here too, and reach the generic row by the default case of
      // TTelescopeItem.
      return TTelescopeItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
    default:
      break;
  }
  // Deliberately skips both TTelescopeItem and the generic row, which would otherwise answer
  // columns such as the mount or Dawes' limit.
  return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}
