// The constellation layer's rows: the constellations group opens to the switches of the
// constellation option set, each switching through the situation as one undoable change that
// the layer obeys when it next draws; the automatic identification row opens to its parts.

#include <gtest/gtest.h>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "options/TAutoIdentifyGroup.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;
using List = std::vector<std::string>;

namespace {

// The constellation handler's stand-in: real constellation layers, without the figure data.
class FiguresHandler : public TLayerHandler {
 public:
  // The id given to the base class is the one SetUp later uses to find the layer in the situation.
  FiguresHandler() : TLayerHandler(kConstellationOptionsID, kConstellationOptionsID) { fName = "Constellations"; }
  TLayer* CreateNewLayer(TSituation* situation) override {
    return new TConstellationLayer(situation, this, nullptr, nullptr);
  }
};

class ConstellationOptionRows : public OptionsTree {
 protected:
  // The order matters: the handlers are registered before MakeTree, and the layer is looked up
  // only after it, because the casts and calls that follow use the result at once.
  void SetUp() override {
    OptionsTree::SetUp();
    fRegistry->AddLayerHandler(new StarHandler);
    fRegistry->AddLayerHandler(new FiguresHandler);
    MakeTree();
    fLayer = static_cast<TConstellationLayer*>(fSituation->FindLayer(kConstellationOptionsID));
    fOptions = static_cast<TConstellationOptions*>(fLayer->GetOptions());
    // Each test starts from the factory settings. They leave the stick figures off, which the
    // command test checks first, and the hiding test relies on no other part keeping the layer on
    // show.
    fOptions->UseFactoryDefaults();
    fGroup = fPanel->FindGroup(TOptionsPanel::kConstellationsGroup);
    // Opened here because the tests look up the group's rows by name straight away.
    fGroup->SetContainerOpen(true);
  }
  // Borrowed pointers, set anew in SetUp; the fixture never deletes them.
  TConstellationLayer* fLayer = nullptr;
  TConstellationOptions* fOptions = nullptr;
  TGroupItem* fGroup = nullptr;
};

}  // namespace

TEST_F(ConstellationOptionRows, TheGroupOpensToTheSwitchesAndTheIdentificationRowToItsParts) {
  ASSERT_NE(fGroup, nullptr);
  // Both lists of names are in alphabetical order, so a new switch has to be entered here at its
  // sorted place.
  EXPECT_EQ(Names(fGroup), (List{"Auto Identify", "Boundaries", "Illustrations", "Labels", "Stick Figures"}));
  auto* identify = dynamic_cast<TAutoIdentifyGroup*>(Find("Auto Identify"));
  ASSERT_NE(identify, nullptr);
  // This has to be checked before the row is opened, since opening it is what makes the children.
  EXPECT_EQ(identify->GetNumberOfChildren(), 0u) << "made when first opened";
  identify->SetContainerOpen(true);
  EXPECT_EQ(Names(identify), (List{"Auto Boundaries", "Auto Illustrations", "Auto Labels", "Auto Stick Figures"}));

  struct Case {
    const char* name;
    SInt16 settings;  // 32767: none
    bool label;       // carries the set's labels check box
  };
  // The four plain switches share settings page 1140 and the identification row has 1141, while
  // its four parts have no page. Only Stick Figures carries the labels check box, although Labels
  // is a row as well.
  for (const Case c : {Case{"Labels", 1140, false}, Case{"Boundaries", 1140, false}, Case{"Illustrations", 1140, false},
                       Case{"Stick Figures", 1140, true}, Case{"Auto Identify", 1141, false},
                       Case{"Auto Labels", 32767, false}, Case{"Auto Boundaries", 32767, false},
                       Case{"Auto Illustrations", 32767, false}, Case{"Auto Stick Figures", 32767, false}}) {
    TOptionItem* row = Find(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->HasSettings(), c.settings != 32767) << c.name;
    // The page id is compared only for rows that have settings; 32767 is the table's mark for
    // none.
    if (c.settings != 32767) {
      EXPECT_EQ(row->GetSettingsID(), c.settings) << c.name;
    }
    EXPECT_EQ(row->HasLabel(), c.label) << c.name;
    EXPECT_FALSE(row->UsesColumn(TOptionItem::kBrightnessColumn)) << c.name;
  }
}

