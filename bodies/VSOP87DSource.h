#pragma once
// The full VSOP87D series (Bretagnon & Francou 1988, Astron. Astrophys. 202, 309):
// heliocentric ecliptic longitude L, latitude B and radius vector R of the eight planets,
// referred to the mean ecliptic and equinox of date. Each term is A cos(B + C t), with t
// in Julian millennia (TDB) from J2000.0; A in radians for L and B, in AU for R; a series
// of power p is multiplied by t^p.
//
// The source is the astronomia package's data files, one JavaScript module a planet:
//   const m = { L: { "0": [[A, B, C], ...], "1": [...], ... }, B: {...}, R: {...},
//               name: "venus", type: "D" };
// read as text. Two faults of those files are mended here: the terms of a series are
// not all in descending order of amplitude (they are sorted, so that the stop-term
// tables, which cut each series after its first n terms, cut the smallest terms), and in
// the Uranus and Neptune files a row of three NaN stands where the header of the next
// power was lost (such a row starts the next power).

#include <string>
#include <string_view>
#include <vector>

#include "platform/MacTypes.h"

struct PlanetIndicies;

struct VSOP87DTerm {
  double fA;  // amplitude: radians (L, B) or AU (R)
  double fB;  // phase, radians
  double fC;  // frequency, radians per Julian millennium
};

struct VSOP87DSeriesSet {
  static constexpr int kCoordinates = 3;  // L, B, R
  static constexpr int kPowers = 6;
  // [coordinate][power], each in descending order of amplitude.
  std::vector<VSOP87DTerm> fSeries[kCoordinates][kPowers];

  int Count(int coordinate, int power) const { return int(fSeries[coordinate][power].size()); }
  int TotalTerms() const;
};

// The planets in the order of the index table: 0 Mercury ... 7 Neptune (planet number k
// of the index table is this index plus 1).
constexpr int kVSOP87Planets = 8;
// The source file of each planet, in that order ("vsop87Dmercury.js" ...).
extern const char* const kVSOP87DSourceFileNames[kVSOP87Planets];

// Reads one planet's data file. False, with a message naming the coordinate, power and
// row, when the text is not such a file: malformed, a power outside 0 to 5 (also one that
// a NaN row would open), a power given twice, a row not of three numbers, a term that is
// not finite or has a negative amplitude.
bool ParseVSOP87DSource(std::string_view text, VSOP87DSeriesSet& out, std::string& error);

// Compares the term counts of every series of the planet (0 Mercury ... 7 Neptune) with
// those of the published VSOP87D files; false, with a message naming the first series
// that differs.
bool CheckVSOP87DTermCounts(int planet, const VSOP87DSeriesSet& series, std::string& error);

// The builder's two inputs from the eight planets: the index table (planet k's block at
// byte 72 k: (first term, number of terms) for L, B, R, powers 0 to 5, the first term
// counted in terms from the start of the term data) and the term data (three big-endian
// doubles A, B, C a term, the planets one after the other, each coordinate by coordinate
// and power by power). Throws LException err_BadPlanetRecord when the terms do not fit
// the index table's 16-bit fields.
void MakeVSOP87Inputs(const VSOP87DSeriesSet (&planets)[kVSOP87Planets], PlanetIndicies& indices,
                      std::vector<UInt8>& termData);
