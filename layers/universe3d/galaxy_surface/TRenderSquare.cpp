/*
 * Draws a galaxy's surface by splitting the texture square of each half into smaller squares until
 * they are small and flat enough in the window. RecursiveRender alternates two steps level by
 * level: CalculateAllPoints places the corners and judges visibility, then AddLeavesToLevel splits
 * the squares that need it. Neighbours share corner points, and a corner on the edge of a coarser
 * square is laid on that edge to avoid cracks. The pool and the list of squares are static, so one
 * pass must end before another begins.
 */
#include "layers/universe3d/galaxy_surface/TRenderSquare.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"
#include "layers/universe3d/galaxy_surface/TConvexMorphology.h"
#include "projection/TViewScene.h"
#include "render/TOstrelGDI.h"

// The list, fParent and fChildren hold plain pointers to squares that sPool owns. They stay good
// when the pool grows during a pass, since each square has its own allocation.
std::vector<TRenderSquare*> TRenderSquare::sArrayOfSquares;
std::vector<std::unique_ptr<TRenderSquare>> TRenderSquare::sPool;
std::size_t TRenderSquare::sPoolUsed = 0;

namespace {

FPoint Midpoint(FPoint a, FPoint b) { return FPoint((a.v + b.v) * 0.5f, (a.h + b.h) * 0.5f); }
double Manhattan(FPoint a, FPoint b) { return std::fabs(a.v - b.v) + std::fabs(a.h - b.h); }

// Only the texture point is set; the flags stay 0, which marks the point as still to be placed.
TRenderPoint AtTexture(float v, float h) {
  TRenderPoint p;
  p.texture = FPoint(v, h);
  return p;
}

}  // namespace

TRenderSquare::TRenderSquare(WhichHalf half, FPoint origin, double side, TRenderSquare* parent, long level,
                             TRenderPoint const* corners)
    : TQuadTree(FRect(origin.v, origin.h, static_cast<float>(origin.v + side), static_cast<float>(origin.h + side)),
                parent, level),
      fHalf(half),
      fSide(side) {
  const float v = origin.v, h = origin.h, s = static_cast<float>(side);
  fCorners = {AtTexture(v, h), AtTexture(v, h + s), AtTexture(v + s, h), AtTexture(v + s, h + s)};
  if (corners != nullptr)
    for (int i = 0; i < 4; ++i) fCorners[i] = corners[i];
}

// Assigning a fresh square over a used one also resets its children, flags and corners, so nothing
// of the last pass survives.
TRenderSquare* TRenderSquare::NewSquare(WhichHalf half, FPoint origin, double side, TRenderSquare* parent, long level,
                                        TRenderPoint const* corners) {
  // The pool holds every square made so far; those from sPoolUsed on are free.
  if (sPoolUsed < sPool.size()) {
    *sPool[sPoolUsed] = TRenderSquare(half, origin, side, parent, level, corners);
    return sPool[sPoolUsed++].get();
  }
  sPool.push_back(std::make_unique<TRenderSquare>(half, origin, side, parent, level, corners));
  ++sPoolUsed;
  return sPool.back().get();
}

void TRenderSquare::ComputePoint(TConvexHullDrawer& drawer, WhichHalf half, TRenderPoint& point) {
  TConvexGeometry* geometry = drawer.GetGeometry();
  geometry->fMorphology->TextureToXYZ(point.texture, half, point.local);
  // The conversion works in place, so it gets a copy and local keeps the galaxy's own frame.
  point.frameOffset = point.local;
  geometry->ConvertLocalToCoordSys(point.frameOffset);
  point.positionComputed = 1;
  geometry->ObjectXYZ2Window(point);
}

// The copy goes whichever way is needed: a placed point fills the square's matching corner, and a
// placed corner fills the point. Exact comparison works because the coordinates come from repeated
// halving (0.5, 0.25, 0.125), which a float holds without rounding at moderate depths.
void TRenderSquare::CopyCornerPoint(TRenderPoint& point) {
  for (TRenderPoint& corner : fCorners) {
    if (corner.texture.v != point.texture.v || corner.texture.h != point.texture.h) continue;
    if (point.windowComputed && !corner.windowComputed) corner = point;
    else if (corner.windowComputed && !point.windowComputed) point = corner;
    return;
  }
}

