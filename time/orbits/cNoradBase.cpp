/*
 * Computes a satellite's position and velocity from a mean element set, in Earth radii and
 * minutes. The constructor derives the constants that depend only on the epoch's elements;
 * Propagate then takes the mean elements from SecularTerms, lets PeriodicTerms adjust them, solves
 * Kepler's equation and adds the short-period corrections. CommonSecularTerms supplies the drift
 * and drag part of the mean elements. A status tells whether the result may be used, and
 * FinalPosition turns a valid one into a dated state.
 */
#include "time/orbits/cNoradBase.h"

#include <cmath>
#include <numbers>

#include "time/orbits/cEci.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cSGx4Vector.h"
#include "time/orbits/cNoradConstants.h"

using namespace NoradConstants;

double sqr(double x) { return x * x; }

// The angle of a sine and cosine pair in the right quadrant, from -pi/2 up to 3 pi/2; both may
// share a positive scale. For -1 and -1 the arctangent gives pi/4, and adding pi gives 5 pi/4.
double AcTan(double sinx, double cosx) {
  if (cosx == 0.0) return sinx > 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0;
  if (cosx > 0.0) return std::atan(sinx / cosx);
  return std::atan(sinx / cosx) + kPi;
}

// std::fmod keeps the sign of x, so negative remainders are raised by one turn.
double Fmod2p(double x) {
  double r = std::fmod(x, k2Pi);
  if (r < 0.0) r += k2Pi;
  return r;
}

