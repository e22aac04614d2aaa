#pragma once
// The planetary and lunar series at full length for the tests: VSOP87D read from the
// astronomia package that the build fetches (<build>/sources/astronomia/package/data),
// Pluto's and the Moon's from the program's own tables, attached to the built-in
// descriptions as though read from the planet data file. Without the astronomia data the
// VSOP87 planets are null and the tests that need them skip.

#include <memory>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

class TStaticChaprontPlanet;
class TStaticDataPlanet;
class TStaticGoffinPlanet;
class TStaticVSOP87Planet;

namespace testsupport {

// The astronomia data folder of this build tree, or "" when the sources were not fetched
// (cmake --build <dir> --target corvantis_sources).
std::string AstronomiaDataFolder();

// One planet's series as the planet data file holds them: terms of three doubles (here in
// the machine's order), the (first term, count) of each series, the stop-term tables.
struct VSOP87TestSeries {
  std::vector<double> fTerms;
  std::vector<unsigned char> fBigEndianTerms;
  SInt32 fSeriesIndex[3][6][2] = {};
  SInt32 fStopTerms[3][3][5][6] = {};
};

// Planet 0 Mercury ... 7 Neptune; null when the astronomia data are not there. Loaded
// once; also sets the VSOP87 unit's tables.
const VSOP87TestSeries* VSOP87TestPlanet(int planet);

// Gives a description its series data as though read from the planet data file: the
// big-endian bytes, converted on first use by the description itself.
void AttachSeriesData(TStaticDataPlanet& description, const std::vector<unsigned char>& bigEndianBytes);

// Built-in descriptions (their fill operations) with their series attached: a VSOP87
// planet (0 Mercury ... 7 Neptune; null without the astronomia data), Pluto and the Moon
// with the term counts of the planet data file.
std::unique_ptr<TStaticVSOP87Planet> MakeVSOP87Description(int planet);
std::unique_ptr<TStaticGoffinPlanet> MakePlutoDescription();
std::unique_ptr<TStaticChaprontPlanet> MakeMoonDescription();

// Pluto's data block in the machine's order (for the free functions).
std::vector<unsigned char> PlutoDataBlock();

}  // namespace testsupport
