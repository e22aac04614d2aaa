/*
 * Keeps the list of distance spheres shown around one body and carries it to and from a document.
 * Entries are either borrowed from the body's shared list or owned by the situation, and the
 * ownership flag decides which are deleted on removal. The document services start at the root
 * body: writing walks the tree and numbers the bodies that have entries, and reading finds each
 * body again by name and type, then hands over to its delegate. Old entries are removed and the
 * Earth's radio entries made again before any are read, so that saved ones can be matched to them.
 */
#include "layers/solar_system/TDistanceSpheresDelegate.h"

#include <memory>

#include "bodies/TStaticPlanet.h"
#include "document/TExtraPlanetDataServices.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/DistanceSphereFields.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSphereGroup.h"
#include "layers/solar_system/TRadioDistanceSphere.h"
#include "layers/solar_system/TSharedDistanceSpheresList.h"

namespace {

constexpr SInt16 kRemoveAllStrings = 10107;
constexpr SInt16 kRemoveAllItem = 56;
constexpr SInt16 kRadioStrings = 10263;
constexpr SInt16 kRadioGroupName = 14;

// Null when the body, its description or a list of the shared kind is lacking; the reader then
// treats each entry as unknown to the shared list.
TSharedDistanceSpheresList* SharedListOf(TDynamicPlanet* body) {
  TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
  return description != nullptr ? dynamic_cast<TSharedDistanceSpheresList*>(description->GetDistanceSpheresList())
                                 : nullptr;
}

// The document's side: the spheres of the whole tree from its root, written and read.
class TSpheresDocumentServices : public TExtraPlanetDataServices {
 public:
  void WriteToValueList(TSituation* situation, TValueList* list) override {
    TDistanceSpheresDelegate* root = RootOf(situation);
    // Numbers start at 1, and the walk advances this counter by reference.
    long body = 1;
    if (root != nullptr && list != nullptr) root->WriteToValueList(list, body);
  }
  void ReadFromValueList(TSituation* situation, const TValueList* list, bool replaceAll) override {
    TDistanceSpheresDelegate* root = RootOf(situation);
    if (root == nullptr || list == nullptr || root->GetOwner() == nullptr) return;
    // The cast picks the unsigned char overload, which goes down the tree and sends messages; a
    // plain bool would pick the quiet one that stays on this body.
    if (replaceAll)
      root->RemoveAllItems(static_cast<unsigned char>(1));
    else
      root->ReadRemoveAllFromValueList(list);
    // The Earth's radio sphere comes back after a removal.
    root->InitSituationSpecificSpheres();
    // Stops at the first number without a totals entry, so body numbers must have no gaps. A
    // totals entry of fewer than three fields is passed over without ending the loop.
    for (long body = 1;; ++body) {
      LStr255 totals;
      if (!list->Get(root->TotalsName(body), totals)) break;
      const std::vector<std::string> fields = distancesphere::SplitFields(distancesphere::Text(totals));
      if (fields.size() < 3) continue;
      // The name runs to the second comma from the end.
      std::string name = fields[0];
      // Names may contain commas, so the fields are counted from the end. With "A,B,3,7" there are
      // four fields: k = 1 joins "B" to give the name "A,B", k = 2 ends the loop, and the type is
      // 3.
      for (std::size_t k = 1; k + 2 < fields.size(); ++k) name += "," + fields[k];
      const PlanetType type = static_cast<PlanetType>(distancesphere::ReadWhole(fields[fields.size() - 2]));
      // The length is passed on as a UInt8, so the cut to 255 bytes keeps it from wrapping; 256
      // would become 0.
      name = name.substr(0, kLongestSphereName);
      TDynamicPlanet* found = root->GetOwner()->FindByNameAndType(LStr255(name.data(), UInt8(name.size())), type);
      if (TDistanceSpheresDelegate* delegate = TDistanceSpheresDelegate::Of(found))
        delegate->ReadFromValueList(list, body, 0);
    }
  }

 private:
  static TDistanceSpheresDelegate* RootOf(TSituation* situation) {
    return situation != nullptr ? TDistanceSpheresDelegate::Of(situation->GetRootPlanet()) : nullptr;
  }
};
TSpheresDocumentServices gDocumentServices;

}  // namespace

TDistanceSpheresDelegate::TDistanceSpheresDelegate(TDynamicPlanet* owner)
    : TExtraPlanetDataDelegate<TDistanceSphereBase>(
          owner, Kind{kChangeMessage, kRemoveAllStrings, kRemoveAllItem, kSpherePrefix, kSphereTotalsField}) {
  InitSituationSpecificSpheres();
}

// The bool overload deletes the owned entries and sends no message.
TDistanceSpheresDelegate::~TDistanceSpheresDelegate() { RemoveAllItems(false); }

