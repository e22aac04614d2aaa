// The compass points along the horizon: eight labels at the horizon's altitude, each drawn
// along the horizon, in the label font and colour of the horizon options.
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonOptions.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TAngledStringDrawer.h"
#include "render/TFontFace.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace {

constexpr double kPoleLatitude = 1.5697963267948967;  // pi/2 - 0.001
constexpr double kDiagonal = 0.707106781187;
// The small turn about the vertical that gives a label's direction along the horizon.
constexpr double kAlongTurn = 0.0001;

// The angled drawer of the compass points, kept for the run.
TAngledStringDrawer& CompassDrawer() {
  static auto* drawer = new TAngledStringDrawer;
  return *drawer;
}

bool Inside(const FRect& r, const FPoint& p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

}  // namespace

std::array<TBodyHorizon::TCompassPoint, 8> TBodyHorizon::CompassPoints(double s, double latitude, char edition) {
  const double c = std::sqrt(std::max(0.0, 1.0 - s * s));
  const double d = kDiagonal * c;
  // In drawing order, x north, y west, z up: NE, N, NW, W, SW, S, SE, E.
  std::array<TCompassPoint, 8> points = {{
      {TCartesian(d, -d, s), 6, false},
      {TCartesian(c, 0.0, s), 1, true},
      {TCartesian(d, d, s), 5, false},
      {TCartesian(0.0, c, s), 4, true},
      {TCartesian(-d, d, s), 7, false},
      {TCartesian(-c, 0.0, s), 2, true},
      {TCartesian(-d, -d, s), 8, false},
      {TCartesian(0.0, -c, s), 3, true},
  }};
  for (TCompassPoint& point : points) {
    // Every way from the north pole is south, from the south pole north.
    if (latitude > kPoleLatitude) point.item = 2;
    if (latitude < -kPoleLatitude) point.item = 1;
    // Only one edition names the cardinal points from a list of their own.
    point.cardinalList = point.cardinalList && edition == 'k';
  }
  return points;
}

void TBodyHorizon::DrawCompassPoints(TDynamicPlanet&, double sinAltitude, TScene* scene, double fade,
                                     const RGBColor* colour) {
  THorizonOptions* options = GetHorizonOptions(scene);
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  if (options == nullptr || projector == nullptr) return;
  RGBColor rgb = colour != nullptr ? *colour : options->GetLabelColour();
  TProduct* product = TProduct::GetProduct(false);
  if (fade == kOptionsFade) {
    const bool dome = product != nullptr && product->GetIsADomeProduct();
    fade = dome && !options->GetShouldDrawLayer() ? options->GetLabelsOnSetting().GetFadeLevel()
                                                  : options->GetBrightness() * options->GetLayerOnFadeLevel();
  }
  TAngledStringDrawer* drawer = nullptr;
  TFontFace* font = options->GetLabelFont();
  if (gGDI.GetOpenGLDrawer() == nullptr) {
    if (font != nullptr) font->UseFont(scene->GetDrawingScale());
  } else if (font != nullptr) {
    drawer = &CompassDrawer();
    drawer->SetupForScene(scene, scene->IsPrinting());
    LStr255 name;
    font->GetFontName(name);
    drawer->SetFont(name, font->GetFontSize(), &rgb, scene->GetDrawingScale(),
                    static_cast<unsigned char>(font->GetFontStyle()));
  }
  gGDI.RGBForeColor(&rgb);
  double latitude = 0.0;
  if (TSituation* situation = scene->GetSituation())
    if (auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation())) latitude = location->GetLatitude();
  FRect extent;
  scene->GetFExtent(extent);
  sLastCompassLabels = 0;
  for (const TCompassPoint& point :
       CompassPoints(sinAltitude, latitude, product != nullptr ? product->GetProductChar() : '\0'))
    DrawCompassPoint(point.item, point.direction, extent, scene, drawer, fade, point.cardinalList);
}

void TBodyHorizon::DrawCompassPoint(SInt16 item, const TCartesian& direction, const FRect& extent, TScene* scene,
                                    TAngledStringDrawer* drawer, double fade, bool cardinalList) {
  TProjector* projector = scene->GetProjector();
  FPoint at;
  if (!projector->CoordSphere2Window(kLocalCoordinates, direction, at) || !Inside(extent, at)) return;
  if (scene->CurrentlyDrawingOverWhiteSky()) {
    const RGBColor black{0, 0, 0};
    gGDI.RGBForeColor(&black);
  }
  const LStr255 text(cardinalList ? kCardinalCompassStrings : kCompassStrings, item);
  ++sLastCompassLabels;
  if (drawer == nullptr) {
    const long width = gGDI.StringWidth(text);
    gGDI.MoveTo(FPoint(at.v + 30.0f, at.h - float(width / 2)));
    gGDI.DrawString(text);
    return;
  }
  // The label runs along the horizon: its direction from a point a little further round,
  // towards the east (y is west), so that it reads upright from inside the circle.
  const double turn = -kAlongTurn;
  const TCartesian further(direction.x * std::cos(turn) - direction.y * std::sin(turn),
                           direction.x * std::sin(turn) + direction.y * std::cos(turn), direction.z);
  FPoint along;
  projector->CoordSphere2Window(kLocalCoordinates, further, along);
  double dv = along.v - at.v;
  double dh = along.h - at.h;
  if (projector->GetFlipVertical()) dv = -dv;
  if (projector->GetFlipHorizontal()) dh = -dh;
  double angle = std::atan2(dv, dh);
  if (projector->GetFlipVertical() != projector->GetFlipHorizontal()) angle = -angle;
  FontInfo info{};
  const long width = drawer->GetStringInfo(text, info);
  FPoint where(at.v + float(dv / 2.0), at.h + float(dh / 2.0));
  drawer->DrawStringOnAngle(text, where, angle, width, info, scene, fade);
}
