#pragma once
// Two-body motion in the orbit plane: the elliptic solution of Kepler's equation and the
// series for near-parabolic and hyperbolic orbits. The results are natural positions in
// the orbit plane (x towards the pericentre, z along the orbit's pole): the true anomaly
// as longitude, latitude 0, distance from the parent in the unit of the distance given.

#include "foundation/geometry/TPolar.h"

// Eccentricities from this value up are solved with the near-parabolic series.
constexpr double kNearParabolicEccentricity = 0.99999;
// Convergence tolerance of the elliptic Newton iteration, radians of eccentric anomaly.
constexpr double kKeplerTolerance = 2e-13;

// Elliptic orbit: M the mean anomaly (radians, any value), e the eccentricity (0 <= e <
// 0.99999), a the semi-major axis. Newton's method, at most 100 iterations; for e > 0.97
// near pericentre (|M| < 0.6) it starts from a cubic approximation so that highly
// eccentric orbits converge in a few steps. True anomaly in [0, 2 pi).
TPolar SolveKeplerEllipse(double M, double e, double a);

// Near-parabolic orbit (e >= 0.99999, hyperbolic included): the true anomaly (radians, in
// (-pi, pi)) for W = 3 k (t - T) / sqrt(2 q^3) (k Gauss's constant, T the time of
// pericentre). Landgraf's series for the time of flight in s = tan(v/2) with
// g = (1 - e)/(1 + e) (Meeus, Astronomical Algorithms, 2nd ed., chapter 35 "Near-parabolic
// Motion", equation 35.1), solved by Newton's method from Barker's solution; for e = 1 the
// series is Barker's equation s^3 + 3 s = W itself.
double NearParabolaTrueAnomaly(double W, double e);

// The natural position for the near-parabolic case: (v, 0, (1 + e) q / (1 + e cos v)).
TPolar NearParabolicPosition(double W, double e, double q);
