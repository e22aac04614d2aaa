/*
 * Sorts enclosure pointers by the date of the log entry behind each one, earliest first.
 */
#include "panels/toolbar/TLogEnclosureComparator.h"

#include "observing/enclosures/TEnclosure.h"

namespace {

double DateOfItem(const void* item) {
  // The item is the address of an array slot, so it is a pointer to a TEnclosure pointer and is
  // dereferenced once before the cast.
  const auto* enclosure = *static_cast<TEnclosure* const*>(item);
  const auto* entry = dynamic_cast<const TLogEnclosure*>(enclosure);
  return entry != nullptr ? entry->GetDate() : 0.0;
}

}  // namespace

SInt32 TLogEnclosureComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  return DateOfItem(itemOne) - DateOfItem(itemTwo) > 0.0 ? 1 : -1;
}

SInt32 TLogEnclosureComparator::CompareToKey(const void*, UInt32, const void*) const { return -1; }

LComparator* TLogEnclosureComparator::Clone() const { return new TLogEnclosureComparator; }