TEST_F(ConstellationOptionRows, SwitchingTheStickFiguresOffHidesThemAndUndoBringsThemBack) {
  // Set on the option itself, not through the row, so the switching off below is the change that
  // gets undone.
  fOptions->fStickFigures.SetBooleanImmediate(true);
  ASSERT_TRUE(fLayer->ShouldDisplay(0)) << "the figures alone make the layer draw";
  TOptionItem* figures = Find("Stick Figures");
  EXPECT_TRUE(figures->GetCheckboxValue(TOptionItem::kNameColumn));

  figures->SetCheckboxValue(TOptionItem::kNameColumn, false);
  EXPECT_FALSE(fOptions->fStickFigures.GetBoolean());
  // The layer drew a moment ago and now does not, which shows that the figures were its only
  // reason to draw. ShouldDisplay follows the option with no other call in between.
  EXPECT_FALSE(fLayer->ShouldDisplay(0)) << "nothing left to draw: the figures are gone from the sky";
  EXPECT_FALSE(figures->GetCheckboxValue(TOptionItem::kNameColumn));
  EXPECT_EQ(UndoItem(), "Undo Constellations");

  ASSERT_TRUE(Undo());
  EXPECT_TRUE(fOptions->fStickFigures.GetBoolean());
  EXPECT_TRUE(fLayer->ShouldDisplay(0));
  EXPECT_TRUE(figures->GetCheckboxValue(TOptionItem::kNameColumn)) << "the check box follows the undo";
  // Redo is checked through the row alone; the option behind it was compared after the switch and
  // after the undo.
  ASSERT_TRUE(Redo());
  EXPECT_FALSE(figures->GetCheckboxValue(TOptionItem::kNameColumn));
}

TEST_F(ConstellationOptionRows, EachRowSwitchesItsOwnSettingWithUndo) {
  // The Auto parts are rows of their own only once this row is open, so Find could not reach them
  // before.
  Find("Auto Identify")->SetContainerOpen(true);
  using Read = bool (*)(const TConstellationOptions&);
  // Each reader takes the value from the option set, not from the row, so a row wired to the wrong
  // setting fails even if its own check box looks right. The lambdas capture nothing and so
  // convert to plain function pointers.
  struct Case {
    const char* name;
    Read read;
  };
  const Case cases[] = {
      {"Labels", [](const TConstellationOptions& o) { return o.GetLabelsAppearOnToUser(); }},
      {"Boundaries", [](const TConstellationOptions& o) { return o.fBoundaries.GetBoolean(); }},
      {"Illustrations", [](const TConstellationOptions& o) { return o.fIllustrations.GetBoolean(); }},
      {"Stick Figures", [](const TConstellationOptions& o) { return o.fStickFigures.GetBoolean(); }},
      {"Auto Identify", [](const TConstellationOptions& o) { return o.fAutoIdentify.GetBoolean(); }},
      {"Auto Labels", [](const TConstellationOptions& o) { return o.fAutoLabels.GetBoolean(); }},
      {"Auto Boundaries", [](const TConstellationOptions& o) { return o.fAutoBoundaries.GetBoolean(); }},
      {"Auto Illustrations", [](const TConstellationOptions& o) { return o.fAutoIllustrations.GetBoolean(); }},
      {"Auto Stick Figures", [](const TConstellationOptions& o) { return o.fAutoStickFigures.GetBoolean(); }},
  };
  for (const Case& c : cases) {
    TOptionItem* row = Find(c.name);
    // The test flips whatever value it finds, so it does not depend on the defaults. Stick
    // Figures, for example, starts off, goes on, and is off again after the undo.
    const bool was = c.read(*fOptions);
    row->SetCheckboxValue(TOptionItem::kNameColumn, !was);
    EXPECT_EQ(c.read(*fOptions), !was) << c.name;
    EXPECT_EQ(row->GetCheckboxValue(TOptionItem::kNameColumn), !was) << c.name;
    // Undoing within the loop returns the options to where they were, so each row is tried from
    // the same state.
    ASSERT_TRUE(Undo()) << c.name;
    EXPECT_EQ(c.read(*fOptions), was) << c.name;
    EXPECT_EQ(row->GetCheckboxValue(TOptionItem::kNameColumn), was) << c.name;
  }
}

// Here the change comes from a command and not from the row. The row found beforehand must show it
// without being looked up again, so it cannot keep a copy of the value from when it was made.
TEST_F(ConstellationOptionRows, AFiguresCommandShowsInTheRow) {
  TOptionItem* figures = Find("Stick Figures");
  ASSERT_FALSE(figures->GetCheckboxValue(TOptionItem::kNameColumn));
  EXPECT_TRUE(fOptions->ObeyCommand(fSituation.get(), TConstellationOptions::kStickFiguresCommand));
  EXPECT_TRUE(figures->GetCheckboxValue(TOptionItem::kNameColumn));
  // One undo is enough to take the command back, just as for a click in the row.
  ASSERT_TRUE(Undo());
  EXPECT_FALSE(figures->GetCheckboxValue(TOptionItem::kNameColumn));
}
