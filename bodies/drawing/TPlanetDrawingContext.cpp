#include "bodies/drawing/TPlanetDrawer.h"

#include <algorithm>

#include "render/TOstrelGDI.h"

TPlanetDrawingContext::~TPlanetDrawingContext() = default;

TOpenGLDrawer* TPlanetDrawingContext::GetDrawer() { return gGDI.GetOpenGLDrawer(); }

double TPlanetDrawingContext::Magnitude2PixelDiameter(TPlanetScene*, RGBColor const&, double magnitude,
                                                      double dimmest, PlanetType) {
  // One pixel at the dimmest magnitude, one more for each magnitude brighter, up to a dot
  // of the body-size threshold (a larger body is a disk).
  return std::clamp(dimmest - magnitude + 1.0, 1.0, 4.0);
}
