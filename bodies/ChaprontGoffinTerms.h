#pragma once
// The term tables the program holds for the Moon and Pluto, written into the solar-system
// data file by the data-file builder.
//
// Moon: the periodic terms of the lunar theory in Meeus, Astronomical Algorithms
// (chapter 47, tables 47.A and 47.B, abridged from Chapront's ELP-2000/82): arguments
// D, M, M', F; sums of longitude and latitude in millionths of a degree, of distance in
// thousandths of a kilometre.
//
// Pluto: the 43-term series of Goffin, Meeus and Steyaert (Meeus, Astronomical
// Algorithms, first edition, chapter 37, table 37.A): argument multipliers of J
// (Jupiter), S (Saturn) and P (Pluto); coefficients A and B of A sin a + B cos a for the
// J2000.0 heliocentric longitude and latitude in millionths of a degree, for the radius
// vector in ten-millionths of an AU.

#include <array>

#include "platform/MacTypes.h"

struct TMoonLongitudeDistanceTerm {
  SInt16 fD, fM, fMPrime, fF;
  SInt32 fSumL;  // millionths of a degree
  SInt32 fSumR;  // thousandths of a km
};

struct TMoonLatitudeTerm {
  SInt16 fD, fM, fMPrime, fF;
  SInt32 fSumB;  // millionths of a degree
};

struct TPlutoTerm {
  SInt16 fJ, fS, fP;
  SInt32 fLongitudeA, fLongitudeB;  // millionths of a degree
  SInt32 fLatitudeA, fLatitudeB;    // millionths of a degree
  SInt32 fRadiusA, fRadiusB;        // ten-millionths of an AU
};

extern const std::array<TMoonLongitudeDistanceTerm, 60> kMoonLongitudeDistanceTerms;
extern const std::array<TMoonLatitudeTerm, 60> kMoonLatitudeTerms;
extern const std::array<TPlutoTerm, 43> kPlutoTerms;
