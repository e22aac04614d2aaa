#pragma once
// The umbra: from the body to the apex behind it where the body just covers the Sun; a
// moon's umbra ends where it enters its planet.

#include "bodies/drawing/TShadowConeDrawer.h"

class TUmbralShadowConeDrawer final : public TShadowConeDrawer {
 public:
  using TShadowConeDrawer::TShadowConeDrawer;
  void Render() override;
  void DrawTarget(double distance, TDynamicPlanet* target) override;
  double GetConeAngularSize() override;
  bool IsViewerInCone() override;

 private:
  void SelectCone() override;
};
