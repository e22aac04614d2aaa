#pragma once
// A layer that clears the frame to black before the layers under test draw, so that what
// they draw is read back against a plain background, and the direction of a place on the sky.

#include <cmath>

#include "foundation/geometry/TCartesian.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace testsupport {

// The unit vector of a right ascension and declination, in degrees.
inline TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * M_PI / 180.0, dec = decDegrees * M_PI / 180.0;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

class BlackLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  }
};

// Makes the black layer, first in the drawing order.
class BlackHandler : public TLayerHandler {
 public:
  BlackHandler() : TLayerHandler(100, 100) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new BlackLayer(situation, this); }
};

}  // namespace testsupport
