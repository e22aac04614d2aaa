// The equatorial guide's precession circles: over one precession cycle of about 26,000
// years each celestial pole runs round a circle of constant ecliptic latitude (its radius
// the obliquity, about 23.4 degrees) centred on the ecliptic pole. The circles are drawn in
// the ecliptic of date through the ecliptic guide's chunker, with a tick every 1000 years
// and era labels at some ticks.

#include <cmath>
#include <numbers>

#include "document/TLabelOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "layers/guides/TEquatorialLayer.h"
#include "layers/guides/TEquatorialOptions.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TChunkerGrid.h"
#include "render/TGridLines.h"
#include "render/TOpenGLColour.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt32 kEclipticLayerID = 7000;
constexpr int kTicks = 26;  // one every 1000 years round the circle
constexpr double kTickStep = 2.0 * std::numbers::pi / kTicks;  // 0.241660973353061 rad
constexpr long kPresentTickValue = 28000;
constexpr double kQuarterTurn = std::numbers::pi / 2.0;

TCartesian EclipticPoint(double longitude, double latitude) {
  return TCartesian(std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                    std::sin(latitude));
}

}  // namespace

void TEquatorialLayer::GetPrecessionTickLabel(long value, LStr255& out) {
  static constexpr struct {
    long value;
    const char* text;
  } kLabels[] = {{2000, "2000 AD"},   {4000, "4000 AD"},   {6000, "6000 AD"},  {10000, "10000 AD"},
                 {14000, "14000 AD"}, {18000, "18000 AD"}, {21000, "21000 AD"}, {22000, "22000 AD"},
                 {23000, "3000 BC"},  {24000, "2000 BC"},  {26000, "1 AD"}};
  out = LStr255();
  for (const auto& label : kLabels)
    if (label.value == value) out = LStr255(label.text);
}

void TEquatorialLayer::DrawPoles(const VRect& frame) {
  TGuidesLayerBase::DrawPoles(frame);
  const auto* options = static_cast<const TEquatorialOptions*>(fGuideOptions);
  if (TGuideOptionsBase::Shown(options->fPrecessionCircle)) DrawPrecessionCircles(fScene, frame);
  if (TGuideOptionsBase::Shown(options->fEquinoxHourAngle)) DrawVernalEquinoxHourAngle(fScene, frame);
}

void TEquatorialLayer::DrawPrecessionCircles(TScene* scene, const VRect& frame) {
  auto& o = *static_cast<TEquatorialOptions*>(fGuideOptions);
  if (scene == nullptr || fSituation == nullptr) return;
  auto* ecliptic = dynamic_cast<TGuidesLayerBase*>(fSituation->FindLayer(kEclipticLayerID));
  TProjector* projector = GetProjector(scene);
  TLocalizer* localizer = fSituation->GetLocalizer();
  TTime* time = fSituation->GetTime();
  if (ecliptic == nullptr || projector == nullptr || localizer == nullptr || time == nullptr) return;
  const double ppr = projector->GetPixelsPerRadian();
  if (!(ppr > 0.0)) return;

  const bool white = TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene);
  RGBColor rgb = o.fPrecessionColour;
  if (white) CRGBColor::InvertColour(&rgb);
  const double fade = o.fPrecessionCircle.GetFadeLevel();
  TOpenGLColour colour(&rgb);
  TOpenGLColour tickColour(colour);
  tickColour.MultByFactor(float(fade));
  tickColour.alpha = float(fade);
  RGBColor labelRGB = o.GetLabelColour();
  if (white) CRGBColor::InvertColour(&labelRGB);
  TOpenGLColour labelColour(&labelRGB);
  labelColour.MultByFactor(float(fade));
  labelColour.alpha = float(fade);

  // The ecliptic guide's chunker, selected over the frame, is the ecliptic of date's.
  TChunkerBase* chunker = ecliptic->MakeChunker(scene, frame);
  if (chunker == nullptr) return;
  TChunkerGrid chunks(*chunker);
  TGridLines lines(chunks, scene);

  // The ecliptic latitudes of the two celestial poles of date.
  TCartesian north(0.0, 0.0, 1.0);
  TCartesian south(0.0, 0.0, -1.0);
  localizer->Equatorial2Ecliptic(north);
  localizer->Equatorial2Ecliptic(south);
  const double bN = std::asin(std::clamp(north.z, -1.0, 1.0));
  const double bS = std::asin(std::clamp(south.z, -1.0, 1.0));
  lines.DrawGreatCircleAtCelestialLatitude(nullptr, 0, colour, fade, bN, o.fLineWidth);
  lines.DrawGreatCircleAtCelestialLatitude(nullptr, 0, colour, fade, bS, o.fLineWidth);

  // Ticks 5 pixels either side of the circle. The ticks belong to the stars, not to the
  // date: each end goes from the date back to J2000 (the transposed precession matrix),
  // keeping its ecliptic latitude, so only its longitude moves with the date.
  const double d = 10.0 / ppr / 2.0;
  TMatrix precession;
  time->GetPrecessMatrixFloat(precession, 0);
  auto moved = [&](double longitude, double latitude) {
    TCartesian v = EclipticPoint(longitude, latitude);
    localizer->Ecliptic2Equatorial(v);
    v.MatrixTimesVector(precession, v);
    localizer->Equatorial2Ecliptic(v);
    return EclipticPoint(std::atan2(v.y, v.x), latitude);
  };
  TFontFace* font = o.GetLabelFont();
  const double scale = TSceneServices::Get().GetLabelScale(scene);
  for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
    const bool isNorth = hemisphere == 0;
    const double b = isNorth ? bN : bS;
    const double offset = isNorth ? kQuarterTurn : -kQuarterTurn;
    for (int i = 0; i < kTicks; ++i) {
      const long value = kPresentTickValue - 1000L * i;
      const double longitude = i * kTickStep + offset;
      // North: from the outer (b + d) end to the inner one, labelled at the inner end;
      // south the other way round, labelled at the b + d end.
      const TCartesian from = moved(longitude, isNorth ? b + d : b - d);
      const TCartesian to = moved(longitude, isNorth ? b - d : b + d);
      lines.DrawGreatCircleLine(nullptr, 0, true, TPolar(from), TPolar(to), tickColour, o.fLineWidth);
      LStr255 text;
      GetPrecessionTickLabel(value, text);
      if (text.Length() == 0 || !o.GetShouldDrawLabels()) continue;
      FPoint a;
      FPoint z;
      if (!projector->CoordSphere2Window(kEclipticCoordinates, from, a) ||
          !projector->CoordSphere2Window(kEclipticCoordinates, to, z))
        continue;
      const double angle = std::atan2(double(z.v - a.v), double(z.h - a.h));
      TSceneServices::Get().DrawSelectionLabel(z, text, 0, font, labelColour, scale, angle);
    }
  }
}
