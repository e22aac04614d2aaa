#pragma once
// TZoomCmd: the zoom box. A drag draws a box at the view's aspect ratio and the release
// zooms the view to frame it; a click (a box of 5 pixels or less either way) zooms in by 4
// about the click point, and an option-click zooms out by 4 without drawing a box. The zoom
// is one step in the undo history (the field, gaze and lock it replaced).

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TPolar.h"
#include "scene/TTracker.h"

class TSelection;

class TZoomCmd : public TTracker {
 public:
  TZoomCmd(TScene* scene, QDPoint start, unsigned char zoomOut);
  ~TZoomCmd() override;

  void DrawTrackingFeedback(TScene* scene) override;
  void StartTracking() override {}
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;
  void StopTracking() override;
  // The default clamp, then the box forced to the view's aspect (the signed offsets are
  // compared, so the adjusted coordinate may fall outside the frame).
  void TrackConstrain(QDPoint const& start, QDPoint& current) override;
  // An option-click never drags.
  bool IsDoneTracking() override { return fZoomOut != 0; }

  // The box as last tracked, normalised (local pixels); empty before the first step.
  const FRect& GetBox() const { return fBox; }

 private:
  TScene* fScene;  // not owned
  FRect fBox;
  unsigned char fZoomOut;
  FPoint fCurrentPoint;
  // The view the zoom replaces, for its undo action.
  double fBeforeWidth = 0.0;   // radians
  double fBeforeHeight = 0.0;  // radians
  TPolar fBeforeGaze;          // altitude and azimuth, radians
  TSelection* fBeforeLocked = nullptr;  // owned until posted
};
