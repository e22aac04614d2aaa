#pragma once
// LScriptedTracking: a tracking source that plays a script of holds: the mouse rests at a
// port point for a number of ticks, then moves to the next point; after the last hold the
// button is released where the mouse was. The clock starts at the tick given and moves only
// when the tracking loop waits for the next tick. It installs itself while it lives.

#include <cstddef>
#include <vector>

#include "framework/LTrackingSource.h"

class LScriptedTracking : public LTrackingSource {
 public:
  struct Hold {
    Point where;    // port coordinates
    UInt32 ticks;   // how long the mouse rests there with the button down
  };

  explicit LScriptedTracking(std::vector<Hold> holds, UInt32 startTick = 1000);
  ~LScriptedTracking() override;
  LScriptedTracking(const LScriptedTracking&) = delete;
  LScriptedTracking& operator=(const LScriptedTracking&) = delete;

  UInt32 Ticks() override { return fTicks; }
  bool StillDown() override;
  Point MouseInPort(LPane* pane) override;
  void WaitNextTick() override;
  // One tick of the script: a drag when the mouse goes on to the next hold, a time-out when
  // it rests; once the holds are used up, the release.
  UInt16 TrackMouse(LPane* pane, Point* wherePort) override;

  // Ticks waited so far.
  UInt32 TicksWaited() const { return fWaited; }

 private:
  std::vector<Hold> fHolds;
  std::size_t fCurrent = 0;
  UInt32 fLeftInHold = 0;
  UInt32 fTicks;
  UInt32 fWaited = 0;
  LTrackingSource* fPrevious;
};
