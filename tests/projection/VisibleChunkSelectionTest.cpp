// The selection of the chunks that meet a window area must never miss a chunk of which any
// part is visible there: checked against a brute-force walk over the area's pixels, in
// random views of every projection, and in the views where chunk outlines are hardest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"
#include "projection/TChunker.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TSparseChunker.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

// Whether the chunk (column 0 .. nRA - 1, row) is in the selection as a walker of the
// bounds sees it: a cap once somewhere in the bounds' columns, any other chunk under one
// of the copies of its column.
bool IsSelected(TChunkerBase& chunker, long column, long row) {
  VRect const& b = chunker.GetChunkBounds();
  long const n = chunker.GetNumberOfRa();
  long const last = chunker.GetNumberOfDec() - 1;
  if (row < b.top || row >= b.bottom) return false;
  if (row == 0 || row == last) {
    if (!(row == 0 ? chunker.IsNorthPoleSet() : chunker.IsSouthPoleSet())) return false;
    for (long c = b.left; c < b.right; ++c)
      if (chunker.IsChunkSet(c, row)) return true;
    return false;
  }
  for (long k = 0; k < 3; ++k) {
    long const c = column + k * n;
    if (c >= b.left && c < b.right && chunker.IsChunkSet(c, row)) return true;
  }
  return false;
}

struct Check {
  int samples = 0;
  int misses = 0;
  std::set<std::pair<long, long>> visible;  // (row, column) seen through the area
  std::string firstMiss;
};

// Walks the area's pixels (and its edges more finely) and checks that the chunk behind
// every one on the sky is selected.
Check BruteForce(TChunkerBase& chunker, TProjector& p, VRect const& area, CoordinateSystemEnum system,
                 double step) {
  Check check;
  auto visit = [&](double v, double h) {
    FPoint const where(static_cast<float>(v), static_cast<float>(h));
    if (!p.WindowOnSphere(where)) return;
    TCartesian direction;
    if (!p.Window2CoordSphere(system, where, direction)) return;
    VPoint chunk;
    chunker.XYZ2PickerPoint(direction, chunk);
    ++check.samples;
    check.visible.insert({chunk.v, chunk.h});
    if (!IsSelected(chunker, chunk.h, chunk.v)) {
      if (check.misses++ == 0) {
        std::ostringstream text;
        text << "chunk (column " << chunk.h << ", row " << chunk.v << ") at window (" << v << ", " << h << ")";
        check.firstMiss = text.str();
      }
    }
  };
  for (double v = area.top + 0.5; v < area.bottom; v += step)
    for (double h = area.left + 0.5; h < area.right; h += step) visit(v, h);
  for (double t = 0.0; t <= 1.0; t += 1.0 / 400.0) {
    double const v = area.top + t * (area.bottom - area.top - 0.01);
    double const h = area.left + t * (area.right - area.left - 0.01);
    visit(area.top + 0.01, h);
    visit(area.bottom - 0.01, h);
    visit(v, area.left + 0.01);
    visit(v, area.right - 0.01);
  }
  return check;
}

FPoint Centre(TProjector& p) {
  FPoint c;
  p.GetGeometryCentre(c);
  return c;
}

// After rationalizing, no chunk of the middle rows is set under two columns.
bool EachChunkOnce(TChunkerBase& chunker) {
  VRect const& b = chunker.GetChunkBounds();
  long const n = chunker.GetNumberOfRa();
  for (long row = std::max<long>(b.top, 1); row < std::min<long>(b.bottom, chunker.GetNumberOfDec() - 1); ++row)
    for (long c = 0; c < n; ++c) {
      int copies = 0;
      for (long k = 0; k < 3; ++k)
        if (c + k * n >= b.left && c + k * n < b.right && chunker.IsChunkSet(c + k * n, row)) ++copies;
      if (copies > 1) return false;
    }
  return true;
}

// The number of chunks selected, a cap counting once.
long SelectedCount(TChunkerBase& chunker) {
  long count = 0;
  long const n = chunker.GetNumberOfRa();
  long const last = chunker.GetNumberOfDec() - 1;
  for (long row = 0; row <= last; ++row) {
    if (row == 0 || row == last) {
      count += IsSelected(chunker, 0, row);
      continue;
    }
    for (long c = 0; c < n; ++c) count += IsSelected(chunker, c, row);
  }
  return count;
}

