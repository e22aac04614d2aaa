#pragma once
// Where the view is heading when it is locked on something. The scene holds one goal; every
// frame the view-direction controller asks it for this frame's gaze and field of view. The
// goal remembers (as a copy) the object the view has arrived at; when the lock moves to
// another object it first zooms out to the standard field when the object lies more than two
// fields away, then pans towards it with a steered velocity that accelerates by a third of
// the top speed each second and brakes to arrive, and finally follows the object exactly,
// zooming toward the locked-zoom selection's best field while zooming is on. The flowing time
// stands still while it pans.
//
// Angles are radians; velocities pixels per second (divide by the projector's pixels per
// radian for radians per second); times seconds. Gaze polars hold the longitude in phi and
// the latitude in theta, of the coordinate system the caller names.

#include <memory>

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/TTimer.h"

class TPolar;
class TScene;
class TSelection;

class TGazeZoomGoal {
 public:
  TGazeZoomGoal();
  ~TGazeZoomGoal();

  TGazeZoomGoal(const TGazeZoomGoal&) = delete;
  TGazeZoomGoal& operator=(const TGazeZoomGoal&) = delete;

  void SetZoomOn() { fZoomOn = true; }
  void DontZoom() { fZoomOn = false; }
  // The user's own zoom step (a key, a menu item, the toolbar, the wheel): the view keeps the
  // field the user chose until the next lock, neither zooming to the locked object's field
  // nor widening before a long pan, which would undo the step while a turn is under way.
  void HoldField() {
    fZoomOn = false;
    fFieldHeld = true;
  }
  void ReleaseField() { fFieldHeld = false; }
  bool IsFieldHeld() const { return fFieldHeld; }
  void SetAnimateOn() { fAnimateOn = true; }
  void DontAnimate() { fAnimateOn = false; }
  // The next frame jumps to the goal.
  void FinalizeAllAnimations() { fAnimateOn = false; }

  // True when the view rests on the scene's locked selection (and, with zooming on, the
  // field has reached the locked-zoom selection's best field), or nothing is locked. Works
  // on copies: changes neither the scene nor its projector.
  bool IsGoalAttained(TScene* scene);
  // The scene's locked selection while the goal is not attained, else null.
  TSelection* GetGoalSelection(TScene* scene);

  // to − from as (longitude difference brought into [−π, π], latitude difference, 0).
  static void GetAltAzDifferences(const TPolar& to, const TPolar& from, TCartesian& result);
  // The selection's direction in the system, written into the gaze (which holds the present
  // gaze on entry); objects within 0.001 rad of a pole are approached along the present
  // longitude, spot selections excepted. Nothing for a null selection.
  void GetSelectionDirection(TScene* scene, TSelection* selection, TPolar& gaze, CoordinateSystemEnum system);
  // One zoom step of the pair (field1, field2) toward (best1, best2), never past them: the
  // larger field changes geometrically, the smaller keeps the aspect. True when a step was
  // needed (the larger field was more than 0.1 % away from its best).
  bool AdjustFOV(TScene* scene, double& field1, double best1, double& field2, double best2);
  // This frame's gaze and field, updated in place.
  void GetViewDirectionAndFOV(TScene* scene, TPolar& gaze, CoordinateSystemEnum system, double& field1,
                              double& field2);
  // One step of a pan toward the object direction d; diff is d − gaze as GetAltAzDifferences
  // forms it and distance its length (radians).
  void TakePanningStep(TScene* scene, const TPolar& d, const TCartesian& diff, double distance, TPolar& gaze);

  // ---- state
  bool IsPanning() const { return fPanning; }
  void SetPanning(bool on) { fPanning = on; }
  bool IsBraking() const { return fBraking; }
  bool IsZoomOn() const { return fZoomOn; }
  bool IsAnimateOn() const { return fAnimateOn; }
  const TCartesian& GetPanVelocity() const { return fPanVelocity; }
  TSelection* GetTarget() const { return fTarget.get(); }
  // Velocity 0, no target, not braking, the pan timer restarted.
  void Reset();
  // Drops the target and a pan in progress, as a removed lock does.
  void ClearTarget();

 private:
  void Arrive(TScene* scene, const TPolar& d, TPolar& gaze);
  void LookAtTarget(TScene* scene, TPolar& gaze, CoordinateSystemEnum system);

  TCartesian fPanVelocity;         // pixels per second: x longitude rate, y latitude rate
  double fPreviousDistance = 0.0;  // radians, at the previous panning step
  TTimer fPanTimer;
  bool fBraking = false;
  double fBrakingTimeLeft = 1.0;  // seconds
  bool fZoomOn = false;
  bool fFieldHeld = false;  // see HoldField
  bool fAnimateOn = true;
  std::unique_ptr<TSelection> fTarget;  // a copy of the object arrived at
  bool fPanning = false;
};
