/*
 * Tags a satellite state with its units and converts it to kilometres in place; the tag changes
 * with the vectors, so a second call does nothing.
 */
#include "time/orbits/cEci.h"

namespace {
constexpr double kEarthRadiusKm = 6378.135;              // WGS-72
constexpr double kEarthRadiiPerMinuteToKmPerS = 106.30225;  // 6378.135 / 60
}  // namespace

cEci::cEci(const cSGx4Vector& position, const cSGx4Vector& velocity, const cJulian& date,
           bool ae)
    : m_Position(position),
      m_Velocity(velocity),
      m_Date(date),
      m_VecUnits(ae ? kUnitsEarthRadii : kUnitsNone) {}

cEci::~cEci() = default;

void cEci::ae2km() {
  if (m_VecUnits != kUnitsEarthRadii) return;
  m_Position.Mul(kEarthRadiusKm);
  m_Velocity.Mul(kEarthRadiiPerMinuteToKmPerS);
  m_VecUnits = kUnitsKilometres;
}