TDistanceSpheresDelegate* TDistanceSpheresDelegate::Of(TDynamicPlanet* body) {
  return body != nullptr ? dynamic_cast<TDistanceSpheresDelegate*>(body->fDistanceSpheres) : nullptr;
}

TExtraPlanetDataDelegate<TDistanceSphereBase>* TDistanceSpheresDelegate::GetDataDelegate(TDynamicPlanet* body) const {
  return Of(body);
}

TExtraPlanetDataServices& TDistanceSpheresDelegate::GetDocumentServices() { return gDocumentServices; }

void TDistanceSpheresDelegate::Broadcast(SInt32 message) const {
  TSituation* situation = fOwner != nullptr ? fOwner->GetSituation() : nullptr;
  if (situation != nullptr) situation->BroadcastMessage(TMessage(message));
}

// The flag makes this run once until RemoveAllItems clears it. While it is set the call ends here,
// before the descendants are visited.
void TDistanceSpheresDelegate::InitSituationSpecificSpheres() {
  if (fSituationSpheresMade) return;
  fSituationSpheresMade = true;
  if (fOwner == nullptr) return;
  if (fOwner->GetPlanetID() == kEarthID) {
    auto* group = new TDistanceSphereGroup;
    group->SetName(distancesphere::Text(LStr255(kRadioStrings, kRadioGroupName)));
    group->SetDraw(false);
    group->SetIsOwnedBySituation(true);
    group->SetEditable(false);
    auto* radio = new TRadioDistanceSphere;
    // The sphere only points to its group and is not added as its child. Both are entries of this
    // list, so each is deleted once, by the delegate; as a child the sphere would also be deleted
    // by the group.
    radio->SetGroup(group);
    radio->SetDraw(false);
    radio->SetIsOwnedBySituation(true);
    radio->SetSituation(fOwner->GetSituation());
    radio->SetEditable(false);
    AddItem(group, 1);
    AddItem(radio, 1);
    Broadcast(kOwnedEntriesMessage);
  }
  if (fOwner->HasChildren())
    for (TFamilyObject* object : std::vector<TFamilyObject*>(fOwner->GetChildren()))
      if (TDistanceSpheresDelegate* child = Of(dynamic_cast<TDynamicPlanet*>(object)))
        child->InitSituationSpecificSpheres();
}

// The situation is set before the entry is listed, so a sphere that depends on it has it by the
// time the base class handles the addition.
bool TDistanceSpheresDelegate::AddItem(TDistanceSphereBase* item, unsigned char notifyRemote) {
  if (auto* variable = dynamic_cast<TSituationVariableDistanceSphere*>(item))
    variable->SetSituation(fOwner != nullptr ? fOwner->GetSituation() : nullptr);
  return TExtraPlanetDataDelegate<TDistanceSphereBase>::AddItem(item, notifyRemote);
}

bool TDistanceSpheresDelegate::RemoveItem(TDistanceSphereBase* item, unsigned char notifyRemote) {
  return RemoveItemInternal(item, notifyRemote, 1);
}

// The entry leaves the list before it is deleted, so the list does not hold a dangling pointer.
// After a true result an owned item no longer exists; a shared one lives on in its list. A message
// goes out here only for owned entries, and only when broadcast is set.
bool TDistanceSpheresDelegate::RemoveItemInternal(TDistanceSphereBase* item, unsigned char notifyRemote,
                                                  unsigned char broadcast) {
  if (item == nullptr || !fItems) return false;
  if (!TExtraPlanetDataDelegate<TDistanceSphereBase>::RemoveItem(item, notifyRemote)) return false;
  if (item->GetIsOwnedBySituation()) {
    delete item;
    if (broadcast) Broadcast(kOwnedEntriesMessage);
  }
  return true;
}

// Announces the removal while the entries still exist, removes them one by one without messages,
// then sends a single message for the batch. The result speaks for this body alone, not for
// descendants. Clearing fSituationSpheresMade lets InitSituationSpecificSpheres build the radio
// entries again.
bool TDistanceSpheresDelegate::RemoveAllItems(unsigned char includeDescendants) {
  bool removed = false, ownedRemoved = false;
  if (fItems) {
    Broadcast(kRemovingAllMessage);
    while (fItems && !fItems->empty()) {
      TDistanceSphereBase* item = fItems->front();
      // Read first, because an owned item is deleted inside RemoveItemInternal.
      const bool owned = item->GetIsOwnedBySituation();
      if (RemoveItemInternal(item, 0, 0)) {
        removed = true;
        ownedRemoved = ownedRemoved || owned;
      } else {
        fItems->erase(fItems->begin());  // cannot happen: the item was listed
      }
    }
    if (removed) Broadcast(ownedRemoved ? kOwnedEntriesMessage : kChangeMessage);
  }
  // Loops over a copy of the child list, so a change to the original during the calls cannot upset
  // the iteration.
  if (includeDescendants && fOwner != nullptr && fOwner->HasChildren())
    for (TFamilyObject* object : std::vector<TFamilyObject*>(fOwner->GetChildren()))
      if (TDistanceSpheresDelegate* child = Of(dynamic_cast<TDynamicPlanet*>(object))) child->RemoveAllItems(static_cast<unsigned char>(1));
  fItems.reset();
  fSituationSpheresMade = false;
  return removed;
}

