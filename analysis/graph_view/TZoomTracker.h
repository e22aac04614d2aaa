#pragma once
// TZoomTracker: repeats a graph's time zoom while the mouse is held on one of its two zoom
// buttons: over the left half the range grows by 1.1 at each step of the tracking loop, over
// the right half it shrinks; elsewhere it pauses. Releasing the button ends it at once.

#include "platform/MacTypes.h"
#include "scene/TTracker.h"

class TGraphView;

class TZoomTracker : public TTracker {
 public:
  // buttons: both buttons in the view's local coordinates; the left half zooms out.
  TZoomTracker(QDPoint start, TGraphView* view, const Rect& buttons);

  void StartTracking() override;
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;
  bool IsDoneTracking() override;

  const Rect& GetZoomInRect() const { return fZoomInRect; }
  const Rect& GetZoomOutRect() const { return fZoomOutRect; }

 private:
  TGraphView* fGraphView;  // not owned
  Rect fZoomInRect;
  Rect fZoomOutRect;
};
