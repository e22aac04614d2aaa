#pragma once
// The layer of the ecliptic guide in one situation.

#include "layers/guides/TGuidesLayerBase.h"

class TEclipticLayer : public TGuidesLayerBase {
 public:
  TEclipticLayer(TSituation* situation, TLayerHandler* handler);
  // The poles, then the equinox and solstice points that are switched on.
  void DrawPoles(const VRect& frame) override;
};
