#pragma once
// The division of the celestial sphere of one coordinate system into chunks: nDec rows of
// declination from the north pole to the south pole, each cut into nRA columns of equal
// longitude. The first and last rows are pole caps, each counted as one chunk. Every frame
// a chunker records which chunks meet the window (SelectChunks), so that catalogues read
// and draw, and guides draw across, only those.
//
// Grid coordinates: a chunk is (column, row), column first; a picker point is a VPoint
// with v = row and h = column. Row j covers declinations pi/2 - j pi/nDec down to
// pi/2 - (j + 1) pi/nDec; column i longitudes i 2 pi/nRA up to (i + 1) 2 pi/nRA. Stores
// accept the wrapped columns 0 .. 3 nRA - 1, column c standing for c mod nRA, so that a
// region crossing longitude 0 is one run of columns; after RationalizeChunks each set
// chunk appears under one column only. Picker point (i, j), 0 <= i <= nRA, 0 <= j <= nDec,
// is the corner at longitude i 2 pi/nRA and declination pi/2 - j pi/nDec.
//
// A cap, once the selection is rationalized, reports itself set at one column of the
// bounds only: the multiple of nRA below nRA plus the bounds' left edge.

#include <cstdint>
#include <vector>

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/VPoint.h"
#include "foundation/geometry/VRect.h"
#include "platform/MacTypes.h"

class TChunkedDI;
class TProjector;
class TViewScene;
class TCartesian;

// One entry of the flood fill's span stack.
struct TFillSpan {
  SInt32 fFirst;            // first column of the span (where new runs may start)
  SInt32 fLast;             // last column of the span
  SInt32 fRow;              // row to scan
  SInt32 fParentFirstLess;  // first column of the parent run minus one
  SInt32 fParentRight;      // the column just right of the parent run
  SInt32 fDirection;        // +1 southwards (increasing row), -1 northwards
};

class TChunkerBase {
 public:
  TChunkerBase(CoordinateSystemEnum system, long nRA, long nDec, TChunkedDI* dataInterface);
  virtual ~TChunkerBase();

  TChunkerBase(TChunkerBase const&) = delete;
  TChunkerBase& operator=(TChunkerBase const&) = delete;

  // ---- The store (column, row)
  virtual bool IsChunkSet(long column, long row) = 0;
  // For the cap rows the cap flags, else IsChunkSet.
  virtual bool IsChunkSetNoPoleCaps(long column, long row);
  virtual void SelectAllChunks() = 0;
  // Declinations and longitudes in radians.
  virtual void SelectRectangleOfChunks(double topDec, double bottomDec, double firstLon, double lastLon) = 0;
  virtual void ClearAllChunks() = 0;
  // True when something was cleared.
  virtual bool UnSetChunk(long column, long row) = 0;
  // Keeps each set chunk under one column (the middle copy preferred) and fits the bounds'
  // columns to what is left.
  virtual void RationalizeChunks();
  virtual void SetUpWindowPointCache();
  virtual void TearDownWindowPointCache();
  virtual bool IsSouthPoleSet() { return fSouthPoleSet != 0; }
  virtual bool IsNorthPoleSet() { return fNorthPoleSet != 0; }
  virtual long GetNumberOfRa() { return fNumberOfRa; }
  virtual long GetNumberOfDec() { return fNumberOfDec; }

  // ---- The grid in the window
  // Window position of picker point (column, row); true when it projects.
  virtual bool PickerPoint2Window(long column, long row, FPoint& out) = 0;
  // The chunk under a window position (v = row, h = column 0 .. 3 nRA); false, with
  // (0, 0), off the sphere.
  virtual bool Window2PickerPoint(FPoint const& where, VPoint& out) = 0;
  // Projects a direction of the grid's coordinate system.
  virtual bool PointToWindowFloat(TCartesian const& direction, FPoint& out) = 0;
  // The seed chunk of a selection of `area`; true when one was found.
  virtual bool GetPickerPointOnSphereInArea(VRect area, VPoint& seed) = 0;
  virtual void Set(long column, long row) = 0;

  // The window position of a point of the grid at fractional column and row (the
  // chunker's own surface); the selection follows chunk edges through it.
  virtual bool GridPointToWindow(double column, double row, FPoint& out);
  // The stretches of the grid line (a row when alongRow, else a column, at `fixed`) between
  // `from` and `to` (grid units) whose window positions can lie on the sky, as up to two
  // pairs written to `stretches`; their number. The sky grid answers exactly from the gaze.
  virtual int GetOnSkyStretches(bool alongRow, double fixed, double from, double to, double stretches[4]);