// The visible chunks, a cap counting once.
long VisibleCount(Check const& check, long nDec) {
  bool north = false;
  bool south = false;
  long count = 0;
  for (auto const& chunk : check.visible) {
    if (chunk.first == 0)
      north = true;
    else if (chunk.first == nDec - 1)
      south = true;
    else
      ++count;
  }
  return count + north + south;
}

std::unique_ptr<TChunkerBase> MakeChunker(bool sparse, CoordinateSystemEnum system, long nRA, long nDec,
                                          GridTables const* tables) {
  if (sparse) return std::make_unique<TSparseChunker>(system, nRA, nDec, nullptr);
  return std::make_unique<TChunker>(system, nRA, nDec, &tables->tables, nullptr);
}

// What the random trials draw from.
struct Grid {
  long nRA, nDec;
};
constexpr Grid kGrids[] = {{24, 12}, {36, 18}, {72, 36}, {8, 6}, {5, 3}, {360, 180}, {96, 24}};
constexpr CoordinateSystemEnum kSystems[] = {kJ2000Coordinates, kGalacticCoordinates, kLocalCoordinates,
                                             kJNowCoordinates,  kEclipticCoordinates, kSuperGalacticCoordinates};
constexpr SInt32 kOrientations[] = {cmd_OrientLocal, cmd_OrientEquatorial, cmd_OrientEcliptic, cmd_OrientGalactic,
                                    cmd_OrientSuperGalactic};
constexpr SInt32 kFlips[] = {cmd_FlipNone, cmd_FlipBoth, cmd_FlipVertical, cmd_FlipHorizontal};
constexpr Kind kKinds[] = {Kind::kFlat, Kind::kFisheye, Kind::kCubeFace};

// Selects the chunks that meet `area` and checks the selection against the brute force
// walk: no visible chunk missed, each chunk under one column.
Check SelectAndCheck(TChunkerBase& chunker, SkyView& view, VRect const& area, CoordinateSystemEnum system,
                     bool useCache, double step, std::string const& what) {
  chunker.SelectChunks(&view.scene, area, useCache);
  Check check = BruteForce(chunker, *view.projector, area, system, step);
  // A sparse set holds at most 10001 chunks; past that the selection keeps what it had
  // (the guide layers size their grids to the field so that it never comes to that).
  auto const* sparse = dynamic_cast<TSparseChunker const*>(&chunker);
  bool const full = sparse != nullptr && sparse->GetChunks().size() >= 10001;
  if (!full) {
    EXPECT_EQ(check.misses, 0) << what << ", first miss " << check.firstMiss;
  }
  EXPECT_TRUE(EachChunkOnce(chunker)) << what;
  return check;
}

// The random draws of a trial.
struct Draws {
  std::mt19937 random;
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
};

}  // namespace