void TRenderSquare::InterpolateTexturePoint(TRenderPoint& point) const {
  const TRenderPoint* sharing[4];
  int n = 0;
  for (const TRenderPoint& corner : fCorners)
    if (corner.texture.v == point.texture.v || corner.texture.h == point.texture.h) sharing[n++] = &corner;
  // Returning here or below leaves the point unplaced, and MakePoint then computes it.
  if (n < 2) return;
  const TRenderPoint& A = *sharing[0];
  const TRenderPoint& B = *sharing[n - 1];
  if (!A.windowComputed || !B.windowComputed) return;
  // t is the weight of A. For a square from 0 to 0.5 and the point v = 0.25, h = 0.5, A is the top
  // right corner and B the bottom right one, so t = (0.25 - 0.5) / (0 - 0.5) = 0.5.
  const double t = A.texture.h == B.texture.h ? (point.texture.v - B.texture.v) / double(A.texture.v - B.texture.v)
                                              : (point.texture.h - B.texture.h) / double(A.texture.h - B.texture.h);
  if (!std::isfinite(t)) return;
  const auto mix = [t](TCartesian const& a, TCartesian const& b) {
    return TCartesian(t * a.x + (1 - t) * b.x, t * a.y + (1 - t) * b.y, t * a.z + (1 - t) * b.z);
  };
  point.window = FPoint(static_cast<float>(B.window.v + t * (A.window.v - B.window.v)),
                        static_cast<float>(B.window.h + t * (A.window.h - B.window.h)));
  point.distance = t * A.distance + (1 - t) * B.distance;
  point.local = mix(A.local, B.local);
  point.frameOffset = mix(A.frameOffset, B.frameOffset);
  point.viewVector = mix(A.viewVector, B.viewVector);
  point.visible = A.visible;
  point.windowComputed = point.positionComputed = point.interpolated = 1;
}

void TRenderSquare::FindNearsetLeafs(std::array<TRenderSquare*, 4>& neighbours) {
  const float half = static_cast<float>(fSide / 2), side = static_cast<float>(fSide);
  const FPoint c(fRect.top + half, fRect.left + half);
  const FPoint probes[4] = {FPoint(c.v - side, c.h), FPoint(c.v, c.h - side), FPoint(c.v, c.h + side),
                            FPoint(c.v + side, c.h)};
  for (int i = 0; i < 4; ++i) {
    neighbours[i] = nullptr;
    for (TQuadTree* node = this; node != nullptr; node = node->fParent) {
      if (!node->Holds(probes[i])) continue;
      neighbours[i] = static_cast<TRenderSquare*>(node->LookDownForLeaf(fLevel, probes[i]));
      break;
    }
  }
}

void TRenderSquare::MakePoint(TConvexHullDrawer& drawer, TRenderPoint& point, TRenderSquare* a, TRenderSquare* b) {
  if (a != nullptr && b != nullptr) {
    // A coarser visible neighbour goes first, because it draws this edge as a straight line; a
    // point computed on the curved surface could lie off that line and open a crack.
    for (TRenderSquare* coarse : {a, b}) {
      if (coarse->fLevel != fLevel && coarse->fVisible) {
        coarse->InterpolateTexturePoint(point);
        // A point the coarser square cannot place is computed: a hole would show the sky.
        if (!point.windowComputed) ComputePoint(drawer, fHalf, point);
        return;
      }
    }
    a->CopyCornerPoint(point);
    b->CopyCornerPoint(point);
    if (!point.windowComputed) {
      ComputePoint(drawer, fHalf, point);
      // Handing the result back spares the neighbours from computing the same corner again.
      a->CopyCornerPoint(point);
      b->CopyCornerPoint(point);
    }
    return;
  }
  // With a neighbour missing, the point lies on the border of the unit square. A coarser neighbour
  // meets it there with one of its own corners, so copying is enough and no interpolation is
  // needed.
  if (a != nullptr) a->CopyCornerPoint(point);
  if (point.windowComputed) return;
  if (b != nullptr) {
    b->CopyCornerPoint(point);
    if (point.windowComputed) return;
  }
  ComputePoint(drawer, fHalf, point);
}

