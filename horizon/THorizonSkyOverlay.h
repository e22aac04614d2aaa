#pragma once
// The horizon's part of the daylight sky: the cloud panorama the horizon options chose,
// tinted by the sky's halo colour, and the Sun's halo drawn over the painted sky. Installed
// for the sky background by TBodyHorizon::Install.

#include "layers/background/TSkyOverlayPainter.h"

class CRGBColor;
struct RGBColor;

class THorizonSkyOverlay : public TSkyOverlayPainter {
 public:
  bool IsHorizonShown(TScene* scene) override;
  // Nothing without an OpenGL drawer, cloud panoramas or a location with an atmosphere.
  void DrawClouds(TScene* scene, TBackgroundLayer& layer) override;
  void DrawSunHalo(TScene* scene) override;

  // The clouds' tint from the halo colour: 1.3 times it, the red a further 1.3 times and
  // the blue 0.7 times (clamped); and their brightness offset, which lifts clouds under a
  // dim halo: (2 - the tint's sum) / 2 below a sum of 2, else 0.
  static CRGBColor CloudTint(const RGBColor& halo);
  static double CloudBrightnessOffset(const CRGBColor& tint);
};
