#pragma once
// STAND-IN for the time tracker and its callback interface, which the date and time fields
// bring (their own files, TTimeTracker.h and TTimeTrackerCallbackMixin.h, replace this one
// when the two join). The interface is theirs as it stands; the tracker here is the least
// one that the time-step control's multiplier needs: a horizontal drag over a pane, reported
// as the signed distance beyond a dead band.

#include "foundation/geometry/QDPoint.h"
#include "scene/TTracker.h"

class LPane;
class TSituation;
class TTimeTracker;

// What a time tracker reports a horizontal drag to.
class TTimeTrackerCallbackMixin {
 public:
  virtual ~TTimeTrackerCallbackMixin() = default;
  // offset: the pointer's horizontal distance from the press point beyond the dead zone
  // (pixels, negative to the left); 0 when it came back inside while the time had moved.
  virtual void TimeTrackerCallback(TTimeTracker* tracker, short offset) = 0;
};

class TTimeTracker : public TTracker {
 public:
  // The press point in the pane's local coordinates; the callback is not owned; deadZone in
  // pixels either side of the press point.
  TTimeTracker(QDPoint start, LPane* pane, TSituation* situation, TTimeTrackerCallbackMixin* callback,
               short deadZone);
  ~TTimeTracker() override;

  // Notes the press point and the situation's Julian date.
  void StartTracking() override;
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;
  // A drag goes on beyond the pane's frame: nothing is constrained.
  void TrackConstrain(QDPoint const& start, QDPoint& current) override;

  // True once a drag went beyond the dead zone.
  bool GetTimeMoved() const { return fTimeMoved; }

 private:
  TSituation* fSituation;                // not owned
  TTimeTrackerCallbackMixin* fCallback;  // not owned
  short fDeadZone;
  double fStartJulianDate = 0.0;
  SInt16 fLastH = -32768;
  bool fTimeMoved = false;
};
