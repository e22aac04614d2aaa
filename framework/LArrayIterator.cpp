#include "framework/LArrayIterator.h"

LArrayIterator::LArrayIterator(LArray& array, Start start) : fArray(&array) {
  fArray->AttachIterator(this);
  ResetTo(start);
}

LArrayIterator::~LArrayIterator() {
  if (fArray != nullptr) fArray->DetachIterator(this);
}

void LArrayIterator::ResetTo(Start start) {
  fCurrentRemoved = false;
  fCurrent = (start == from_Start || fArray == nullptr) ? 0 : fArray->GetCount() + 1;
}

bool LArrayIterator::Next(void* item) {
  if (fArray == nullptr) return false;
  const LArray::ArrayIndexT next = fCurrent + 1;
  if (next < 1 || next > fArray->GetCount()) return false;
  fCurrent = next;
  fCurrentRemoved = false;
  return fArray->FetchItemAt(fCurrent, item);
}

bool LArrayIterator::Previous(void* item) {
  if (fArray == nullptr) return false;
  // After a removal the place lies just after fCurrent, so the previous item is fCurrent.
  const LArray::ArrayIndexT previous = fCurrentRemoved ? fCurrent : fCurrent - 1;
  if (previous < 1 || previous > fArray->GetCount()) return false;
  fCurrent = previous;
  fCurrentRemoved = false;
  return fArray->FetchItemAt(fCurrent, item);
}

void LArrayIterator::ItemsInserted(UInt32 count, LArray::ArrayIndexT index) {
  // Inserted at or before the current item: they lie behind the walk.
  if (index <= fCurrent && !(fCurrentRemoved && index == fCurrent + 1)) fCurrent += LArray::ArrayIndexT(count);
}

void LArrayIterator::ItemsRemoved(UInt32 count, LArray::ArrayIndexT index) {
  const LArray::ArrayIndexT end = index + LArray::ArrayIndexT(count);  // one past the removed ones
  if (fCurrent >= end) {
    fCurrent -= LArray::ArrayIndexT(count);
  } else if (fCurrent >= index && !fCurrentRemoved) {
    // The current item went: the walk stands between the items around the gap.
    fCurrent = index - 1;
    fCurrentRemoved = true;
  } else if (fCurrentRemoved && fCurrent >= index) {
    fCurrent = index - 1;
  }
}
