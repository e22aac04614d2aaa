// Prints the header of a Hipparcos/Tycho star file and the stars around a direction, read
// chunk by chunk as the program reads them.
//
//   show_star_file <star file> [<right ascension> <declination> [<radius>]]   (degrees)
//
// Without a direction only the header is printed; the radius is 1 degree unless given.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStar.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"

namespace {

struct Found {
  double separation;  // degrees
  // A copy of the star's bytes, so that it does not depend on the chunk's memory once Collect has
  // returned.
  std::vector<unsigned char> record;
};

// The chunk action: keeps the stars within the radius of the direction.
class Collector : public TChunkActionMixin {
 public:
  // The radius comes in degrees and is kept as its cosine, so that Collect can reject a star
  // without an acos. The centre must have length 1.
  Collector(TCartesian const& centre, double radius) : fCentre(centre), fCosRadius(std::cos(radius * kRadiansPerDegree)) {}

  void Collect(void* records, long length, TChunkedLayer*) {
    unsigned char const* bytes = static_cast<unsigned char const*>(records);
    // A rest shorter than one record is left out: a length of two and a half records gives two
    // stars.
    for (long at = 0; at + THTStar::kLength <= length; at += THTStar::kLength) {
      TCartesian direction;
      THTStar::At(bytes + at).GetXYZFloat(direction);
      direction.Normalize();
      const double cosine = direction.GetDotProduct(fCentre);
      // The cosine falls as the angle grows, so a smaller one lies outside; for a radius of 1
      // degree the limit is about 0.99985. Rounding can carry a cosine slightly above 1, where
      // acos gives no number, hence the min below.
      if (cosine < fCosRadius) continue;
      fFound.push_back({std::acos(std::min(1.0, cosine)) / kRadiansPerDegree,
                        std::vector<unsigned char>(bytes + at, bytes + at + THTStar::kLength)});
    }
  }

  std::vector<Found> fFound;

 private:
  TCartesian fCentre;
  double fCosRadius;
};

std::string Text(LStr255 const& text) { return MacRomanToUTF8(text.ConstTextPtr(), text.Length()); }

// The name fields of an auxiliary text: proper name, Bayer (spelled out), Flamsteed,
// constellation.
std::string NameOf(LStr255 const& aux) {
  std::vector<std::string> fields(1);
  // The last 8 bytes are dropped: of a text of length 20, 12 characters are read, and one of 8 or
  // fewer gives only empty fields. Counting starts at 1 because byte 0 of a Pascal string holds
  // its length.
  const long textLength = std::max(0, int(aux.Length()) - 8);  // the trailer is not text
  for (long i = 1; i <= textLength; ++i) {
    const unsigned char c = aux[i];
    if (c == '\t') fields.emplace_back(); else fields.back().push_back(static_cast<char>(c));
  }
  // Pads a short text with empty fields and cuts off surplus ones, so that the indexes 0 to 3
  // below exist.
  fields.resize(4);
  std::string name = MacRomanToUTF8(fields[0]);
  std::string designation;
  if (!fields[1].empty()) {
    // The first byte picks a string of the list: 'a' is 97 and gives string 1. What follows stays
    // as written, so "a2" becomes string 1 followed by "2".
    const int letter = static_cast<unsigned char>(fields[1][0]) - 96;
    designation = Text(LStr255(10057, static_cast<short>(letter))) + fields[1].substr(1);
  } else if (!fields[2].empty()) {
    designation = fields[2];
  }
  if (!designation.empty() && !fields[3].empty()) {
    // Byte 100 gives string 1. The constellation follows only a designation, so a star with just a
    // proper name is returned without it.
    designation += " " + Text(LStr255(10055, static_cast<short>(static_cast<unsigned char>(fields[3][0]) - 99)));
  }
  if (!name.empty() && !designation.empty()) return name + " (" + designation + ")";
  return name.empty() ? designation : name;
}

}  // namespace

