#pragma once
// What the coordinate frames and the projectors ask of the observer's location. The
// location subsystem's location classes implement it.

#include "foundation/geometry/CoordinateSystemEnum.h"

class TMatrix;
class TCartesian;

class TObserverLocation {
 public:
  virtual ~TObserverLocation();

  // The rotation from J2000 equatorial directions to the observer's local horizon frame.
  virtual void GetRotationMatrixJ2000ToAltAz(TMatrix& out) = 0;
  // The observer's heliocentric position in astronomical units, in `system`.
  virtual void GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) = 0;
  // True for a location on the surface of a body (not a point in space or a spaceship).
  virtual bool IsPlanetLocation() const = 0;
  // For a surface location: the height above the surface, metres.
  virtual double GetElevation() const = 0;
  // For a surface location: the true radius of the body stood on, astronomical units.
  virtual double GetStaticPlanetRealRadius() const = 0;
};
