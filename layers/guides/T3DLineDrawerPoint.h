#pragma once
// One end of a line in space for T3DLineDrawer: a heliocentric position (AU) in the drawer's
// coordinate system and, optionally, the label of a tick drawn at it. Its distance from the
// viewer and its window point are worked out once per drawing.

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"

class LStr255;
class TProjector;

class T3DLineDrawerPoint {
 public:
  explicit T3DLineDrawerPoint(TCartesian const& position, LStr255* label = nullptr)
      : fPosition(position), fLabel(label) {}

  // The distance from the viewer (AU) and the window point of the direction, once; whether
  // the direction projects onto the view is fIsVisible.
  void SetForSceneAndViewer(TProjector* projector, TCartesian const& viewer, CoordinateSystemEnum system);

  TCartesian fPosition;      // AU
  double fDistance = 0.0;    // AU from the viewer
  FPoint fWindowPoint;
  unsigned char fIsSet = 0;
  unsigned char fIsVisible = 0;
  LStr255* fLabel = nullptr;  // not owned; a tick (and the text when not empty) at this end
};
