// The body family tree: linking by identifier, searching, ownership.

#include "bodies/TFamilyObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/files/LHandleStream.h"

namespace {

struct Node : TFamilyObject {
  Node(PlanetID id, PlanetID parent, int* deaths = nullptr) : TFamilyObject(id, parent, 0), fDeaths(deaths) {}
  ~Node() override {
    if (fDeaths != nullptr) ++*fDeaths;
  }
  int* fDeaths;
};

TEST(TFamilyObject, FindPrefersTheNodeItselfThenPreOrder) {
  auto* root = new Node(1, 0);
  auto* a = new Node(7, 1);
  auto* a1 = new Node(9, 7);
  auto* b = new Node(9, 1);
  auto* rootTwin = new Node(1, 9);
  a->SetParent(root);
  a1->SetParent(a);
  b->SetParent(root);
  rootTwin->SetParent(b);

  EXPECT_EQ(root->Find(1), root);  // not the descendant with the same identifier
  EXPECT_EQ(root->Find(9), a1);    // the first in pre-order, below the first child
  EXPECT_EQ(b->Find(1), rootTwin);
  EXPECT_EQ(root->Find(42), nullptr);
  delete root;
}

TEST(TFamilyObject, AddingAChildTwiceKeepsOneEntryAndSetParentNullDetaches) {
  Node parent(1, 0);
  auto* child = new Node(2, 1);
  child->SetParent(&parent);
  parent.AddChild(child);
  EXPECT_EQ(parent.GetChildren().size(), 1u);

  child->SetParent(nullptr);
  EXPECT_FALSE(parent.HasChildren());
  EXPECT_EQ(child->GetParent(), nullptr);
  delete child;
}

TEST(TFamilyObject, AChildIsRefusedExactlyWhileThatParentHoldsIt) {
  // AddChild alone sets no parent, so one node can sit in two lists of children; leaving
  // its parent takes it out of that list only.
  Node first(1, 0), second(2, 0);
  Node child(3, 1);
  auto count = [&](const Node& parent) {
    return std::count(parent.GetChildren().begin(), parent.GetChildren().end(), &child);
  };
  first.AddChild(&child);
  first.AddChild(&child);
  EXPECT_EQ(count(first), 1);
  EXPECT_EQ(count(second), 0);
  second.AddChild(&child);
  second.AddChild(&child);
  first.AddChild(&child);
  EXPECT_EQ(count(first), 1);
  EXPECT_EQ(count(second), 1);

  child.SetParent(&first);  // already in the list: not added again
  EXPECT_EQ(count(first), 1);
  child.SetParent(nullptr);  // out of the first list, still in the second
  EXPECT_EQ(count(first), 0);
  second.AddChild(&child);
  EXPECT_EQ(count(second), 1);
  first.AddChild(&child);
  EXPECT_EQ(count(first), 1);

  // Through SetParent alone, each move leaves one entry, under the new parent only.
  Node mover(4, 1);
  for (Node* parent : {&first, &second, &first, &first}) {
    mover.SetParent(parent);
    parent->AddChild(&mover);
    const Node* other = parent == &first ? &second : &first;
    EXPECT_EQ(std::count(parent->GetChildren().begin(), parent->GetChildren().end(), &mover), 1);
    EXPECT_EQ(std::count(other->GetChildren().begin(), other->GetChildren().end(), &mover), 0);
  }
  mover.SetParent(nullptr);
  // The stack nodes leave the lists before they go (a parent would delete its children).
  child.SetParent(&first);
  child.SetParent(nullptr);
  child.SetParent(&second);
  child.SetParent(nullptr);
  EXPECT_FALSE(first.HasChildren());
  EXPECT_FALSE(second.HasChildren());
}

TEST(TFamilyObject, OrderObjectsReturnsTheLastRootAndLinksInListOrder) {
  Node sun(1, 0), other(50, 0), earth(4, 1), moon(5, 4), mars(6, 1);
  // Children come before their parents in the list; the moon's parent is found below the
  // Sun although the Earth has not been linked yet when the moon is.
  std::vector<TFamilyObject*> list{&moon, nullptr, &sun, &earth, &mars, &other};
  EXPECT_EQ(TFamilyObject::OrderObjects(list), &other);
  EXPECT_EQ(moon.GetParent(), &earth);
  ASSERT_EQ(sun.GetChildren().size(), 2u);
  EXPECT_EQ(sun.GetChildren()[0], &earth);
  EXPECT_EQ(sun.GetChildren()[1], &mars);
  for (TFamilyObject* n : {&moon, &earth, &mars}) n->SetParent(nullptr);

  Node lonely(3, 99);
  std::vector<TFamilyObject*> noRoot{&lonely};
  EXPECT_EQ(TFamilyObject::OrderObjects(noRoot), nullptr);
  EXPECT_EQ(lonely.GetParent(), nullptr);  // detached, and not a root either
}

TEST(TFamilyObject, DamagedIdentifiersNeverMakeACycle) {
  // A node that names itself, and two that name each other, as a damaged data file can.
  Node self(8, 8), a(10, 11), b(11, 10);
  std::vector<TFamilyObject*> list{&self, &a, &b};
  EXPECT_EQ(TFamilyObject::OrderObjects(list), nullptr);
  EXPECT_EQ(self.GetParent(), nullptr);
  EXPECT_FALSE(self.HasChildren());
  EXPECT_FALSE(a.GetParent() != nullptr && b.GetParent() != nullptr);
  EXPECT_EQ(a.Find(12), nullptr);  // a walk ends
  a.SetParent(nullptr);
  b.SetParent(nullptr);
}

TEST(TFamilyObject, DeletingANodeDeletesItsSubtreeAndLeavesItsParent) {
  int deaths = 0;
  Node root(1, 0);
  auto* planet = new Node(4, 1, &deaths);
  auto* moon = new Node(5, 4, &deaths);
  auto* probe = new Node(77, 5, &deaths);
  planet->SetParent(&root);
  moon->SetParent(planet);
  probe->SetParent(moon);
  delete planet;
  EXPECT_EQ(deaths, 3);
  EXPECT_FALSE(root.HasChildren());
}

TEST(TFamilyObject, StreamFormIsTheTwoIdentifiersAndAReadNodeHasIndexZero) {
  Node node(-123456, 70000);
  LHandleStream stream;
  node.WriteSelf(&stream);
  EXPECT_EQ(stream.GetLength(), 8);
  stream.SetMarker(0, streamFrom_Start);
  TFamilyObject copy(&stream);
  EXPECT_EQ(copy.GetPlanetID(), -123456);
  EXPECT_EQ(copy.GetParentID(), 70000);
  EXPECT_EQ(copy.GetPlanetIndex(), 0);
  EXPECT_EQ(copy.GetParent(), nullptr);
}

}  // namespace
