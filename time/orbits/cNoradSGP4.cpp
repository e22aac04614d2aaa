/*
 * Extends the base model with higher-order drag terms for near-Earth orbits. The constructor
 * derives their coefficients once from values the base constructor has set, SecularTerms applies
 * them at a given time, and getPosition passes the status of Propagate to FinalPosition.
 */
#include "time/orbits/cNoradSGP4.h"

#include "time/orbits/cEci.h"
#include "time/orbits/cSGx4Vector.h"

cNoradSGP4::cNoradSGP4(const cOrbit& orbit) : cNoradBase(orbit) {
  if (!m_simplified) {
    const double cc1sq = m_cc1 * m_cc1;
    m_d2 = 4.0 * m_ao * m_tsi * cc1sq;
    const double temp = m_d2 * m_tsi * m_cc1 / 3.0;
    m_d3 = (17.0 * m_ao + m_sfour) * temp;
    m_d4 = 0.5 * temp * m_ao * m_tsi * (221.0 * m_ao + 31.0 * m_sfour) * m_cc1;
    m_t3cof = m_d2 + 2.0 * cc1sq;
    m_t4cof = 0.25 * (3.0 * m_d3 + m_cc1 * (12.0 * m_d2 + 10.0 * cc1sq));
    m_t5cof = 0.2 * (3.0 * m_d4 + 12.0 * m_cc1 * m_d3 + 6.0 * m_d2 * m_d2 +
                     15.0 * cc1sq * (2.0 * m_d2 + cc1sq));
  }
}

cNoradSGP4::~cNoradSGP4() = default;

cNoradBase::eStatus cNoradSGP4::SecularTerms(double t, MeanElements& m) {
  CommonSecularTerms(t, m_simplified, m);
  if (!m_simplified) {
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    // These correct what CommonSecularTerms has already put into m, so that call has to come
    // first.
    m.tempa -= m_d2 * t2 + m_d3 * t3 + m_d4 * t4;
    m.templ += m_t3cof * t3 + t4 * (m_t4cof + t * m_t5cof);
  }
  return kPositionValid;
}

bool cNoradSGP4::getPosition(double minutes, cEci& eci) {
  cSGx4Vector position, velocity;
  return FinalPosition(minutes, Propagate(minutes, position, velocity), position, velocity,
                       eci);
}
