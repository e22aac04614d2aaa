#pragma once
// Evaluation of truncated VSOP87D series (Bretagnon & Francou 1988): heliocentric ecliptic
// longitude L, latitude B (radians) and radius vector R (AU) of a planet, referred to the
// mean ecliptic and equinox of date. Each series (variable, power a) is a list of terms
// A cos(B + C tau), tau in Julian millennia from J2000.0, largest first, multiplied by
// tau^a; taking the first n terms of a series truncates it.
//
// How many terms each series needs comes from the planet's stop table, indexed by a time
// range (distance from J2000) and a precision level; the levels' allowable errors and the
// ranges' spans are TStaticVSOP87Planet's gVSOPAllowableError and gVSOPAllowableSinceJ2000.

#include "foundation/geometry/MathUtilities.h"
#include "platform/MacTypes.h"

constexpr int kVSOP87Variables = 3;  // L, B, R
constexpr int kVSOP87Powers = 6;
constexpr int kVSOP87Levels = 5;
constexpr int kVSOP87TimeRanges = 3;
constexpr double kRadiansPerArcsecond = 4.84813681109536e-06;

// The level (0 coarsest ... 4 complete) for a largest acceptable error in radians: the
// first level whose allowable error the precision, in whole arcseconds, reaches. A zero
// or negative precision gets level 4.
int VSOP87PrecisionLevel(double precisionRadians);
// The error a level guarantees, radians (0 for the complete series).
double VSOP87AchievedPrecision(int level);
// The time range (0 ... 2) of a date in Julian centuries from J2000: whole years within
// the first span give 0, within the second 1, else 2.
int VSOP87TimeRange(double T);
// How many powers of tau are summed (2 ... 6): the higher powers are left out more than
// 6, 7, 8 and 9 millennia from J2000, where they would grow without bound.
int VSOP87PowersUsed(double tau);

// Adds terms [starts, stops) of each series to sums (L, B, R). terms: the planet's term
// array, three doubles A, B, C a term; seriesIndex: for each variable and power the index
// of the series' first term in that array. True when at least one L term was added.
bool AddVSOP87Terms(const double* terms, const SInt32 (&seriesIndex)[kVSOP87Variables][kVSOP87Powers][2],
                    const SInt32 (&starts)[kVSOP87Variables][kVSOP87Powers],
                    const SInt32 (&stops)[kVSOP87Variables][kVSOP87Powers], double tau,
                    double (&sums)[kVSOP87Variables]);
