#pragma once
// One image of the lens flare or of the Sun flare and its placement, parsed from one
// definition line: "image name, position, opacity, brightness, tint with sky, size, width
// fraction, fade along, fade with distance, red, green, blue". An empty or missing field
// keeps its factory value; every value is kept within its range. The image file is looked
// for in the flare folder on first use and loaded without mipmaps.

#include "foundation/strings/LString.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"

class TFlareImage : public TOpenGLTexture {
 public:
  static constexpr SInt16 kNotLookedUp = 1000;

  explicit TFlareImage(const LStr255& definition);

  // Sets the fields of a definition line (nothing for three characters or fewer).
  void LoadFromString(const LStr255& definition);
  // Finds and loads the image on first use; whether it is loaded.
  bool LoadImage();
  // Draws the image along the line from the Sun (window point sun) through the view's
  // centre: at the scale when above 0 (else at its size), at the intensity (0..1), in the
  // colour `tint` (already tinted with the sky and scaled for the layer).
  void Draw(FPoint const& sun, FRect const& extent, double scale, double intensity, RGBColor const& sky,
            double layerBrightness);

  double fOpacity = 1.0;     // 0..1, read but not used in drawing
  double fBrightness = 1.0;  // 0..1
  UInt8 fTintWithSky = 1;
  double fPosition = 0.0;    // -1..3: 0 on the Sun, 1 at the view's centre
  LStr255 fImageName;
  SInt16 fLoadState = kNotLookedUp;
  float fWidthFraction = 1.0f;  // 0..1
  UInt8 fFadeAlong = 1;
  float fSize = 1.0f;  // 0.2..2
  UInt8 fFadeWithDistance = 1;
  TOpenGLColour fColour;  // each component 0..1
};
