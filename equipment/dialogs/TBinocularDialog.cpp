/*
 * Moves a pair of binoculars' values between the item and the edit fields, and keeps the fields
 * that depend on each other in step while the user types. Angles are radians in the item and
 * degrees in the fields. ListenToMessage answers a change in one field of view by writing the
 * other through WriteQuietly, which turns listening off meanwhile so that the two do not answer
 * each other in a loop.
 */
#include "equipment/dialogs/TBinocularDialog.h"

#include <cmath>

#include "equipment/TBinoculars.h"
#include "equipment/TEquipment.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "foundation/system/TMessage.h"

namespace {
constexpr short kExitPupilTemplate = 18;
}  // namespace

// The pointer must be set before the base call, because that calls Item2Fields, which reads it.
// The exit pupil comes last, as it is computed from the filled fields.
void TBinocularDialog::HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) {
  fBinoculars = dynamic_cast<TBinoculars*>(item);
  TEditGenericEquipmentDialog::HookupItem(item, listKind, isNew, dialog);
  Fields2AuxillaryFields();
}

void TBinocularDialog::Item2Fields() {
  TEditGenericEquipmentDialog::Item2Fields();
  if (fBinoculars == nullptr) return;
  LStr255 ignored;
  // Both fields of view come from the stored angle. Were the width's write heard, it would
  // recompute the angle from the rounded width.
  WriteQuietly(kFeetPane, TBinoculars::GetFieldAt1000Yards(fBinoculars->GetFieldOfView(), ignored), 0);
  WriteQuietly(kAnglePane, fBinoculars->GetFieldOfView() * kDegreesPerRadian, 1);
  SetFieldNumber(kPowerPane, fBinoculars->GetPower(), 0);
  SetFieldNumber(kAperturePane, fBinoculars->GetAperture(), 1);
}

void TBinocularDialog::Fields2Item() {
  TEditGenericEquipmentDialog::Fields2Item();
  if (fBinoculars == nullptr) return;
  // GetFieldNumber returns 0 for a missing pane, so without these checks a layout lacking a field
  // would overwrite the item's value with 0.
  if (FindPaneByID(kAnglePane) != nullptr)
    fBinoculars->SetFOV(GetFieldNumber(kAnglePane) * kRadiansPerDegree);
  if (FindPaneByID(kPowerPane) != nullptr) fBinoculars->SetPower(GetFieldNumber(kPowerPane));
  if (FindPaneByID(kAperturePane) != nullptr) fBinoculars->SetAperture(GetFieldNumber(kAperturePane));
  RGBColor colour;
  // Read after the base call, which has already stored the swatch's colour in the item.
  fBinoculars->GetIndicatorColour(colour);
  TEquipment::sDefaultBinocularsIndicatorColour = colour;
}

void TBinocularDialog::Fields2AuxillaryFields() {
  LPane* exit = FindPaneByID(kExitPupilText);
  if (exit == nullptr) return;
  const double aperture = GetFieldNumber(kAperturePane), power = GetFieldNumber(kPowerPane);
  // A text that is no number leaves the pupil empty.
  if (std::isnan(aperture) || std::isnan(power)) {
    exit->SetDescriptor(LStr255());
    return;
  }
  LStr255 text;
  TBinoculars::GetExitPupil(power, aperture, text);
  exit->SetDescriptor(UEquipmentTexts::Template(kExitPupilTemplate, text));
}

void TBinocularDialog::WriteQuietly(PaneIDT id, double value, short decimals) {
  // The earlier state is put back, not simply switched on, so a caller that had already stopped
  // listening stays deaf.
  const bool was = IsListening();
  StopListening();
  SetFieldNumber(id, value, decimals);
  if (was) StartListening();
}

void TBinocularDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr || !IsListening()) return;
  Fields2AuxillaryFields();
  switch (message->GetMessage()) {
    // 150 feet give asin(150 / 3000) = 0.05002 radians, written as 2.9 degrees.
    case kFeetPane:
      // The width typed: the angle that spans it at 1000 yards (3000 feet).
      if (FindPaneByID(kAnglePane) != nullptr)
        WriteQuietly(kAnglePane, std::asin(GetFieldNumber(kFeetPane) / 3000.0) * kDegreesPerRadian, 1);
      return;
    case kAnglePane:
      if (FindPaneByID(kFeetPane) != nullptr) {
        LStr255 ignored;
        WriteQuietly(kFeetPane,
                     TBinoculars::GetFieldAt1000Yards(GetFieldNumber(kAnglePane) * kRadiansPerDegree, ignored), 0);
      }
      return;
    default:
      TEditGenericEquipmentDialog::ListenToMessage(message);
      return;
  }
}
