/*
 * Draws bodies as star-like dots while no other painter is installed, and holds the switch between
 * the two. A frame starts with BeginFrame, which keeps the layer and views that DrawPath needs
 * later; DrawPlanet works from the body and its entry alone. Diameter and colour both go through
 * the current planet colours, so a changed setting shows in the next dot drawn.
 */
#include "layers/solar_system/TPlanetBodyPainter.h"

#include <algorithm>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetPath.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TStarDrawer.h"

namespace {
// Pixels: a body larger than this is left to the body drawing's discs and globes.
constexpr double kLargestDisc = 64.0;
TPlanetBodyPainter sDotPainter;
TPlanetBodyPainter* sPainter = nullptr;
}  // namespace

TPlanetBodyPainter::~TPlanetBodyPainter() = default;

TPlanetBodyPainter& TPlanetBodyPainter::Get() { return sPainter != nullptr ? *sPainter : sDotPainter; }

void TPlanetBodyPainter::Install(TPlanetBodyPainter* painter) { sPainter = painter; }

void TPlanetBodyPainter::BeginFrame(TPlanetLayer& layer, TScene*, TPlanetScene&, TOrbitView* view,
                                    TOrbitView* localView) {
  fLayer = &layer;
  fView = view;
  fLocalView = localView;
}

void TPlanetBodyPainter::DrawPath(TDynamicPlanet& body, TPlanetScene&) {
  // Before the first BeginFrame there is no layer to take options from and no view to draw into.
  if (fLayer == nullptr || fView == nullptr) return;
  // A missing trail, or one of another class, fails the cast and is skipped.
  if (auto* path = dynamic_cast<TPlanetPath*>(body.fCelestialPathTrail))
    path->DrawPath(*fView, *fLayer->GetPlanetOptions(), 1.0);
}

RGBColor TPlanetBodyPainter::DotColour(TDynamicPlanet& body) {
  const RGBColor own = body.fStaticPlanet != nullptr ? body.fStaticPlanet->fColour : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  return TPlanetColours::Current().DotColour(own);
}

double TPlanetBodyPainter::DotDiameter(TDynamicPlanet& body, TPlanetScene& planetScene, SInt32 magnitudeOffset) {
  EclipseState state = kNoEclipse;
  // Magnitudes come in hundredths: 450 with an offset of 100 gives 3.5, so a positive offset makes
  // the body count as brighter.
  const double magnitude = (body.GetApparentMagnitude(state) - magnitudeOffset) / 100.0;
  const double limit = planetScene.GetDefaultLimitingMagnitude() / 100.0;
  const RGBColor dotColour = DotColour(body);
  const TOpenGLColour colour(&dotColour);
  const double dot =
      TPlanetColours::Current().Magnitude2PixelDiameter(nullptr, &colour, magnitude, limit, body.GetPlanetType());
  // The larger of dot and disc wins, with the disc capped: a dot of 5 pixels and a body of 20 give
  // 20, a body of 300 gives 64.
  return std::max(dot, std::min(body.fPixelDiameter, kLargestDisc));
}

void TPlanetBodyPainter::DrawPlanet(TDynamicPlanet& body, TScene*, TPlanetScene& planetScene,
                                    TPlanetToDraw const& entry, SInt32 magnitudeOffset) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // The viewer's own body is the ground, not a dot in the sky.
  if (drawer == nullptr || body.IsHomePlanet()) return;
  const float diameter = static_cast<float>(DotDiameter(body, planetScene, magnitudeOffset));
  const RGBColor dotColour = DotColour(body);
  const TOpenGLColour colour(&dotColour);
  TStarDrawer::DrawStar(*drawer, entry.fWindowCentre, diameter, &colour, false, 0);
  if (body.GetPlanetType() == kSunType) TStarDrawer::DrawStars();
}
