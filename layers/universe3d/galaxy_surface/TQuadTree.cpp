/*
 * Descends a quad tree to the node that holds a point.
 */
#include "layers/universe3d/galaxy_surface/TQuadTree.h"

TQuadTree::TQuadTree(FRect const& rect, TQuadTree* parent, long level) : fRect(rect), fLevel(level), fParent(parent) {}

TQuadTree::~TQuadTree() = default;

bool TQuadTree::Holds(FPoint const& p) const {
  // The half-open ranges give a shared edge to one square: with bottom at 0.5, v = 0.5 belongs to
  // the square below.
  return fRect.top <= p.v && p.v < fRect.bottom && fRect.left <= p.h && p.h < fRect.right;
}

TQuadTree* TQuadTree::LookDownForLeaf(long level, FPoint const& p) {
  if (!Holds(p)) return nullptr;
  if (fLevel == level || !fHasChildren) return this;
  for (TQuadTree* child : fChildren)
    if (child != nullptr)
      if (TQuadTree* found = child->LookDownForLeaf(level, p)) return found;
  return nullptr;
}
