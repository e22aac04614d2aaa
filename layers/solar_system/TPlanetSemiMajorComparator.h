#pragma once
// The order of the bodies in the planet popup menu: by the sum of the mean distances (AU)
// of the body and of each ancestor below the Sun, so that a moon follows its planet and
// precedes the next planet out. Entries are pointers to TStaticPlanet.

#include "foundation/containers/LComparator.h"

class TPlanetSemiMajorComparator : public LComparator {
 public:
  ~TPlanetSemiMajorComparator() override;

  // 0 when either entry is null; equal sums fall back to the bodies' addresses.
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is a TStaticPlanet*.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static TPlanetSemiMajorComparator sPlanetSemiMajorComparator;
};
