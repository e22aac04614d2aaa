/*
 * Edits the multiplier held in the step control's fTimeStep, and draws it as short text. Keys and
 * single steps change that value in place and return; a drag also writes the control's cache,
 * reloads it and redraws on each callback. A drag runs from ClickSelf, which notes the starting
 * step and hands the mouse to a tracker, to TimeTrackerCallback, which rebuilds the step from that
 * start. Without a control nothing is edited and the text is empty.
 */
#include "panels/time/TMultiplierField.h"

#include <cmath>

#include "foundation/strings/LString.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TimeStepEdition.h"
#include "panels/time/TimeStepText.h"

namespace {

constexpr double kLargestTyped = 999.0;

}  // namespace

TMultiplierField::TMultiplierField(const SPaneInfo& info, LView* superView, LCommander* superCommander)
    : TTimeStepField(info, superView, superCommander) {}

TMultiplierField::~TMultiplierField() = default;

bool TMultiplierField::AddOne() {
  if (fTimeStepControl != nullptr) fTimeStepControl->fTimeStep.IncrementMultiplier();
  return true;
}

bool TMultiplierField::SubtractOne() {
  if (fTimeStepControl != nullptr) fTimeStepControl->fTimeStep.DecrementMultiplier();
  return true;
}

bool TMultiplierField::DoKey(char character, bool newEntry) {
  if (fTimeStepControl == nullptr || character < '0' || character > '9') return false;
  const double digit = character - '0';
  double& multiplier = fTimeStepControl->fTimeStep.fMultiplier;
  // A multiplier of 2.5 followed by the key 3 gives 28. 250 followed by 7 gives 2507, which the
  // reduction below turns into 507.
  double value = newEntry ? digit : multiplier * 10.0 + digit;
  // Only the last three digits remain.
  value -= 1000.0 * std::floor(value / 1000.0);
  // A fraction can still lie above the limit after the reduction: 99.95 followed by 0 gives 999.5,
  // which becomes 999.
  if (value > kLargestTyped) value = kLargestTyped;
  // A typed 0 is stored as 1, so typing cannot leave a step of zero length.
  multiplier = value == 0.0 ? 1.0 : value;
  return true;
}

void TMultiplierField::NoteDragStart() {
  if (fTimeStepControl == nullptr) return;
  fDragStartMultiplier = fTimeStepControl->fTimeStep.fMultiplier;
  fDragStartUnitFactor = fTimeStepControl->fTimeStep.fUnitValue;
}

void TMultiplierField::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (timestep::IsHarborview()) return;
  TSituation* situation = nullptr;
  if (fTimeStepControl != nullptr) {
    // The start must be noted before the tracker runs, because its callbacks count from these
    // values.
    NoteDragStart();
    situation = fTimeStepControl->GetSituation();
  }
  Point local = mouseDown.whereLocal;
  TTimeTracker tracker(QDPoint(local.v, local.h), this, situation, this, kDragDeadZone);
  tracker.TrackIt();
  // A drag that moved the time is not also handled as a plain click.
  if (tracker.HasMovedTime()) return;
  TField::ClickSelf(mouseDown);
}

void TMultiplierField::TimeTrackerCallback(TTimeTracker*, short offset) {
  if (fTimeStepControl == nullptr) return;
  TTimeStep& step = fTimeStepControl->fTimeStep;
  // Going back to the noted start makes the result depend on the present offset alone. Without it
  // each callback would add its steps to those of the one before, and dragging back would not undo
  // them.
  step.fMultiplier = fDragStartMultiplier;
  step.fUnitValue = fDragStartUnitFactor;
  const int distance = offset < 0 ? -offset : offset;
  // Whole tens only: an offset of 25 gives 2 and the loop below runs once, 47 gives 4 and it runs
  // three times, and anything under 20 leaves the starting multiplier.
  const int steps = distance / kPixelsPerStep;
  // The first step comes 20 pixels beyond the dead band, then one every 10.
  for (int i = 1; i < steps; ++i) {
    if (offset > 0) step.IncrementMultiplier();
    else step.DecrementMultiplier();
  }
  fTimeStepControl->WriteCache(true);
  fTimeStepControl->LoadCache();
  fTimeStepControl->RedrawNow();
}

LStr255 TMultiplierField::MultiplierText(double multiplier) {
  // Above 10 the fraction is cut off, not rounded: 12.7 shows as "12". Exactly 10 takes the
  // decimal path and ends as "10".
  if (multiplier > 10.0) return LStr255(long(multiplier));
  LStr255 text;
  text.Assign(multiplier, 1, 1);
  // "3.0" shows as "3"; "2.5" stays.
  if (text.EndsWith('0')) {
    const UInt8 point = text.Find('.');
    if (point > 0) text.Remove(point, 2);
  }
  return text;
}

void TMultiplierField::DrawSelf() {
  RGBColor saved;
  gGDI.GetForeColor(&saved);
  CheckHighlight();
  const LStr255 text = fTimeStepControl != nullptr ? MultiplierText(fTimeStepControl->fTimeStep.fMultiplier) : LStr255();
  const bool editForm = fTimeStepControl != nullptr && fTimeStepControl->GetDrawsFrame();
  timestep::DrawStepText(*this, text, editForm, IsTarget(), -1, false);
  gGDI.RGBForeColor(&saved);
}
