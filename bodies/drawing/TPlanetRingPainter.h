#pragma once
// The OpenGL side of planetary rings: each band as textured quadrilaterals between its
// columns (the band image of the lit or the unlit face, from the planet image cache), the
// planet's shadow on the rings and the rings' shadow on the globe as translucent black shapes.

#include "bodies/TPlanetaryRings.h"

class TPlanetRingPainter : public TRingPainter {
 public:
  // Installs the one painter unless a painter is installed.
  static void InstallOnce();

  bool IsOpenGLActive() override;
  SInt32 GetSkyColourSum(TPlanetScene*) override { return 0; }
  // The band image of that name, from the planet image cache; null without OpenGL or when
  // the image cannot be loaded (the band is then not drawn).
  void* LoadBandTexture(const LStr255& name) override;
  void DrawBand(TRingRegion const& region, std::vector<TRingColumn> const& columns, double opacity) override;
  void FillShadows(std::vector<TRingShadowPiece> const& pieces) override;
  void ClearDestinationAlpha() override;
  // True while the globes are drawn with the planet program, which darkens the band itself.
  bool ShaderDrawsRingShadows() override;
  // The rings' opacity picture for the planet program, from the planet image cache.
  void* LoadShaderRingTexture() override;
  UInt32 GetTextureID(void* texture) override;
  double GetRingOpacity(TDynamicPlanet* planet) override;
  bool GetViewCentreDirection(TDynamicPlanet* planet, TCartesian& out) override;
};
