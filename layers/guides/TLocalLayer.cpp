/*
 * Draws the ticks and labels of the horizon guide. DrawFancyLabelsAndTicks checks which parts are
 * shown and hands their opacity to the meridian and equator methods; the equator method then
 * passes it on to the compass points. Each of them turns local directions into window points with
 * the scene's projector and skips a mark whose points cannot be projected. Tick lengths are set in
 * pixels and divided by the pixels per radian, so they hardly change with the zoom. Labels go
 * through the shared fStringDrawer, whose font only DrawCompassPoints sets here.
 */
#include "layers/guides/TLocalLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/UStrings.h"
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
#include "selection/TSelectionSkyServices.h"

namespace {

constexpr double kTickStep = std::numbers::pi / 8.0;  // 22.5 degrees of azimuth
// Compass-point names: string list 10113 holds N, S, E, W, NW, NE, SW, SE (items 1 to 8),
// 10126 the four cardinal points in the same order. The items going round from the north
// through the east, 45 degrees apart:
constexpr SInt16 kCardinalStrings = 10126;
constexpr SInt16 kIntercardinalStrings = 10113;
// Entry k belongs to azimuth 45k degrees, with even k looked up in the cardinal list and odd k in
// the other. For k = 3, item 8 of list 10113 is SE, at 135 degrees.
constexpr SInt16 kCompassItems[8] = {1, 6, 3, 8, 2, 7, 4, 5};

// The local system counts longitude against azimuth: azimuth A lies at longitude 2 pi - A.
TCartesian HorizonPoint(double azimuth, double altitude) {
  // East on the horizon, azimuth 90 degrees, gives (0, -1, 0), which is longitude 270 degrees.
  return TCartesian(std::cos(altitude) * std::cos(azimuth), -std::cos(altitude) * std::sin(azimuth),
                    std::sin(altitude));
}

// The left and top edges count as inside, the right and bottom ones do not.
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
  // Both pointers refer to the same object, so a change made through one is seen through the
  // other.
  fOptions = options;
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 9);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 10);
}

bool TLocalLayer::ShouldDisplay(unsigned char flag) {
  // Without a situation or a location the guide stays hidden, and the base class is asked only
  // once the observer is known to stand on a body.
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (location == nullptr || location->GetLocationKind() != kPlanetLocationKind) return false;
  return TGuidesLayerBase::ShouldDisplay(flag);
}

void TLocalLayer::DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame) {
  const TGuideOptionsBase& o = *fGuideOptions;
  if (!o.GetShouldDrawLabels()) return;
  const double meridianAlpha = PartAlpha(o.fMeridian.GetFadeLevel());
  if (meridianAlpha > 0.0 && TGuideOptionsBase::Shown(o.fMeridian)) DrawTicksOnMeridian(scene, frame, meridianAlpha);
  const double equatorAlpha = PartAlpha(o.fEquator.GetFadeLevel());
  if (equatorAlpha > 0.0 && TGuideOptionsBase::Shown(o.fEquator)) DrawTicksOnEquator(scene, frame, equatorAlpha);
}

