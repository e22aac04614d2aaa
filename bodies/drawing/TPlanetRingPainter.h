#pragma once
// The OpenGL side of planetary rings: each band as quadrilaterals between its columns in the
// band's colour (untextured until band images are loaded), the rings' shadow on the globe
// as translucent black shapes.

#include "bodies/TPlanetaryRings.h"

class TPlanetRingPainter : public TRingPainter {
 public:
  // Installs the one painter unless a painter is installed.
  static void InstallOnce();

  bool IsOpenGLActive() override;
  SInt32 GetSkyColourSum(TPlanetScene*) override { return 0; }
  // Band images are not loaded yet: every band is the plain band, painted in its colour.
  void* LoadBandTexture(const LStr255&) override;
  void DrawBand(TRingRegion const& region, std::vector<TRingColumn> const& columns, double opacity) override;
  void FillShadows(std::vector<TRingShadowPiece> const& pieces) override;
  void ClearDestinationAlpha() override {}
  bool ShaderDrawsRingShadows() override { return false; }
  void* LoadShaderRingTexture() override { return nullptr; }
  UInt32 GetTextureID(void*) override { return 0; }
  double GetRingOpacity(TDynamicPlanet*) override { return 1.0; }
  bool GetViewCentreDirection(TDynamicPlanet*, TCartesian&) override { return false; }
};
