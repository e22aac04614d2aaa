/*
 * Builds small star files for tests and reads their raw records back. A list of stars, given by
 * the caller or drawn at random, is sorted by declination, written out as tab-separated text and
 * run through the converter into a file. The reading side walks that file's chunks by strip and
 * right ascension and copies out each fixed-length record, so a test can count stars by brute
 * force.
 */
#include "StarFileFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/THTStarConverter.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace startest {

// Unit vector with x towards RA 0, Dec 0 and z towards the north pole; RA 90, Dec 0 gives about
// (0, 1, 0).
TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * M_PI / 180.0, dec = decDegrees * M_PI / 180.0;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

std::vector<SourceStar> RandomStars(long count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<SourceStar> stars;
  for (long i = 0; i < count; ++i) {
    SourceStar star;
    // The arcsine spreads stars evenly by area instead of crowding the poles: a draw of 0.75 gives
    // asin(0.5), 30 degrees, leaving a quarter of the sphere above it.
    star.dec = std::asin(2.0 * unit(random) - 1.0) * 180.0 / M_PI;
    star.ra = 360.0 * unit(random);
    star.vmag = -1.0 + 10.0 * unit(random);
    stars.push_back(star);
  }
  return stars;
}

void MakeStarFile(std::string const& path, std::vector<SourceStar> stars) {
  std::sort(stars.begin(), stars.end(), [](SourceStar const& a, SourceStar const& b) { return a.dec < b.dec; });
  // Source lines: dec, ra, V, B-V, parallax, pmRA, pmDec, HIP, TYC1-3, variability,
  // multiplicity [, proper name, Bayer, Flamsteed, constellation].
  static std::vector<std::string> keep;  // the converter reads the text while it runs
  std::string text;
  long hip = 1;
  for (SourceStar const& s : stars) {
    char line[256];
    char parallax[32] = "";
    if (s.parallax > 0) std::snprintf(parallax, sizeof parallax, "%.2f", s.parallax);
    std::snprintf(line, sizeof line, "%.6f\t%.6f\t%.2f\t0.6\t%s\t%.2f\t%.2f\t%ld\t0\t0\t0\t%d\t%d", s.dec, s.ra,
                  s.vmag, parallax, s.pmRA, s.pmDec, s.numbered ? hip : 0L, s.variability, s.multiplicity);
    // Advances for unnumbered stars too, so a HIP number is the star's rank by declination, not
    // its place in the caller's list.
    ++hip;
    text += line;
    // The three trailing tabs leave Bayer, Flamsteed and constellation empty.
    if (!s.name.empty()) text += "\t" + s.name + "\t\t\t";
    text += "\n";
  }
  keep.push_back(std::move(text));
  std::string& source = keep.back();
  THTStarConverter converter(new LDataStream(source.data(), static_cast<SInt32>(source.size())),
                             static_cast<long>(stars.size()), 5.0, 500.0);
  LFile output(path);
  converter.DoConversion(&output);
}

std::vector<std::vector<unsigned char>> AllChunkRecords(TMetaChunkedDI& di) {
  std::vector<std::vector<unsigned char>> all;
  for (long strip = 0; strip < di.GetNumberOfStrips(); ++strip) {
    for (long ra = 0; ra < di.GetNumberOfRAChunks(); ++ra) {
      // The polar strips keep all their records in chunk 0.
      if ((strip == 0 || strip == di.GetNumberOfStrips() - 1) && ra != 0) continue;
      long offset = 0, length = 0;
      short magnitude = 0;
      di.GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      if (length <= 0) continue;
      auto const* data = reinterpret_cast<unsigned char const*>(di.LoadMetaChunk(di.WhichMetaChunk(ra, strip), nullptr));
      if (data == nullptr) continue;
      // A partial record at the end is dropped: with 28-byte records, a length of 60 yields two.
      for (long at = 0; at + THTStar::kLength <= length; at += THTStar::kLength)
        all.emplace_back(data + offset + at, data + offset + at + THTStar::kLength);
    }
  }
  return all;
}

void BlackLayer::DrawLayer(TScene*, const VRect&, unsigned char) {
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
}

}  // namespace startest
