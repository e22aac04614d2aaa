/*
 * Checks the label lists from request to drawing. Add keeps requests in order of priority, a
 * smaller number being more important; CalculateBaseRectangles gives each label its box beside the
 * object; PlaceNameLists settles collisions across several lists; the drawing calls then output
 * what is left. A fake services object supplies text sizes, switches such as pointers and fading,
 * and the registry of occupied areas, and it records what is drawn. It is not passed to the lists,
 * so a test must create it before the calls it is meant to influence.
 */
#include "projection/TNameList.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "LabelTestSupport.h"

namespace {

using label_test::FakeLabelServices;
using label_test::PString;

// Full scale in 16 bits per channel; the recorded drawing colours show the same white as 1.0.
constexpr RGBColor kWhite{65535, 65535, 65535};

// The result is the cutoff for further requests: INT_MAX if there was room, otherwise the priority
// of the last label kept. Points are given as vertical, then horizontal.
SInt32 AddLabel(TNameList& list, std::string const& text, long priority, FPoint point = FPoint(100, 100),
                bool movable = false, unsigned long key = 0, float offset = 4.0f) {
  return list.Add(point, PString(text).get(), priority, false, offset, key, 0, movable, -1.0, 1.0);
}

std::vector<std::string> Texts(TNameList const& list) {
  std::vector<std::string> out;
  // The text is a Pascal string: byte 0 holds the length and the characters start at byte 1.
  for (TNameDrawer* d = list.GetFirst(); d; d = d->fNext)
    out.emplace_back(reinterpret_cast<const char*>(d->GetText() + 1), d->GetText()[0]);
  return out;
}

TEST(TNameList, AddKeepsPriorityOrderAndTheMostImportant) {
  TNameList list(3, nullptr, kWhite, true, 7, 0);
  EXPECT_EQ(AddLabel(list, "Sirius", 5), INT_MAX);
  EXPECT_EQ(AddLabel(list, "Vega", 2), INT_MAX);
  EXPECT_EQ(AddLabel(list, "Deneb", 5), INT_MAX);  // equal priority: newest first
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Vega", "Deneb", "Sirius"}));
  // Full: the least important goes and the limit is the new last one's priority.
  EXPECT_EQ(AddLabel(list, "Altair", 3), 5);
  // Sirius and Deneb share priority 5, but the older Sirius stands behind Deneb and is therefore
  // the one dropped.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Vega", "Altair", "Deneb"}));
  EXPECT_EQ(list.GetCount(), 3);
  // A request less important than all is dropped at once.
  EXPECT_EQ(AddLabel(list, "Faint", 99), 5);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Vega", "Altair", "Deneb"}));
}

TEST(TNameList, SmallCapacities) {
  TNameList one(1, nullptr, kWhite, true, 0, 0);
  AddLabel(one, "first", 1);
  EXPECT_EQ(AddLabel(one, "second", 2), 1);
  EXPECT_EQ(Texts(one), std::vector<std::string>{"first"});

  // A capacity of zero still holds one label.
  TNameList none(0, nullptr, kWhite, true, 0, 0);
  EXPECT_EQ(AddLabel(none, "only", 4), INT_MAX);
  EXPECT_EQ(none.GetCount(), 1);
  EXPECT_EQ(AddLabel(none, "more", 9), 4);
  EXPECT_EQ(Texts(none), std::vector<std::string>{"only"});

  // A null text is refused with INT_MIN and leaves the list as it was.
  EXPECT_EQ(none.Add(FPoint(), nullptr, 1, false, 0, 0, 0, false, -1, 1), INT_MIN);
  EXPECT_EQ(none.GetCount(), 1);
}

TEST(TNameList, RemoveAndMarkSelectionsByLayerAndKey) {
  // The 42 is the layer of the whole list and the key belongs to a label; both must match before
  // anything is removed or marked.
  TNameList list(10, nullptr, kWhite, true, 42, 0);
  AddLabel(list, "Jupiter", 1, FPoint(), false, 1001);
  list.RemoveSelection(41, 1001);  // another layer's
  EXPECT_EQ(list.GetCount(), 1);
  list.RemoveSelection(42, 1001);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetFirst(), nullptr);

