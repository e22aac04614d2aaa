// The star layer's rows: the star group row in the stars group and, inside it, one check-box
// row per mark or cut (all but the first only in editions with the advanced feature set),
// each switching its setting through the situation as one undoable change and available only
// while the star layer is on.

#include <gtest/gtest.h>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "layers/stars/TStarOptions.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"
#include "options/TStarGroup.h"

using namespace optionstree;
using List = std::vector<std::string>;

namespace {

class AdvancedEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

class StarOptionRows : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    TProduct::SetProduct(new AdvancedEdition);
    AddStandardHandlers();
    MakeTree();
    fStars = static_cast<TStarOptions*>(OptionsOf(kStarOptionsID));
    // The stars group holds one row, the star layer's (named as the group).
    fStarGroup = dynamic_cast<TStarGroup*>(fPanel->FindGroup(TOptionsPanel::kStarsGroup)->GetChild(1));
  }
  void TearDown() override {
    OptionsTree::TearDown();
    TProduct::SetProduct(nullptr);
  }
  TStarOptions* fStars = nullptr;
  TStarGroup* fStarGroup = nullptr;
};

}  // namespace

TEST_F(StarOptionRows, TheStarRowHoldsTheMarkRowsByName) {
  ASSERT_NE(fStarGroup, nullptr);
  EXPECT_EQ(fStarGroup->GetParent(), fPanel->FindGroup(TOptionsPanel::kStarsGroup));
  EXPECT_TRUE(fStarGroup->HasBrightnessSlider());
  EXPECT_EQ(fStarGroup->GetNumberOfChildren(), 0u) << "made when first opened";
  fStarGroup->SetContainerOpen(true);
  // Rows of one sort order stand in the order of their names.
  EXPECT_EQ(Names(fStarGroup),
            (List{"Distance Cut", "Double Stars", "Extrasolar Planets", "Magnitude Cut", "Proper Motion",
                  "Variable Stars"}));
  struct Case {
    const char* name;
    bool settings;
  };
  for (const Case c : {Case{"Extrasolar Planets", false}, Case{"Variable Stars", false}, Case{"Double Stars", false},
                       Case{"Proper Motion", true}, Case{"Distance Cut", true}, Case{"Magnitude Cut", true}}) {
    TOptionItem* row = Find(c.name);
    EXPECT_EQ(row->HasSettings(), c.settings) << c.name;
    EXPECT_FALSE(row->HasLabel()) << c.name;
    EXPECT_FALSE(row->UsesColumn(TOptionItem::kBrightnessColumn)) << c.name;
  }
  EXPECT_EQ(Find("Proper Motion")->GetSettingsID(), 1110);
  EXPECT_EQ(Find("Distance Cut")->GetSettingsID(), 1109);
  EXPECT_EQ(Find("Magnitude Cut")->GetSettingsID(), fStars->GetSettingsDialogID())
      << "the star settings, where the cut's controls are, not the distance cut's dialog";
}

TEST_F(StarOptionRows, WithoutTheAdvancedFeaturesOnlyTheExtrasolarMarkIsOffered) {
  TProduct::SetProduct(nullptr);  // the plain profile
  fStarGroup->SetContainerOpen(true);
  EXPECT_EQ(Names(fStarGroup), List{"Extrasolar Planets"});
}

TEST_F(StarOptionRows, EachMarkSwitchesThroughTheSituationAndIsUndone) {
  fStarGroup->SetContainerOpen(true);
  struct Case {
    const char* name;
    bool (*read)(const TStarOptions&);
  };
  const Case cases[] = {
      {"Extrasolar Planets", [](const TStarOptions& o) { return o.fMarkExtraSolar.GetBoolean(); }},
      {"Variable Stars", [](const TStarOptions& o) { return o.fMarkVariables.GetBoolean(); }},
      {"Double Stars", [](const TStarOptions& o) { return o.fMarkDoubles.GetBoolean(); }},
      {"Proper Motion", [](const TStarOptions& o) { return o.fShowVectors.GetBoolean(); }},
      {"Distance Cut", [](const TStarOptions& o) { return o.fDistanceCut; }},
      {"Magnitude Cut", [](const TStarOptions& o) { return o.GetCutOn(); }},
  };
  for (const Case& c : cases) {
    TOptionItem* row = Find(c.name);
    const bool was = c.read(*fStars);
    row->SetCheckboxValue(TOptionItem::kNameColumn, !was);
    EXPECT_EQ(c.read(*fStars), !was) << c.name;
    EXPECT_EQ(row->GetCheckboxValue(TOptionItem::kNameColumn), !was) << c.name;
    EXPECT_EQ(UndoItem(), "Undo Stars Marks") << c.name;  // item 62, the cut's as the marks'
    ASSERT_TRUE(Undo());
    EXPECT_EQ(c.read(*fStars), was) << c.name;
    ASSERT_TRUE(Redo());
    EXPECT_EQ(c.read(*fStars), !was) << c.name;
  }
}

TEST_F(StarOptionRows, AMarkFadingOutShowsAsOffAndTheRowsFollowTheStarLayer) {
  fStarGroup->SetContainerOpen(true);
  TOptionItem* variables = Find("Variable Stars");
  fStars->fMarkVariables.SetBooleanImmediate(true);
  fStars->fMarkVariables.SetBooleanImmediate(false);
  fStars->fMarkVariables.SetFadeLevel(0.6);  // still fading out
  EXPECT_FALSE(variables->GetOptionOn());
  EXPECT_TRUE(variables->ParentIsOn());
  fStarGroup->SetCheckboxValue(TOptionItem::kNameColumn, false);
  EXPECT_FALSE(fStars->GetLayerOn());
  EXPECT_FALSE(variables->ParentIsOn()) << "the marks of a hidden star layer are unavailable";
  EXPECT_FALSE(Find("Magnitude Cut")->ParentIsOn()) << "so is the cut";
}
