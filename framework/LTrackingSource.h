#pragma once
// LTrackingSource: the clock and the mouse that a control reads while it tracks a click in
// ticks of 1/60 s (LControl::TrackHotSpotByTicks). The platform's source reads TickCount and
// the mouse as the events taken so far left it; tests and benchmarks install a scripted one
// (LScriptedTracking) so that a press of ten seconds takes no time at all.

#include "platform/MacTypes.h"

class LPane;

class LTrackingSource {
 public:
  virtual ~LTrackingSource();

  // Ticks (1/60 s) since the program started.
  virtual UInt32 Ticks();
  // The button is still held.
  virtual bool StillDown();
  // The mouse in the port coordinates of the pane's window.
  virtual Point MouseInPort(LPane* pane);
  // Returns when the tick count has moved on by one (or the mouse did something).
  virtual void WaitNextTick();
  // Waits for the next mouse event or for one tick to pass, whichever comes first, and gives
  // the mouse in the pane's port coordinates. The answer is a kMouseTracking... code:
  // kMouseTrackingTimedOut when the tick passed with nothing happening.
  virtual UInt16 TrackMouse(LPane* pane, Point* wherePort);

  // The installed source (not owned), or the platform's.
  static LTrackingSource& Get();
  // Null goes back to the platform's.
  static void Set(LTrackingSource* source);
};
