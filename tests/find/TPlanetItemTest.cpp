// The solar system's rows in the find panel's tree over the built data folder: the Sun's row
// and its group rows, a planet's primary moons and its group of small ones, a mission's
// segment rows, the check boxes that switch a body through its situation, and the disc-size
// slider.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "document/TSituation.h"
#include "find/TFindPanel.h"
#include "find/TOrbitSegmentItem.h"
#include "find/TPlanetItem.h"
#include "find/TSelectionBrowser.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSelectionSceneHost.h"
#include "tests/find/FindSkyFixture.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace findtest {
namespace {

using testsupport::kJupiterID;

class PlanetRows : public FindSky {
 protected:
  TSelectionBrowser* Browser() { return fPanel->GetResultsBrowser(); }
  TPlanetItem* Sun() {
    Search("Mars");
    Search("");
    std::vector<TSelectionItem*> rows = TopRows();
    return rows.empty() ? nullptr : dynamic_cast<TPlanetItem*>(rows[0]);
  }
  static TPlanetItem* Child(TDataBrowserItem* row, PlanetID id) {
    for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i) {
      auto* child = dynamic_cast<TPlanetItem*>(row->GetChild(i));
      if (child != nullptr && child->IsBodyRow() && child->GetPlanetSelection()->GetPlanetID() == id) return child;
    }
    return nullptr;
  }
  static std::vector<TPlanetItem*> Rows(TDataBrowserItem* row) {
    std::vector<TPlanetItem*> out;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i)
      if (auto* child = dynamic_cast<TPlanetItem*>(row->GetChild(i))) out.push_back(child);
    return out;
  }
  static TPlanetItem* Group(TDataBrowserItem* row, PlanetType kind) {
    for (TPlanetItem* child : Rows(row))
      if (!child->IsBodyRow() && child->GetGroupKind() == kind) return child;
    return nullptr;
  }
  // Gives the situation its body of the description, under the parent's.
  void AddToSituation(TStaticPlanet* body) {
    TDynamicPlanet* parent = Body(body->GetParentID());
    ASSERT_NE(parent, nullptr);
    body->CreateDynamic(fSituation)->SetParent(parent);
  }
  // A new body of the type under the parent, in the tree and in the situation.
  TStaticPlanet* AddBody(TStaticPlanet* parent, PlanetType type, const char* name, double radiusAU) {
    auto* body = new TStaticPlanet(parent);
    body->SetPlanetType(type);
    body->SetEnglishName(LStr255(name));
    body->SetTranslatedName(LStr255(name));
    body->SetRadius(radiusAU);
    body->SetParent(parent);
    AddToSituation(body);
    return body;
  }
  TDynamicPlanet* Body(PlanetID id) { return TPlanetSelection(id).GetPlanet(fSituation); }
  static std::string Name(TPlanetItem* row) {
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect{};
    row->GetItemDescriptor(kColumnName, text, font, truncation, rect, justification);
    return Text(text);
  }

  testsupport::ScratchFolder fMissionFolder{"planet-rows-missions"};
};

TEST_F(PlanetRows, TheSunHasNoOrbitBoxAndListsPlanetsAndGroups) {
  TPlanetItem* sun = Sun();
  ASSERT_NE(sun, nullptr);
  EXPECT_FALSE(sun->UsesColumn(kColumnOrbit));
  EXPECT_FALSE(sun->GetCheckboxValue(kColumnOrbit));
  EXPECT_TRUE(sun->UsesColumn(kColumnHidden));
  EXPECT_TRUE(sun->UsesColumn(kColumnLocalPath));
  ASSERT_NE(Child(sun, kJupiterID), nullptr);
  EXPECT_TRUE(Child(sun, kJupiterID)->UsesColumn(kColumnOrbit));
  // The data folder's comets and asteroids each make one group row of the Sun's.
  TPlanetItem* comets = Group(sun, kCometType);
  ASSERT_NE(comets, nullptr);
  EXPECT_EQ(Name(comets), Text(LStr255(10263, 7)));
  int cometGroups = 0;
  for (TPlanetItem* row : Rows(sun)) cometGroups += !row->IsBodyRow() && row->GetGroupKind() == kCometType;
  EXPECT_EQ(cometGroups, 1);
  EXPECT_NE(Group(sun, kAsteroidType), nullptr);
  // A group's rows appear when it is opened, each a body of its kind.
  comets->SetContainerOpen(true);
  ASSERT_GT(comets->GetNumberOfChildren(), 0u);
  for (TPlanetItem* row : Rows(comets)) EXPECT_EQ(row->GetPlanetType(), kCometType);
  // Closing keeps the state in the body's description for rows made again.
  TPlanetItem* jupiter = Child(sun, kJupiterID);
  jupiter->SetContainerOpen(true);
  EXPECT_TRUE(TStaticPlanet::FindStaticPlanet(kJupiterID)->fExpanded);
  jupiter->SetContainerOpen(false);
  EXPECT_FALSE(TStaticPlanet::FindStaticPlanet(kJupiterID)->fExpanded);
}

