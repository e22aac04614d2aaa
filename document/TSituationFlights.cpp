// Animated changes of place: instead of switching at once, the observer climbs away from
// the ground, moves over the surface, crosses space on a trip that steers around the bodies
// on the way, and descends to the goal. The scene's pre-draw step takes one step a frame;
// every stage does one bounded step and is skipped when it does not apply. The change ends
// with the immediate switch to the goal location itself, so a flight ends exactly where a
// direct change would.

#include <algorithm>
#include <cmath>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TFlightSceneServices.h"
#include "document/TGoThereTripper.h"
#include "document/TSituation.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "location/TLocation.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "time/TFlowingTime.h"

TSituation::ChangeEndedHook TSituation::sChangeEndedHook = nullptr;

namespace {

// Surface directions closer than this (radians) are the same place on the body.
constexpr double kSamePlaceAngle = 1e-5;
// The climb rises to this share of the body's radius before the observer moves on.
constexpr double kClimbRadii = 0.15;
// Relative difference of elevations at which a climb or descent has arrived.
constexpr double kArrivedElevation = 1e-5;
// Over the surface: radians a second at the trip speed factor 1.
constexpr double kSurfaceRate = 0.3;
// A surface goal nearer than this (metres from the body's centre) needs no trip.
constexpr double kNoTripDistance = 500000.0;
// From a point in space within this many radii of a surface goal, the descent alone brings
// the observer there.
constexpr double kDescentOnlyRadii = 10.0;

double TripSpeedFactor() {
  const double factor = gXApplication != nullptr ? gXApplication->fLocationAnimationRate : 1.0;
  return factor > 0.0 ? factor : 1.0;
}

TPlanetLocation* SurfaceLocation(TLocation* location) {
  if (location == nullptr || location->GetLocationKind() != kPlanetLocationKind) return nullptr;
  return dynamic_cast<TPlanetLocation*>(location);
}

// Both are surface locations on one body.
bool OnSameBody(TLocation* a, TLocation* b) {
  TPlanetLocation* here = SurfaceLocation(a);
  TPlanetLocation* there = SurfaceLocation(b);
  return here != nullptr && there != nullptr && here->GetPlanetID() == there->GetPlanetID();
}

double SurfaceAngle(TLocation* a, TLocation* b) {
  TCartesian from, to;
  a->GetSurfaceLocation(from);
  b->GetSurfaceLocation(to);
  return TCartesian::AngleBetweenPoints(from, to, false);
}

// The body's distance from the observer (AU), brought up to date.
double ViewerDistance(TDynamicPlanet* body) {
  body->ValidatePlanetLocation(0.0);
  return body->GetViewerDistance();
}

double BodyRadius(TSituation* situation, TLocation* location) {
  TDynamicPlanet* body = situation->FindPlanet(location->GetPlanetID());
  return body != nullptr ? body->GetRealRadius() : 0.0;
}

// One step of an elevation toward the target, never past it. True when a step was taken.
bool StepElevationTowards(TLocation* location, double target, TLocationScene* view) {
  const double e = location->GetElevation();
  if (e == target || std::fabs((target - e) / (std::fabs(target) + std::fabs(e))) < kArrivedElevation) return false;
  const double step = location->GetElevationStep(view, target > e ? 1 : 0);
  const double next = std::clamp(e + step, std::min(e, target), std::max(e, target));
  location->SetElevationWithHorizonPinning(next, view);
  return true;
}

}  // namespace

void TSituation::SetAnimatedChangeEndedHook(ChangeEndedHook hook) { sChangeEndedHook = hook; }

bool TSituation::StartAnimatedChange(TLocation* location, bool animate) {
  fAnimateToGoal = false;
  const TApplicationBase* prefs = gXApplication;
  bool animated = animate && fLocation != nullptr && (prefs == nullptr || prefs->fAnimateLocationChanges != 0);
  if (animated && prefs != nullptr && prefs->fAnimateToOtherBodies == 0 &&
      location->GetLocationKind() == kPlanetLocationKind && location->GetPlanetID() != fLocation->GetPlanetID())
    animated = false;

  delete fTripper;
  fTripper = nullptr;
  fSpaceStageDone = false;
  if (fGoalLocation != nullptr && fGoalLocation != location) {
    fGoalLocation->Release();
    fGoalLocation = nullptr;
  }
  if (!animated) return false;

  fClimbDone = false;
  fGoalLocation = location;
  fAnimateToGoal = true;
  if (OnSameBody(fLocation, location) && prefs != nullptr && prefs->fSkipClimbOnSameBody != 0) fClimbDone = true;
  return true;
}