  AddLabel(list, "Io", 1, FPoint(), false, 5);
  AddLabel(list, "Europa", 2, FPoint(), false, 6);
  // Marking clears only fDraw; the label keeps its place in the list.
  list.MarkSelectionNotToDraw(42, 6);
  EXPECT_TRUE(list.GetFirst()->fDraw);
  EXPECT_FALSE(list.GetFirst()->fNext->fDraw);
}

TEST(TNameList, ExtraLabelWidth) {
  struct Case {
    bool pointer;
    double scale;
    long width;
  };
  // Without a pointer the width is twice the scale, so 2.5 gives 5. With one it is not
  // proportional: 4, 10 and 14 at scales 0.5, 1 and 2.
  const Case cases[] = {{false, 1.0, 2}, {true, 1.0, 10}, {true, 2.0, 14}, {true, 0.5, 4}, {false, 2.5, 5}};
  TLabelServices defaults;
  for (const Case& c : cases) EXPECT_EQ(defaults.GetExtraLabelWidth(c.pointer, c.scale), c.width) << c.scale;
}

TEST(TNameList, BaseRectangleBesideTheObject) {
  FakeLabelServices services;
  TNameList list(10, nullptr, kWhite, true, 0, 0);
  AddLabel(list, "Vega", 1, FPoint(100, 200));
  list.CalculateBaseRectangles(nullptr);
  // The box starts at 200 + 4 and is 4 * 6 = 24 wide, ending at 228. Its height of 9 + 3 = 12 is
  // centred on 100, giving 94 to 106. The pointer width of 10 later moves the right edge to 238.
  TNameDrawer* d = list.GetFirst();
  // Ascent 9, descent 3, 6 pixels a character.
  EXPECT_EQ(d->fRect.GetBoundingBox(), FRect(94, 204, 106, 228));
  EXPECT_EQ(d->fPlacement, TNameDrawer::kPlainLabel);

  // With pointers the pointer width is added; near the right edge the label goes left.
  services.fPointers = true;
  AddLabel(list, "Deneb", 2, FPoint(300, 780));
  list.CalculateBaseRectangles(nullptr);
  EXPECT_EQ(d->fRect.GetBoundingBox(), FRect(94, 204, 106, 238));
  EXPECT_EQ(d->fPlacement, TNameDrawer::kPointerRight);
  // To the right this label would run from 784 to 824. On the left it ends at 780 - 4 = 776 and is
  // 5 * 6 + 10 = 40 wide.
  TNameDrawer* e = d->fNext;
  EXPECT_EQ(e->fPlacement, TNameDrawer::kPointerLeft);
  EXPECT_EQ(e->fRect.GetBoundingBox(), FRect(294, 776 - 40, 306, 776));
}

TEST(TNameList, BlockedFromAboveMovesBelowTheBlocker) {
  FakeLabelServices services;
  services.fPointers = true;  // pointer width 10
  TRotatedRect blocker;
  TRealEstatePatch* above = new TRealEstatePatch(FRect(80, 150, 101, 400));
  ASSERT_TRUE(services.fRegistry->AddPatch(above, blocker));

  TNameList list(10, nullptr, kWhite, true, 0, 0);
  AddLabel(list, "Vega", 1, FPoint(100, 200), true);  // box 94..106: overlap 94..101, taller than 5
  list.CalculateBaseRectangles(nullptr);
  TNameList* lists[] = {&list};
  TNameList::PlaceNameLists(nullptr, lists, 1);
  TNameDrawer* d = list.GetFirst();
  EXPECT_TRUE(d->fDraw);
  // The new top lies one pixel below the blocker's bottom at 101; the height of 12 and the
  // horizontal position are kept.
  EXPECT_EQ(d->fRect.GetBoundingBox(), FRect(102, 204, 114, 238));
  EXPECT_EQ(d->fPlacement, TNameDrawer::kMovedDownFar);
}

