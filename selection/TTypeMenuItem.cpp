/*
 * Builds the kind menu's items on first use and finds them by command or by kind. Commands are
 * handed out in list order, so an item's position is its command less kFirstKindCommand, and
 * Command2Kind depends on that.
 */
#include "selection/TTypeMenuItem.h"

#include "selection/TObjectTypeVocabulary.h"

SInt32 TTypeMenuItem::sLastKindCommand = TTypeMenuItem::kFirstKindCommand;

namespace {

constexpr SInt16 kMenuStrings = 10004;
constexpr SInt16 kAllKindsItem = 2;

std::vector<TTypeMenuItem*>* sKindMenuItems = nullptr;

}  // namespace

const std::vector<TTypeMenuItem*>& TTypeMenuItem::GetMenuItems() {
  if (sKindMenuItems != nullptr) return *sKindMenuItems;
  auto* items = new std::vector<TTypeMenuItem*>;
  const auto& vocabulary = objecttypes::Vocabulary();
  items->push_back(new TTypeMenuItem(LStr255(kMenuStrings, kAllKindsItem), kAnyObjectType, sLastKindCommand++));
  // Positions 1 to 75: every kind but the generic one before and the bare position after.
  for (std::size_t i = 1; i + 1 < vocabulary.size(); ++i) {
    LStr255 name;
    TSelection::ObjectType2String(vocabulary[i].code, name);
    items->push_back(new TTypeMenuItem(name, vocabulary[i].code, sLastKindCommand++));
  }
  sKindMenuItems = items;
  return *sKindMenuItems;
}

ObjectType TTypeMenuItem::Command2Kind(SInt32 command) {
  const auto& items = GetMenuItems();
  // Command 8503 gives index 3, the fourth item. A command below 8500 or past the end of the list
  // gives kAnyObjectType.
  const SInt32 index = command - kFirstKindCommand;
  if (index < 0 || index >= SInt32(items.size())) return kAnyObjectType;
  return items[std::size_t(index)]->fKind;
}

TTypeMenuItem* TTypeMenuItem::GetItemForKind(ObjectType kind) {
  for (TTypeMenuItem* item : GetMenuItems())
    if (item->fKind == kind) return item;
  return nullptr;
}

void TTypeMenuItem::TurnKindOn(ObjectType kind) {
  // A kind that has no item in the list is ignored.
  if (TTypeMenuItem* item = GetItemForKind(kind)) item->fAvailable = 1;
}