void TSituation::AnimateLocationIfRequired(TScene* scene) {
  if (fGoalLocation == nullptr) return;
  TFlightSceneServices& services = TFlightSceneServices::Get();
  // Without a view there are no frames to animate over: the change is made at once.
  if (!fAnimateToGoal || services.GetLocationScene(scene) == nullptr || !CanAnimateToNewLocation(fGoalLocation)) {
    fAnimateToGoal = false;
    EndAnimatedChange();
    return;
  }

  bool climbing = false;
  if (!fClimbDone) climbing = StepElevationUp(scene);

  const bool samePlace =
      OnSameBody(fLocation, fGoalLocation) && SurfaceAngle(fLocation, fGoalLocation) < kSamePlaceAngle;
  if (!samePlace) {
    bool busy = false;
    if (gXApplication == nullptr || gXApplication->fMoveWhileClimbing != 0) {
      if (!climbing) fClimbDone = true;
      const bool moved = StepLatLongChange(scene);
      busy = moved || climbing;
    } else {
      if (climbing) {
        services.RequestAnotherFrame(scene);
        return;
      }
      fClimbDone = true;
      busy = StepLatLongChange(scene);
    }
    if (busy) {
      services.RequestAnotherFrame(scene);
      return;
    }
    climbing = StepStationaryLocationChange(scene);
  }

  if (!climbing && !StepElevationToGoal(scene)) {
    fAnimateToGoal = false;
    EndAnimatedChange();
  } else {
    services.RequestAnotherFrame(scene);
  }
}

void TSituation::EndAnimatedChange() {
  TLocation* goal = fGoalLocation;
  // The immediate switch takes the goal's reference over.
  if (goal != nullptr) SetLocation(goal, false, false);
  fGoalLocation = nullptr;
  delete fTripper;
  fTripper = nullptr;
  fSpaceStageDone = false;
  if (sChangeEndedHook != nullptr) sChangeEndedHook();
}

bool TSituation::CanAnimateToNewLocation(TLocation* goal) {
  if (goal == nullptr || fLocation == nullptr) return false;
  auto* here = dynamic_cast<TPlanetLocation*>(fLocation);
  auto* there = dynamic_cast<TPlanetLocation*>(goal);
  if (here != nullptr && there != nullptr) here->SetHover(there->GetHoverType(), nullptr);
  // Below a surface the animation would pass through the body.
  if (there != nullptr && there->GetElevation() < 0.0) return false;
  if (here != nullptr && here->GetElevation() < 0.0) return false;
  return !fLocation->CompareLocationOnly(goal);
}

bool TSituation::StepElevationUp(TScene* scene) {
  TPlanetLocation* here = SurfaceLocation(fLocation);
  if (fGoalLocation == nullptr || here == nullptr) return false;
  const bool sameBody = OnSameBody(fLocation, fGoalLocation);
  if (sameBody && SurfaceAngle(fLocation, fGoalLocation) < kSamePlaceAngle) return false;

  double target = kClimbRadii * BodyRadius(this, here) * kMetresPerAU;
  const double e = here->GetElevation();
  if (sameBody) {
    // Over the same body the observer moves to the height of the move, up or down.
    target = std::max(target, fGoalLocation->GetElevation());
  } else if (e >= target) {
    return false;
  }
  return StepElevationTowards(here, target, TFlightSceneServices::Get().GetLocationScene(scene));
}

bool TSituation::StepLatLongChange(TScene* scene) {
  if (fGoalLocation == nullptr || !OnSameBody(fLocation, fGoalLocation)) return false;
  TCartesian from, to;
  fLocation->GetSurfaceLocation(from);
  fGoalLocation->GetSurfaceLocation(to);
  const double angle = TCartesian::AngleBetweenPoints(from, to, false);
  if (angle < kSamePlaceAngle) return false;

  TLocationScene* view = TFlightSceneServices::Get().GetLocationScene(scene);
  double step = (view != nullptr ? view->GetFrameToFrameTime() : 0.0) * TripSpeedFactor() * kSurfaceRate;
  TDynamicPlanet* body = FindPlanet(fLocation->GetPlanetID());
  TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
  if (body != nullptr && (description == nullptr || !description->Has3DSModel())) {
    // Low over the ground the surface passes slower, by the height against the distance
    // to the horizon.
    const double elevation = fLocation->GetElevation();
    const double horizon = body->GetFurthest(elevation);
    const double factor = horizon > 0.0 ? elevation * kAUPerMetre / horizon : 1.0;
    step *= std::clamp(factor, 0.1, 1.0);
  }
  step = std::clamp(step, kSamePlaceAngle, angle);
  TCartesian direction;
  direction.AssignAccurateInterpolation(step / angle, from, to, false);
  fLocation->SetSurfaceLocation(direction);
  return true;
}

