#pragma once
// A node of a quad tree over the unit texture square: its rectangle (top, left, bottom,
// right; a point belongs to it when top <= v < bottom and left <= h < right), its level
// (0 for a root) and its four children (top-left, top-right, bottom-left, bottom-right).
// Children are not owned: whoever makes the nodes deletes them.

#include <array>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"

class TQuadTree {
 public:
  TQuadTree(FRect const& rect, TQuadTree* parent, long level);
  virtual ~TQuadTree();
  virtual int AStub() const { return 2; }

  bool Holds(FPoint const& p) const;
  // The node of that level (or the leaf above it) holding the point; none outside.
  TQuadTree* LookDownForLeaf(long level, FPoint const& p);

  FRect fRect;
  long fLevel;
  bool fHasChildren = false;
  TQuadTree* fParent;
  std::array<TQuadTree*, 4> fChildren{};
};
