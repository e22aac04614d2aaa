/*
 * Adds the pull of the Sun and Moon, and resonance with the Earth's rotation, to the satellite
 * model held in cNoradBase. The constructor turns the epoch elements into two sets of
 * coefficients: secular rates with resonance terms, which SecularTerms uses, and periodic
 * amplitudes, which PeriodicTerms uses. Both correct their arguments in place, and the secular
 * step comes first. For resonant orbits SecularTerms also keeps an integration state (m_atime,
 * m_xli, m_xni) between calls, so calls on one object must not overlap. The rest of the
 * coefficients stay fixed after construction.
 */
#include "time/orbits/cNoradSDP4.h"

#include <cmath>

#include "time/orbits/cEci.h"
#include "time/orbits/cNoradConstants.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cSGx4Vector.h"

using namespace NoradConstants;

namespace {
// Lunar and solar constants of the report.
constexpr double kZns = 1.19459e-5;    // solar mean motion, rad/min
constexpr double kZes = 0.01675;       // solar eccentricity
constexpr double kZnl = 1.5835218e-4;  // lunar mean motion, rad/min
constexpr double kZel = 0.05490;       // lunar eccentricity
constexpr double kRptim = 4.37526908801129966e-3;  // Earth's rotation, rad/min
}  // namespace

cNoradSDP4::cNoradSDP4(const cOrbit& orbit) : cNoradBase(orbit) {
  // Has to be set before InitDeepSpace, which takes the epoch sidereal angle from it; SecularTerms
  // later advances the same angle by kRptim per minute.
  m_gsto = orbit.Epoch().toGMST();
  InitDeepSpace();
}

cNoradSDP4::~cNoradSDP4() = default;

