#pragma once
// Helpers of the drawing-layer tests: an off-screen world made the drawing layer's port
// (the software path), points captured through a recording polygon, and comparison of a
// drawn picture with a reference picture under tests/fixtures/render.

#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"

class TPolygon;

namespace drawingtest {

// A 32-bit world of width x height, cleared to the colour, current through the drawing
// layer while it lives (the previous port and device come back afterwards).
class OffscreenPort {
 public:
  OffscreenPort(int width, int height, RGBColor fill = RGBColor{0, 0, 0});
  ~OffscreenPort();
  OffscreenPort(const OffscreenPort&) = delete;
  OffscreenPort& operator=(const OffscreenPort&) = delete;

  GWorldPtr World() const { return fWorld; }
  // The colour at (h, v) in 8 bits a component.
  RGBColor At(int h, int v) const;
  bool IsColour(int h, int v, UInt8 red, UInt8 green, UInt8 blue) const;
  // The number of pixels whose colour is not the fill colour.
  int CountChanged() const;
  // The pixels as an RGBA image (for reference comparisons).
  std::vector<UInt8> RGBA() const;
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }

 private:
  GWorldPtr fWorld = nullptr;
  CGrafPtr fSavedPort = nullptr;
  GDHandle fSavedDevice = nullptr;
  int fWidth, fHeight;
  RGBColor fFill;
};

// Points that the drawing layer's pen movements add while this records.
class PointCapture {
 public:
  PointCapture();
  ~PointCapture();
  std::vector<FPoint> Points() const;

 private:
  std::unique_ptr<TPolygon> fPolygon;
};

// Compares width x height RGBA pixels (top row first) with tests/fixtures/render/<name>.png.
// A pixel matches when some pixel within one pixel of it in the reference has every
// component within the tolerance; at most maxMismatchFraction of the pixels may fail. With
// CORVANTIS_UPDATE_REFERENCES set, the reference is written instead (and the check passes).
// On failure the picture is kept beside the test output and the message names it.
::testing::AssertionResult MatchesReference(const std::vector<UInt8>& rgba, int width, int height,
                                            const std::string& name, int tolerance = 48,
                                            double maxMismatchFraction = 0.01);

}  // namespace drawingtest
