/*
 * Moves the observer while the mouse is dragged, by rolling the globe, setting latitude and
 * longitude, changing the elevation or, at a stationary location, rolling the place's matrix. The
 * constructor records the place for undo, StartTracking prepares the screen, and ContinueTracking
 * picks the motion from the location's type and the keys held, then draws a frame. For a roll,
 * MakeRollerBallMatrix turns two mouse points into a rotation and
 * ChangeLocationUsingMatrixGazeFixed applies it to the place. StopTracking must run before
 * destruction, since it fills the final values that the destructor posts as one undoable action.
 */
#include "scene/TLocScrollerCmd.h"

#include <algorithm>
#include <cmath>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "document/TValueListAction.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "platform/EventLoop.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace {

constexpr SInt16 kMoveRedoStrings = 11000;  // redo texts; the undo texts are list 11001
constexpr SInt16 kMoveLocationItem = 48;
constexpr SInt16 kLocationKeys = 10089;
constexpr SInt16 kElevationKey = 10;
constexpr signed char kDoubleStyle = 1;
constexpr short kDoubleDigits = 18;

// Virtual key codes (ANSI keyboard) of the mode keys.
constexpr UInt16 kRollKey = 15;       // R
constexpr UInt16 kElevationKeyCode = 14;  // E

constexpr double kDragStep = 0.00174;            // radians per pixel of latitude and longitude dragging
constexpr double kRollStep = 0.01;               // radians per pixel of horizontal motion
constexpr double kSlowScrollSpeed = 0.1;         // with option held, and the slowest near a surface
// Latitude and longitude dragging works below this many body radii above the surface
// (about 8 km on the Earth).
constexpr double kLatLongDragLimit = 0.0012542841643488547;
constexpr double kMostLatitude = 1.5184364492350666;  // 87 degrees
constexpr SInt32 kLocalOrientation = 4805;

enum class Mode { kMove, kElevation, kRoll };

// R wins when both keys are down. The keys are read anew at each step, so the mode can change in
// the middle of a drag.
Mode ModeFromKeys() {
  if (IsVirtualKeyDown(kRollKey)) return Mode::kRoll;
  if (IsVirtualKeyDown(kElevationKeyCode)) return Mode::kElevation;
  return Mode::kMove;
}

bool OptionDown() { return (GetCurrentKeyModifiers() & optionKey) != 0; }
bool ControlDown() { return (GetCurrentKeyModifiers() & controlKey) != 0; }

TMatrix Transposed(const TMatrix& m) {
  TMatrix t;
  // For a rotation the transpose is the inverse, which is how the callers use it.
  t.AssignTranspose(m);
  return t;
}

// The vector's latitude held within 87 degrees, its longitude and length kept.
TCartesian ClampLatitude(const TCartesian& v) {
  TPolar polar(v);
  polar.theta = std::clamp(polar.theta, -kMostLatitude, kMostLatitude);
  return TCartesian(polar);
}

// The user's scroll speed is a preference of the planet layer handler; without that handler
// the factory speed stands.
double ScrollSpeed() {
  const TPlanetLH* planets = TPlanetLH::sSingleInstance;
  return planets != nullptr ? planets->fRollerBallFactor : TLocScrollerCmd::sScrollSpeed;
}

}  // namespace

double TLocScrollerCmd::sScrollSpeed = 2.5;
bool TLocScrollerCmd::sIsCurrentlyTracking = false;

TLocScrollerCmd::TLocScrollerCmd(TScene* scene, QDPoint start)
    : TTracker(start, scene), fScene(scene), fLastPoint(float(start.v), float(start.h)) {
  sIsCurrentlyTracking = false;
  if (fScene == nullptr) return;
  if (TProjector* projector = fScene->GetProjector()) fStep = projector->GetRadiansPerPixel();
  fBefore = new TValueList(1, 2);
  fAfter = new TValueList(1, 2);
  fBefore->fAllowNewEntries = true;
  fAfter->fAllowNewEntries = true;
  TSituation* situation = fScene->GetSituation();
  if (situation != nullptr && situation->GetLocation() != nullptr) situation->GetLocation()->WriteToValueList(fBefore);
}