TEST(TNameList, BlockerToTheRightSendsTheLabelLeft) {
  FakeLabelServices services;
  TRotatedRect blocker;
  TRealEstatePatch* right = new TRealEstatePatch(FRect(90, 210, 110, 260));
  ASSERT_TRUE(services.fRegistry->AddPatch(right, blocker));
  TNameList list(10, nullptr, kWhite, true, 0, 0);
  // On the right the box would span 204 to 228 and run into the blocker, which starts at 210.
  // Mirrored about the object it ends at 200 - 4 = 196 and starts at 172.
  AddLabel(list, "Vega", 1, FPoint(100, 200), true);
  TNameList* lists[] = {&list};
  TNameList::PlaceNameLists(nullptr, lists, 1);
  TNameDrawer* d = list.GetFirst();
  EXPECT_TRUE(d->fDraw);
  EXPECT_EQ(d->fRect.GetBoundingBox(), FRect(94, 172, 106, 196));
  EXPECT_EQ(d->fPlacement, TNameDrawer::kPlainLabel);  // plain labels stay plain
}

TEST(TNameList, MoreImportantLabelWinsWhicheverListHoldsIt) {
  FakeLabelServices services;
  TNameList stars(10, nullptr, kWhite, true, 1, 0);
  TNameList planets(10, nullptr, kWhite, true, 2, 0);
  // The boxes collide: this one spans 94 to 106 by 104 to 146, the one for Mars 96 to 108 by 108
  // to 132. Priorities must be compared across lists, since working through them in turn would
  // favour this label.
  AddLabel(stars, "Regulus", 20, FPoint(100, 100));
  AddLabel(planets, "Mars", 3, FPoint(102, 104));  // added later, more important
  TNameList* lists[] = {&stars, &planets};
  TNameList::PlaceNameLists(nullptr, lists, 2);
  EXPECT_TRUE(planets.GetFirst()->fDraw);
  EXPECT_FALSE(stars.GetFirst()->fDraw);
}

TEST(TNameList, FailedLabelFreesNoSpaceButLaterOnesFillGaps) {
  FakeLabelServices services;
  TNameList list(10, nullptr, kWhite, true, 0, 0);
  AddLabel(list, "A", 1, FPoint(100, 100));
  AddLabel(list, "Bbbbbb", 2, FPoint(104, 90));   // meets A, not movable
  AddLabel(list, "C", 3, FPoint(100, 150));        // free
  AddLabel(list, "D", 4, FPoint(100, 102));        // meets A
  // Its box, 104 to 116 by 124 to 130, meets only the one the second label wanted, 98 to 110 by 94
  // to 130. That label failed against the first, so its space must not be registered.
  AddLabel(list, "E", 5, FPoint(110, 120));        // only where B would have been
  TNameList* lists[] = {&list};
  TNameList::PlaceNameLists(nullptr, lists, 1);
  std::vector<bool> drawn;
  for (TNameDrawer* d = list.GetFirst(); d; d = d->fNext) drawn.push_back(d->fDraw);
  EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, false, true}));
}

// Many random labels over several lists, placed twice from the same input.
struct Placement {
  // The three vectors run in parallel, one entry per label, list after list in priority order.
  std::vector<FRect> boxes;
  std::vector<bool> drawn;
  std::vector<TRotatedRect> rects;
};

