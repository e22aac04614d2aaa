/*
 * Keeps an array of selections and follows their lives as a listener, dropping an entry when its
 * selection reports that it is dying. Changes to the list are broadcast in turn to the list's own
 * listeners. Plain removal leaves the selection alive; RemoveAndDelete, DeleteAll and the
 * destructor delete it.
 */
#include "selection/TSelectionList.h"

#include <vector>

#include "foundation/system/TMessage.h"
#include "selection/TSelection.h"
#include "selection/TSelectionMessage.h"

TSelectionList::TSelectionList() = default;

TSelectionList::~TSelectionList() {
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(GetCount()); ++i) {
    TSelection* item = (*this)[i];
    if (item == nullptr) continue;
    // Stop listening before the delete, so that a dying message cannot make this list remove
    // entries during the loop.
    item->RemoveListener(this);
    delete item;
  }
}

TSelectionList* TSelectionList::Clone() const {
  auto* copy = new TSelectionList();
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(GetCount()); ++i) {
    TSelection* item = (*this)[i];
    TSelection* clone = item != nullptr ? item->Clone() : nullptr;
    // The base class's AddItem is called so that copying broadcasts nothing. Null entries are
    // copied too, which keeps the indexes equal in both lists.
    copy->TArray<TSelection*>::AddItem(clone);
    if (clone != nullptr) clone->AddListener(copy);
  }
  return copy;
}

bool TSelectionList::GetIsSelectionInList(const TSelection* selection, TSelection** outListed) const {
  if (outListed != nullptr) *outListed = nullptr;
  if (selection == nullptr) return false;
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(GetCount()); ++i) {
    TSelection* item = (*this)[i];
    // Matches by AreEqual, so a different object for the same thing is found; outListed gives the
    // list's own one.
    if (item != nullptr && item->AreEqual(selection)) {
      if (outListed != nullptr) *outListed = item;
      return true;
    }
  }
  return false;
}

ArrayIndexT TSelectionList::AddItem(TSelection* const& item) {
  const ArrayIndexT index = TArray<TSelection*>::AddItem(item);
  if (item != nullptr) item->AddListener(this);
  ItemsInserted(1, index);
  return index;
}

ArrayIndexT TSelectionList::InsertItemsAt(UInt32 count, ArrayIndexT atIndex, TSelection* const& item) {
  const ArrayIndexT index = TArray<TSelection*>::InsertItemsAt(count, atIndex, item);
  // A failed insertion neither listens nor broadcasts.
  if (index != index_Bad) {
    if (item != nullptr) item->AddListener(this);
    ItemsInserted(count, index);
  }
  return index;
}

// Stops listening once the last entry for the item is gone. It searches the array, so the entry
// must be removed before the call.
void TSelectionList::Detach(TSelection* item) {
  if (item != nullptr && FetchIndexOf(item) == index_Bad) item->RemoveListener(this);
}

void TSelectionList::RemoveItemsAt(UInt32 count, ArrayIndexT atIndex) {
  ArrayIndexT index = atIndex;
  if (count == 0 || !ValidIndex(index)) return;
  // The pointers are collected first because the array no longer holds them when Detach needs
  // them.
  std::vector<TSelection*> removed;
  for (UInt32 i = 0; i < count; ++i)
    if (TSelection* item = (*this)[index + ArrayIndexT(i)]) removed.push_back(item);
  TArray<TSelection*>::RemoveItemsAt(count, index);
  for (TSelection* item : removed) Detach(item);
  ItemsRemoved(count, index);
}

void TSelectionList::RemoveAndDelete(TSelection* item) {
  const ArrayIndexT index = FetchIndexOf(item);
  if (index == index_Bad) return;
  RemoveItemsAt(1, index);
  // Deleted last, so listeners to the removal message run while the selection still exists.
  delete item;
}

void TSelectionList::DeleteAll() {
  const UInt32 count = GetCount();
  if (count == 0) return;
  std::vector<TSelection*> items;
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(count); ++i) items.push_back((*this)[i]);
  // The array is emptied before the first delete, so it holds no dead pointers meanwhile; a single
  // message follows for the whole removal.
  TArray<TSelection*>::RemoveItemsAt(count, index_First);
  for (TSelection* item : items) {
    if (item == nullptr) continue;
    item->RemoveListener(this);
    delete item;
  }
  ItemsRemoved(count, index_First);
}

TSelection* TSelectionList::operator[](ArrayIndexT index) const {
  TSelection* item = nullptr;
  return FetchItemAt(index, item) ? item : nullptr;
}

void TSelectionList::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() != msg_SelectionDying) return;
  // The message number alone does not prove the type, so the cast is checked before the selection
  // is read.
  const auto* dying = dynamic_cast<const TSelectionMessage*>(message);
  TSelection* selection = dying != nullptr ? dying->GetSelection() : nullptr;
  if (selection == nullptr) return;
  // Every place it is listed: the same pointer may have been inserted more than once.
  for (ArrayIndexT index = FetchIndexOf(selection); index != index_Bad; index = FetchIndexOf(selection))
    RemoveItemsAt(1, index);
}

// The count and index are not passed on; listeners learn just that something was inserted and must
// read the list again.
void TSelectionList::ItemsInserted(UInt32, ArrayIndexT) {
  BroadcastMessage(TMessage(msg_SelectionsInserted));
}

void TSelectionList::ItemsRemoved(UInt32, ArrayIndexT) {
  BroadcastMessage(TMessage(msg_SelectionsRemoved));
}
