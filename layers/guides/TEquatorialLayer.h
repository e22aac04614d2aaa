#pragma once
// The layer of the equatorial guide (equatorial of date) in one situation.

#include "layers/guides/TGuidesLayerBase.h"

class TEquatorialLayer : public TGuidesLayerBase {
 public:
  TEquatorialLayer(TSituation* situation, TLayerHandler* handler);
};
