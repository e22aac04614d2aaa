#include "document/TGoThereTripper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "location/TLocation.h"
#include "location/TStationaryLocation.h"

namespace {

constexpr double kShortestTrip = 4.0;   // seconds
constexpr double kLongestTrip = 20.0;   // seconds
constexpr double kLongestDomeTrip = 10.0;
// 100000 light years, AU: beyond it both ends of a dome's trip lie outside the Galaxy.
constexpr double kGalacticDistance = 6323973489.695299;
// A trip leaves a body when it starts within 100 of its radii.
constexpr double kLeavingRadii = 100.0;
// The smallest radius the speed of leaving a body is scaled by: 10 km in AU.
constexpr double kSmallestLeavingRadius = 6.68458712405579e-08;
// Each frame moves at most this share of the whole distance, so a trip takes 50 frames.
constexpr double kLargestStepShare = 0.02;
// Bodies are passed 1.1 radii out.
constexpr double kClearance = 1.1;

double TripSpeedFactor() {
  const double factor = gXApplication != nullptr ? gXApplication->fLocationAnimationRate : 1.0;
  return factor > 0.0 ? factor : 1.0;
}

// The body's distance from the observer (AU), brought up to date.
double ViewerDistance(TDynamicPlanet* body) {
  body->ValidatePlanetLocation(0.0);
  return body->GetViewerDistance();
}

}  // namespace

double TGoThereTripper::PlannedDuration(double distanceAU) {
  const double duration = 0.68 * std::log(distanceAU) + 10.9;
  // A zero distance gives minus infinity, which the clamp turns into the shortest trip.
  if (std::isnan(duration)) return kShortestTrip;
  return std::clamp(duration, kShortestTrip, kLongestTrip);
}

TGoThereTripper::TGoThereTripper(TSituation* situation, TLocation* start, TLocation* goal) : fSituation(situation) {
  if (start->GetLocationKind() == kPlanetLocationKind) fStartBody = start->GetPlanet();
  TDynamicPlanet* goalBody = nullptr;
  if (goal->GetLocationKind() == kPlanetLocationKind && situation != nullptr)
    goalBody = situation->FindPlanet(goal->GetPlanetID());

  TCartesian from, to;
  start->GetLocationXYZ(kJ2000Coordinates, from);
  goal->GetLocationXYZ(kJ2000Coordinates, to);
  fDistance = (to - from).GetLength();

  fDuration = PlannedDuration(fDistance);
  const TProduct* edition = TProduct::GetProduct(true);
  if (edition != nullptr && edition->GetIsADomeProduct() && dynamic_cast<TStationaryLocation*>(start) != nullptr &&
      dynamic_cast<TStationaryLocation*>(goal) != nullptr && from.GetLength() > kGalacticDistance &&
      to.GetLength() > kGalacticDistance)
    fDuration = std::min(fDuration, kLongestDomeTrip);
  fDuration /= TripSpeedFactor();
  fTimeLeft = fDuration;
  fSpeed = 0.0;
  fFirstHalf = true;

  fLeavingBody = false;
  if (fStartBody != nullptr && goalBody != nullptr && goalBody->GetPlanetType() != kNoPlanetType)
    fLeavingBody = ViewerDistance(fStartBody) < kLeavingRadii * fStartBody->GetRealRadius();
}

void TGoThereTripper::TakeStep(double frameSeconds, TStationaryLocation* ship, TSituation* goalSituation) {
  TLocation* goal = goalSituation != nullptr ? goalSituation->GetLocation() : nullptr;
  if (ship == nullptr || goal == nullptr) return;
  if (fStartBody != nullptr) ViewerDistance(fStartBody);

  const double dt = frameSeconds;
  const double T = fDuration;
  double t = fTimeLeft;
  const double D = fDistance;
  const double peak = 6.0 * D / T;

  TCartesian here, there;
  ship->GetLocationXYZ(kJ2000Coordinates, here);
  goal->GetLocationXYZ(kJ2000Coordinates, there);
  const TCartesian toGoal = there - here;
  const double d = toGoal.GetLength();

  if (d <= D / 2.0) {
    // The second half brakes so as to arrive as the time runs out.
    if (fFirstHalf) {
      if (fLeavingBody) {
        fSpeed = peak;
        t = T / 2.0;
      }
      fFirstHalf = false;
    }
    const double v = fSpeed;
    if (t > 0.0 && d > 0.0) {
      const double x = v * t / (4.0 * d);
      fSpeed = v - 3.0 * v * dt / t * std::pow(x, 5.0);
    }
  } else if (fSpeed < peak) {
    const double elapsed = T - t;
    if (!fLeavingBody) {
      // Reaches the peak half-way through the planned time.
      fSpeed = 24.0 * D * elapsed * elapsed / (T * T * T);
    } else if (elapsed > 0.0) {
      // Leaving a body, the speed grows with the height above it, over the first 3 s.
      const double r = fStartBody->GetRealRadius();
      const double q = std::max(r, kSmallestLeavingRadius);
      const double s = std::max(kClearance * r, fStartBody->GetViewerDistance());
      double v = r > 0.0 ? (s - r) / r * 2.35 * q : peak;
      if (elapsed < 3.0) v *= elapsed / 3.0;
      fSpeed = std::min(v, peak);
    }
  }

  fSpeed = std::clamp(fSpeed, 0.0, 1e20);
  const double timeStep = dt * TripSpeedFactor();
  double step = std::clamp(fSpeed * timeStep, 0.0, d);
  step = std::clamp(step, 0.0, kLargestStepShare * D);
  fTimeLeft = std::clamp(t - timeStep, 0.001, 100.0);

  if (step > 0.0) {
    TCartesian move = toGoal;
    move.SetLength(step);
    AvoidPlanets(ship, goal, step, move);
    ship->SetHelio(kJ2000Coordinates, here + move);
  }
}

