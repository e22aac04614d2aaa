/*
 * Measures the sky between the start and the end of a drag and draws the result over the scene.
 * StartTracking must come first: it fixes the start direction, the start object if there is one,
 * and the line height that the labels use. ContinueTracking then records the pointer and redraws
 * the scene with this tracker set as the current one. DrawTrackingFeedback finds the end afresh,
 * fills a Measurement, draws from it and keeps it in fLast. The option key is read at each step,
 * so snapping can change in the middle of a drag.
 */
#include "scene/TAngularSeparation.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "platform/EventLoop.h"
#include "platform/QuickDraw.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TScreenEnvironment.h"
#include "render/UDrawingUtils.h"
#include "scene/TScene.h"
#include "scene/TScenePreferences.h"
#include "render/TFontFace.h"
#include "selection/TSelection.h"
#include "selection/TTrackingPrefs.h"

namespace {

constexpr SInt16 kTextList = 10006;
constexpr SInt16 kOffTheSkyItem = 14;
constexpr SInt16 kPositionAngleItem = 19;
constexpr SInt16 kSeparationItem = 20;
constexpr SInt16 kDistanceItem = 21;

constexpr double kSnapPixels = 10.0;
constexpr float kShortestLine = 4.0f;          // pixels either way: shorter drags draw no line
constexpr double kAccurateBelow = 4.84813681109536e-05;  // 10 arcseconds, radians
constexpr unsigned short kAngleDarkening = 0x2222;

// Asks the system at each call, unlike IsOptionKeyDown, whose flag may date from a slightly
// earlier reading.
bool OptionDown() { return (GetCurrentKeyModifiers() & optionKey) != 0; }

// The sky direction (J2000) under a window point; false off the sky (outside a fisheye's
// circle).
bool OnSky(TScene* scene, FPoint point, TCartesian& out) {
  TProjector* projector = scene->GetProjector();
  return projector != nullptr && projector->Window2CoordSphere(kJ2000Coordinates, point, out);
}

}  // namespace

TAngularSeparation::TAngularSeparation(QDPoint start, TScene* scene)
    : TTracker(start, scene), fScene(scene), fCurrentPoint(float(start.v), float(start.h)) {}

TAngularSeparation::~TAngularSeparation() {
  delete fFirstObject;
  // Cleared so that the static pointer does not outlive the tracker.
  if (sCurrentTracker == this) sCurrentTracker = nullptr;
}

// The labels are in the heads-up display's font, whatever the size asked for.
void TAngularSeparation::SetTextFontAndSize(long) { TTrackingPrefs::ForFlatBox().font->UseFont(1.0); }

void TAngularSeparation::StartTracking() {
  if (fScene == nullptr) {
    // An invalid first point makes IsDoneTracking true, so the tool ends without a scene.
    fFirstPointValid = false;
    return;
  }
  double distance = 0.0;
  // With option down the object stays null and the start is the bare sky point under the pointer.
  if (!OptionDown()) fFirstObject = fScene->GetClosest(fStart, distance, false);
  if (fFirstObject == nullptr) {
    fFirstPointValid = OnSky(fScene, fStart, fFirstDirection);
  } else {
    FPoint onObject;
    // The object needs both a direction and a place in the window. If either fails, the start is
    // invalid; there is no falling back to the sky under the pointer.
    fFirstPointValid = fFirstObject->GetCentreFloat(fScene->GetSituation(), fFirstDirection) &&
                       fScene->CoordSphere2Window(kJ2000Coordinates, fFirstDirection, onObject);
    // The line starts on the object.
    if (fFirstPointValid) fStart = onObject;
  }
  // The font is set before it is measured, because GetFontInfo describes the current font.
  SetTextFontAndSize(0);
  FontInfo info;
  gGDI.GetFontInfo(&info);
  fLineHeight = SInt16(info.ascent + info.descent + info.leading);
}