// The corners must be placed before this runs. Distance and window rectangle are set even for a
// hidden square, since the sort compares the distance of every listed square.
void TRenderSquare::CalculateVisibility(TConvexHullDrawer& drawer) {
  fAverageDistance = 0;
  for (const TRenderPoint& c : fCorners) fAverageDistance += c.distance / 4;
  fWindowRect = FRect(fCorners[0].window.v, fCorners[0].window.h, fCorners[0].window.v, fCorners[0].window.h);
  for (const TRenderPoint& c : fCorners) {
    fWindowRect.top = std::min(fWindowRect.top, c.window.v);
    fWindowRect.bottom = std::max(fWindowRect.bottom, c.window.v);
    fWindowRect.left = std::min(fWindowRect.left, c.window.h);
    fWindowRect.right = std::max(fWindowRect.right, c.window.h);
  }
  fVisible = false;
  if (!(fCorners[0].visible || fCorners[1].visible || fCorners[2].visible || fCorners[3].visible)) return;
  if (TViewScene* scene = drawer.GetScene()) {
    FRect extent;
    scene->GetFExtent(extent);
    if (fWindowRect.right < extent.left || fWindowRect.left > extent.right || fWindowRect.bottom < extent.top ||
        fWindowRect.top > extent.bottom)
      return;
  }
  // The normals are tested from side 0.25 down: side 0.5 gives 2 and skips the test, side 0.25
  // gives 4. The square is hidden only if both of its triangles fail.
  if (1 / fSide >= 3) {
    const long n = static_cast<long>(1 / fSide);
    if (!drawer.NormalLooksGood(fCorners[0], fCorners[1], fCorners[2], n, fHalf) &&
        !drawer.NormalLooksGood(fCorners[3], fCorners[1], fCorners[2], n, fHalf))
      return;
  }
  fVisible = true;
}

// For a visible square, centre is filled in whatever the answer, and AddLeavesToLevel reuses it as
// the corner that the four children share.
bool TRenderSquare::ShouldSubdivide(TConvexHullDrawer& drawer, TRenderPoint& centre) {
  if (!fVisible) return false;
  const float half = static_cast<float>(fSide / 2);
  centre = TRenderPoint{};
  centre.texture = FPoint(fRect.top + half, fRect.left + half);
  ComputePoint(drawer, fHalf, centre);
  // This is the mean of width and height: a square 80 wide and 40 high counts as 60.
  if ((fWindowRect.right - fWindowRect.left + fWindowRect.bottom - fWindowRect.top) * 0.5 > kLargestSquare) return true;
  // The bend is how far the true centre lies from the middle of a diagonal. Corners at (0, 0) and
  // (100, 100) with the centre at (53, 51) give 3 + 1 = 4. A diagonal with an interpolated end is
  // left out, because that end lies on a neighbour's straight edge and not on the surface.
  if (!fCorners[0].interpolated && !fCorners[3].interpolated &&
      Manhattan(centre.window, Midpoint(fCorners[0].window, fCorners[3].window)) > kLargestBend)
    return true;
  if (fCorners[1].interpolated || fCorners[2].interpolated) return false;
  return Manhattan(centre.window, Midpoint(fCorners[1].window, fCorners[2].window)) > kLargestBend;
}

void TRenderSquare::AddLeavesToLevel(bool& added, long level, TConvexHullDrawer& drawer) {
  if (fLevel == level) {
    TRenderPoint centre;
    if (!ShouldSubdivide(drawer, centre)) return;
    const double half = fSide / 2;
    const float v = fRect.top, h = fRect.left, s = static_cast<float>(half);
    const TRenderPoint* none = nullptr;
    auto make = [&](float ov, float oh) { return NewSquare(fHalf, FPoint(ov, oh), half, this, fLevel + 1, none); };
    TRenderSquare* tl = make(v, h);
    // Each child takes over one outer corner and the centre. Its other two corners wait for
    // CalculateAllPoints, because only after the whole level is split is it known which neighbours
    // are coarser.
    tl->fCorners[0] = fCorners[0];
    tl->fCorners[3] = centre;
    TRenderSquare* tr = make(v, h + s);
    tr->fCorners[1] = fCorners[1];
    tr->fCorners[2] = centre;
    TRenderSquare* bl = make(v + s, h);
    bl->fCorners[2] = fCorners[2];
    bl->fCorners[1] = centre;
    TRenderSquare* br = make(v + s, h + s);
    br->fCorners[0] = centre;
    br->fCorners[3] = fCorners[3];
    fChildren = {tl, tr, bl, br};
    // The split parent stays in the list too; DrawCurrentList passes over it by fHasChildren.
    for (TQuadTree* child : fChildren) sArrayOfSquares.push_back(static_cast<TRenderSquare*>(child));
    fHasChildren = true;
    added = true;
    return;
  }
  if (fLevel < level && fHasChildren)
    for (TQuadTree* child : fChildren) static_cast<TRenderSquare*>(child)->AddLeavesToLevel(added, level, drawer);
}

