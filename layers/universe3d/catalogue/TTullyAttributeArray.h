#pragma once
// An array of attributes (not owned) with its ordering: in the order they are added, or
// kept sorted by name or by proper name. Entries may be empty (a family member that matches
// no filament); every user allows for them.

#include <cstddef>
#include <vector>

#include "platform/MacTypes.h"

class LStr255;
class TTullyAttribute;

class TTullyAttributeArray {
 public:
  enum EOrder { kInOrderAdded, kByName, kByProperName };

  // Sorts the entries now when kept sorted.
  void SetOrder(EOrder order, bool keepSorted);
  // Inserted in order when kept sorted (after its equals), else appended.
  void Add(TTullyAttribute* attribute);
  // The attribute of that name: a binary search when kept sorted by name, else the first of
  // that name; null when none.
  TTullyAttribute* FindByName(const LStr255& name) const;
  // The first attribute of that index (a linear search), or null.
  TTullyAttribute* FindByIndex(SInt32 index) const;
  void Clear() { fItems.clear(); }

  std::size_t size() const { return fItems.size(); }
  bool empty() const { return fItems.empty(); }
  TTullyAttribute* operator[](std::size_t i) const { return fItems[i]; }
  auto begin() const { return fItems.begin(); }
  auto end() const { return fItems.end(); }

 private:
  bool Less(const TTullyAttribute* a, const TTullyAttribute* b) const;

  std::vector<TTullyAttribute*> fItems;
  EOrder fOrder = kInOrderAdded;
  bool fKeepSorted = false;
};
