// The gaze-zoom goal: zooming out to far objects, the steered and braking pan, following the
// object and zooming to its best field.

#include "scene/TGazeZoomGoal.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneMotionPreferences.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"

TSceneMotionPreferences gSceneMotionPreferences;

namespace {

// Objects within 0.001 rad of a pole are approached along the present longitude.
constexpr double kPoleLimit = 1.5697963267948967;
// A step is needed while the field is more than this fraction away from its goal.
constexpr double kFieldTolerance = 0.001;
// An object more than this many fields away is approached after zooming out.
constexpr double kFarInFields = 2.0;
constexpr double kLongestPan = 30.0;           // seconds
constexpr double kTooFastInTopSpeeds = 3.0;    // a faster pan ends at once
constexpr double kBrakeWithin = 2.0;           // seconds before arrival
constexpr double kHoldSpeedWithin = 8.0;       // seconds before arrival
constexpr double kBrakingTime = 4.0;           // seconds
constexpr double kMostBrakeOfSpeed = 0.45;
constexpr double kSlowestPan = 1.0;            // pixels per second
constexpr double kFastestPan = 1e10;           // pixels per second

double Length2(const TCartesian& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The vector with its direction kept and the given length (zero stays zero).
TCartesian WithLength(const TCartesian& v, double length) {
  const double current = Length2(v);
  if (!(current > 0.0)) return TCartesian(0.0, 0.0, 0.0);
  const double k = length / current;
  return TCartesian(v.x * k, v.y * k, 0.0);
}

double FrameTime(TScene* scene) { return scene->GetFrameToFrameTimer().GetFrameToFrameTime(); }

// The field that shows the selection best; a zoom to the standard field takes the
// projector's.
void BestFieldOf(TScene* scene, TSelection* selection, double& width, double& height) {
  const auto* zoom = dynamic_cast<TZoomSelection*>(selection);
  if (zoom != nullptr && zoom->IsStandardField()) {
    // Without a projector, width and height keep the caller's values; the callers pass in the
    // present field, so no zoom follows.
    if (TProjector* projector = scene->GetProjector()) projector->GetStandardFOV(width, height);
    return;
  }
  selection->GetBestFieldOfView(scene, width, height);
}

}  // namespace

TGazeZoomGoal::TGazeZoomGoal() : fPanVelocity(0.0, 0.0, 0.0) {}

TGazeZoomGoal::~TGazeZoomGoal() = default;

// Leaves fPanning and fPreviousDistance alone: GetViewDirectionAndFOV sets fPanning just before
// calling this to start a pan. ClearTarget is the one that also ends a pan.
void TGazeZoomGoal::Reset() {
  fPanVelocity = TCartesian(0.0, 0.0, 0.0);
  fTarget.reset();
  fBraking = false;
  fPanTimer.Reset();
}

void TGazeZoomGoal::ClearTarget() {
  fPanVelocity = TCartesian(0.0, 0.0, 0.0);
  fTarget.reset();
  fBraking = false;
  fPanTimer.Reset();
  fPanning = false;
}

bool TGazeZoomGoal::IsGoalAttained(TScene* scene) {
  if (scene == nullptr) return false;
  TSelection* locked = scene->GetLockedSelection();
  if (locked == nullptr) return true;
  // During a pan fTarget is empty, so the goal counts as open until Arrive stores its copy.
  if (!fTarget || !locked->AreEqual(fTarget.get())) return false;
  if (!fZoomOn) return true;
  TSelection* zoom = scene->GetLockedZoomSelection();
  TProjector* projector = scene->GetProjector();
  if (zoom == nullptr || projector == nullptr) return false;
  double field1 = 0.0;
  double field2 = 0.0;
  projector->GetFieldOfView(field1, field2, true);
  double best1 = field1;
  double best2 = field2;
  BestFieldOf(scene, zoom, best1, best2);
  return !AdjustFOV(scene, field1, best1, field2, best2);
}

TSelection* TGazeZoomGoal::GetGoalSelection(TScene* scene) {
  if (scene == nullptr || IsGoalAttained(scene)) return nullptr;
  return scene->GetLockedSelection();
}

void TGazeZoomGoal::GetAltAzDifferences(const TPolar& to, const TPolar& from, TCartesian& result) {
  result.z = 0.0;
  result.y = to.theta - from.theta;
  double x = to.phi - from.phi;
  // Takes the short way round: from 6.2 to 0.1 the raw difference -6.1 becomes about 0.183. One
  // turn is added or removed at most, so the two longitudes must lie less than 3 pi apart.
  if (x > kPi)
    x -= 2.0 * kPi;
  else if (x < -kPi)
    x += 2.0 * kPi;
  result.x = x;
}

void TGazeZoomGoal::GetSelectionDirection(TScene* scene, TSelection* selection, TPolar& gaze,
                                          CoordinateSystemEnum system) {
  if (selection == nullptr || scene == nullptr) return;
  TPolar object;
  if (!selection->GetCentrePolar(scene->GetSituation(), system, object)) return;
  object.Normalize();
  TPolar result = object;
  if (dynamic_cast<TSpotSelection*>(selection) == nullptr) {
    // Near a pole a tiny displacement swings the longitude widely, so the view keeps its own. With
    // the gaze there as well, the latitude is also pinned to the limit, which holds the view
    // still.
    if (gaze.theta >= kPoleLimit && object.theta >= kPoleLimit)
      result = TPolar(gaze.phi, kPoleLimit, 1.0);
    else if (gaze.theta <= -kPoleLimit && object.theta <= -kPoleLimit)
      result = TPolar(gaze.phi, -kPoleLimit, 1.0);
    else if (object.theta >= kPoleLimit || object.theta <= -kPoleLimit)
      result = TPolar(gaze.phi, object.theta, 1.0);
  }
  gaze = result;
  gaze.Normalize();
}

bool TGazeZoomGoal::AdjustFOV(TScene* scene, double& field1, double best1, double& field2, double best2) {
  TProjector* projector = scene != nullptr ? scene->GetProjector() : nullptr;
  // Constraining the goal first means the step aims at a field the projector accepts; otherwise
  // the tolerance test might never be met.
  if (projector != nullptr) projector->ConstrainFOV(best1, best2);
  double* large = &field2;
  double* small = &field1;
  double target = best2;
  if (field1 > field2) {
    large = &field1;
    small = &field2;
    target = best1;
  }
  const bool needed = std::fabs(*large - target) > kFieldTolerance * target;
  double next = target;
  if (fAnimateOn && needed) {
    // With a frame time of 0.05 s and fZoomSpeed 1, k is 0.3: a field of 60 heading for 40 goes to
    // 42, then to 40, where max stops it. When narrowing, a k above 1 lands straight on the
    // target.
    const double k = FrameTime(scene) * gSceneMotionPreferences.fZoomSpeed * 6.0;
    if (*large <= target)
      next = std::min(*large * (1.0 + k), target);
    else
      next = std::max(*large * (1.0 - k), target);
  }
  // The ratio must be taken before either field is overwritten. The smaller field's own best value
  // is ignored: 60 by 40 brought to 30 becomes 30 by 20.
  const double aspect = *large / *small;
  *small = next / aspect;
  *large = next;
  if (projector != nullptr) projector->ConstrainFOV(field1, field2);
  return needed;
}

void TGazeZoomGoal::LookAtTarget(TScene* scene, TPolar& gaze, CoordinateSystemEnum system) {
  if (fTarget) GetSelectionDirection(scene, fTarget.get(), gaze, system);
}

void TGazeZoomGoal::GetViewDirectionAndFOV(TScene* scene, TPolar& gaze, CoordinateSystemEnum system,
                                           double& field1, double& field2) {
  TSelection* locked = scene != nullptr ? scene->GetLockedSelection() : nullptr;
  if (locked == nullptr) return;
  const bool same = fTarget && locked->AreEqual(fTarget.get());

  if (!fAnimateOn && !same) {
    Reset();
    fTarget.reset(locked->Clone());
    fPanning = false;
    fPreviousDistance = 0.0;
  }
  if (!fAnimateOn || same) {
    GetSelectionDirection(scene, fTarget.get(), gaze, system);
    TSelection* zoom = scene->GetLockedZoomSelection();
    if (fZoomOn && zoom != nullptr) {
      double best1 = field1;
      double best2 = field2;
      BestFieldOf(scene, zoom, best1, best2);
      AdjustFOV(scene, field1, best1, field2, best2);
    }
    return;
  }

  // A new object, approached with animation.
  TPolar d = gaze;
  // d starts as the present gaze because GetSelectionDirection reads it and leaves it alone on
  // failure; the distance is then 0 and a pan ends on its next step.
  GetSelectionDirection(scene, locked, d, system);
  TCartesian diff;
  GetAltAzDifferences(d, gaze, diff);
  const double distance = Length2(diff);

  TProjector* projector = scene->GetProjector();
  // At a distance of 1.2 rad and a field1 of 0.5 the ratio is 2.4, so the field moves to the
  // standard one first. The view stays on the old target in the meantime, and the pan waits until
  // AdjustFOV reports that no step is needed.
  if (!fFieldHeld && projector != nullptr && field1 > 0.0 && distance / field1 > kFarInFields) {
    double standard1 = 0.0;
    double standard2 = 0.0;
    projector->GetStandardFOV(standard1, standard2);
    if (AdjustFOV(scene, field1, standard1, field2, standard2)) {
      LookAtTarget(scene, gaze, system);
      return;
    }
  }
  if (fPanning) {
    TakePanningStep(scene, d, diff, distance, gaze);
    return;
  }
  // The old target must be read before Reset drops it; this frame still shows the old object and
  // the next one takes the first step. Reset leaves fPanning set.
  LookAtTarget(scene, gaze, system);
  fPanning = true;
  Reset();
}

void TGazeZoomGoal::Arrive(TScene* scene, const TPolar& d, TPolar& gaze) {
  Reset();
  if (TSelection* locked = scene->GetLockedSelection()) {
    fTarget.reset(locked->Clone());
    fPanning = false;
    fPreviousDistance = 0.0;
  }
  gaze = d;
}

void TGazeZoomGoal::TakePanningStep(TScene* scene, const TPolar& d, const TCartesian& diff, double distance,
                                    TPolar& gaze) {
  const double dt = FrameTime(scene);
  TProjector* projector = scene->GetProjector();
  const double ppr = projector != nullptr ? projector->GetPixelsPerRadian() : 1.0;
  const double topSpeed = gSceneMotionPreferences.fPanSpeed;
  const double speed = Length2(fPanVelocity);

  // Arrival also covers a step that would overshoot: at 600 pixels per second, 1000 pixels per
  // radian and 0.05 s the view moves 0.03 rad, so any distance up to that ends the pan.
  if (dt * speed / ppr >= distance || fPanTimer.ElapsedSeconds() > kLongestPan ||
      speed > kTooFastInTopSpeeds * topSpeed) {
    Arrive(scene, d, gaze);
    return;
  }
  if (!fTarget && scene->GetLockedSelection() != nullptr) fPanning = true;

  // Steering: an acceleration of a third of the top speed per second, turned toward the
  // object.
  const double dv = dt * topSpeed / 3.0;
  const double previousSpeed = speed;
  // Only the direction of diff is used, since its length is in radians and the speed in pixels.
  // The change has length dv, so a sideways velocity is turned over several frames instead of at
  // once.
  const TCartesian desired = WithLength(diff, previousSpeed + dv);
  const TCartesian change =
      WithLength(TCartesian(desired.x - fPanVelocity.x, desired.y - fPanVelocity.y, 0.0), dv);
  fPanVelocity = TCartesian(fPanVelocity.x + change.x, fPanVelocity.y + change.y, 0.0);

  // Braking, only while approaching: the deceleration that would stop the view on the
  // object in the braking time left.
  const double current = Length2(diff);
  // After an arrival fPreviousDistance is 0, so the first step of the next pan skips braking.
  if (current < fPreviousDistance && dt > 0.0) {
    const double closing = (fPreviousDistance - current) / dt;  // radians per second
    const double timeToArrive = std::clamp(current / closing, 0.0001, 1000000.0);
    // Stopping evenly from speed v within 4 s covers 2v, which is the distance left when arrival
    // at v is 2 s away; the two constants depend on each other in this way.
    if (timeToArrive < kBrakeWithin && !fBraking) {
      fBraking = true;
      fBrakingTimeLeft = kBrakingTime;
    } else if (timeToArrive < kHoldSpeedWithin) {
      if (Length2(fPanVelocity) > topSpeed) fPanVelocity = WithLength(fPanVelocity, Length2(fPanVelocity) - dv);
    } else if (timeToArrive > kHoldSpeedWithin) {
      fBraking = false;
    }
    if (fBraking) {
      const double left = fBrakingTimeLeft - dt;
      fBrakingTimeLeft = left;
      // Solves distance = closing * left - a * left * left / 2 for a: closing at 0.1 rad/s with 4
      // s left and 0.2 rad to go gives 0.025 rad/s per second, which brings the speed to 0 just as
      // the object is reached.
      const double a = 2.0 * (closing * left - current) / (left * left);
      double brake = ppr * dt * a;
      // Once the braking time has run out the formula has no answer: no further braking.
      if (!(brake >= 0.0)) brake = 0.0;
      brake = std::min(brake, kMostBrakeOfSpeed * previousSpeed);
      // Starts from the speed before steering, so the acceleration is dropped while the turn is
      // kept. The floor of 1 pixel per second keeps the view moving until it arrives.
      const double braked = std::clamp(previousSpeed - brake, kSlowestPan, kFastestPan);
      fPanVelocity = WithLength(fPanVelocity, braked);
    }
  }

  gaze.theta = std::clamp(gaze.theta + dt * fPanVelocity.y / ppr, -kPi / 2.0, kPi / 2.0);
  gaze.phi = modpi2(gaze.phi + dt * fPanVelocity.x / ppr);
  fPreviousDistance = current;
}
