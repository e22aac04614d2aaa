#include "horizon/THorizonSkyOverlay.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "bodies/BodyInfo.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/background/TBackgroundLayer.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaList.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetLayerDrawingContext.h"
#include "location/TLocation.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

UInt16 Component(double fraction) { return UInt16(std::clamp(fraction, 0.0, 1.0) * 65535.0 + 0.5); }

// The stencil bits that mark the rings of the clouds' gap round the Sun (a see-through
// panorama's ground mark uses the first bit).
constexpr GLuint kGapBits = 0x1E;
constexpr int kGapShift = 1;
// The gap: its clear middle reaches 2 pixels past the Sun's disc, and at least as far as the
// Sun's glow in a wide view; seven rings round it, each 0.6 times as wide as the middle,
// let the clouds in by eighths.
constexpr float kLeastClearRadius = 10.0f;
constexpr int kGapRings = 8;
constexpr float kRingWidth = 0.6f;  // of the clear middle's radius

// The clouds thin out round the Sun as this frame drew it, so that it is seen, a bright disc
// in a soft gap, where clouds added over it would wash it and its glow into their own white.
// While it lives, the stencil marks the rings (0 outside the gap, kGapRings in its clear
// middle); its state is put back after.
class StCloudGapRoundTheSun {
 public:
  StCloudGapRoundTheSun(TScene* scene, TSituation* situation) {
    TDynamicPlanet* sun = situation->FindPlanet(kSunID);
    if (!TOpenGLDrawer::sStencilBuffer || scene->IsPrinting() || sun == nullptr ||
        sun->fDrawFrame != scene->GetFrameStamp() || !sun->fCentreVisible)
      return;
    fOn = true;
    glGetIntegerv(GL_STENCIL_FUNC, &fFunc);
    glGetIntegerv(GL_STENCIL_REF, &fRef);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &fMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &fWriteMask);
    fTest = glIsEnabled(GL_STENCIL_TEST);
    glStencilMask(kGapBits);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kOpaque);
    TOpenGLDrawer::StateSetTexturingOff();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    fCentre = sun->fWindowCentre;
    fClear = std::max(float(sun->fPixelRadius) + 2.0f, kLeastClearRadius);
    // The outermost ring first, each smaller one over it.
    for (int ring = 1; ring <= kGapRings; ++ring) {
      glStencilFunc(GL_ALWAYS, GLint(ring << kGapShift), kGapBits);
      FillCircle(RingRadius(ring));
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    OnlyRing(0);
  }
  ~StCloudGapRoundTheSun() {
    if (!fOn) return;
    glStencilFunc(GLenum(fFunc), fRef, GLuint(fMask));
    glStencilMask(GLuint(fWriteMask));
    if (fTest)
      glEnable(GL_STENCIL_TEST);
    else
      glDisable(GL_STENCIL_TEST);
  }
  StCloudGapRoundTheSun(const StCloudGapRoundTheSun&) = delete;
  StCloudGapRoundTheSun& operator=(const StCloudGapRoundTheSun&) = delete;

  bool IsOn() const { return fOn; }
  // What is drawn from here on lands only in the ring (0: outside the gap).
  void OnlyRing(int ring) const { glStencilFunc(GL_EQUAL, GLint(ring << kGapShift), kGapBits); }
  // The window square round the gap.
  FRect GapBounds() const {
    const float r = RingRadius(1);
    return FRect(fCentre.v - r, fCentre.h - r, fCentre.v + r, fCentre.h + r);
  }

 private:
  // Pixels: the outer edge of the ring (kGapRings: the clear middle).
  float RingRadius(int ring) const { return fClear * (1.0f + kRingWidth * float(kGapRings - ring)); }

  void FillCircle(float radius) const {
    constexpr int kSteps = 48;
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(fCentre.h, fCentre.v);
    for (int i = 0; i <= kSteps; ++i) {
      const double a = 2.0 * 3.141592653589793 * i / kSteps;
      glVertex2f(fCentre.h + radius * float(std::cos(a)), fCentre.v + radius * float(std::sin(a)));
    }
    glEnd();
  }

  bool fOn = false;
  FPoint fCentre;
  float fClear = kLeastClearRadius;
  GLint fFunc = GL_ALWAYS, fRef = 0, fMask = 0, fWriteMask = 0;
  GLboolean fTest = GL_FALSE;
};

}  // namespace

CRGBColor THorizonSkyOverlay::CloudTint(const RGBColor& halo) {
  CRGBColor tint;
  tint.red = Component(halo.red / 65535.0 * 1.3 * 1.3);
  tint.green = Component(halo.green / 65535.0 * 1.3);
  tint.blue = Component(halo.blue / 65535.0 * 1.3 * 0.7);
  return tint;
}

double THorizonSkyOverlay::CloudBrightnessOffset(const CRGBColor& tint) {
  const double sum = (tint.red + double(tint.green) + tint.blue) / 65535.0;
  return sum < 2.0 ? std::clamp((2.0 - sum) / 2.0, 0.0, 1.0) : 0.0;
}

bool THorizonSkyOverlay::IsHorizonShown(TScene* scene) {
  THorizonOptions* options = TBodyHorizon::GetHorizonOptions(scene);
  return options != nullptr && options->GetShouldDrawLayer();
}

void THorizonSkyOverlay::DrawClouds(TScene* scene, TBackgroundLayer&) {
  TPanoramaList* clouds = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kCloudPanoramas);
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  auto* background = situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer()) : nullptr;
  THorizonOptions* options = TBodyHorizon::GetHorizonOptions(scene);
  if (gGDI.GetOpenGLDrawer() == nullptr || clouds == nullptr || clouds->GetCount() == 0 || location == nullptr ||
      !location->HasAtmosphere() || background == nullptr || options == nullptr)
    return;
  const TCartesian offset(0.0, 0.0, -location->GetElevation() / kMetresPerAU);
  const CRGBColor tint = CloudTint(background->GetHaloColour());
  long reference = -1;
  if (!clouds->GetPanoramaReferenceFromName(options->GetCloudPanoramaName(), reference)) reference = -1;
  FRect extent;
  scene->GetFExtent(extent);
  const double brightness = options->GetBrightness() * options->GetLayerOnFadeLevel();
  const StCloudGapRoundTheSun gap(scene, situation);
  clouds->PlotImage(reference, scene, extent, CloudBrightnessOffset(tint), brightness, &offset, &tint, true, false);
  if (!gap.IsOn()) return;
  // The rings of the gap, the clouds fainter ring by ring; none over the Sun.
  const FRect bounds = gap.GapBounds() & extent;
  if (bounds.Empty()) return;
  for (int ring = 1; ring < kGapRings; ++ring) {
    gap.OnlyRing(ring);
    clouds->PlotImage(reference, scene, bounds, CloudBrightnessOffset(tint),
                      brightness * double(kGapRings - ring) / kGapRings, &offset, &tint, true, false);
  }
}

void THorizonSkyOverlay::DrawSunHalo(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TDynamicPlanet* sun = situation != nullptr ? situation->FindPlanet(kSunID) : nullptr;
  auto* planets = situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->FindLayer(kPlanetLayerID)) : nullptr;
  if (sun == nullptr || planets == nullptr) return;
  TPlanetLayerDrawingContext context(*planets, TPlanetLH::sSingleInstance, nullptr, nullptr);
  TPlanetDrawer::DrawSunHalo(*sun, *scene, context, true);
}