Placement PlaceRandomLabels(bool rotated) {
  FakeLabelServices services;
  services.fPointers = true;
  services.fUnderObjects = rotated;
  services.fDome = rotated;
  // The fixed seed gives each call the same labels, so two runs can be compared exactly.
  std::mt19937 random(2024);
  std::uniform_real_distribution<float> v(0.0f, 600.0f), h(0.0f, 800.0f);
  std::uniform_int_distribution<int> priority(0, 50), length(1, 12), reduction(0, 3);
  std::bernoulli_distribution movable(0.6);
  std::vector<std::unique_ptr<TNameList>> lists;
  for (int l = 0; l < 4; ++l) {
    // Room for 400 with 300 requests, so no label is lost before placement.
    lists.push_back(std::make_unique<TNameList>(400, nullptr, kWhite, true, l, 0));
    for (int i = 0; i < 300; ++i) {
      const std::string text(size_t(length(random)), 'x');
      lists.back()->Add(FPoint(v(random), h(random)), PString(text).get(), priority(random), false, 3.0f,
                        unsigned(i), reduction(random), movable(random), -1.0, 1.0);
    }
  }
  std::vector<TNameList*> raw;
  for (auto& l : lists) raw.push_back(l.get());
  TNameList::PlaceNameLists(nullptr, raw.data(), long(raw.size()));
  Placement out;
  for (auto& l : lists)
    for (TNameDrawer* d = l->GetFirst(); d; d = d->fNext) {
      out.boxes.push_back(d->fRect.GetBoundingBox());
      out.drawn.push_back(d->fDraw);
      out.rects.push_back(d->fRect);
    }
  return out;
}

TEST(TNameList, RandomUprightLabelsNeverOverlapAndPlaceTheSameTwice) {
  const Placement first = PlaceRandomLabels(false);
  int placed = 0;
  for (size_t i = 0; i < first.boxes.size(); ++i) {
    if (!first.drawn[i]) continue;
    ++placed;
    for (size_t j = i + 1; j < first.boxes.size(); ++j) {
      if (!first.drawn[j]) continue;
      const FRect& a = first.boxes[i];
      const FRect& b = first.boxes[j];
      // Strict comparisons: boxes that merely share an edge count as overlapping.
      const bool apart = a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
      EXPECT_TRUE(apart) << i << " " << j;
    }
  }
  // Guards against an empty success: many labels must be placed, and at least one must have been
  // refused.
  EXPECT_GT(placed, 50);
  EXPECT_LT(placed, int(first.boxes.size()));

  const Placement second = PlaceRandomLabels(false);
  EXPECT_EQ(first.boxes, second.boxes);
  EXPECT_EQ(first.drawn, second.drawn);
}

TEST(TNameList, RandomTurnedLabelsNeverOverlap) {
  Placement p = PlaceRandomLabels(true);
  int placed = 0;
  for (size_t i = 0; i < p.rects.size(); ++i) {
    if (!p.drawn[i]) continue;
    ++placed;
    // This comes before fCorners is read. The inner loop looks only at earlier labels, which have
    // already had the same call in their own round.
    p.rects[i].CalculateBoundingBox();
    for (size_t j = 0; j < i; ++j) {
      if (!p.drawn[j]) continue;
      // Bounding boxes of turned labels may overlap while the labels do not, so the area shared by
      // the real corners is measured, with a little room for rounding.
      EXPECT_LT(label_test::SharedArea(p.rects[i].fCorners, p.rects[j].fCorners), 1e-3) << i << " " << j;
    }
  }
  EXPECT_GT(placed, 50);
  const Placement again = PlaceRandomLabels(true);
  EXPECT_EQ(p.drawn, again.drawn);
}

TEST(TNameList, SortListOrdersByPriority) {
  std::mt19937 random(7);
  // Covers the empty and single cases; with only 30 possible priorities, the sizes 41 and 200 are
  // certain to contain equal ones.
  for (int n : {0, 1, 2, 5, 14, 41, 200}) {
    std::vector<std::unique_ptr<TNameDrawer>> owned;
    std::vector<TNameDrawer*> drawers;
    for (int i = 0; i < n; ++i) {
      owned.push_back(std::make_unique<TNameDrawer>(FPoint(), PString("x").get(), long(random() % 30), false, 0.0f,
                                                    0, 0, false, -1.0, 1.0));
      drawers.push_back(owned.back().get());
    }
    TNameDrawer::SortList(drawers.data(), n);
    for (int i = 1; i < n; ++i) EXPECT_LE(drawers[i - 1]->fPriority, drawers[i]->fPriority) << n;
  }
}

