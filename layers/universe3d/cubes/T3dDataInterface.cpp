/*
 * Sorts records into a grid of cubes and finds, for each frame, the cubes a viewer can see.
 * AddItem files a record under the cube of its position, and SortChunks then orders each cube's
 * records. TraverseVisibleChunks sets the view fields that IsCubeInView reads, floods outward from
 * the viewer's cube with RecursiveMakeDrawList, sorts the hits by distance and calls the target
 * for each. The visited flags, scratch slots and draw list are shared by the whole traversal, so
 * one traversal must end before another starts on the same store. A separate fixed buffer holds
 * items whose drawing is deferred.
 */
#include "layers/universe3d/cubes/T3dDataInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "platform/LException.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"

namespace {

// Half a cube's space diagonal, in cube edges.
constexpr double kHalfDiagonal = 0.866025403784;

}  // namespace

T3dDataInterface::T3dDataInterface() = default;

T3dDataInterface::T3dDataInterface(double cubeSize, SInt32 cubesPerAxis, SInt32 recordSize,
                                   CoordinateSystemEnum system, double lowestMagnitude, double highestMagnitude,
                                   double magnitudeStep)
    : fCubeSize(cubeSize),
      fReciprocal(1.0 / cubeSize),
      fCubesPerAxis(cubesPerAxis),
      fHalfExtent(std::trunc(cubesPerAxis * cubeSize * 0.5)),
      fCubeCount(cubesPerAxis * cubesPerAxis * cubesPerAxis),
      fCoordinateSystem(system),
      fRecordSize(recordSize) {
  Allocate();
  fGrownChunks.resize(static_cast<size_t>(fCubeCount));
  fHistogramLower = lowestMagnitude - 1.0;
  fHistogramUpper = highestMagnitude + 1.0;
  // With magnitudes from -24 to -10 and a step of 0.5, the bounds are -25 and -9 and there are 32
  // bins. A count that is not positive or is too large, as from a zero step, gives no histogram.
  const double bins = std::trunc((fHistogramUpper - fHistogramLower) / magnitudeStep);
  fHistogram.assign(bins > 0 && bins < 1e6 ? static_cast<size_t>(bins) : 0, 0);
}

T3dDataInterface::~T3dDataInterface() { delete fTranslator; }

void T3dDataInterface::SetTranslator(TLanguageTranslator* translator) {
  // Setting the same translator again must not delete the one being kept.
  if (translator == fTranslator) return;
  delete fTranslator;
  fTranslator = translator;
}

void T3dDataInterface::Allocate() {
  const auto n = static_cast<size_t>(fCubeCount);
  fChunkRecords.assign(n, nullptr);
  fChunkCounts.assign(n, 0);
  // One entry per cube is enough, because the visited flags let a cube into the list at most once
  // per traversal.
  fDrawList.assign(n, DrawEntry{nullptr, 0, 0.0});
  fDrawListCount = 0;
  fVisited.assign(n, 0);
  fScratch.assign(static_cast<size_t>(kMaximumDepth) * kNeighbours, Found{});
}

SInt32 T3dDataInterface::CubeOf(double coordinate) const {
  // Moves the origin to the grid's low corner, then counts whole cubes. With 4 cubes of size 10
  // the half extent is 20, and coordinate 5 gives 25 x 0.1 = 2.5, so cube 2.
  const double c = std::trunc((fHalfExtent + coordinate) * fReciprocal);
  // Outside the grid (and a coordinate that is not a number): the nearest boundary cube.
  if (!(c > 0.0)) return 0;
  // Compared as a double, before the cast, so that a far coordinate cannot overflow the integer.
  if (c > fCubesPerAxis - 1) return fCubesPerAxis - 1;
  return static_cast<SInt32>(c);
}

void T3dDataInterface::GetCubeCentre(SInt32 x, SInt32 y, SInt32 z, TCartesian& out) const {
  const double s = fCubeSize;
  const double h = fHalfExtent;
  // In the same grid cube 2 spans 0 to 10, and its centre is 20 - 20 + 5 = 5.
  out = TCartesian(x * s - h + s / 2, y * s - h + s / 2, z * s - h + s / 2);
}

SInt32 T3dDataInterface::GetHistogramBin(double magnitude) const {
  const auto bins = static_cast<SInt32>(fHistogram.size());
  if (bins == 0) return -1;
  // The width is taken from the bounds and the bin count, not from the step: truncating the count
  // can make the bins slightly wider than the step. Values beyond the bounds go into the end bins.
  const double bin = std::trunc((magnitude - fHistogramLower) / ((fHistogramUpper - fHistogramLower) / bins));
  if (!(bin > 0.0)) return 0;
  if (bin > bins - 1) return bins - 1;
  return static_cast<SInt32>(bin);
}

