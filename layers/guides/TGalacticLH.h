#pragma once
// The program-wide handler of the galactic guide: identifier 5500, drawing order 5500. It
// holds the scrap and default option sets and makes each situation's layer.

#include "layers/TLayerHandler.h"

class TGalacticLH : public TLayerHandler {
 public:
  static constexpr SInt32 kHandlerID = 5500;
  static constexpr SInt32 kDrawingOrder = 5500;

  TGalacticLH();
  // The registry's factory of the automatic handler.
  static TLayerHandler* Create();
  TLayer* CreateNewLayer(TSituation* situation) override;
};
