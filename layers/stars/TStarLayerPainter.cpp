// The star painter: one star into pixels, with its marks. RawDrawStar is shared by every
// layer that draws star-like dots; DrawStarAA and PrintStar draw one catalogue star.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "layers/TSkyLimitSource.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TScreenEnvironment.h"
#include "render/TSkyDrawingServices.h"
#include "render/TStarDrawer.h"

namespace {

// The turning steps of the variable-star rings: 8, 12 and 24 dots.
const double kCosLargeStep = std::cos(M_PI / 4.0);
const double kSinLargeStep = std::sin(M_PI / 4.0);
const double kCosMediumStep = std::cos(M_PI / 6.0);
const double kSinMediumStep = std::sin(M_PI / 6.0);
// The (cos, sin) pairs let DrawVariableStarMarker turn a vector from dot to dot by multiplication,
// with no trigonometry per dot. Each step times its dot count must make one full turn (pi/12 x 24
// = 2 pi), or the ring would not close.
const double kCosSmallStep = std::cos(M_PI / 12.0);
const double kSinSmallStep = std::sin(M_PI / 12.0);

constexpr double kMinimumPrintedRadius = 0.51;  // pixels
constexpr SInt32 kSkyReference = 500;           // a sky limit of 5.00 sizes stars as they are
constexpr float kFixedPointOne = 256.0f;        // the off-screen plot's 1/256 pixel

bool Active(TFadingBoolean const& mark) { return TStarOptions::IsActive(mark); }

// The square of side d whose corner is the point less r (r at least 0.51), as integers.
FRect DiscRect(FPoint point, double diameter) {
  // Top and left are rounded first and the rounded diameter is added to them, so the sides stay
  // whole pixels. A point at 10 with diameter 3 has radius 1.5: round(8.5) is 9, and the far edge
  // is 12.
  const double radius = std::max(diameter / 2.0, kMinimumPrintedRadius);
  const double top = std::round(point.v - radius);
  const double left = std::round(point.h - radius);
  return FRect(float(top), float(left), float(top + std::round(diameter)), float(left + std::round(diameter)));
}

// Inversion comes before the fade, so the fade scales the inverted colour. Alpha is set last and
// ends as the fade itself, whatever the multiplication did to it. Without OpenGL the fade is
// ignored and the colour goes out at full strength.
TOpenGLColour MarkerColour(RGBColor const& colour, bool invert, double fade, bool openGL) {
  TOpenGLColour out(&colour);
  if (invert) out.InvertColour();
  if (openGL) {
    out.MultByFactor(static_cast<float>(fade));
    out.alpha = static_cast<float>(fade);
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- decisions

long TStarLayer::OffscreenStarIconSize(float diameter, bool overWhiteSky) {
  // The threshold 5120 is 20 pixels in 1/256 pixel, and exactly 20 does not pass it. A diameter of
  // 25 gives 6400 and so icon size 64; 0 tells RawDrawStar to plot a spot instead, as happens over
  // a white sky at any diameter.
  const long size = static_cast<long>(diameter * kFixedPointOne);
  return size > 5120 && !overWhiteSky ? size / 100 : 0;
}

int TStarLayer::VariableMarkerDots(float diameter, StarVariability variability) {
  if (variability == kNotVariable || variability == kVariable1NoParallax) return 0;
  // The range test leans on the numeric order of the enumerators, so a new variability placed
  // outside these two ends gets no ring.
  if (variability < kNotVariable || variability > kVariable3NoParallax) return 0;
  // The size tests must precede the switch because they override it. A kVariable3WithParallax star
  // gets 8 dots at diameter 1.0, 12 at 2.0 and 24 from 2.5 on.
  if (diameter < 1.1f) return 8;
  if (diameter < 2.5f && variability == kVariable3WithParallax) return 12;
  switch (variability) {
    case kVariable1WithParallax: return 8;
    case kVariable2WithParallax: return 12;
    case kVariable3WithParallax: return 24;
    case kVariable2NoParallax: return 12;
    case kVariable3NoParallax: return 8;
    default: return 0;
  }
}

// A dot is a quarter of the star's diameter, at least 0.4, and capped at 1.3 unless ovals are
// painted. A star of 8 pixels gets dots of 2.0 as ovals but 1.3 otherwise; a star of 1 pixel gets
// 0.4 either way.
float TStarLayer::VariableMarkerDotDiameter(float diameter, bool paintingOvals) {
  float dot = std::max(diameter * 0.25f, 0.4f);
  if (!paintingOvals) dot = std::min(dot, 1.3f);
  return dot;
}

// Returns 0 for "draw no line". The length is estimated from the sum of the absolute components,
// which is cheap and at most about 1.41 times the root of the squares: 300 and -400 count as 700,
// not 500. DrawProperMotionArrow uses it just as a test and takes the drawn length from the
// projection.
double TStarLayer::ProperMotionLineLength(SInt32 pmRA, SInt32 pmDec) const {
  if (pmRA == 0 && pmDec == 0) return 0.0;
  const double length = (std::abs(pmRA) + std::abs(pmDec)) * fStarOptions->fVectorLengthFactor *
                        THTStar::kProperMotionUnit;
  if (length < 2.0) return 0.0;
  // The user's minimum can only raise the fixed floor of 2 above; a length equal to the minimum is
  // still drawn.
  if (fStarOptions->fUseMinVectorLength && length < fStarOptions->fMinVectorLength) return 0.0;
  return length;
}

// Magnitudes are in hundredths. With a sky limit of 350 a star of 200 is sized as 350, so it
// shrinks; a limit of 500 or more changes nothing, so a star is not enlarged by a deep sky.
SInt32 TStarLayer::SkyAdjustedMagnitude(SInt32 magnitude, SInt32 skyLimit) {
  return skyLimit < kSkyReference ? magnitude + (kSkyReference - skyLimit) : magnitude;
}

// ---------------------------------------------------------------- drawing

void TStarLayer::RawDrawStar(FPoint point, float diameter, TOpenGLColour const* colour,
                             TScreenEnvironment* environment, bool overWhiteSky, bool drawNow, double scale,
                             bool flag2, UInt32 drawerOptions) {
  // An OpenGL drawer takes precedence over the environment. Only this branch uses scale, drawNow,
  // flag2 and drawerOptions; the scale multiplies the diameter, so a star that fades out also
  // shrinks.
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    const float size = static_cast<float>(diameter * scale);
    if (drawNow)
      TStarDrawer::DrawStarNow(*drawer, point, size, colour, overWhiteSky || flag2,
                               static_cast<unsigned char>(drawerOptions & 0xFF), 0);
    else
      TStarDrawer::DrawStar(*drawer, point, size, colour, overWhiteSky, drawerOptions);
    return;
  }
  // With neither a drawer nor an environment nothing is drawn, which is why DrawVariableStarMarker
  // paints its own ovals in that case.
  if (environment == nullptr) return;
  if (!environment->IsOffscreen()) {
    const RGBColor black{0, 0, 0};
    gGDI.RGBForeColor(&black);
    gGDI.PaintOval(DiscRect(point, diameter));
    return;
  }
  // Off-screen worlds are plotted in fixed point, 1/256 pixel, each coordinate truncated.
  const VPoint fixed(static_cast<SInt32>(point.v * kFixedPointOne), static_cast<SInt32>(point.h * kFixedPointOne));
  // The size is in the same 1/256 pixel as the position: a diameter of 1.5 becomes 384, below the
  // 512 of two pixels, so it is plotted with a null colour.
  const long size = static_cast<long>(diameter * kFixedPointOne);
  if (const long icon = OffscreenStarIconSize(diameter, overWhiteSky); icon != 0) {
    // Icons sit on whole pixels, so the shift drops the fraction: 100.75 is 25792 in fixed point
    // and comes back as 100.
    environment->DrawStarIcon(QDPoint(static_cast<SInt16>(fixed.v >> 8), static_cast<SInt16>(fixed.h >> 8)), icon);
    return;
  }
  // Spots under two pixels are plotted white.
  environment->PlotAntiAliased(size, fixed, size < 2 * static_cast<long>(kFixedPointOne) ? nullptr : colour);
}

// Gathers the values that hold for a whole frame, so that a walk over many stars need not ask the
// services for each one. The colours are kept as a pointer to the current TStarColours, not as a
// copy.
TStarLayer::FramePainting TStarLayer::CurrentPainting() const {
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  FramePainting painting;
  painting.overWhite = services.CurrentlyDrawingOverWhiteSky(fScene);
  painting.environment = services.GetScreenEnvironment(fScene);
  painting.printInfo = services.GetPrintInfo(fScene);
  painting.night = services.IsNightViewing();
  painting.colours = &TStarColours::Current();
  painting.skyLimit = TSkyLimitSource::Get().GetSkyLimitingMagnitude(fSituation);
  painting.brightness = fStarOptions->GetBrightness();
  painting.layerFade = fStarOptions->GetLayerOnFadeLevel();
  painting.valid = true;
  return painting;
}

// During a walk the first star fills the snapshot and later ones reuse it; outside a walk each
// call rebuilds it. The valid flag must be cleared before a new walk, or the previous frame's
// values would be used. The reference is to the member itself, so a later rebuild changes what it
// shows.
TStarLayer::FramePainting const& TStarLayer::Painting() {
  if (!fWalking || !fFramePainting.valid) fFramePainting = CurrentPainting();
  return fFramePainting;
}

void TStarLayer::DrawStarAA(FPoint point, SInt32 magnitude, TOpenGLColour const* colour, SInt32 pmRA, SInt32 pmDec,
                            StarVariability variability, SInt32 multiple, TCartesian const& direction) {
  FramePainting const& painting = Painting();
  const bool overWhite = painting.overWhite;
  TScreenEnvironment* environment = painting.environment;
  // Both magnitudes are in hundredths and are scaled by 0.01 for the diameter. The sky limit
  // affects this sizing and, through the diameter, whether the marks below appear.
  const SInt32 sized = SkyAdjustedMagnitude(magnitude, painting.skyLimit);
  const double d = painting.colours->Magnitude2PixelDiameter(painting.printInfo, colour, sized * 0.01,
                                                             fDimmestReference * 0.01);
  const float f = static_cast<float>(d);
  const double brightness = painting.brightness;
  const double layerFade = painting.layerFade;
  const bool night = painting.night;
  static const RGBColor kWhite{65535, 65535, 65535};

  if (Active(fStarOptions->fShowVectors)) {
    RGBColor const& vectorColour = night ? kWhite : fStarOptions->fVectorColour;
    DrawProperMotionArrow(point, direction, pmRA, pmDec, f, vectorColour, overWhite,
                          brightness * layerFade * fStarOptions->fShowVectors.GetFadeLevel());
  }
  // Variable and double marks need a star over one pixel wide; the arrow above has no such test
  // and decides by its own length.
  if (Active(fStarOptions->fMarkVariables) && variability != kNotVariable && d > 1.0)
    DrawVariableStarMarker(point, f, colour, variability, environment, overWhite,
                           fStarOptions->fMarkVariables.GetFadeLevel() * brightness * layerFade);
  if (Active(fStarOptions->fMarkDoubles) && multiple != 0 && d > 1.0) {
    RGBColor const& doubleColour = night ? kWhite : fStarOptions->fDoubleStarColour;
    DrawBinaryMarker(point, 4.0f, f, doubleColour, overWhite,
                     fStarOptions->fMarkDoubles.GetFadeLevel() * brightness * layerFade);
  }
  ++fStarsDrawn;
  // The star is sent after its marks. Brightness times layer fade goes in as the scale, so both
  // act on the dot's size under OpenGL.
  RawDrawStar(point, f, colour, environment, overWhite, false, brightness * layerFade, false, 0);
}

// The result does not say whether the star was printed, which is what the printed argument is for;
// it says whether the star may be given a name. The window position is handed back through point.
bool TStarLayer::PrintStar(TCartesian direction, SInt16 magnitude, FPoint& point, bool& printed, SInt32 pmRA,
                           SInt32 pmDec, StarVariability variability, SInt32 multiple) {
  printed = true;
  TProjector* projector = GetSceneProjector(fScene);
  // The rectangle takes in its left and top edges but not its right and bottom ones. Writing the
  // test as a negated "inside" also rejects a position that is not a number.
  if (projector == nullptr || !projector->CoordSphere2Window(kJ2000Coordinates, direction, point) ||
      !(point.h >= fDrawRect.left && point.h < fDrawRect.right && point.v >= fDrawRect.top &&
        point.v < fDrawRect.bottom)) {
    printed = false;
    ++fStarsOutside;
    return false;
  }
  // The thin pen is for the marks and must be set back to 1.0 before returning; the early return
  // above comes before the change.
  gGDI.SetPrintingPenSize(0.3334);
  ++fStarsDrawn;
  const double d = Magnitude2PixelDiameter(fScene, magnitude);
  // The scale turns screen sizes into printed ones: at scale 4 a star must exceed 4 pixels to be
  // marked, and the double-star line gets 16 pixels of extra length instead of 4.
  const double scale = TSceneServices::Get().GetScale(fScene);
  if (Active(fStarOptions->fShowVectors))
    DrawProperMotionArrow(point, direction, pmRA, pmDec, static_cast<float>(d), fStarOptions->fVectorColour, true,
                          1.0);
  if (Active(fStarOptions->fMarkVariables) && variability != kNotVariable && d > scale)
    DrawVariableStarMarker(point, static_cast<float>(d), nullptr, variability, nullptr, true, 1.0);
  if (Active(fStarOptions->fMarkDoubles) && multiple != 0 && d > scale)
    DrawBinaryMarker(point, static_cast<float>(4.0 * scale), static_cast<float>(d), fStarOptions->fDoubleStarColour,
                     true, 1.0);
  const RGBColor black{0, 0, 0};
  gGDI.RGBForeColor(&black);
  gGDI.PaintOval(DiscRect(point, d));
  gGDI.SetPrintingPenSize(1.0);
  // A name needs a finished name list and a star more than 1.00 magnitude brighter than the
  // cutoff: with a cutoff of 600, 499 passes and 500 does not.
  return fNameListMade && magnitude + 100 < fNameCutoff;
}

void TStarLayer::DrawBinaryMarker(FPoint point, float extra, float diameter, RGBColor const& colour, bool invert,
                                  double fade) {
  // Half the length of a horizontal line through the star. A diameter of 5 with 4 extra gives (9 +
  // 4) / 2 = 6.5, so 4 pixels show on each side of the disc.
  const float half = (diameter * 1.8f + extra) / 2.0f;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer != nullptr) TOpenGLDrawer::StateSetTexturingOff();
  TOpenGLColour lineColour = MarkerColour(colour, invert, fade, drawer != nullptr);
  // Night viewing replaces the colour, inversion included, with white. The assignment also
  // discards the fade, so it has to be applied again.
  if (TSkyDrawingServices::Get().IsNightViewing()) {
    lineColour = kColourOpenGL_White;
    if (drawer != nullptr) {
      lineColour.MultByFactor(static_cast<float>(fade));
      lineColour.alpha = static_cast<float>(fade);
    }
  }
  gGDI.LineTo(FPoint(point.v, point.h - half), FPoint(point.v, point.h + half), lineColour, 1.0f, 0);
}

void TStarLayer::DrawVariableStarMarker(FPoint point, float diameter, TOpenGLColour const* colour,
                                        StarVariability variability, TScreenEnvironment* environment,
                                        bool overWhiteSky, double fade) {
  const int dots = VariableMarkerDots(diameter, variability);
  if (dots == 0) return;
  // This is exactly the case in which RawDrawStar would return without drawing.
  const bool paintingOvals = gGDI.GetOpenGLDrawer() == nullptr && environment == nullptr;
  // The ring's radius is the star's whole diameter, at least 3 pixels, so the dots stand clear of
  // the disc.
  const double ring = std::max(static_cast<double>(diameter), 3.0);
  const float dot = VariableMarkerDotDiameter(diameter, paintingOvals);
  const double c = dots == 8 ? kCosLargeStep : dots == 12 ? kCosMediumStep : kCosSmallStep;
  const double s = dots == 8 ? kSinLargeStep : dots == 12 ? kSinMediumStep : kSinSmallStep;
  double a = ring, b = 0.0;
  const RGBColor black{0, 0, 0};
  for (int i = 0; i < dots; ++i) {
    const FPoint centre(static_cast<float>(point.v + a), static_cast<float>(point.h + b));
    if (paintingOvals) {
      gGDI.RGBForeColor(&black);
      gGDI.PaintOval(FRect(centre.v - dot / 2.0f, centre.h - dot / 2.0f, centre.v + dot / 2.0f, centre.h + dot / 2.0f));
    } else {
      RawDrawStar(centre, dot, colour, environment, overWhiteSky, false, fade, false, 0);
    }
    // Turns the offset (a, b) by one step. The new a waits in turnedA because b still needs the
    // old one. With 8 dots and radius 3 the offsets run (3, 0), (2.12, 2.12), (0, 3).
    const double turnedA = c * a - s * b;
    b = s * a + c * b;
    a = turnedA;
  }
}

void TStarLayer::DrawProperMotionArrow(FPoint point, TCartesian const& direction, SInt32 pmRA, SInt32 pmDec,
                                       float diameter, RGBColor const& colour, bool invert, double fade) {
  if (ProperMotionLineLength(pmRA, pmDec) == 0.0) return;
  TProjector* projector = GetSceneProjector(fScene);
  if (projector == nullptr) return;
  TCartesian motion;
  THTStar::GetProperMotionVector(direction, pmRA, pmDec, motion);  // mas a year
  // Radians per pixel times the length factor turns the motion into an offset on the unit sphere
  // that covers about the same pixels at any zoom: 1000 mas a year at a factor of 0.03 aims at 30
  // pixels.
  const double scale = projector->GetRadiansPerPixel() * fStarOptions->fVectorLengthFactor;
  TCartesian end(direction.x + motion.x * scale, direction.y + motion.y * scale, direction.z + motion.z * scale);
  end.Normalize();
  FPoint endPoint;
  projector->CoordSphere2Window(kJ2000Coordinates, end, endPoint);
  const float length = DistanceTo10PerCent4ByteFloat(point.h, point.v, endPoint.h, endPoint.v);
  // Besides dropping arrows too short to see, this keeps the divisions by length below away from
  // zero.
  if (length <= 1.0f) return;
  // The end moves outward by one star diameter so that a large disc does not swallow the line: 30
  // pixels with a star of 4 become 34 from the centre, of which 32 show beyond the disc's edge.
  if (diameter > 1.0f) {
    endPoint.v += (endPoint.v - point.v) * diameter / length;
    endPoint.h += (endPoint.h - point.h) * diameter / length;
  }
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer != nullptr) TOpenGLDrawer::StateSetTexturingOff();
  gGDI.LineTo(point, endPoint, MarkerColour(colour, invert, fade, drawer != nullptr), 1.0f, 0);
}