// Evaluates one set of geometry formulas twice, for the Sun and then the Moon, and derives from
// the results the periodic amplitudes, the secular rates and, if the mean motion falls in a
// resonant band, the resonance coefficients. It reads the base class's epoch elements and rates,
// so the base must already be initialised. The mean motion must be nonzero and the eccentricity
// below 1, because both 1 / nm and 1 / rtemsq are used.
void cNoradSDP4::InitDeepSpace() {
  // dscom: lunar and solar terms common to the secular and periodic parts.
  constexpr double c1ss = 2.9864797e-6, c1l = 4.7968065e-7;
  // The same sine and cosine appear again as literals in zx and zy below, so the two places have
  // to agree.
  constexpr double zsinis = 0.39785416, zcosis = 0.91744867;
  constexpr double zcosgs = 0.1945905, zsings = -0.98088458;

  const double nm = m_no;
  const double em = m_ecco;
  const double snodm = std::sin(m_nodeo), cnodm = std::cos(m_nodeo);
  const double sinomm = std::sin(m_argpo), cosomm = std::cos(m_argpo);
  const double sinim = std::sin(m_inclo), cosim = std::cos(m_inclo);
  const double emsq = em * em;
  const double betasq = 1.0 - emsq;
  const double rtemsq = std::sqrt(betasq);

  // Days since JD 2415020.0 (1900 January 0.5).
  const double day = m_Orbit.Epoch().Date() - kLunarSolarEpoch;
  const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, k2Pi);
  const double stem = std::sin(xnodce), ctem = std::cos(xnodce);
  // The Moon's orbit is inclined to the equator by an amount that varies with its node. Since ctem
  // lies in [-1, 1], zcosil stays between about 0.878 and 0.949 and zsinil between about 0.31 and
  // 0.48, so the divisions by zsinil cannot hit zero and the root for zcoshl stays real.
  const double zcosil = 0.91375164 - 0.03568096 * ctem;
  const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
  const double zsinhl = 0.089683511 * stem / zsinil;
  const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
  const double gam = 5.8351514 + 0.0019443680 * day;
  double zx = 0.39785416 * stem / zsinil;
  const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
  // atan2 keeps the quadrant, which a plain arctangent of zx / zy would lose. The angle is used
  // only through its sine and cosine, so it needs no reduction to one turn.
  zx = std::atan2(zx, zy);
  zx = gam + zx - xnodce;
  const double zcosgl = std::cos(zx), zsingl = std::sin(zx);

  // The solar terms first (lsflg 1), then the lunar ones.
  double zcosg = zcosgs, zsing = zsings, zcosi = zcosis, zsini = zsinis;
  double zcosh = cnodm, zsinh = snodm, cc = c1ss;
  const double xnoi = 1.0 / nm;
  // Declared outside the loop because the lunar values left by the second pass are read after it.
  // From there on, s and z names mean the Moon, while ss and sz names hold the copies saved from
  // the solar pass.
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
  double z1 = 0, z2 = 0, z3 = 0, z11 = 0, z12 = 0, z13 = 0, z21 = 0, z22 = 0, z23 = 0;
  double z31 = 0, z32 = 0, z33 = 0;
  double ss1 = 0, ss2 = 0, ss3 = 0, ss4 = 0, ss5 = 0, ss6 = 0, ss7 = 0;
  double sz1 = 0, sz2 = 0, sz3 = 0, sz11 = 0, sz12 = 0, sz13 = 0, sz21 = 0, sz22 = 0;
  double sz23 = 0, sz31 = 0, sz32 = 0, sz33 = 0;
  for (int lsflg = 1; lsflg <= 2; ++lsflg) {
    // The a terms combine the orientation of the disturbing body's orbit with the satellite's node
    // and inclination; the x terms below rotate them further by the argument of perigee.
    const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
    const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
    const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
    const double a8 = zsing * zsini;
    const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
    const double a10 = zcosg * zsini;
    const double a2 = cosim * a7 + sinim * a8;
    const double a4 = cosim * a9 + sinim * a10;
    const double a5 = -sinim * a7 + cosim * a8;
    const double a6 = -sinim * a9 + cosim * a10;

    const double x1 = a1 * cosomm + a2 * sinomm;
    const double x2 = a3 * cosomm + a4 * sinomm;
    const double x3 = -a1 * sinomm + a2 * cosomm;
    const double x4 = -a3 * sinomm + a4 * cosomm;
    const double x5 = a5 * sinomm;
    const double x6 = a6 * sinomm;
    const double x7 = a5 * cosomm;
    const double x8 = a6 * cosomm;

    z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * emsq;
    z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * emsq;
    z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * emsq;
    z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    z12 = -6.0 * (a1 * a6 + a3 * a5) +
          emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    z22 = 6.0 * (a4 * a5 + a2 * a6) +
          emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // z1 already contains z31 * emsq, so doubling it and adding betasq * z31 gives 6 (a1^2 + a2^2)
    // + (1 + e^2) z31. The z31 to z33 values must therefore be computed first, and each of these
    // lines must run exactly once per pass.
    z1 = z1 + z1 + betasq * z31;
    z2 = z2 + z2 + betasq * z32;
    z3 = z3 + z3 + betasq * z33;
    s3 = cc * xnoi;
    s2 = -0.5 * s3 / rtemsq;
    s4 = s3 * rtemsq;
    // Proportional to the eccentricity: for a circular orbit s1 is zero, and with it m_dedt and
    // the periodic eccentricity amplitudes built from s1 and ss1.
    s1 = -15.0 * em * s4;
    s5 = x1 * x3 + x2 * x4;
    s6 = x2 * x3 + x1 * x4;
    s7 = x2 * x4 - x1 * x3;

    // After the solar pass, save its results and load the Moon's geometry for the second. The new
    // zcosh and zsinh are the cosine and sine of the satellite's node minus the angle whose sine
    // is zsinhl, by the angle-difference formulas.
    if (lsflg == 1) {
      ss1 = s1; ss2 = s2; ss3 = s3; ss4 = s4; ss5 = s5; ss6 = s6; ss7 = s7;
      sz1 = z1; sz2 = z2; sz3 = z3;
      sz11 = z11; sz12 = z12; sz13 = z13;
      sz21 = z21; sz22 = z22; sz23 = z23;
      sz31 = z31; sz32 = z32; sz33 = z33;
      zcosg = zcosgl;
      zsing = zsingl;
      zcosi = zcosil;
      zsini = zsinil;
      zcosh = zcoshl * cnodm + zsinhl * snodm;
      zsinh = snodm * zcoshl - cnodm * zsinhl;
      cc = c1l;
    }
  }

  // Mean anomalies of the Moon and Sun at the epoch, which PeriodicTerms advances by kZnl and kZns
  // per minute. The daily rates here agree with those: (0.22997150 - 0.0019443680) / 1440 is about
  // 1.58352e-4, and 0.017201977 / 1440 is about 1.1946e-5.
  m_zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, k2Pi);
  m_zmos = std::fmod(6.2565837 + 0.017201977 * day, k2Pi);

  // Amplitudes for PeriodicTerms: those ending in 2 multiply f2, those ending in 3 multiply f3,
  // and those ending in 4 multiply the sine of the true anomaly. The first group is solar and uses
  // kZes; the group from m_ee2 on is lunar and uses kZel.
  m_se2 = 2.0 * ss1 * ss6;
  m_se3 = 2.0 * ss1 * ss7;
  m_si2 = 2.0 * ss2 * sz12;
  m_si3 = 2.0 * ss2 * (sz13 - sz11);
  m_sl2 = -2.0 * ss3 * sz2;
  m_sl3 = -2.0 * ss3 * (sz3 - sz1);
  m_sl4 = -2.0 * ss3 * (-21.0 - 9.0 * emsq) * kZes;
  m_sgh2 = 2.0 * ss4 * sz32;
  m_sgh3 = 2.0 * ss4 * (sz33 - sz31);
  m_sgh4 = -18.0 * ss4 * kZes;
  m_sh2 = -2.0 * ss2 * sz22;
  m_sh3 = -2.0 * ss2 * (sz23 - sz21);
  m_ee2 = 2.0 * s1 * s6;
  m_e3 = 2.0 * s1 * s7;
  m_xi2 = 2.0 * s2 * z12;
  m_xi3 = 2.0 * s2 * (z13 - z11);
  m_xl2 = -2.0 * s3 * z2;
  m_xl3 = -2.0 * s3 * (z3 - z1);
  m_xl4 = -2.0 * s3 * (-21.0 - 9.0 * emsq) * kZel;
  m_xgh2 = 2.0 * s4 * z32;
  m_xgh3 = 2.0 * s4 * (z33 - z31);
  m_xgh4 = -18.0 * s4 * kZel;
  m_xh2 = -2.0 * s2 * z22;
  m_xh3 = -2.0 * s2 * (z23 - z21);

  // dsinit: secular rates from the Sun and the Moon, and the resonance terms.
  constexpr double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7;
  constexpr double root22 = 1.7891679e-6, root44 = 7.3636953e-9, root54 = 2.1765803e-9;
  constexpr double root32 = 3.7393792e-7, root52 = 1.1428639e-7;

  // The period is 2 pi / nm minutes, so 1 covers periods between 1200 and 1800 minutes, and 2
  // covers about 680 to 761 minutes when the eccentricity is at least 0.5. A geostationary period
  // of 1436 minutes gives nm = 0.004376 and selects 1. At 0 the resonance fields are left unset
  // and must not be read.
  m_irez = 0;
  if (nm < 0.0052359877 && nm > 0.0034906585) m_irez = 1;
  if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) m_irez = 2;

  // Within 3 degrees of the equatorial plane, prograde or retrograde, the node terms are dropped,
  // because dividing them by a small sinim would inflate them. The separate sinim tests keep an
  // exactly zero inclination from producing 0 / 0.
  const bool nearEquatorial = m_inclo < 5.2359877e-2 || m_inclo > kPi - 5.2359877e-2;
  const double ses = ss1 * kZns * ss5;
  const double sis = ss2 * kZns * (sz11 + sz13);
  const double sls = -kZns * ss3 * (sz1 + sz3 - 14.0 - 6.0 * emsq);
  const double sghs = ss4 * kZns * (sz31 + sz33 - 6.0);
  double shs = -kZns * ss2 * (sz21 + sz23);
  if (nearEquatorial) shs = 0.0;
  if (sinim != 0.0) shs /= sinim;
  const double sgs = sghs - cosim * shs;

  m_dedt = ses + s1 * kZnl * s5;
  m_didt = sis + s2 * kZnl * (z11 + z13);
  m_dmdt = sls - kZnl * s3 * (z1 + z3 - 14.0 - 6.0 * emsq);
  const double sghl = s4 * kZnl * (z31 + z33 - 6.0);
  double shll = -kZnl * s2 * (z21 + z23);
  if (nearEquatorial) shll = 0.0;
  // sgs already includes the solar node correction, since shs was divided by sinim above; the
  // lunar shll is still undivided, so its division happens in the block below.
  m_domdt = sgs + sghl;
  m_dnodt = shs;
  if (sinim != 0.0) {
    m_domdt -= cosim / sinim * shll;
    m_dnodt += shll / sinim;
  }

  const double theta = std::fmod(m_gsto, k2Pi);
  if (m_irez != 0) {
    const double aonv = std::pow(nm / kXke, 2.0 / 3.0);
    if (m_irez == 2) {
      // Half-day resonance: the geopotential terms of Hujsak (1979).
      const double cosisq = cosim * cosim;
      const double eoc = em * emsq;
      const double g201 = -0.306 - (em - 0.64) * 0.440;
      double g211, g310, g322, g410, g422, g520, g521, g532, g533;
      // Polynomials in the eccentricity, fitted piecewise with different breakpoints: 0.65 for the
      // first group, 0.7 for g521, g532 and g533, and a further split of g520 at 0.715. At em =
      // 0.7, for example, g520 comes from the quadratic while g533 already comes from the upper
      // cubic.
      if (em <= 0.65) {
        g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
        g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
        g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
        g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
        g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
        g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
      } else {
        g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
        g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
        g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
        g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
        g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
        if (em > 0.715)
          g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
        else
          g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
      }
      if (em < 0.7) {
        g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
        g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
        g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
      } else {
        g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
        g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
        g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
      }
      const double sini2 = sinim * sinim;
      const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
      const double f221 = 1.5 * sini2;
      const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
      const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
      const double f441 = 35.0 * sini2 * f220;
      const double f442 = 39.3750 * sini2 * sini2;
      const double f522 =
          9.84375 * sinim *
          (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
           0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
      const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                   6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
      const double f542 = 29.53125 * sinim *
                          (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
      const double f543 = 29.53125 * sinim *
                          (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
      const double xno2 = nm * nm;
      const double ainv2 = aonv * aonv;
      // temp1 gains one factor of aonv, the inverse semi-major axis, for each step up in degree:
      // the d22 terms use its square, d32 the cube, d44 the fourth power and d52 and d54 the
      // fifth. The statements therefore depend on their order.
      double temp1 = 3.0 * xno2 * ainv2;
      double temp = temp1 * root22;
      m_d2201 = temp * f220 * g201;
      m_d2211 = temp * f221 * g211;
      temp1 *= aonv;
      temp = temp1 * root32;
      m_d3210 = temp * f321 * g310;
      m_d3222 = temp * f322 * g322;
      temp1 *= aonv;
      temp = 2.0 * temp1 * root44;
      m_d4410 = temp * f441 * g410;
      m_d4422 = temp * f442 * g422;
      temp1 *= aonv;
      temp = temp1 * root52;
      m_d5220 = temp * f522 * g520;
      m_d5232 = temp * f523 * g532;
      temp = 2.0 * temp1 * root54;
      m_d5421 = temp * f542 * g521;
      m_d5433 = temp * f543 * g533;
      // The resonance angle M + 2 node - 2 theta, with m_xfact its rate apart from the mean
      // motion, so that m_xni + m_xfact is the full rate. SecularTerms inverts this same
      // combination to recover the mean anomaly, so both must change together.
      m_xlamo = std::fmod(m_mo + m_nodeo + m_nodeo - theta - theta, k2Pi);
      m_xfact = m_mdot + m_dmdt + 2.0 * (m_nodedot + m_dnodt - kRptim) - m_no;
    } else {
      // One-day (synchronous) resonance.
      const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
      const double g310 = 1.0 + 2.0 * emsq;
      const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
      const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
      const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
      double f330 = 1.0 + cosim;
      f330 = 1.875 * f330 * f330 * f330;
      // m_del1 first serves as the factor 3 n^2 / a^2 shared by m_del2 and m_del3, and only then
      // receives its own final value; moving its last assignment up would corrupt the other two.
      m_del1 = 3.0 * nm * nm * aonv * aonv;
      m_del2 = 2.0 * m_del1 * f220 * g200 * q22;
      m_del3 = 3.0 * m_del1 * f330 * g300 * q33 * aonv;
      m_del1 = m_del1 * f311 * g310 * q31 * aonv;
      // Here the resonance angle is M + node + perigee - theta, again matched by its inverse in
      // SecularTerms.
      m_xlamo = std::fmod(m_mo + m_nodeo + m_argpo - theta, k2Pi);
      m_xfact = m_mdot + m_xpidot - kRptim + m_dmdt + m_domdt + m_dnodt - m_no;
    }
    m_xli = m_xlamo;
    m_xni = m_no;
    m_atime = 0.0;
  }
}

// Starts from the common gravity and drag terms, adds the lunar-solar rates times t, and for
// resonant orbits replaces the mean motion and mean anomaly with integrated values. It reports a
// valid status in every case. The common terms must run first, since the lines below add to what
// they leave in m, and the deep-space model requests their simplified form.
cNoradBase::eStatus cNoradSDP4::SecularTerms(double t, MeanElements& m) {
  CommonSecularTerms(t, true, m);

  // dspace: lunar-solar secular terms and the resonance.
  constexpr double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087;
  constexpr double g22 = 5.7686396, g32 = 0.95240898, g44 = 1.8014998;
  constexpr double g52 = 1.0508330, g54 = 4.4108898;
  constexpr double step2 = 259200.0;  // 720^2 / 2

  const double theta = std::fmod(m_gsto + t * kRptim, k2Pi);
  m.em += m_dedt * t;
  m.inclm += m_didt * t;
  m.argpm += m_domdt * t;
  m.nodem += m_dnodt * t;
  m.mm += m_dmdt * t;

  if (m_irez != 0) {
    // Euler-Maclaurin integration from the epoch in steps of 720 minutes; restarted when
    // the time lies behind the last step or on the other side of the epoch.
    if (m_atime == 0.0 || t * m_atime <= 0.0 || std::fabs(t) < std::fabs(m_atime)) {
      m_atime = 0.0;
      m_xni = m_no;
      m_xli = m_xlamo;
    }
    const double delt = t > 0.0 ? kResonanceStep : -kResonanceStep;
    double ft = 0.0, xndt = 0.0, xnddt = 0.0, xldot = 0.0;
    for (;;) {
      if (m_irez != 2) {
        // The derivatives are taken at the current step before the exit test, so the final
        // extrapolation uses values that belong to m_atime. The second derivative follows by the
        // chain rule, which is why the terms in 2 and 3 times the angle carry those factors and
        // the sum is multiplied by xldot.
        xndt = m_del1 * std::sin(m_xli - fasx2) + m_del2 * std::sin(2.0 * (m_xli - fasx4)) +
               m_del3 * std::sin(3.0 * (m_xli - fasx6));
        xldot = m_xni + m_xfact;
        xnddt = m_del1 * std::cos(m_xli - fasx2) +
                2.0 * m_del2 * std::cos(2.0 * (m_xli - fasx4)) +
                3.0 * m_del3 * std::cos(3.0 * (m_xli - fasx6));
        xnddt *= xldot;
      } else {
        // The perigee is taken at m_atime, not at t, to match the moment at which m_xli is known.
        const double xomi = m_argpo + m_argpdot * m_atime;
        const double x2omi = xomi + xomi;
        const double x2li = m_xli + m_xli;
        xndt = m_d2201 * std::sin(x2omi + m_xli - g22) + m_d2211 * std::sin(m_xli - g22) +
               m_d3210 * std::sin(xomi + m_xli - g32) + m_d3222 * std::sin(-xomi + m_xli - g32) +
               m_d4410 * std::sin(x2omi + x2li - g44) + m_d4422 * std::sin(x2li - g44) +
               m_d5220 * std::sin(xomi + m_xli - g52) + m_d5232 * std::sin(-xomi + m_xli - g52) +
               m_d5421 * std::sin(xomi + x2li - g54) + m_d5433 * std::sin(-xomi + x2li - g54);
        xldot = m_xni + m_xfact;
        xnddt = m_d2201 * std::cos(x2omi + m_xli - g22) + m_d2211 * std::cos(m_xli - g22) +
                m_d3210 * std::cos(xomi + m_xli - g32) + m_d3222 * std::cos(-xomi + m_xli - g32) +
                m_d5220 * std::cos(xomi + m_xli - g52) + m_d5232 * std::cos(-xomi + m_xli - g52) +
                2.0 * (m_d4410 * std::cos(x2omi + x2li - g44) + m_d4422 * std::cos(x2li - g44) +
                       m_d5421 * std::cos(xomi + x2li - g54) +
                       m_d5433 * std::cos(-xomi + x2li - g54));
        xnddt *= xldot;
      }
      // Less than one step remains, so the rest is covered by a Taylor expansion. For t = 2000,
      // two steps reach 1440 and ft is 560; for t = 720 exactly, one full step is taken and ft is
      // 0.
      if (std::fabs(t - m_atime) < kResonanceStep) {
        ft = t - m_atime;
        break;
      }
      // The angle must advance before m_xni, although xldot already holds the old rate; delt
      // carries the direction of time, while step2 is positive both ways because it comes from a
      // square.
      m_xli += xldot * delt + xndt * step2;
      m_xni += xndt * delt + xnddt * step2;
      m_atime += delt;
    }
    m.nm = m_xni + xndt * ft + xnddt * ft * ft * 0.5;
    const double xl = m_xli + xldot * ft + xndt * ft * ft * 0.5;
    // Turns the resonance angle back into a mean anomaly, using the node and perigee already
    // advanced to t above. This overwrites the m_dmdt * t added earlier, whose effect enters
    // through m_xfact instead.
    if (m_irez != 1)
      m.mm = xl - 2.0 * m.nodem + 2.0 * theta;
    else
      m.mm = xl - m.nodem - m.argpm + theta;
  }
  return kPositionValid;
}

// Finds where the Sun and Moon are in their orbits at t, sums their periodic corrections and
// applies them to the elements in place. The corrections are not taken relative to the epoch, so
// they are generally nonzero even at t = 0. The arguments are already changed when an error status
// is returned.
cNoradBase::eStatus cNoradSDP4::PeriodicTerms(double t, double& ep, double& inclp,
                                              double& nodep, double& argpp, double& mp) {
  // dpper: lunar-solar periodic terms.
  double zm = m_zmos + kZns * t;
  // First-order equation of the centre, from mean to true anomaly. With it, f2 equals -cos(2 zf) /
  // 4 and f3 equals -sin(2 zf) / 4, so the corrections vary at twice the body's orbital angle,
  // plus a once-per-orbit part in sinzf.
  double zf = zm + 2.0 * kZes * std::sin(zm);
  double sinzf = std::sin(zf);
  double f2 = 0.5 * sinzf * sinzf - 0.25;
  double f3 = -0.5 * sinzf * std::cos(zf);
  const double ses = m_se2 * f2 + m_se3 * f3;
  const double sis = m_si2 * f2 + m_si3 * f3;
  const double sls = m_sl2 * f2 + m_sl3 * f3 + m_sl4 * sinzf;
  const double sghs = m_sgh2 * f2 + m_sgh3 * f3 + m_sgh4 * sinzf;
  const double shs = m_sh2 * f2 + m_sh3 * f3;
  zm = m_zmol + kZnl * t;
  zf = zm + 2.0 * kZel * std::sin(zm);
  sinzf = std::sin(zf);
  f2 = 0.5 * sinzf * sinzf - 0.25;
  f3 = -0.5 * sinzf * std::cos(zf);
  const double sel = m_ee2 * f2 + m_e3 * f3;
  const double sil = m_xi2 * f2 + m_xi3 * f3;
  const double sll = m_xl2 * f2 + m_xl3 * f3 + m_xl4 * sinzf;
  const double sghl = m_xgh2 * f2 + m_xgh3 * f3 + m_xgh4 * sinzf;
  const double shll = m_xh2 * f2 + m_xh3 * f3;
  const double pe = ses + sel;
  const double pinc = sis + sil;
  const double pl = sls + sll;
  double pgh = sghs + sghl;
  double ph = shs + shll;

  inclp += pinc;
  ep += pe;
  const double sinip = std::sin(inclp);
  const double cosip = std::cos(inclp);

  // The test uses the inclination after its own correction; 0.2 rad is about 11.5 degrees. Above
  // it, dividing by sinip is harmless, and the node's shift is taken back out of the perigee
  // through cosip.
  if (inclp >= 0.2) {
    ph /= sinip;
    pgh -= cosip * ph;
    argpp += pgh;
    nodep += ph;
    mp += pl;
  } else {
    // Lyddane's modification for small inclinations: the terms are applied to the
    // components of the node vector, and the node is kept on the branch nearest the old.
    const double sinop = std::sin(nodep);
    const double cosop = std::cos(nodep);
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    const double dalf = ph * cosop + pinc * cosip * sinop;
    const double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp += dalf;
    betdp += dbet;
    // Reduced before xls and xnoh are formed, so that both use the same branch of the node.
    nodep = std::fmod(nodep, k2Pi);
    const double xls = mp + argpp + pl + pgh + (cosip - pinc * sinip) * nodep;
    const double xnoh = nodep;
    nodep = std::atan2(alfdp, betdp);
    // atan2 returns an angle in [-pi, pi]. If the old node was 6.2 and it returns -0.05, the gap
    // exceeds pi and the node becomes 6.233. A stray full turn would matter, because the perigee
    // below depends on cosip * nodep, which would shift by 2 pi cosip.
    if (std::fabs(xnoh - nodep) > kPi) {
      if (nodep < xnoh)
        nodep += k2Pi;
      else
        nodep -= k2Pi;
    }
    // xls already includes pl, so mp has to be updated first; the subtraction then leaves the
    // perigee free of it.
    mp += pl;
    argpp = xls - mp - cosip * nodep;
  }

  // A negative inclination describes the same plane as its positive value with the node half a
  // turn away; moving the perigee back by pi keeps the orbit's orientation and the sum of node and
  // perigee unchanged.
  if (inclp < 0.0) {
    inclp = -inclp;
    nodep += kPi;
    argpp -= kPi;
  }
  if (ep < 0.0 || ep > 1.0) return kPerturbedEccentricityOutOfRange;
  return kPositionValid;
}

bool cNoradSDP4::getPosition(double minutes, cEci& eci) {
  cSGx4Vector position, velocity;
  // FinalPosition takes both vectors by const reference, so it reads what Propagate has written
  // whatever order the arguments are evaluated in; passing them by value would lose that
  // guarantee.
  return FinalPosition(minutes, Propagate(minutes, position, velocity), position, velocity,
                       eci);
}
