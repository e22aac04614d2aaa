/*
 * Keeps a list of borrowed attribute pointers, either in the order added or sorted through the
 * comparators. SetOrder decides the mode, Add preserves it, and FindByName uses binary search only
 * when the mode allows it. The name an array is sorted by must not change while the attribute is
 * in it, because nothing here sorts again until the next SetOrder.
 */
#include "layers/universe3d/catalogue/TTullyAttributeArray.h"

#include <algorithm>

#include "foundation/strings/LString.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"

bool TTullyAttributeArray::Less(const TTullyAttribute* a, const TTullyAttribute* b) const {
  // Empty entries order first.
  if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
  switch (fOrder) {
    case kByName:
      return TTullyAttributeComparator::Compare(*a, *b) < 0;
    case kByProperName:
      return TTullyAttributeComparatorByName::Compare(*a, *b) < 0;
    case kInOrderAdded:
      break;
  }
  return false;
}

void TTullyAttributeArray::SetOrder(EOrder order, bool keepSorted) {
  fOrder = order;
  // Order of addition has nothing to sort by, so the flag is dropped for it and Add appends.
  fKeepSorted = keepSorted && order != kInOrderAdded;
  if (fKeepSorted) {
    std::stable_sort(fItems.begin(), fItems.end(),
                     [this](const TTullyAttribute* a, const TTullyAttribute* b) { return Less(a, b); });
  }
}

void TTullyAttributeArray::Add(TTullyAttribute* attribute) {
  if (!fKeepSorted) {
    fItems.push_back(attribute);
    return;
  }
  // The upper bound lies past all equals: a new B goes into A, B, B, C just before C.
  const auto at = std::upper_bound(fItems.begin(), fItems.end(), attribute,
                                   [this](const TTullyAttribute* a, const TTullyAttribute* b) { return Less(a, b); });
  fItems.insert(at, attribute);
}

TTullyAttribute* TTullyAttributeArray::FindByName(const LStr255& name) const {
  if (fKeepSorted && fOrder == kByName) {
    const auto at = std::lower_bound(fItems.begin(), fItems.end(), name, [](const TTullyAttribute* a, const LStr255& key) {
      // Empty entries count as smaller than any key, matching Less, as the binary search needs.
      return a == nullptr || TTullyAttributeComparator::CompareToKey(*a, key) < 0;
    });
    // The search stops at the first name not below the key, which may be a larger one, so equality
    // is checked. An empty key matches an attribute without a name.
    if (at != fItems.end() && *at != nullptr && TTullyAttributeComparator::CompareToKey(**at, name) == 0) return *at;
    return nullptr;
  }
  for (TTullyAttribute* a : fItems) {
    if (a != nullptr && TTullyAttributeComparator::CompareToKey(*a, name) == 0) return a;
  }
  return nullptr;
}

TTullyAttribute* TTullyAttributeArray::FindByIndex(SInt32 index) const {
  for (TTullyAttribute* a : fItems) {
    // Compares the attribute's own index, not its place in the array.
    if (a != nullptr && a->GetIndex() == index) return a;
  }
  return nullptr;
}
