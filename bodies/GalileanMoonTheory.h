#pragma once
// Positions of Io, Europa, Ganymede and Callisto in the plane of Jupiter's equator: Lieske's
// theory E5 as Meeus gives it in Astronomical Algorithms (2nd ed., chapter "Positions of the
// satellites of Jupiter", the higher-accuracy method): the mean longitudes, perijoves and
// nodes, and every periodic term of the longitudes, latitudes and radii.

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/TPolar.h"

constexpr PlanetID kIoID = 10;
constexpr PlanetID kEuropaID = 11;
constexpr PlanetID kGanymedeID = 12;
constexpr PlanetID kCallistoID = 13;

// The natural position at T (Julian centuries of dynamical time from J2000): longitude
// from the node psi of Jupiter's equator (radians, not reduced to one turn), latitude
// above that plane (radians) and distance from Jupiter's centre (AU). Any other
// identifier gets (0, 0, 0): the centre of Jupiter.
TPolar GalileanMoonNaturalPosition(PlanetID moon, double T);
