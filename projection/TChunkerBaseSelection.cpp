// The selection of the chunks that meet a window area: a seed chunk under the area, then a
// scanline flood fill over the neighbouring chunks whose outline meets the area.
//
// A chunk's outline is followed along its true edges, not the straight chords between its
// corners: a chunk edge projects to a curve (a circle in the stereographic projection) that
// can bulge into the window while its chord stays outside, most of all in narrow views of
// large chunks. Each edge is cut to the stretches that can lie on the sky and subdivided
// until each piece is straight to within a fraction of a pixel.

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "platform/LException.h"
#include "projection/TChunkerBase.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"

namespace {

constexpr std::uint8_t kTestedMeets = 1;
constexpr std::uint8_t kTestedMisses = 2;
constexpr std::uint8_t kTestMask = 3;
constexpr std::uint8_t kFilled = 4;

// A piece of an edge is taken as straight when its midpoint lies this close (pixels) to
// its chord and the chord is no longer than kMaxChord.
constexpr double kStraightTolerance = 0.25;
constexpr double kMaxChord = 64.0;
constexpr int kMaxDepth = 40;
// Corners are cached in whole pixels: the area is widened by one pixel for the tests.
constexpr float kAreaMargin = 1.0f;

struct BoxExtent {
  double top, left, bottom, right;
};

bool Meets(BoxExtent const& box, FRect const& r) {
  return box.left <= r.right && box.right >= r.left && box.top <= r.bottom && box.bottom >= r.top;
}

FRect Widened(FRect r, double by) {
  float const f = static_cast<float>(by);
  r.top -= f;
  r.left -= f;
  r.bottom += f;
  r.right += f;
  return r;
}

bool InsideHalfOpen(FPoint const& p, FRect const& r) {
  return r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right;
}

}  // namespace

void TChunkerBase::SelectChunks(TViewScene* scene, VRect const& area, bool useCache) {
  SelectChunks(scene != nullptr ? scene->GetProjector() : nullptr, area, useCache);
}

void TChunkerBase::SelectChunks(TProjector* projector, VRect const& area, bool useCache) {
  fNorthPoleSet = 0;
  fSouthPoleSet = 0;
  fWindowRect = FRect(area);
  if (fNumberOfRa == 1) {
    SelectAllChunks();
    return;
  }
  struct SelectingFlag {
    bool& flag;
    ~SelectingFlag() { flag = false; }
  } selecting{fSelecting};
  try {
    if (useCache) SetUpWindowPointCache();
    fProjector = projector;
    ClearAllChunks();
    if (fProjector != nullptr) {
      PrepareSelectionGeometry();
      fSelecting = true;
      VPoint seed;
      if (GetPickerPointOnSphereInArea(area, seed)) FloodFill(seed.h, seed.v);
    }
  } catch (LException const&) {
    // A full sparse store or a cache that could not be had: keep what is marked.
  }
  fSelecting = false;
  fChunkBounds.left = std::max<SInt32>(fChunkBounds.left, 0);
  fChunkBounds.right = std::min<SInt32>(fChunkBounds.right, fNumberOfRaWrapped);
  fChunkBounds.top = std::max<SInt32>(fChunkBounds.top, 0);
  fChunkBounds.bottom = std::min<SInt32>(fChunkBounds.bottom, fNumberOfDec);
  RationalizeChunks();
  fNorthPoleSet = fChunkBounds.top == 0;
  fSouthPoleSet = fChunkBounds.bottom == fNumberOfDec;
  KeepCapsReachable();
}

void TChunkerBase::KeepCapsReachable() {
  if (!fNorthPoleSet && !fSouthPoleSet) return;
  long const n = fNumberOfRa;
  if (fChunkBounds.right <= fChunkBounds.left) {
    // Only cap slices were reached: give the cap the middle copy of column 0.
    fChunkBounds.left = static_cast<SInt32>(n);
    fChunkBounds.right = static_cast<SInt32>(n + 1);
    return;
  }
  // A set cap answers at the multiple of nRA in [left, left + nRA); a narrow view inside
  // the cap may have selected slices that do not include it.
  long const left = fChunkBounds.left;
  long const multiple = ((left + n - 1) / n) * n;
  if (multiple >= fChunkBounds.right) fChunkBounds.right = static_cast<SInt32>(multiple + 1);
}

