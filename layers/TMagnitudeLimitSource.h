#pragma once
// The least a chunked layer asks of its magnitude option set: once a frame, the dimmest
// magnitude to draw in the scene. The magnitude option sets of the catalogue layers
// implement it; a layer whose option set does not draws down to the view's default
// magnitude (the projector's), as a magnitude option set with its factory settings would.
//
// All magnitudes in hundredths of a magnitude.

#include "platform/MacTypes.h"

class TScene;

class TMagnitudeLimitSource {
 public:
  virtual ~TMagnitudeLimitSource();

  // The dimmest magnitude to draw; `outDefault` the view's default magnitude and `outLower`
  // the smaller of the default and the dimmest (what quick drawing uses).
  virtual SInt16 GetDimmest(TScene* scene, short& outDefault, short& outLower) = 0;
};
