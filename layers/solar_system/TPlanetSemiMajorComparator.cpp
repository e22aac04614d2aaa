/*
 * Sorts bodies by their distance summed along the chain of parents. Both compare methods unwrap
 * their arguments and pass them to one shared comparison, so sorting and searching by key agree on
 * the order.
 */
#include "layers/solar_system/TPlanetSemiMajorComparator.h"

#include "bodies/TStaticPlanet.h"
#include "layers/solar_system/TPlanetComparator.h"

TPlanetSemiMajorComparator TPlanetSemiMajorComparator::sPlanetSemiMajorComparator;

namespace {

// The mean distances of the body and its ancestors up to, not including, the Sun (AU).
double SummedMeanDistance(const TStaticPlanet* body) {
  double sum = 0.0;
  for (const TFamilyObject* node = body; node != nullptr; node = node->GetParent()) {
    // The Sun ends the walk and adds nothing, so its own sum is 0. With Earth at 1.0 and the Moon
    // at 0.00257, the Moon's sum is 1.00257, still below Mars at about 1.52.
    if (node->GetPlanetID() == kSunID) break;
    const auto* planet = dynamic_cast<const TStaticPlanet*>(node);
    if (planet != nullptr && planet->fElements) sum += planet->fElements->GetMeanDistance();
  }
  return sum;
}

SInt32 CompareBySum(const TStaticPlanet* a, const TStaticPlanet* b) {
  if (a == nullptr || b == nullptr) return 0;
  const double sumA = SummedMeanDistance(a), sumB = SummedMeanDistance(b);
  if (sumA < sumB) return -1;
  if (sumA > sumB) return 1;
  // Falling back to addresses keeps two different bodies with equal sums from counting as the same
  // entry.
  return CompareAddresses(a, b);
}

}  // namespace

TPlanetSemiMajorComparator::~TPlanetSemiMajorComparator() = default;

SInt32 TPlanetSemiMajorComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  return CompareBySum(*static_cast<TStaticPlanet* const*>(itemOne), *static_cast<TStaticPlanet* const*>(itemTwo));
}

SInt32 TPlanetSemiMajorComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  // The item is the address of a list entry and is dereferenced once, while the key is the body
  // pointer itself.
  return CompareBySum(*static_cast<TStaticPlanet* const*>(item), static_cast<const TStaticPlanet*>(key));
}

LComparator* TPlanetSemiMajorComparator::Clone() const { return new TPlanetSemiMajorComparator; }
