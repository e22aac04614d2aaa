/*
 * Moves an eyepiece's values between the record and the panes of its editor, on top of the base
 * editor's handling of the common fields. HookupItem settles the typed pointer first; both
 * transfers then do their base part and stop there when the item is not an eyepiece. The apparent
 * field is converted from radians to degrees on its way to the pane and back again on its way to
 * the record. ShowName and ChosenName are the matching pair for the popups and trade in menu
 * texts, not item numbers.
 */
#include "equipment/dialogs/TEyepieceDialog.h"

#include <cstring>

#include "equipment/TEquipment.h"
#include "equipment/TEyepiece.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "framework/LPopupButton.h"

namespace {
constexpr SInt32 kFallbackItem = 14;
}  // namespace

void TEyepieceDialog::ShowName(LPopupButton* popup, const LStr255& name) {
  if (popup == nullptr) return;
  // The fallback goes in before the search, so a match simply overwrites it and no found flag is
  // needed.
  popup->SetValue(kFallbackItem);
  for (SInt16 item = 1; item <= popup->CountMenuItems(); ++item) {
    Str255 text;
    popup->GetMenuItemText(item, text);
    // Byte 0 of a Str255 is its length. Comparing lengths first keeps a name from matching a
    // longer text that merely begins with it.
    if (text[0] == name.Length() && std::memcmp(text + 1, name.ConstTextPtr(), name.Length()) == 0) {
      popup->SetValue(item);
      return;
    }
  }
}

LStr255 TEyepieceDialog::ChosenName(LPopupButton* popup) {
  Str255 text;
  text[0] = 0;
  if (popup != nullptr) popup->GetMenuItemText(SInt16(popup->GetValue()), text);
  return LStr255(text);
}

void TEyepieceDialog::HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) {
  // Cast before the base call, so that fEyepiece already fits the new item whatever the base goes
  // on to call.
  fEyepiece = dynamic_cast<TEyepiece*>(item);
  TEditGenericEquipmentDialog::HookupItem(item, listKind, isNew, dialog);
}

void TEyepieceDialog::Item2Fields() {
  TEditGenericEquipmentDialog::Item2Fields();
  if (fEyepiece == nullptr) return;
  SetFieldNumber(kFocalLengthPane, fEyepiece->GetFocalLength(), 1);
  SetFieldNumber(kApparentFieldPane, fEyepiece->GetApparentField() * kDegreesPerRadian, 1);
  ShowName(dynamic_cast<LPopupButton*>(FindPaneByID(kBarrelPane)), fEyepiece->GetBarrelSize());
  ShowName(dynamic_cast<LPopupButton*>(FindPaneByID(kDesignPane)), fEyepiece->GetEyepieceType());
}

void TEyepieceDialog::Fields2Item() {
  TEditGenericEquipmentDialog::Fields2Item();
  if (fEyepiece == nullptr) return;
  // A layout without the pane leaves the stored value alone.
  if (FindPaneByID(kFocalLengthPane) != nullptr) fEyepiece->SetFocalLength(GetFieldNumber(kFocalLengthPane));
  if (FindPaneByID(kApparentFieldPane) != nullptr)
    fEyepiece->SetAFOV(GetFieldNumber(kApparentFieldPane) * kRadiansPerDegree);
  if (auto* barrel = dynamic_cast<LPopupButton*>(FindPaneByID(kBarrelPane))) fEyepiece->SetBarrelSize(ChosenName(barrel));
  if (auto* design = dynamic_cast<LPopupButton*>(FindPaneByID(kDesignPane))) fEyepiece->SetEyepieceType(ChosenName(design));
  RGBColor colour;
  fEyepiece->GetIndicatorColour(colour);
  TEquipment::sDefaultEyepieceIndicatorColour = colour;
}
