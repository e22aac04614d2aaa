/*
 * Supplies what the chunk stores share: bounds, column wrapping, the conversions between grid, sky
 * and window, and the search for a seed chunk. Window positions go through the projector to a
 * direction and then to a row and column; grid points take the reverse path. The projector is null
 * until SelectChunks sets it, and until then the sky conversions fail. A selection finds its seed
 * first, fills outwards from it through Set, and finally rationalizes the wrapped copies.
 */
#include "projection/TChunkerBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "platform/LException.h"
#include "projection/TProjector.h"

TChunkerBase::TChunkerBase(CoordinateSystemEnum system, long nRA, long nDec, TChunkedDI* dataInterface)
    : fDataInterface(dataInterface),
      fCoordinateSystem(system),
      fNumberOfRa(static_cast<SInt32>(nRA)),
      fNumberOfDec(static_cast<SInt32>(nDec)),
      fNumberOfRaWrapped(static_cast<SInt32>(3 * nRA)) {
  // The sizes come from catalogue file headers: a grid without columns or rows, or one
  // whose wrapped columns do not fit 32 bits, is refused rather than divided by.
  if (nRA < 1 || nDec < 1 || nRA > 0x20000000L || nDec > 0x20000000L) Throw_(paramErr);
  MakeBoundsEmpty();
  fFillStack.reserve(static_cast<std::size_t>(ConstrainInt32ToRange(nDec, 50, 500)));
}

TChunkerBase::~TChunkerBase() = default;

// The reversed extremes let the first GrowBounds take the chunk itself: (30, 5) gives columns 30
// to 31 and rows 5 to 6, the right and bottom edges being exclusive.
void TChunkerBase::MakeBoundsEmpty() { fChunkBounds = VRect(kEmptyLow, kEmptyLow, kEmptyHigh, kEmptyHigh); }

void TChunkerBase::GrowBounds(long column, long row) {
  fChunkBounds.right = static_cast<SInt32>(std::max<long>(fChunkBounds.right, column + 1));
  fChunkBounds.left = static_cast<SInt32>(std::min<long>(fChunkBounds.left, column));
  fChunkBounds.bottom = static_cast<SInt32>(std::max<long>(fChunkBounds.bottom, row + 1));
  fChunkBounds.top = static_cast<SInt32>(std::min<long>(fChunkBounds.top, row));
}

void TChunkerBase::NoteSeedSet(long column, long row) {
  // The column is compared unreduced, so setting another copy of the seed's column does not count.
  // Until the flag is set, IsFillable accepts the seed without testing it.
  if (fSeedReached == 0 && column == fSeedRa && row == fSeedDec) fSeedReached = 1;
}

long TChunkerBase::ReduceColumn(long column) const {
  long const n = fNumberOfRa;
  // The remainder keeps the sign of the column: with 24 columns, -1 gives -1 and becomes 23.
  long c = column % n;
  return c < 0 ? c + n : c;
}

// A cap row answers alike for any column here, whereas IsChunkSet may tie a cap to one column.
bool TChunkerBase::IsChunkSetNoPoleCaps(long column, long row) {
  if (row == 0) return fNorthPoleSet != 0;
  if (row == fNumberOfDec - 1) return fSouthPoleSet != 0;
  return IsChunkSet(column, row);
}

// A store without a cache inherits these empty versions, so SelectChunks can ask for one
// regardless.
void TChunkerBase::SetUpWindowPointCache() {}

void TChunkerBase::TearDownWindowPointCache() {}

void TChunkerBase::RationalizeChunks() {
  long const n = fNumberOfRa;
  long smallest = std::numeric_limits<long>::max();
  long largest = std::numeric_limits<long>::min();
  for (long row = fChunkBounds.top; row < fChunkBounds.bottom; ++row) {
    for (long column = fChunkBounds.left; column < fChunkBounds.right; ++column) {
      long const middle = ReduceColumn(column) + n;
      // With 24 columns, column 3 gives way to 27 if that copy is set. The kept column can lie
      // outside the scanned bounds, which is why the new bounds are gathered from the candidates.
      long const candidate = (middle != column && IsChunkSet(middle, row)) ? middle : column;
      if (!IsChunkSet(candidate, row)) continue;
      long const base = ReduceColumn(candidate);
      // This relies on UnSetChunk clearing just the copy it is given. TBitMapChunker's version
      // clears all three and would lose the kept one, so that class rationalizes its bits itself.
      for (long copy : {base, base + n, base + 2 * n})
        if (copy != candidate) UnSetChunk(copy, row);
      smallest = std::min(smallest, candidate);
      largest = std::max(largest, candidate);
    }
  }
  // Nothing found leaves smallest above largest, and the columns are then marked empty while the
  // rows stay as they were.
  if (smallest <= largest) {
    fChunkBounds.left = static_cast<SInt32>(smallest);
    fChunkBounds.right = static_cast<SInt32>(largest + 1);
  } else {
    fChunkBounds.left = kEmptyLow;
    fChunkBounds.right = kEmptyHigh;
  }
}