void TLocalLayer::DrawTicksOnEquator(TScene* scene, const VRect& frame, double alpha) {
  TProjector* projector = GetProjector(scene);
  // The pixel scale is a divisor below, so it has to be positive. Returning here leaves out the
  // compass points too.
  if (projector == nullptr || projector->GetPixelsPerRadian() <= 0.0) return;
  const double ppr = projector->GetPixelsPerRadian();
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  RGBColor rgb = fGuideOptions->fLineColour;
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) CRGBColor::InvertColour(&rgb);
  TOpenGLColour colour(&rgb);
  // The colour is multiplied by the opacity as well as carrying it in alpha, so a fading tick also
  // gets darker.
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
    // Ticks 0, 4, 8 and 12 fall on 0, 90, 180 and 270 degrees, which is why multiples of four are
    // the long ones.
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
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  TDynamicPlanet* planet = location != nullptr ? location->GetPlanet() : nullptr;
  if (projector == nullptr || !fStringDrawer || font == nullptr || planet == nullptr) return;
  // The points stand on the horizon the observer sees, which dips below altitude 0 with
  // height (and lies a little lower on the Earth for refraction).
  const double sinHorizon = TSelectionSkyServices::Get().GetSinAltitudeOfHorizon(*planet, location);
  // Rounding could push the sine slightly beyond 1, where asin has no result.
  const double horizon = std::asin(std::clamp(sinHorizon, -1.0, 1.0));
  RGBColor rgb = fGuideOptions->fLineColour;
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) CRGBColor::InvertColour(&rgb);
  LStr255 fontName;
  font->GetFontName(fontName);
  fStringDrawer->SetFont(fontName, font->GetFontSize(), &rgb, TSceneServices::Get().GetLabelScale(scene),
                         static_cast<unsigned char>(font->GetFontStyle()));
  // Compass points are tested against the frame, whereas the ticks are tested against the scene's
  // extent.
  const FRect bounds(frame);
  for (int k = 0; k < 8; ++k) {
    const double azimuth = k * 2.0 * kTickStep;
    const LStr255 name(k % 2 == 0 ? kCardinalStrings : kIntercardinalStrings, kCompassItems[k]);
    FPoint at;
    FPoint along;
    if (!projector->CoordSphere2Window(kLocalCoordinates, HorizonPoint(azimuth, horizon), at) || !Inside(bounds, at))
      continue;
    // The label runs along the horizon: its direction from a point a little further round.
    if (!projector->CoordSphere2Window(kLocalCoordinates, HorizonPoint(azimuth + 0.0001, horizon), along)) continue;
    // Only the direction of this tiny step matters. After the corrections below, the angle equals
    // the raw window direction, turned by half a turn whenever the horizontal flip is on. For a
    // horizontal flip alone, dv = 1 and dh = -1 become 1 and 1, or 45 degrees, which is then
    // negated to -45: the same line as the raw 135 degrees, read the other way.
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

// Expects 0 to 350 degrees. An input of 100 gives 80, 200 gives -20, and 300 first becomes -120
// and then -60.
double TLocalLayer::FoldAltitude(double degrees) {
  double a = degrees;
  if (a > 180.0) a = -(a - 180.0);
  if (a > 90.0) a = 180.0 - a;
  // Past the nadir the meridian climbs back towards the horizon it started from.
  if (a < -90.0) a = -180.0 - a;
  return a;
}

// Unlike the horizon ticks, this needs the OpenGL drawer, and without it the altitude labels are
// left out as well.
void TLocalLayer::DrawTicksOnMeridian(TScene* scene, const VRect& frame, double alpha) {
  TProjector* projector = GetProjector(scene);
  if (projector == nullptr || projector->GetPixelsPerRadian() <= 0.0 || gGDI.GetOpenGLDrawer() == nullptr) return;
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
  gGDI.GetOpenGLDrawer()->StateSet(TOpenGLDrawer::kDefault);
  TOpenGLDrawer::StateSetTexturingOff();
  constexpr double kDegree = std::numbers::pi / 180.0;
  // The meridian is longitude 0 of the local system; latitudes past 90 degrees run on over
  // the zenith onto longitude 180 degrees.
  auto point = [](double longitude, double latitude) {
    // Latitude 100 degrees at longitude 0 has a negative cosine, so the point lands at altitude 80
    // on the far side of the zenith.
    return TCartesian(std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                      std::sin(latitude));
  };
  // Draws from one side of the meridian to the mirrored longitude on the other. Only the first end
  // is tested against the extent.
  auto tick = [&](double latitude, double longitude) {
    FPoint a;
    FPoint b;
    if (!projector->CoordSphere2Window(kLocalCoordinates, point(longitude, latitude), a) || !Inside(extent, a)) return;
    if (!projector->CoordSphere2Window(kLocalCoordinates, point(-longitude, latitude), b)) return;
    gGDI.LineTo(a, b, colour, 1.0f, 0);
  };
  // One pass serves two ticks: i degrees upwards over the zenith, and i degrees downwards through
  // the nadir.
  for (int i = 0; i < 180; ++i) {
    // Step 10 is 10 pixels long, step 15 is 7 and step 12 is 3. Halving gives the reach on either
    // side of the meridian, in radians.
    const double half = (i % 10 == 0 ? 10.0 : i % 5 == 0 ? 7.0 : 3.0) / ppr / 2.0;
    // At 60 degrees the cosine 0.5 doubles the longitude offset to make up for the narrower
    // circle. Past the zenith it turns negative together with the cosine in point, so the tick's
    // ends keep their sides.
    double c = std::cos(i * kDegree);
    if (c == 0.0) c = 0.0001;
    // Above the horizon the tick keeps its length in pixels across the converging meridians.
    tick(i * kDegree, half / c);
    // The offset is not divided by the cosine here, so ticks shorten towards the nadir, to half
    // their length at -60 degrees.
    tick(-i * kDegree, half);
  }

  if (!fStringDrawer) return;
  // The margin of 100 keeps labels whose anchor lies just outside the frame but whose text may
  // reach into it.
  FRect wide(frame);
  wide.top -= 100.0f;
  wide.left -= 100.0f;
  wide.bottom += 100.0f;
  wide.right += 100.0f;
  // Two offsets from the meridian, 15 pixels apart on the horizon, give the label its direction.
  const double near = 1.5 / ppr;
  const double far = 16.5 / ppr;
  for (int i = 0; i < 36; ++i) {
    const double latitude = i * 10.0 * kDegree;
    FPoint at;
    if (!projector->CoordSphere2Window(kLocalCoordinates, point(near, latitude), at) || !Inside(wide, at)) continue;
    // The latitude used for drawing runs on past 90 degrees, while the text shows the folded
    // altitude: step 12 is drawn at 120 and reads 60.
    const double altitude = FoldAltitude(i * 10.0);
    LStr255 text;
    UStrings::Angle2Label(3, altitude * kDegree, text, true);
    if (text.Length() == 0) continue;
    double directionLatitude = latitude;
    // At the zenith and the nadir all longitudes meet, so the near and far points would coincide
    // and give no direction. The direction is taken one degree away instead, at 89 or 271, while
    // the label stays at its own place.
    if (altitude == 90.0) directionLatitude -= kDegree;
    if (altitude == -90.0) directionLatitude += kDegree;
    FPoint from;
    FPoint to;
    if (!projector->CoordSphere2Window(kLocalCoordinates, point(far, directionLatitude), from) ||
        !projector->CoordSphere2Window(kLocalCoordinates, point(near, directionLatitude), to))
      continue;
    const double angle = std::atan2(double(to.v - from.v), double(to.h - from.h));
    FontInfo info{};
    const long width = fStringDrawer->GetStringInfo(text, info);
    // Moves the anchor 10 units on from the near point, in the direction from far to near, which
    // leads across the meridian.
    FPoint where(at.v + float(10.0 * std::sin(angle)), at.h + float(10.0 * std::cos(angle)));
    fStringDrawer->DrawStringOnAngle(text, where, angle, width, info, scene, alpha);
  }
}
