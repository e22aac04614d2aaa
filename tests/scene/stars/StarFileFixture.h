#pragma once
// Small Hipparcos/Tycho star files for the star layer's tests, made by the program's own
// converter from lines of its source format, and the records of a file read back for
// brute-force counts.

#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"

class TMetaChunkedDI;

namespace startest {

struct SourceStar {
  double dec, ra;       // degrees, J2000
  double vmag;          // magnitudes
  double pmRA = 0.0;    // mas a year, mu-alpha cos delta
  double pmDec = 0.0;   // mas a year
  int variability = 0;  // 0 to 3
  int multiplicity = 0;
  std::string name{};   // proper name ("" none)
  double parallax = 0;  // mas; 5 or more puts the star in the file's 3D block
  bool numbered = true;  // false: no HIP number (as the faint stars of the real file)
};

// Random stars spread over the sphere, magnitudes -1 to 9.
std::vector<SourceStar> RandomStars(long count, unsigned seed);
// Converts the stars (in any order) into a star file at the path.
void MakeStarFile(std::string const& path, std::vector<SourceStar> stars);

TCartesian Direction(double raDegrees, double decDegrees);

// Every 28-byte record in the chunks of the file.
std::vector<std::vector<unsigned char>> AllChunkRecords(TMetaChunkedDI& di);

// A layer drawn before the stars that clears the frame to black, so that each frame shows
// only its own stars.
class BlackLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override;
};
class BlackHandler : public TLayerHandler {
 public:
  BlackHandler() : TLayerHandler(100, 100) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new BlackLayer(situation, this); }
};

}  // namespace startest
