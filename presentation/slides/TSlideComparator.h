#pragma once
// The drawing order of slides: deepest first (drawn behind), shallowest last (on top). Items
// are TSlide pointers; Compare answers the sign of b's depth minus a's, 0 for the same slide.

#include "foundation/containers/LComparator.h"

class TSlide;

class TSlideComparator : public LComparator {
 public:
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is a drawing depth (SInt32).
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TSlideComparator; }
  // The same order on two slides.
  static SInt32 Compare(TSlide const* a, TSlide const* b);
};
