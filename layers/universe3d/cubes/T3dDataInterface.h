#pragma once
// The spatial index of the 3D galaxy layer: a cube of space cut into N x N x N equal cubes,
// each holding the fixed-size records that lie in it. It knows records only as blocks of a
// given size; their positions are passed to it separately.
//
// Each frame the layer asks it for the chunks seen from the viewer: a flood fill from the
// viewer's cube through the visible cubes (each cube tested once, at most 200 levels deep),
// the visible chunks with records sorted nearest first and handed to the layer. A traversal
// allocates nothing: its draw list, visited flags and recursion scratch belong to the store.
//
// Cube (x, y, z) has chunk index (x N + y) N + z and centre ((x + 1/2) s - h, ...), s the
// cube size and h the half extent trunc(N s / 2), kept as a double so that a catalogue
// reaching beyond 2^31 light-years keeps its grid.
//
// Stream form (big-endian, after the attribute arrays of the cache): cube size (double), N,
// coordinate system, total record bytes, record size (int32 each); per chunk its count and
// its records; the record count; the magnitude histogram's bounds (doubles) and bin count;
// the largest record distance (double); the bin counts.

#include <array>
#include <cstddef>
#include <vector>

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "layers/universe3d/cubes/T3dChunkActionMixin.h"
#include "platform/MacTypes.h"

class LStream;
class TLanguageTranslator;
class TViewScene;

class T3dDataInterface {
 public:
  using SortFunction = void (*)(void* records, SInt32 count);
  using ByteOrderHook = void (*)(void* records, SInt32 count, SInt32 command);

  static constexpr int kMaximumDepth = 200;
  static constexpr int kNeighbours = 27;

  // An empty store (no cubes) for a cache to be read into.
  T3dDataInterface();
  // N^3 empty cubes of the size; a magnitude histogram from lowest - 1 to highest + 1 in
  // bins of the step.
  T3dDataInterface(double cubeSize, SInt32 cubesPerAxis, SInt32 recordSize, CoordinateSystemEnum system,
                   double lowestMagnitude, double highestMagnitude, double magnitudeStep);
  ~T3dDataInterface();

  T3dDataInterface(const T3dDataInterface&) = delete;
  T3dDataInterface& operator=(const T3dDataInterface&) = delete;

  // Copies the record into the chunk of its position (outside the grid: the nearest boundary
  // cube), counts its magnitude and keeps the largest distance.
  void AddItem(const TCartesian& position, const void* record, double absoluteMagnitude);
  // Orders the records of every chunk with the sort function (when there is one).
  void SortChunks();

  // Calls the target's operation once per visible chunk with records, nearest first.
  // Positions and the viewer are in the store's frame and unit; the view rectangle in window
  // pixels; cubes whose near side lies beyond the maximum distance are not visible.
  void TraverseVisibleChunks(TViewScene* scene, const VRect& view, const TCartesian& viewer, double maximumDistance,
                             T3dChunkActionMixin* target, T3dChunkAction action);
  bool IsCubeInView(SInt32 x, SInt32 y, SInt32 z, double& outDistance) const;
  void RecursiveMakeDrawList(SInt32 x, SInt32 y, SInt32 z);

  // Items 4 to 9 of the cache file. Reading checks every count and size against the others
  // and against the bytes the stream has left before it allocates; a store that does not
  // fit throws 'asrt', and the caller discards the half-read store.
  void WriteToStream(LStream* stream) const;
  void ReadFromStream(LStream* stream, SInt32 expectedRecordSize);

  void SetSortFunction(SortFunction sort) { fSort = sort; }
  void SetByteOrderHook(ByteOrderHook hook) { fByteOrder = hook; }
  void SetTranslator(TLanguageTranslator* translator);  // owned
  TLanguageTranslator* GetTranslator() const { return fTranslator; }

  // The cube of a position on one axis, clamped to the grid.
  SInt32 CubeOf(double coordinate) const;
  void GetCubeCentre(SInt32 x, SInt32 y, SInt32 z, TCartesian& out) const;

