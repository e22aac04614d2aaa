/*
 * Makes a two-state button of LButton, with the value choosing the graphic. HotSpotAction changes
 * the look during tracking, and HotSpotResult then either sets the value to 1 or, for the
 * push-button kind, broadcasts and leaves the value alone.
 */
#include "ui/buttons/TRadioButton.h"

#include "foundation/system/TMessage.h"
#include "framework/LRadioGroupView.h"

TRadioButton::TRadioButton(const SPaneInfo& paneInfo, MessageT valueMessage, ResType graphicsType, ResIDT normalID,
                           ResIDT pushedID)
    : LButton(paneInfo, valueMessage, graphicsType, normalID, pushedID) {
  fMinValue = 0;
  fMaxValue = 1;
  fValue = 0;
}

TRadioButton::TRadioButton(LStream* stream) : LButton(stream) {
  fMinValue = 0;
  fMaxValue = 1;
  // Brings a value from the layout into range: 5 becomes 1 and -3 becomes 0.
  if (fValue > 1) fValue = 1;
  if (fValue < 0) fValue = 0;
}

void TRadioButton::SetValue(SInt32 value) {
  LControl::SetValue(value);
  // Sent even when the button was already on, as the old value is not compared; setting 0 sends
  // nothing from here.
  if (value == 1) BroadcastMessage(TMessage(msg_ControlClicked, fValue, this));
  Refresh();
}

void TRadioButton::DrawSelf() { DrawGraphic(fValue != 0 ? fPushedID : fNormalID); }

bool TRadioButton::HandleSpaceKey() {
  if (!IsEnabled()) return false;
  SimulateHotSpotClick(1);
  return true;
}

bool TRadioButton::TakesSpaceKey() const { return IsEnabled() && IsVisible(); }

void TRadioButton::HotSpotAction(SInt16, bool currentlyInside, bool previouslyInside) {
  if (currentlyInside == previouslyInside) return;
  // A radio button that is on keeps its look.
  if (!ActsAsPushButton() && fValue != 0) return;
  fPressed = currentlyInside;
  FocusDraw();
  DrawGraphic(currentlyInside ? fPushedID : fNormalID);
}

void TRadioButton::HotSpotResult(SInt16 hotSpot) {
  if (ActsAsPushButton()) {
    // Passing false then true counts as the mouse leaving, which puts the normal graphic back
    // before the message goes out.
    HotSpotAction(hotSpot, false, true);
    BroadcastValueMessage();
    return;
  }
  SetValue(1);
}
