#pragma once
// Makes the Hipparcos/Tycho catalogue file (file type 10) from a text source of stars
// sorted by declination, south to north, one star a line, tab-delimited:
//   1 declination, 2 right ascension (degrees, J2000 equatorial at epoch J2000),
//   3 V magnitude, 4 B-V (empty: unknown), 5 parallax in mas (empty or 0: none),
//   6 mu-alpha cos delta, 7 mu-delta (mas a year), 8 HIP (0: none), 9-11 TYC1, TYC2, TYC3,
//   12 variability class (0 none, 1 to 3 rising amplitude), 13 multiplicity (0 single,
//   1 multiple, 2 close multiple),
//   14 proper name, 15 Bayer designation (a Greek-letter code, 'a' for alpha, then any
//   superscript as digits), 16 Flamsteed number, 17 constellation abbreviation (string list
//   10055).
// A star with a name in fields 14 to 16 gets an auxiliary record; it then carries its
// catalogue numbers in the record's trailer.
//
// Records are 28-byte THTStars, brightest first in every chunk. The stars whose parallax is
// at least the known-parallax limit have their parallax marked known and form the 3D block;
// the stars whose proper-motion sum exceeds the split also form the high-proper-motion
// block (both brightest first, both also in their chunks).

#include <vector>

#include "layers/TDecOrdered.h"

class THTHeader;

class THTStarConverter : public TDecOrdered {
 public:
  static constexpr ExceptionCode kBadLineErr = 502;

  struct Geometry {
    long raChunks;
    long strips;
    long capStrips;
    long raPerMeta;
    long stripsPerMeta;
  };
  // 3 x 3 degree chunks; caps of 9 degrees; meta chunks of 18 degrees by 36 degrees.
  static constexpr Geometry kStarFileGeometry = {120, 60, 3, 12, 6};

  // The source (owned) and the number of stars it holds. `knownParallax`: the smallest
  // parallax (mas) taken as a measured distance; `properMotionSplit`: mas a year.
  THTStarConverter(LStream* source, long estimatedCount, double knownParallax, double properMotionSplit,
                   Geometry const& geometry = kStarFileGeometry);
  ~THTStarConverter() override;

  void SortDecStrip(unsigned char* buffer) override;
  bool Text2Binary(double boundary, LStr255& line, void* record) override;
  short ConvertChunk(QDPoint chunk, ERect const& area) override;
  ChunkedHeader* HeaderConstructor() override;
  void SetupHeader() override;

  // The column (RA chunk) of a record among `raChunks`.
  static long ColumnOf(unsigned char const* record, long raChunks);

  long GetStarsWritten() const { return fStarsWritten; }
  long Get3DStars() const { return static_cast<long>(f3DBlock.size()) / 28; }
  long GetHighProperMotionStars() const { return static_cast<long>(fHighProperMotionBlock.size()) / 28; }

 private:
  // Appends the records of `block` brightest first at the output's position; answers the
  // block's length in bytes.
  long WriteStarBlock(std::vector<unsigned char>& block);
  // The constellation character of an abbreviation (string list 10055), 0 when unknown.
  unsigned char ConstellationCode(LStr255 const& abbreviation) const;

  double fKnownParallax;      // mas
  double fProperMotionSplit;  // mas a year
  long fSplitRaw;             // the split in raw 0.4 mas a year
  long fStarsWritten = 0;
  SInt16 fFaintestWritten = -32768;
  double fMaximumProperMotion = 0.0;  // mas a year
  std::vector<unsigned char> f3DBlock;
  std::vector<unsigned char> fHighProperMotionBlock;
  std::vector<LStr255> fConstellations;  // abbreviations, index 0 = item 1
};