TEST(VisibleChunkSelection, RandomViewsMissNoVisibleChunk) {
  ZoomOutAllowed guard;
  Draws draws{std::mt19937(20240611)};
  auto uniform = [&draws](double low, double high) { return draws.Uniform(low, high); };
  auto pick = [&draws](int n) { return draws.Pick(n); };
  long selectedTotal = 0;
  long visibleTotal = 0;
  for (int trial = 0; trial < 400; ++trial) {
    Kind const kind = kKinds[pick(3)];
    // Each draw in a statement of its own: the order of a call's arguments is the compiler's
    // choice, and the trials must be the same views whatever the compiler (these are in the
    // order GCC took them when the trials were first run).
    float const width = static_cast<float>(std::round(uniform(160, 720)));
    float const height = static_cast<float>(std::round(uniform(120, 560)));
    FPoint const size(height, width);
    double const theta = pick(8) == 0 ? (pick(2) ? kHalfPi : -kHalfPi) : uniform(-kHalfPi, kHalfPi);
    double const turn = uniform(0, k2Pi);
    double const date = 2451545.0 + uniform(-30000, 30000);
    SkyView view(kind, size, date, theta, turn);
    view.localizer->SetOrientation(kOrientations[pick(5)]);
    TProjector& p = *view.projector;
    p.SetFlip(kFlips[pick(4)]);
    double smallest = 0.0;
    double largest = 0.0;
    double ignored = 0.0;
    p.PPR2FOV(p.FOV2PPR(std::max(size.v, size.h), kMinimumFieldOfView), smallest, ignored);
    p.GetLargestFOV(largest, ignored, true);
    double const field = std::exp(uniform(std::log(std::max(smallest, 1e-5)), std::log(largest)));
    p.SetFieldOfView(field, field, true);
    VRect area(0, 0, static_cast<SInt32>(size.v), static_cast<SInt32>(size.h));
    if (pick(2)) {
      SInt32 const top = pick(static_cast<int>(size.v) - 20);
      SInt32 const left = pick(static_cast<int>(size.h) - 20);
      SInt32 const right = left + 10 + pick(static_cast<int>(size.h) - left - 10);
      SInt32 const bottom = top + 10 + pick(static_cast<int>(size.v) - top - 10);
      area = VRect(top, left, bottom, right);
    }
    Grid const grid = kGrids[pick(7)];
    CoordinateSystemEnum const system = kSystems[pick(6)];
    bool const sparse = pick(2);
    bool const useCache = !sparse && pick(2);
    GridTables tables(grid.nRA, grid.nDec);
    auto chunker = MakeChunker(sparse, system, grid.nRA, grid.nDec, &tables);
    double const pixels = double(area.bottom - area.top) * (area.right - area.left);
    double const step = std::max(1.0, std::sqrt(pixels / 5000.0));
    std::ostringstream what;
    what << "trial " << trial << ": " << KindName(kind) << " " << size.v << "x" << size.h << " field " << field
         << " flip " << p.GetFlipMode() << " orientation " << view.localizer->GetOrientation() << " system "
         << system << " grid " << grid.nRA << "x" << grid.nDec << (sparse ? " sparse" : " bitmap") << " area ("
         << area.top << ", " << area.left << ", " << area.bottom << ", " << area.right << ")";
    Check const check = SelectAndCheck(*chunker, view, area, system, useCache, step, what.str());
    long const selected = SelectedCount(*chunker);
    long const visible = VisibleCount(check, grid.nDec);
    // Chunks are taken when their outline comes within a pixel or so of the area, so a rim
    // of neighbours may join; where every pixel was walked the count of the chunks seen is
    // exact (less those narrower than a pixel), and the selection stays close to it.
    if (step == 1.0) {
      EXPECT_LE(selected, visible + visible / 2 + 4) << what.str();
    }
    if (std::getenv("CHUNK_STATS")) std::printf("%ld %ld %s\n", selected, visible, what.str().c_str());
    selectedTotal += selected;
    visibleTotal += visible;
  }
  RecordProperty("selected", std::to_string(selectedTotal));
  RecordProperty("visible", std::to_string(visibleTotal));
}

