/*
 * Draws chunked catalogues and picks objects from them by putting the layer's chunkers through a
 * common sequence: set the context, test whether the layer shows, select chunks against an area,
 * then pass the selection to hooks of the derived layer. In a frame, DrawChunks is expected to
 * walk through TraverseForDrawing, which adds deferred bytes to fBytesToLoad; DrawLayer reads that
 * sum between its passes to size the memory request. DrawMoreChunks then works on the selections
 * the first pass left in the chunkers, so nothing may reselect in between. Picking reuses the same
 * chunkers with a small square and keeps one winning candidate alive at a time.
 */
#include "layers/TChunkedLayer.h"

#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TTimer.h"
#include "layers/TChunkedDI.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/TLayerOptions.h"
#include "layers/TMagnitudeLimitSource.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/TSkyLimitSource.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"
#include "projection/TChunkerBase.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "render/LView.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

namespace {

constexpr RGBColor kBlack = {0, 0, 0};
constexpr RGBColor kRed = {65535, 0, 0};

// The scene as the data interfaces and the chunkers see it: its projector and its extent,
// found through the services the sky view installs.
class SceneView : public TViewScene {
 public:
  // Both pointers are borrowed, and the projector may be null: DrawLayer passes on whatever
  // GetSceneProjector answers.
  SceneView(TScene* scene, TProjector* projector) : fScene(scene), fProjector(projector) {}
  TProjector* GetProjector() override { return fProjector; }
  TViewSituation* GetViewSituation() override { return nullptr; }
  void GetFExtent(FRect& out) override { TSceneServices::Get().GetFExtent(fScene, out); }
  void SetNewThetaAndPhiForViewWork(QDPoint, TCartesian const&) override {}

 private:
  TScene* fScene;
  TProjector* fProjector;
};

// The program's stopwatch when the entry made one, else a stopwatch of the layer's own.
class Stopwatch {
 public:
  // With gTimer present, Reset restarts a timer that other code can see too, so a reading means
  // something only when Reset came directly before the measured work. A copied Stopwatch could
  // point at the original's fOwn; keep it where it was made.
  Stopwatch() : fTimer(gTimer != nullptr ? gTimer : &fOwn) {}
  void Reset() { fTimer->Reset(); }
  double Milliseconds() { return fTimer->ElapsedMilliseconds(); }

 private:
  TTimer fOwn;
  TTimer* fTimer;
};

// Cuts toward zero on both sides of the origin: 3.7 becomes 3 and -3.7 becomes -3.
SInt32 TruncatedPixels(double value) { return static_cast<SInt32>(std::trunc(value)); }

}  // namespace

TChunkedLayer::TChunkedLayer(TSituation* situation, TLayerHandler* handler, CoordinateSystemEnum system,
                             unsigned char selectable)
    : TLayer(situation, handler), fCoordinateSystem(system), fSelectable(selectable) {}

TChunkedLayer::~TChunkedLayer() = default;

void TChunkedLayer::AddChunker(TChunkerBase* chunker) {
  if (chunker == nullptr) return;
  // Owned from here on, so the chunker is deleted if the insertion below throws.
  std::unique_ptr<TChunkerBase> owned(chunker);
  auto at = fChunkers.end();
  if (TChunkedDI* mine = chunker->GetDataInterface()) {
    for (auto it = fChunkers.begin(); it != fChunkers.end(); ++it) {
      TChunkedDI* theirs = (*it)->GetDataInterface();
      // The >= puts a newcomer before its equals: adding 300 to 100, 300, 500 places it second,
      // ahead of the older 300.
      if (theirs == nullptr || theirs->GetBrightestMagnitude() >= mine->GetBrightestMagnitude()) {
        at = it;
        break;
      }
    }
  }
  fChunkers.insert(at, std::move(owned));
}

void TChunkedLayer::AddChunkerFor(TChunkedDI* dataInterface) {
  if (dataInterface == nullptr) return;
  LookupTables tables;
  // The tables have to be filled before the chunker is built, since its constructor takes them
  // together with the grid's dimensions.
  dataInterface->GetLookupTables(&tables);
  AddChunker(new TChunker(fCoordinateSystem, dataInterface->GetNumberOfRAChunks(),
                          dataInterface->GetNumberOfStrips(), &tables, dataInterface));
}