  // ---- Selection
  // Selects the chunks that meet `area` (window coordinates) in the scene's projection.
  void SelectChunks(TViewScene* scene, VRect const& area, bool useCache);
  void SelectChunks(TProjector* projector, VRect const& area, bool useCache);
  void FloodFill(long column, long row);
  // Whether chunk (v = row, h = column) meets the window area of the selection.
  bool IsPickerPointInUpdateRect(VPoint const& chunk);
  // Whether the window segment from a to b meets the selection's window area (edges count
  // as inside).
  bool DoesLineIntersectWindow(FPoint const& a, FPoint const& b) const;
  // Cohen-Sutherland: whether the segment from a to b meets r, edges included.
  static bool SegmentMeetsRect(FPoint a, FPoint b, FRect const& r);

  // The chunk holding the unit vector v of the grid's system (v = row, h = column).
  void XYZ2PickerPoint(TCartesian const& v, VPoint& out) const;
  // For a decreasing table: the last index whose entry is at least value (0 when the first
  // entry is already smaller).
  static long FindIndex(double value, double const* table, long count);

  VRect const& GetChunkBounds() const { return fChunkBounds; }
  CoordinateSystemEnum GetCoordinateSystem() const { return fCoordinateSystem; }
  TProjector* GetProjector() const { return fProjector; }
  TChunkedDI* GetDataInterface() const { return fDataInterface; }
  FRect const& GetWindowRect() const { return fWindowRect; }
  bool IsSeedReached() const { return fSeedReached != 0; }

  static constexpr SInt32 kEmptyLow = 2147483647;
  static constexpr SInt32 kEmptyHigh = -2147483647;

 protected:
  // Empty bounds: top = left = the largest 32-bit value, bottom = right = its negative.
  void MakeBoundsEmpty();
  void GrowBounds(long column, long row);
  // Updates the seed flag when (column, row) is the seed being set.
  void NoteSeedSet(long column, long row);
  long ReduceColumn(long column) const;

  // The shared forms of the sky grid's projection operations.
  bool SkyPickerPoint2Window(long column, long row, FPoint& out);
  bool SkyWindow2PickerPoint(FPoint const& where, VPoint& out);
  bool SkyPointToWindowFloat(TCartesian const& direction, FPoint& out);
  bool SkyGetPickerPointOnSphereInArea(VRect area, VPoint& seed);
  // The unit direction of a fractional grid point.
  void GridPointToDirection(double column, double row, TCartesian& out) const;

  TChunkedDI* fDataInterface;  // not owned
  VRect fChunkBounds;
  TProjector* fProjector = nullptr;  // not owned
  CoordinateSystemEnum fCoordinateSystem;
  SInt32 fNumberOfRa;
  SInt32 fNumberOfDec;
  SInt32 fNumberOfRaWrapped;
  UInt8 fNorthPoleSet = 0;
  UInt8 fSouthPoleSet = 0;
  UInt8 fLabelPlaced = 0;
  FRect fWindowRect;
  UInt8 fSeedReached = 0;
  SInt32 fSeedDec = 0;
  SInt32 fSeedRa = 0;
  // The span stack; starts with room for nDec spans (50 to 500) and grows when a ragged
  // view needs more, so that no span is lost.
  std::vector<TFillSpan> fFillStack;

 private:
  bool IsFillable(long column, long row);
  void FillSpans(long column, long row);
  void PrepareSelectionGeometry();
  bool TestChunk(long column, long row);
  bool EdgeMeetsWindow(bool alongRow, double fixed, double from, double to);
  bool SubdividedEdgeMeetsWindow(bool alongRow, double fixed, double from, double to, FPoint const& a,
                                 FPoint const& b, int depth);
  // After rationalizing: makes the bounds' columns reach the column at which a set cap
  // reports itself.
  void KeepCapsReachable();

  // The selection's geometry: the window area widened by a pixel (corners are cached in
  // whole pixels), the gaze row of the grid's system and the z of the sky's rim.
  FRect fTestRect;
  double fGazeRow[3] = {0.0, 0.0, 1.0};
  double fSkyRimZ = -1.0;
  bool fGeometryReady = false;
  // Per chunk (column mod nRA, row) of the running selection: 0 untested, 1 meets, 2 not.
  std::vector<std::uint8_t> fChunkTests;
  bool fSelecting = false;
};
