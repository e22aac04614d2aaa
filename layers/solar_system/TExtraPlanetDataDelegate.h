#pragma once
// TExtraPlanetDataDelegate<T>: one list of extra items that the user attaches to one body of
// a situation (marked cities, switched-on surface-feature outlines, distance spheres). The
// delegate points at items it does not own, writes the lists of a whole family tree of
// bodies into a value list and reads them back, and tells the listeners of the body's
// situation each time its list changes.
//
// Value-list entries: a totals entry per body that has items, named from string list 10176
// (the kind's pair of indexes and the body's running number b: bodies in pre-order of the
// family tree, only those with items counted, from 1), whose value is "<English name>,
// <planet type>, <count>"; then the items' own entries, which the concrete kind writes. A
// remove-all entry ("Yes" / "No") names the body by its English name after the kind's
// prefix.
//
// A concrete kind supplies the per-item entries and the way to find the delegate of its
// kind on another body (GetDataDelegate).

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"

// String list of the entry names of the three kinds.
constexpr SInt16 kExtraPlanetDataStrings = 10176;

template <class T>
class TExtraPlanetDataDelegate {
 public:
  // The kind's constants: its change message, the remove-all prefix (string list and
  // index) and the totals pair of list 10176.
  struct Kind {
    SInt32 changeMessage;
    SInt16 removeAllList, removeAllIndex;
    SInt16 totalsPrefix, totalsField;
  };

  TExtraPlanetDataDelegate(TDynamicPlanet* owner, const Kind& kind)
      : fOwner(owner), fChangeMessage(kind.changeMessage), fKind(kind) {}
  virtual ~TExtraPlanetDataDelegate() {
    // Broadcasts when the list had items; the items stay their owners'.
    RemoveAllItems(false);
  }
  TExtraPlanetDataDelegate(const TExtraPlanetDataDelegate&) = delete;
  TExtraPlanetDataDelegate& operator=(const TExtraPlanetDataDelegate&) = delete;

  // ---- what a concrete kind supplies
  // The item of entry i of body number b, or null when it is missing or cannot be resolved.
  virtual T* ReadItemFromValueList(const TValueList* list, long body, long item) const = 0;
  virtual void WriteItemToValueList(TValueList* list, long body, long item, const T* value, long count) const = 0;
  // Writes the totals entry of body number b; the number of item entries to write.
  virtual long WriteItemTotalsToValueList(TValueList* list, long body) const = 0;
  // The delegate of this kind on another body; null for a null body.
  virtual TExtraPlanetDataDelegate<T>* GetDataDelegate(TDynamicPlanet* body) const = 0;

  // ---- the list
  long NumberOfItems() const { return fItems ? long(fItems->size()) : 0; }
  const std::vector<T*>* GetItems() const { return fItems.get(); }
  TDynamicPlanet* GetOwner() const { return fOwner; }
  bool Contains(const T* item) const {
    return fItems && std::find(fItems->begin(), fItems->end(), item) != fItems->end();
  }

  // Appends the item (nothing for null or an item already listed) and tells the
  // situation's listeners. Always false.
  // With notifyRemote, a dome controller linked to its render machines sends them this
  // body's list and its descendants'.
  virtual bool AddItem(T* item, unsigned char notifyRemote) {
    if (item == nullptr) return false;
    if (!fItems) fItems = std::make_unique<std::vector<T*>>();
    if (Contains(item)) return false;
    fItems->push_back(item);
    if (notifyRemote) SendToRenderMachines(false);
    BroadcastChange();
    return false;
  }
  // Takes the item out, keeping the others' order; true when it was listed.
  // With notifyRemote, the render machines get the remaining items after a remove-all "No",
  // which empties this body's list there before the items are read back.
  virtual bool RemoveItem(T* item, unsigned char notifyRemote) {
    if (item == nullptr || !fItems) return false;
    auto found = std::find(fItems->begin(), fItems->end(), item);
    if (found == fItems->end()) return false;
    fItems->erase(found);
    if (notifyRemote) SendToRenderMachines(true);
    BroadcastChange();
    return true;
  }
  // Empties the list (and, when asked, the lists of this kind of every descendant, of
  // every type); true when this body's own list had items.
  virtual bool RemoveAllItems(unsigned char includeDescendants) {
    bool had = false;
    if (fItems) {
      had = !fItems->empty();
      fItems->clear();
      if (had) BroadcastChange();
    }
    if (includeDescendants && fOwner != nullptr && fOwner->HasChildren())
      for (TFamilyObject* object : std::vector<TFamilyObject*>(fOwner->GetChildren()))
        if (auto* child = dynamic_cast<TDynamicPlanet*>(object))
          if (TExtraPlanetDataDelegate<T>* delegate = GetDataDelegate(child)) delegate->RemoveAllItems(true);
    return had;
  }

