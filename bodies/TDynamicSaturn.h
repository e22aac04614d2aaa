#pragma once
// Saturn as a body of a situation: a VSOP87 planet with rings, drawn behind and in front of
// its globe and casting their shadows on it.

#include "bodies/TDynamicVSOP87Planet.h"

class TDynamicSaturn : public TDynamicVSOP87Planet {
 public:
  using TDynamicVSOP87Planet::TDynamicVSOP87Planet;
  bool HasRings() override;
  bool DrawBackRings(TCartesian const& w) override;
  void DrawFrontRings(TCartesian const& w) override;
  void DrawRingShadowsOnPlanet(TRingRegion& region) override;
  UInt32 GetShaderRingTextureID() override;
};
