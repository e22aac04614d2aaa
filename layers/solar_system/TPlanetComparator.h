#pragma once
// The order of the children of the application's body tree: comets, artificial
// satellites, asteroids, space missions and dwarf planets alphabetically by translated
// name; planets, moons and the Sun by the mean distance of their orbits.
//
// Entries are pointers to TStaticPlanet; Compare receives the addresses of two entries.
// Only the kind of the first entry chooses the rule, and entries that the rule cannot
// order come in the order of the bodies' addresses.

#include "foundation/containers/LComparator.h"

class TStaticPlanet;

class TPlanetComparator : public LComparator {
 public:
  ~TPlanetComparator() override;

  // Negative when the first entry comes first, positive when the second does, 0 for the
  // same body.
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  // The key is a TStaticPlanet*.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static TPlanetComparator sPlanetComparator;
};

// -1, 0 or 1 by the bodies' addresses: the order of last resort.
SInt32 CompareAddresses(const TStaticPlanet* a, const TStaticPlanet* b);
