/*
 * Computes where Io, Europa, Ganymede or Callisto stands relative to Jupiter, by summing periodic
 * series. GalileanMoonNaturalPosition turns the time into days, evaluates the shared Arguments
 * once and passes them to the series function of the requested moon. That function returns a
 * Series: a longitude correction, a latitude tangent, a radius correction and a mean distance.
 * Angles stay in degrees and lengths in Jupiter radii until the last statement, which converts to
 * radians and AU.
 */
#include "bodies/GalileanMoonTheory.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"

namespace {

// The theory's unit of length, Jupiter's equatorial radius of 71,398 km, in AU.
constexpr double kTheoryRadiusAU = 71398.0 / 149597870.7;

// The slowly moving arguments of the theory, in degrees, at a number of days from
// JDE 2443000.5.
struct Arguments {
  // Numbered outward: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto, as for p and w. The values are not
  // reduced to one turn; the series take sines and cosines of whole multiples of them, so full
  // turns drop out. At t = 8544.5, l1 is about 1,738,817.46, which is the same direction as 17.46
  // degrees.
  double l1, l2, l3, l4;  // mean longitudes
  double p1, p2, p3, p4;  // longitudes of the perijoves
  double w1, w2, w3, w4;  // longitudes of the nodes on Jupiter's equator
  double psi;             // node of Jupiter's equator on the ecliptic
  double phi;             // the libration of the three inner satellites
  // G2 enters the series of the three outer moons but not Io's.
  double G, G2;           // mean anomalies of Jupiter (with the great inequality) and Saturn
  double Pi;              // longitude of Jupiter's perihelion

  explicit Arguments(double t) {
    // The constants of the first three longitudes are tied together: l1 - 3 l2 + 2 l3 gives
    // 106.07719 - 527.19483 + 241.11766 = -179.99998, and the same sum of the rates is about
    // -0.000000001 degrees a day. A changed digit in one of them would break this resonance.
    l1 = 106.07719 + 203.488955790 * t;
    l2 = 175.73161 + 101.374724735 * t;
    l3 = 120.55883 + 50.317609207 * t;
    l4 = 84.44459 + 21.571071177 * t;
    p1 = 97.0881 + 0.16138586 * t;
    p2 = 154.8663 + 0.04726307 * t;
    p3 = 188.1840 + 0.00712734 * t;
    p4 = 335.2868 + 0.00184000 * t;
    // The nodes move backwards, hence the minus signs; w1 takes about 2711 days for a turn, and
    // the outer ones are progressively slower.
    w1 = 312.3346 - 0.13279386 * t;
    w2 = 100.4411 - 0.03263064 * t;
    w3 = 119.1942 - 0.00717703 * t;
    w4 = 322.6186 - 0.00175934 * t;
    psi = 316.5182 - 0.00000208 * t;
    phi = 199.6766 + 0.17379190 * t;
    // Adds at most 0.33033 + 0.03439 = 0.36472 degrees to G. The two terms are very slow, with
    // periods of roughly 938 and 61 years, so over a short span they look like a constant shift.
    const double greatInequality =
        0.33033 * Sin(163.679 + 0.0010512 * t) + 0.03439 * Sin(34.486 - 0.0161731 * t);
    G = 30.23756 + 0.0830925701 * t + greatInequality;
    G2 = 31.97853 + 0.0334597339 * t;
    // Held constant over time. Pi + G is Jupiter's mean longitude, which is why the two appear
    // together so often in the series.
    Pi = 13.469942;
  }

