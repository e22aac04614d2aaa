/*
 * Draws the name of the control's current unit and hands clicks on it to the control's pop-up
 * menu.
 */
#include "panels/time/TUnitField.h"

#include "panels/time/TMultiplierField.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TimeStepEdition.h"
#include "panels/time/TimeStepText.h"

TUnitField::TUnitField(const SPaneInfo& info, LView* superView, LCommander* superCommander)
    : TTimeStepField(info, superView, superCommander) {}

TUnitField::~TUnitField() = default;

void TUnitField::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (timestep::IsHarborview() || fTimeStepControl == nullptr) return;
  // The pop-up opens from a click anywhere on the unit name; the multiplier then takes the
  // keyboard.
  TTimeStepControl* control = fTimeStepControl;
  control->DoClickInPopup(mouseDown);
  if (auto* multiplier = dynamic_cast<TMultiplierField*>(control->FindPaneByID(TTimeStepControl::kMultiplierPane)))
    multiplier->TField::ClickSelf(mouseDown);
}

void TUnitField::DrawSelf() {
  RGBColor saved;
  // The foreground colour is shared drawing state, so it is saved here and put back at the end,
  // whichever form was drawn.
  gGDI.GetForeColor(&saved);
  const bool editForm = fTimeStepControl != nullptr && fTimeStepControl->GetDrawsFrame();
  if (editForm) {
    const RGBColor black{0, 0, 0};
    gGDI.RGBForeColor(&black);
  }
  // Without a control the text is empty, and DrawStepText is still called.
  const LStr255 text = fTimeStepControl != nullptr ? fTimeStepControl->fTimeStep.fUnitName : LStr255();
  timestep::DrawStepText(*this, text, editForm, false, 0, true);
  gGDI.RGBForeColor(&saved);
}
