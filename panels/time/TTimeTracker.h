#pragma once
// A horizontal drag over a pane that scrubs a situation's time: the pointer's distance from
// the press point beyond a dead zone goes to a callback (a date field, the time step's
// multiplier), which turns it into a change of the situation; the scene that shows the
// situation is drawn after each report. Vertical movement is ignored, and the pointer is not
// held inside the pane. However many reports a drag makes, it is one step of undo.

#include "scene/TTracker.h"

class TScene;
class TSituation;
class TTimeTrackerCallbackMixin;

class TTimeTracker : public TTracker {
 public:
  // deadZone: pixels either side of the press point that report nothing.
  TTimeTracker(QDPoint start, LPane* pane, TSituation* situation, TTimeTrackerCallbackMixin* callback,
               short deadZone);

  void StartTracking() override;
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;
  // A drag that set the date (SetDate) is recorded as one undoable change, from the date
  // where it started to the date where it ended (texts (11000, 19) and (11001, 19)). A drag
  // whose callback changes something else (the time step) records no date: flowing time
  // moves the date meanwhile, and that is no change of the drag's.
  void StopTracking() override;

  // The date (Julian date, UT) the drag has reached: a value list the situation executes,
  // recorded for undo only once, when the drag ends.
  void SetDate(double julianDate);
  // The drag may leave the pane: the offset keeps growing.
  void TrackConstrain(QDPoint const&, QDPoint&) override {}

  // The situation's Julian date (UT) when the drag started.
  double GetStartJulianDate() const { return fStartJulianDate; }
  // Whether a drag beyond the dead zone was reported.
  bool HasMovedTime() const { return fMovedTime; }
  TSituation* GetSituation() const { return fSituation; }
  short GetDeadZone() const { return fDeadZone; }

  // The offset a horizontal distance (pixels) from the press point gives: 0 inside the dead
  // zone, else the distance less the dead zone toward the press point.
  static short OffsetOfDistance(long distance, short deadZone);

 private:
  void DrawScene();

  TSituation* fSituation;                // not owned
  TTimeTrackerCallbackMixin* fCallback;  // not owned
  short fDeadZone;
  double fStartJulianDate = 0.0;
  SInt16 fLastH;
  bool fMovedTime = false;
  bool fSetDate = false;  // SetDate was called during this drag
};
