#pragma once
// Guide-star regions for the catalogue-number searches: the sky rectangle of a region, from
// the region file of the data folder (string list 10065 item 5, held in memory: 16-byte
// big-endian records by region, record r at byte 16 r, regions 1-9537), and the parts of a
// catalogue number written "region-number" or "region-number-component".

#include <string>

#include "layers/stars/TDataStream.h"

class LStr255;

class THubbleFinderHelper {
 public:
  static constexpr long kLastRegion = 9537;

  // The region's four bounds in the order the chunker's SelectRectangleOfChunks takes them
  // (top and bottom declination, first and last longitude; radians): the file's f32 at
  // bytes 8, 0, 12 and 4 of the record. False (and zeros) for a region outside 1-9537, one
  // past the file's end, or without the file.
  static bool GetBoundsOfHubbleRegion(long region, double& first, double& second, double& third, double& fourth);
  // Region, running number and component (1 unless a third part is written) of a catalogue
  // number; true when region and number are both non-zero. Each part must be decimal digits
  // (blanks around it allowed): a part with anything else counts as 0.
  static bool GetHubbleNumbersFromString(LStr255 const& text, long& region, long& number, long& component);

  // Writes the region file (every region's bounds from THubbleStar::BoundsOfHubbleRegion)
  // at the path; false when it cannot be written.
  static bool WriteRegionFile(const std::string& path);

  static TDataStream fHubbleRegions;
};
