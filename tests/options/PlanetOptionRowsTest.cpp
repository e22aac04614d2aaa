// The planets' rows in the options tree of a situation with the real planets handler: the
// planets' group row in the solar-system group (in place of a plain row) beside the small
// bodies' rows, and inside it, in editions with the advanced feature set, the rows of the
// shadow targets, the dark side, the surface guides, the location markers and the feature
// outlines, each switching its field as one undoable change of the situation.

#include <gtest/gtest.h>

#include <algorithm>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"
#include "options/TPlanetGroup.h"

using namespace optionstree;
using List = std::vector<std::string>;

namespace {

class AdvancedEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

class PlanetOptionRows : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    TProduct::SetProduct(new AdvancedEdition);
    fRegistry->AddLayerHandler(new TPlanetLH);
    MakeTree();
    fPlanets = dynamic_cast<TPlanetOptions*>(OptionsOf(kPlanetOptionsID));
    TGroupItem* solarSystem = fPanel->FindGroup(TOptionsPanel::kSolarSystemGroup);
    for (UInt32 i = 1; solarSystem != nullptr && i <= solarSystem->GetNumberOfChildren(); ++i)
      if (auto* group = dynamic_cast<TPlanetGroup*>(solarSystem->GetChild(i))) fGroup = group;
  }
  void TearDown() override {
    OptionsTree::TearDown();
    TProduct::SetProduct(nullptr);
  }
  TPlanetOptions* fPlanets = nullptr;
  TPlanetGroup* fGroup = nullptr;
};

TEST_F(PlanetOptionRows, ThePlanetsRowHoldsTheSwitchRowsAfterItsOrdinaryRows) {
  ASSERT_NE(fPlanets, nullptr);
  ASSERT_NE(fGroup, nullptr);
  TGroupItem* solarSystem = fPanel->FindGroup(TOptionsPanel::kSolarSystemGroup);
  // One row for the planets, the group row; the small bodies keep their plain rows.
  int planetRows = 0;
  for (UInt32 i = 1; i <= solarSystem->GetNumberOfChildren(); ++i) {
    auto* row = dynamic_cast<TOptionObjectItem*>(solarSystem->GetChild(i));
    if (row != nullptr && row->GetOptions() == fPlanets) ++planetRows;
  }
  EXPECT_EQ(planetRows, 1);
  EXPECT_GE(solarSystem->GetNumberOfChildren(), 5u) << "comets, asteroids, satellites and missions beside it";
  EXPECT_TRUE(fGroup->HasSettings());
  EXPECT_EQ(fGroup->GetSettingsID(), 1103);
  EXPECT_TRUE(fGroup->HasLabel());
  EXPECT_TRUE(fGroup->HasBrightnessSlider());
  ASSERT_TRUE(fGroup->IsContainer());

  fGroup->SetContainerOpen(true);
  // Rows of one sort order stand in the order of their names.
  EXPECT_EQ(Names(fGroup),
            (List{"Dark Side", "Location Markers", "Shadow Targets", "Surface Feature Outlines", "Surface Guides"}));
  for (const std::string& name : Names(fGroup)) {
    TOptionItem* row = Find(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_FALSE(row->HasSettings()) << name;
    EXPECT_FALSE(row->HasLabel()) << name;
    EXPECT_FALSE(row->UsesColumn(TOptionItem::kBrightnessColumn)) << name;
  }
}

TEST_F(PlanetOptionRows, WithoutTheAdvancedFeaturesThePlanetsRowHasNoRowsInside) {
  ASSERT_NE(fGroup, nullptr);
  TProduct::SetProduct(nullptr);  // the plain profile
  EXPECT_FALSE(fGroup->IsContainer());
}

TEST_F(PlanetOptionRows, EachRowSwitchesItsFieldAsOneUndoableChange) {
  ASSERT_NE(fGroup, nullptr);
  fGroup->SetContainerOpen(true);
  struct Case {
    const char* row;
    bool TPlanetOptions::*field;
    bool inverted;  // the row is on while the field is off
  };
  constexpr Case kCases[] = {
      {"Shadow Targets", &TPlanetOptions::fShowShadowTargets, false},
      {"Dark Side", &TPlanetOptions::fNoDarkSide, true},
      {"Surface Guides", &TPlanetOptions::fShowSurfaceGuides, false},
      {"Location Markers", &TPlanetOptions::fShowLocationMarkers, false},
      {"Surface Feature Outlines", &TPlanetOptions::fShowSurfaceFeatureOutlines, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.row);
    TOptionItem* row = Find(c.row);
    ASSERT_NE(row, nullptr);
    const bool field = fPlanets->*c.field;
    const bool on = c.inverted ? !field : field;
    EXPECT_EQ(row->GetOptionOn(), on);
    row->SetCheckboxValue(TOptionItem::kNameColumn, !on);
    EXPECT_EQ(fPlanets->*c.field, !field);
    EXPECT_EQ(row->GetOptionOn(), !on);
    EXPECT_EQ(UndoItem(), "Undo Solar System Change");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(fPlanets->*c.field, field) << "the undo restores the value before";
    EXPECT_EQ(row->GetOptionOn(), on);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(fPlanets->*c.field, !field);
    ASSERT_TRUE(Undo());
  }
}

TEST_F(PlanetOptionRows, TheDarkSideRowFollowsThePanelsCheckBox) {
  ASSERT_NE(fGroup, nullptr);
  fGroup->SetContainerOpen(true);
  TOptionItem* row = Find("Dark Side");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->GetOptionOn());
  // The panel's box cleared: the dark side goes, and so does the row's tick.
  const TMessage cleared(TPlanetOptions::kDarkSidePane, 0, nullptr);
  fPlanets->ListenToMessage(&cleared);
  EXPECT_TRUE(fPlanets->fNoDarkSide);
  EXPECT_FALSE(row->GetOptionOn());
  const TMessage ticked(TPlanetOptions::kDarkSidePane, 1, nullptr);
  fPlanets->ListenToMessage(&ticked);
  EXPECT_TRUE(row->GetOptionOn());
}

}  // namespace
