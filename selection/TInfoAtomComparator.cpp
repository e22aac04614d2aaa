/*
 * Orders info atoms by type number. Items arrive as addresses of array elements, so Atom first
 * copies the atom pointer out of the element.
 */
#include "selection/TInfoAtomComparator.h"

#include <cstring>

#include "selection/TInfoAtom.h"

TInfoAtomComparator TInfoAtomComparator::sSingleInstance;

namespace {

const TInfoAtom* Atom(const void* item) {
  const TInfoAtom* atom = nullptr;
  std::memcpy(&atom, item, sizeof atom);
  return atom;
}

}  // namespace

SInt32 TInfoAtomComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  // The difference of the types as a signed 32-bit number.
  return static_cast<SInt32>(Atom(itemOne)->GetType() - Atom(itemTwo)->GetType());
}

// The key must be the address of an atom pointer too, not a type number.
SInt32 TInfoAtomComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return Compare(item, key, sizeof(TInfoAtom*), sizeof(TInfoAtom*));
}
