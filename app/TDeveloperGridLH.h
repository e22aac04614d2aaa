#pragma once
// The handler of the developer's grid layer (TDeveloperGridLayer): registered only when the
// developer switch CORVANTIS_DEVELOPER_GRID is 1, so that the start-up window shows how the
// view moves (scripted input, screenshots). No user sees it.

#include "layers/TLayerHandler.h"

constexpr SInt32 kDeveloperGridLayerID = 900;
// Drawn last, over the finished sky (after the no-person's-land layer, 55000), so that the
// daylight never washes it out.
constexpr SInt32 kDeveloperGridDrawingOrder = 56000;

// The developer switch.
constexpr const char* kDeveloperGridVariable = "CORVANTIS_DEVELOPER_GRID";

class TDeveloperGridLH : public TLayerHandler {
 public:
  TDeveloperGridLH();
  TLayer* CreateNewLayer(TSituation* situation) override;

  // Whether the switch asks for the grid ("1").
  static bool IsSwitchedOn();
};