cNoradBase::cNoradBase(const cOrbit& orbit) : m_Orbit(orbit) {
  m_ecco = orbit.Eccentricity();
  m_inclo = orbit.Inclination();
  m_nodeo = orbit.RAAN();
  m_argpo = orbit.ArgPerigee();
  m_mo = orbit.MeanAnomaly();
  m_bstar = orbit.BStar();
  const double noKozai = orbit.MeanMotionTle();

  // Brouwer's mean motion from the set's (Kozai) mean motion.
  const double eccsq = m_ecco * m_ecco;
  m_omeosq = 1.0 - eccsq;
  m_rteosq = std::sqrt(m_omeosq);
  m_cosio = std::cos(m_inclo);
  m_cosio2 = m_cosio * m_cosio;
  // The correction depends on the axis it is meant to correct, so it is found from a first axis
  // and then again from the improved one. m_no and m_ao leave here as a pair that obeys Kepler's
  // third law.
  const double ak = std::pow(kXke / noKozai, 2.0 / 3.0);
  const double d1 = 0.75 * kJ2 * (3.0 * m_cosio2 - 1.0) / (m_rteosq * m_omeosq);
  double del = d1 / (ak * ak);
  const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
  del = d1 / (adel * adel);
  m_no = noKozai / (1.0 + del);
  m_ao = std::pow(kXke / m_no, 2.0 / 3.0);
  m_sinio = std::sin(m_inclo);
  const double po = m_ao * m_omeosq;
  m_con42 = 1.0 - 5.0 * m_cosio2;
  m_con41 = -m_con42 - m_cosio2 - m_cosio2;
  m_posq = po * po;
  m_rp = m_ao * (1.0 - m_ecco);

  // Atmospheric density: s and (q0 - s)^4 change for perigees below 156 km.
  m_simplified = m_rp < 220.0 / kEarthRadiusKm + 1.0;
  m_sfour = kS;
  double qzms24 = kQoms2t;
  const double perigee = (m_rp - 1.0) * kEarthRadiusKm;
  // A perigee at 140 km gives s = 62. Below 98 km s stays at 20, the value the formula reaches at
  // 98, so there is no jump.
  if (perigee < 156.0) {
    double s = perigee - 78.0;
    if (perigee < 98.0) s = 20.0;
    qzms24 = std::pow((120.0 - s) / kEarthRadiusKm, 4.0);
    m_sfour = s / kEarthRadiusKm + 1.0;
  }
  const double pinvsq = 1.0 / m_posq;
  m_tsi = 1.0 / (m_ao - m_sfour);
  m_eta = m_ao * m_ecco * m_tsi;
  const double etasq = m_eta * m_eta;
  const double eeta = m_ecco * m_eta;
  const double psisq = std::fabs(1.0 - etasq);
  m_coef = qzms24 * std::pow(m_tsi, 4.0);
  m_coef1 = m_coef / std::pow(psisq, 3.5);
  const double cc2 = m_coef1 * m_no *
                     (m_ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                      0.375 * kJ2 * m_tsi / psisq * m_con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
  m_cc1 = m_bstar * cc2;
  double cc3 = 0.0;
  // The term divides by the eccentricity, so it is left at 0 for nearly circular orbits; m_xmcof
  // below is guarded for the same reason.
  if (m_ecco > 1.0e-4) cc3 = -2.0 * m_coef * m_tsi * kJ3oJ2 * m_no * m_sinio / m_ecco;
  m_x1mth2 = 1.0 - m_cosio2;
  m_cc4 = 2.0 * m_no * m_coef1 * m_ao * m_omeosq *
          (m_eta * (2.0 + 0.5 * etasq) + m_ecco * (0.5 + 2.0 * etasq) -
           kJ2 * m_tsi / (m_ao * psisq) *
               (-3.0 * m_con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                0.75 * m_x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * m_argpo)));
  m_cc5 = 2.0 * m_coef1 * m_ao * m_omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);

  // Secular rates of the mean anomaly, perigee and node from J2 and J4.
  const double cosio4 = m_cosio2 * m_cosio2;
  const double temp1 = 1.5 * kJ2 * pinvsq * m_no;
  const double temp2 = 0.5 * temp1 * kJ2 * pinvsq;
  const double temp3 = k125K4 * pinvsq * pinvsq * m_no;
  m_mdot = m_no + 0.5 * temp1 * m_rteosq * m_con41 +
           0.0625 * temp2 * m_rteosq * (13.0 - 78.0 * m_cosio2 + 137.0 * cosio4);
  m_argpdot = -0.5 * temp1 * m_con42 + 0.0625 * temp2 * (7.0 - 114.0 * m_cosio2 + 395.0 * cosio4) +
              temp3 * (3.0 - 36.0 * m_cosio2 + 49.0 * cosio4);
  const double xhdot1 = -temp1 * m_cosio;
  m_nodedot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * m_cosio2) + 2.0 * temp3 * (3.0 - 7.0 * m_cosio2)) *
                           m_cosio;
  m_xpidot = m_argpdot + m_nodedot;
  m_omgcof = m_bstar * cc3 * std::cos(m_argpo);
  m_xmcof = 0.0;
  if (m_ecco > 1.0e-4) m_xmcof = -2.0 / 3.0 * m_coef * m_bstar / eeta;
  m_nodecf = 3.5 * m_omeosq * xhdot1 * m_cc1;
  m_t2cof = 1.5 * m_cc1;
  // Guard against division by zero for an inclination of 180 degrees.
  const double onePlusCos = std::fabs(m_cosio + 1.0) > 1.5e-12 ? 1.0 + m_cosio : 1.5e-12;
  m_xlcof = -0.25 * kJ3oJ2 * m_sinio * (3.0 + 5.0 * m_cosio) / onePlusCos;
  m_aycof = -0.5 * kJ3oJ2 * m_sinio;
  // This and m_sinmao are the epoch's values, which CommonSecularTerms subtracts so that its
  // corrections start from 0.
  m_delmo = std::pow(1.0 + m_eta * std::cos(m_mo), 3.0);
  m_sinmao = std::sin(m_mo);
  m_x7thm1 = 7.0 * m_cosio2 - 1.0;
}

cNoradBase::~cNoradBase() = default;