void TChunkerBase::XYZ2PickerPoint(TCartesian const& v, VPoint& out) const {
  double const longitude = FullArcTan(v.y, v.x);
  double const latitude = std::atan2(v.z, std::hypot(v.x, v.y));
  long column = static_cast<long>(longitude * fNumberOfRa / k2Pi);
  if (column < 0) column += fNumberOfRa;
  // A longitude a rounding below 2 pi still belongs to the last column.
  if (column >= fNumberOfRa) column = fNumberOfRa - 1;
  // With 12 rows, latitude 0.5 gives 12 x (0.5 - 0.159) = 4.09, so row 4. The south pole gives
  // exactly 12, which the clamp below puts in the last row.
  long row = static_cast<long>(fNumberOfDec * (0.5 - latitude / kPi));
  row = ConstrainInt32ToRange(row, 0, fNumberOfDec - 1);
  out = VPoint(static_cast<SInt32>(row), static_cast<SInt32>(column));
}

// Bisection keeps entries from `high` on below value, and the entry at `low` at least value unless
// `low` is still 0. For {1, 0.5, 0, -0.5} and 0.2, `high` drops to 2, `low` rises to 1, and 1 is
// returned. Entry 0 is never read, and a count of 0 or 1 returns 0.
long TChunkerBase::FindIndex(double value, double const* table, long count) {
  long low = 0;
  long high = count;
  while (high - low > 1) {
    long const middle = (low + high) / 2;
    if (table[middle] < value)
      high = middle;
    else
      low = middle;
  }
  return low;
}

void TChunkerBase::GridPointToDirection(double column, double row, TCartesian& out) const {
  // On a grid of 24 by 12, column 6 and row 3 give longitude 90 and latitude 45 degrees, so the
  // direction (0, 0.707, 0.707).
  double const longitude = column * k2Pi / fNumberOfRa;
  double const latitude = kHalfPi - row * kPi / fNumberOfDec;
  double const c = std::cos(latitude);
  out = TCartesian(c * std::cos(longitude), c * std::sin(longitude), std::sin(latitude));
}

// This bypasses any corner cache, so edge points keep their fractions of a pixel for the
// straightness test in the selection.
bool TChunkerBase::GridPointToWindow(double column, double row, FPoint& out) {
  TCartesian direction;
  GridPointToDirection(column, row, direction);
  return PointToWindowFloat(direction, out);
}

bool TChunkerBase::SkyPointToWindowFloat(TCartesian const& direction, FPoint& out) {
  if (fProjector == nullptr) return false;
  return fProjector->CoordSphere2Window(fCoordinateSystem, direction, out);
}

bool TChunkerBase::SkyPickerPoint2Window(long column, long row, FPoint& out) {
  // The column is not reduced: column nRA is longitude 2 pi, the meridian of column 0.
  TPolar const polar(column * k2Pi / fNumberOfRa, kHalfPi - row * kPi / fNumberOfDec, 1.0);
  return PointToWindowFloat(TCartesian(polar), out);
}

bool TChunkerBase::SkyWindow2PickerPoint(FPoint const& where, VPoint& out) {
  // The result is cleared first so that every failing path returns (0, 0).
  out = VPoint(0, 0);
  if (fProjector == nullptr || !fProjector->WindowOnSphere(where)) return false;
  TCartesian direction;
  fProjector->Window2CoordSphereGuaranteed(fCoordinateSystem, where, direction);
  XYZ2PickerPoint(direction, out);
  out.h = static_cast<SInt32>(ConstrainInt32ToRange(out.h, 0, fNumberOfRaWrapped));
  return true;
}

bool TChunkerBase::SkyGetPickerPointOnSphereInArea(VRect area, VPoint& seed) {
  if (fProjector == nullptr || area.Empty()) return false;
  VRect inset = area;
  inset.Inset(VPoint(1, 1));
  FPoint centre;
  fProjector->GetGeometryCentre(centre);
  // Inside the inset edges the centre itself, else the nearer edge in whole pixels (the
  // bottom or right one on a tie).
  auto place = [](double c, SInt32 low, SInt32 high) -> SInt16 {
    // With edges 1 and 99, a centre at 50.6 gives 50, one at -200 gives 1 and one at 300 gives 99.
    if (c > low && c < high) return static_cast<SInt16>(std::trunc(c));
    double const whole = std::trunc(c);
    return static_cast<SInt16>(std::fabs(whole - high) <= std::fabs(whole - low) ? high : low);
  };
  FPoint where(place(centre.v, inset.top, inset.bottom), place(centre.h, inset.left, inset.right));
  // The virtual call lets a derived grid decide what lies under the point. The retry clamps the
  // centre to the full area, stopping one float step short of the bottom and right edges so that
  // the point stays inside them.
  if (!Window2PickerPoint(where, seed)) {
    // The whole-pixel point inside the inset can miss a sky that only just reaches into the
    // area; the area's own nearest point to the projection centre is on the sky whenever
    // any of the area is.
    auto nearest = [](double c, double low, double high) { return std::clamp(c, low, high); };
    where = FPoint(static_cast<float>(nearest(centre.v, area.top, std::nextafter(float(area.bottom), float(area.top)))),
                   static_cast<float>(nearest(centre.h, area.left, std::nextafter(float(area.right), float(area.left)))));
    if (!Window2PickerPoint(where, seed)) return false;
  }
  // Starting in the middle copy leaves room on both sides: with 24 columns, seed 2 becomes 26, and
  // a fill going west across longitude 0 reaches 23 and 22 without a break.
  seed.h += fNumberOfRa;
  fChunkBounds = VRect(seed.v, seed.h, seed.v + 1, seed.h + 1);
  // Resetting the flag lets the fill accept the seed untested. That matters when the window lies
  // wholly inside one large chunk, whose corners and edges all miss it.
  fSeedReached = 0;
  fSeedRa = seed.h;
  fSeedDec = seed.v;
  return true;
}
