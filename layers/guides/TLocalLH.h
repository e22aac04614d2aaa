#pragma once
// The program-wide handler of the local (altitude-azimuth) guide: identifier 3000, drawing order 3000. It
// holds the scrap and default option sets and makes each situation's layer.

#include "layers/TLayerHandler.h"

class TLocalLH : public TLayerHandler {
 public:
  static constexpr SInt32 kHandlerID = 3000;
  static constexpr SInt32 kDrawingOrder = 3000;

  TLocalLH();
  // The registry's factory of the automatic handler.
  static TLayerHandler* Create();
  TLayer* CreateNewLayer(TSituation* situation) override;
};
