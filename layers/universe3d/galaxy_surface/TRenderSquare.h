#pragma once
// A square of a galaxy's surface in the quad tree of one half: its four corner points, split
// where it is large on the screen (250 pixels) or where the projected surface bends inside
// it (1.7 pixels), down to level 10; squares off screen or facing away are neither split
// nor drawn. A corner on the edge of a coarser neighbour is placed on that neighbour's drawn
// edge, so that no crack opens between them. RecursiveRender builds both halves, draws
// every leaf back to front through the hull drawer; its squares are kept for the next pass.

#include <array>
#include <memory>
#include <vector>

#include "layers/universe3d/galaxy_surface/TQuadTree.h"
#include "layers/universe3d/galaxy_surface/TRenderPoint.h"
#include "layers/universe3d/galaxy_surface/WhichHalf.h"

class TConvexHullDrawer;

class TRenderSquare : public TQuadTree {
 public:
  static constexpr long kDeepestLevel = 10;
  static constexpr double kLargestSquare = 250;  // pixels
  static constexpr double kLargestBend = 1.7;    // pixels

  TRenderSquare(WhichHalf half, FPoint origin, double side, TRenderSquare* parent, long level,
                TRenderPoint const* corners);
  int AStub() const override { return 3; }

  // What one call made and drew: for tests and benchmarks.
  struct Statistics {
    long squares = 0;
    long leavesDrawn = 0;
    long deepestLevel = 0;
  };
  static Statistics RecursiveRender(TConvexHullDrawer& drawer);

  void CalculateAllPoints(long level, TConvexHullDrawer& drawer);
  void AddLeavesToLevel(bool& added, long level, TConvexHullDrawer& drawer);
  bool ShouldSubdivide(TConvexHullDrawer& drawer, TRenderPoint& centre);
  void CalculateVisibility(TConvexHullDrawer& drawer);
  void FindNearsetLeafs(std::array<TRenderSquare*, 4>& neighbours);
  void MakePoint(TConvexHullDrawer& drawer, TRenderPoint& point, TRenderSquare* a, TRenderSquare* b);
  void CopyCornerPoint(TRenderPoint& point);
  void InterpolateTexturePoint(TRenderPoint& point) const;
  static void DrawCurrentList(TConvexHullDrawer& drawer, Statistics& statistics);
  static void ComputePoint(TConvexHullDrawer& drawer, WhichHalf half, TRenderPoint& point);

  double fAverageDistance = 0;
  WhichHalf fHalf;
  bool fVisible = false;
  double fSide;
  FRect fWindowRect;
  std::array<TRenderPoint, 4> fCorners;

  // Every square of the pass, roots included; empty between passes.
  static std::vector<TRenderSquare*> sArrayOfSquares;

 private:
  // A square of the pool, set up as the constructor does.
  static TRenderSquare* NewSquare(WhichHalf half, FPoint origin, double side, TRenderSquare* parent, long level,
                                  TRenderPoint const* corners);
  // Squares kept from pass to pass, so that a steady frame makes none.
  static std::vector<std::unique_ptr<TRenderSquare>> sPool;
  static std::size_t sPoolUsed;  // squares of the pool this pass has taken
};
