#pragma once
// The star layer's option set, as far as the catalogue records ask it: which name a
// catalogue gives a star label. The full option set (magnitude limits, marks, 3D settings)
// grows from this.

#include "platform/MacTypes.h"

class TStarOptions {
 public:
  // Label modes: 0 none, 1 the best name, 3 proper name, 4 catalogue designation, 5 Bayer,
  // 6 Flamsteed, 7 magnitude.
  enum : SInt16 {
    kNoLabel = 0,
    kBestName = 1,
    kProperName = 3,
    kCatalogueName = 4,
    kBayerName = 5,
    kFlamsteedName = 6,
    kMagnitudeLabel = 7,
  };

  SInt16 fLabelMode = kBestName;
};
