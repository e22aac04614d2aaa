/*
 * Scales and measures vectors; the absolute factor keeps w's sign when f is negative.
 */
#include "time/orbits/cSGx4Vector.h"

#include <cmath>

cSGx4Vector::~cSGx4Vector() = default;

void cSGx4Vector::Mul(double f) {
  m_x *= f;
  m_y *= f;
  m_z *= f;
  m_w *= std::fabs(f);
}

double cSGx4Vector::Magnitude() const { return std::sqrt(m_x * m_x + m_y * m_y + m_z * m_z); }
