/*
 * Runs a catalogue text through the real converter and decodes the resulting file into plain
 * objects that tests can compare. Convert writes the file into the scratch folder and returns its
 * path, which is then given to Read. Read takes the header and auxiliary records straight from the
 * file's bytes, but finds the objects through the meta-chunked interface, so both views of the
 * file have to agree.
 */
#include "foundation/geometry/MathUtilities.h"
#include "tests/layers/CustomCatalogueFixture.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "layers/CustBinaryRec.h"
#include "layers/TCustomConverter.h"
#include "layers/TMetaChunkedDI.h"
#include "tests/layers/CatalogueTestFixture.h"

namespace custom_test {

namespace {
}

// The cache folder is made inside fFolder, which therefore has to be constructed before fCache.
CustomCatalogue::CustomCatalogue() : fFolder("custom"), fCache("XDG_CACHE_HOME", fFolder.MakeFolder("cache")) {}

std::string CustomCatalogue::Convert(std::string const& text, std::string const& name) {
  const std::string path = fFolder.PathTo(name + ".cvdata");
  // The stream is laid over the caller's characters, so the text must stay alive until the
  // conversion is done.
  TCustomConverter converter(new LDataStream(const_cast<char*>(text.data()), static_cast<SInt32>(text.size())));
  LFile output(path);
  converter.DoConversion(&output);
  return path;
}

Converted CustomCatalogue::Read(std::string const& path) const {
  Converted result;
  const std::vector<unsigned char> bytes = catalogue_test::ReadFileBytes(path);
  {
    LDataStream stream(const_cast<unsigned char*>(bytes.data()), static_cast<SInt32>(bytes.size()));
    result.header = std::make_unique<CustomHeader>(&stream);
  }
  CustomHeader const& header = *result.header;
  // Mapping is turned off, so the blocks are loaded by reading the file.
  std::unique_ptr<TMetaChunkedDI> di = catalogue_test::OpenCatalogue(path, false);
  for (long ra = 0; ra < header.fRAChunks; ++ra) {
    for (long strip = 0; strip < header.fDecStrips; ++strip) {
      // The first and last strips are polar caps with a single chunk at ra 0. A grid of 12 x 10 is
      // therefore visited as 2 + 8 x 12 = 98 chunks, and no cap is read twice.
      if ((strip == 0 || strip == header.fDecStrips - 1) && ra != 0) continue;
      long offset = -1, length = -1;
      short magnitude = 0;
      di->GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      if (length <= 0) continue;
      char* block = di->LoadMetaChunk(di->WhichMetaChunk(ra, strip), nullptr);
      // The step is the record's length in the file, and a remainder too short for a whole record
      // is not decoded.
      for (long at = 0; at + CustBinaryRec::kFileLength <= length; at += CustBinaryRec::kFileLength) {
        // A record in memory has its own length, kLength. The buffer starts as zeros, so whatever
        // the file does not supply stays 0.
        unsigned char record[CustBinaryRec::kLength] = {};
        std::copy_n(reinterpret_cast<unsigned char*>(block) + offset + at, CustBinaryRec::kFileLength, record);
        CustBinaryRec const& r = CustBinaryRec::At(record);
        Object o{};
        o.raChunk = ra;
        o.strip = strip;
        // The direction is stored as integers, and dividing by 2^31 - 1 brings each component into
        // about -1 to 1.
        const double x = r.GetX() / 2147483647.0, y = r.GetY() / 2147483647.0, z = r.GetZ() / 2147483647.0;
        // Rounding can push the quotient slightly past 1, where asin gives NaN, hence the clamp.
        o.dec = std::asin(std::fmax(-1.0, std::fmin(1.0, z / std::sqrt(x * x + y * y + z * z)))) / kRadiansPerDegree;
        o.ra = std::atan2(y, x) / kRadiansPerDegree;
        // atan2 gives -180 to 180 degrees, so -90 becomes 270.
        if (o.ra < 0) o.ra += 360.0;
        o.identifier = r.GetIdentifier();
        o.labelField = r.GetLabelField();
        o.type = r.GetType();
        o.magnitude = r.GetMagnitude();
        o.firstSize = r.GetFirstSize();
        o.secondSize = r.GetSecondSize();
        o.angle = r.GetAngle();
        o.offsetInChunk = at;
        // -999 marks an object without an auxiliary record. Any other locator is a byte offset
        // from the start of the auxiliary block.
        const long locator = r.GetLocator();
        o.hasAux = locator != -999;
        if (o.hasAux) {
          // The record holds a 32-bit object offset, two 16-bit chunk coordinates, a 16-bit text
          // length at 8 and the text itself from 10.
          unsigned char const* aux = bytes.data() + header.fAuxOffset + locator;
          o.auxOffset = GetBigEndianS32(aux);
          o.auxRAChunk = GetBigEndianU16(aux + 4);
          o.auxStrip = GetBigEndianU16(aux + 6);
          o.auxText.assign(reinterpret_cast<char const*>(aux) + 10, GetBigEndianU16(aux + 8));
        }
        result.objects.push_back(o);
      }
    }
  }
  return result;
}

}  // namespace custom_test
