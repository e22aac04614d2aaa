// Prints a custom catalogue file's header and the objects within a radius of a direction,
// with their designations, magnitudes, sizes and auxiliary texts.
//
//   show_custom_catalogue <catalogue file> <right ascension, degrees> <declination, degrees> [radius, degrees]
//   show_custom_catalogue <catalogue file> --list
// The second form prints every record, chunk by chunk in file order, tab-separated: RA chunk,
// strip, designation, right ascension and declination (degrees), magnitude (hundredths, -9999
// none), type, first and second size and angle (radians, -999 none), auxiliary text.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/CustBinaryRec.h"
#include "layers/CustomHeader.h"
#include "layers/TMetaChunkedDI.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"

namespace {

std::string Text(LStr255 const& s) { return MacRomanToUTF8(s.ConstTextPtr(), s.Length()); }

// The absent size is a marker, not a measure, so it is caught before the division. Other sizes are
// shown in arcminutes: 0.0029089 radians gives 10.00'.
std::string SizeText(float radians) {
  if (radians == CustBinaryRec::kNotGiven) return "-";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f'", radians / kArcminute);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  // The second argument is looked at when there are exactly two; a lone argument other than --list
  // falls through to the usage text.
  const bool list = argc == 3 && std::string(argv[2]) == "--list";
  if (argc != 4 && argc != 5 && !list) {
    std::fprintf(stderr, "usage: show_custom_catalogue <catalogue file> <ra deg> <dec deg> [radius deg]\n");
    return 1;
  }
  // A file that cannot be opened gives an empty vector, which the length test below turns away.
  // The bytes stay in memory to the end, because the auxiliary texts are taken from them, while
  // the chunks are read through a stream of their own.
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length is tested first: bytes[0] and the header's fields may be read only if a whole
  // header is there.
  if (bytes.size() < static_cast<std::size_t>(CustomHeader::kLength) || bytes[0] != CustomHeader::kFileType) {
    std::fprintf(stderr, "show_custom_catalogue: %s is no custom catalogue file\n", argv[1]);
    return 1;
  }
  LDataStream headerStream(const_cast<unsigned char*>(bytes.data()), static_cast<SInt32>(bytes.size()));
  const CustomHeader header(&headerStream);
  // The locator arithmetic further down relies on this test. It checks locators against the
  // block's size alone, so the block itself must lie within the bytes read.
  if (!header.AuxBlockFits(static_cast<SInt64>(bytes.size()))) {
    std::fprintf(stderr, "show_custom_catalogue: the auxiliary block lies outside the file\n");
    return 1;
  }
  LStr255 s;
  header.GetName(s);
  std::printf("name: %s\n", Text(s).c_str());
  header.GetDescription(s);
  std::printf("description: %s\n", Text(s).c_str());
  std::printf("layer %d, drawing order %d, option group %u, default magnitude %.2f, always loaded %d\n",
              int(header.fLayerID), int(header.fDrawingOrder), unsigned(header.fOptionGroup),
              header.fMagnitudeLimit / 100.0, int(header.fFlag));
  std::printf("grid: %d strips of %d chunks, %d cap strips; auxiliary block %d bytes at %d\n", int(header.fDecStrips),
              int(header.fRAChunks), int(header.fCapStrips), int(header.fAuxSize), int(header.fAuxOffset));
  std::printf("default size %s, largest size %s\n", SizeText(static_cast<float>(header.fDefaultSize)).c_str(),
              SizeText(static_cast<float>(header.fLargestSize)).c_str());
  for (int k = 0; k < CustomHeader::kFields; ++k) {
    LStr255 prefix, label;
    header.GetFieldPrefix(k, prefix);
    header.GetFieldLabel(k, label);
    if (prefix.Length() > 0 || label.Length() > 0) {
      std::printf("field %d: prefix \"%s\", label \"%s\"\n", k, Text(prefix).c_str(), Text(label).c_str());
    }
  }
  for (int k = 0; k < CustomHeader::kTypes; ++k) {
    header.GetTypeName(k, s);
    // A type whose name is just its own number counts as unnamed: type 7 called "7" is not listed.
    if (Text(s) == std::to_string(k)) continue;
    RGBColor const& c = header.fTypeColours[k];
    std::printf("type %d: %s (colour %04x %04x %04x)\n", k, Text(s).c_str(), c.red, c.green, c.blue);
  }

  // In list mode argv[2] is the option and there is no argv[3], so neither may be parsed; the
  // direction is then a dummy.
  const double ra0 = list ? 0.0 : std::atof(argv[2]) * kRadiansPerDegree, dec0 = list ? 0.0 : std::atof(argv[3]) * kRadiansPerDegree;
  // acos gives at most pi, about 3.14, so a radius of 4 radians lets every separation through and
  // the list needs no branch of its own in the distance test.
  const double radius = list ? 4.0 : (argc == 5 ? std::atof(argv[4]) : 1.0) * kRadiansPerDegree;
  // The gaze direction as a unit vector, so that its dot product with an object's unit vector is
  // the cosine of their separation.
  const double cx = std::cos(dec0) * std::cos(ra0), cy = std::cos(dec0) * std::sin(ra0), cz = std::sin(dec0);
  if (!list) std::printf("objects within %.3f deg of RA %.4f, Dec %.4f:\n", radius / kRadiansPerDegree, ra0 / kRadiansPerDegree, dec0 / kRadiansPerDegree);

  try {
    auto stream = std::make_unique<LFileStream>(LFile(std::string(argv[1])));
    stream->OpenDataFork(fsRdPerm);
    // The header is declared before di, which is given its address, and so is destroyed after it.
    // The stream is released once both constructors have returned; if one of them throws, the
    // unique_ptr still destroys it.
    MetaChunkedHeader meta(stream.get());
    TMetaChunkedDI di(stream.get(), &meta, false);
    stream.release();
    for (long ra = 0; ra < meta.fRAChunks; ++ra) {
      for (long strip = 0; strip < meta.fDecStrips; ++strip) {
        // The strips at both ends are visited as a single chunk each, under RA chunk 0; going on
        // would print their records again for each RA chunk. A grid of 10 strips by 12 chunks
        // gives 8 x 12 + 2 = 98 visits.
        if ((strip == 0 || strip == meta.fDecStrips - 1) && ra != 0) continue;
        // The starting length of -1 makes a chunk be skipped if the call leaves it unset, just as
        // an empty one is.
        long offset = -1, length = -1;
        short brightest = 0;
        di.GetChunkInfo(ra, strip, nullptr, offset, length, brightest);
        if (length <= 0) continue;
        // A block can hold several chunks; offset is where this one begins in it, counted from the
        // start of the block.
        char const* block = di.LoadMetaChunk(di.WhichMetaChunk(ra, strip), nullptr);
        // Only whole records are taken. If a record had 40 bytes, a chunk of 100 would give those
        // at 0 and 40, and the last 20 bytes would be passed over.
        for (long at = 0; at + CustBinaryRec::kFileLength <= length; at += CustBinaryRec::kFileLength) {
          // The file's record is copied into a zeroed buffer of the length CustBinaryRec works on,
          // so what the file does not supply reads as zero.
          unsigned char record[CustBinaryRec::kLength] = {};
          std::copy_n(reinterpret_cast<unsigned char const*>(block) + offset + at, CustBinaryRec::kFileLength, record);
          CustBinaryRec const& r = CustBinaryRec::At(record);
          // The coordinates are stored as 32-bit integers; dividing by the largest of them, 2^31 -
          // 1, brings them to about -1 to 1.
          const double x = r.GetX() / 2147483647.0, y = r.GetY() / 2147483647.0, z = r.GetZ() / 2147483647.0;
          const double norm = std::sqrt(x * x + y * y + z * z);
          // Rounding can carry the cosine of an object right at the centre slightly past 1, where
          // acos has no value; hence the clamp.
          const double separation = std::acos(std::fmax(-1.0, std::fmin(1.0, (x * cx + y * cy + z * cz) / norm)));
          if (separation > radius) continue;
          double raDeg = std::atan2(y, x) / kRadiansPerDegree;
          // atan2 gives -180 to 180 degrees; -90 becomes 270.
          if (raDeg < 0) raDeg += 360.0;
          const double decDeg = std::asin(z / norm) / kRadiansPerDegree;
          LStr255 prefix;
          // The record holds a number and the index of a label field; the header's prefix for that
          // field completes the designation, as "NGC" and 7000 give NGC7000.
          header.GetFieldPrefix(r.GetLabelField(), prefix);
          std::string aux;
          const SInt32 locator = r.GetLocator();
          // An entry has 10 bytes ahead of its text, which must lie inside the block. In a block
          // of 100 bytes, locator 90 passes with an empty text and 91 is ignored.
          if (locator != -999 && locator >= 0 && locator + 10 <= header.fAuxSize) {
            unsigned char const* p = bytes.data() + header.fAuxOffset + locator;
            // The text's length is the big-endian 16-bit number at byte 8. It is cut to what the
            // block still holds: at locator 60 of 100 bytes, a stored length of 50 becomes 30.
            const long textLength = std::min<long>(GetBigEndianU16(p + 8), header.fAuxSize - locator - 10);
            aux = MacRomanToUTF8(p + 10, static_cast<std::size_t>(textLength));
            // A tab inside the text would split the last column of the tab-separated list.
            for (char& c : aux) {
              if (c == '\t') c = '|';
            }
          }
          // The list gives the stored values, markers for absent ones included, so that a reader
          // can tell them apart; the other form turns them into "-".
          if (list) {
            std::printf("%ld\t%ld\t%s%d\t%.9f\t%.9f\t%d\t%d\t%.9g\t%.9g\t%.9g\t%s\n", ra, strip, Text(prefix).c_str(),
                        int(r.GetIdentifier()), raDeg, decDeg, int(r.GetMagnitude()), int(r.GetType()),
                        r.GetFirstSize(), r.GetSecondSize(), r.GetAngle(), aux.c_str());
            continue;
          }
          char magnitude[16] = "-";
          if (r.GetMagnitude() != -9999) std::snprintf(magnitude, sizeof magnitude, "%.2f", r.GetMagnitude() / 100.0);
          std::printf("  %s%d  RA %9.5f Dec %+9.5f  mag %5s  type %2d  size %s x %s  angle %s  sep %.3f deg  [%s]\n",
                      Text(prefix).c_str(), int(r.GetIdentifier()), raDeg, decDeg, magnitude, int(r.GetType()),
                      SizeText(r.GetFirstSize()).c_str(), SizeText(r.GetSecondSize()).c_str(),
                      r.GetAngle() == CustBinaryRec::kNotGiven ? "-"
                                                               : (std::to_string(std::lround(r.GetAngle() / kRadiansPerDegree)) + " deg").c_str(),
                      separation / kRadiansPerDegree, aux.c_str());
        }
      }
    }
  } catch (LException const& e) {
    std::fprintf(stderr, "show_custom_catalogue: cannot read the chunks (error %d)\n", int(e.GetErrorCode()));
    return 1;
  }
  return 0;
}
