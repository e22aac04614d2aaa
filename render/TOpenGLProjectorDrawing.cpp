#include "render/TOpenGLProjectorDrawing.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

// Segments of the ring: enough that the inner edge strays less than a pixel from the circle
// up to a radius of several thousand pixels.
constexpr int kMinSegments = 64;
constexpr int kMaxSegments = 1024;

}  // namespace

void TOpenGLProjectorDrawing::DrawDonut(FPoint const& centre, double innerRadius, double outerRadius,
                                        TOpenGLColour const& colour) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr || !drawer->IsDrawing() || !(outerRadius > innerRadius)) return;
  innerRadius = std::max(innerRadius, 0.0);
  // Chord sagitta r (1 - cos(pi / n)) below half a pixel.
  const int segments =
      std::clamp(int(std::ceil(kPi / std::acos(std::max(1.0 - 0.5 / std::max(innerRadius, 1.0), -1.0)))),
                 kMinSegments, kMaxSegments);
  TOpenGLDrawer::StateSetTexturingOff();
  drawer->StateSet(TOpenGLDrawer::kOpaque);
  glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
  glBegin(GL_TRIANGLE_STRIP);
  for (int i = 0; i <= segments; ++i) {
    const double angle = 2.0 * kPi * i / segments;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    glVertex2f(float(centre.h + innerRadius * c), float(centre.v + innerRadius * s));
    glVertex2f(float(centre.h + outerRadius * c), float(centre.v + outerRadius * s));
  }
  glEnd();
  drawer->StateSet(TOpenGLDrawer::kDefault);
}

void TOpenGLProjectorDrawing::Install() {
  static TOpenGLProjectorDrawing sDrawing;
  gProjectorDrawing = &sDrawing;
}