// Narrow bands of the window passing near a pole of the grid's system. Rows near a pole
// are tight circles, which a band can cross twice: its chunks form a U in the grid, and
// wherever the seed falls the fill must reach both arms to their ends.
TEST(VisibleChunkSelection, RandomBandsNearAPoleMissNoVisibleChunk) {
  ZoomOutAllowed guard;
  Draws draws{std::mt19937(20261216)};
  for (int trial = 0; trial < 300; ++trial) {
    Kind const kind = kKinds[draws.Pick(3)];
    int const width = static_cast<int>(std::round(draws.Uniform(160, 720)));
    int const height = static_cast<int>(std::round(draws.Uniform(120, 560)));
    FPoint const size(static_cast<float>(height), static_cast<float>(width));
    SkyView view(kind, size);
    view.localizer->SetOrientation(kOrientations[draws.Pick(5)]);
    TProjector& p = *view.projector;
    p.SetFlip(kFlips[draws.Pick(4)]);
    double smallest = 0.0;
    double largest = 0.0;
    double ignored = 0.0;
    p.PPR2FOV(p.FOV2PPR(std::max(size.v, size.h), kMinimumFieldOfView), smallest, ignored);
    p.GetLargestFOV(largest, ignored, true);
    double const lowest = std::min(largest, std::max(smallest, kRadiansPerDegree));
    double const field = std::exp(draws.Uniform(std::log(lowest), std::log(largest)));
    p.SetFieldOfView(field, field, true);
    Grid const grid = kGrids[draws.Pick(7)];
    CoordinateSystemEnum const system = kSystems[draws.Pick(6)];
    // The gaze within seven tenths of the field from one of the grid's poles.
    double const fromPole = draws.Uniform(0.0, 0.7 * std::min(field, kPi));
    double const latitude = draws.Pick(2) ? kHalfPi - fromPole : fromPole - kHalfPi;
    p.SetGazeVector(system, DirectionFromRaDec(draws.Uniform(0.0, k2Pi), latitude), false);
    // A band 2 to 24 pixels across, along the window's width or its height, at least a
    // third of the window long. Where the pole is in the window the band runs past it at
    // up to 40 pixels, its rows a U; elsewhere it lies anywhere.
    bool const alongWidth = draws.Pick(2);
    int const along = alongWidth ? width : height;
    int const other = alongWidth ? height : width;
    int const thickness = 2 + draws.Pick(23);
    int const length = along / 3 + draws.Pick(along - along / 3 + 1);
    int start = draws.Pick(along - length + 1);
    int offset = draws.Pick(other - thickness + 1);
    FPoint pole;
    if (p.CoordSphere2Window(system, TCartesian(0, 0, latitude > 0 ? 1 : -1), pole) && pole.v >= 0 &&
        pole.v < height && pole.h >= 0 && pole.h < width) {
      double const poleAlong = alongWidth ? pole.h : pole.v;
      double const poleAcross = alongWidth ? pole.v : pole.h;
      int const gap = 1 + draws.Pick(40);
      double const near = draws.Pick(2) ? poleAcross + gap : poleAcross - gap - thickness;
      offset = std::clamp(static_cast<int>(std::lround(near)), 0, other - thickness);
      int const first = std::max(0, static_cast<int>(poleAlong) - length + 1);
      int const last = std::min(along - length, static_cast<int>(poleAlong));
      if (first <= last) start = first + draws.Pick(last - first + 1);
    }
    VRect const area = alongWidth ? VRect(offset, start, offset + thickness, start + length)
                                  : VRect(start, offset, start + length, offset + thickness);
    bool const sparse = draws.Pick(2);
    bool const useCache = !sparse && draws.Pick(2);
    GridTables tables(grid.nRA, grid.nDec);
    auto chunker = MakeChunker(sparse, system, grid.nRA, grid.nDec, &tables);
    std::ostringstream what;
    what << "band " << trial << ": " << KindName(kind) << " " << size.v << "x" << size.h << " field " << field
         << " flip " << p.GetFlipMode() << " orientation " << view.localizer->GetOrientation() << " system "
         << system << " pole " << fromPole << " grid " << grid.nRA << "x" << grid.nDec
         << (sparse ? " sparse" : " bitmap") << (useCache ? " cached" : "") << " area (" << area.top << ", "
         << area.left << ", " << area.bottom << ", " << area.right << ")";
    SelectAndCheck(*chunker, view, area, system, useCache, 1.0, what.str());
  }
}

