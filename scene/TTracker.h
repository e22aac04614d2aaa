#pragma once
// TTracker: a short-lived object that turns one mouse drag into a change of a pane. A click
// handler builds it with the press point, calls TrackIt (which returns once the button is
// released) and destroys it. Callers that feed the points themselves (scripts, tests, the
// drawn feedback of other views) use the manual calls instead.
//
// Points are the pane's local coordinates (v down, h right, pixels).

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/QDPoint.h"

class LPane;
class TScene;

class TTracker {
 public:
  TTracker(QDPoint start, LPane* pane);
  virtual ~TTracker();

  TTracker(const TTracker&) = delete;
  TTracker& operator=(const TTracker&) = delete;

  // Drawn over the scene after a frame while this tracker is the current one.
  virtual void DrawTrackingFeedback(TScene*) {}
  virtual void StartTracking() = 0;
  // One step; moved is false when the point is the one of the last step.
  virtual void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) = 0;
  virtual void StopTracking() {}
  // Clamps the point into the pane's frame, bounds included.
  virtual void TrackConstrain(QDPoint const& start, QDPoint& current);
  virtual bool IsDoneTracking() { return false; }

  // The colour of the feedback: black over a white sky (a photo negative, a printout),
  // else the application's tracking colour.
  virtual void SetForeColour(TScene* scene);
  // The application's font at the size (pixels) for the feedback's text.
  virtual void SetTextFontAndSize(long size);

  virtual void StartManualTracking();
  virtual void UpdateManualTracking(QDPoint const& point);
  virtual void StopManualTracking();

  // Runs the drag to the release of the button; nothing while manual tracking runs.
  void TrackIt();
  // One step with the current point.
  void DoTrackerStuff();

  // Set only while a tracker redraws the scene under its feedback.
  static TTracker* GetCurrentTracker() { return sCurrentTracker; }

  FPoint GetStartPoint() const { return fStart; }
  QDPoint GetCurrentPoint() const { return fCurrent; }

 protected:
  static TTracker* sCurrentTracker;

  FPoint fStart;
  LPane* fPane;  // not owned
  QDPoint fPrevious{-1, -1};
  QDPoint fLastRead{-1, -1};
  QDPoint fCurrent;
  bool fManual = false;
};
