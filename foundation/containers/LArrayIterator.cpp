#include "foundation/containers/LArrayIterator.h"

LArrayIterator::LArrayIterator(LArray& array, ArrayIndexT position) : fArray(&array) {
  fArray->Attach(this);
  ResetTo(position);
}

LArrayIterator::~LArrayIterator() {
  if (fArray != nullptr) fArray->Detach(this);
}

void LArrayIterator::ResetTo(ArrayIndexT position) {
  const ArrayIndexT count = fArray != nullptr ? ArrayIndexT(fArray->GetCount()) : 0;
  if (position == from_Start) {
    fIndex = 1;
    fOnItem = false;
  } else if (position < 0 || position > count) {
    fIndex = count + 1;
    fOnItem = false;
  } else {
    fIndex = position;
    fOnItem = true;
  }
}

bool LArrayIterator::Next(void* outItem) {
  if (fArray == nullptr) return false;
  const ArrayIndexT next = fOnItem ? fIndex + 1 : fIndex;
  if (next < 1 || next > ArrayIndexT(fArray->GetCount())) return false;
  fIndex = next;
  fOnItem = true;
  if (outItem != nullptr) fArray->FetchItemAt(fIndex, outItem);
  return true;
}

bool LArrayIterator::Previous(void* outItem) {
  if (fArray == nullptr) return false;
  const ArrayIndexT previous = fIndex - 1;
  if (previous < 1 || previous > ArrayIndexT(fArray->GetCount())) return false;
  fIndex = previous;
  fOnItem = true;
  if (outItem != nullptr) fArray->FetchItemAt(fIndex, outItem);
  return true;
}

bool LArrayIterator::Current(void* outItem) const {
  if (fArray == nullptr || !fOnItem) return false;
  return outItem == nullptr || fArray->FetchItemAt(fIndex, outItem);
}

void LArrayIterator::ItemsInserted(ArrayIndexT atIndex, UInt32 count) {
  // On an item: items inserted at or before it push it on. In a gap: items inserted into
  // the gap itself stay ahead of it for Next.
  if (fOnItem ? fIndex >= atIndex : fIndex > atIndex) fIndex += ArrayIndexT(count);
}

void LArrayIterator::ItemsRemoved(ArrayIndexT atIndex, UInt32 count) {
  const ArrayIndexT last = atIndex + ArrayIndexT(count) - 1;
  if (fIndex > last) {
    fIndex -= ArrayIndexT(count);
  } else if (fOnItem ? fIndex >= atIndex : fIndex > atIndex) {
    // The current item (or the item after the gap and the one before it) went: stand in
    // the gap where the removed items were.
    fIndex = atIndex;
    fOnItem = false;
  }
}
