#pragma once
// The arithmetic of body orientation that needs no situation: the Earth's sidereal angle,
// a point on a flattened body, the distance to the horizon.

class TCartesian;
class TMatrix;
class TTime;

// The Earth's rotation angle at `longitude` (radians, east positive): Greenwich mean
// sidereal time (Meeus, Astronomical Algorithms, formula 12.4) for the universal time
// T - delta T, T in Julian centuries of dynamical time, delta T in days; plus the
// longitude, in [0, 2 pi). No nutation: mean, not apparent, sidereal time.
double EarthRotationAngle(double T, double deltaTDays, double longitude);

// The equation of the equinoxes (radians): apparent less mean sidereal time, the right
// ascension of the mean equinox on the true equator of date. Delta psi cos(epsilon) with
// the IAU 1994 complementary terms 0.00264" sin(Omega) + 0.000063" sin(2 Omega), as in
// SOFA's eqeq94. T in Julian centuries from J2000.0 (for the Moon's node Omega); the
// nutation in longitude and the mean obliquity in radians, of the same date.
double EquationOfTheEquinoxes(double T, double nutationInLongitude, double meanObliquity);
// The same for the date of a time object, from the nutation it keeps for its frames.
double EquationOfTheEquinoxes(TTime& time);

// A body's rotation angle at `longitude`: rate (radians per century) x T + W0 + longitude,
// in [0, 2 pi).
double BodyRotationAngle(double T, double ratePerCentury, double primeMeridian, double longitude);

// Places a body-fixed vector on the ellipsoid of equatorial radius |p| and flattening f,
// its latitude taken as geodetic; unchanged for f <= 0.
void PlaceOnEllipsoid(TCartesian& p, double flattening);

// Distance (AU) from a viewer `heightMetres` above a body of radius `radiusAU` and
// flattening f to its horizon; 100 m for a viewer lower than 5 m.
double HorizonDistance(double radiusAU, double flattening, double heightMetres);

// The local frame of a surface point from the body-fixed frame, applied to `toBody`
// (equatorial of date to body-fixed): R180 Ry(latitude - pi/2) Rz(longitudeAngle) toBody.
TMatrix SurfaceFrame(double latitude, double longitudeAngle, const TMatrix& toBody);
