// The guide-star regions of THubbleStar: 24 declination bands of 7.5 degrees, each cut into
// large regions of equal right-ascension width, each large region L cut into d(L) x d(L)
// small regions, numbered 1 to 9537. Large regions 1-366 lie in the northern bands from the
// equator band (12) pole-wards, 367-732 in the southern bands from the equator band (11)
// pole-wards; the first small region of L + 1 is that of L plus d(L)^2.

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/stars/THubbleStar.h"

namespace {

constexpr double kBandHeight = 7.5 * kPi / 180.0;  // radians
constexpr int kBands = 24;
constexpr int kLargeRegions = 732;

// Per band, from the south pole: the number of large regions, the first large region, and
// the depths d(L) of the band's large regions in increasing right ascension, as runs of
// (depth, count).
struct Run {
  unsigned char depth;
  unsigned char count;
};
struct Band {
  signed char regions;
  short firstLarge;
  Run runs[7];
};
constexpr Band kBandTable[kBands] = {
    {3, 730, {{4, 3}}},
    {9, 721, {{4, 9}}},
    {15, 706, {{3, 3}, {4, 11}, {3, 1}}},
    {21, 685, {{3, 4}, {4, 15}, {3, 2}}},
    {27, 658, {{3, 6}, {4, 19}, {3, 2}}},
    {32, 626, {{3, 7}, {4, 22}, {3, 3}}},
    {36, 590, {{3, 8}, {4, 25}, {3, 3}}},
    {40, 550, {{3, 1}, {2, 3}, {3, 5}, {4, 27}, {3, 4}}},
    {43, 507, {{3, 1}, {2, 4}, {3, 4}, {4, 30}, {3, 4}}},
    {45, 462, {{3, 1}, {2, 4}, {3, 4}, {4, 11}, {3, 5}, {4, 16}, {3, 4}}},
    {47, 415, {{3, 1}, {2, 4}, {3, 5}, {4, 10}, {3, 8}, {4, 15}, {3, 4}}},
    {48, 367, {{3, 2}, {2, 2}, {3, 5}, {4, 10}, {3, 10}, {4, 15}, {3, 4}}},
    {48, 1, {{3, 9}, {4, 9}, {3, 12}, {4, 14}, {3, 4}}},
    {47, 49, {{3, 8}, {4, 9}, {3, 13}, {4, 14}, {3, 3}}},
    {45, 96, {{3, 6}, {4, 10}, {3, 5}, {2, 3}, {3, 6}, {4, 13}, {3, 2}}},
    {43, 141, {{3, 4}, {4, 11}, {3, 4}, {2, 5}, {3, 5}, {4, 13}, {3, 1}}},
    {40, 184, {{4, 14}, {3, 4}, {2, 4}, {3, 6}, {4, 12}}},
    {36, 224, {{4, 12}, {3, 4}, {2, 4}, {3, 5}, {4, 11}}},
    {32, 260, {{4, 10}, {3, 5}, {2, 3}, {3, 5}, {4, 9}}},
    {27, 292, {{4, 9}, {3, 10}, {4, 8}}},
    {21, 319, {{4, 7}, {3, 8}, {4, 6}}},
    {15, 340, {{4, 5}, {3, 6}, {4, 4}}},
    {9, 355, {{4, 3}, {3, 3}, {4, 3}}},
    {3, 364, {{4, 3}}},
};

struct RegionTables {
  std::array<signed char, kBands> largeRegionsPerBand{};
  std::array<double, kBands> raWidth{};  // radians
  std::array<short, kBands> firstLargeRegion{};
  std::array<unsigned char, kLargeRegions + 1> depth{};      // by large region; entry 0 is 0
  std::array<short, kLargeRegions + 1> firstSmallRegion{};   // by large region; entry 0 is 0
};

constexpr RegionTables MakeTables() {
  RegionTables t{};
  for (int b = 0; b < kBands; ++b) {
    const Band& band = kBandTable[b];
    t.largeRegionsPerBand[b] = band.regions;
    t.raWidth[b] = 2.0 * kPi / band.regions;
    t.firstLargeRegion[b] = band.firstLarge;
    int large = band.firstLarge;
    for (const Run& run : band.runs) {
      for (int i = 0; i < run.count; ++i) t.depth[large++] = run.depth;
    }
  }
  short first = 1;
  for (int large = 1; large <= kLargeRegions; ++large) {
    t.firstSmallRegion[large] = first;
    first = static_cast<short>(first + t.depth[large] * t.depth[large]);
  }
  return t;
}

constexpr RegionTables kTables = MakeTables();

constexpr bool RunsFillTheirBands() {
  for (const Band& band : kBandTable) {
    int count = 0;
    for (const Run& run : band.runs) count += run.count;
    if (count != band.regions) return false;
  }
  return true;
}
static_assert(RunsFillTheirBands(), "a band's runs do not add up to its large regions");

// The published first small region of each band's first large region checks the runs.
static_assert(kTables.firstSmallRegion[730] == 9490 && kTables.firstSmallRegion[721] == 9346 &&
              kTables.firstSmallRegion[706] == 9134 && kTables.firstSmallRegion[685] == 8840 &&
              kTables.firstSmallRegion[658] == 8464 && kTables.firstSmallRegion[626] == 8022 &&
              kTables.firstSmallRegion[590] == 7523 && kTables.firstSmallRegion[550] == 6989 &&
              kTables.firstSmallRegion[507] == 6412 && kTables.firstSmallRegion[462] == 5838 &&
              kTables.firstSmallRegion[415] == 5260 && kTables.firstSmallRegion[367] == 4663 &&
              kTables.firstSmallRegion[1] == 1 && kTables.firstSmallRegion[49] == 594 &&
              kTables.firstSmallRegion[96] == 1178 && kTables.firstSmallRegion[141] == 1729 &&
              kTables.firstSmallRegion[184] == 2259 && kTables.firstSmallRegion[224] == 2781 &&
              kTables.firstSmallRegion[260] == 3246 && kTables.firstSmallRegion[292] == 3652 &&
              kTables.firstSmallRegion[319] == 4014 && kTables.firstSmallRegion[340] == 4294 &&
              kTables.firstSmallRegion[355] == 4492 && kTables.firstSmallRegion[364] == 4615,
              "guide-star region runs disagree with the published first regions");
static_assert(kTables.firstSmallRegion[732] + 16 - 1 == THubbleStar::kRegions, "the last region is 9537");

}  // namespace

