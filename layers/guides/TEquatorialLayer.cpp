/*
 * Draws the equatorial guide's ticks and hour labels along the equator, and the circle that bounds
 * the circumpolar region for the observer's latitude. The equator's marks are built as unit
 * vectors from right ascension and declination in the frame of date, then projected to the window,
 * with pixel sizes divided by the pixels per radian to give angles. The circle is instead handed
 * to the grid line drawer as a declination. Both methods depend on the options and string drawer
 * held by the layer and draw nothing when their part is hidden.
 */
#include "layers/guides/TEquatorialLayer.h"

#include <cmath>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/UStrings.h"
#include "layers/guides/TEquatorialOptions.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TAngledStringDrawer.h"
#include "render/TChunkerGrid.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

namespace {
// The pole labels (string list 10014).
constexpr SInt16 kPoleLabelStrings = 10014;
constexpr UInt8 kGridResolution = 2;

// 144 steps make the full circle, six to each hour of 15 degrees.
constexpr double kTickStep = 0.04363323129985824;  // 2.5 degrees of right ascension
constexpr double kHour = std::numbers::pi / 12.0;
constexpr AngleLabelType kHoursLabel = 1;
constexpr AngleLabelType kCircumpolarLabel = 21;

TCartesian EquatorialPoint(double rightAscension, double declination) {
  return TCartesian(std::cos(declination) * std::cos(rightAscension),
                    std::cos(declination) * std::sin(rightAscension), std::sin(declination));
}

// Half-open: a point on the right or bottom edge is outside.
bool Inside(const FRect& r, const FPoint& p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }
}  // namespace

// One options object serves both pointers, and DrawCircumpolarRegionBoundary relies on its being a
// TEquatorialOptions.
TEquatorialLayer::TEquatorialLayer(TSituation* situation, TLayerHandler* handler) : TGuidesLayerBase(kJNowCoordinates, situation, handler) {
  fCelestialLongitudes = 1;
  auto* options = new TEquatorialOptions;
  options->fGridResolution = kGridResolution;
  fGuideOptions = options;
  fOptions = options;
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 3);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 4);
}

void TEquatorialLayer::DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame) {
  const TGuideOptionsBase& o = *fGuideOptions;
  const double alpha = PartAlpha(o.fEquator.GetFadeLevel());
  // The negated comparison also stops a NaN fade level.
  if (!(alpha > 0.0) || !TGuideOptionsBase::Shown(o.fEquator) || !o.GetShouldDrawLabels()) return;
  TProjector* projector = GetProjector(scene);
  if (projector == nullptr || projector->GetPixelsPerRadian() <= 0.0 || gGDI.GetOpenGLDrawer() == nullptr) return;
  const double ppr = projector->GetPixelsPerRadian();
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  RGBColor rgb = o.fLineColour;
  TOpenGLColour colour(&rgb);
  // Inversion has to come before the fading, which would otherwise be inverted too.
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) colour.InvertColour();
  colour.red *= float(alpha);
  colour.green *= float(alpha);
  colour.blue *= float(alpha);
  colour.alpha = float(alpha);
  gGDI.GetOpenGLDrawer()->StateSet(TOpenGLDrawer::kDefault);
  TOpenGLDrawer::StateSetTexturingOff();

  // Half-lengths of 5 pixels at the hours, 3.5 at the half hours, 2.5 between.
  for (int i = 0; i < 144; ++i) {
    // The hour test comes first because every multiple of 6 is also one of 3. Tick 6 lies at 15
    // degrees and gets 5 pixels each way, tick 3 at 7.5 degrees gets 3.5.
    const double half = (i % 6 == 0 ? 10.0 : i % 3 == 0 ? 7.0 : 5.0) / ppr / 2.0;
    const double ra = i * kTickStep;
    FPoint north;
    FPoint south;
    // A tick is dropped when its northern end is out of view, wherever its southern end lies.
    if (!projector->CoordSphere2Window(kJNowCoordinates, EquatorialPoint(ra, half), north) || !Inside(extent, north))
      continue;
    if (!projector->CoordSphere2Window(kJNowCoordinates, EquatorialPoint(ra, -half), south)) continue;
    gGDI.LineTo(north, south, colour, 1.0f, 0);
  }

  // No font is set in this method: the labels use the one the drawer already has.
  if (!fStringDrawer) return;
  // Lets a label be drawn when its middle is slightly outside the frame.
  FRect wide(frame);
  wide.top -= 100.0f;
  wide.left -= 100.0f;
  wide.bottom += 100.0f;
  wide.right += 100.0f;
  const double lift = 3.2 * 2.5 / ppr;  // 8 pixels north of the equator
  const double across = 10.0 * 2.5 / ppr;  // 25 pixels along it
  for (int hour = 0; hour < 24; ++hour) {
    const double ra = hour * kHour;
    FPoint at;
    if (!projector->CoordSphere2Window(kJNowCoordinates, EquatorialPoint(ra, lift), at) || !Inside(wide, at)) continue;
    LStr255 text;
    UStrings::Angle2Label(kHoursLabel, ra, text, true);
    if (text.Length() == 0) continue;
    FPoint east;
    FPoint west;
    // At hour 0 the western point has a negative right ascension, which sine and cosine accept
    // without wrapping.
    if (!projector->CoordSphere2Window(kJNowCoordinates, EquatorialPoint(ra + across, lift), east) ||
        !projector->CoordSphere2Window(kJNowCoordinates, EquatorialPoint(ra - across, lift), west))
      continue;
    // The slope is taken between points on both sides of the hour, so the label follows the
    // projected line at that place.
    const double angle = std::atan2(double(west.v - east.v), double(west.h - east.h));
    FontInfo info{};
    const long width = fStringDrawer->GetStringInfo(text, info);
    // Moves back half the width along the text to centre it: at angle 0 a width of 40 starts 20 to
    // the left.
    FPoint where(at.v - float(0.5 * width * std::sin(angle)), at.h - float(0.5 * width * std::cos(angle)));
    fStringDrawer->DrawStringOnAngle(text, where, angle, width, info, scene, alpha);
  }
}

void TEquatorialLayer::DrawCircumpolarRegionBoundary(TScene* scene, TChunkerBase* chunker) {
  const auto* options = static_cast<const TEquatorialOptions*>(fGuideOptions);
  auto* location = dynamic_cast<TPlanetLocation*>(fSituation != nullptr ? fSituation->GetLocation() : nullptr);
  // A location that is not on a body fails the cast and has no latitude to work from.
  if (chunker == nullptr || location == nullptr) return;
  if (!TGuideOptionsBase::Shown(options->fCircumpolarBoundary)) return;
  const double latitude = location->GetLatitude();  // radians
  // Latitude 50 degrees gives declination 40, and latitude -30 gives -90 + 30 = -60. Latitude 0
  // counts as northern and gives 90, the pole itself.
  const double declination = latitude >= 0.0 ? std::numbers::pi / 2.0 - latitude : -std::numbers::pi / 2.0 - latitude;
  RGBColor rgb = options->fCircumpolarColour;
  TChunkerGrid chunks(*chunker);
  TGridLines lines(chunks, scene);
  // The fade level is passed separately, so the colour goes in unfaded.
  lines.DrawGreatCircleAtCelestialLatitude(fStringDrawer.get(), kCircumpolarLabel, TOpenGLColour(&rgb),
                                           options->fCircumpolarBoundary.GetFadeLevel(), declination, 1.0);
}
