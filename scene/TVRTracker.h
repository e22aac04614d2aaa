#pragma once
// TVRTracker: the panorama panning tool. The view pans while the button is held, at a rate
// set by the mouse's offset from the click point (a still mouse keeps panning; 5 pixels
// about the click are a dead zone, 200 the fastest); Shift zooms in about the mouse, Control
// zooms out, and the cursor shows the direction of the pan. Time keeps flowing during the
// drag. A drag is one pan in the undo history; a drag that zoomed in to half a degree or
// less leaves the view locked where it looks.

#include "scene/TXTracker.h"

class TVRTracker : public TXTracker {
 public:
  TVRTracker(TScene* scene, QDPoint start);

  void StartTracking() override;
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;
  void StopTracking() override;

  // The gaze's change (radians) for one step at this offset (pixels) from the click, with
  // the view's radians per pixel: none within 5 pixels, then the offset less 5 up to 200.
  static double PanStep(SInt16 offset, double radiansPerPixel);
  // The cursor of a pan with the mouse at (dh, dv) pixels from the click: one of eight
  // directions (1128 to 1143), the variants at a pole when atPole; 1145 at rest.
  static SInt16 DirectionCursor(SInt16 dh, SInt16 dv, bool atPole);

 private:
  bool fZoomedIn = false;
};
