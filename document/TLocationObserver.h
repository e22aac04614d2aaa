#pragma once
// The observer of a situation as the view's coordinate frames and projectors see it
// (TObserverLocation), answered from the situation's present location, so that a switch
// of location needs no new object.

#include "projection/TObserverLocation.h"

class TSituation;

class TLocationObserver : public TObserverLocation {
 public:
  explicit TLocationObserver(TSituation* situation) : fSituation(situation) {}
  ~TLocationObserver() override;

  // Without a location: the identity and the centre of the Sun.
  void GetRotationMatrixJ2000ToAltAz(TMatrix& out) override;
  void GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) override;
  bool IsPlanetLocation() const override;
  double GetElevation() const override;           // metres
  double GetStaticPlanetRealRadius() const override;  // AU; 0 off a body

 private:
  TSituation* fSituation;  // the owner
};