// A narrow view just north of a declination line in the middle of a 15-degree chunk: the
// chunk south of the line shows in the bottom of the view, though its corners lie far
// outside and the straight chord between the corners of its top edge passes a fifth of a
// degree north of the view. It must be selected by its true, curved edge.
TEST(VisibleChunkSelection, ANarrowViewAcrossACurvedChunkEdge) {
  for (Kind kind : {Kind::kFlat, Kind::kFisheye}) {
    for (bool sparse : {false, true}) {
      SkyView view(kind, FPoint(300, 400));
      view.localizer->SetOrientation(cmd_OrientEquatorial);
      TProjector& p = *view.projector;
      p.SetFieldOfView(0.1 * kRadiansPerDegree, 0.075 * kRadiansPerDegree, true);
      p.SetGazeVector(kJ2000Coordinates, DirectionFromRaDec(7.5 * kRadiansPerDegree, 30.02 * kRadiansPerDegree), false);
      GridTables tables(24, 12);
      auto chunker = MakeChunker(sparse, kJ2000Coordinates, 24, 12, &tables);
      chunker->SelectChunks(&view.scene, VRect(0, 0, 300, 400), false);
      EXPECT_TRUE(IsSelected(*chunker, 0, 3)) << KindName(kind);  // north of 30 degrees: holds the gaze
      EXPECT_TRUE(IsSelected(*chunker, 0, 4)) << KindName(kind);  // south of it
      EXPECT_EQ(SelectedCount(*chunker), 2);
      EXPECT_EQ(BruteForce(*chunker, p, VRect(0, 0, 300, 400), kJ2000Coordinates, 2.0).misses, 0);
    }
  }
}

// A narrow view inside a pole cap that does not contain the pole: the cap is selected and
// a walk of the bounds' columns meets it once.
TEST(VisibleChunkSelection, ANarrowViewInsideAPoleCap) {
  for (bool sparse : {false, true}) {
    for (double dec : {88.0, -88.0}) {
      SkyView view(Kind::kFlat, FPoint(300, 400));
      view.localizer->SetOrientation(cmd_OrientEquatorial);
      TProjector& p = *view.projector;
      p.SetFieldOfView(0.5 * kRadiansPerDegree, 0.4 * kRadiansPerDegree, true);
      p.SetGazeVector(kJ2000Coordinates, DirectionFromRaDec(200 * kRadiansPerDegree, dec * kRadiansPerDegree), false);
      GridTables tables(24, 12);
      auto chunker = MakeChunker(sparse, kJ2000Coordinates, 24, 12, &tables);
      chunker->SelectChunks(&view.scene, VRect(0, 0, 300, 400), false);
      long const row = dec > 0 ? 0 : 11;
      EXPECT_EQ(dec > 0 ? chunker->IsNorthPoleSet() : chunker->IsSouthPoleSet(), true);
      int found = 0;
      for (long c = chunker->GetChunkBounds().left; c < chunker->GetChunkBounds().right; ++c)
        found += chunker->IsChunkSet(c, row);
      EXPECT_EQ(found, 1) << sparse << " " << dec;
      EXPECT_EQ(SelectedCount(*chunker), 1);
    }
  }
}

// A view of the pole marks the cap row, and each chunk around it once.
TEST(VisibleChunkSelection, AViewOfThePole) {
  SkyView view(Kind::kFlat, FPoint(400, 400));
  view.localizer->SetOrientation(cmd_OrientEquatorial);
  view.projector->SetFieldOfView(40 * kRadiansPerDegree, 40 * kRadiansPerDegree, true);
  view.projector->SetGazeVector(kJ2000Coordinates, TCartesian(0, 0, 1), false);
  GridTables tables(24, 12);
  TChunker chunker(kJ2000Coordinates, 24, 12, &tables.tables, nullptr);
  chunker.SelectChunks(&view.scene, VRect(0, 0, 400, 400), true);
  EXPECT_TRUE(chunker.IsNorthPoleSet());
  EXPECT_FALSE(chunker.IsSouthPoleSet());
  EXPECT_EQ(chunker.GetChunkBounds().top, 0);
  EXPECT_EQ(chunker.GetChunkBounds().right - chunker.GetChunkBounds().left, 24);
  int caps = 0;
  for (long c = chunker.GetChunkBounds().left; c < chunker.GetChunkBounds().right; ++c) caps += chunker.IsChunkSet(c, 0);
  EXPECT_EQ(caps, 1);
  for (long c = 0; c < 24; ++c) EXPECT_TRUE(IsSelected(chunker, c, 1)) << c;
  EXPECT_TRUE(EachChunkOnce(chunker));
}

