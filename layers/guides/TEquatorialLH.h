#pragma once
// The program-wide handler of the equatorial guide (equatorial of date): identifier 5000, drawing order 5000. It
// holds the scrap and default option sets and makes each situation's layer.

#include "layers/TLayerHandler.h"

class TEquatorialLH : public TLayerHandler {
 public:
  static constexpr SInt32 kHandlerID = 5000;
  static constexpr SInt32 kDrawingOrder = 5000;

  TEquatorialLH();
  // The registry's factory of the automatic handler.
  static TLayerHandler* Create();
  TLayer* CreateNewLayer(TSituation* situation) override;
};
