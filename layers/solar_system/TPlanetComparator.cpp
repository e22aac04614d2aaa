/*
 * Orders two bodies by translated name, by mean orbital distance, or by address when neither
 * settles it. Compare and CompareToKey only unpack their arguments and leave the decision to
 * ComparePlanets. Swapping two bodies of different kinds can change the rule, so a sort that uses
 * this order must not rely on it being strict.
 */
#include "layers/solar_system/TPlanetComparator.h"

#include <functional>

#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"

TPlanetComparator TPlanetComparator::sPlanetComparator;

// std::less orders pointers to unrelated objects consistently, which a bare < does not promise.
SInt32 CompareAddresses(const TStaticPlanet* a, const TStaticPlanet* b) {
  // The sign of a - b; the difference itself may not fit 32 bits.
  if (std::less<const TStaticPlanet*>()(a, b)) return -1;
  if (std::less<const TStaticPlanet*>()(b, a)) return 1;
  return 0;
}

namespace {

SInt32 ComparePlanets(TStaticPlanet* a, TStaticPlanet* b) {
  // A null has no kind to choose a rule by; two nulls compare equal.
  if (a == nullptr || b == nullptr) return CompareAddresses(a, b);
  switch (a->GetPlanetType()) {
    case kCometType:
    case kSatelliteType:
    case kAsteroidType:
    case kSpaceMissionType:
    case kDwarfPlanetType: {
      Str255 nameA, nameB;
      // Byte 0 of a Pascal string is its length, cleared so that a name left unset reads as empty.
      nameA[0] = nameB[0] = 0;
      a->GetTranslatedName(nameA);
      b->GetTranslatedName(nameB);
      const SInt16 order = LString::CompareBytes(nameA + 1, nameB + 1, nameA[0], nameB[0]);
      return order != 0 ? order : CompareAddresses(a, b);
    }
    case kPlanetType:
    case kMoonType:
    case kOtherBodyType:
    case kSunType: {
      // Without elements on both sides there is no distance to compare.
      if (!a->fElements || !b->fElements) return CompareAddresses(a, b);
      const double distanceA = a->fElements->GetMeanDistance();
      const double distanceB = b->fElements->GetMeanDistance();
      if (distanceA < distanceB) return -1;
      if (distanceA > distanceB) return 1;
      return CompareAddresses(a, b);
    }
    default:  // 0 and kinds above 9
      return CompareAddresses(a, b);
  }
}

}  // namespace

TPlanetComparator::~TPlanetComparator() = default;

SInt32 TPlanetComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  return ComparePlanets(*static_cast<TStaticPlanet* const*>(itemOne), *static_cast<TStaticPlanet* const*>(itemTwo));
}

SInt32 TPlanetComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return ComparePlanets(*static_cast<TStaticPlanet* const*>(item),
                        static_cast<TStaticPlanet*>(const_cast<void*>(key)));
}

LComparator* TPlanetComparator::Clone() const { return new TPlanetComparator; }
