#pragma once
// A satellite's position and velocity at a time, in the true-equator, mean-equinox frame
// of the models (TEME).

#include "platform/MacTypes.h"
#include "time/orbits/cJulian.h"
#include "time/orbits/cSGx4Vector.h"

class cEci {
 public:
  enum : UInt8 {
    kUnitsNone = 0,          // made empty
    kUnitsEarthRadii = 1,    // Earth radii, and Earth radii per minute
    kUnitsKilometres = 2,    // kilometres, and kilometres per second
  };

  cEci() = default;
  // Copies the vectors and the date; Earth radii when ae is true, no units otherwise.
  cEci(const cSGx4Vector& position, const cSGx4Vector& velocity, const cJulian& date,
       bool ae);
  virtual ~cEci();

  // Earth radii (per minute) to kilometres (per second); nothing in other units.
  void ae2km();

  const cSGx4Vector& getPos() const { return m_Position; }
  const cSGx4Vector& getVel() const { return m_Velocity; }
  const cJulian& getDate() const { return m_Date; }
  UInt8 getUnits() const { return m_VecUnits; }

 private:
  cSGx4Vector m_Position;
  cSGx4Vector m_Velocity;
  cJulian m_Date;
  UInt8 m_VecUnits = kUnitsNone;
};
