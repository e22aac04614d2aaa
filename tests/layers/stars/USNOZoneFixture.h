#pragma once
// Raw USNO catalogues for the tests: the zone files (".cat" records and ".acc" lines) of a
// list of stars, written in the catalogue's own layout, and the description header of a
// catalogue kept as chunk files.

#include <filesystem>
#include <vector>

#include "layers/ChunkedHeader.h"
#include "platform/MacTypes.h"

namespace usnotest {

struct RawStar {
  double raDegrees, decDegrees;  // J2000
  UInt32 blueTenths, redTenths;  // above 250: not measured
};

// The star's raw record fields: RA and south polar distance in 0.01 arcsecond, packed word.
UInt32 RawRA(RawStar const& star);
UInt32 RawPolarDistance(RawStar const& star);
UInt32 PackedWord(RawStar const& star);

// Writes zoneNNNN.cat and zoneNNNN.acc of every zone that holds a star (96 lines of a
// quarter hour each, the stars of a zone in RA order) into the folder.
void WriteZones(std::filesystem::path const& folder, std::vector<RawStar> stars);

// A header of the grid (strips, RA chunks per strip) and magnitude range (hundredths).
ChunkedHeader Header(SInt16 strips, SInt16 raChunks, SInt16 brightest = -500, SInt16 dimmest = 2300);

}  // namespace usnotest
