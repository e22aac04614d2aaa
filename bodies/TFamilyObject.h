#pragma once
// A node of a body family tree: the Sun at the root, planets and small bodies below it,
// moons below their planets. The application's body descriptions and every situation's
// computed bodies are both trees of these nodes, linked by identifier.

#include <vector>

#include "bodies/PlanetTypes.h"

class LStream;

// The running count of body descriptions; each description takes it as its body index
// and increments it, so per-body arrays elsewhere can be sized from it.
extern SInt32 gNumPlanets;

class TFamilyObject {
 public:
  TFamilyObject(PlanetID planetID, PlanetID parentID, SInt32 planetIndex);
  // Reads the own identifier, then the parent's; body index 0.
  explicit TFamilyObject(LStream* stream);
  TFamilyObject(const TFamilyObject&) = delete;
  TFamilyObject& operator=(const TFamilyObject&) = delete;
  // Deletes the whole subtree, then leaves the parent's children.
  virtual ~TFamilyObject();

  // Appends the child unless that very node is there already; does not set its parent.
  virtual void AddChild(TFamilyObject* child);
  virtual bool HasChildren() const;
  // The two identifiers, own first (int32 each, big-endian).
  virtual void WriteSelf(LStream* stream) const;

  // Both identifiers change; the links do not.
  void SetIDs(PlanetID planetID, PlanetID parentID);
  // Leaves the current parent and, when newParent is not null, joins it through its
  // (virtual) AddChild.
  void SetParent(TFamilyObject* newParent);

  // This node when it carries the identifier, else the first match in pre-order below it.
  TFamilyObject* Find(PlanetID planetID);
  // Appends this node, then its children's families, in pre-order.
  void AddFamilyToList(std::vector<TFamilyObject*>& list);
  // Links this node under the node of the list (or a descendant of one) that carries its
  // parent identifier; false when the node is a root (parent identifier 0). A node whose
  // parent is not found stays detached and the answer is true.
  bool SearchListForParent(const std::vector<TFamilyObject*>& list);
  // Links a flat list into a tree; the root (the last node with parent identifier 0), or
  // null when there is none.
  static TFamilyObject* OrderObjects(const std::vector<TFamilyObject*>& list);

  PlanetID GetPlanetID() const { return fPlanetID; }
  PlanetID GetParentID() const { return fParentID; }
  SInt32 GetPlanetIndex() const { return fPlanetIndex; }
  TFamilyObject* GetParent() const { return fParent; }
  const std::vector<TFamilyObject*>& GetChildren() const { return fChildren; }

 protected:
  void LeaveParent();
  // Called on a node when it joins or leaves a parent or its identifiers change (not when
  // it is deleted: the node's own kind is gone by then).
  virtual void FamilyLinksChanged() {}

  std::vector<TFamilyObject*> fChildren;  // owned, in the order added
  TFamilyObject* fParent = nullptr;

 private:
  // Whether the node is in this node's children, without reading them through when it can
  // tell: a body's parent (the Sun) has some two thousand children, and each one that joins
  // would otherwise be looked for among those before it.
  bool HoldsChild(const TFamilyObject* child) const;
  // Keep the two counts below as a node enters and leaves a list of children.
  static void Listed(TFamilyObject* child, TFamilyObject* under);
  static void Unlisted(TFamilyObject* child, int times);

  // How many lists of children hold this node, and, when it is one whose owner is known,
  // that owner; otherwise null.
  int fListings = 0;
  const TFamilyObject* fListedUnder = nullptr;

 protected:
  PlanetID fParentID = 0;
  PlanetID fPlanetID = 0;
  SInt32 fPlanetIndex = 0;
};
