#pragma once
// The chunk grid of a chunked data interface: a bitmap store whose corners come from the
// interface's cosine and sine tables, and whose corner positions are cached for the frame
// when the selection asks for it.

#include "projection/LookupTables.h"
#include "projection/TBitMapChunker.h"

class TChunker : public TBitMapChunker {
 public:
  // The tables are copied as pointers (not owned); without them corners are computed from
  // their angles.
  TChunker(CoordinateSystemEnum system, long nRA, long nDec, LookupTables const* tables, TChunkedDI* dataInterface);
  ~TChunker() override;

  bool PickerPoint2Window(long column, long row, FPoint& out) override;
  bool Window2PickerPoint(FPoint const& where, VPoint& out) override;
  bool PointToWindowFloat(TCartesian const& direction, FPoint& out) override;
  bool GetPickerPointOnSphereInArea(VRect area, VPoint& seed) override;

  LookupTables const& GetLookupTables() const { return fLookupTables; }

 private:
  LookupTables fLookupTables;
};
