#include "layers/guides/TLocalLayer.h"

#include <cmath>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "layers/guides/TLocalOptions.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TAngledStringDrawer.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "location/TLocation.h"

namespace {

constexpr double kTickStep = std::numbers::pi / 8.0;  // 22.5 degrees of azimuth
// Compass-point names (string lists 10126 for N, E, S, W and 10113 for NE, SE, SW, NW).
constexpr SInt16 kCardinalStrings = 10126;
constexpr SInt16 kIntercardinalStrings = 10113;

// The local system counts longitude against azimuth: azimuth A lies at longitude 2 pi - A.
TCartesian HorizonPoint(double azimuth, double altitude) {
  return TCartesian(std::cos(altitude) * std::cos(azimuth), -std::cos(altitude) * std::sin(azimuth),
                    std::sin(altitude));
}

bool Inside(const FRect& r, const FPoint& p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// The pole labels (string list 10014).
constexpr SInt16 kPoleLabelStrings = 10014;
constexpr UInt8 kGridResolution = 4;
}  // namespace

TLocalLayer::TLocalLayer(TSituation* situation, TLayerHandler* handler) : TGuidesLayerBase(kLocalCoordinates, situation, handler) {
  fCelestialLongitudes = 0;
  auto* options = new TLocalOptions;
  options->fGridResolution = kGridResolution;
  fGuideOptions = options;
  fOptions = options;
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 9);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 10);
}

bool TLocalLayer::ShouldDisplay(unsigned char flag) {
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (location == nullptr || location->GetLocationKind() != kPlanetLocationKind) return false;
  return TGuidesLayerBase::ShouldDisplay(flag);
}

void TLocalLayer::DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame) {
  const TGuideOptionsBase& o = *fGuideOptions;
  if (!o.GetShouldDrawLabels()) return;
  const double equatorAlpha = PartAlpha(o.fEquator.GetFadeLevel());
  if (equatorAlpha > 0.0 && TGuideOptionsBase::Shown(o.fEquator)) DrawTicksOnEquator(scene, frame, equatorAlpha);
}

void TLocalLayer::DrawTicksOnEquator(TScene* scene, const VRect& frame, double alpha) {
  TProjector* projector = GetProjector(scene);
  if (projector == nullptr || projector->GetPixelsPerRadian() <= 0.0) return;
  const double ppr = projector->GetPixelsPerRadian();
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  RGBColor rgb = fGuideOptions->fLineColour;
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) CRGBColor::InvertColour(&rgb);
  TOpenGLColour colour(&rgb);
  colour.red *= float(alpha);
  colour.green *= float(alpha);
  colour.blue *= float(alpha);
  colour.alpha = float(alpha);
  if (TOpenGLDrawer* gl = gGDI.GetOpenGLDrawer()) {
    gl->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
  }
  for (int i = 0; i < 16; ++i) {
    // Half-lengths of 4 pixels at the cardinal points, 2.5 pixels between.
    const double half = (i % 4 == 0 ? 8.0 : 5.0) / ppr / 2.0;
    const double azimuth = i * kTickStep;
    FPoint upper;
    FPoint lower;
    if (!projector->CoordSphere2Window(kLocalCoordinates, HorizonPoint(azimuth, half), upper) ||
        !Inside(extent, upper))
      continue;
    if (!projector->CoordSphere2Window(kLocalCoordinates, HorizonPoint(azimuth, -half), lower)) continue;
    gGDI.LineTo(upper, lower, colour, 2.0f, 0);
  }
  DrawCompassPoints(scene, frame, alpha);
}

void TLocalLayer::DrawCompassPoints(TScene* scene, const VRect& frame, double alpha) {
  TProjector* projector = GetProjector(scene);
  TFontFace* font = fGuideOptions->GetLabelFont();
  if (projector == nullptr || !fStringDrawer || font == nullptr) return;
  RGBColor rgb = fGuideOptions->fLineColour;
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) CRGBColor::InvertColour(&rgb);
  LStr255 fontName;
  font->GetFontName(fontName);
  fStringDrawer->SetFont(fontName, font->GetFontSize(), &rgb, TSceneServices::Get().GetLabelScale(scene),
                         static_cast<unsigned char>(font->GetFontStyle()));
  const FRect bounds(frame);
  for (int k = 0; k < 8; ++k) {
    const double azimuth = k * 2.0 * kTickStep;
    const LStr255 name(k % 2 == 0 ? kCardinalStrings : kIntercardinalStrings, static_cast<SInt16>(k / 2 + 1));
    FPoint at;
    FPoint along;
    if (!projector->CoordSphere2Window(kLocalCoordinates, HorizonPoint(azimuth, 0.0), at) || !Inside(bounds, at))
      continue;
    // The label runs along the horizon: its direction from a point a little further round.
    if (!projector->CoordSphere2Window(kLocalCoordinates, HorizonPoint(azimuth + 0.0001, 0.0), along)) continue;
    double dv = along.v - at.v;
    double dh = along.h - at.h;
    if (projector->GetFlipVertical()) dv = -dv;
    if (projector->GetFlipHorizontal()) dh = -dh;
    double angle = std::atan2(dv, dh);
    if (projector->GetFlipVertical() != projector->GetFlipHorizontal()) angle = -angle;
    FontInfo info{};
    const long width = fStringDrawer->GetStringInfo(name, info);
    FPoint where(at.v + float(dv / 2.0), at.h + float(dh / 2.0));
    fStringDrawer->DrawStringOnAngle(name, where, angle, width, info, scene, alpha);
  }
}