void TChunkerBase::PrepareSelectionGeometry() {
  fGeometryReady = false;
  if (fProjector == nullptr) return;
  fTestRect = Widened(fWindowRect, kAreaMargin);
  TMatrix toGaze;
  fProjector->GetCoord2GazeMatrixFloat(fCoordinateSystem, toGaze);
  fGazeRow[0] = toGaze.m20;
  fGazeRow[1] = toGaze.m21;
  fGazeRow[2] = toGaze.m22;
  // Window points within the sky radius of the projection centre are on the sky; the
  // rim's gaze-sphere z bounds the directions that can reach them.
  FPoint centre;
  fProjector->GetGeometryCentre(centre);
  double const radius = fProjector->GetSkyRadiusPixels();
  TCartesian rim;
  fProjector->Window2GazeSphereGuaranteedInternal(FPoint(static_cast<float>(centre.v + radius), centre.h), rim);
  rim.Normalize();
  fSkyRimZ = rim.z - 1e-6;
  fChunkTests.assign(static_cast<std::size_t>(fNumberOfRa) * static_cast<std::size_t>(fNumberOfDec), 0);
  fGeometryReady = true;
}

bool TChunkerBase::IsFillable(long column, long row) {
  if (fSeedReached == 0 && column == fSeedRa && row == fSeedDec) return true;
  if (column < 0 || column > fNumberOfRaWrapped - 1 || row < 0 || row >= fNumberOfDec) return false;
  if (fSelecting &&
      (fChunkTests[static_cast<std::size_t>(ReduceColumn(column)) * fNumberOfDec + row] & kFilled) != 0)
    return false;
  if (IsChunkSet(column, row)) return false;
  return IsPickerPointInUpdateRect(VPoint(static_cast<SInt32>(row), static_cast<SInt32>(column)));
}

void TChunkerBase::FloodFill(long column, long row) {
  long const lastColumn = fNumberOfRaWrapped - 1;
  auto fill = [this](long x, long y) {
    Set(x, y);
    // A chunk is filled once, under whichever copy of its column the fill met first; the
    // cap rows, which the stores answer from flags that are set only after the fill, are
    // kept from being filled again in the same way.
    if (fSelecting && x >= 0 && y >= 0 && y < fNumberOfDec)
      fChunkTests[static_cast<std::size_t>(ReduceColumn(x)) * fNumberOfDec + y] |= kFilled;
  };
  auto push = [this](long first, long last, long y, long parentFirstLess, long parentRight, long direction) {
    fFillStack.push_back(TFillSpan{static_cast<SInt32>(first), static_cast<SInt32>(last), static_cast<SInt32>(y),
                                   static_cast<SInt32>(parentFirstLess), static_cast<SInt32>(parentRight),
                                   static_cast<SInt32>(direction)});
  };

  fFillStack.clear();
  long xl = column;
  while (IsFillable(xl, row)) {
    fill(xl, row);
    --xl;
  }
  long xr = column + 1;
  while (xr <= lastColumn && IsFillable(xr, row)) {
    fill(xr, row);
    ++xr;
  }
  push(xl, xr, row + 1, xl, xr, 1);
  push(xl, xr, row - 1, xl, xr, -1);

  // The run [start, end - 1] of row y ended: scan on in the direction of travel, and back
  // towards the parent row where the run reaches beyond the parent run. A span pushed back
  // travels the other way, this run its parent: a region that bends back on itself (a U,
  // as a narrow band passing near a pole draws in the grid) is followed up its far arm
  // rather than only one row into it.
  auto pushRun = [&push](long start, long end, TFillSpan const& span) {
    long const y = span.fRow;
    long const d = span.fDirection;
    push(start, end - 1, y + d, start - 1, end, d);
    if (span.fParentRight < end - 1) push(span.fParentRight + 1, end - 1, y - d, start - 1, end, -d);
    if (start < span.fParentFirstLess) push(start, span.fParentFirstLess - 1, y - d, start - 1, end, -d);
  };

  while (!fFillStack.empty()) {
    TFillSpan const span = fFillStack.back();
    fFillStack.pop_back();
    long const y = span.fRow;
    if (y < 0 || y > fNumberOfDec - 1) continue;
    long start = span.fFirst;
    bool open = false;
    if (IsFillable(span.fFirst, y)) {
      fill(span.fFirst, y);
      long x = span.fFirst - 1;
      while (IsFillable(x, y)) {
        fill(x, y);
        --x;
      }
      start = x + 1;
      open = true;
    }
    long x = span.fFirst + 1;
    bool finished = false;
    for (; x <= lastColumn; ++x) {
      if (!open) {
        if (x > span.fLast) {
          finished = true;
          break;
        }
        if (IsFillable(x, y)) {
          fill(x, y);
          start = x;
          open = true;
        }
      } else if (IsFillable(x, y)) {
        fill(x, y);
      } else {
        pushRun(start, x, span);
        open = false;
      }
    }
    if (!finished && open) pushRun(start, x, span);
  }
}