  // ---- value lists
  // Writes this body's items and, in pre-order, those of its descendants; `body` is the
  // running number, advanced past every body written. Every body with items is written:
  // documents keep the whole family's lists.
  virtual void WriteToValueList(TValueList* list, long& body) const {
    if (list == nullptr) return;
    if (fItems && !fItems->empty()) {
      const long count = WriteItemTotalsToValueList(list, body);
      for (long i = 1; i <= count && i <= long(fItems->size()); ++i)
        WriteItemToValueList(list, body, i, (*fItems)[std::size_t(i - 1)], count);
      ++body;
    }
    if (fOwner != nullptr && fOwner->HasChildren())
      for (TFamilyObject* object : fOwner->GetChildren())
        if (auto* child = dynamic_cast<TDynamicPlanet*>(object))
          if (const TExtraPlanetDataDelegate<T>* delegate = GetDataDelegate(child))
            delegate->WriteToValueList(list, body);
  }
  // Adds the items of entries count down to 1 of body number b (each announced).
  virtual void ReadFromValueList(const TValueList* list, long body, long count) {
    for (long i = count; i >= 1; --i)
      if (T* item = ReadItemFromValueList(list, body, i)) AddItem(item, false);
  }
  // The remove-all entry of this body: "Yes" clears it and every descendant; "No" clears
  // this body only and goes on to its planet and moon children.
  void WriteRemoveAllToValueList(TValueList* list, unsigned char removeAll) const {
    if (list != nullptr) list->SetBoolean(RemoveAllName(), removeAll, 0);
  }
  virtual void ReadRemoveAllFromValueList(const TValueList* list) {
    if (list == nullptr) return;
    unsigned char value = 0;
    if (list->GetBoolean(RemoveAllName(), value)) RemoveAllItems(value);
    if (value != 0) return;
    if (fOwner == nullptr || !fOwner->HasChildren()) return;
    for (TFamilyObject* object : std::vector<TFamilyObject*>(fOwner->GetChildren())) {
      auto* child = dynamic_cast<TDynamicPlanet*>(object);
      const TStaticPlanet* description = child != nullptr ? child->GetStaticPlanet() : nullptr;
      if (description == nullptr) continue;
      const PlanetType type = description->GetPlanetType();
      if (type != kPlanetType && type != kMoonType) continue;
      if (TExtraPlanetDataDelegate<T>* delegate = GetDataDelegate(child)) delegate->ReadRemoveAllFromValueList(list);
    }
  }

