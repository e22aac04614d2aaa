#pragma once
// Pluto's heliocentric position from the periodic series of Goffin, Meeus and Steyaert
// (Meeus, Astronomical Algorithms, chapter "Pluto"): ecliptic longitude, latitude and
// radius vector referred to the ecliptic and equinox of J2000.0, valid 1885 to 2099.
//
// The series data block: from byte 0, per term three int16 multipliers of J (Jupiter's
// mean longitude), S (Saturn's) and P (Pluto's); from byte 258, per term six doubles, A
// and B of longitude, of latitude (10^-6 degrees) and of radius (10^-7 AU), each
// contributing A sin a + B cos a with a = i J + j S + k P. Machine byte order.

#include "platform/MacTypes.h"

constexpr int kGoffinTerms = 43;
constexpr long kGoffinCoefficientOffset = 258;  // bytes: 43 x 3 int16
constexpr long kGoffinDataBytes = kGoffinCoefficientOffset + 43 * 48;

// The sums of terms [start, stop) at T (Julian centuries from J2000): sums[0] longitude
// and sums[1] latitude in 10^-6 degrees, sums[2] radius in 10^-7 AU. stop is limited to
// the 43 terms.
void AddGoffinTerms(const unsigned char* data, SInt32 start, SInt32 stop, double T, double (&sums)[3]);

// The constant and secular parts the sums are added to: longitude 238.956785 + 144.96 T
// and latitude -3.908202 degrees, radius 40.7247248 AU.
void GoffinMeanPosition(double T, double& longitudeDegrees, double& latitudeDegrees, double& radiusAU);

// The precision levels of the two bodies computed from one series (Pluto and the Moon):
// level 0 for a precision (radians) of 600" or more, 1 from 250", 2 from 50", else 3
// (zero, negative or not a number); `achieved` receives the level's error in radians
// (0 for level 3).
int SingleSeriesPrecisionLevel(double precisionRadians, double& achieved);