  // The theory's arguments are in degrees, so the conversion sits here and not in the hundreds of
  // terms. Being static, these can be taken as the short local names S and C in the series
  // functions.
  static double Sin(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
  static double Cos(double degrees) { return std::cos(degrees * kRadiansPerDegree); }
};

// The series functions fill this by position in a braced list, so reordering the fields would
// silently swap values of the same type.
struct Series {
  double sigma;     // periodic terms of the longitude, degrees
  double tanB;      // tangent of the latitude above Jupiter's equator
  double ratio;     // the radius as a fraction of the mean distance, less one
  double distance;  // mean distance, the theory's unit
};

// The four series functions share one order of work: sigma from the mean arguments, then L, then
// the latitude from L. The radius series uses the mean arguments directly and does not depend on
// L.
Series Io(const Arguments& a) {
  auto S = Arguments::Sin;
  auto C = Arguments::Cos;
  // Amplitudes are in degrees. The leading term follows twice the difference of Io's and Europa's
  // longitudes and repeats about every 1.76 days.
  const double sigma = 0.47259 * S(2 * (a.l1 - a.l2)) - 0.03478 * S(a.p3 - a.p4) + 0.01081 * S(a.l2 - 2 * a.l3 + a.p3) +
                       0.00738 * S(a.phi) + 0.00713 * S(a.l2 - 2 * a.l3 + a.p2) -
                       0.00674 * S(a.p1 + a.p3 - 2 * a.Pi - 2 * a.G) + 0.00666 * S(a.l2 - 2 * a.l3 + a.p4) +
                       0.00445 * S(a.l1 - a.p3) - 0.00354 * S(a.l1 - a.l2) - 0.00317 * S(2 * a.psi - 2 * a.Pi) +
                       0.00265 * S(a.l1 - a.p4) - 0.00186 * S(a.G) + 0.00162 * S(a.p2 - a.p3) +
                       0.00158 * S(4 * (a.l1 - a.l2)) - 0.00155 * S(a.l1 - a.l3) -
                       0.00138 * S(a.psi + a.w3 - 2 * a.Pi - 2 * a.G) - 0.00115 * S(2 * (a.l1 - 2 * a.l2 + a.w2)) +
                       0.00089 * S(a.p2 - a.p4) + 0.00085 * S(a.l1 + a.p3 - 2 * a.Pi - 2 * a.G) +
                       0.00083 * S(a.w2 - a.w3) + 0.00053 * S(a.psi - a.w2);
  // The latitude depends on where the moon really is along its orbit, so its series needs the
  // corrected longitude and not l1.
  const double L = a.l1 + sigma;
  // The coefficients are tangents, not degrees: 0.0006393 corresponds to about 0.037 degrees. In
  // the term with 3 * L, L already brings in three times sigma, so subtracting 1.9927 of it leaves
  // a net 1.0073.
  const double tanB = 0.0006393 * S(L - a.w1) + 0.0001825 * S(L - a.w2) + 0.0000329 * S(L - a.w3) -
                      0.0000311 * S(L - a.psi) + 0.0000093 * S(L - a.w4) +
                      0.0000075 * S(3 * L - 4 * a.l2 - 1.9927 * sigma + a.w2) +
                      0.0000046 * S(L + a.psi - 2 * a.Pi - 2 * a.G);
  // A pure fraction of the mean distance. The leading term is worth 0.0041339 x 5.90569 = 0.0244
  // Jupiter radii, or about 1743 km.
  const double ratio = -0.0041339 * C(2 * (a.l1 - a.l2)) - 0.0000387 * C(a.l1 - a.p3) - 0.0000214 * C(a.l1 - a.p4) +
                       0.0000170 * C(a.l1 - a.l2) - 0.0000131 * C(4 * (a.l1 - a.l2)) + 0.0000106 * C(a.l1 - a.l3) -
                       0.0000066 * C(a.l1 + a.p3 - 2 * a.Pi - 2 * a.G);
  // The mean distance is in Jupiter radii: 5.90569 x 71,398 km is about 421,654 km.
  return {sigma, tanB, ratio, 5.90569};
}

Series Europa(const Arguments& a) {
  auto S = Arguments::Sin;
  auto C = Arguments::Cos;
  // The argument 5 * G2 - 2 * G + 52.225 nearly cancels the motions of Saturn and Jupiter:
  // 0.1672987 - 0.1661851 leaves about 0.0011135 degrees a day, a period near 885 years. Small
  // changes in either rate would shift that period greatly.
  const double sigma =
      1.06476 * S(2 * (a.l2 - a.l3)) + 0.04256 * S(a.l1 - 2 * a.l2 + a.p3) + 0.03581 * S(a.l2 - a.p3) +
      0.02395 * S(a.l1 - 2 * a.l2 + a.p4) + 0.01984 * S(a.l2 - a.p4) - 0.01778 * S(a.phi) + 0.01654 * S(a.l2 - a.p2) +
      0.01334 * S(a.l2 - 2 * a.l3 + a.p2) + 0.01294 * S(a.p3 - a.p4) - 0.01142 * S(a.l2 - a.l3) - 0.01057 * S(a.G) -
      0.00775 * S(2 * (a.psi - a.Pi)) + 0.00524 * S(2 * (a.l1 - a.l2)) - 0.00460 * S(a.l1 - a.l3) +
      0.00316 * S(a.psi - 2 * a.G + a.w3 - 2 * a.Pi) - 0.00203 * S(a.p1 + a.p3 - 2 * a.Pi - 2 * a.G) +
      0.00146 * S(a.psi - a.w3) - 0.00145 * S(2 * a.G) + 0.00125 * S(a.psi - a.w4) -
      0.00115 * S(a.l1 - 2 * a.l3 + a.p3) - 0.00094 * S(2 * (a.l2 - a.w2)) + 0.00086 * S(2 * (a.l1 - 2 * a.l2 + a.w2)) -
      0.00086 * S(5 * a.G2 - 2 * a.G + 52.225) - 0.00078 * S(a.l2 - a.l4) -
      0.00064 * S(3 * a.l3 - 7 * a.l4 + 4 * a.p4) + 0.00064 * S(a.p1 - a.p4) - 0.00063 * S(a.l1 - 2 * a.l3 + a.p4) +
      0.00058 * S(a.w3 - a.w4) + 0.00056 * S(2 * (a.psi - a.Pi - a.G)) + 0.00056 * S(2 * (a.l2 - a.l4)) +
      0.00055 * S(2 * (a.l1 - a.l3)) + 0.00052 * S(3 * a.l3 - 7 * a.l4 + a.p3 + 3 * a.p4) - 0.00043 * S(a.l1 - a.p3) +
      0.00041 * S(5 * (a.l2 - a.l3)) + 0.00041 * S(a.p4 - a.Pi) + 0.00032 * S(a.w2 - a.w3) +
      0.00032 * S(2 * (a.l3 - a.G - a.Pi));
  const double L = a.l2 + sigma;
  // The terms built on l1 - 2 * l3 contain no L, so the periodic correction is added to them
  // explicitly as 1.0146 * sigma. The leading coefficient amounts to a tilt of about 0.46 degrees.
  const double tanB = 0.0081004 * S(L - a.w2) + 0.0004512 * S(L - a.w3) - 0.0003284 * S(L - a.psi) +
                      0.0001160 * S(L - a.w4) + 0.0000272 * S(a.l1 - 2 * a.l3 + 1.0146 * sigma + a.w2) -
                      0.0000144 * S(L - a.w1) + 0.0000143 * S(L + a.psi - 2 * a.Pi - 2 * a.G) +
                      0.0000035 * S(L - a.psi + a.G) - 0.0000028 * S(a.l1 - 2 * a.l3 + 1.0146 * sigma + a.w3);
  // Led by the difference of Io's and Europa's longitudes and not by a perijove term; 0.0093848 x
  // 9.39657 radii is about 6296 km.
  const double ratio = 0.0093848 * C(a.l1 - a.l2) - 0.0003116 * C(a.l2 - a.p3) - 0.0001744 * C(a.l2 - a.p4) -
                       0.0001442 * C(a.l2 - a.p2) + 0.0000553 * C(a.l2 - a.l3) + 0.0000523 * C(a.l1 - a.l3) -
                       0.0000290 * C(2 * (a.l1 - a.l2)) + 0.0000164 * C(2 * (a.l2 - a.w2)) +
                       0.0000107 * C(a.l1 - 2 * a.l3 + a.p3) - 0.0000102 * C(a.l2 - a.p1) -
                       0.0000091 * C(2 * (a.l1 - a.l3));
  // About 670,896 km.
  return {sigma, tanB, ratio, 9.39657};
}

Series Ganymede(const Arguments& a) {
  auto S = Arguments::Sin;
  auto C = Arguments::Cos;
  // The first two terms refer to the perijoves p3 and p4, which drift apart by only 0.00528734
  // degrees a day. Over about 186 years their combined amplitude swings between 0.16490 + 0.09081
  // = 0.25571 and 0.16490 - 0.09081 = 0.07409 degrees.
  const double sigma =
      0.16490 * S(a.l3 - a.p3) + 0.09081 * S(a.l3 - a.p4) - 0.06907 * S(a.l2 - a.l3) + 0.03784 * S(a.p3 - a.p4) +
      0.01846 * S(2 * (a.l3 - a.l4)) - 0.01340 * S(a.G) - 0.01014 * S(2 * (a.psi - a.Pi)) +
      0.00704 * S(a.l2 - 2 * a.l3 + a.p3) - 0.00620 * S(a.l2 - 2 * a.l3 + a.p2) - 0.00541 * S(a.l3 - a.l4) +
      0.00381 * S(a.l2 - 2 * a.l3 + a.p4) + 0.00235 * S(a.psi - a.w3) + 0.00198 * S(a.psi - a.w4) +
      0.00176 * S(a.phi) + 0.00130 * S(3 * (a.l3 - a.l4)) + 0.00125 * S(a.l1 - a.l3) -
      0.00119 * S(5 * a.G2 - 2 * a.G + 52.225) + 0.00109 * S(a.l1 - a.l2) - 0.00100 * S(3 * a.l3 - 7 * a.l4 + 4 * a.p4) +
      0.00091 * S(a.w3 - a.w4) + 0.00080 * S(3 * a.l3 - 7 * a.l4 + a.p3 + 3 * a.p4) -
      0.00075 * S(2 * a.l2 - 3 * a.l3 + a.p3) + 0.00072 * S(a.p1 + a.p3 - 2 * a.Pi - 2 * a.G) +
      0.00069 * S(a.p4 - a.Pi) - 0.00058 * S(2 * a.l3 - 3 * a.l4 + a.p4) - 0.00057 * S(a.l3 - 2 * a.l4 + a.p4) +
      0.00056 * S(a.l3 + a.p3 - 2 * a.Pi - 2 * a.G) - 0.00052 * S(a.l2 - 2 * a.l3 + a.p1) - 0.00050 * S(a.p2 - a.p3) +
      0.00048 * S(a.l3 - 2 * a.l4 + a.p3) - 0.00045 * S(2 * a.l2 - 3 * a.l3 + a.p4) - 0.00041 * S(a.p2 - a.p4) -
      0.00038 * S(2 * a.G) - 0.00037 * S(a.p3 - a.p4 + a.w3 - a.w4) -
      0.00032 * S(3 * a.l3 - 7 * a.l4 + 2 * a.p3 + 2 * a.p4) + 0.00030 * S(4 * (a.l3 - a.l4)) +
      0.00029 * S(a.l3 + a.p4 - 2 * a.Pi - 2 * a.G) - 0.00028 * S(a.w3 + a.psi - 2 * a.Pi - 2 * a.G) +
      0.00026 * S(a.l3 - a.Pi - a.G) + 0.00024 * S(a.l2 - 3 * a.l3 + 2 * a.l4) + 0.00021 * S(2 * (a.l3 - a.Pi - a.G)) -
      0.00021 * S(a.l3 - a.p2) + 0.00017 * S(2 * (a.l3 - a.p3));
  const double L = a.l3 + sigma;
  // In the last two terms -3 * L carries minus three times sigma, so adding 4.03 * sigma leaves a
  // net 1.03. Replacing L by l3 there would change the result.
  const double tanB = 0.0032402 * S(L - a.w3) - 0.0016911 * S(L - a.psi) + 0.0006847 * S(L - a.w4) -
                      0.0002797 * S(L - a.w2) + 0.0000321 * S(L + a.psi - 2 * a.Pi - 2 * a.G) +
                      0.0000051 * S(L - a.psi + a.G) - 0.0000045 * S(L - a.psi - a.G) -
                      0.0000045 * S(L + a.psi - 2 * a.Pi) + 0.0000037 * S(L + a.psi - 2 * a.Pi - 3 * a.G) +
                      0.0000030 * S(2 * a.l2 - 3 * L + 4.03 * sigma + a.w2) -
                      0.0000021 * S(2 * a.l2 - 3 * L + 4.03 * sigma + a.w3);
  // The first two terms match the first two of sigma, as cosines with a minus sign: the moon is
  // nearest when its longitude meets the perijove.
  const double ratio = -0.0014388 * C(a.l3 - a.p3) - 0.0007917 * C(a.l3 - a.p4) + 0.0006342 * C(a.l2 - a.l3) -
                       0.0001761 * C(2 * (a.l3 - a.l4)) + 0.0000294 * C(a.l3 - a.l4) - 0.0000156 * C(3 * (a.l3 - a.l4)) +
                       0.0000156 * C(a.l1 - a.l3) - 0.0000153 * C(a.l1 - a.l2) + 0.0000070 * C(2 * a.l2 - 3 * a.l3 + a.p3) -
                       0.0000051 * C(a.l3 + a.p3 - 2 * a.Pi - 2 * a.G);
  // About 1,070,136 km.
  return {sigma, tanB, ratio, 14.98832};
}

Series Callisto(const Arguments& a) {
  auto S = Arguments::Sin;
  auto C = Arguments::Cos;
  // The leading term is the effect of the orbit's eccentricity and pairs with the first term of
  // the radius series: twice 0.0073546, taken as radians, is 0.8428 degrees, close to the 0.84287
  // here. This helps to check a coefficient after an edit.
  const double sigma =
      0.84287 * S(a.l4 - a.p4) + 0.03431 * S(a.p4 - a.p3) - 0.03305 * S(2 * (a.psi - a.Pi)) - 0.03211 * S(a.G) -
      0.01862 * S(a.l4 - a.p3) + 0.01186 * S(a.psi - a.w4) + 0.00623 * S(a.l4 + a.p4 - 2 * a.G - 2 * a.Pi) +
      0.00387 * S(2 * (a.l4 - a.p4)) - 0.00284 * S(5 * a.G2 - 2 * a.G + 52.225) - 0.00234 * S(2 * (a.psi - a.p4)) -
      0.00223 * S(a.l3 - a.l4) - 0.00208 * S(a.l4 - a.Pi) + 0.00178 * S(a.psi + a.w4 - 2 * a.p4) +
      0.00134 * S(a.p4 - a.Pi) + 0.00125 * S(2 * (a.l4 - a.G - a.Pi)) - 0.00117 * S(2 * a.G) -
      0.00112 * S(2 * (a.l3 - a.l4)) + 0.00107 * S(3 * a.l3 - 7 * a.l4 + 4 * a.p4) + 0.00102 * S(a.l4 - a.G - a.Pi) +
      0.00096 * S(2 * a.l4 - a.psi - a.w4) + 0.00087 * S(2 * (a.psi - a.w4)) -
      0.00085 * S(3 * a.l3 - 7 * a.l4 + a.p3 + 3 * a.p4) + 0.00085 * S(a.l3 - 2 * a.l4 + a.p4) -
      0.00081 * S(2 * (a.l4 - a.psi)) + 0.00071 * S(a.l4 + a.p4 - 2 * a.Pi - 3 * a.G) + 0.00061 * S(a.l1 - a.l4) -
      0.00056 * S(a.psi - a.w3) - 0.00054 * S(a.l3 - 2 * a.l4 + a.p3) + 0.00051 * S(a.l2 - a.l4) +
      0.00042 * S(2 * (a.psi - a.G - a.Pi)) + 0.00039 * S(2 * (a.p4 - a.w4)) +
      0.00036 * S(a.psi + a.Pi - a.p4 - a.w4) + 0.00035 * S(2 * a.G2 - a.G + 188.37) -
      0.00035 * S(a.l4 - a.p4 + 2 * a.Pi - 2 * a.psi) - 0.00032 * S(a.l4 + a.p4 - 2 * a.Pi - a.G) +
      0.00030 * S(2 * a.G2 - 2 * a.G + 149.15) + 0.00029 * S(3 * a.l3 - 7 * a.l4 + 2 * a.p3 + 2 * a.p4) +
      0.00028 * S(a.l4 - a.p4 + 2 * a.psi - 2 * a.Pi) - 0.00028 * S(2 * (a.l4 - a.w4)) -
      0.00027 * S(a.p3 - a.p4 + a.w3 - a.w4) - 0.00026 * S(5 * a.G2 - 3 * a.G + 188.37) + 0.00025 * S(a.w4 - a.w3) -
      0.00025 * S(a.l2 - 3 * a.l3 + 2 * a.l4) - 0.00023 * S(3 * (a.l3 - a.l4)) +
      0.00021 * S(2 * a.l4 - 2 * a.Pi - 3 * a.G) - 0.00021 * S(2 * a.l3 - 3 * a.l4 + a.p4) +
      0.00019 * S(a.l4 - a.p4 - a.G) - 0.00019 * S(2 * a.l4 - a.p3 - a.p4) - 0.00018 * S(a.l4 - a.p4 + a.G) -
      0.00016 * S(a.l4 + a.p3 - 2 * a.Pi - 2 * a.G);
  const double L = a.l4 + sigma;
  // Here the term in psi outweighs the one in the moon's own node w4, whereas in the other three
  // series the moon's own node leads.
  const double tanB = -0.0076579 * S(L - a.psi) + 0.0044134 * S(L - a.w4) - 0.0005112 * S(L - a.w3) +
                      0.0000773 * S(L + a.psi - 2 * a.Pi - 2 * a.G) + 0.0000104 * S(L - a.psi + a.G) -
                      0.0000102 * S(L - a.psi - a.G) + 0.0000088 * S(L + a.psi - 2 * a.Pi - 3 * a.G) -
                      0.0000038 * S(L + a.psi - 2 * a.Pi - a.G);
  const double ratio = -0.0073546 * C(a.l4 - a.p4) + 0.0001621 * C(a.l4 - a.p3) + 0.0000974 * C(a.l3 - a.l4) -
                       0.0000543 * C(a.l4 + a.p4 - 2 * a.Pi - 2 * a.G) - 0.0000271 * C(2 * (a.l4 - a.p4)) +
                       0.0000182 * C(a.l4 - a.Pi) + 0.0000177 * C(2 * (a.l3 - a.l4)) -
                       0.0000167 * C(2 * a.l4 - a.psi - a.w4) + 0.0000167 * C(a.psi - a.w4) -
                       0.0000155 * C(2 * (a.l4 - a.Pi - a.G)) + 0.0000142 * C(2 * (a.l4 - a.psi)) +
                       0.0000105 * C(a.l1 - a.l4) + 0.0000092 * C(a.l2 - a.l4) - 0.0000089 * C(a.l4 - a.Pi - a.G) -
                       0.0000062 * C(a.l4 + a.p4 - 2 * a.Pi - 3 * a.G) + 0.0000048 * C(2 * (a.l4 - a.w4));
  // About 1,882,246 km.
  return {sigma, tanB, ratio, 26.36273};
}

}  // namespace

// T is in Julian centuries of 36525 days from JDE 2451545.0, so T = 0 gives t = 8544.5 days in the
// theory's own count.
TPolar GalileanMoonNaturalPosition(PlanetID moon, double T) {
  // Days of dynamical time from JDE 2443000.5, the epoch of the theory.
  const double t = T * 36525.0 + 2451545.0 - 2443000.5;
  // Evaluated once for the call, since each moon's series also draws on the longitudes of the
  // others.
  const Arguments a(t);
  Series series{};
  double meanLongitude = 0.0;
  // Each case sets the series and the mean longitude of the same moon together; the final sum
  // needs both, because sigma is just the correction to that longitude.
  switch (moon) {
    case kIoID: series = Io(a), meanLongitude = a.l1; break;
    case kEuropaID: series = Europa(a), meanLongitude = a.l2; break;
    case kGanymedeID: series = Ganymede(a), meanLongitude = a.l3; break;
    case kCallistoID: series = Callisto(a), meanLongitude = a.l4; break;
    // Any other body gets a zero distance and no error, so a caller has to pass one of the four
    // moons to obtain a usable position.
    default: return TPolar(0.0, 0.0, 0.0);
  }
  // Longitudes and the node are both counted from the same equinox, so their difference
  // needs no precession.
  const double fromNode = (meanLongitude + series.sigma - a.psi) * kRadiansPerDegree;
  // The longitude counts from the node of Jupiter's equator and is passed on without reduction to
  // one turn; for Io at T = 0 it is about 30,343 radians. The arctangent turns the stored tangent
  // into the latitude, and 1 + ratio scales the mean distance: with ratio 0, Io's 5.90569 radii
  // become about 0.0028186 AU.
  return TPolar(fromNode, std::atan(series.tanB), series.distance * (1.0 + series.ratio) * kTheoryRadiusAU);
}
