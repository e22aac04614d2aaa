/*
 * Turns grid corners into window positions, from the cache if possible, else from the tables or
 * the angles. A newly projected corner is cached for the neighbouring chunks that share it. The
 * other operations forward to the base class's sky versions, which call back through the virtual
 * methods here.
 */
#include "projection/TChunker.h"

#include <cmath>

#include "foundation/geometry/TCartesian.h"

TChunker::TChunker(CoordinateSystemEnum system, long nRA, long nDec, LookupTables const* tables,
                   TChunkedDI* dataInterface)
    : TBitMapChunker(system, nRA, nDec, dataInterface) {
  if (tables != nullptr) fLookupTables = *tables;
}

TChunker::~TChunker() = default;

bool TChunker::PickerPoint2Window(long column, long row, FPoint& out) {
  long const c = ReduceColumn(column);
  if (HasWindowPointCache() && row >= 0 && row <= fNumberOfDec) {
    QDPoint const cached = CacheEntry(c, row);
    // A corner that really falls on pixel (0, 0) looks unknown and is simply projected again.
    if (cached.v != 0 || cached.h != 0) {
      out = FPoint(cached.v, cached.h);
      return true;
    }
  }
  TCartesian corner;
  // Row nDec is allowed, so the declination tables need nDec + 1 entries; the reduced column needs
  // just nRA in the others.
  if (fLookupTables.fCosRA != nullptr && fLookupTables.fSinRA != nullptr && fLookupTables.fCosDec != nullptr &&
      fLookupTables.fSinDec != nullptr && row >= 0 && row <= fNumberOfDec) {
    // Not normalised: a unit vector exactly when the tables hold plain cosines and sines.
    corner = TCartesian(fLookupTables.fCosRA[c] * fLookupTables.fCosDec[row],
                        fLookupTables.fSinRA[c] * fLookupTables.fCosDec[row], fLookupTables.fSinDec[row]);
  } else {
    GridPointToDirection(double(c), double(row), corner);
  }
  bool const projected = PointToWindowFloat(corner, out);
  // The limit keeps the 16-bit conversion in range and also rejects NaN. Fractions are dropped,
  // 120.7 becoming 120, so a later call can differ from the first by under a pixel; the selection
  // widens its test area to allow for that.
  if (projected && HasWindowPointCache() && row >= 0 && row <= fNumberOfDec && std::fabs(out.v) < 32767.0f &&
      std::fabs(out.h) < 32767.0f)
    CacheEntry(c, row) = QDPoint(static_cast<SInt16>(out.v), static_cast<SInt16>(out.h));
  return projected;
}

bool TChunker::Window2PickerPoint(FPoint const& where, VPoint& out) { return SkyWindow2PickerPoint(where, out); }

bool TChunker::PointToWindowFloat(TCartesian const& direction, FPoint& out) {
  return SkyPointToWindowFloat(direction, out);
}

bool TChunker::GetPickerPointOnSphereInArea(VRect area, VPoint& seed) {
  return SkyGetPickerPointOnSphereInArea(area, seed);
}
