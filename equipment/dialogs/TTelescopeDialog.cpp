/*
 * Moves a telescope's values between the stored item and the editor's panes, and shows optics
 * worked out from what is typed. HookupItem prepares the type menu and the telescope pointer, lets
 * the common editor do its part, then computes the read-only texts. Item2Fields and Fields2Item
 * are the two directions of the transfer, and both stop after the common fields when the item is
 * no telescope. Fields2AuxillaryFields reads only the panes, so it can run at any message without
 * touching the item.
 */
#include "equipment/dialogs/TTelescopeDialog.h"

#include <cmath>
#include <cstring>

#include "equipment/TTelescope.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "framework/LControl.h"
#include "framework/LPopupButton.h"
#include "framework/LRadioGroupView.h"
#include "foundation/system/TMessage.h"

namespace {

constexpr SInt16 kTypeCount = 14;  // the designs, then the fallback "Other"
constexpr SInt32 kFallbackType = 14;
enum : short { kFocalLengthTemplate = 8, kMagnificationTemplate = 9, kLimitTemplate = 10, kDawesTemplate = 11,
               kGraspTemplate = 12 };

LStr255 WithoutLeadingSpaces(const unsigned char* text) {
  LStr255 name(text);
  name.StripLeadingSpaces();
  return name;
}

}  // namespace

// Only an empty menu is filled, so hooking up a second item neither doubles the entries nor adds
// this dialog as a listener twice.
void TTelescopeDialog::BuildTypeMenu() {
  auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kTypePane));
  if (popup == nullptr || popup->CountMenuItems() > 0) return;
  // Every design can be chosen: the list names designs, not groups of them, and a stored
  // type keeps its design.
  for (SInt16 item = 1; item <= kTypeCount; ++item) popup->AppendMenu(LStr255(kTelescopeTypeStrings, item));
  popup->AddListener(this);
}

// The menu and fTelescope must be ready before any Item2Fields call: it looks the stored type up
// among the menu's entries, and returns early while fTelescope is null.
void TTelescopeDialog::HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) {
  BuildTypeMenu();
  fTelescope = dynamic_cast<TTelescope*>(item);
  TEditGenericEquipmentDialog::HookupItem(item, listKind, isNew, dialog);
  Fields2AuxillaryFields();
}

void TTelescopeDialog::Item2Fields() {
  TEditGenericEquipmentDialog::Item2Fields();
  if (fTelescope == nullptr) return;
  SetFieldNumber(kAperturePane, fTelescope->GetAperture(), 1);
  SetFieldNumber(kFocalRatioPane, fTelescope->GetFocalRatio(), 1);
  if (auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kTypePane))) {
    // The fallback is chosen first and replaced only by a match, so a type absent from the menu
    // leaves entry 14 selected.
    popup->SetValue(kFallbackType);
    const LStr255& type = fTelescope->GetTelescopeType();
    for (SInt16 item = 1; item <= popup->CountMenuItems(); ++item) {
      Str255 text;
      popup->GetMenuItemText(item, text);
      const LStr255 name = WithoutLeadingSpaces(text);
      // Lengths are compared before bytes, so "Ref" does not match "Reflector"; the match is
      // exact, including case.
      if (name.Length() == type.Length() && std::memcmp(name.ConstTextPtr(), type.ConstTextPtr(), type.Length()) == 0) {
        popup->SetValue(item);
        break;
      }
    }
  }
  if (auto* radio = dynamic_cast<LControl*>(
          FindPaneByID(fTelescope->AlignsFramesWithEquator() ? kEquatorialRadio : kAltAzimuthRadio)))
    radio->SetValue(1);
}

void TTelescopeDialog::Fields2Item() {
  TEditGenericEquipmentDialog::Fields2Item();
  if (fTelescope == nullptr) return;
  // A layout without the pane leaves the stored value as it was.
  if (FindPaneByID(kAperturePane) != nullptr) fTelescope->SetAperture(GetFieldNumber(kAperturePane));
  if (FindPaneByID(kFocalRatioPane) != nullptr) fTelescope->SetFocalRatio(GetFieldNumber(kFocalRatioPane));
  if (auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kTypePane))) {
    Str255 text;
    // Makes the text a valid empty string, should the menu write nothing into it.
    text[0] = 0;
    popup->GetMenuItemText(SInt16(popup->GetValue()), text);
    fTelescope->SetTelescopeType(WithoutLeadingSpaces(text));
  }
  if (auto* group = dynamic_cast<LRadioGroupView*>(FindPaneByID(kMountGroup))) {
    const LControl* current = group->GetCurrentRadio();
    // With no radio button on, the mount is stored as not aligned with the equator.
    fTelescope->SetAlignsFramesWithEquator(current != nullptr && current->GetPaneID() == kEquatorialRadio);
  }
}

void TTelescopeDialog::Fields2AuxillaryFields() {
  if (FindPaneByID(kAperturePane) == nullptr || FindPaneByID(kFocalRatioPane) == nullptr) return;
  ++fRecomputeCount;
  const double aperture = GetFieldNumber(kAperturePane), ratio = GetFieldNumber(kFocalRatioPane);
  const bool computable = !std::isnan(aperture) && !std::isnan(ratio);
  const auto show = [this](PaneIDT id, short item, const LStr255& value, bool known) {
    // An unknown value writes an empty text, which removes the result of the previous typing.
    if (LPane* pane = FindPaneByID(id)) pane->SetDescriptor(known ? UEquipmentTexts::Template(item, value) : LStr255());
  };
  LStr255 text;
  TTelescope::GetFocalLength(aperture, ratio, text);
  show(kFocalLengthText, kFocalLengthTemplate, text, computable);
  TTelescope::GetMagnitudeRange(aperture, ratio, text);
  show(kMagnificationText, kMagnificationTemplate, text, computable);
  // An aperture that is no number has the floor's 7.5.
  TTelescope::GetLimitingMagnitude(std::isnan(aperture) ? 0.0 : aperture, ratio, text);
  // Shown even when the focal ratio is no number, unlike the other four.
  show(kLimitingMagnitudeText, kLimitTemplate, text, true);
  TTelescope::GetDawesLimit(aperture, ratio, text);
  show(kDawesText, kDawesTemplate, text, computable);
  TTelescope::GetLightGrasp(aperture, ratio, text);
  show(kLightGraspText, kGraspTemplate, text, computable);
}

// The message is not examined: each one received, the type menu's included, recomputes the texts
// before the common editor handles it.
void TTelescopeDialog::ListenToMessage(const TMessage* message) {
  Fields2AuxillaryFields();
  TEditGenericEquipmentDialog::ListenToMessage(message);
}
