#pragma once
// The solar-system layer's answers to the bodies model, beside the drawing side's
// textures: the program's lens flarer and the kind menus. The application installs it before the bodies'
// statics are set up.

#include "bodies/drawing/TPlanetTextureServices.h"

class TSolarSystemServices : public TPlanetTextureServices {
 public:
  static void Install();

  TLensFlarer* NewLensFlarer() override;
  // The bodies' kinds go to the kind menus the layer handlers fill (the planner's type menu).
  void TurnKindOn(OSType objectType) override;
  // A kind's name as the selections give it: a model named "<kind>_<body>" is found by it.
  void ObjectType2String(OSType objectType, LStr255& name) override;
};
