/*
 * Works out how many leading terms of each VSOP87 series are needed for each allowed error and
 * time span. The series ranges are checked first, then each amplitude is turned into an estimated
 * truncation error and compared with the allowed levels. The planet overload supplies the mean
 * distance and stores the table in the planet itself.
 */
#include "bodies/StopTermLookUpTable.h"

#include <bit>
#include <cmath>

#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/LException.h"

namespace {

constexpr long kTermBytes = 24;

// Shifting bytes in makes the result independent of the machine's byte order and of p's alignment.
double BigEndianDouble(const UInt8* p) {
  UInt64 bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
  return std::bit_cast<double>(bits);
}

}  // namespace

void ComputeStopTermLookUpTable(const SInt32 (&seriesIndex)[3][6][2], const UInt8* terms, SInt32 termBytes,
                                double meanDistanceAU, SInt32 (&stopTerms)[3][3][5][6]) {
  using P = TStaticVSOP87Planet;
  const long termCount = termBytes / kTermBytes;
  // All ranges are checked before stopTerms is touched, so a throw leaves the old table intact.
  for (int c = 0; c < P::kCoordinates; ++c) {
    for (int p = 0; p < P::kPowers; ++p) {
      const long first = seriesIndex[c][p][0], count = seriesIndex[c][p][1];
      if (first < 0 || count < 0 || first + count > termCount) Throw_(err_BadPlanetRecord);
    }
  }

  for (auto& coordinate : stopTerms)
    for (auto& span : coordinate)
      for (auto& level : span)
        for (SInt32& stop : level) stop = 0;

  for (int span = 0; span < P::kSpans; ++span) {
    const double millennia = P::gVSOPAllowableSinceJ2000[span] / 1000.0;
    for (int c = 0; c < P::kCoordinates; ++c) {
      // The radius vector's terms in AU become an angle at the planet's distance.
      const double scale = (c == 2 && meanDistanceAU > 0.0) ? 1.0 / meanDistanceAU : 1.0;
      for (int p = 0; p < P::kPowers; ++p) {
        const double factor = std::pow(millennia, p);
        const long first = seriesIndex[c][p][0], count = seriesIndex[c][p][1];
        int level = 0;
        for (long k = 0; k < count && level < P::kLevels; ++k) {
          const double a = BigEndianDouble(terms + kTermBytes * (first + k)) * scale;
          // For k = 3, a = 1e-8 and factor 1 this is 2 * 2 * 1e-8 * 206265, about 0.008
          // arcseconds, so a level allowing 0.01 stops at 3. A settled level is not revisited,
          // which relies on amplitudes falling along the series.
          const double error = 2.0 * std::sqrt(double(k + 1)) * a * kArcsecondsPerRadian * factor;
          while (level < P::kLevels && P::gVSOPAllowableError[level] > error) {
            stopTerms[c][span][level][p] = SInt32(k);
            ++level;
          }
        }
        // The last level takes the whole series, whatever the loop found.
        stopTerms[c][span][P::kLevels - 1][p] = SInt32(count);
      }
    }
  }
}

void ComputeStopTermLookUpTable(TStaticVSOP87Planet& planet, const UInt8* planetTerms, SInt32 termBytes) {
  // Without elements the distance of 1 leaves the radius terms unscaled.
  const double meanDistance = planet.fElements ? planet.fElements->GetMeanDistance() : 1.0;
  ComputeStopTermLookUpTable(planet.fSeriesIndex, planetTerms, termBytes, meanDistance, planet.fStopTerms);
}
