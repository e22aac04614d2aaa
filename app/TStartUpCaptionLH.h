#pragma once
// The handler of the start-up caption (TStartUpCaptionLayer). The application registers it
// after the option manager is made, so that it keeps no option sets and no menu commands;
// every situation made afterwards gets one caption layer, drawn after every other layer.

#include "layers/TLayerHandler.h"

// Above the on-screen information (60000): drawn last, over everything.
constexpr SInt32 kStartUpCaptionLayerID = 65000;

class TStartUpCaptionLH : public TLayerHandler {
 public:
  TStartUpCaptionLH();
  TLayer* CreateNewLayer(TSituation* situation) override;
};