// Despite the shared name, the bool overload does not reach descendants. With notify it passes 0
// to the other overload; without it, owned entries are deleted directly and shared ones are merely
// dropped from the list.
void TDistanceSpheresDelegate::RemoveAllItems(bool notify) {
  if (notify) {
    RemoveAllItems(static_cast<unsigned char>(0));
    return;
  }
  if (fItems)
    for (TDistanceSphereBase* item : *fItems)
      if (item->GetIsOwnedBySituation()) delete item;
  fItems.reset();
  fSituationSpheresMade = false;
}

// A shared sphere counts by being listed, whatever its switch says; an owned one counts only while
// switched on. Groups do not count.
bool TDistanceSpheresDelegate::AnySpheresAreDrawing() const {
  if (NumberOfItems() == 0) return false;
  for (TDistanceSphereBase* item : *fItems)
    if (dynamic_cast<TDistanceSphere*>(item) != nullptr && (!item->GetIsOwnedBySituation() || item->GetDraw()))
      return true;
  return false;
}

// True means that a list exists, even an empty one. The pointers stay the delegate's or the shared
// list's, so they must not be kept past a removal.
bool TDistanceSpheresDelegate::GetDistanceSphereItems(std::vector<TDistanceSphereItem*>& out) const {
  out.clear();
  if (!fItems) return false;
  out.assign(fItems->begin(), fItems->end());
  return true;
}

// Name and editable flag must agree, and the radius exactly. A situation-variable sphere is
// matched without its radius, so the radio sphere is still found when the saved radius differs
// from its present one.
TDistanceSphere* TDistanceSpheresDelegate::FindEquivalentSphere(const TDistanceSphere* sphere) const {
  if (sphere == nullptr || !fItems) return nullptr;
  for (TDistanceSphereBase* item : *fItems) {
    auto* candidate = dynamic_cast<TDistanceSphere*>(item);
    if (candidate == nullptr || candidate->GetName() != sphere->GetName() ||
        candidate->GetEditable() != sphere->GetEditable())
      continue;
    if (candidate->GetRadiusInAU() == sphere->GetRadiusInAU() ||
        dynamic_cast<TSituationVariableDistanceSphere*>(candidate) != nullptr)
      return candidate;
  }
  return nullptr;
}

// Ownership is part of the match, so a caller with a scratch group must set that flag before
// asking.
TDistanceSphereGroup* TDistanceSpheresDelegate::FindEquivalentGroup(const TDistanceSphereGroup* group) const {
  if (group == nullptr || !fItems) return nullptr;
  for (TDistanceSphereBase* item : *fItems) {
    auto* candidate = dynamic_cast<TDistanceSphereGroup*>(item);
    if (candidate != nullptr && candidate->GetName() == group->GetName() &&
        candidate->GetIsOwnedBySituation() == group->GetIsOwnedBySituation())
      return candidate;
  }
  return nullptr;
}

void TDistanceSpheresDelegate::ReadRemoveAllFromValueList(const TValueList* list) {
  if (list == nullptr) return;
  unsigned char value = 0;
  if (list->GetBoolean(RemoveAllName(), value)) RemoveAllItems(value);
  // A nonzero value has already cleared the descendants through RemoveAllItems. With zero, or no
  // value found, each child looks for its own instruction.
  if (value != 0) return;
  if (fOwner == nullptr || !fOwner->HasChildren()) return;
  for (TFamilyObject* object : std::vector<TFamilyObject*>(fOwner->GetChildren()))
    if (TDistanceSpheresDelegate* child = Of(dynamic_cast<TDynamicPlanet*>(object)))
      child->ReadRemoveAllFromValueList(list);
}

long TDistanceSpheresDelegate::WriteItemTotalsToValueList(TValueList* list, long body) const {
  const long count = NumberOfItems();
  if (list != nullptr) list->Set(TotalsName(body), TotalsValue(count), 0);
  return count;
}

