#pragma once
// The dots of solar-system bodies too small to show a disc: the curve that turns a body's
// magnitude into the dot's diameter in pixels, the colour saturation of the dots, and the
// factor of the Sun's dot. One object, gPlanetColours, lives for the whole run and is kept
// with the application preferences (string list 10070, items 112 to 118).
//
// The Sun's dot always follows the factory curve (0.1 to 9.0 pixels over 16 magnitudes),
// whatever the user made of the planets' curve, times the Sun size factor.
//
// Main thread only.

#include "bodies/PlanetTypes.h"
#include "render/TRenderableObjectOptions.h"

class TPlanetColours final : public TRenderableObjectOptions {
 public:
  static constexpr short kPreferenceStrings = 10070;
  static constexpr short kMinDiameterKey = 112;
  static constexpr short kMaxDiameterKey = 113;
  static constexpr short kMagnitudeRangeKey = 114;
  static constexpr short kCurveShapeKey = 115;
  static constexpr short kSaturationKey = 116;
  static constexpr short kColoursOffKey = 117;
  static constexpr short kSunSizeFactorKey = 118;
  static constexpr double kFactorySaturation = 1.0;

  TPlanetColours();

  // gPlanetColours, or while the program has not made it (tools, tests), one with the
  // factory values.
  static TPlanetColours& Current();

  // Every setting but the plain colour to its planets' factory value.
  void UseFactoryDefaults() override;
  // Missing keys leave their settings alone; the curve shape is kept within [0, 1].
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  using TRenderableObjectOptions::Magnitude2PixelDiameter;
  // The dot diameter (pixels) of a body of that kind, magnitude and limit (magnitudes):
  // the Sun (kind 7) on the factory curve times the Sun size factor, any other kind as the
  // four-argument form.
  double Magnitude2PixelDiameter(TScenePrintInfo const* scene, TOpenGLColour const* colour, double magnitude,
                                 double limitMagnitude, PlanetType type);
  // The dot colour of a body's own colour: mixed towards white by 1 - saturation, white
  // while colours are off.
  RGBColor DotColour(RGBColor const& own) const;

  double fSunSizeFactor = 1.0;
};

// Owned by the application for the whole run; null until it makes it.
extern TPlanetColours* gPlanetColours;