  double GetCubeSize() const { return fCubeSize; }
  SInt32 GetCubesPerAxis() const { return fCubesPerAxis; }
  SInt32 GetCubeCount() const { return fCubeCount; }
  double GetHalfExtent() const { return fHalfExtent; }
  SInt32 GetRecordCount() const { return fRecordCount; }
  SInt32 GetRecordSize() const { return fRecordSize; }
  CoordinateSystemEnum GetCoordinateSystem() const { return fCoordinateSystem; }
  const std::byte* GetChunkRecords(SInt32 chunk) const { return fChunkRecords[static_cast<std::size_t>(chunk)]; }
  SInt32 GetChunkCount(SInt32 chunk) const { return fChunkCounts[static_cast<std::size_t>(chunk)]; }
  double GetLargestDistance() const { return fLargestDistance; }
  double GetHistogramLower() const { return fHistogramLower; }
  double GetHistogramUpper() const { return fHistogramUpper; }
  const std::vector<SInt32>& GetHistogram() const { return fHistogram; }
  SInt32 GetHistogramBin(double magnitude) const;

  // The last traversal: its visible chunks with records, nearest first.
  struct DrawEntry {
    const std::byte* fRecords;
    SInt32 fCount;
    double fDistance;
  };
  SInt32 GetDrawListCount() const { return fDrawListCount; }
  const DrawEntry& GetDrawEntry(SInt32 i) const { return fDrawList[static_cast<std::size_t>(i)]; }
  // Cubes tested in the last traversal.
  SInt32 GetCubesTested() const { return fCubesTested; }

  // The deferred-drawing buffer: the near galaxies of a frame, drawn after the traversal in
  // an order the layer sorts. Its storage (capacity items of the size) is made at the first
  // frame and kept; each frame starts it empty and unsorted. An item that finds it full is
  // dropped: the warned flag is set and the frame's drops counted.
  void StartDeferredBuffer(SInt32 itemSize, SInt32 capacity);
  // Copies the item in; false (dropped) when the buffer is full.
  bool AppendDeferred(const void* item);
  SInt32 GetDeferredCount() const { return fDeferredCount; }
  SInt32 GetDeferredCapacity() const { return fDeferredCapacity; }
  SInt32 GetDeferredDrops() const { return fDeferredDrops; }
  // The items in their present order, for the layer to sort and draw.
  void** GetDeferredItems() { return fDeferredPointers.data(); }
  bool IsDeferredSorted() const { return fDeferredSorted; }
  void SetDeferredSorted(bool sorted) { fDeferredSorted = sorted; }
  bool GetWarned() const { return fWarned; }

 private:
  struct Found {
    SInt32 fChunk;
    SInt32 fX, fY, fZ;
    SInt32 fFound;
  };

  void Allocate();
  void SortDrawList();

  TLanguageTranslator* fTranslator = nullptr;  // owned
  SortFunction fSort = nullptr;
  ByteOrderHook fByteOrder = nullptr;
  double fCubeSize = 0.0;
  double fReciprocal = 0.0;
  SInt32 fCubesPerAxis = 0;
  double fHalfExtent = 0.0;  // a whole number of light-years, beyond 32 bits for the deepest catalogues
  SInt32 fCubeCount = 0;
  CoordinateSystemEnum fCoordinateSystem = kSuperGalacticCoordinates;
  SInt32 fRecordCount = 0;
  std::vector<std::byte*> fChunkRecords;
  std::vector<SInt32> fChunkCounts;
  std::vector<std::vector<std::byte>> fGrownChunks;  // chunks grown record by record
  SInt32 fRecordSize = 0;
  std::vector<DrawEntry> fDrawList;
  SInt32 fDrawListCount = 0;
  std::vector<UInt8> fVisited;
  TViewScene* fScene = nullptr;
  double fMaximumDistance = 0.0;
  TCartesian fViewer;
  float fViewTop = 0, fViewLeft = 0, fViewBottom = 0, fViewRight = 0;
  double fPixelThreshold = 0.0;
  std::vector<std::byte> fBlock;  // all chunks of a store read from a cache
  std::vector<Found> fScratch;    // kMaximumDepth x kNeighbours
  SInt32 fDepth = 0;
  SInt32 fCubesTested = 0;
  std::vector<std::byte> fDeferredStorage;
  std::vector<void*> fDeferredPointers;
  SInt32 fDeferredItemSize = 0;
  SInt32 fDeferredCapacity = 0;
  SInt32 fDeferredCount = 0;
  SInt32 fDeferredDrops = 0;
  bool fDeferredSorted = true;
  bool fWarned = false;
  std::vector<SInt32> fHistogram;
  double fHistogramLower = 0.0;
  double fHistogramUpper = 0.0;
  double fLargestDistance = 0.0;
};
