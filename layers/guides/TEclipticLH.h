#pragma once
// The program-wide handler of the ecliptic guide: identifier 7000, drawing order 7000. It
// holds the scrap and default option sets and makes each situation's layer.

#include "layers/TLayerHandler.h"

class TEclipticLH : public TLayerHandler {
 public:
  static constexpr SInt32 kHandlerID = 7000;
  static constexpr SInt32 kDrawingOrder = 7000;

  TEclipticLH();
  // The registry's factory of the automatic handler.
  static TLayerHandler* Create();
  TLayer* CreateNewLayer(TSituation* situation) override;
};
