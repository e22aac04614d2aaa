#pragma once
// The space stage of an animated change of place: a trip through space from the start to
// the goal location that speeds up over its first half and brakes to arrive over its
// second, and bends its path around the bodies on the way. The situation owns the trip and
// deletes it when the trip ends; one step is taken each frame.
//
// Units: distances in AU, times in seconds, speeds in AU per second. Positions are
// heliocentric, J2000 equatorial (system 4) unless said otherwise.

#include "foundation/geometry/TCartesian.h"

class TDynamicPlanet;
class TLocation;
class TSituation;
class TStationaryLocation;

class TGoThereTripper {
 public:
  // The planned duration for the straight distance: 0.68 ln(distance in AU) + 10.9 s,
  // within [4, 20] s.
  static double PlannedDuration(double distanceAU);

  // The trip of the situation's observer from the start to the goal (the goal as the
  // calculating situation holds it at the present time); the trip speed factor divides
  // the planned duration. In dome editions a trip between two points farther than 100000
  // light years from the Sun lasts at most 10 s.
  TGoThereTripper(TSituation* situation, TLocation* start, TLocation* goal);

  // One frame of the trip: frameSeconds of real time have passed; the ship moves toward the
  // goal (the location of goalSituation) by at most 2 % of the whole distance.
  void TakeStep(double frameSeconds, TStationaryLocation* ship, TSituation* goalSituation);

  // Replaces the move (system 4) by one that passes beside the start body, its parent or
  // the goal body's parent, whichever nearest bars the way; false when none does.
  bool AvoidPlanets(TStationaryLocation* ship, TLocation* goal, double length, TCartesian& move);
  // The same for one body: the move heads for the point 1.1 radii out where the line from
  // the ship touches the body, on the goal's side.
  bool AvoidPlanet(TStationaryLocation* ship, TLocation* goal, double length, TDynamicPlanet* body, TCartesian& move);

  double GetDuration() const { return fDuration; }
  double GetTimeLeft() const { return fTimeLeft; }
  double GetDistance() const { return fDistance; }
  double GetSpeed() const { return fSpeed; }
  bool IsFirstHalf() const { return fFirstHalf; }
  bool IsLeavingBody() const { return fLeavingBody; }
  TDynamicPlanet* GetStartBody() const { return fStartBody; }

 private:
  double fDuration = 0.0;   // seconds
  double fTimeLeft = 0.0;   // seconds
  double fDistance = 0.0;   // AU
  double fSpeed = 0.0;      // AU per second
  TDynamicPlanet* fStartBody = nullptr;  // not owned
  bool fFirstHalf = true;
  bool fLeavingBody = false;
  TSituation* fSituation;   // not owned: the situation whose observer travels
};