// Moves the epoch's elements along by t, with drag factors for Propagate to apply. At t = 0 tempa
// is 1 and the other corrections vanish, which gives back the epoch's elements.
void cNoradBase::CommonSecularTerms(double t, bool simplified, MeanElements& m) const {
  const double xmdf = m_mo + m_mdot * t;
  const double argpdf = m_argpo + m_argpdot * t;
  const double nodedf = m_nodeo + m_nodedot * t;
  const double t2 = t * t;
  m.argpm = argpdf;
  m.mm = xmdf;
  m.nodem = nodedf + m_nodecf * t2;
  m.tempa = 1.0 - m_cc1 * t;
  m.tempe = m_bstar * m_cc4 * t;
  m.templ = m_t2cof * t2;
  m.nm = m_no;
  m.em = m_ecco;
  m.inclm = m_inclo;
  if (!simplified) {
    const double delomg = m_omgcof * t;
    const double delm = m_xmcof * (std::pow(1.0 + m_eta * std::cos(xmdf), 3.0) - m_delmo);
    // The same amount is added to the anomaly and taken from the perigee, so their sum, the place
    // along the orbit, does not change.
    const double temp = delomg + delm;
    m.mm = xmdf + temp;
    m.argpm = argpdf - temp;
    m.tempe += m_bstar * m_cc5 * (std::sin(m.mm) - m_sinmao);
  }
}

// The default changes nothing and reports success, so a model without such terms need not override
// it.
cNoradBase::eStatus cNoradBase::PeriodicTerms(double, double&, double&, double&, double&,
                                              double&) {
  return kPositionValid;
}