// Centred on longitude 0, the selected columns form one run across the wrap.
TEST(VisibleChunkSelection, AViewAcrossLongitudeZero) {
  for (bool sparse : {false, true}) {
    SkyView view(Kind::kFlat, FPoint(300, 400));
    view.localizer->SetOrientation(cmd_OrientEquatorial);
    view.projector->SetFieldOfView(50 * kRadiansPerDegree, 40 * kRadiansPerDegree, true);
    view.projector->SetGazeVector(kJ2000Coordinates, DirectionFromRaDec(0.0, 0.1), false);
    GridTables tables(24, 12);
    auto chunker = MakeChunker(sparse, kJ2000Coordinates, 24, 12, &tables);
    chunker->SelectChunks(&view.scene, VRect(0, 0, 300, 400), false);
    VRect const& b = chunker->GetChunkBounds();
    EXPECT_LT(b.right - b.left, 24);
    EXPECT_TRUE((b.left < 24 && b.right > 24) || (b.left < 48 && b.right > 48)) << b.left << " " << b.right;
    EXPECT_TRUE(IsSelected(*chunker, 23, 5));
    EXPECT_TRUE(IsSelected(*chunker, 0, 5));
    EXPECT_TRUE(EachChunkOnce(*chunker));
  }
}

// An update rectangle away from the projection centre: the seed is taken on its nearest
// edge; a rectangle off the sky selects nothing.
TEST(VisibleChunkSelection, AnUpdateRectangleAwayFromTheCentre) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.2, 1.0);
  TProjector& p = *view.projector;
  GridTables tables(72, 36);
  TChunker chunker(kLocalCoordinates, 72, 36, &tables.tables, nullptr);
  VRect const corner(10, 700, 40, 790);
  chunker.SelectChunks(&view.scene, corner, false);
  EXPECT_TRUE(chunker.IsSeedReached());
  EXPECT_GT(SelectedCount(chunker), 0);
  EXPECT_EQ(BruteForce(chunker, p, corner, kLocalCoordinates, 1.0).misses, 0);
  // Zoomed out until the sky is a small circle in the middle: the corner is off the sky.
  p.SetPixelsPerRadian(20.0);
  chunker.SelectChunks(&view.scene, corner, false);
  EXPECT_EQ(SelectedCount(chunker), 0);
  EXPECT_FALSE(chunker.IsNorthPoleSet() || chunker.IsSouthPoleSet());
  EXPECT_EQ(chunker.GetChunkBounds().left, TChunkerBase::kEmptyLow);
  // The sky circle (radius 100.3 pixels about (300, 400)) reaches less than a pixel into
  // an area whose inset edge lies off the sky: the sliver's chunk is still found.
  p.SetPixelsPerRadian(100.3 * 0.45);
  ASSERT_EQ(Centre(p), FPoint(300, 400));
  VRect const sliver(250, 500, 350, 600);
  chunker.SelectChunks(&view.scene, sliver, false);
  Check const check = BruteForce(chunker, p, sliver, kLocalCoordinates, 1.0);
  EXPECT_GT(check.samples, 0);
  EXPECT_EQ(check.misses, 0);
  EXPECT_GT(SelectedCount(chunker), 0);
}

TEST(VisibleChunkSelection, ASingleColumnGridIsSelectedWhole) {
  TChunker chunker(kJ2000Coordinates, 1, 6, nullptr, nullptr);
  FakeScene scene;  // no projector: nothing may be projected
  chunker.SelectChunks(&scene, VRect(0, 0, 100, 100), true);
  EXPECT_EQ(chunker.GetProjector(), nullptr);
  EXPECT_FALSE(chunker.HasWindowPointCache());
  EXPECT_TRUE(chunker.IsNorthPoleSet());
  EXPECT_TRUE(chunker.IsSouthPoleSet());
  for (long row = 1; row < 5; ++row) EXPECT_TRUE(chunker.IsChunkSet(0, row));
}