TLocScrollerCmd::~TLocScrollerCmd() {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  // The lists are handed to the action and so not deleted here; without a situation nothing takes
  // them and they are freed.
  if (situation != nullptr && fBefore != nullptr && fAfter != nullptr) {
    // Undo puts back the place where the drag began; the action counts as done.
    situation->PostCVAction(new TValueListAction(fBefore, fAfter, situation, LStr255(kMoveRedoStrings, kMoveLocationItem),
                                                 LStr255(kMoveRedoStrings + 1, kMoveLocationItem), true));
  } else {
    delete fBefore;
    delete fAfter;
  }
  fBefore = nullptr;
  fAfter = nullptr;
  if (sCurrentTracker == this) sCurrentTracker = nullptr;
}

void TLocScrollerCmd::StartTracking() {
  if (fScene == nullptr) return;
  fPrepared = fScene->SetUpScreenForZoomEtc();
  fLastPoint = fStart;
  sIsCurrentlyTracking = true;
  TSituation* situation = fScene->GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (auto* planet = dynamic_cast<TPlanetLocation*>(location)) {
    // Latitude and longitude dragging measures from these press values, not from the last point,
    // so rounding does not pile up and bringing the mouse back brings the place back.
    fStartLongitude = planet->GetLongitude();
    fStartLatitude = planet->GetLatitude();
    fStep = kDragStep;
    // Rolling the globe under a view locked on that very globe would fight the lock.
    const TSelection* locked = fScene->GetLockedSelection();
    const TLocalizer* localizer = situation->GetLocalizer();
    if (locked != nullptr && localizer != nullptr && localizer->GetOrientation() == kLocalOrientation &&
        fScene->IsSelectionOfObserversPlanet(locked))
      fScene->SetLockedViaValueList(nullptr, kZoomStateKeep, false, false, false, false, false, false, kMoveRedoStrings,
                                    50);
  } else if (dynamic_cast<TStationaryLocation*>(location) != nullptr) {
    TCartesian position;
    location->GetLocationXYZ(kEclipticCoordinates, position);
    const TPolar polar(position);
    fStartLongitude = polar.phi;
    fStartLatitude = polar.theta;
    fStep = kDragStep;
  }
}

void TLocScrollerCmd::ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) {
  sIsCurrentlyTracking = true;
  if (fScene == nullptr) return;
  const FPoint now(float(current.v), float(current.h));
  const bool changed = !(now == fLastPoint);
  // A redraw request passes even with the mouse still, so the branches below must cope with zero
  // motion themselves.
  if (!((moved && changed) || fScene->NeedsFullRedraw())) return;
  TSituation* situation = fScene->GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  const Mode mode = ModeFromKeys();
  if (auto* planet = dynamic_cast<TPlanetLocation*>(location)) {
    // On a planet R has no action of its own: it falls to the same branch as a plain drag.
    if (mode == Mode::kElevation)
      ContinueTrackingElevation(location, current);
    else
      ContinueTrackingPlanet(planet, start, current);
  } else if (auto* stationary = dynamic_cast<TStationaryLocation*>(location)) {
    if (mode == Mode::kElevation) {
      ContinueTrackingElevation(location, current);
    } else if (mode == Mode::kRoll) {
      const double dh = double(now.h) - double(fLastPoint.h);
      if (dh != 0.0) stationary->RollLocationMatrix(kRollStep * dh);
    } else if (changed) {
      TMatrix roll;
      MakeRollerBallMatrix(fScene, fLastPoint, now, roll);
      ChangeLocationUsingMatrixGazeFixed(fScene, &roll);
    }
  }
  // Updated only after the steps above, which measure their motion from the previous point.
  fLastPoint = now;
  DrawTrackingFrame();
}