TEST_F(PlanetRows, ThreePrimaryMoonsAndTwentySmallOnesGiveThreeRowsAndAGroup) {
  TStaticPlanet* planet = AddBody(TStaticPlanet::GetRootPlanet(), kPlanetType, "Testworld", 0.0004);
  std::vector<PlanetID> primary;
  for (int i = 0; i < 3; ++i) primary.push_back(AddBody(planet, kMoonType, "Big", 0.00001)->GetPlanetID());
  for (int i = 0; i < 20; ++i) AddBody(planet, kMoonType, "Pebble", 0.0000001);
  TPlanetItem* sun = Sun();
  ASSERT_NE(sun, nullptr);
  TPlanetItem* row = Child(sun, planet->GetPlanetID());
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->IsContainer());
  row->SetContainerOpen(true);
  std::vector<TPlanetItem*> children = Rows(row);
  ASSERT_EQ(children.size(), 4u);
  int moons = 0;
  for (TPlanetItem* child : children) moons += child->IsBodyRow() && child->GetPlanetType() == kMoonType;
  EXPECT_EQ(moons, 3);
  for (PlanetID id : primary) EXPECT_NE(Child(row, id), nullptr);
  TPlanetItem* group = Group(row, TPlanetItem::kSmallMoonsGroup);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Name(group), Text(LStr255(10263, 9)));
  group->SetContainerOpen(true);
  EXPECT_EQ(group->GetNumberOfChildren(), 20u);

  // A group row: no orbit or path boxes, an empty distance, its hiding box the parent's,
  // double clicks ignored.
  for (DataBrowserPropertyID column : {kColumnOrbit, kColumnLocalPath, kColumnCelestialPath})
    EXPECT_FALSE(group->UsesColumn(column)) << column;
  EXPECT_TRUE(group->UsesColumn(kColumnHidden));
  LStr255 text("x");
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect{};
  group->GetItemDescriptor(kColumnDistance, text, font, truncation, rect, justification);
  EXPECT_EQ(text.Length(), 0);
  Body(planet->GetPlanetID())->SetPlanetHidingOverride(true, false);
  EXPECT_TRUE(group->GetCheckboxValue(kColumnHidden));
  Body(planet->GetPlanetID())->SetPlanetHidingOverride(false, false);
  fSituation->SetModified(false);
  group->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  EXPECT_FALSE(fSituation->IsModified()) << "a double click on a group goes nowhere";
}

TEST_F(PlanetRows, AMissionOfThreeSegmentsGetsThreeSegmentRowsAndOneOfOneNone) {
  const auto mission = [&](const std::string& name, int segments) {
    std::string description;
    for (int n = 1; n <= segments; ++n) {
      const std::string file = name + std::to_string(n) + ".xyz";
      fMissionFolder.Write(file, "2460600.5 150000000 0 0\n2460700.5 150000000 1000000 0\n");
      description += "trajectoryFile" + (n > 1 ? std::to_string(n) : std::string()) + "=" + file + "\n";
    }
    const std::string path = fMissionFolder.Write(name + ".txt", description);
    auto* body = new TStaticXYZPlanet(path.c_str(), LStr255(name.c_str()), true);
    body->SetParent(TStaticPlanet::GetRootPlanet());
    AddToSituation(body);
    return body;
  };
  TStaticXYZPlanet* three = mission("Tripartite", 3);
  TStaticXYZPlanet* one = mission("Monolith", 1);
  TPlanetItem* sun = Sun();
  ASSERT_NE(sun, nullptr);
  TPlanetItem* missions = Group(sun, kSpaceMissionType);
  ASSERT_NE(missions, nullptr);
  missions->SetContainerOpen(true);
  TPlanetItem* threeRow = Child(missions, three->GetPlanetID());
  TPlanetItem* oneRow = Child(missions, one->GetPlanetID());
  ASSERT_NE(threeRow, nullptr);
  ASSERT_NE(oneRow, nullptr);
  EXPECT_EQ(oneRow->GetNumberOfChildren(), 0u);
  ASSERT_EQ(threeRow->GetNumberOfChildren(), 3u);
  // One row a segment (in the browser's order).
  TOrbitSegmentItem* segment = nullptr;
  std::vector<std::uint32_t> numbers;
  for (ArrayIndexT i = 1; i <= 3; ++i) {
    auto* row = dynamic_cast<TOrbitSegmentItem*>(threeRow->GetChild(i));
    ASSERT_NE(row, nullptr);
    numbers.push_back(row->GetSegment());
    if (row->GetSegment() == 3) segment = row;
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 3}));
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(Name(segment), "Tripartite3");
  EXPECT_TRUE(segment->UsesColumn(kColumnOrbit));
  EXPECT_FALSE(segment->UsesColumn(kColumnHidden));
  // Its box switches that segment.
  auto* body = dynamic_cast<TDynamicXYZPlanet*>(Body(three->GetPlanetID()));
  ASSERT_NE(body, nullptr);
  const bool before = body->GetOrbitSegmentDrawState(3) != 0;
  segment->SetCheckboxValue(kColumnOrbit, !before);
  EXPECT_EQ(body->GetOrbitSegmentDrawState(3) != 0, !before);
  EXPECT_EQ(segment->GetCheckboxValue(kColumnOrbit), !before);
  // The tree goes with the next search, segment rows and the mission's selection alike.
  Search("Mars");
  EXPECT_FALSE(TopRows().empty());
}

