/*
 * Keeps a set of the live situations, through which an opaque token is turned back into its
 * interface, and supplies the date, frames and observer position a body asks for. The frames and
 * the observer read the situation's own time, so a date must be set before their results mean
 * anything. Each date change also moves the computation stamp.
 */
#include "SkySituation.h"

#include <set>

#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/TMatrix.h"
#include "time/TTime.h"

namespace testsupport {

namespace {

std::set<TPlanetSituation*>& Registered() {
  static std::set<TPlanetSituation*> situations;
  return situations;
}

// The cast pointer is only compared with the registered addresses until a match is found, so an
// unknown token gives null.
TPlanetSituation* Resolve(TSituation* token) {
  auto* candidate = reinterpret_cast<TPlanetSituation*>(token);
  return Registered().count(candidate) != 0 ? candidate : nullptr;
}

}  // namespace

void RegisterPlanetSituation(TPlanetSituation* situation) {
  Registered().insert(situation);
  TPlanetSituation::SetResolver(&Resolve);
}

void UnregisterPlanetSituation(TPlanetSituation* situation) {
  Registered().erase(situation);
  if (Registered().empty()) TPlanetSituation::SetResolver(nullptr);
}

TSituation* AsSituation(TPlanetSituation* situation) { return reinterpret_cast<TSituation*>(situation); }

void TimeFrames::CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out) {
  CoordSystem2CoordSystemFloat(system, kJNowCoordinates, in, out);
}

// Two steps: from the source to the equator of date, then on to the target. Ecliptic to J2000 uses
// both; a system other than these two counts as the equator of date already. The work is done on a
// copy, so in and out may be the same vector.
void TimeFrames::CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian const& in,
                                              TCartesian& out) {
  // Through the equator of date.
  TCartesian v = in;
  TMatrix m;
  if (from == kEclipticCoordinates) {
    fTime.GetEclipticMatrixFloat(m);
    v.MatrixTimesVector(m, v);
  } else if (from == kJ2000Coordinates) {
    fTime.GetPrecessMatrixFloat(m, false);
    v.MatrixTimesVector(m, v);
  }
  if (to == kEclipticCoordinates) {
    fTime.GetEclipticMatrixFloat(m);
    v.InverseMatrixTimesVector(m, v);
  } else if (to == kJ2000Coordinates) {
    fTime.GetPrecessMatrixFloat(m, true);
    v.MatrixTimesVector(m, v);
  }
  out = v;
}

void BodyCentreObserver::GetLocationXYZ(CoordinateSystemEnum, TCartesian& out) {
  out = TCartesian();
  if (fBody != nullptr) {
    double T = fTime.GetDynamicDecimalCenturies();
    fBody->GetHelioEquatorial(out, 0.0, &T);
  }
  out = out + fOffset;
}

PlanetID BodyCentreObserver::GetPlanetID() { return fBody != nullptr ? fBody->GetPlanetID() : 0; }

SkySituation::SkySituation() {
  RegisterPlanetSituation(this);
  fTime.SetFlowState(kFlowStopped);
}

SkySituation::~SkySituation() { UnregisterPlanetSituation(this); }

void SkySituation::SetUniversalDate(double julianDateUT) {
  fTime.SetJulianDirect(julianDateUT, false);
  IncrementComputationStamp();
}

// Delta T is read at the universal time being sought, so the date is refined in passes, starting
// with TT itself. With a delta T of 69 s the first guess is 69 s late, over which delta T hardly
// changes. Only the final call moves the stamp.
void SkySituation::SetDynamicalDate(double julianDateTT) {
  double ut = julianDateTT;
  for (int i = 0; i < 3; ++i) {
    fTime.SetJulianDirect(ut, false);
    ut = julianDateTT - fTime.GetDeltaT();
  }
  SetUniversalDate(ut);
}

}  // namespace testsupport
