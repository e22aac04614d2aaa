#pragma once
// The stop-term tables of a VSOP87 planet: for each time span from J2000 (148, 1185 and
// 4000 years), each accuracy level (4600", 1012", 222", 48" and 0") and each series, how
// many of the series' leading terms keep the truncation error within the level.
//
// The truncation error of a series cut before its term k is estimated from that term:
// 2 sqrt(k + 1) A (span / 1000)^p, in arcseconds, A being the term's amplitude (for the
// radius vector divided by the planet's mean distance) and p the series' power of time.
// The series must be in descending order of amplitude for the estimate to mean anything.

#include "platform/MacTypes.h"

class TStaticVSOP87Planet;

// Fills stopTerms[coordinate][span][level][power] from the series that seriesIndex
// locates ((first term, number of terms) for L, B, R and powers 0 to 5, in terms of three
// big-endian doubles from `terms`). A level that a series never reaches keeps 0; the last
// level is the whole series. The allowable errors and spans are the class statics of
// TStaticVSOP87Planet (set them with InitializeVSOPUnit). Throws LException
// err_BadPlanetRecord when a series lies outside termBytes.
void ComputeStopTermLookUpTable(const SInt32 (&seriesIndex)[3][6][2], const UInt8* terms, SInt32 termBytes,
                                double meanDistanceAU, SInt32 (&stopTerms)[3][3][5][6]);

// The planet's tables from its own terms (its fDataLength bytes of series data, as they
// will stand in the data file) and the mean distance of its element set.
void ComputeStopTermLookUpTable(TStaticVSOP87Planet& planet, const UInt8* planetTerms, SInt32 termBytes);