std::vector<TChunkerBase*> TChunkedLayer::GetChunkers() const {
  // The pointers are borrowed, in drawing order, and go stale once the layer deletes its chunkers.
  std::vector<TChunkerBase*> chunkers;
  for (auto const& chunker : fChunkers) chunkers.push_back(chunker.get());
  return chunkers;
}

TProjector* TChunkedLayer::GetSceneProjector(TScene* scene) {
  if (scene == nullptr) return nullptr;
  // A main projector that is no TProjector also comes out as null, so callers test the result
  // before they use it.
  return dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
}

SInt16 TChunkedLayer::GetLimitingMagnitude() { return TSkyLimitSource::Get().GetSkyLimitingMagnitude(fSituation); }

SInt16 TChunkedLayer::GetDimmestToDraw(TScene* scene) {
  // A null fOptions fails this cast as well and falls through to the projector. The two locals
  // only serve the call; the returned value alone counts.
  if (auto* source = dynamic_cast<TMagnitudeLimitSource*>(fOptions)) {
    short defaultMagnitude = 0, lower = 0;
    return source->GetDimmest(scene, defaultMagnitude, lower);
  }
  TProjector* projector = GetSceneProjector(scene);
  return projector != nullptr ? projector->GetDefaultMagnitude() : TSkyLimitSource::kNoLimit;
}

bool TChunkedLayer::IsChunkerVisible(TChunkerBase* chunker) {
  TChunkedDI* di = chunker->GetDataInterface();
  // Smaller magnitudes are brighter. Under a limit of 650, an interface whose brightest object is
  // 650 takes part and one at 651 stays out.
  return di == nullptr || di->GetBrightestMagnitude() <= GetLimitingMagnitude();
}

void TChunkedLayer::DrawMoreChunks(TChunkerBase*, TScene*) {}

void TChunkedLayer::TraverseForDrawing(TChunkerBase* chunker, ChunkAction action, TChunkActionMixin* target) {
  if (chunker == nullptr || action == nullptr) return;
  TChunkedDI* di = chunker->GetDataInterface();
  if (di == nullptr) return;
  if (auto* meta = dynamic_cast<TMetaChunkedDI*>(di)) {
    // Adds rather than assigns, because several chunkers can defer bytes in one frame; DrawLayer
    // sets the sum to zero at its start.
    fBytesToLoad += meta->TraverseCachedChunks(this, chunker, action, target);
  } else {
    di->TraverseChunks(this, chunker, action, target);
  }
}

void TChunkedLayer::TraverseDeferred(TChunkerBase* chunker, ChunkAction action, TChunkActionMixin* target) {
  if (chunker == nullptr || action == nullptr) return;
  // The cast yields null for a missing interface and for one that is not meta-chunked. The latter
  // drew its whole selection in the first pass, so there is nothing left to do.
  if (auto* meta = dynamic_cast<TMetaChunkedDI*>(chunker->GetDataInterface())) {
    meta->TraverseNonCachedChunks(this, chunker, action, target);
  }
}

void TChunkedLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  // The figures are cleared before the display test, so a hidden layer reports zeros and not those
  // of an earlier frame.
  fBytesToLoad = 0;
  fMemoryUsed = 0;
  fMetaChunksLoaded = 0;
  fMetaChunksReused = 0;
  fSpareTime = 0.0;
  fPickerTime = 0.0;
  fDrawTime = 0.0;
  SetContext(scene, flag);
  if (!ShouldDisplay(flag)) return;
  SetFont(TSceneServices::Get().GetLabelScale(scene));

  SceneView view(scene, GetSceneProjector(scene));
  Stopwatch stopwatch;
  const bool useCache = fWindowPointCache != 0;

  // Select and draw what is at hand.
  for (auto const& owned : fChunkers) {
    TChunkerBase* chunker = owned.get();
    if (!IsChunkerVisible(chunker)) continue;
    TChunkedDI* di = chunker->GetDataInterface();
    // A fresh copy for each chunker: the interface may widen the area, and that must not carry
    // over to the next one.
    VRect area = frame;
    if (di != nullptr) {
      // CacheData and UnCacheData bracket selecting and drawing. The bracket is closed before the
      // memory step below and opened again for the second pass.
      di->CacheData();
      di->ExpandChunkPickingArea(&view, area);
    }
    stopwatch.Reset();
    chunker->SelectChunks(&view, area, useCache);
    fPickerTime += stopwatch.Milliseconds();
    stopwatch.Reset();
    DrawChunks(chunker, scene);
    fDrawTime += stopwatch.Milliseconds();
    if (di != nullptr) di->UnCacheData();
  }

  // Free memory for what had to wait, once the resident data is drawn.
  long bytesToFree = 0;
  if (TMetaChunkedDI::sAllMetaDIsUsingFileMapping == 0 && gVMOn != 0 && fBytesToLoad > kBudgetThreshold) {
    // Asks for the shortfall plus headroom: 3,000,000 bytes to load with 1,200,000 available gives
    // 2,800,000. Plenty of free memory makes the figure negative, and it is passed on like that.
    bytesToFree = fBytesToLoad - static_cast<long>(FreeMemoryAvailable(1)) + kBudgetHeadroom;
  }
  const SInt16 skyLimit = GetLimitingMagnitude();
  for (auto const& owned : fChunkers) {
    TChunkedDI* di = owned->GetDataInterface();
    if (di == nullptr) continue;
    // The inverse of IsChunkerVisible's test: with flag 0, an interface too faint for this sky is
    // handled aggressively, since neither pass draws it. This loop therefore does not skip
    // invisible chunkers.
    const unsigned char aggressive = flag == 0 && di->GetBrightestMagnitude() > skyLimit ? 1 : 0;
    stopwatch.Reset();
    // Called in each displayed frame, even with 0 bytes to free; its time counts as drawing time.
    di->HandleMemory(bytesToFree, aggressive);
    fDrawTime += stopwatch.Milliseconds();
  }

  // Draw what had to wait, over the same selections.
  for (auto const& owned : fChunkers) {
    TChunkerBase* chunker = owned.get();
    if (!IsChunkerVisible(chunker)) continue;
    TChunkedDI* di = chunker->GetDataInterface();
    if (di != nullptr) di->CacheData();
    stopwatch.Reset();
    // There is no SelectChunks here: the chunker still holds the first pass's selection, which is
    // what the deferred chunks are looked up in.
    DrawMoreChunks(chunker, scene);
    fDrawTime += stopwatch.Milliseconds();
    if (di != nullptr) di->UnCacheData();
  }

  // Has to wait until both passes are over, and includes chunkers that were skipped as too faint.
  for (auto const& owned : fChunkers) owned->TearDownWindowPointCache();
}

bool TChunkedLayer::PickingSquare(TScene* scene, FPoint point, double radius, VRect& out) {
  TProjector* projector = GetSceneProjector(scene);
  if (projector == nullptr) return false;
  // Radians to pixels: a radius of 0.01 at 1000 pixels per radian gives 10, so a point at v 100, h
  // 200 yields top 90, left 190, bottom 110, right 210. On failure `out` is left as it was.
  const double r = radius * projector->GetPixelsPerRadian();
  out = VRect(TruncatedPixels(point.v - r), TruncatedPixels(point.h - r), TruncatedPixels(point.v + r),
              TruncatedPixels(point.h + r));
  return true;
}