bool TGoThereTripper::AvoidPlanets(TStationaryLocation* ship, TLocation* goal, double length, TCartesian& move) {
  std::vector<TDynamicPlanet*> candidates;
  if (fStartBody != nullptr) {
    candidates.push_back(fStartBody);
    if (TDynamicPlanet* parent = fStartBody->GetParentPlanet()) {
      ViewerDistance(parent);
      candidates.push_back(parent);
    }
  }
  TDynamicPlanet* goalBody = nullptr;
  if (goal->GetLocationKind() == kPlanetLocationKind && fSituation != nullptr) {
    goalBody = fSituation->FindPlanet(goal->GetPlanetID());
    if (goalBody != nullptr)
      if (TDynamicPlanet* parent = goalBody->GetParentPlanet())
        if (TDynamicPlanet* listed = fSituation->FindPlanet(parent->GetPlanetID())) candidates.push_back(listed);
  }
  if (goalBody != nullptr) {
    const auto it = std::find_if(candidates.begin(), candidates.end(), [goalBody](TDynamicPlanet* body) {
      return body->GetPlanetID() == goalBody->GetPlanetID();
    });
    if (it != candidates.end()) candidates.erase(it);
  }
  for (TDynamicPlanet* body : candidates) ViewerDistance(body);
  std::stable_sort(candidates.begin(), candidates.end(), [](TDynamicPlanet* a, TDynamicPlanet* b) {
    return a->GetViewerDistance() < b->GetViewerDistance();
  });
  const auto sameBody = [](TDynamicPlanet* a, TDynamicPlanet* b) { return a->GetPlanetID() == b->GetPlanetID(); };
  candidates.erase(std::unique(candidates.begin(), candidates.end(), sameBody), candidates.end());
  for (TDynamicPlanet* body : candidates) {
    if (AvoidPlanet(ship, goal, length, body, move)) return true;
  }
  return false;
}

bool TGoThereTripper::AvoidPlanet(TStationaryLocation* ship, TLocation* goal, double length, TDynamicPlanet* body,
                                  TCartesian& move) {
  if (body == nullptr || fSituation == nullptr) return false;
  // Heliocentric, equatorial of date (system 5), as the bodies keep their positions.
  TCartesian p, g, c;
  ship->GetLocationXYZ(kJNowCoordinates, p);
  goal->GetLocationXYZ(kJNowCoordinates, g);
  body->GetPlanetCentre(c);
  double ratio = 0.0;
  bool inFront = false;
  const bool obscured = body->IsPointObscurredByPlanet(g, p, ratio, inFront);
  // Only a goal beyond the body whose line of sight passes within 1.1 of the body's
  // apparent radius: a goal in front of the body is reached straight.
  if (!(obscured || (!inFront && ratio < kClearance))) return false;
  // A goal nearer than the body is in front of it whatever the line of sight does.
  if ((g - p).GetLength() < (c - p).GetLength()) return false;

  const double R = body->GetRealRadius();
  const TCartesian a = p - c;
  const double aLength = a.GetLength();
  if (!(R < aLength)) return false;
  TCartesian b = g - c;
  // The point of contact seen from the ship, on the goal's side of the body, 1.1 radii out:
  // theta from a toward b in the plane the two span.
  TCartesian unitA = a;
  unitA.Normalize();
  TCartesian across = b - TCartesian(unitA.x * (b * unitA), unitA.y * (b * unitA), unitA.z * (b * unitA));
  if (across.GetLengthSquared() == 0.0) unitA.GetPerpendicularVector(across);
  across.Normalize();
  const double theta = std::acos(R / aLength);
  const double out = kClearance * R;
  const TCartesian w(out * (std::cos(theta) * unitA.x + std::sin(theta) * across.x),
                     out * (std::cos(theta) * unitA.y + std::sin(theta) * across.y),
                     out * (std::cos(theta) * unitA.z + std::sin(theta) * across.z));
  TCartesian turned = w - a;
  turned.SetLength(length);
  fSituation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kJ2000Coordinates, turned, turned);
  move = turned;
  return true;
}