bool TChunkerBase::IsPickerPointInUpdateRect(VPoint const& chunk) {
  if (fProjector == nullptr) return false;
  if (!fGeometryReady) PrepareSelectionGeometry();
  long const row = chunk.v;
  if (row < 0 || row >= fNumberOfDec) return false;
  if (!fSelecting) return TestChunk(chunk.h, row);
  std::uint8_t& state = fChunkTests[static_cast<std::size_t>(ReduceColumn(chunk.h)) * fNumberOfDec + row];
  if ((state & kTestMask) == 0) state |= TestChunk(chunk.h, row) ? kTestedMeets : kTestedMisses;
  return (state & kTestMask) == kTestedMeets;
}

bool TChunkerBase::TestChunk(long column, long row) {
  long const c0 = ReduceColumn(column);
  long const c1 = ReduceColumn(column + 1);
  long const corners[4][2] = {{c0, row}, {c1, row}, {c1, row + 1}, {c0, row + 1}};
  // Interior chunks: the first corner that projects inside the area settles it.
  for (auto const& corner : corners) {
    FPoint p;
    if (PickerPoint2Window(corner[0], corner[1], p) && InsideHalfOpen(p, fTestRect)) return true;
  }
  double const left = double(c0);
  double const right = double(c0 + 1);
  return EdgeMeetsWindow(true, double(row), left, right) || EdgeMeetsWindow(false, right, double(row), row + 1.0) ||
         EdgeMeetsWindow(true, row + 1.0, left, right) || EdgeMeetsWindow(false, left, double(row), row + 1.0);
}

int TChunkerBase::GetOnSkyStretches(bool alongRow, double fixed, double from, double to, double stretches[4]) {
  // Along the line the gaze-sphere z is P cos u + Q sin u + C in the line's angle u
  // (longitude along a row, latitude along a column), and u = base + step t in grid units.
  double p, q, c, base, step;
  if (alongRow) {
    double const latitude = kHalfPi - fixed * kPi / fNumberOfDec;
    double const cl = std::cos(latitude);
    p = cl * fGazeRow[0];
    q = cl * fGazeRow[1];
    c = std::sin(latitude) * fGazeRow[2];
    base = 0.0;
    step = k2Pi / fNumberOfRa;
  } else {
    double const longitude = fixed * k2Pi / fNumberOfRa;
    p = fGazeRow[0] * std::cos(longitude) + fGazeRow[1] * std::sin(longitude);
    q = fGazeRow[2];
    c = 0.0;
    base = kHalfPi;
    step = -kPi / fNumberOfDec;
  }
  double const t0 = std::min(from, to);
  double const t1 = std::max(from, to);
  double const amplitude = std::hypot(p, q);
  double const kappa = amplitude > 1e-15 ? (fSkyRimZ - c) / amplitude : (c >= fSkyRimZ ? -2.0 : 2.0);
  if (kappa <= -1.0) {
    stretches[0] = t0;
    stretches[1] = t1;
    return 1;
  }
  if (kappa > 1.0) return 0;
  double const half = std::acos(kappa);
  double const peak = std::atan2(q, p);
  // The line's range in u, increasing.
  double const ua = base + step * t0;
  double const ub = base + step * t1;
  double const uLow = std::min(ua, ub);
  double const uHigh = std::max(ua, ub);
  int count = 0;
  for (int k = -2; k <= 2; ++k) {
    double const lo = std::max(uLow, peak - half + k * k2Pi);
    double const hi = std::min(uHigh, peak + half + k * k2Pi);
    if (lo > hi) continue;
    if (count == 2) {
      // More than two pieces cannot happen for a line shorter than a turn; stay safe.
      stretches[0] = t0;
      stretches[1] = t1;
      return 1;
    }
    double const ta = (lo - base) / step;
    double const tb = (hi - base) / step;
    stretches[2 * count] = std::clamp(std::min(ta, tb), t0, t1);
    stretches[2 * count + 1] = std::clamp(std::max(ta, tb), t0, t1);
    ++count;
  }
  return count;
}

