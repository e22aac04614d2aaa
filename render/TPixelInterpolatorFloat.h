#pragma once
// TPixelInterpolatorFloat: the brightness plane of the affine blast's shade mode. Three
// vertices (window pixels) carry a brightness each, from the top three bytes of a packed
// value (/255) plus the class-wide dark-side brightness, capped at 1.0; brightness(h, v) =
// A h + B v + C is the plane through them.

#include "foundation/geometry/FRect.h"

class TPixelInterpolatorFloat {
 public:
  void SetupForInterpolationFloat(unsigned long packed, FPoint const& p1, FPoint const& p2, FPoint const& p3);
  double Brightness(double h, double v) const { return fA * h + fB * v + fC; }

  // The dark side of bodies in image blits; 0 at start (the planet layer's factory value is
  // 1/31). Stored unchanged.
  static void SetDarkSideBrightness(double brightness) { sDarkSideBrightness = brightness; }
  static double sDarkSideBrightness;

  struct Vertex {
    double h, v, brightness;
  };
  Vertex fVertex[3]{};
  double fA = 0.0, fB = 0.0, fC = 0.0;
  unsigned long fPacked = 0;
  double fMinimum = 0.0, fMaximum = 0.0;
};
