// The telescope's slew limits on the guides: the equatorial guide draws the declination
// limits as grey circles of declination, the local guide the altitude limits as yellow
// circles of altitude, both over the grid's chunks and labelled at their ends.

#include "layers/guides/TEquatorialLayer.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "layers/guides/TGuideServices.h"
#include "layers/guides/TLocalLayer.h"
#include "render/CRGBColor.h"
#include "render/TAngledStringDrawer.h"
#include "render/TChunkerGrid.h"
#include "render/TGridLines.h"
#include "render/TOpenGLColour.h"

namespace {

// Label types of the limits: minimum and maximum altitude, minimum and maximum declination.
constexpr AngleLabelType kMinimumAltitudeLabel = 15;
constexpr AngleLabelType kMaximumAltitudeLabel = 16;
constexpr AngleLabelType kMinimumDeclinationLabel = 17;
constexpr AngleLabelType kMaximumDeclinationLabel = 18;

void DrawLimitCircles(TScene* scene, TChunkerBase& chunker, TAngledStringDrawer* drawer, const CRGBColor& rgb,
                      double minimum, AngleLabelType minimumLabel, double maximum, AngleLabelType maximumLabel) {
  TChunkerGrid chunks(chunker);
  TGridLines lines(chunks, scene);
  RGBColor colour = rgb;
  lines.DrawGreatCircleAtCelestialLatitude(drawer, minimumLabel, TOpenGLColour(&colour), 1.0, minimum, 1.0);
  lines.DrawGreatCircleAtCelestialLatitude(drawer, maximumLabel, TOpenGLColour(&colour), 1.0, maximum, 1.0);
}

}  // namespace

void TEquatorialLayer::DrawTelescopeSlewLimits(TScene* scene, TChunkerBase* chunker) {
  if (chunker == nullptr || !fGuideOptions->GetDrawTelescopeSlewLimits()) return;
  const TTelescopeSlewLimits limits = TGuideServices::Get().GetTelescopeSlewLimits();
  if (!limits.declinationOn) return;
  DrawLimitCircles(scene, *chunker, fStringDrawer.get(), gRGBGray, limits.minDeclination, kMinimumDeclinationLabel,
                   limits.maxDeclination, kMaximumDeclinationLabel);
}

void TLocalLayer::DrawTelescopeSlewLimits(TScene* scene, TChunkerBase* chunker) {
  // The grid asks the option set whether to draw at all; here only the preferences count.
  const TTelescopeSlewLimits limits = TGuideServices::Get().GetTelescopeSlewLimits();
  if (chunker == nullptr || !limits.draw || !limits.altitudeOn) return;
  DrawLimitCircles(scene, *chunker, fStringDrawer.get(), gRGBYellow, limits.minAltitude, kMinimumAltitudeLabel,
                   limits.maxAltitude, kMaximumAltitudeLabel);
}
