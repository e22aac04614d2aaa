/*
 * Keeps a value inside its range and turns clicks into messages. ClickSelf runs TrackHotSpot,
 * which reports crossings of the frame through HotSpotAction. A release inside leads to
 * HotSpotResult, which broadcasts by default; an override that calls SetValue instead broadcasts
 * only if the value changes.
 */
#include "framework/LControl.h"

#include <algorithm>

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"

LControl::LControl(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, SInt32 minValue, SInt32 maxValue)
    : LPane(paneInfo), fValueMessage(valueMessage), fMinValue(minValue), fMaxValue(std::max(minValue, maxValue)) {
  fValue = std::clamp(value, fMinValue, fMaxValue);
}

LControl::LControl(LStream* stream) : LPane(stream) {
  SControlInfo info;
  ReadControlInfo(stream, info);
}

LControl::LControl(LStream* stream, SControlInfo& outInfo) : LPane(stream) { ReadControlInfo(stream, outInfo); }

void LControl::ReadControlInfo(LStream* stream, SControlInfo& info) {
  if (stream != nullptr) stream->ReadControlInfo(info);
  fValueMessage = info.valueMessage;
  fMinValue = info.minValue;
  // std::clamp needs an ordered range, so a stored 5 to 2 becomes 5 to 5.
  fMaxValue = std::max(info.minValue, info.maxValue);
  fValue = std::clamp(info.value, fMinValue, fMaxValue);
}

LControl::~LControl() = default;

void LControl::SetValue(SInt32 value) {
  value = std::clamp(value, fMinValue, fMaxValue);
  // Stopping here also keeps a listener that sets the same value again from causing an endless
  // exchange.
  if (value == fValue) return;
  fValue = value;
  Refresh();
  BroadcastValueMessage();
}

void LControl::SetMinValue(SInt32 value) {
  fMinValue = value;
  // The maximum moves along if needed: 0 to 10 with a new minimum of 15 becomes 15 to 15. A value
  // of 4 then rises to 15 through SetValue, which broadcasts it.
  fMaxValue = std::max(fMaxValue, value);
  if (fValue < fMinValue) SetValue(fMinValue);
}

void LControl::SetMaxValue(SInt32 value) {
  fMaxValue = value;
  fMinValue = std::min(fMinValue, value);
  if (fValue > fMaxValue) SetValue(fMaxValue);
}

void LControl::BroadcastValueMessage() {
  if (fValueMessage != msg_Nothing) BroadcastMessage(TMessage(fValueMessage, fValue, this));
}

void LControl::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (TrackHotSpot(1, mouseDown.whereLocal, SInt16(mouseDown.macEvent.modifiers))) HotSpotResult(1);
}

bool LControl::TrackHotSpot(SInt16 hotSpot, Point, SInt16) {
  HotSpotAction(hotSpot, true, false);
  bool inside = true;
  // Without the button still down (a click already over, or a simulated one), the click
  // counts where it was made.
  while (gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(this, &where, &result);  // port coordinates
    const bool nowInside = PointIsInFrame(where.h, where.v);
    if (nowInside != inside) HotSpotAction(hotSpot, nowInside, inside);
    inside = nowInside;
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) {
      if (result == kMouseTrackingUserCancelled) inside = false;
      break;
    }
  }
  if (inside) HotSpotAction(hotSpot, false, true);
  return inside;
}

// Runs a whole click without reading the mouse; LDialogBox::ClickButton uses it for keys.
void LControl::SimulateHotSpotClick(SInt16 hotSpot) {
  HotSpotAction(hotSpot, true, false);
  HotSpotAction(hotSpot, false, true);
  HotSpotResult(hotSpot);
}

void LControl::HotSpotAction(SInt16, bool currentlyInside, bool) {
  // Redraws only when the pressed state really changes.
  if (fPressed == currentlyInside) return;
  fPressed = currentlyInside;
  Refresh();
}

void LControl::HotSpotResult(SInt16) { BroadcastValueMessage(); }
