#pragma once
// SGP4: the near-Earth model, for periods below 225 minutes.

#include "time/orbits/cNoradBase.h"

class cNoradSGP4 : public cNoradBase {
 public:
  explicit cNoradSGP4(const cOrbit& orbit);
  ~cNoradSGP4() override;

  bool getPosition(double minutes, cEci& eci) override;

 protected:
  eStatus SecularTerms(double t, MeanElements& m) override;

 private:
  // Higher-order drag coefficients (not used with the simplified drag terms).
  double m_d2 = 0.0, m_d3 = 0.0, m_d4 = 0.0;
  double m_t3cof = 0.0, m_t4cof = 0.0, m_t5cof = 0.0;
};
