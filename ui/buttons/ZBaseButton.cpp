/*
 * Turns mouse and keyboard clicks into value changes and messages, and picks the look to draw. A
 * click runs TrackHotSpot, then DoneTracking, then, if the release was good, HotSpotResult, which
 * acts by kind; SimulateHotSpotClick runs the same end steps without a mouse. While the mouse is
 * held, HotSpotAction switches the look and sends the repeats. The value is 0 or 1, and the
 * handling of each kind relies on that.
 */
#include "ui/buttons/ZBaseButton.h"

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "framework/LRadioGroupView.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"

ZBaseButton::ZBaseButton(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, OSType kind, bool autoRepeat)
    : LControl(paneInfo, valueMessage, value, 0, 1), fAutoRepeat(autoRepeat), fKind(kind) {
  fNextRepeatTick = TrackingTicks() + fRepeatDelay;
}

ZBaseButton::ZBaseButton(LStream* stream) : LControl(stream) {
  if (stream != nullptr) {
    fKind = stream->ReadUInt32();
    fAutoRepeat = stream->ReadBoolean();
  }
  // On or off, whatever the layout said.
  fMinValue = 0;
  fMaxValue = 1;
  // A value of 5 in the layout becomes 1, and -3 becomes 0.
  if (fValue > 1) fValue = 1;
  if (fValue < 0) fValue = 0;
  fNextRepeatTick = TrackingTicks() + fRepeatDelay;
}

ZBaseButton::~ZBaseButton() = default;

void ZBaseButton::SetValue(SInt32 value) {
  const SInt32 old = fValue;
  LControl::SetValue(value);
  if (value != old && FocusDraw()) DrawSelf();
  if (IsRadio() && value == 1) BroadcastMessage(TMessage(msg_ControlClicked, 1, this));
}

void ZBaseButton::DrawLook(bool pressed) {
  // In the coordinates of the superview's image, wherever the button is nested.
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  gGDI.PenNormal();
  // Body before label, so the label lies on top.
  if (pressed) {
    DrawPressed(frame);
    DrawPressedLabel(frame);
  } else if (IsActive() && IsEnabled()) {
    DrawActive(frame);
    DrawActiveLabel(frame);
  } else {
    DrawInactive(frame);
    DrawInactiveLabel(frame);
  }
}

void ZBaseButton::DrawSelf() { DrawLook(false); }

void ZBaseButton::ActivateSelf() {
  LControl::ActivateSelf();
  Refresh();
}

void ZBaseButton::DeactivateSelf() {
  LControl::DeactivateSelf();
  Refresh();
}

void ZBaseButton::EnableSelf() {
  LControl::EnableSelf();
  Refresh();
}

void ZBaseButton::DisableSelf() {
  LControl::DisableSelf();
  Refresh();
}

void ZBaseButton::ClickSelf(const SMouseDownEvent& mouseDown) {
  const bool good = TrackHotSpot(1, mouseDown.whereLocal, SInt16(mouseDown.macEvent.modifiers));
  // Comes before the result, so that the pressed state is cleared when listeners hear of the
  // click.
  DoneTracking(1, good);
  if (good) HotSpotResult(1);
}

bool ZBaseButton::TrackHotSpot(SInt16 hotSpot, Point, SInt16) {
  fNextRepeatTick = TrackingTicks() + fRepeatDelay;
  return TrackHotSpotByTicks(hotSpot);
}

void ZBaseButton::SimulateHotSpotClick(SInt16 hotSpot) {
  HotSpotAction(hotSpot, true, false);
  DoneTracking(hotSpot, true);
  HotSpotResult(hotSpot);
}

bool ZBaseButton::HandleSpaceKey() {
  if (IsPushButton() || !IsEnabled()) return false;
  SimulateHotSpotClick(1);
  return true;
}

bool ZBaseButton::TakesSpaceKey() const { return !IsPushButton() && IsEnabled() && IsVisible(); }

// With both flags equal the redraw is skipped and only the auto-repeat test remains.
void ZBaseButton::HotSpotTick(SInt16 hotSpot, Point, bool inside) { HotSpotAction(hotSpot, inside, inside); }

void ZBaseButton::HotSpotAction(SInt16, bool currentlyInside, bool previouslyInside) {
  if (IsEnabled() && currentlyInside != previouslyInside) {
    // A radio button that is on stays as it is.
    if (IsRadio() && fValue == 1) return;
    fPressed = currentlyInside;
    FocusDraw();
    DrawLook(currentlyInside);
    if (!currentlyInside) return;
  }
  if (currentlyInside && fAutoRepeat && TrackingTicks() >= fNextRepeatTick) {
    // Counted from now, not from the tick that was due: pressed at 100, the first repeat is due at
    // 160; sent at 163, the next is due at 171.
    fNextRepeatTick = TrackingTicks() + kRepeatIntervalTicks;
    BroadcastValueMessage();
    FocusDraw();  // a listener may have drawn elsewhere
  }
}

void ZBaseButton::DoneTracking(SInt16 hotSpot, bool goodTrack) {
  // Draws the released look. A radio button being turned on still has value 0 here, so it skips
  // this and is redrawn through SetValue in HotSpotResult.
  if (goodTrack && !IsRadio()) HotSpotAction(hotSpot, false, true);
  fPressed = false;
  Refresh();
}

void ZBaseButton::HotSpotResult(SInt16) {
  if (IsRadio()) {
    SetValue(1);
    BroadcastMessage(TMessage(msg_ControlClicked, fValue, this));
  } else if (IsCheckBox()) {
    // Relies on 0 or 1: 1 - 0 turns it on, 1 - 1 turns it off.
    SetValue(1 - fValue);
  } else {
    // Drawn released before the message, as a listener may take long or draw elsewhere.
    if (FocusDraw()) DrawLook(false);
    BroadcastValueMessage();
  }
}

void ZBaseButton::DrawActive(const Rect&) {}
void ZBaseButton::DrawActiveLabel(const Rect&) {}
void ZBaseButton::DrawInactive(const Rect&) {}
void ZBaseButton::DrawInactiveLabel(const Rect&) {}
void ZBaseButton::DrawPressed(const Rect&) {}
void ZBaseButton::DrawPressedLabel(const Rect&) {}
