#pragma once
// The orientation of the Earth for a date: mean obliquity of the ecliptic, nutation (IAU
// 1980 theory), and the matrices built from them and from the precession. Dates are T,
// Julian centuries of 36525 days from J2000.0 (JD 2451545.0); angles are radians.
//
// Within two centuries of J2000.0 the obliquity and the precession angles are those of
// IAU 1976 (Lieske et al. 1977); beyond, Laskar's obliquity (1986) and a long-term
// precession built from Laskar's general precession in longitude and polynomials for the
// node and inclination of the moving ecliptic.

class TMatrix;

// Mean obliquity of the ecliptic of date: IAU 1976 for |T| < 2, Laskar's expression to
// seven millennia each way, its boundary value beyond.
double MeanObliquity(double T);

// Nutation in longitude and in obliquity, IAU 1980 (106 terms). Not re-entrant: the
// multiples of the fundamental arguments are built in shared static tables.
void Nutation1980(double T, double& nutationInLongitude, double& nutationInObliquity);

// N: mean equator and equinox of date to true equator and equinox of date;
// E = N Rx(-eps): ecliptic of date to true equator of date.
void NutationMatrices(double meanObliquity, double nutationInLongitude,
                      double nutationInObliquity, TMatrix& nutation, TMatrix& ecliptic);

// M: mean equator and equinox of date to the J2000.0 mean equator and equinox. Beyond two
// centuries the long-term model turns through the ecliptic of date, whose obliquity is
// meanObliquity.
void MeanOfDateToJ2000(double T, double meanObliquity, TMatrix& out);
