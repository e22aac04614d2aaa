#pragma once
// The layer of the local (altitude-azimuth) guide in one situation.

#include "layers/guides/TGuidesLayerBase.h"

class TLocalLayer : public TGuidesLayerBase {
 public:
  TLocalLayer(TSituation* situation, TLayerHandler* handler);
  // Only an observer standing on a body's surface sees the horizon guide.
  bool ShouldDisplay(unsigned char flag) override;
};
