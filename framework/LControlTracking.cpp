// The control's tracking loop in ticks: a held button must act at fixed times (auto-repeat,
// sliders that step while pressed), so the loop runs once a tick instead of once a mouse event.

#include "framework/LControl.h"
#include "framework/LTrackingSource.h"

UInt32 LControl::TrackingTicks() { return LTrackingSource::Get().Ticks(); }

bool LControl::TrackHotSpotByTicks(SInt16 hotSpot) {
  LTrackingSource& source = LTrackingSource::Get();
  bool inside = true;
  HotSpotAction(hotSpot, true, false);
  while (source.StillDown()) {
    source.WaitNextTick();
    const Point where = source.MouseInPort(this);
    const bool nowInside = PointInHotSpot(hotSpot, where);
    if (nowInside != inside) HotSpotAction(hotSpot, nowInside, inside);
    inside = nowInside;
    if (!source.StillDown()) break;  // released during this tick: no tick action
    HotSpotTick(hotSpot, where, inside);
  }
  return inside;
}

void LControl::HotSpotTick(SInt16, Point, bool) {}

bool LControl::PointInHotSpot(SInt16, Point portWhere) const { return PointIsInFrame(portWhere.h, portWhere.v); }
