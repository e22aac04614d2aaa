#pragma once
// What the projectors and the chunkers ask of the sky view pane that they serve. The sky
// view's scene implements it.

#include "foundation/geometry/QDRect.h"

class TProjector;
class TViewSituation;
class TCartesian;
struct FRect;

class TViewScene {
 public:
  virtual ~TViewScene();

  // The scene's current projector.
  virtual TProjector* GetProjector() = 0;
  virtual TViewSituation* GetViewSituation() = 0;
  // The scene pane's extent in window coordinates.
  virtual void GetFExtent(FRect& out) = 0;
  // Re-aims the gaze so that `direction` (a unit vector of the orientation frame) is drawn
  // at `where`.
  virtual void SetNewThetaAndPhiForViewWork(QDPoint where, TCartesian const& direction) = 0;
};
