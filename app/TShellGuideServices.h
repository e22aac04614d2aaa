#pragma once
// The coordinate guides' questions, answered from the application's preferences: the
// telescope's slew limits and the colour of three-dimensional selection markers.

#include "layers/guides/TGuideServices.h"

class TShellGuideServices : public TGuideServices {
 public:
  TTelescopeSlewLimits GetTelescopeSlewLimits() override;
  RGBColor Get3DSelectionColour() override;
};
