/*
 * Draws the spaceship's heads-up dashboard and handles the keys that switch its parts.
 * DrawDashboard works from one frame rectangle: it draws the brackets, the pitch and heading
 * scales toward the Sun, the distance and speed texts, the optional key legend and the marks on
 * nearby objects, then hands the frame's edges to DrawGauges for the speed and throttle bands
 * beneath. The two scale methods work from their arguments alone. Drawing goes through the scene's
 * TDashboardPainter, and without one nothing is drawn.
 */
#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "bodies/PlanetTypes.h"
#include "foundation/strings/UStrings.h"
#include "location/TDashboardPainter.h"
#include "location/TDashboardTexture.h"
#include "location/TSpaceShipLocation.h"

namespace {

// 13 500 000 000 light years of 9460529681687062 m: beyond it no distance is given.
constexpr double kObservableUniverseMetres = 1.2771715070277535e26;
constexpr double kSpeedOfLightAUPerHour = 7.214359735740139;
// The top of the speed gauge: 1 / log10 of the largest speed (AU/h).
const double kGaugeConstant = 1.0 / std::log10(11383152281451538.0);

const RGBColor kScaleColour{16128, 41984, 65535};
const RGBColor kFastColour{0, 65535, 0};
const RGBColor kEdgeMarkColour{19968, 65535, 65535};
const RGBColor kNearerColour{12288, 12288, 12288};

// String list 10143: the dashboard's texts.
constexpr short kDistanceItem = 1;
constexpr short kBeyondItem = 2;
constexpr short kSpeedItem = 7;
constexpr short kJoystickItem = 19;   // index 9 of the legend texts
constexpr short kLegendLines = 9;     // legend texts 0..8 (items 23, 11..18)
constexpr int kJoystickText = 9, kFoundText = 10, kNoneText = 11;
constexpr SInt16 kLineStep = 14;      // pixels between text lines
// DrawGauges insets 2 pixels from each side of the 240-pixel frame, which leaves 236; a change to
// the frame's width in GetHUDRect must be matched here.
constexpr SInt16 kGaugeWidth = 236;   // the band inside the frame

QDPoint At(SInt32 v, SInt32 h) { return QDPoint(SInt16(v), SInt16(h)); }

LStr255 WithArg(short item, const LStr255& arg) {
  LStr255 text = GetLocationListItem(kLocationNameStrings, item);
  text.ReplaceArg(1, arg);
  return text;
}

LStr255 DistanceText(double metres) {
  LStr255 text;
  UStrings::Distance2String(metres, 4, text, DistanceUnitT(-1), 1);
  return text;
}

LStr255 Numeral(SInt32 n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", int(n));
  return LStr255(digits);
}

}  // namespace

// ---------------------------------------------------------------- the scales

void TStationaryLocation::VerticalScale(TDashboardPainter& painter, double angle, SInt16 top, SInt16 left,
                                        SInt16 height) {
  const double degrees = angle * kDegreesPerRadian;
  // The reading at the top edge. With angle 0 and height 200 it is 0 + 100 / 4 = 25 degrees, so
  // the first label is 20, at top + 20, and 0 lands at top + 100, the middle.
  const double d = degrees + double(height / 2) / 4.0;
  // The cast truncates toward zero, so below zero n starts above d: for d = -25 it is -20 and p is
  // top - 20. The p > top test skips that label, and the next one, -30, lies at top + 20.
  SInt32 n = SInt32(d / 10.0) * 10;
  SInt32 p = SInt32((d - n) * 4.0 + top);
  while (p < top + height) {
    if (p > top && n >= -90 && n <= 90) {
      painter.Line(At(p, left), At(p, left + 5), kScaleColour);
      painter.Text(Numeral(n), At(p + 4, left - 3), kScaleColour, true);
    }
    p += 40;
    n -= 10;
  }
}

void TStationaryLocation::HorizontalScale(TDashboardPainter& painter, double angle, SInt16 top, SInt16 left,
                                          SInt16 width) {
  const double degrees = angle * kDegreesPerRadian;
  // The heading at the left edge: with angle 0 and width 240 it is 0 - 120 / 3 = -40. The first
  // label, 320 after reduction, falls exactly on the left edge and is skipped; 340 follows at left
  // + 60 and 0 at left + 120, the middle.
  const double d = degrees - double(width / 2) / 3.0;
  SInt32 n = SInt32(d / 20.0) * 20;
  // p must be taken before n is reduced to 0..359, since the difference n - d holds only for the
  // unreduced value.
  SInt32 p = SInt32((n - d) * 3.0 + left);
  // In C++ the remainder of a negative value is negative or zero, so 360 is added before the
  // second remainder: -40 gives 320.
  auto reduced = [](SInt32 value) { return ((value % 360) + 360) % 360; };
  n = reduced(n);
  while (p < left - 11 + width) {
    if (p > left) painter.Text(Numeral(n), At(top + 14, p), kScaleColour, false);
    n = reduced(n + 20);
    p += 60;
  }
}