void TAngularSeparation::TrackConstrain(QDPoint const&, QDPoint& current) {
  if (fScene == nullptr || OptionDown()) return;
  double distance = 0.0;
  const FPoint point(float(current.v), float(current.h));
  // The object belongs to the caller, so it is released on every way out.
  std::unique_ptr<TSelection> object(fScene->GetClosest(point, distance, false));
  if (!object) return;
  TCartesian direction;
  FPoint onObject;
  // GetClosest alone does not decide: the object's projected centre must also lie within the snap
  // distance, with exactly 10 pixels still counting. The point moves to whole pixels, so (100.4,
  // 57.6) becomes (100, 58).
  if (object->GetCentreFloat(fScene->GetSituation(), direction) &&
      fScene->CoordSphere2Window(kJ2000Coordinates, direction, onObject) &&
      DistanceBetweenFPoints(onObject, point) <= kSnapPixels)
    current = QDPoint(SInt16(std::lround(onObject.v)), SInt16(std::lround(onObject.h)));
}

void TAngularSeparation::ContinueTracking(QDPoint const&, QDPoint& current, unsigned char moved) {
  // Recorded before the tests below, so the next drawing uses the latest position even when this
  // call draws nothing.
  fCurrentPoint = FPoint(float(current.v), float(current.h));
  if (fScene == nullptr) return;
  // Without continuous tracking, a still pointer costs no redraw unless the scene needs one
  // anyway.
  if (!(gScenePreferences.fContinuousTracking || moved || fScene->NeedsFullRedraw())) return;
  // Set only around this redraw, then cleared. The clean-up runs only when the set-up succeeded.
  sCurrentTracker = this;
  if (fScene->SetUpScreenForZoomEtc()) {
    fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
    fScene->CleanUpForZoomEtc();
  }
  sCurrentTracker = nullptr;
}