// A chunk whose corners all lie outside a small window but whose edges cross it.
TEST(VisibleChunkSelection, AChunkLargerThanTheWindow) {
  SkyView view(Kind::kCubeFace, FPoint(200, 200));
  view.localizer->SetOrientation(cmd_OrientEquatorial);
  view.projector->SetGazeVector(kJ2000Coordinates, DirectionFromRaDec(0.5, 0.0), false);
  GridTables tables(4, 4);
  TChunker chunker(kJ2000Coordinates, 4, 4, &tables.tables, nullptr);
  chunker.SelectChunks(&view.scene, VRect(90, 90, 110, 110), false);  // around the middle
  // The equator (between rows 1 and 2) runs through the middle of the face.
  EXPECT_TRUE(IsSelected(chunker, 0, 1));
  EXPECT_TRUE(IsSelected(chunker, 0, 2));
  EXPECT_EQ(SelectedCount(chunker), 2);
}

// The window segment tests of the selection work on its window area.
TEST(VisibleChunkSelection, SegmentTestsUseTheSelectionsArea) {
  SkyView view(Kind::kFlat, FPoint(300, 400));
  GridTables tables(24, 12);
  TChunker chunker(kLocalCoordinates, 24, 12, &tables.tables, nullptr);
  chunker.SelectChunks(&view.scene, VRect(10, 20, 110, 220), false);
  EXPECT_EQ(chunker.GetWindowRect(), FRect(10, 20, 110, 220));
  EXPECT_TRUE(chunker.DoesLineIntersectWindow(FPoint(0, 0), FPoint(200, 300)));
  EXPECT_FALSE(chunker.DoesLineIntersectWindow(FPoint(0, 0), FPoint(5, 300)));
}

// A narrow band of the window passing a pole at a few degrees: in the grid it is a U, the
// rows nearest the pole joining two arms that each cross the rows further out. The seed,
// the band's point nearest the window's centre, lies up one arm; the fill must climb the
// other arm to its end too.
TEST(VisibleChunkSelection, ANarrowBandPastAPoleIsFollowedUpBothArms) {
  struct Case {
    Kind kind;
    double fieldDegrees;  // the cube face always shows 90 degrees
    double gazeDec;       // degrees; the pole lies 15 degrees beyond the centre
  };
  Case const cases[] = {{Kind::kFlat, 60, -75},    {Kind::kFlat, 60, 75},      {Kind::kFisheye, 60, -75},
                        {Kind::kFisheye, 60, 75}, {Kind::kCubeFace, 90, -75}, {Kind::kCubeFace, 90, 75}};
  for (Case const& c : cases) {
    for (bool sparse : {false, true}) {
      SkyView view(c.kind, FPoint(300, 400));
      view.localizer->SetOrientation(cmd_OrientEquatorial);
      TProjector& p = *view.projector;
      p.SetFieldOfView(c.fieldDegrees * kRadiansPerDegree, c.fieldDegrees * kRadiansPerDegree, true);
      p.SetGazeVector(kJ2000Coordinates, DirectionFromRaDec(30 * kRadiansPerDegree, c.gazeDec * kRadiansPerDegree),
                      false);
      FPoint pole;
      ASSERT_TRUE(p.CoordSphere2Window(kJ2000Coordinates, TCartesian(0, 0, c.gazeDec > 0 ? 1 : -1), pole));
      FPoint const centre = Centre(p);
      // The pole straight above or below the centre, well inside the window.
      ASSERT_NEAR(pole.h, centre.h, 1.0) << KindName(c.kind);
      ASSERT_GT(std::fabs(pole.v - centre.v), 40.0) << KindName(c.kind);
      ASSERT_TRUE(pole.v > 20 && pole.v < 280) << KindName(c.kind);
      // A band 12 pixels wide from the top of the window to the bottom, 30 pixels beside
      // the pole.
      SInt32 const middle = static_cast<SInt32>(std::lround(centre.h)) + 30;
      VRect const band(0, middle - 6, 300, middle + 6);
      GridTables tables(360, 180);
      auto chunker = MakeChunker(sparse, kJ2000Coordinates, 360, 180, &tables);
      chunker->SelectChunks(&view.scene, band, false);
      Check const check = BruteForce(*chunker, p, band, kJ2000Coordinates, 1.0);
      EXPECT_EQ(check.misses, 0) << KindName(c.kind) << " dec " << c.gazeDec << (sparse ? " sparse" : " bitmap")
                                 << ", first miss " << check.firstMiss;
      EXPECT_TRUE(EachChunkOnce(*chunker));
    }
  }
}
