#pragma once
// The program-wide handler of the supergalactic guide: identifier 5600, drawing order 5500. It
// holds the scrap and default option sets and makes each situation's layer.

#include "layers/TLayerHandler.h"

class TExtragalacticLH : public TLayerHandler {
 public:
  static constexpr SInt32 kHandlerID = 5600;
  static constexpr SInt32 kDrawingOrder = 5500;

  TExtragalacticLH();
  // The registry's factory of the automatic handler.
  static TLayerHandler* Create();
  TLayer* CreateNewLayer(TSituation* situation) override;
};