  // The totals entry's name of body number b.
  LStr255 TotalsName(long body) const {
    LStr255 name;
    return TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, fKind.totalsPrefix, fKind.totalsField, name, body, 0);
  }
  // The totals entry's value: "<English name>, <planet type>, <count>".
  LStr255 TotalsValue(long count) const {
    const TStaticPlanet* description = fOwner != nullptr ? fOwner->GetStaticPlanet() : nullptr;
    LStr255 value(description != nullptr ? description->GetEnglishName() : LStr255());
    value.Append(LStr255(", "));
    value.Append(long(description != nullptr ? description->GetPlanetType() : kNoPlanetType));
    value.Append(LStr255(", "));
    value.Append(count);
    return value;
  }

  // The document's reading of one kind from the root body's delegate: with a whole new
  // situation every list of the family is emptied, else the remove-all entries are obeyed;
  // then each body named by a totals entry (by English name and type) reads its items.
  // A body that is not found is passed over and the numbering goes on.
  static void ReadFamilyFromValueList(TExtraPlanetDataDelegate<T>* root, const TValueList* list, bool replaceAll) {
    if (root == nullptr || list == nullptr || root->fOwner == nullptr) return;
    if (replaceAll)
      root->RemoveAllItems(true);
    else
      root->ReadRemoveAllFromValueList(list);
    for (long body = 1;; ++body) {
      LStr255 totals;
      if (!list->Get(root->TotalsName(body), totals)) break;
      LStr255 name;
      PlanetType type = kNoPlanetType;
      long count = 0;
      if (!SplitTotals(totals, name, type, count)) continue;
      // A document is outside input: its count reads no further than the entries it holds.
      count = std::min(count, list->GetNumberOfEntries());
      TDynamicPlanet* found = root->fOwner->FindByNameAndType(name, type);
      if (TExtraPlanetDataDelegate<T>* delegate = root->GetDataDelegate(found))
        delegate->ReadFromValueList(list, body, count);
    }
  }

 protected:
  // Only a dome controller that has reached its render machines sends: an unlinked one has
  // nobody to tell.
  void SendToRenderMachines(bool withRemoveAll) const {
    const TProduct* edition = TProduct::GetProduct(true);
    if (edition == nullptr || !edition->GetIsADriftmarkProduct()) return;
    TSituation* situation = fOwner != nullptr ? fOwner->GetSituation() : nullptr;
    if (situation == nullptr) return;
    TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
    TScene* scene = scenes.GetSceneOfSituation(situation);
    if (scene == nullptr || !scenes.AppearsToHaveConnectedToServer(scene)) return;
    TValueList list(1, 2);
    long body = 1;
    WriteToValueList(&list, body);
    if (withRemoveAll) WriteRemoveAllToValueList(&list, false);
    scenes.SendOptionsViaTCP(scene, &list, false);
  }
  void BroadcastChange() {
    TSituation* situation = fOwner != nullptr ? fOwner->GetSituation() : nullptr;
    if (situation != nullptr) situation->BroadcastMessage(TMessage(fChangeMessage));
  }
  LStr255 RemoveAllName() const {
    LStr255 name(fKind.removeAllList, fKind.removeAllIndex);
    const TStaticPlanet* description = fOwner != nullptr ? fOwner->GetStaticPlanet() : nullptr;
    if (description != nullptr) name.Append(description->GetEnglishName());
    return name;
  }
  // "<name>, <type>, <count>": the name runs to the second comma from the end, so a name
  // holding commas survives. False for a value without two commas or with a count that is
  // not a number of 0 or more.
  static bool SplitTotals(const LStr255& value, LStr255& name, PlanetType& type, long& count) {
    std::string text = ToStdString(value);
    const std::size_t second = text.rfind(',');
    if (second == std::string::npos || second == 0) return false;
    const std::size_t first = text.rfind(',', second - 1);
    if (first == std::string::npos) return false;
    char* end = nullptr;
    const std::string typeText = text.substr(first + 1, second - first - 1);
    const long parsedType = std::strtol(typeText.c_str(), &end, 10);
    if (end == typeText.c_str()) return false;
    const std::string countText = text.substr(second + 1);
    const long parsedCount = std::strtol(countText.c_str(), &end, 10);
    if (end == countText.c_str() || parsedCount < 0) return false;
    name = LStr255(text.data(), UInt8(first));
    type = static_cast<PlanetType>(parsedType);
    count = parsedCount;
    return true;
  }
  static constexpr long kMostItems = 200;

  TDynamicPlanet* fOwner;  // not owned
  std::unique_ptr<std::vector<T*>> fItems;
  SInt32 fChangeMessage;
  Kind fKind;
};