long THubbleStar::HubbleRegionOf(TCartesian const& direction) {
  const double ra = FullArcTan(direction.y, direction.x);  // [0, 2 pi)
  const double dec = std::atan2(direction.z, std::hypot(direction.x, direction.y));
  long band = static_cast<long>((dec + kPi / 2.0) / kBandHeight);
  double edge;  // the band's edge nearer the equator, radians
  if (band < 0) {
    band = 0;
    edge = -82.5 * kPi / 180.0;
  } else if (band > kBands - 1) {
    band = kBands - 1;
    edge = 82.5 * kPi / 180.0;
  } else if (band >= 12) {
    edge = (-90.0 + 7.5 * band) * kPi / 180.0;
  } else {
    edge = (-90.0 + 7.5 * (band + 1)) * kPi / 180.0;
  }
  const std::size_t b = static_cast<std::size_t>(band);
  const long regions = kTables.largeRegionsPerBand[b];
  long k = static_cast<long>(ra / (2.0 * kPi) * regions);
  if (k >= regions) k = regions - 1;
  const std::size_t large = static_cast<std::size_t>(kTables.firstLargeRegion[b] + k);
  const double width = kTables.raWidth[b];
  const double f = std::fabs(edge - dec) / kBandHeight;
  const double g = std::fabs(width * k - ra) / width;
  const long d = kTables.depth[large];
  // At a pole the declination fraction reaches 1: the pole belongs to the band's last row,
  // not to the next large region.
  const long row = std::min(static_cast<long>(f * d), d - 1);
  const long column = std::min(static_cast<long>(g * d), d - 1);
  return kTables.firstSmallRegion[large] + row * d + column;
}

bool THubbleStar::BoundsOfHubbleRegion(long region, double& topDec, double& bottomDec, double& firstLon,
                                       double& lastLon) {
  topDec = bottomDec = firstLon = lastLon = 0.0;
  if (region < 1 || region > kRegions) return false;
  // The large region that holds it: the last whose first small region is not beyond it.
  std::size_t large = 1;
  while (large < kLargeRegions && kTables.firstSmallRegion[large + 1] <= region) ++large;
  std::size_t band = 0;
  for (std::size_t b = 0; b < kBands; ++b) {
    const long first = kTables.firstLargeRegion[b];
    if (long(large) >= first && long(large) < first + kTables.largeRegionsPerBand[b]) band = b;
  }
  const long k = long(large) - kTables.firstLargeRegion[band];
  const long d = kTables.depth[large];
  const long index = region - kTables.firstSmallRegion[large];
  const long row = index / d, column = index % d;
  const double width = kTables.raWidth[band];
  firstLon = width * (k + double(column) / d);
  lastLon = width * (k + double(column + 1) / d);
  // Rows run from the band's edge nearer the equator towards its pole.
  const bool north = band >= 12;
  const double edge = (north ? -90.0 + 7.5 * double(band) : -90.0 + 7.5 * double(band + 1)) * kPi / 180.0;
  const double nearEdge = north ? edge + kBandHeight * row / d : edge - kBandHeight * row / d;
  const double farEdge = north ? edge + kBandHeight * (row + 1) / d : edge - kBandHeight * (row + 1) / d;
  topDec = std::max(nearEdge, farEdge);
  bottomDec = std::min(nearEdge, farEdge);
  return true;
}
