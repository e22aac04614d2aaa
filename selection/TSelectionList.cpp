#include "selection/TSelectionList.h"

#include "foundation/system/TMessage.h"
#include "selection/TSelection.h"

TSelectionList::TSelectionList() = default;

TSelectionList::~TSelectionList() {
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(GetCount()); ++i) delete (*this)[i];
}

TSelectionList* TSelectionList::Clone() const {
  auto* copy = new TSelectionList();
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(GetCount()); ++i) {
    TSelection* item = (*this)[i];
    copy->TArray<TSelection*>::AddItem(item != nullptr ? item->Clone() : nullptr);
  }
  return copy;
}

bool TSelectionList::GetIsSelectionInList(const TSelection* selection, TSelection** outListed) const {
  if (outListed != nullptr) *outListed = nullptr;
  if (selection == nullptr) return false;
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(GetCount()); ++i) {
    TSelection* item = (*this)[i];
    if (item != nullptr && item->AreEqual(selection)) {
      if (outListed != nullptr) *outListed = item;
      return true;
    }
  }
  return false;
}

ArrayIndexT TSelectionList::AddItem(TSelection* const& item) {
  const ArrayIndexT index = TArray<TSelection*>::AddItem(item);
  ItemsInserted(1, index);
  return index;
}

ArrayIndexT TSelectionList::InsertItemsAt(UInt32 count, ArrayIndexT atIndex, TSelection* const& item) {
  const ArrayIndexT index = TArray<TSelection*>::InsertItemsAt(count, atIndex, item);
  if (index != index_Bad) ItemsInserted(count, index);
  return index;
}

void TSelectionList::RemoveItemsAt(UInt32 count, ArrayIndexT atIndex) {
  ArrayIndexT index = atIndex;
  if (count == 0 || !ValidIndex(index)) return;
  TArray<TSelection*>::RemoveItemsAt(count, index);
  ItemsRemoved(count, index);
}

void TSelectionList::RemoveAndDelete(TSelection* item) {
  const ArrayIndexT index = FetchIndexOf(item);
  if (index == index_Bad) return;
  RemoveItemsAt(1, index);
  delete item;
}

void TSelectionList::DeleteAll() {
  const UInt32 count = GetCount();
  if (count == 0) return;
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(count); ++i) delete (*this)[i];
  TArray<TSelection*>::RemoveItemsAt(count, index_First);
  ItemsRemoved(count, index_First);
}

TSelection* TSelectionList::operator[](ArrayIndexT index) const {
  TSelection* item = nullptr;
  return FetchItemAt(index, item) ? item : nullptr;
}

void TSelectionList::ItemsInserted(UInt32, ArrayIndexT) {
  BroadcastMessage(TMessage(msg_SelectionsInserted));
}

void TSelectionList::ItemsRemoved(UInt32, ArrayIndexT) {
  BroadcastMessage(TMessage(msg_SelectionsRemoved));
}