// ---------------------------------------------------------------- the dashboard

bool TSpaceShipLocation::HandleDashboardKey(char key) {
  switch (key) {
    case 'H':
    case 'h':
      if (TLocationSituation* situation = GetLocationSituation())
        situation->SetDashboardSwitch(!situation->GetDashboardSwitch());
      return true;
    case 'S':
    case 's': sShowLegend = sShowLegend != 0 ? 0 : 1; return true;
    case '`': fShowJoystickAxes = fShowJoystickAxes != 0 ? 0 : 1; return true;
    default: return false;
  }
}

// point serves as the pen for the text column and goes back to the caller: with a target in the
// frame it ends one line below the target's distance, otherwise at the speed text. The early
// returns leave it unchanged.
void TSpaceShipLocation::DrawDashboard(TLocationScene* scene, QDPoint& point) {
  // The closest-selection flag gates the whole dashboard, not just the object marks; Init clears
  // it, so nothing is drawn until it is set. A missing situation, by contrast, does not stop the
  // drawing.
  if (scene == nullptr || fWantsClosestSelections == 0) return;
  TLocationSituation* situation = GetLocationSituation();
  if (situation != nullptr && !situation->GetDashboardSwitch()) return;
  TDashboardPainter* painter = scene->GetDashboardPainter();
  if (painter == nullptr) return;
  painter->UseFont(fHUDFont);

  // The frame: two brackets and the rule above the text column.
  QDRect frame;
  GetHUDRect(scene, frame);
  const SInt16 T = frame.top, L = frame.left, B = frame.bottom, R = frame.right;
  painter->Line(At(T, L), At(T, L + 5), fHUDColour);
  painter->Line(At(T, L + 5), At(T + 200, L + 5), fHUDColour);
  painter->Line(At(T, R), At(T, R - 5), fHUDColour);
  painter->Line(At(T, R - 5), At(T + 200, R - 5), fHUDColour);
  painter->Line(At(T, R), At(T, R + 140), fHUDColour);

  // Where the Sun lies from the line of sight, in the ship's own frame.
  ValidateLocation();
  TCartesian sun = fHelioJ2000;
  if (situation != nullptr) situation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, sun, sun);
  sun = TCartesian(-sun.x, -sun.y, -sun.z);
  const TPolar toSun(sun);
  VerticalScale(*painter, -toSun.theta, T, L, 200);
  HorizontalScale(*painter, toSun.phi, SInt16(T - 16), L, 240);

  // Distance from the Sun and speed.
  const double metres = fDistanceFromSun * kMetresPerAU;
  const LStr255 distance = metres >= kObservableUniverseMetres ? GetLocationListItem(kLocationNameStrings, kBeyondItem)
                                                               : WithArg(kDistanceItem, DistanceText(metres));
  point = At(B, R + 5);
  painter->Text(distance, point, kScaleColour, false);
  LStr255 speed;
  UStrings::Speed2String(fSpeed, speed, 3);
  point = At(B + kLineStep, R + 5);
  painter->Text(WithArg(kSpeedItem, speed), point, fSpeed > kSpeedOfLightAUPerHour ? kFastColour : kScaleColour,
                false);

  // The key legend in the view's top-left corner.
  if (sShowLegend != 0) {
    for (int line = 0; line < kLegendLines; ++line)
      painter->Text(fLegendTexts[std::size_t(line)], At(20 + kLineStep * line, 10), kScaleColour, false);
    LStr255 joystick = fLegendTexts[kJoystickText];
    joystick += LStr255(":   ");
    const QDPoint joystickAt = At(20 + kLineStep * kLegendLines, 10);
    if (fJoystick != nullptr && fJoystick->IsFound()) {
      LStr255 found = joystick;
      found += fLegendTexts[kFoundText];
      if (fShowJoystickAxes != 0) {
        LStr255 axes;
        fJoystick->GetDetectedAxes(axes);
        found += LStr255("(");
        found += axes;
        found += LStr255(")");
      }
      painter->Text(found, joystickAt, kFastColour, false);
    } else {
      joystick += fLegendTexts[kNoneText];
      painter->Text(joystick, joystickAt, kScaleColour, false);
    }
  }

  // The object nearest the centre inside the frame, with cross-hairs on it.
  TDashboardTarget target;
  const bool hasTarget = painter->Target(TDashboardPainter::kNearestInFrame, target);
  if (hasTarget) {
    point = At(T + 19, R + 5);
    LStr255 name("Name: @1");
    name.ReplaceArg(1, target.fName);
    painter->Text(name, point, kScaleColour, false);
    point.v = SInt16(point.v + kLineStep);
    LStr255 away("Distance: @1");
    away.ReplaceArg(1, DistanceText(target.fMetres));
    painter->Text(away, point, kScaleColour, false);
    point.v = SInt16(point.v + kLineStep);
    const SInt32 vs = SInt32(target.fPoint.v), hs = SInt32(target.fPoint.h);
    painter->Line(At(vs, L + 5), At(vs, R - 5), kScaleColour);
    painter->Line(At(T, hs), At(B, hs), kScaleColour);
    painter->Line(At(vs, L), At(vs, L + 20), kEdgeMarkColour);
    painter->Line(At(T, hs), At(T + 20, hs), kEdgeMarkColour);
  }
  // A nearer object elsewhere in the view.
  TDashboardTarget nearer;
  // The strict comparison keeps the second cross from being drawn when both searches give the same
  // search distance, as for one and the same object. With no target in the frame, an object found
  // in the view is marked regardless.
  if (painter->Target(TDashboardPainter::kNearestInView, nearer) &&
      (!hasTarget || nearer.fSearchDistance < target.fSearchDistance)) {
    const SInt32 v = SInt32(nearer.fPoint.v), h = SInt32(nearer.fPoint.h);
    painter->Line(At(v, h - 100), At(v, h + 100), kNearerColour);
    painter->Line(At(v - 100, h), At(v + 100, h), kNearerColour);
  }

  DrawGauges(*painter, L, B, R);
}