int main(int argc, char** argv) {
  // A direction needs both of its numbers, so a file with a right ascension alone is refused.
  if (argc != 2 && argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: show_star_file <star file> [<ra> <dec> [<radius>]]  (degrees)\n");
    return 1;
  }
  try {
    auto stream = std::make_unique<LFileStream>(LFile(argv[1]));
    stream->OpenDataFork(fsRdPerm);
    THTHeader header(stream.get());
    LStr255 name;
    header.GetName(name);
    std::printf("%s: \"%s\", file type %d, index format %d, %ld bytes\n", argv[1], Text(name).c_str(),
                int(header.fFileType), int(header.fIndexFormat), long(stream->GetLength()));
    std::printf("  magnitudes %.2f to %.2f; %d strips by %d chunks; caps of %d strips; meta chunks of %d x %d "
                "(%d rows, %d columns)\n",
                header.fBrightestMagnitude * 0.01, header.fDimmestMagnitude * 0.01, int(header.fDecStrips),
                int(header.fRAChunks), int(header.fCapStrips), int(header.fStripsPerMeta), int(header.fChunksPerMeta),
                int(header.fMetaRows), int(header.fMetaColumns));
    std::printf("  chunk index %d bytes at %d; meta index %d bytes at %d\n", int(header.fIndexSize),
                int(header.fIndexOffset), int(header.fMetaIndexSize), int(header.fMetaIndexOffset));
    std::printf("  names %d bytes at %d; 3D block %d stars at %d; fast stars %d at %d\n", int(header.fAuxSize),
                int(header.fAuxOffset), int(header.f3DSize / THTStar::kLength), int(header.f3DOffset),
                int(header.fHighProperMotionSize / THTStar::kLength), int(header.fHighProperMotionOffset));
    std::printf("  proper-motion split %.1f mas/yr, largest proper motion %.1f mas/yr; magnitude value %.2f, "
                "parallax value %.2f mas\n",
                header.fProperMotionSplit, header.fMaximumProperMotion, header.fMagnitudeValue, header.fParallaxValue);
    if (argc == 2) return 0;

    const double ra = std::atof(argv[2]), dec = std::atof(argv[3]);
    const double radius = argc == 5 ? std::atof(argv[4]) : 1.0;
    // Taken before release, which empties the unique_ptr: the auxiliary reader needs the same
    // stream as the chunk reader. aux is declared after stars and so is destroyed before it.
    LStream* file = stream.get();
    TMetaChunkedDI stars(stream.release(), &header);
    TAuxillaryData aux(header.fAuxSize, header.fAuxOffset, file, 2);
    LookupTables tables;
    stars.GetLookupTables(&tables);
    TChunker chunker(kJ2000Coordinates, stars.GetNumberOfRAChunks(), stars.GetNumberOfStrips(), &tables, &stars);
    // Towards a pole the width in right ascension grows as 1 / cos(dec), and a simple rectangle no
    // longer fits a circle that reaches the pole, so all chunks are selected there and for wide
    // radii. The Collector still tests each star it is given.
    if (std::fabs(dec) + radius >= 80.0 || radius >= 30.0) {
      chunker.SelectAllChunks();
    } else {
      // At declination 60 a radius of 1 degree gives a width of 2. With right ascension 0.5 the
      // range then runs from 358.5 to 2.5: adding 360 before fmod keeps the start from going
      // negative, and a range across 0 has its start greater than its end.
      const double width = radius / std::cos(dec * kRadiansPerDegree);
      chunker.SelectRectangleOfChunks((dec + radius) * kRadiansPerDegree, (dec - radius) * kRadiansPerDegree,
                                      std::fmod(ra - width + 360.0, 360.0) * kRadiansPerDegree,
                                      std::fmod(ra + width + 360.0, 360.0) * kRadiansPerDegree);
    }
    const TCartesian centre(std::cos(dec * kRadiansPerDegree) * std::cos(ra * kRadiansPerDegree),
                            std::cos(dec * kRadiansPerDegree) * std::sin(ra * kRadiansPerDegree), std::sin(dec * kRadiansPerDegree));
    Collector collector(centre, radius);
    stars.TraverseChunks(nullptr, &chunker, static_cast<ChunkAction>(&Collector::Collect), &collector);
    std::sort(collector.fFound.begin(), collector.fFound.end(),
              [](Found const& a, Found const& b) { return a.separation < b.separation; });
    std::printf("%zu stars within %.3f degrees of RA %.5f, Dec %+.5f:\n", collector.fFound.size(), radius, ra, dec);
    std::printf("  %10s %10s %6s %6s %7s %8s %8s %6s  %s\n", "RA", "Dec", "V", "B-V", "plx", "pmRA", "pmDec", "HIP",
                "name");
    for (Found const& found : collector.fFound) {
      const THTStar& star = THTStar::At(found.record.data());
      TCartesian u;
      star.GetXYZFloat(u);
      double starRA = std::atan2(u.y, u.x) / kRadiansPerDegree;
      if (starRA < 0) starRA += 360.0;
      // The stored vector is not normalized here, so z is divided by its length; the clamp keeps a
      // rounding error from leaving the range of asin.
      const double starDec = std::asin(std::clamp(u.z / u.GetLength(), -1.0, 1.0)) / kRadiansPerDegree;
      LStr255 text;
      // Must come before the catalogue numbers and NameOf, which both work on the text filled
      // here.
      star.GetAuxillaryRecord(text, &aux);
      long hip, tyc1, tyc2, tyc3;
      star.GetCatalogueNumbers(text, hip, tyc1, tyc2, tyc3);
      bool bvKnown;
      // bvKnown tells whether the colour exists; an unknown one is printed as 0.00, just like a
      // true zero.
      const double bv = star.GetBMinusV(bvKnown);
      std::printf("  %10.5f %+10.5f %6.2f %6.2f %7.2f %8.1f %8.1f %6ld  %s%s%s\n", starRA, starDec,
                  star.GetMagnitude() * 0.01, bvKnown ? bv : 0.0, star.GetParallaxRaw() * THTStar::kParallaxUnit,
                  star.GetProperMotionRA() * THTStar::kProperMotionUnit,
                  star.GetProperMotionDec() * THTStar::kProperMotionUnit, hip, NameOf(text).c_str(),
                  star.IsMultiple() ? " [multiple]" : "", star.GetVariability() != 0 ? " [variable]" : "");
    }
  } catch (LException const& e) {
    std::fprintf(stderr, "show_star_file: %s cannot be read (error %ld)\n", argv[1], long(e.GetErrorCode()));
    return 1;
  }
  return 0;
}
