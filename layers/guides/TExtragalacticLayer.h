#pragma once
// The layer of the supergalactic guide in one situation.

#include "layers/guides/TGuidesLayerBase.h"

class TExtragalacticLayer : public TGuidesLayerBase {
 public:
  TExtragalacticLayer(TSituation* situation, TLayerHandler* handler);
  // The supergalactic guide centres on the observer's rotation centre.
  void SetGuideCentreToDefault() override;
};
