#pragma once
// The Moon's orientation at a date from the IAU Working Group on Cartographic Coordinates
// and Rotational Elements (Archinal et al. 2011, Celestial Mechanics and Dynamical
// Astronomy 109, 101; unchanged in the 2015 report of 2018): the pole on the J2000 equator
// and the prime meridian of the mean Earth/polar axis frame, with the periodic terms of
// the arguments E1 to E13. The largest of them, in E1 (the node of the Moon's orbit), turn
// the pole about the ecliptic's pole once in 18.6 years; a fixed pole is wrong by up to
// 1.5 degrees.

// The pole and the prime meridian, radians: the pole's right ascension and declination on
// the J2000 equator, and W, the angle along the Moon's equator from its node on the J2000
// equator to the prime meridian, in [0, 2 pi).
struct MoonOrientation {
  double poleRightAscension = 0.0;
  double poleDeclination = 0.0;
  double primeMeridian = 0.0;
};

// At T, Julian centuries of dynamical time from J2000.0 (TDB, taken as TT).
MoonOrientation IAUMoonOrientation(double T);
