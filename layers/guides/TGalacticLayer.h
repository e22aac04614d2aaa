#pragma once
// The layer of the galactic guide in one situation.

#include "layers/guides/TGuidesLayerBase.h"

class TGalacticLayer : public TGuidesLayerBase {
 public:
  TGalacticLayer(TSituation* situation, TLayerHandler* handler);
  // The galactic guide centres on the galactic centre.
  void SetGuideCentreToDefault() override;
};
