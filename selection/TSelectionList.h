#pragma once
// TSelectionList: an array of selections that owns them (its destructor deletes every one
// it holds) and tells its listeners when items come and go: 'SeIn' after items are
// inserted, 'SeRe' after items are removed. Change it through its own operations, which
// broadcast; the untyped ones of LArray do not.
//
// The list listens to every selection it holds: a selection destroyed elsewhere while
// listed (message 10400) is dropped from the list, not deleted again.

#include "foundation/containers/TArray.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"

class TSelection;

constexpr SInt32 msg_SelectionsInserted = 'SeIn';
constexpr SInt32 msg_SelectionsRemoved = 'SeRe';

class TSelectionList : public TArray<TSelection*>, public LBroadcaster, public LListener {
 public:
  TSelectionList();
  ~TSelectionList() override;

  // A new list holding a clone of every selection, in the same order.
  TSelectionList* Clone() const;

  // The first listed selection that AreEqual the given one (into outListed); false and
  // null for a null selection or when none is listed.
  bool GetIsSelectionInList(const TSelection* selection, TSelection** outListed = nullptr) const;

  // The items' index and count are those of LArray (from 1; index_Last appends). The list
  // takes the selections it is given.
  ArrayIndexT AddItem(TSelection* const& item);
  ArrayIndexT InsertItemsAt(UInt32 count, ArrayIndexT atIndex, TSelection* const& item);
  // Removes the items without deleting them (the caller takes them over).
  void RemoveItemsAt(UInt32 count, ArrayIndexT atIndex);
  // Removes the item and deletes it; nothing when it is not listed.
  void RemoveAndDelete(TSelection* item);
  // Deletes every selection and empties the list.
  void DeleteAll();

  TSelection* operator[](ArrayIndexT index) const;  // from 1; null for no item

  // Drops a selection that is being destroyed.
  void ListenToMessage(const TMessage* message) override;

 protected:
  // Stops listening to the item unless it is still listed.
  void Detach(TSelection* item);
  virtual void ItemsInserted(UInt32 count, ArrayIndexT atIndex);
  virtual void ItemsRemoved(UInt32 count, ArrayIndexT atIndex);
};
