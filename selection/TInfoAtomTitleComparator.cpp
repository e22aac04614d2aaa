/*
 * Orders info atoms by title without regard to ASCII case. Atom reads the atom pointer out of the
 * array element, and Compare upper-cases local copies, so the atoms keep their titles as written.
 */
#include "selection/TInfoAtomTitleComparator.h"

#include <cstring>

#include "foundation/strings/LString.h"
#include "selection/TInfoAtom.h"

TInfoAtomTitleComparator TInfoAtomTitleComparator::sSingleInstance;

namespace {

const TInfoAtom* Atom(const void* item) {
  const TInfoAtom* atom = nullptr;
  std::memcpy(&atom, item, sizeof atom);
  return atom;
}

}  // namespace

SInt32 TInfoAtomTitleComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  LStr255 a, b;
  Atom(itemOne)->GetTitleString(a);
  Atom(itemTwo)->GetTitleString(b);
  a.ToUppercaseFasterANSIonly();
  b.ToUppercaseFasterANSIonly();
  return LString::CompareBytes(a.ConstTextPtr(), b.ConstTextPtr(), a.Length(), b.Length());
}

// The key is read as an element, the address of an atom pointer, not as title text.
SInt32 TInfoAtomTitleComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return Compare(item, key, sizeof(TInfoAtom*), sizeof(TInfoAtom*));
}
