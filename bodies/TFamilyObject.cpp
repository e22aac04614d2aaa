/*
 * Builds and takes apart a tree whose links run both ways: the parent's fChildren and the child's
 * fParent are set separately, so code that changes one has to see to the other. OrderObjects turns
 * a flat list into a tree by having each node look up its parent identifier through
 * SearchListForParent. Alongside the lists, Listed and Unlisted keep a count in each node, which
 * lets HoldsChild answer without a scan in the usual case.
 */
#include "bodies/TFamilyObject.h"

#include <algorithm>

#include "foundation/files/LStream.h"

SInt32 gNumPlanets = 0;

TFamilyObject::TFamilyObject(PlanetID planetID, PlanetID parentID, SInt32 planetIndex)
    : fParentID(parentID), fPlanetID(planetID), fPlanetIndex(planetIndex) {}

TFamilyObject::TFamilyObject(LStream* stream) {
  fPlanetID = stream->ReadInt32();
  fParentID = stream->ReadInt32();
}

TFamilyObject::~TFamilyObject() {
  // Children leave one at a time, so a child's own destructor never sees a stale sibling.
  while (!fChildren.empty()) {
    TFamilyObject* child = fChildren.front();
    fChildren.erase(fChildren.begin());
    Unlisted(child, 1);
    // With the link cleared, the child's own LeaveParent does nothing, so it does not reach back
    // into the list being emptied here.
    child->fParent = nullptr;
    delete child;
  }
  LeaveParent();
}

void TFamilyObject::AddChild(TFamilyObject* child) {
  if (!HoldsChild(child)) {
    fChildren.push_back(child);
    Listed(child, this);
    child->FamilyLinksChanged();
  }
}

bool TFamilyObject::HoldsChild(const TFamilyObject* child) const {
  // Listed keeps no count for null, so only a scan can tell whether it is held.
  if (child == nullptr) return std::find(fChildren.begin(), fChildren.end(), child) != fChildren.end();
  if (child->fListings == 0) return false;
  // One listing with a known owner is settled by comparing pointers. With several listings, or
  // when one is left after another was removed, the owner is null and the scan decides.
  if (child->fListings == 1 && child->fListedUnder != nullptr) return child->fListedUnder == this;
  return std::find(fChildren.begin(), fChildren.end(), child) != fChildren.end();
}

void TFamilyObject::Listed(TFamilyObject* child, TFamilyObject* under) {
  if (child == nullptr) return;
  ++child->fListings;
  // A first listing under A records A. A second under B makes the count 2 and clears the owner,
  // since one pointer cannot name two lists.
  child->fListedUnder = child->fListings == 1 ? under : nullptr;
}

void TFamilyObject::Unlisted(TFamilyObject* child, int times) {
  if (child == nullptr || times == 0) return;
  child->fListings -= times;
  // Which list still holds it, when one does, is not known here.
  child->fListedUnder = nullptr;
}

bool TFamilyObject::HasChildren() const { return !fChildren.empty(); }

void TFamilyObject::WriteSelf(LStream* stream) const {
  stream->WriteInt32(fPlanetID);
  stream->WriteInt32(fParentID);
}

void TFamilyObject::SetIDs(PlanetID planetID, PlanetID parentID) {
  fPlanetID = planetID;
  fParentID = parentID;
  FamilyLinksChanged();
}

void TFamilyObject::LeaveParent() {
  if (fParent != nullptr) {
    auto& siblings = fParent->fChildren;
    const auto kept = std::remove(siblings.begin(), siblings.end(), this);
    // The distance from kept to the end is the number of entries that held this node: 1 when B
    // leaves A, B, C. It has to be taken before erase, which invalidates the iterators.
    Unlisted(this, int(siblings.end() - kept));
    siblings.erase(kept, siblings.end());
    fParent = nullptr;
    FamilyLinksChanged();
  }
}

void TFamilyObject::SetParent(TFamilyObject* newParent) {
  LeaveParent();
  // Set before AddChild, because AddChild calls FamilyLinksChanged on this node and that hook
  // should find the new parent in place.
  fParent = newParent;
  if (newParent != nullptr) newParent->AddChild(this);
}

TFamilyObject* TFamilyObject::Find(PlanetID planetID) {
  if (fPlanetID == planetID) return this;
  for (TFamilyObject* child : fChildren) {
    if (TFamilyObject* hit = child->Find(planetID)) return hit;
  }
  return nullptr;
}

void TFamilyObject::AddFamilyToList(std::vector<TFamilyObject*>& list) {
  list.push_back(this);
  for (TFamilyObject* child : fChildren) child->AddFamilyToList(list);
}

bool TFamilyObject::SearchListForParent(const std::vector<TFamilyObject*>& list) {
  if (fParentID == 0) {
    LeaveParent();
    return false;
  }
  TFamilyObject* hit = nullptr;
  // Each list node is tried itself, then through its children's subtrees. The search stops at the
  // first hit in list order, which also decides between nodes that carry the same identifier.
  for (TFamilyObject* node : list) {
    if (node == nullptr) continue;
    if (node->fPlanetID == fParentID) {
      hit = node;
    } else {
      for (TFamilyObject* child : node->fChildren) {
        hit = child->Find(fParentID);
        if (hit != nullptr) break;
      }
    }
    if (hit != nullptr) break;
  }
  // A node never goes under itself or its own descendant (identifiers from a damaged file
  // can say so); it then stays detached, as for a parent that is missing.
  for (TFamilyObject* up = hit; up != nullptr; up = up->fParent) {
    if (up == this) {
      hit = nullptr;
      break;
    }
  }
  LeaveParent();
  if (hit != nullptr) {
    fParent = hit;
    hit->AddChild(this);
  }
  return true;
}

TFamilyObject* TFamilyObject::OrderObjects(const std::vector<TFamilyObject*>& list) {
  TFamilyObject* root = nullptr;
  for (TFamilyObject* node : list) {
    // The loop goes on after a root is found, because the call in the condition is what links each
    // node.
    if (node != nullptr && !node->SearchListForParent(list)) root = node;
  }
  return root;
}
