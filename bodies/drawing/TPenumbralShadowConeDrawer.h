#pragma once
// The penumbra: from the body out to the distance of the umbra's apex, widening from an apex
// between the Sun and the body; clipped where it enters a moon's planet.

#include "bodies/drawing/TShadowConeDrawer.h"

class TPenumbralShadowConeDrawer final : public TShadowConeDrawer {
 public:
  using TShadowConeDrawer::TShadowConeDrawer;
  void Render() override;
  void DrawTarget(double distance, TDynamicPlanet* target) override;
  double GetConeAngularSize() override;
  bool IsViewerInCone() override;

 private:
  void SelectCone() override;
};