// A mission hidden with its box stays hidden while the sky's time runs on: each new time
// computes its place again, and that must not undo what the user chose.
TEST_F(PlanetRows, AMissionHiddenWithItsBoxStaysHiddenAsTimeRuns) {
  fMissionFolder.Write("Drifter.xyz", "2460600.5 150000000 0 0\n2460700.5 150000000 1000000 0\n");
  auto* mission = new TStaticXYZPlanet(fMissionFolder.Write("Drifter.txt", "trajectoryFile=Drifter.xyz\n").c_str(),
                                       LStr255("Drifter"), true);
  mission->SetParent(TStaticPlanet::GetRootPlanet());
  AddToSituation(mission);
  TPlanetItem* sun = Sun();
  ASSERT_NE(sun, nullptr);
  TPlanetItem* missions = Group(sun, kSpaceMissionType);
  ASSERT_NE(missions, nullptr);
  missions->SetContainerOpen(true);
  TPlanetItem* row = Child(missions, mission->GetPlanetID());
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->UsesColumn(kColumnHidden));
  TDynamicPlanet* body = Body(mission->GetPlanetID());
  ASSERT_NE(body, nullptr);

  row->SetCheckboxValue(kColumnHidden, true);
  ASSERT_TRUE(row->GetCheckboxValue(kColumnHidden));
  for (const double days : {0.25, 1.0, 3.0}) {
    fSituation->GetTime()->SetJulianDate(kJulianDate + days);
    fScene->Draw(nullptr);
    EXPECT_TRUE(body->GetPlanetHidingOverride()) << days;
    EXPECT_TRUE(row->GetCheckboxValue(kColumnHidden)) << days;
  }
  row->SetCheckboxValue(kColumnHidden, false);
  fScene->Draw(nullptr);
  EXPECT_FALSE(body->GetPlanetHidingOverride());
}

TEST_F(PlanetRows, ABoxInTheAskedStateDoesNothingAndAChangeGoesThroughTheSituation) {
  TPlanetItem* sun = Sun();
  ASSERT_NE(sun, nullptr);
  TPlanetItem* jupiter = Child(sun, kJupiterID);
  ASSERT_NE(jupiter, nullptr);
  TDynamicPlanet* body = Body(kJupiterID);
  ASSERT_FALSE(body->GetOrbit());
  fSituation->SetModified(false);
  jupiter->SetCheckboxValue(kColumnOrbit, false);
  EXPECT_FALSE(fSituation->IsModified());
  jupiter->SetCheckboxValue(kColumnOrbit, true);
  EXPECT_TRUE(fSituation->IsModified());
  EXPECT_TRUE(body->GetOrbit());
  EXPECT_TRUE(jupiter->GetCheckboxValue(kColumnOrbit));
  // The other switches of the body stay.
  EXPECT_FALSE(body->GetLocalPath(false));
  EXPECT_FALSE(body->GetCelestialPath(false));
  struct Case {
    DataBrowserPropertyID column;
    bool (*read)(TDynamicPlanet*);
  };
  const Case cases[] = {
      {kColumnLocalPath, [](TDynamicPlanet* b) { return b->GetLocalPath(false); }},
      {kColumnCelestialPath, [](TDynamicPlanet* b) { return b->GetCelestialPath(false); }},
      {kColumnShadowCone, [](TDynamicPlanet* b) { return b->GetShadowCones(); }},
      {kColumnHidden, [](TDynamicPlanet* b) { return b->GetPlanetHidingOverride(); }},
  };
  for (const Case& c : cases) {
    const bool was = c.read(body);
    jupiter->SetCheckboxValue(c.column, !was);
    EXPECT_EQ(c.read(body), !was) << c.column;
    EXPECT_EQ(jupiter->GetCheckboxValue(c.column), !was) << c.column;
    EXPECT_TRUE(body->GetOrbit()) << c.column;
  }
}

