#pragma once
// The base of the layers that draw chunked catalogues (stars, custom catalogues,
// constellations). It holds one chunker per data interface, kept in ascending order of the
// interfaces' brightest magnitude, and each frame lets every chunker select the chunks that
// meet the window and lets the derived layer draw them:
//
//   1. for each chunker whose interface is not fainter than the sky's limiting magnitude:
//      select the chunks (over the window widened by the interface) and DrawChunks;
//   2. free memory of the meta-chunked interfaces when the first pass left bytes to load;
//   3. DrawMoreChunks for the same chunkers (what had to wait for memory);
//   4. release the chunkers' window-point caches.
//
// Picking and the list of nearby objects work the same way over a small square about the
// mouse. The record layouts belong to the catalogues: the derived layers walk a chunk's
// records with WalkBrightestFirst down to GetDimmestToDraw, and hand the walks to the data
// interfaces through TraverseForDrawing and TraverseDeferred.
//
// The layer finds the scene's projector through the sky-drawing services that the sky view
// installs, and the sky's limit through TSkyLimitSource. Window points are FPoint (v down,
// h right, pixels); radii are radians; magnitudes hundredths of a magnitude.

#include <memory>
#include <vector>

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "layers/TChunkActionMixin.h"
#include "layers/TLayer.h"

class LView;
class TChunkedDI;
class TChunkerBase;
class TProjector;

class TChunkedLayer : public TChunkActionMixin, public TLayer {
 public:
  // Bytes still to load above which the memory budget applies (while some meta-chunked
  // interface cannot map its file and virtual memory is on).
  static constexpr long kBudgetThreshold = 149999;
  static constexpr long kBudgetHeadroom = 1000000;

  // `selectable` 0: picking and the nearby lists answer nothing.
  TChunkedLayer(TSituation* situation, TLayerHandler* handler, CoordinateSystemEnum system, unsigned char selectable);
  // Deletes every chunker (the data interfaces belong to the handler).
  ~TChunkedLayer() override;

  // Takes the chunker over; it goes before the first listed chunker that has no interface
  // or whose interface's brightest magnitude is not smaller than its own (a chunker
  // without an interface, and one fainter than all, goes last).
  void AddChunker(TChunkerBase* chunker);
  // A bitmap chunker over the interface's grid and tables in the layer's coordinate
  // system, added as above.
  void AddChunkerFor(TChunkedDI* dataInterface);

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  // The sky's limiting magnitude: what the background layer computed in its last drawing,
  // 32767 when it imposes no limit. Interfaces fainter than it are neither drawn nor picked.
  virtual SInt16 GetLimitingMagnitude();
  // The chunks the chunker selected: the derived layer draws what is at hand.
  virtual void DrawChunks(TChunkerBase* chunker, TScene* scene) = 0;
  // After the memory step: what the first pass had to leave. Nothing here.
  virtual void DrawMoreChunks(TChunkerBase* chunker, TScene* scene);

  // The nearest object within `radius` (radians) of the window point, owned by the caller;
  // null when none, when the layer is not selectable, or when it is hidden and `force` is 0.
  TSelection* GetClosest(TScene* scene, FPoint point, double radius, unsigned char force) override;
  // Appends the objects within `radius` of the point; nothing for a hidden layer.
  void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) override;
  // The best candidate among the chunks the chunker selected. Null here.
  virtual TSelection* GetClosestInChunks(TChunkerBase* chunker, FPoint point, double radius);
  // Appends the objects of the selected chunks near the point. Nothing here.
  virtual void GetClosestObjectsInChunks(TSelectionList* list, TChunkerBase* chunker, FPoint point, double radius);

  void DrawDebugInfo() override;
  void UpdateDebuggingViews() override;

  // Whether the second candidate should replace the first as the object nearest the
  // pointer, from their angular distances (radians) and magnitudes at the scene's scale: a
  // kept candidate a radian or more away loses to a nearer one; within two pixels of each
  // other the brighter wins (the kept one on a tie); beyond that the new one wins only when
  // it is more than two pixels nearer.
  static bool IsCloserCandidate(double keptDistance, double keptMagnitude, double newDistance, double newMagnitude,
                                double pixelsPerRadian);

  // The scene's projector, through the sky-drawing services; null without a sky view.
  static TProjector* GetSceneProjector(TScene* scene);

  std::vector<TChunkerBase*> GetChunkers() const;
  CoordinateSystemEnum GetCoordinateSystem() const { return fCoordinateSystem; }
  bool IsSelectable() const { return fSelectable != 0; }
  void SetWindowPointCache(bool on) { fWindowPointCache = on ? 1 : 0; }
  void SetDebuggingView(LView* view) { fDebuggingView = view; }
  // The last frame's figures.
  long GetBytesToLoad() const { return fBytesToLoad; }
  long GetMemoryUsed() const { return fMemoryUsed; }
  long GetMetaChunksLoaded() const { return fMetaChunksLoaded; }
  long GetMetaChunksReused() const { return fMetaChunksReused; }
  double GetPickerTime() const { return fPickerTime; }  // milliseconds
  double GetDrawTime() const { return fDrawTime; }      // milliseconds
  // The meta-chunked interfaces count what they found in memory and what they read.
  void AddMetaChunkReused() { ++fMetaChunksReused; }
  void AddMetaChunkLoaded(long bytes) {
    ++fMetaChunksLoaded;
    fMemoryUsed += bytes;
  }

 protected:
  // The dimmest magnitude to draw in the scene this frame: the option set's answer when it
  // is a magnitude limit source, else the view's default magnitude (32767 without a
  // projector).
  SInt16 GetDimmestToDraw(TScene* scene);
  // Drawing's first pass over the chunker's selection: a meta-chunked interface draws what
  // is in memory and the bytes it had to defer are added to the bytes to load; any other
  // interface draws every selected chunk.
  void TraverseForDrawing(TChunkerBase* chunker, ChunkAction action, TChunkActionMixin* target);
  // Drawing's second pass: a meta-chunked interface draws what the first pass deferred.
  void TraverseDeferred(TChunkerBase* chunker, ChunkAction action, TChunkActionMixin* target);

  // What the base needs of a picked candidate until the selection objects exist: its
  // angular distance from the picked point (radians) and its magnitude; 0 and 0 here, so
  // that the first candidate found is kept unless a later one is markedly nearer.
  virtual void DescribeCandidate(TSelection* candidate, TScene* scene, double& distance, double& magnitude);
  // Deletes a candidate that lost; the layer that made it knows its kind.
  virtual void DisposeCandidate(TSelection* candidate) = 0;

  CoordinateSystemEnum fCoordinateSystem;
  std::vector<std::unique_ptr<TChunkerBase>> fChunkers;
  UInt8 fSelectable;
  long fBytesToLoad = 0;
  UInt8 fWindowPointCache = 0;
  LView* fDebuggingView = nullptr;  // not owned
  long fMemoryUsed = 0;             // bytes of catalogue data used in the frame
  long fMetaChunksLoaded = 0;
  long fMetaChunksReused = 0;
  double fSpareTime = 0.0;
  double fPickerTime = 0.0;  // milliseconds
  double fDrawTime = 0.0;    // milliseconds

 private:
  // The chunker takes part in this frame: no interface, or one not fainter than the sky.
  bool IsChunkerVisible(TChunkerBase* chunker);
  // The square of half side radius x pixels per radian about the point, truncated to whole
  // pixels; false without a projector.
  bool PickingSquare(TScene* scene, FPoint point, double radius, VRect& out);
};