void TLocScrollerCmd::ContinueTrackingPlanet(TPlanetLocation* location, QDPoint const& start, QDPoint& current) {
  TDynamicPlanet* body = location->GetPlanet();
  const double radius = body != nullptr ? body->GetRadius() : 0.0;  // AU
  // The radius is in AU, while the elevation it is compared with is in metres. Without a body the
  // limit is 0, so only an elevation below 0 passes.
  const double limit = radius * kLatLongDragLimit * kMetresPerAU;
  const bool option = OptionDown();
  const bool control = ControlDown();
  const FPoint now(float(current.v), float(current.h));
  if (!((option || control) && location->GetElevation() < limit)) {
    if (!(now == fLastPoint)) {
      TMatrix roll;
      MakeRollerBallMatrix(fScene, fLastPoint, now, roll);
      ChangeLocationUsingMatrixGazeFixed(fScene, &roll);
    }
    return;
  }
  // Latitude and longitude from the press point: option holds the longitude, control the
  // latitude. Dragging down (v growing) goes north.
  double longitude = fStartLongitude;
  // 100 pixels to the right lower the longitude by 0.174 rad, about 10 degrees. With both keys
  // held neither coordinate changes.
  if (!option) longitude = fStartLongitude - double(current.h - start.h) * fStep;
  location->SetLongitude(longitude, true, true, true);
  double latitude = fStartLatitude;
  // Clamped because a long drag would otherwise run past the pole.
  if (!control) latitude = std::clamp(fStartLatitude + double(current.v - start.v) * fStep, -M_PI_2, M_PI_2);
  location->SetLatitude(latitude, true, true);
}

void TLocScrollerCmd::ContinueTrackingElevation(TLocation* location, QDPoint& current) {
  const double dv = double(current.v) - double(fLastPoint.v);
  // Without this a purely sideways motion would count as dv >= 0 and still take a step.
  if (dv == 0.0) return;
  // One step per mouse event, whatever the size of the motion.
  const double step = location->GetElevationStep(fScene->AsLocationScene(), dv >= 0.0);
  const double elevation = location->GetElevation() + step;
  fScene->DestroyPlanetLocksIfUpHigh(elevation);
  location->SetElevation(elevation, true);
}

void TLocScrollerCmd::StopTracking() {
  if (fScene == nullptr) return;
  // Pairs with the setup in StartTracking; clearing fPrepared also stops DrawTrackingFrame from
  // drawing afterwards.
  if (fPrepared) fScene->CleanUpForZoomEtc();
  fPrepared = false;
  fScene->RefreshInvalidate();
  sIsCurrentlyTracking = false;
  TSituation* situation = fScene->GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (situation == nullptr || location == nullptr) return;
  situation->SetModified(true);
  // The final place once more through the situation's change path (without an undo step
  // of its own), so that it reaches everything a change of place reaches.
  TValueList* apply = new TValueList(1, 2);
  apply->fAllowNewEntries = true;
  location->WriteToValueList(apply);
  situation->ExecuteValueList(apply, true, false, true);
  // Filled after the change has been executed, so that redo returns to the place that resulted.
  // The destructor posts this list, so a drag that skips StopTracking leaves it without a final
  // place.
  if (fAfter != nullptr) {
    location->WriteToValueList(fAfter);
    fAfter->SetDouble(kLocationKeys, kElevationKey, location->GetElevation(), kDoubleStyle, kDoubleDigits, 0);
  }
}

void TLocScrollerCmd::DrawTrackingFrame() {
  if (fScene != nullptr && fPrepared) fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
}

// ---------------------------------------------------------------- the trackball

