#pragma once
// The handler of the developer's grid layer (TDeveloperGridLayer): registered beside the
// start-up caption only when the developer switch CORVANTIS_DEVELOPER_GRID is 1, so that the
// start-up window shows how the view moves (scripted input, screenshots). No user sees it.

#include "layers/TLayerHandler.h"

// Drawn first of all (below the background, 1000), over a frame it clears itself.
constexpr SInt32 kDeveloperGridLayerID = 900;

// The developer switch.
constexpr const char* kDeveloperGridVariable = "CORVANTIS_DEVELOPER_GRID";

class TDeveloperGridLH : public TLayerHandler {
 public:
  TDeveloperGridLH();
  TLayer* CreateNewLayer(TSituation* situation) override;

  // Whether the switch asks for the grid ("1").
  static bool IsSwitchedOn();
};