void TAngularSeparation::DrawTrackingFeedback(TScene* scene) {
  // Feedback for another scene is refused, as the start point and direction belong to this one.
  if (scene == nullptr || scene != fScene) return;
  TSituation* situation = fScene->GetSituation();
  Measurement m;

  // The end: the object under the pointer, when it is close enough to snap to.
  TCartesian endDirection;
  std::unique_ptr<TSelection> endObject;
  if (!OptionDown()) {
    double distance = 0.0;
    // Looked up again here, since TrackConstrain passes on only a moved point and not the object
    // it found.
    endObject.reset(fScene->GetClosest(fCurrentPoint, distance, false));
  }
  if (endObject && endObject->GetCentreFloat(situation, endDirection)) {
    FPoint onObject;
    m.snapped = fScene->CoordSphere2Window(kJ2000Coordinates, endDirection, onObject) &&
                DistanceBetweenFPoints(onObject, fCurrentPoint) <= kSnapPixels;
  }

  const float dh = fCurrentPoint.h - fStart.h;
  const float dv = fCurrentPoint.v - fStart.v;
  // Each axis is tested by itself: a drag of 4 by 4 pixels draws no line, one of 5 by 0 does.
  m.line = std::fabs(dh) > kShortestLine || std::fabs(dv) > kShortestLine;
  if (m.line) {
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kDefault);
    gGDI.LineTo(fStart, fCurrentPoint, TOpenGLColour(&gScenePreferences.fTrackingColour), 1.5f, 0);
  }

  // When snapped, the end direction stays the object's own centre. Otherwise it is replaced by the
  // direction under the pointer, and the end is invalid if that is off the sky.
  m.endValid = m.snapped ? true : OnSky(fScene, fCurrentPoint, endDirection);
  m.showAngle = m.line && m.endValid && TProduct::GetProduct(true)->HasCobaltFeatures();
  if (m.endValid) {
    // The order of the arguments matters for the position angle: it is the direction of the end as
    // seen from the start.
    m.separation = TCartesian::AngleBetweenPoints(fFirstDirection, endDirection, false);
    m.positionAngle = TCartesian::PositionAngle(fFirstDirection, endDirection);
    GetSeparationString(m.separation, m.separationText);
  } else {
    m.separationText = LStr255(kTextList, kOffTheSkyItem);
  }
  if (m.showAngle) GetPositionAngleString(m.positionAngle, m.angleText);

  TCartesian firstPosition;
  TCartesian endPosition;
  // Both ends must be objects with a position in space; a bare sky point has a direction but no
  // distance.
  m.showDistance = endObject && fFirstObject != nullptr && fFirstObject->Get3DLocation(firstPosition, situation) &&
                   endObject->Get3DLocation(endPosition, situation);
  if (m.showDistance) {
    // The positions are in astronomical units, so a gap of 2 becomes 2 * kMetresPerAU metres.
    m.distance = (endPosition - firstPosition).GetLength() * kMetresPerAU;
    GetDistanceString(m.distance, m.distanceText);
  }

  // The texts sit beside the middle of the line, on the side away from it.
  if (m.line) {
    // The text starts 3 pixels right of the line's middle, so the slope decides whether it goes
    // above or below. For a drag 60 right and 40 down with line height 12, offsetV is 20 - 27 =
    // -7: the text starts 27 pixels above the middle, leaving room for the lines under it. A drag
    // to the upper right has its line above that spot, so the text goes 13 below the middle.
    float offsetV = 0.0f;
    if (dh >= 0.0f && dv > 0.0f)
      offsetV = dv / 2.0f - float(2 * fLineHeight + 3);
    else if ((dh >= 0.0f && dv <= 0.0f) || (dh < 0.0f && dv > 0.0f))
      offsetV = dv / 2.0f + 13.0f;
    else
      offsetV = dv / 2.0f - float(2 * fLineHeight + 4);
    m.labelPoint = FPoint(fStart.v + offsetV, fStart.h + dh / 2.0f + 3.0f);
  }

  SetForeColour(fScene);
  if (endObject) endObject->AddSelectionToNameList(fScene, &gScenePreferences.fTrackingColour);
  SetTextFontAndSize(0);
  const TScreenEnvironment* environment = fScene->GetScreenEnvironment();
  if (environment == nullptr || !environment->IsOffscreen()) fScene->FocusDraw();

  // Without a line no text is drawn, but the measurement is still stored at the end.
  if (m.line) {
    gGDI.RGBForeColor(&gScenePreferences.fTrackingColour);
    gGDI.DrawJustifiedString(m.labelPoint, m.separationText, 0);
    // A running position, so that a line left out leaves no gap. From v 100 with line height 12
    // the angle goes to 112 and the distance to 124, or to 112 when there is no angle.
    float v = m.labelPoint.v;
    if (m.showAngle) {
      // A copy, because DarkenColour works in place and would otherwise change the preference
      // itself.
      RGBColor darker = gScenePreferences.fTrackingColour;
      DarkenColour(darker, kAngleDarkening);
      gGDI.RGBForeColor(&darker);
      v = float(long(v + fLineHeight));
      gGDI.DrawJustifiedString(FPoint(v, float(long(m.labelPoint.h))), m.angleText, 0);
    }
    if (m.showDistance) {
      gGDI.RGBForeColor(&TTrackingPrefs::ForFlatBox().textColour);
      v = float(long(v + fLineHeight));
      gGDI.DrawJustifiedString(FPoint(v, float(long(m.labelPoint.h))), m.distanceText, 0);
    }
  }
  fLast = m;
}

// ---------------------------------------------------------------- texts

void TAngularSeparation::GetSeparationString(double separation, LStr255& out) {
  out = LStr255(kTextList, kSeparationItem);
  LStr255 angle;
  // An angle of 5 arcseconds is about 0.000024 radians and takes the accurate form; one of exactly
  // 10 or more takes degrees, minutes and seconds.
  if (separation < kAccurateBelow)
    UStrings::Angle2StringAccurate(separation, angle, 2, true);
  else
    UStrings::Float2DD_MM_SS(separation, angle, false);
  out += angle;
}

void TAngularSeparation::GetPositionAngleString(double angle, LStr255& out) {
  constexpr signed char kFixedStyle = 1;
  // Radians become degrees: a quarter turn gives 90.0, followed by the text from the list.
  out.Assign(angle * 180.0 / M_PI, kFixedStyle, 1);
  out += LStr255(kTextList, kPositionAngleItem);
}

void TAngularSeparation::GetDistanceString(double metres, LStr255& out) {
  out = LStr255(kTextList, kDistanceItem);
  LStr255 distance;
  UStrings::Distance2String(metres, 3, distance, kAutomaticDistanceUnit, true);
  out += distance;
}