// Failures found before the vectors are formed leave position and velocity untouched; the distance
// checks at the end come after both are written, so the caller must go by the status.
cNoradBase::eStatus cNoradBase::Propagate(double t, cSGx4Vector& position,
                                          cSGx4Vector& velocity) {
  MeanElements m;
  eStatus status = SecularTerms(t, m);
  if (status != kPositionValid) return status;

  if (m.nm <= 0.0) return kMeanMotionNotPositive;
  // Drag shrinks the axis by tempa squared, and the motion is then recomputed from it to keep the
  // two consistent.
  const double am = std::pow(kXke / m.nm, 2.0 / 3.0) * m.tempa * m.tempa;
  const double nm = kXke / std::pow(am, 1.5);
  double em = m.em - m.tempe;
  if (em >= 1.0 || em < -0.001) return kMeanEccentricityOutOfRange;
  // Drag can carry the eccentricity slightly below 0: -0.0005 is accepted and raised to this
  // floor, while -0.002 was refused above.
  if (em < 1.0e-6) em = 1.0e-6;
  double mm = m.mm + m_no * m.templ;
  double xlm = mm + m.argpm + m.nodem;
  double nodem = std::fmod(m.nodem, k2Pi);
  double argpm = std::fmod(m.argpm, k2Pi);
  xlm = std::fmod(xlm, k2Pi);
  // The anomaly is rebuilt from the reduced longitude, so that the three angles still add up to it
  // apart from whole turns.
  mm = std::fmod(xlm - argpm - nodem, k2Pi);

  // Osculating elements with the lunar-solar periodic terms (deep space only).
  double ep = em, xincp = m.inclm, argpp = argpm, nodep = nodem, mp = mm;
  status = PeriodicTerms(t, ep, xincp, nodep, argpp, mp);
  if (status != kPositionValid) return status;
  const double sinip = std::sin(xincp);
  const double cosip = std::cos(xincp);

  // Coefficients that depend on the inclination: at the epoch's inclination in SGP4, at
  // the perturbed one in SDP4.
  double aycof = m_aycof, xlcof = m_xlcof, con41 = m_con41, x1mth2 = m_x1mth2,
         x7thm1 = m_x7thm1;
  // The exact comparison is meant: without periodic terms xincp is a plain copy of the epoch's
  // inclination, and the constructor's coefficients apply.
  if (xincp != m_inclo) {
    aycof = -0.5 * kJ3oJ2 * sinip;
    const double onePlusCos = std::fabs(cosip + 1.0) > 1.5e-12 ? 1.0 + cosip : 1.5e-12;
    xlcof = -0.25 * kJ3oJ2 * sinip * (3.0 + 5.0 * cosip) / onePlusCos;
    const double cosisq = cosip * cosip;
    con41 = 3.0 * cosisq - 1.0;
    x1mth2 = 1.0 - cosisq;
    x7thm1 = 7.0 * cosisq - 1.0;
  }

  // Long-period terms.
  const double axnl = ep * std::cos(argpp);
  double temp = 1.0 / (am * (1.0 - ep * ep));
  const double aynl = ep * std::sin(argpp) + temp * aycof;
  const double xl = mp + argpp + nodep + temp * xlcof * axnl;

  // Kepler's equation for E + omega, by Newton's method; a step is kept below 0.95 rad so
  // that highly eccentric orbits converge.
  const double u = Fmod2p(xl - nodep);
  double eo1 = u;
  // Stops after ten steps at most, and then goes on with the last value.
  for (int ktr = 1; ktr <= 10; ++ktr) {
    const double sineo1 = std::sin(eo1);
    const double coseo1 = std::cos(eo1);
    double step = (u - aynl * coseo1 + axnl * sineo1 - eo1) / (1.0 - coseo1 * axnl - sineo1 * aynl);
    if (std::fabs(step) >= 0.95) step = step > 0.0 ? 0.95 : -0.95;
    eo1 += step;
    if (std::fabs(step) <= 1.0e-6) break;
  }
  const double sineo1 = std::sin(eo1);
  const double coseo1 = std::cos(eo1);

  // Short-period terms.
  const double ecose = axnl * coseo1 + aynl * sineo1;
  const double esine = axnl * sineo1 - aynl * coseo1;
  const double el2 = axnl * axnl + aynl * aynl;
  const double pl = am * (1.0 - el2);
  // The long-period terms can push the eccentricity above 1 even though em passed its test; this
  // must come before the square roots below.
  if (pl < 0.0) return kEccentricityAboveOne;
  const double rl = am * (1.0 - ecose);
  const double rdotl = std::sqrt(am) * esine / rl;
  const double rvdotl = std::sqrt(pl) / rl;
  const double betal = std::sqrt(1.0 - el2);
  temp = esine / (1.0 + betal);
  const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
  const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
  double su = AcTan(sinu, cosu);
  const double sin2u = (cosu + cosu) * sinu;
  const double cos2u = 1.0 - 2.0 * sinu * sinu;
  temp = 1.0 / pl;
  const double temp1 = kK2 * temp;
  const double temp2 = temp1 * temp;

  const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  su -= 0.25 * temp2 * x7thm1 * sin2u;
  const double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
  const double xinc = xincp + 1.5 * temp2 * cosip * sinip * cos2u;
  const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / kXke;
  const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / kXke;

  // Orientation vectors.
  const double sinsu = std::sin(su), cossu = std::cos(su);
  const double snod = std::sin(xnode), cnod = std::cos(xnode);
  const double sini = std::sin(xinc), cosi = std::cos(xinc);
  const double xmx = -snod * cosi;
  const double xmy = cnod * cosi;
  const double ux = xmx * sinsu + cnod * cossu;
  const double uy = xmy * sinsu + snod * cossu;
  const double uz = sini * sinsu;
  const double vx = xmx * cossu - cnod * sinsu;
  const double vy = xmy * cossu - snod * sinsu;
  const double vz = sini * cossu;

  // The fourth component carries the length of the vector, here the radius.
  position = cSGx4Vector(mrt * ux, mrt * uy, mrt * uz, mrt);
  // The model's velocity unit is Earth radii per 1/ke minutes.
  velocity = cSGx4Vector((mvt * ux + rvdot * vx) * kXke, (mvt * uy + rvdot * vy) * kXke,
                         (mvt * uz + rvdot * vz) * kXke);
  velocity.m_w = velocity.Magnitude();

  // Checked on the final radius, with all corrections in it.
  const double km = mrt * kEarthRadiusKm;
  if (km < kLowestDistanceKm) return kBelowLowestDistance;
  if (km > kHighestDistanceKm) return kBeyondHighestDistance;
  return kPositionValid;
}

// Writes eci only for a valid status. Minutes from the epoch become days, so 720 adds half a day,
// and the true flag marks Earth radii so that ae2km can convert the state.
bool cNoradBase::FinalPosition(double minutes, eStatus status, const cSGx4Vector& position,
                               const cSGx4Vector& velocity, cEci& eci) const {
  if (status != kPositionValid) return false;
  eci = cEci(position, velocity, cJulian(m_Orbit.Epoch().Date() + minutes / kMinutesPerDay),
             true);
  return true;
}