// Writes this body before its children. The number advances only past bodies with entries, which
// gives the unbroken sequence the reader relies on. Groups and spheres are counted separately: a
// list of group, sphere, sphere, group is written as group 1, spheres 1 and 2, group 2.
void TDistanceSpheresDelegate::WriteToValueList(TValueList* list, long& body) const {
  if (list == nullptr) return;
  if (fItems && !fItems->empty()) {
    WriteItemTotalsToValueList(list, body);
    long g = 1, s = 1;
    for (TDistanceSphereBase* item : *fItems) {
      if (dynamic_cast<TDistanceSphereGroup*>(item) != nullptr) {
        // Written without children, since spheres in this list are numbered by the branch below.
        item->WriteToValueList(list, body, s, g, 0);
        ++g;
      } else if (dynamic_cast<TDistanceSphere*>(item) != nullptr) {
        item->WriteToValueList(list, body, s, 0, 1);
        ++s;
      }
    }
    ++body;
  }
  if (fOwner != nullptr && fOwner->HasChildren())
    for (TFamilyObject* object : fOwner->GetChildren())
      if (auto* child = dynamic_cast<TDynamicPlanet*>(object))
        if (const TExtraPlanetDataDelegate<TDistanceSphereBase>* delegate = GetDataDelegate(child))
          delegate->WriteToValueList(list, body);
}

// Groups are read before spheres so that a new sphere can find its group in the list. Each entry
// is tried against the shared list, then against the entries already here, and only then created
// as an owned one. Either loop ends at the first entry that cannot be read.
void TDistanceSpheresDelegate::ReadFromValueList(const TValueList* list, long body, long) {
  if (fOwner == nullptr || fOwner->GetStaticPlanet() == nullptr || list == nullptr) return;
  TSharedDistanceSpheresList* shared = SharedListOf(fOwner);
  bool usedExisting = false, madeOwned = false;

  TDistanceSphereGroup scratchGroup;
  for (long k = 1; scratchGroup.ReadFromValueList(list, body, k); ++k) {
    TDistanceSphereBase* listed = shared != nullptr ? shared->GetItem(scratchGroup) : nullptr;
    if (listed != nullptr) {
      // A group from the shared list is shown as it is; the saved switch is not applied to it.
      AddItem(listed, 0);
      usedExisting = true;
      continue;
    }
    // Reading reset this flag, and FindEquivalentGroup compares it. With it set, a saved radio
    // group can match the one made by InitSituationSpecificSpheres, which then takes the saved
    // switch instead of gaining a twin.
    scratchGroup.SetIsOwnedBySituation(1);
    if (TDistanceSphereGroup* found = FindEquivalentGroup(&scratchGroup)) {
      found->SetDraw(scratchGroup.GetDraw());
      usedExisting = true;
    } else {
      auto* group = new TDistanceSphereGroup;
      group->Copy(&scratchGroup);
      group->SetIsOwnedBySituation(1);
      AddItem(group, 0);
      madeOwned = true;
    }
  }

  TDistanceSphere scratch;
  scratch.Initialize();
  for (long j = 1; scratch.ReadFromValueList(list, body, j); ++j) {
    auto* listed = shared != nullptr ? dynamic_cast<TDistanceSphere*>(shared->GetItem(scratch)) : nullptr;
    if (listed != nullptr) {
      // The shared sphere takes the document's settings, its own ownership kept.
      const bool owned = listed->GetIsOwnedBySituation();
      listed->Copy(&scratch);
      listed->SetIsOwnedBySituation(owned);
      AddItem(listed, 0);
      usedExisting = true;
      continue;
    }
    scratch.SetIsOwnedBySituation(1);
    if (TDistanceSphere* found = FindEquivalentSphere(&scratch)) {
      found->Copy(&scratch);
      found->SetDraw(scratch.GetDraw());
      usedExisting = true;
    } else {
      auto* sphere = new TDistanceSphere;
      sphere->Initialize();
      sphere->Copy(&scratch);
      sphere->SetIsOwnedBySituation(1);
      // Links the sphere to the first listed group of the saved name. When none matches, the
      // sphere keeps what Copy gave it.
      std::string groupName;
      sphere->GetGroupName(groupName);
      if (fItems)
        for (TDistanceSphereBase* item : *fItems)
          if (auto* group = dynamic_cast<TDistanceSphereGroup*>(item); group != nullptr && group->GetName() == groupName) {
            sphere->SetGroup(group);
            break;
          }
      AddItem(sphere, 0);
      madeOwned = true;
    }
  }
  // One message covers the whole body, and new owned entries take precedence over reused ones.
  // Nothing is sent when no entry was read.
  if (madeOwned)
    Broadcast(kOwnedEntriesMessage);
  else if (usedExisting)
    Broadcast(kChangeMessage);
}
