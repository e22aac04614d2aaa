#pragma once
// Helpers of the catalogue-file tests: a scratch folder, a small test catalogue and its
// converter (a declination-ordered source of "dec, ra, magnitude, id" lines), and the bytes of
// files.

#include <memory>
#include <string>
#include <vector>

#include "layers/TDecOrdered.h"
#include "platform/MacTypes.h"

class LFileStream;
class TMetaChunkedDI;

namespace catalogue_test {

// A scratch folder under the temporary folder, removed with its contents.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  std::string Path(std::string const& name) const { return fPath + "/" + name; }

 private:
  std::string fPath;
};

struct TestStar {
  double dec;      // degrees
  double ra;       // degrees
  int magnitude;   // hundredths
  long id;
};

// The geometry of a test catalogue.
struct Geometry {
  long raChunks;
  long strips;
  long capStrips;
  long raPerMeta;
  long stripsPerMeta;
};

// Test records: id (u32), magnitude (i16, hundredths), 2 bytes 0, right ascension and
// declination (i32, millionths of a degree), then `padding` zero bytes; brightest first in
// each chunk.
class TTestConverter : public TDecOrdered {
 public:
  TTestConverter(LStream* source, long estimatedCount, Geometry const& geometry, long padding = 0);
  void SortDecStrip(unsigned char* buffer) override;
  bool Text2Binary(double boundary, LStr255& line, void* record) override;
  short ConvertChunk(QDPoint chunk, ERect const& area) override;
  long RecordLength() const { return 16 + fPadding; }

 private:
  long fPadding;
};

constexpr long kTestRecord = 16;
TestStar DecodeTestRecord(unsigned char const* record);

// Random stars spread over the sphere, magnitudes -1.00 to 12.00.
std::vector<TestStar> RandomStars(long count, unsigned seed);
// The source lines of the stars, sorted from south to north.
std::string SourceText(std::vector<TestStar> stars);
// Converts the stars into a catalogue file; throws what the conversion throws.
void MakeCatalogue(std::string const& path, std::vector<TestStar> const& stars, Geometry const& geometry,
                   long padding = 0);

std::vector<unsigned char> ReadFileBytes(std::string const& path);
void WriteFileBytes(std::string const& path, std::vector<unsigned char> const& bytes);
// The file open for reading, marker at 0.
std::unique_ptr<LFileStream> OpenForReading(std::string const& path);
// A meta-chunked data interface over the file (mapped when allowed).
std::unique_ptr<TMetaChunkedDI> OpenCatalogue(std::string const& path, bool allowMapping = true);

// The chunk (ra, strip) that a test star belongs to in a grid.
void ChunkOf(TestStar const& star, long raChunks, long strips, long& ra, long& strip);

}  // namespace catalogue_test