TEST_F(PlanetRows, TheDiscSizeSlider) {
  const FRect cell(100.0f, 50.0f, 118.0f, 150.0f);
  struct Case {
    float v, h;
    double size;
  };
  const Case cases[] = {
      {110.0f, 100.0f, 150.0},   // the middle of the track
      {110.0f, 40.0f, 0.0},      // left of the track
      {110.0f, 151.0f, 300.0},   // right of the track: exactly 300
      {110.0f, 5000.0f, 300.0},
      {218.0f, 100.0f, 150.0},   // far below: the track widens by 100 on both sides
      {218.0f, 75.0f, 125.0},    // the same travel left changes the size less than...
      {110.0f, 75.0f, 75.0},     // ...on the row
      {0.0f, -50.0f, 0.0},       // far above: the widened track's left end
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TPlanetItem::DiskSizeAt(cell, c.v, c.h), c.size) << c.v << " " << c.h;

  // A release right of the track sets an override of exactly 300.
  TPlanetItem* sun = Sun();
  ASSERT_NE(sun, nullptr);
  TPlanetItem* jupiter = Child(sun, kJupiterID);
  ASSERT_NE(jupiter, nullptr);
  EXPECT_EQ(jupiter->TrackingResult(kColumnDiskSize, cell, Point{110, 400}, 0), TDataBrowserItem::kHandledByRow);
  EXPECT_DOUBLE_EQ(Body(kJupiterID)->GetPlanetDiskSizeOverride(), 300.0);
  // A group's menu button does nothing.
  TPlanetItem* comets = Group(sun, kCometType);
  ASSERT_NE(comets, nullptr);
  EXPECT_EQ(comets->TrackingResult(kColumnPopup, cell, Point{110, 100}, 0), TDataBrowserItem::kHandledByRow);
}

TEST_F(PlanetRows, ABodyMarkedForDeletionLeavesTheTree) {
  TStaticPlanet* planet = AddBody(TStaticPlanet::GetRootPlanet(), kPlanetType, "Doomed", 0.0001);
  TPlanetItem* sun = Sun();
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(Child(sun, planet->GetPlanetID()), nullptr);
  planet->MarkForDeletion();
  EXPECT_EQ(Child(sun, planet->GetPlanetID()), nullptr);
  // Rows made again leave it out.
  sun = Sun();
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(Child(sun, planet->GetPlanetID()), nullptr);
  EXPECT_NE(Child(sun, kJupiterID), nullptr);
}

class OrbitsEdition : public TProduct {
 public:
  bool AllowPlanetOrbits() const override { return true; }
  bool AllowPlanetPaths() const override { return true; }
};

TEST_F(PlanetRows, ARightClickOnABodysRowOpensItsMenuAndItsOrbitItemSwitchesTheOrbit) {
  TProduct::SetProduct(new OrbitsEdition);  // the profile's slot owns it
  TSceneSelectionActions::Install();         // the sky view's host, as the program has it
  TPlanetItem* sun = Sun();
  ASSERT_NE(sun, nullptr);
  TPlanetItem* jupiter = Child(sun, kJupiterID);
  ASSERT_NE(jupiter, nullptr);
  std::vector<std::string> shown;
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) shown.push_back(menu->GetItemText(i));
    const SInt16 item = menu->IndexFromCommand(1007);
    return item != 0 ? UPopUpMenus::MakeAnswer(menu->GetMenuID(), item) : SInt32(0);
  });
  jupiter->DoRightClickItem(Point{5, 40}, 0);
  UPopUpMenus::SetScriptedAnswer(nullptr);
  TSelectionSceneHost::Set(nullptr);
  TProduct::SetProduct(nullptr);
  const auto has = [&](const LStr255& text) {
    return std::find(shown.begin(), shown.end(), Text(text)) != shown.end();
  };
  EXPECT_TRUE(has(LStr255(10044, 7))) << "orbit";
  EXPECT_TRUE(has(LStr255(10044, 8))) << "local path";
  EXPECT_TRUE(has(LStr255(10044, 88))) << "shadow cones";
  EXPECT_TRUE(has(LStr255(10044, 87))) << "distance spheres";
  EXPECT_TRUE(Body(kJupiterID)->GetOrbit());
  EXPECT_TRUE(jupiter->GetCheckboxValue(kColumnOrbit));
}

}  // namespace
}  // namespace findtest