void T3dDataInterface::AddItem(const TCartesian& position, const void* record, double absoluteMagnitude) {
  if (fCubeCount == 0 || !fBlock.empty()) return;  // a store read from a cache takes no more records
  // With 4 cubes per axis, cube (2, 1, 3) is chunk (2 x 4 + 1) x 4 + 3 = 39.
  const SInt32 chunk = (CubeOf(position.x) * fCubesPerAxis + CubeOf(position.y)) * fCubesPerAxis + CubeOf(position.z);
  auto& storage = fGrownChunks[static_cast<size_t>(chunk)];
  const auto* bytes = static_cast<const std::byte*>(record);
  storage.insert(storage.end(), bytes, bytes + fRecordSize);
  // Growing the vector may move its bytes, so the pointer is taken again after every insertion.
  fChunkRecords[static_cast<size_t>(chunk)] = storage.data();
  ++fChunkCounts[static_cast<size_t>(chunk)];
  ++fRecordCount;

  if (const SInt32 bin = GetHistogramBin(absoluteMagnitude); bin >= 0) ++fHistogram[static_cast<size_t>(bin)];
  fLargestDistance = std::max(fLargestDistance, position.GetLength());
}

void T3dDataInterface::SortChunks() {
  // Records added later go to the end of their chunk, so sorting belongs after the last AddItem.
  if (fSort == nullptr) return;
  for (SInt32 i = 0; i < fCubeCount; ++i) {
    if (fChunkCounts[static_cast<size_t>(i)] > 0) fSort(fChunkRecords[static_cast<size_t>(i)], fChunkCounts[static_cast<size_t>(i)]);
  }
}

bool T3dDataInterface::IsCubeInView(SInt32 x, SInt32 y, SInt32 z, double& outDistance) const {
  TCartesian centre;
  GetCubeCentre(x, y, z, centre);
  TCartesian v(centre.x - fViewer.x, centre.y - fViewer.y, centre.z - fViewer.z);
  const double d = v.GetLength();
  outDistance = d;
  // The cube is tested as the sphere through its corners, which can accept a cube slightly out of
  // view but does not depend on the cube's orientation.
  const double r = fCubeSize * kHalfDiagonal;
  if (d - r > fMaximumDistance) return false;
  // The viewer is inside the sphere. Returning here also keeps d above zero for the divisions
  // below.
  if (d - r <= 0.0) return true;

  // An upper estimate of the sphere's angular radius. For size 10, r is 8.66; at d = 30 it gives
  // 8.66 / 21.34 = 0.41 radians, where the exact arcsine is 0.29.
  const double angle = std::min(r / (d - r), kHalfPi);
  const TCartesian u(v.x / d, v.y / d, v.z / d);
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  const double p = projector->AngleToPixelRadius(fCoordinateSystem, &u, angle);
  // A cube this large on screen is accepted wherever its centre falls.
  if (p > fPixelThreshold) return true;

  FPoint where;
  // A centre that cannot be projected hides the cube, unless the mapping is one-to-one; then the
  // point is still tested against the view, widened by the cube's pixel radius.
  if (!projector->CoordSphere2Window(fCoordinateSystem, u, where) && !projector->IsMappingOneToOne()) return false;
  const auto pf = static_cast<float>(p);
  // Comparisons with a point that is not a number are false: not visible.
  return where.v >= fViewTop - pf && where.v < fViewBottom + pf && where.h >= fViewLeft - pf &&
         where.h < fViewRight + pf;
}

void T3dDataInterface::RecursiveMakeDrawList(SInt32 x, SInt32 y, SInt32 z) {
  if (fDepth >= kMaximumDepth) return;
  ++fDepth;
  // Each depth owns a row of 27 slots, and the scratch is not resized during the recursion, so
  // this pointer stays valid across the calls below.
  Found* level = &fScratch[static_cast<size_t>(fDepth - 1) * kNeighbours];
  const SInt32 n = fCubesPerAxis;
  for (SInt32 dx = -1; dx <= 1; ++dx) {
    for (SInt32 dy = -1; dy <= 1; ++dy) {
      for (SInt32 dz = -1; dz <= 1; ++dz) {
        Found& slot = level[(dx + 1) + 3 * (dy + 1) + 9 * (dz + 1)];
        // Clears what an earlier call at the same depth left in the slot.
        slot.fFound = 0;
        const SInt32 cx = x + dx;
        const SInt32 cy = y + dy;
        const SInt32 cz = z + dz;
        if (cx < 0 || cy < 0 || cz < 0 || cx >= n || cy >= n || cz >= n) continue;
        const SInt32 chunk = (cx * n + cy) * n + cz;
        if (fVisited[static_cast<size_t>(chunk)] != 0) continue;
        // Marked before the test, so a rejected cube is not tested again from another neighbour.
        fVisited[static_cast<size_t>(chunk)] = 1;
        ++fCubesTested;
        double distance = 0.0;
        // Cubes out of view are not entered, so the fill spreads only through visible ones.
        if (!IsCubeInView(cx, cy, cz, distance)) continue;
        slot = Found{chunk, cx, cy, cz, 1};
        const SInt32 count = fChunkCounts[static_cast<size_t>(chunk)];
        // A visible cube without records is not listed, but its slot is set and the fill continues
        // through it.
        if (count > 0 && fDrawListCount < fCubeCount) {
          fDrawList[static_cast<size_t>(fDrawListCount++)] = DrawEntry{fChunkRecords[static_cast<size_t>(chunk)], count, distance};
        }
      }
    }
  }
  // The recursion below overwrites nothing of this level: each level has its own slots.
  if ((fDepth & 1) != 0) {
    // Odd depths visit the slots backwards and even depths forwards. The final drawing order comes
    // from SortDrawList, not from this walk.
    for (int s = kNeighbours - 1; s >= 0; --s) {
      if (level[s].fFound != 0) RecursiveMakeDrawList(level[s].fX, level[s].fY, level[s].fZ);
    }
  } else {
    for (int s = 0; s < kNeighbours; ++s) {
      if (level[s].fFound != 0) RecursiveMakeDrawList(level[s].fX, level[s].fY, level[s].fZ);
    }
  }
  --fDepth;
}

