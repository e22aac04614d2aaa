#include <cstdlib>

#include "foundation/system/TOstrelOS.h"
#include "platform/EventLoop.h"
#include "ui/sliders/TNeoSlider.h"

// A drag of a knob: the knob follows the mouse's travel since the press (not the mouse
// itself, so that grabbing the knob off-centre does not make it jump), snapping to the
// sticky point within 5 pixels.

void TNeoSlider::ClickSelf(const SMouseDownEvent& mouseDown) {
  const SInt16 spot = FindHotSpot(mouseDown.whereLocal);
  if (spot == 0) return;  // the bare track does not react
  fSavedLeftValue = fLeftValue;
  fSavedRightValue = fRightValue;
  fClickPoint = mouseDown.whereLocal;
  fMouse = mouseDown.whereLocal;
  FocusDraw();
  const bool good = TrackHotSpot(spot, mouseDown.whereLocal, SInt16(mouseDown.macEvent.modifiers));
  DoneTracking(spot, good);
  if (good) {
    HotSpotResult(spot);
  } else {
    fLeftValue = fSavedLeftValue;
    fRightValue = fSavedRightValue;
    Refresh();
  }
}

bool TNeoSlider::TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16) {
  fMouse = localWhere;
  HotSpotAction(hotSpot, true, false);
  bool inside = true;
  // Without the button still down (the release already taken) the drag is over.
  while (gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(this, &where, &result);  // port coordinates
    PortToLocalPoint(where);
    fMouse = where;
    const bool nowInside = PointInHotSpot(where, hotSpot);
    HotSpotAction(hotSpot, nowInside, inside);
    inside = nowInside;
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
  }
  return true;
}

void TNeoSlider::HotSpotAction(SInt16 hotSpot, bool, bool) {
  if (hotSpot != 1 && hotSpot != 2) return;
  const SInt32 h = fMouse.h;
  const double saved = hotSpot == 1 ? fSavedLeftValue : fSavedRightValue;
  double value;
  if (fHasStickyPoint && std::abs(h - ValueToPixel(fStickyValue)) <= 5) {
    value = fStickyValue;
  } else {
    value = PixelToValue(ValueToPixel(saved) + (h - fClickPoint.h));
  }
  bool changed = false;
  LPane* field = nullptr;
  if (hotSpot == 1) {
    fRightValue = fSavedRightValue;
    if (value > fRightValue) value = fRightValue;
    changed = value != fLeftValue;
    fLeftValue = value;
    field = fLeftField;
  } else {
    fLeftValue = fSavedLeftValue;
    if (value < fLeftValue) {
      if (fHasLeftKnob) {
        value = fLeftValue;
      } else {
        fLeftValue = value;
      }
    }
    changed = value != fRightValue;
    fRightValue = value;
    field = fRightField;
  }
  if (!changed) return;
  Refresh();
  if (field != nullptr) {
    SetFieldText(field, value);
    field->Refresh();
  }
  UpdatePort();
  fTracking = true;
  BroadcastValueMessage();
  fTracking = false;
}

void TNeoSlider::DoneTracking(SInt16 hotSpot, bool) { HotSpotAction(hotSpot, false, true); }

void TNeoSlider::HotSpotResult(SInt16 hotSpot) {
  Refresh();
  if (hotSpot == 1) {
    SetLeftValue(fLeftValue, true);
  } else {
    SetRightValue(fRightValue, true);
  }
  fTracking = false;
  BroadcastValueMessage();
}