bool TSituation::StepStationaryLocationChange(TScene* scene) {
  if (fGoalLocation == nullptr || fSpaceStageDone) return false;
  TFlightSceneServices& services = TFlightSceneServices::Get();
  if (services.IsGazeTurning(scene)) return true;
  if (OnSameBody(fLocation, fGoalLocation)) return false;

  const bool surfaceGoal = fGoalLocation->GetLocationKind() == kPlanetLocationKind;
  if (fTripper == nullptr && surfaceGoal) {
    TDynamicPlanet* body = FindPlanet(fGoalLocation->GetPlanetID());
    if (body != nullptr && ViewerDistance(body) * kMetresPerAU < kNoTripDistance) {
      fSpaceStageDone = true;
      return true;
    }
  }

  // The goal's position at the present time, from the hidden situation.
  TSituation* calculating = GetCalculatingSituation();
  if (calculating == nullptr || calculating == this) {
    fSpaceStageDone = true;
    return false;
  }
  calculating->SetLocation(fGoalLocation->Clone(), false, false);
  if (calculating->GetTime() != nullptr && fTime != nullptr)
    calculating->GetTime()->SetJulianDate(fTime->GetJulianDate());
  TLocation* goal = calculating->GetLocation();

  if (fTripper == nullptr) {
    if (dynamic_cast<TStationaryLocation*>(fLocation) != nullptr && surfaceGoal) {
      TCartesian here, there;
      fLocation->GetLocationXYZ(kJ2000Coordinates, here);
      goal->GetLocationXYZ(kJ2000Coordinates, there);
      if ((there - here).GetLength() < kDescentOnlyRadii * BodyRadius(calculating, goal)) {
        fSpaceStageDone = true;
        return true;
      }
    }
    BroadcastMessage(TLocationMessage(msg_SituationLocationChanged, fLocation));
    fTripper = new TGoThereTripper(this, fLocation, goal);
  }

  if (fLocation->GetLocationKind() == kPlanetLocationKind) {
    // The view first settles on its lock; then the observer leaves the ground as a point
    // in space at the same place, looking the same way.
    if (!services.IsGazeZoomGoalAttained(scene)) return true;
    TCartesian position;
    fLocation->GetLocationXYZ(kJ2000Coordinates, position);
    TMatrix rotation;
    fLocation->GetRotationMatrixJ2000ToAltAz(rotation);
    auto* fixed = new TStationaryLocation;
    fixed->SetHelio(kJ2000Coordinates, position);
    fixed->SetRotationMatrix(rotation);
    SetLocationInternal(fixed);
  }

  auto* ship = dynamic_cast<TStationaryLocation*>(fLocation);
  if (ship == nullptr) {
    delete fTripper;
    fTripper = nullptr;
    fSpaceStageDone = true;
    return false;
  }
  TMatrix goalRotation;
  goal->GetRotationMatrixJ2000ToAltAz(goalRotation);
  ship->SetGoalRotationMatrix(goalRotation);
  TLocationScene* view = services.GetLocationScene(scene);
  fTripper->TakeStep(view != nullptr ? view->GetFrameToFrameTime() : 0.0, ship, calculating);
  if (fTripper->IsFirstHalf() || fTripper->GetTimeLeft() > 0.001) return true;
  delete fTripper;
  fTripper = nullptr;
  // The trip is over: a surface goal is reached by the descent alone.
  fSpaceStageDone = true;
  return false;
}

bool TSituation::StepElevationToGoal(TScene* scene) {
  TPlanetLocation* there = SurfaceLocation(fGoalLocation);
  if (there == nullptr) return false;
  TPlanetLocation* here = SurfaceLocation(fLocation);
  if (here == nullptr || here->GetPlanetID() != there->GetPlanetID()) {
    // Above the goal at the distance the observer has come to, then straight down.
    double height = kNoTripDistance;
    if (TDynamicPlanet* body = FindPlanet(there->GetPlanetID()))
      height = (ViewerDistance(body) - body->GetRealRadius()) * kMetresPerAU;
    here = static_cast<TPlanetLocation*>(there->Clone());
    SetLocationInternal(here);
    here->SetElevation(height, false);
  }
  return StepElevationTowards(here, there->GetElevation(), TFlightSceneServices::Get().GetLocationScene(scene));
}

void TSituation::FinalizeAllAnimations() { fAnimateToGoal = false; }

void TSituation::CancelAnimations() {
  if (fGoalLocation != nullptr) fGoalLocation->Release();
  fGoalLocation = nullptr;
  delete fTripper;
  fTripper = nullptr;
  fClimbDone = true;
  fSpaceStageDone = false;
  fAnimateToGoal = false;
  if (sChangeEndedHook != nullptr) sChangeEndedHook();
}

bool TSituation::GetGoalLocationName(LStr255& out) {
  if (fGoalLocation == nullptr) {
    out = LStr255();
    return false;
  }
  fGoalLocation->GetLocationName(out, true);
  return true;
}
