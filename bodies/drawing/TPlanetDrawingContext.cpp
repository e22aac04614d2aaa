#include "bodies/drawing/TPlanetDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

TPlanetDrawingContext::~TPlanetDrawingContext() = default;

TOpenGLDrawer* TPlanetDrawingContext::GetDrawer() { return gGDI.GetOpenGLDrawer(); }

double TPlanetDrawingContext::Magnitude2PixelDiameter(TPlanetScene*, RGBColor const&, double magnitude,
                                                      double dimmest, PlanetType) {
  // One pixel at the dimmest magnitude, one more for each magnitude brighter, up to a dot
  // of the body-size threshold (a larger body is a disk).
  return std::clamp(dimmest - magnitude + 1.0, 1.0, 4.0);
}

namespace {

// A round glow falling from the centre's colour to nothing at `radius` pixels, added to what
// is drawn.
void Glow(TOpenGLDrawer* drawer, FPoint centre, double radius, float red, float green, float blue) {
  if (drawer == nullptr || !(radius > 0.0)) return;
  drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
  TOpenGLDrawer::StateSetTexturingOff();
  glShadeModel(GL_SMOOTH);
  glBegin(GL_TRIANGLE_FAN);
  glColor4f(red, green, blue, 1.0f);
  glVertex2f(centre.h, centre.v);
  glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = 2.0 * M_PI * i / kSteps;
    glVertex2f(centre.h + static_cast<float>(radius * std::cos(a)), centre.v + static_cast<float>(radius * std::sin(a)));
  }
  glEnd();
}

}  // namespace

void TPlanetDrawingContext::DrawSunFlare(FPoint centre, double intensity, double) {
  const auto k = static_cast<float>(std::clamp(intensity, 0.0, 1.0));
  Glow(GetDrawer(), centre, 40.0, 0.6f * k, 0.6f * k, 0.45f * k);
}

void TPlanetDrawingContext::DrawFlareColour(const char*, FPoint centre, double sizePixels, double fade) {
  const auto k = static_cast<float>(std::clamp(fade, 0.0, 1.0));
  Glow(GetDrawer(), centre, sizePixels, 0.8f * k, 0.8f * k, 0.85f * k);
}
