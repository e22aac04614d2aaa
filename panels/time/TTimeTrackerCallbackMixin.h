#pragma once
// What a time tracker reports a horizontal drag to: the date and time fields and the time
// step's multiplier field implement it.

class TTimeTracker;

class TTimeTrackerCallbackMixin {
 public:
  virtual ~TTimeTrackerCallbackMixin();
  // offset: pixels the pointer lies beyond the tracker's dead zone, signed (right positive);
  // 0 when the pointer came back inside the dead zone after the time had moved.
  virtual void TimeTrackerCallback(TTimeTracker* tracker, short offset) = 0;
};
