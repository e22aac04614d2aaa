/*
 * Sorts stars into 7.5-degree declination zones and writes each zone's records and index in one
 * pass over its RA-ordered stars. The index is just running counts, so it holds only while records
 * are written in that same order.
 */
#include "USNOZoneFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "foundation/files/BigEndianBytes.h"

namespace usnotest {

// Rounding keeps a product just under a whole number from losing a unit; 15 degrees gives 5400000.
UInt32 RawRA(RawStar const& star) { return static_cast<UInt32>(std::llround(star.raDegrees * 3600.0 * 100.0)); }

UInt32 RawPolarDistance(RawStar const& star) {
  return static_cast<UInt32>(std::llround((star.decDegrees + 90.0) * 3600.0 * 100.0));
}

// Blue 123 and red 115 pack to 123115; red must stay below 1000 or it spills into blue.
UInt32 PackedWord(RawStar const& star) { return star.blueTenths * 1000 + star.redTenths; }

void WriteZones(std::filesystem::path const& folder, std::vector<RawStar> stars) {
  std::filesystem::create_directories(folder);
  std::map<long, std::vector<RawStar>> zones;
  for (RawStar const& star : stars) {
    // Declination -10 gives 80 / 7.5, so band 10 and zone 750. The cap puts the pole itself, which
    // would be band 24, into zone 1725.
    const long zone = std::min(23L, static_cast<long>((star.decDegrees + 90.0) / 7.5)) * 75;
    zones[zone].push_back(star);
  }
  for (auto& [zone, members] : zones) {
    std::sort(members.begin(), members.end(),
              [](RawStar const& a, RawStar const& b) { return a.raDegrees < b.raDegrees; });
    char name[16];
    std::snprintf(name, sizeof name, "zone%04ld", zone);
    std::ofstream cat(folder / (std::string(name) + ".cat"), std::ios::binary);
    std::ofstream acc(folder / (std::string(name) + ".acc"), std::ios::binary);
    std::size_t next = 0;
    for (int bin = 0; bin < 96; ++bin) {
      const std::size_t first = next;
      // The upper edge is exclusive: RA 3.75 degrees, exactly 0.25 h, falls in the second bin.
      while (next < members.size() && members[next].raDegrees / 15.0 < (bin + 1) * 0.25) {
        unsigned char record[12];
        PutBigEndianU32(record, RawRA(members[next]));
        PutBigEndianU32(record + 4, RawPolarDistance(members[next]));
        PutBigEndianU32(record + 8, PackedWord(members[next]));
        cat.write(reinterpret_cast<char const*>(record), sizeof record);
        ++next;
      }
      char line[64];
      // Record numbers start at 1; an empty bin has count 0 and the number the next record would
      // get.
      std::snprintf(line, sizeof line, "%5.2f  %11zu %10zu\n", bin * 0.25, first + 1, next - first);
      acc << line;
    }
  }
}

ChunkedHeader Header(SInt16 strips, SInt16 raChunks, SInt16 brightest, SInt16 dimmest) {
  ChunkedHeader header;
  header.fFileType = 13;
  header.fIndexFormat = ChunkedHeader::kIndexFormat2000;
  header.fDecStrips = strips;
  header.fRAChunks = raChunks;
  header.fBrightestMagnitude = brightest;
  header.fDimmestMagnitude = dimmest;
  return header;
}

}  // namespace usnotest