void TRenderSquare::CalculateAllPoints(long level, TConvexHullDrawer& drawer) {
  if (fLevel == level) {
    if (!(fCorners[0].windowComputed && fCorners[1].windowComputed && fCorners[2].windowComputed &&
          fCorners[3].windowComputed)) {
      std::array<TRenderSquare*, 4> n;  // above, left, right, below
      FindNearsetLeafs(n);
      // Each corner is offered the two neighbours whose edges meet in it, here the left and the
      // upper one.
      if (!fCorners[0].windowComputed) MakePoint(drawer, fCorners[0], n[1], n[0]);
      if (!fCorners[1].windowComputed) MakePoint(drawer, fCorners[1], n[0], n[2]);
      if (!fCorners[2].windowComputed) MakePoint(drawer, fCorners[2], n[3], n[1]);
      if (!fCorners[3].windowComputed) MakePoint(drawer, fCorners[3], n[2], n[3]);
    }
    // ShouldSubdivide relies on the fVisible and fWindowRect set here, so this pass must precede
    // AddLeavesToLevel for the same level.
    CalculateVisibility(drawer);
    return;
  }
  if (fLevel < level && fHasChildren)
    for (TQuadTree* child : fChildren) static_cast<TRenderSquare*>(child)->CalculateAllPoints(level, drawer);
}

void TRenderSquare::DrawCurrentList(TConvexHullDrawer& drawer, Statistics& statistics) {
  if (gGDI.GetOpenGLDrawer() == nullptr) return;
  for (TRenderSquare* s : sArrayOfSquares) {
    if (!s->fVisible || s->fHasChildren) continue;
    // The two triangles share the diagonal from corner 0 to corner 3 and together cover the
    // square.
    drawer.MapOnScene(s->fCorners[0], s->fCorners[1], s->fCorners[3], s->fHalf);
    drawer.MapOnScene(s->fCorners[0], s->fCorners[2], s->fCorners[3], s->fHalf);
    ++statistics.leavesDrawn;
  }
}

TRenderSquare::Statistics TRenderSquare::RecursiveRender(TConvexHullDrawer& drawer) {
  Statistics statistics;
  TRenderPoint corners[4] = {AtTexture(0, 0), AtTexture(0, 1), AtTexture(1, 0), AtTexture(1, 1)};
  // At the corners both halves of both morphologies have z = 0: one set serves both roots.
  for (TRenderPoint& c : corners) ComputePoint(drawer, kUpperHalf, c);
  for (WhichHalf half : {kUpperHalf, kLowerHalf}) {
    TRenderSquare* root = NewSquare(half, FPoint(0, 0), 1.0, nullptr, 0, corners);
    sArrayOfSquares.push_back(root);
    long level = 0;
    bool added = false;
    do {
      added = false;
      root->CalculateAllPoints(level, drawer);
      root->AddLeavesToLevel(added, level, drawer);
      ++level;
    } while (added && level < kDeepestLevel);
    // If the loop stopped at kDeepestLevel, the last squares made still lack corners and
    // visibility. If it stopped because nothing was split, there is no square at this level and
    // the call does nothing.
    root->CalculateAllPoints(level, drawer);
  }
  // Farthest first (a Shell sort with the gaps 1, 4, 13, 40, ...).
  auto& a = sArrayOfSquares;
  const long count = static_cast<long>(a.size());
  // For 50 squares the gap grows to 40, and the integer division then gives 13, 4, 1 and 0. Both
  // halves are sorted together, so nearer squares of either half are drawn later.
  long gap = 1;
  while (3 * gap + 1 <= count) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3)
    for (long i = gap; i < count; ++i) {
      TRenderSquare* item = a[i];
      long j = i;
      for (; j >= gap && a[j - gap]->fAverageDistance < item->fAverageDistance; j -= gap) a[j] = a[j - gap];
      a[j] = item;
    }
  statistics.squares = count;
  for (TRenderSquare* s : a) statistics.deepestLevel = std::max(statistics.deepestLevel, s->fLevel);
  DrawCurrentList(drawer, statistics);
  // The squares go back to the pool.
  a.clear();
  // The squares stay allocated and the next pass overwrites them, so no pointer to one may be kept
  // after this.
  sPoolUsed = 0;
  return statistics;
}
