/*
 * Moves a camera's values between the item and the editor's fields, and greys the guide chip's
 * fields when its box is unchecked. The plain numbers are driven by two tables that pair a pane
 * with a getter and a setter; Item2Fields and Fields2Item walk the same tables, so a row added
 * there is both shown and stored. Rotation, colour and the check box need conversion and are
 * handled one by one. Panes missing from a layout are skipped in both directions.
 */
#include "equipment/dialogs/TCCDDialog.h"

#include "equipment/TCCD.h"
#include "equipment/TEquipment.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LRadioGroupView.h"

namespace {

// The number fields: the pane, the camera's getter and setter, and the decimals shown.
struct NumberField {
  PaneIDT pane;
  double (TCCD::*get)() const;
  void (TCCD::*set)(double);
  short decimals;
};
// Getter and setter in a row must belong to the same quantity and unit, since the number is passed
// between field and camera unconverted.
const NumberField kFields[] = {
    {TCCDDialog::kWidthPane, &TCCD::GetChipWidth, &TCCD::SetImagingWidth, 1},
    {TCCDDialog::kHeightPane, &TCCD::GetChipHeight, &TCCD::SetImagingHeight, 1},
    {TCCDDialog::kPixelWidthPane, &TCCD::GetPixelWidth, &TCCD::SetPixelWidth, 0},
    {TCCDDialog::kPixelHeightPane, &TCCD::GetPixelHeight, &TCCD::SetPixelHeight, 0},
};
const NumberField kGuideFields[] = {
    {TCCDDialog::kGuideOffsetPane, &TCCD::GetGuideChipOffset, &TCCD::SetGuideChipOffset, 1},
    {TCCDDialog::kGuideWidthPane, &TCCD::GetGuideChipWidth, &TCCD::SetGuideChipWidth, 1},
    {TCCDDialog::kGuideHeightPane, &TCCD::GetGuideChipHeight, &TCCD::SetGuideChipHeight, 1},
    {TCCDDialog::kGuidePixelWidthPane, &TCCD::GetGuideChipPixelWidth, &TCCD::SetGuideChipPixelWidth, 0},
    {TCCDDialog::kGuidePixelHeightPane, &TCCD::GetGuideChipPixelHeight, &TCCD::SetGuideChipPixelHeight, 0},
};

}  // namespace

void TCCDDialog::HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) {
  // Set before the base call, which runs Item2Fields and needs the pointer there.
  fCCD = dynamic_cast<TCCD*>(item);
  TEditGenericEquipmentDialog::HookupItem(item, listKind, isNew, dialog);
}

void TCCDDialog::EnableGuideGroup(bool on) {
  if (LPane* group = FindPaneByID(kGuideGroup)) on ? group->Enable() : group->Disable();
}

void TCCDDialog::Item2Fields() {
  TEditGenericEquipmentDialog::Item2Fields();
  if (fCCD == nullptr) return;
  for (const NumberField& f : kFields) SetFieldNumber(f.pane, (fCCD->*f.get)(), f.decimals);
  // The camera holds radians: a quarter turn, pi / 2, is shown as 90.0.
  SetFieldNumber(kRotationPane, fCCD->GetRotationAngle() * kDegreesPerRadian, 1);
  // Only the button that should be on is set; the other one is not touched here.
  if (auto* radio = dynamic_cast<LControl*>(FindPaneByID(fCCD->IsColour() ? kColourRadio : kMonoRadio))) radio->SetValue(1);
  if (auto* box = dynamic_cast<LControl*>(FindPaneByID(kGuideBox))) box->SetValue(fCCD->HasGuideChip() ? 1 : 0);
  for (const NumberField& f : kGuideFields) SetFieldNumber(f.pane, (fCCD->*f.get)(), f.decimals);
  // The group is set from the camera directly and does not wait for the check box to report a
  // change.
  EnableGuideGroup(fCCD->HasGuideChip());
}

void TCCDDialog::Fields2Item() {
  TEditGenericEquipmentDialog::Fields2Item();
  if (fCCD == nullptr) return;
  // A missing pane would read as 0, so its setter is not called and the camera keeps the value it
  // had.
  for (const NumberField& f : kFields)
    if (FindPaneByID(f.pane) != nullptr) (fCCD->*f.set)(GetFieldNumber(f.pane));
  // The camera keeps its rotation within 0 to 2 pi, and takes a text that is no number as pi.
  if (FindPaneByID(kRotationPane) != nullptr)
    fCCD->SetRotationAngle(GetFieldNumber(kRotationPane) * kRadiansPerDegree);
  if (auto* group = dynamic_cast<LRadioGroupView*>(FindPaneByID(kColourGroup))) {
    const LControl* current = group->GetCurrentRadio();
    // With no button chosen the camera is stored as black and white. Without the group's pane its
    // colour setting is left alone.
    fCCD->SetIsColour(current != nullptr && current->GetPaneID() == kColourRadio ? 1 : 0);
  }
  // Only the value 1 counts as checked.
  if (auto* box = dynamic_cast<LControl*>(FindPaneByID(kGuideBox))) fCCD->SetHasChipGuide(box->GetValue() == 1 ? 1 : 0);
  // These are read even while the group is disabled, so unchecking the box does not erase the
  // guide chip's numbers.
  for (const NumberField& f : kGuideFields)
    if (FindPaneByID(f.pane) != nullptr) (fCCD->*f.set)(GetFieldNumber(f.pane));
  RGBColor colour;
  fCCD->GetIndicatorColour(colour);
  TEquipment::sDefaultCCDIndicatorColour = colour;
}

void TCCDDialog::ListenToMessage(const TMessage* message) {
  // The message goes on to the base afterwards, where OK and Cancel are handled; the base also
  // copes with a null message.
  if (message != nullptr && message->GetMessage() == kGuideBox) EnableGuideGroup(message->GetValue() == 1);
  TEditGenericEquipmentDialog::ListenToMessage(message);
}