// ---------------------------------------------------------------- the gauges

TDashboardTexture* TSpaceShipLocation::LoadedGauge(TDashboardPainter& painter, GaugePicture& picture) {
  // The texture object is made once and kept in the picture, while Load is asked at each call. A
  // picture that fails yields null, and DrawGauges leaves that part out. The picture keeps
  // ownership of the returned pointer.
  if (!picture.fTexture) picture.fTexture = painter.NewTexture(picture.fFile);
  return picture.fTexture && picture.fTexture->Load() ? picture.fTexture.get() : nullptr;
}

void TSpaceShipLocation::DrawGauges(TDashboardPainter& painter, SInt16 L, SInt16 B, SInt16 R) {
  TDashboardTexture* band = LoadedGauge(painter, fGaugeTexture);
  TDashboardTexture* speedFill = LoadedGauge(painter, fSpeedFillTexture);
  TDashboardTexture* throttleFill =
      LoadedGauge(painter, fThrottleState == kAccelerating ? fFasterTexture : fSlowerTexture);
  // Both bands are as high as the band picture; without it, as high as a fill that loaded,
  // so that each fill keeps its own place under the frame.
  TDashboardTexture* sizer = band != nullptr ? band : speedFill != nullptr ? speedFill : throttleFill;
  if (sizer == nullptr) return;
  const SInt16 h = sizer->GetHeight();
  const FRect whole(0.0f, 0.0f, 1.0f, 1.0f);

  // The scale is logarithmic, and adding 1 makes a standstill read 0, since log10(1) = 0. At the
  // speed of light, log10(8.214) / 16.056 is about 0.057, which fills 13 of the 236 pixels. The
  // clamp keeps the fill inside the band above the gauge's top speed.
  const double s = std::clamp(std::log10(fSpeed + 1.0) * kGaugeConstant, 0.0, 1.0);
  const QDRect speedBand(SInt16(B + 2), SInt16(L + 2), SInt16(B + 2 + h), SInt16(R - 2));
  if (band != nullptr) painter.DrawGauge(*band, speedBand, whole);
  // The width of the fill and the part of its texture shown use the same fraction, so the picture
  // is cut off rather than squeezed.
  if (speedFill != nullptr)
    painter.DrawGauge(*speedFill,
                      QDRect(speedBand.top, speedBand.left, speedBand.bottom, SInt16(L + 2 + SInt32(s * kGaugeWidth))),
                      FRect(0.0f, 0.0f, 1.0f, float(s)));

  // The ramp is a percentage: 50 gives 0.5 and a fill of 118 pixels.
  const double g = std::clamp(fThrottleRamp / 100.0, 0.0, 1.0);
  const QDRect throttleBand(SInt16(B + 4 + h), SInt16(L + 2), SInt16(B + 4 + 2 * h), SInt16(R - 2));
  if (band != nullptr) painter.DrawGauge(*band, throttleBand, whole);
  if (throttleFill != nullptr)
    painter.DrawGauge(*throttleFill,
                      QDRect(throttleBand.top, throttleBand.left, throttleBand.bottom,
                             SInt16(L + 2 + SInt32(g * kGaugeWidth))),
                      FRect(0.0f, 0.0f, 1.0f, float(g)));
}