void TLocScrollerCmd::MakeRollerBallMatrix(TScene const* constScene, FPoint const& from, FPoint const& to,
                                           TMatrix& result) {
  if (constScene == nullptr) return;
  auto* scene = const_cast<TScene*>(constScene);
  const double preferred = ScrollSpeed();
  double speed = preferred;
  TSituation* situation = scene->GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (OptionDown()) {
    speed = kSlowScrollSpeed;
  } else if (auto* planet = dynamic_cast<TPlanetLocation*>(location)) {
    // Close to the surface the globe turns slower, in proportion to the height.
    TDynamicPlanet* body = planet->GetPlanet();
    const double radius = body != nullptr ? body->GetRadius() * kMetresPerAU : 0.0;
    const double elevation = planet->GetElevation();
    // With a speed of 2.5 the factor 4 * elevation / radius reaches 1 at a quarter of the radius;
    // at a tenth the speed is 2.5 * 0.4 = 1.0, and on the surface the floor of 0.1 applies. The
    // upper bound is raised to 0.1 when the preference is lower, since std::clamp needs its bounds
    // in order.
    if (radius > 0.0 && elevation < radius)
      speed = std::clamp(speed * (4.0 * elevation / radius), kSlowScrollSpeed, std::max(preferred, kSlowScrollSpeed));
  }
  Rect frame;
  scene->CalcLocalFrameRect(frame);
  const double w = frame.right - frame.left;
  const double h = frame.bottom - frame.top;
  // This is the squared radius of the ball, which equals the frame's diagonal: 800 by 600 gives
  // 1,000,000, so a radius of 1000 pixels.
  const double ball = w * w + h * h;
  // Both coordinates are measured from the same centre value.
  const double centre = (frame.left + frame.right) / 2.0;
  auto onBall = [&](FPoint p) {
    // The vertical screen coordinate becomes x and the horizontal one, negated, y. Points outside
    // the ball get z = 0 and end up on its rim.
    const double x = p.v - centre;
    const double y = centre - p.h;
    const double r2 = x * x + y * y;
    TCartesian v(x, y, r2 < ball ? std::sqrt(ball - r2) : 0.0);
    v.Normalize();
    return v;
  };
  const TCartesian f = onBall(from);
  const TCartesian t = onBall(to);
  TCartesian axis;
  // For unit vectors the cross product gives the axis of the turn, and its length is the sine of
  // the angle.
  axis.AssignCrossProduct(f, t);
  const double length = axis.GetLength();
  // Parallel vectors give no axis, and normalising a zero vector would divide by zero.
  if (length == 0.0) {
    result = TMatrix();
    return;
  }
  // Rounding can push the length slightly above 1, where asin returns NaN.
  double angle = std::asin(std::min(1.0, length));
  if (f * t < 0.0) angle += M_PI_2;
  axis.Normalize();
  // At speed 2.5 a mouse arc of 0.05 rad turns the globe by 0.125 rad.
  result = TMatrix(axis, angle * speed);
}

void TLocScrollerCmd::ChangeLocationUsingMatrixGazeFixed(TScene const* constScene, TMatrix const* matrix) {
  if (constScene == nullptr || matrix == nullptr) return;
  auto* scene = const_cast<TScene*>(constScene);
  TSituation* situation = scene->GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  TLocationScene* locationScene = scene->AsLocationScene();
  if (location == nullptr || locationScene == nullptr) return;
  TMatrix g;
  location->GetCoordinateToGazeMatrix(locationScene->GetProjector(), g);
  // Applying the inverse of matrix * g to the place as seen in the gaze frame turns the place the
  // opposite way to the matrix, while g itself is kept. With an identity matrix b comes back as s.
  const TMatrix n = (*matrix) * g;
  TCartesian s;
  location->GetSurfaceLocation(s);
  const TCartesian a = g * s;
  TCartesian b = Transposed(n) * a;
  const TLocalizer* localizer = situation->GetLocalizer();
  // Here the latitude of the location's own coordinates is limited, which keeps the place 3
  // degrees off the poles.
  if (localizer != nullptr && localizer->GetOrientation() == kLocalOrientation) {
    b = ClampLatitude(b);
  } else if (TProjector* projector = scene->GetProjector()) {
    // The latitude is measured in the gaze's own frame.
    TMatrix q;
    projector->GetRotationMatrixFloat(q);
    // c is the place in the projector's rotated frame; the next line undoes both rotations after
    // the clamp, so a place already within 87 degrees comes out unchanged.
    const TCartesian c = Transposed(q) * (g * b);
    b = Transposed(g) * (q * ClampLatitude(c));
  }
  location->SetSurfaceLocation(b);
}
