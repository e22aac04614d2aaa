#pragma once
// A situation for tests of the bodies: a stopped flowing time, the coordinate frames of
// that time, and an observer at the centre of a body; the bodies built on it find it
// through TPlanetSituation::From. Tests that need a real location or real view frames put
// theirs in fObserver and fLocalizer.

#include "bodies/TPlanetSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "time/TFlowingTime.h"

class TDynamicPlanet;
class TSituation;

namespace testsupport {

// Situations known to TPlanetSituation::From while they live; any other pointer resolves
// to nothing. The token a body is made with is AsSituation's.
void RegisterPlanetSituation(TPlanetSituation* situation);
void UnregisterPlanetSituation(TPlanetSituation* situation);
TSituation* AsSituation(TPlanetSituation* situation);

// The frames of a time: ecliptic of date, J2000 and equator of date (of date meaning the
// true equator and equinox, as the time's matrices give them); the orientation frame is
// the equator of date.
class TimeFrames : public TPlanetLocalizer {
 public:
  explicit TimeFrames(TTime& time) : fTime(time) {}
  void CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out) override;
  void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian const& in,
                                    TCartesian& out) override;

 private:
  TTime& fTime;
};

// An observer at the centre of a body, or at an offset from it (AU, equator of date).
class BodyCentreObserver : public TPlanetObserver {
 public:
  explicit BodyCentreObserver(TTime& time) : fTime(time) {}
  void GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) override;
  PlanetID GetPlanetID() override;
  bool IsEarth() override { return GetPlanetID() == 4; }
  double GetElevation() override { return 0.0; }

  TDynamicPlanet* fBody = nullptr;
  TCartesian fOffset;

 private:
  TTime& fTime;
};

class SkySituation : public TPlanetSituation {
 public:
  SkySituation();
  ~SkySituation() override;
  SkySituation(const SkySituation&) = delete;
  SkySituation& operator=(const SkySituation&) = delete;
  TSituation* AsSituation() { return testsupport::AsSituation(this); }

  // The date as a Julian date of universal time, or of dynamical time (turned into
  // universal time by the time's own delta T); either moves the stamp.
  void SetUniversalDate(double julianDateUT);
  void SetDynamicalDate(double julianDateTT);

  SInt32 GetComputationStamp() const override { return fStamp; }
  void IncrementComputationStamp() override { ++fStamp; }
  TTime* GetTime() override { return &fTime; }
  TPlanetObserver* GetObserver() override { return fObserver; }
  TPlanetLocalizer* GetPlanetLocalizer() override { return fLocalizer; }
  TDynamicPlanet* GetRootPlanet() override { return fRoot; }
  void SetRootPlanet(TDynamicPlanet* root) override { fRoot = root; }
  void RefreshScenes(bool) override {}

  TFlowingTime fTime;
  TimeFrames fFrames{fTime};
  BodyCentreObserver fCentre{fTime};
  TPlanetObserver* fObserver = &fCentre;
  TPlanetLocalizer* fLocalizer = &fFrames;

 private:
  SInt32 fStamp = 100;
  TDynamicPlanet* fRoot = nullptr;
};

}  // namespace testsupport
