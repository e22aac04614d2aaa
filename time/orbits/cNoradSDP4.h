#pragma once
// SDP4: the deep-space model, for periods of 225 minutes and more: lunar and solar
// secular and periodic terms, and the resonance of 12-hour and 24-hour orbits with the
// Earth's gravity field, integrated in 720-minute steps.

#include "time/orbits/cNoradBase.h"

class cNoradSDP4 : public cNoradBase {
 public:
  explicit cNoradSDP4(const cOrbit& orbit);
  ~cNoradSDP4() override;

  bool getPosition(double minutes, cEci& eci) override;

 protected:
  eStatus SecularTerms(double t, MeanElements& m) override;
  eStatus PeriodicTerms(double t, double& ep, double& incl, double& node, double& argp,
                        double& mp) override;

 private:
  void InitDeepSpace();

  double m_gsto = 0.0;  // Greenwich sidereal time of the epoch, radians

  // Lunar-solar periodic coefficients (Vallado's dscom).
  double m_e3 = 0, m_ee2 = 0, m_se2 = 0, m_se3 = 0, m_sgh2 = 0, m_sgh3 = 0, m_sgh4 = 0;
  double m_sh2 = 0, m_sh3 = 0, m_si2 = 0, m_si3 = 0, m_sl2 = 0, m_sl3 = 0, m_sl4 = 0;
  double m_xgh2 = 0, m_xgh3 = 0, m_xgh4 = 0, m_xh2 = 0, m_xh3 = 0, m_xi2 = 0, m_xi3 = 0;
  double m_xl2 = 0, m_xl3 = 0, m_xl4 = 0, m_zmol = 0, m_zmos = 0;

  // Secular rates and resonance terms (dsinit).
  int m_irez = 0;  // 0 none, 1 one-day (synchronous), 2 half-day resonance
  double m_dedt = 0, m_didt = 0, m_dmdt = 0, m_dnodt = 0, m_domdt = 0;
  double m_d2201 = 0, m_d2211 = 0, m_d3210 = 0, m_d3222 = 0, m_d4410 = 0, m_d4422 = 0;
  double m_d5220 = 0, m_d5232 = 0, m_d5421 = 0, m_d5433 = 0;
  double m_del1 = 0, m_del2 = 0, m_del3 = 0, m_xfact = 0, m_xlamo = 0;

  // State of the resonance integrator: it restarts from the epoch when asked for a time
  // behind it or on the other side of the epoch, else continues from where it stopped.
  double m_atime = 0, m_xli = 0, m_xni = 0;
};