void T3dDataInterface::SortDrawList() {
  // Shell sort with the gaps 1, 4, 13, 40, ... (each 3g + 1), largest first.
  const SInt32 length = fDrawListCount;
  SInt32 gap = 1;
  while (gap <= length) gap = 3 * gap + 1;
  // For 10 entries the gap grows 1, 4, 13, and division by 3 then gives passes with 4 and 1.
  for (gap /= 3; gap >= 1; gap /= 3) {
    if (gap >= length) continue;
    for (SInt32 i = 0; i < length - gap; ++i) {
      // Moves the entry down in steps of the gap while it is nearer than the one before. Entries
      // at equal distance may end in either order.
      for (SInt32 j = i + gap; j >= gap && fDrawList[static_cast<size_t>(j)].fDistance <
                                               fDrawList[static_cast<size_t>(j - gap)].fDistance;
           j -= gap) {
        std::swap(fDrawList[static_cast<size_t>(j)], fDrawList[static_cast<size_t>(j - gap)]);
      }
    }
  }
}

void T3dDataInterface::TraverseVisibleChunks(TViewScene* scene, const VRect& view, const TCartesian& viewer,
                                             double maximumDistance, T3dChunkActionMixin* target,
                                             T3dChunkAction action) {
  // Reset before the early return, so that a call without a scene leaves an empty draw list.
  fDrawListCount = 0;
  fCubesTested = 0;
  if (fCubeCount == 0 || scene == nullptr) return;
  fScene = scene;
  fViewer = viewer;
  fMaximumDistance = maximumDistance;
  fViewTop = static_cast<float>(view.top);
  fViewLeft = static_cast<float>(view.left);
  fViewBottom = static_cast<float>(view.bottom);
  fViewRight = static_cast<float>(view.right);
  FRect extent;
  scene->GetFExtent(extent);
  // The mean of the extent's height and width: 600 by 800 gives 700 pixels.
  fPixelThreshold = ((extent.bottom - extent.top) + (extent.right - extent.left)) / 2.0;

  std::fill(fVisited.begin(), fVisited.end(), UInt8{0});
  fDepth = 0;
  RecursiveMakeDrawList(CubeOf(viewer.x), CubeOf(viewer.y), CubeOf(viewer.z));
  SortDrawList();
  // Without a target the sorted list is still there to be read through GetDrawEntry.
  if (target == nullptr || action == nullptr) return;
  for (SInt32 i = 0; i < fDrawListCount; ++i) {
    const DrawEntry& entry = fDrawList[static_cast<size_t>(i)];
    (target->*action)(entry.fRecords, entry.fCount, entry.fDistance);
  }
}

void T3dDataInterface::StartDeferredBuffer(SInt32 itemSize, SInt32 capacity) {
  if (itemSize <= 0 || capacity < 0) return;
  // Storage is remade only when the item size or capacity changes, or when there is none yet.
  if (fDeferredStorage.empty() || itemSize != fDeferredItemSize || capacity != fDeferredCapacity) {
    fDeferredItemSize = itemSize;
    fDeferredCapacity = capacity;
    fDeferredStorage.assign(static_cast<size_t>(itemSize) * static_cast<size_t>(capacity), std::byte{0});
    fDeferredPointers.assign(static_cast<size_t>(capacity), nullptr);
  }
  // The warned flag is not reset here, so it stays set after the first drop in any frame.
  fDeferredCount = 0;
  fDeferredDrops = 0;
  fDeferredSorted = false;
}

bool T3dDataInterface::AppendDeferred(const void* item) {
  if (fDeferredCount >= fDeferredCapacity) {
    fWarned = true;
    ++fDeferredDrops;
    return false;
  }
  // The slot follows from the count, not from the pointer array, whose order the layer may have
  // changed. The storage does not grow while items are added, so earlier pointers stay valid.
  std::byte* at = fDeferredStorage.data() + static_cast<size_t>(fDeferredCount) * static_cast<size_t>(fDeferredItemSize);
  std::memcpy(at, item, static_cast<size_t>(fDeferredItemSize));
  fDeferredPointers[static_cast<size_t>(fDeferredCount++)] = at;
  fDeferredSorted = false;
  return true;
}