TSelection* TChunkedLayer::GetClosest(TScene* scene, FPoint point, double radius, unsigned char force) {
  if (fSelectable == 0) return nullptr;
  SetContext(scene, 0);
  // A nonzero force lets a hidden layer answer, but not one that is unselectable, which has
  // already returned.
  if (!ShouldDisplay(0) && force == 0) return nullptr;
  VRect square;
  // Success here also proves the projector non-null, which the comparison below relies on.
  if (!PickingSquare(scene, point, radius, square)) return nullptr;
  TProjector* projector = GetSceneProjector(scene);
  SceneView view(scene, projector);

  TSelection* best = nullptr;
  double bestDistance = 0.0, bestMagnitude = 0.0;
  for (auto const& owned : fChunkers) {
    TChunkerBase* chunker = owned.get();
    if (!IsChunkerVisible(chunker)) continue;
    // Selects without the window-point cache, which DrawLayer tears down but picking does not.
    chunker->SelectChunks(&view, square, false);
    TSelection* candidate = GetClosestInChunks(chunker, point, radius);
    if (candidate == nullptr) continue;
    double distance = 0.0, magnitude = 0.0;
    DescribeCandidate(candidate, scene, distance, magnitude);
    if (best == nullptr) {
      best = candidate;
      bestDistance = distance;
      bestMagnitude = magnitude;
    } else if (IsCloserCandidate(bestDistance, bestMagnitude, distance, magnitude, projector->GetPixelsPerRadian())) {
      // The loser goes before its pointer is overwritten, so whichever way the comparison falls
      // exactly one candidate survives for the caller.
      DisposeCandidate(best);
      best = candidate;
      bestDistance = distance;
      bestMagnitude = magnitude;
    } else {
      DisposeCandidate(candidate);
    }
  }
  return best;
}

void TChunkedLayer::GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) {
  if (fSelectable == 0) return;
  SetContext(scene, 0);
  // Unlike GetClosest there is no force here: a hidden layer leaves the list as it was.
  if (!ShouldDisplay(0)) return;
  VRect square;
  if (!PickingSquare(scene, point, radius, square)) return;
  SceneView view(scene, GetSceneProjector(scene));
  for (auto const& owned : fChunkers) {
    TChunkerBase* chunker = owned.get();
    if (!IsChunkerVisible(chunker)) continue;
    chunker->SelectChunks(&view, square, false);
    GetClosestObjectsInChunks(list, chunker, point, radius);
  }
}

TSelection* TChunkedLayer::GetClosestInChunks(TChunkerBase*, FPoint, double) { return nullptr; }

void TChunkedLayer::GetClosestObjectsInChunks(TSelectionList*, TChunkerBase*, FPoint, double) {}

void TChunkedLayer::DescribeCandidate(TSelection*, TScene*, double& distance, double& magnitude) {
  distance = 0.0;
  magnitude = 0.0;
}

bool TChunkedLayer::IsCloserCandidate(double keptDistance, double keptMagnitude, double newDistance,
                                      double newMagnitude, double pixelsPerRadian) {
  constexpr double kTwoPixels = 2.0;
  // Candidates this far off skip the pixel comparison, and plain distance decides.
  if (keptDistance >= 1.0) return newDistance < keptDistance;
  // Positive when the new candidate is nearer. At 1000 pixels per radian with 0.010 kept, 0.009 is
  // 1 pixel nearer and magnitude decides, 0.007 is 3 nearer and wins, 0.013 is 3 farther and
  // loses.
  const double pixelsNearer = (keptDistance - newDistance) * pixelsPerRadian;
  if (std::fabs(pixelsNearer) <= kTwoPixels) return newMagnitude < keptMagnitude;
  return pixelsNearer > kTwoPixels;
}

void TChunkedLayer::DrawDebugInfo() {
  TLayer::DrawDebugInfo();
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr || fOptions == nullptr || !fOptions->GetShouldDrawLayer()) return;
  floater->DrawSplitLine(LStr255("Picker"), LStr255(fPickerTime, 1, 0), false, kBlack);
  floater->DrawSplitLine(LStr255("Draw"), LStr255(fDrawTime, 1, 0), false, kBlack);
  LStr255 memory;
  // Whole thousands, cut down: 1999 bytes show as 1K.
  memory.Append(fMemoryUsed / 1000);
  memory.Append('K');
  floater->DrawSplitLine(LStr255("Memory used"), memory, false, kBlack);
  LStr255 loaded;
  loaded.Append(fMetaChunksLoaded);
  // Red marks a frame that had to read meta chunks instead of finding them in memory.
  floater->DrawSplitLine(LStr255("Meta (loaded)"), loaded, false, fMetaChunksLoaded != 0 ? kRed : kBlack);
  LStr255 reused;
  reused.Append(fMetaChunksReused);
  floater->DrawSplitLine(LStr255("Meta (reused)"), reused, false, kBlack);
}

void TChunkedLayer::UpdateDebuggingViews() {
  if (fDebuggingView != nullptr) fDebuggingView->Draw(nullptr);
}