bool TChunkerBase::EdgeMeetsWindow(bool alongRow, double fixed, double from, double to) {
  double stretches[4];
  int const count = GetOnSkyStretches(alongRow, fixed, from, to, stretches);
  for (int i = 0; i < count; ++i) {
    double const t0 = stretches[2 * i];
    double const t1 = stretches[2 * i + 1];
    FPoint a, b;
    if (alongRow) {
      GridPointToWindow(t0, fixed, a);
      GridPointToWindow(t1, fixed, b);
    } else {
      GridPointToWindow(fixed, t0, a);
      GridPointToWindow(fixed, t1, b);
    }
    if (SubdividedEdgeMeetsWindow(alongRow, fixed, t0, t1, a, b, 0)) return true;
  }
  return false;
}

bool TChunkerBase::SubdividedEdgeMeetsWindow(bool alongRow, double fixed, double from, double to, FPoint const& a,
                                             FPoint const& b, int depth) {
  double const middleT = 0.5 * (from + to);
  FPoint m;
  if (alongRow)
    GridPointToWindow(middleT, fixed, m);
  else
    GridPointToWindow(fixed, middleT, m);
  double const dv = double(b.v) - a.v;
  double const dh = double(b.h) - a.h;
  double const chord = std::hypot(dv, dh);
  double const mv = double(m.v) - a.v;
  double const mh = double(m.h) - a.h;
  double const deviation = chord > 1e-9 ? std::fabs(dv * mh - dh * mv) / chord : std::hypot(mv, mh);
  bool const straight = deviation <= kStraightTolerance && chord <= kMaxChord;
  if (straight || depth >= kMaxDepth) {
    double widen = 2.0 * deviation;
    if (!straight) widen = std::max(widen, 0.5 * chord);
    FRect const r = Widened(fTestRect, widen);
    return SegmentMeetsRect(a, m, r) || SegmentMeetsRect(m, b, r);
  }
  // The piece lies within its three points' box widened by its bulge (a circular arc of at
  // most half a turn stays within half its chord of the chord).
  double const grow = std::max(2.0 * deviation, 0.5 * chord);
  BoxExtent const box{std::min({double(a.v), double(b.v), double(m.v)}) - grow,
                      std::min({double(a.h), double(b.h), double(m.h)}) - grow,
                      std::max({double(a.v), double(b.v), double(m.v)}) + grow,
                      std::max({double(a.h), double(b.h), double(m.h)}) + grow};
  if (!std::isnan(grow) && !Meets(box, fTestRect)) return false;
  return SubdividedEdgeMeetsWindow(alongRow, fixed, from, middleT, a, m, depth + 1) ||
         SubdividedEdgeMeetsWindow(alongRow, fixed, middleT, to, m, b, depth + 1);
}

bool TChunkerBase::DoesLineIntersectWindow(FPoint const& a, FPoint const& b) const {
  return SegmentMeetsRect(a, b, fWindowRect);
}

bool TChunkerBase::SegmentMeetsRect(FPoint a, FPoint b, FRect const& r) {
  short codeA = r.GetTicTacRegion(a);
  short codeB = r.GetTicTacRegion(b);
  // Each pass puts one end on an edge; rounding could in principle keep it from settling,
  // so the passes are bounded and an unsettled segment counts as meeting.
  for (int pass = 0; pass < 16; ++pass) {
    if (codeA == 0 && codeB == 0) return true;
    if (codeA != 0 && (codeA & codeB) != 0) return false;
    float const dv = b.v - a.v;
    float const dh = b.h - a.h;
    bool horizontalMajor;
    float s;
    if (std::fabs(dh) > std::fabs(dv)) {
      s = dv / dh;
      horizontalMajor = true;
    } else if (std::fabs(dh) < std::fabs(dv)) {
      s = dh / dv;
      horizontalMajor = false;
    } else {
      s = ((dh >= 0.0f) == (dv >= 0.0f)) ? 1.0f : -1.0f;
      horizontalMajor = true;
    }
    bool const aOutside = codeA != 0;
    short const code = aOutside ? codeA : codeB;
    FPoint moved;
    if (code & 8 || code & 4) {
      float const edge = (code & 8) ? r.bottom : r.top;
      moved.v = edge;
      moved.h = horizontalMajor ? a.h + (edge - a.v) / s : a.h + s * (edge - a.v);
    } else {
      float const edge = (code & 2) ? r.right : r.left;
      moved.h = edge;
      moved.v = horizontalMajor ? a.v + s * (edge - a.h) : a.v + (edge - a.h) / s;
    }
    if (aOutside) {
      a = moved;
      codeA = r.GetTicTacRegion(a);
    } else {
      b = moved;
      codeB = r.GetTicTacRegion(b);
    }
  }
  return true;
}
