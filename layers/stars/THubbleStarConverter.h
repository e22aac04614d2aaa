#pragma once
// Makes a guide-star catalogue file (file type 7) from a text source of stars sorted by
// declination, south to north, one star a line, tab-delimited:
//   1 declination, 2 right ascension (degrees, J2000 equatorial), 3 magnitude,
//   4 object class (0 star, 1 galaxy, ...; 0 to 15), 5 star number within its guide-star
//   region (1 to 16383).
// The region is the one the position lies in. Records are 16-byte THubbleStars, brightest
// first in every chunk.

#include "layers/TDecOrdered.h"

class THubbleStarConverter : public TDecOrdered {
 public:
  static constexpr ExceptionCode kBadLineErr = 502;

  struct Geometry {
    long raChunks;
    long strips;
    long capStrips;
    long raPerMeta;
    long stripsPerMeta;
  };
  // 1 x 1 degree chunks; caps of 3 degrees; meta chunks of 6 degrees by 12 degrees.
  static constexpr Geometry kGuideStarGeometry = {360, 180, 3, 12, 6};

  THubbleStarConverter(LStream* source, long estimatedCount, Geometry const& geometry = kGuideStarGeometry);
  ~THubbleStarConverter() override;

  void SortDecStrip(unsigned char* buffer) override;
  bool Text2Binary(double boundary, LStr255& line, void* record) override;
  short ConvertChunk(QDPoint chunk, ERect const& area) override;
  ChunkedHeader* HeaderConstructor() override;
  void SetupHeader() override;

  long GetStarsWritten() const { return fStarsWritten; }

 private:
  long fStarsWritten = 0;
  SInt16 fFaintestWritten = -32768;
};