TEST(TNameList, FadingDimsLaterLabelsAndSkipsUnplacedOnes) {
  FakeLabelServices services;
  services.fFading = true;
  TNameList list(20, nullptr, kWhite, true, 0, 0);
  // The labels are 30 pixels apart and 12 high, so none collides and all ten are placed.
  for (int i = 0; i < 10; ++i) AddLabel(list, "L" + std::to_string(i), i, FPoint(20.0f + 30.0f * i, 100));
  TNameList* lists[] = {&list};
  TNameList::PlaceNameLists(nullptr, lists, 1);
  list.GetFirst()->fNext->fDraw = false;  // the second label is not drawn
  list.DrawNamesAfterExternalAvoidance(nullptr, true);
  ASSERT_EQ(services.fDrawn.size(), 9u);
  EXPECT_FLOAT_EQ(services.fDrawn[0].colour.red, 1.0f);
  EXPECT_FLOAT_EQ(services.fDrawn[1].colour.red, 1.0f);  // the third
  // The skipped label still counts for the fading: the last one is ninth to be drawn but tenth in
  // the list, and seven steps of 0.1 after the third take it to 0.3.
  EXPECT_NEAR(services.fDrawn[8].colour.red, 0.3f, 1e-6);  // the tenth
}

TEST(TNameList, WhiteSkyInvertsAndFadesTowardsWhite) {
  FakeLabelServices services;
  services.fFading = true;
  services.fWhiteSky = true;
  TNameList list(20, nullptr, RGBColor{65535, 0, 0}, true, 0, 0);
  for (int i = 0; i < 10; ++i) AddLabel(list, "L", i, FPoint(20.0f + 30.0f * i, 100));
  // Boxes alone are enough for drawing; with no placement step, no label is dropped.
  list.CalculateBaseRectangles(nullptr);
  list.DrawNamesAfterExternalAvoidance(nullptr, true);
  ASSERT_EQ(services.fDrawn.size(), 10u);
  // Red inverted is cyan; the first three labels keep it exactly, none darkened below it.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(services.fDrawn[i].colour.red, 0.0f) << i;
    EXPECT_FLOAT_EQ(services.fDrawn[i].colour.green, 1.0f) << i;
    EXPECT_FLOAT_EQ(services.fDrawn[i].colour.blue, 1.0f) << i;
  }
  // From the fourth label on, red rises by 0.1 a label towards white, reaching 0.7 at the tenth.
  EXPECT_NEAR(services.fDrawn[3].colour.red, 0.1f, 1e-6);
  EXPECT_NEAR(services.fDrawn[9].colour.red, 0.7f, 1e-6);
}

TEST(TNameList, ManualListsDrawOnlyOnRequest) {
  FakeLabelServices services;
  TNameList list(5, nullptr, kWhite, false, 0, 0);
  list.SetToManualDraw();
  AddLabel(list, "Polaris", 1, FPoint(100, 100), false, 77);
  AddLabel(list, "Kochab", 2, FPoint(200, 100), false, 78);
  // Manual drawing needs the boxes as well, so they are calculated first; the normal drawing pass
  // then skips the whole list.
  list.CalculateBaseRectangles(nullptr);
  list.DrawNamesAfterExternalAvoidance(nullptr, true);
  EXPECT_TRUE(services.fDrawn.empty());
  list.DrawLabelManually(78, nullptr);
  ASSERT_EQ(services.fDrawn.size(), 1u);
  EXPECT_EQ(services.fDrawn[0].text, "Kochab");
  // Text baseline: box top 194 + two thirds of the ascent 9.
  EXPECT_EQ(services.fDrawn[0].point, FPoint(200.0f, 104.0f));
  // An unknown key draws nothing.
  list.DrawLabelManually(12345, nullptr);
  EXPECT_EQ(services.fDrawn.size(), 1u);
}

}  // namespace
