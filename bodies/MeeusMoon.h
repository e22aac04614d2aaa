#pragma once
// The Moon's geocentric position from the abridged ELP-2000/82 series of Meeus,
// Astronomical Algorithms (chapter "Position of the Moon", tables A and B): about 10" in
// longitude and 4" in latitude over the centuries around J2000.

// Geocentric ecliptic longitude (degrees, [0, 360)) and latitude (degrees) referred to the
// mean ecliptic and equinox of date, and the distance between the centres (km), for T in
// Julian centuries of dynamical time from J2000.0.
void meeus_moon(double T, double& longitude, double& latitude, double& distance);

// The fundamental arguments of the series at T (Julian centuries of dynamical time from
// J2000.0), degrees, not reduced to one turn: the polynomials of Meeus, Astronomical
// Algorithms (chapter "Position of the Moon", equations 47.1 to 47.5, first edition's
// coefficients, those of ELP-2000/82).
struct MeeusMoonArguments {
  double fMeanLongitude;       // L', the Moon's mean longitude
  double fElongation;          // D, the Moon's mean elongation from the Sun
  double fSunAnomaly;          // M, the Sun's mean anomaly
  double fMoonAnomaly;         // M', the Moon's mean anomaly
  double fArgumentOfLatitude;  // F, the Moon's mean distance from its ascending node
};
MeeusMoonArguments MeeusMoonFundamentalArguments(double T);

// The sizes of the three built-in term tables: terms of table A with a longitude
// coefficient, terms of table B, terms of table A with a distance coefficient.
int MeeusMoonTermCount(int table);
