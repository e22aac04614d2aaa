// The coordinate guides' rows: with the advanced features one container per guide whose
// parts open under it in a fixed order; without them a few flat rows; a click changes only
// that guide's set through one undoable change, undo brings the check box back, a switch
// fading out already shows cleared, and a container's text names the parts that are on.

#include <gtest/gtest.h>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEclipticOptions.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TLocalLH.h"
#include "layers/guides/TLocalOptions.h"
#include "options/TGroupItem.h"
#include "options/TGuideGroupItem.h"
#include "options/TGuidePartItem.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;
using List = std::vector<std::string>;

namespace {

// Builds the options tree over the real guide layers and checks which rows it holds, in what
// order, and how each check box follows the option field behind it. The main fixture installs the
// edition, adds the handlers, makes the tree, opens the guides group and keeps pointers to three
// of the option sets. Tests then click rows and read those sets, or change the sets and read the
// rows. A derived fixture overrides one virtual to run the same set-up without the advanced
// edition.
class AdvancedEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

// Real constellation layers without the figure data: their set's identifier is 6000, the
// ecliptic container's group type.
class FiguresHandler : public TLayerHandler {
 public:
  FiguresHandler() : TLayerHandler(kConstellationOptionsID, kConstellationOptionsID) { fName = "Constellations"; }
  TLayer* CreateNewLayer(TSituation* situation) override {
    return new TConstellationLayer(situation, this, nullptr, nullptr);
  }
};

class GuideOptionRows : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    // The edition has to be in place before MakeTree, because it decides between containers and
    // flat rows. SetUp runs on the finished object, so the derived fixture's Advanced() is the one
    // asked here.
    if (Advanced()) TProduct::SetProduct(new AdvancedEdition);
    fRegistry->AddLayerHandler(new StarHandler);
    fRegistry->AddLayerHandler(new TLocalLH);
    fRegistry->AddLayerHandler(new TEquatorialLH);
    fRegistry->AddLayerHandler(new TGalacticLH);
    fRegistry->AddLayerHandler(new TExtragalacticLH);
    fRegistry->AddLayerHandler(new TEclipticLH);
    // Registered so that rows with a set identifier of 6000 could land in the ecliptic container;
    // the order test relies on this when it expects none there.
    fRegistry->AddLayerHandler(new FiguresHandler);
    MakeTree();
    // A missing group stays null here without failing; the tests that list its rows assert on it
    // first.
    fGuides = fPanel->FindGroup(TOptionsPanel::kGuidesGroup);
    if (fGuides != nullptr) fGuides->SetContainerOpen(true);
    // These casts are unchecked, so each identifier must belong to a handler whose layers carry
    // the option type named beside it.
    fEquatorial = static_cast<TEquatorialOptions*>(OptionsOf(kEquatorialOptionsID));
    fEcliptic = static_cast<TEclipticOptions*>(OptionsOf(kEclipticOptionsID));
    fLocal = static_cast<TLocalOptions*>(OptionsOf(kLocalOptionsID));
  }
  void TearDown() override {
    // The base goes first, so the tree and the situation are taken down while the edition they
    // were built under is still installed.
    OptionsTree::TearDown();
    TProduct::SetProduct(nullptr);
  }
  virtual bool Advanced() const { return true; }
  // Opens the row of that name and hands it back, or null when there is none. Tests call it before
  // they ask a container for its children.
  TOptionItem* Open(const char* container) {
    TOptionItem* row = Find(container);
    if (row != nullptr) row->SetContainerOpen(true);
    return row;
  }

  TGroupItem* fGuides = nullptr;
  TEquatorialOptions* fEquatorial = nullptr;
  TEclipticOptions* fEcliptic = nullptr;
  TLocalOptions* fLocal = nullptr;
};

// With false, SetUp installs no edition and the tree is built under the product the base fixture
// left.
class PlainGuideOptionRows : public GuideOptionRows {
 protected:
  bool Advanced() const override { return false; }
};

}  // namespace

TEST_F(GuideOptionRows, EachGuideIsAContainerWhosePartsOpenInAFixedOrder) {
  ASSERT_NE(fGuides, nullptr);
  // Equinoxes and Solstices are rows of their own between two containers, not parts inside the
  // ecliptic one, although their fields live in the ecliptic set.
  EXPECT_EQ(Names(fGuides), (List{"Alt-Azimuth Guides", "Equatorial Guides", "Equinoxes", "Solstices",
                                  "Ecliptic Guides", "Galactic Guides", "Supergalactic Guides"}));
  EXPECT_EQ(Names(Open("Alt-Azimuth Guides")), (List{"Horizon", "Grid", "Meridian", "Poles"}));
  EXPECT_EQ(Names(Open("Equatorial Guides")), (List{"3D Guides", "Equator", "Grid", "Meridian", "Poles",
                                                     "Circumpolar Boundary", "Precession Circles",
                                                     "Equinox Hour Angle"}));
  EXPECT_EQ(Names(Open("Ecliptic Guides")), (List{"3D Guides", "Ecliptic", "Grid", "Meridian", "Poles"}))
      << "the constellation rows stay out of the ecliptic container";
  EXPECT_EQ(Names(Open("Supergalactic Guides")), (List{"3D Guides", "Equator", "Grid", "Meridian", "Poles"}));

  auto* container = dynamic_cast<TGuideGroupItem*>(Find("Equatorial Guides"));
  ASSERT_NE(container, nullptr);
  // The container has no switch of its own but carries the guide's settings and brightness; the
  // part rows below are the reverse, a check box without either.
  EXPECT_FALSE(container->CanBeTurnedOnOff());
  EXPECT_TRUE(container->HasSettings());
  EXPECT_EQ(container->GetSettingsID(), 1119);
  EXPECT_TRUE(container->UsesColumn(TOptionItem::kBrightnessColumn));
  EXPECT_FALSE(container->HasLabel());
  // Children count from 1, so 3 is Grid, after 3D Guides and Equator. A missing child gives null,
  // the cast keeps it null, and the assertion below catches both that and a wrong class.
  auto* grid = Find("Equatorial Guides") != nullptr ? container->GetChild(3) : nullptr;
  auto* part = dynamic_cast<TGuidePartItem*>(grid);
  ASSERT_NE(part, nullptr);
  EXPECT_FALSE(part->HasSettings());
  EXPECT_FALSE(part->UsesColumn(TOptionItem::kBrightnessColumn));
  EXPECT_FALSE(part->HasLabel());
}

TEST_F(GuideOptionRows, AClickChangesOnlyThatGuideThroughOneUndoableChange) {
  TOptionItem* container = Open("Equatorial Guides");
  auto* grid = dynamic_cast<TGuidePartItem*>(container->GetChild(3));
  ASSERT_NE(grid, nullptr);
  // Ties position 3 to the grid's key, so a changed order fails here and not as a puzzling field
  // mismatch later.
  ASSERT_EQ(grid->GetKey(), kGuideGridKey);
  // The grid must start off; otherwise setting it to true would change nothing and the undo below
  // would have nothing to show.
  ASSERT_FALSE(fEquatorial->fGrid.GetBoolean());
  // The other guides' grids are recorded, not assumed off, since the test only claims that they
  // stay as they were.
  const bool localGrid = fLocal->fGrid.GetBoolean();
  const bool eclipticGrid = fEcliptic->fGrid.GetBoolean();

  grid->SetCheckboxValue(TOptionItem::kNameColumn, true);
  EXPECT_TRUE(fEquatorial->fGrid.GetBoolean());
  EXPECT_TRUE(grid->GetCheckboxValue(TOptionItem::kNameColumn));
  EXPECT_EQ(fLocal->fGrid.GetBoolean(), localGrid) << "the other guides keep their grids";
  EXPECT_EQ(fEcliptic->fGrid.GetBoolean(), eclipticGrid);
  EXPECT_EQ(UndoItem(), "Undo Guide Change");

  ASSERT_TRUE(Undo());
  EXPECT_FALSE(fEquatorial->fGrid.GetBoolean());
  EXPECT_FALSE(grid->GetCheckboxValue(TOptionItem::kNameColumn)) << "the check box follows through 13000";
  ASSERT_TRUE(Redo());
  EXPECT_TRUE(grid->GetCheckboxValue(TOptionItem::kNameColumn));
}

// Runs one round of click, undo and check for each row in a table, so a row wired to another
// part's field fails under its own trace name.
TEST_F(GuideOptionRows, EveryPartRowSwitchesItsOwnField) {
  Open("Equatorial Guides");
  Open("Ecliptic Guides");
  using Read = bool (*)(const TEquatorialOptions&, const TEclipticOptions&);
  // The readers capture nothing and so convert to plain function pointers. Each takes both sets,
  // which lets one table cover equatorial and ecliptic fields alike.
  struct Case {
    const char* container;
    int child;  // 1-based, in the container's order; 0: the row of that name in the guides group
    const char* name;
    Read read;
  };
  // With a container, the name is only the trace label and the child number finds the row: 6 in
  // the equatorial container is Circumpolar Boundary. The ecliptic container's second row reads
  // fEquator, since that set keeps its main circle under the same field name as the equatorial
  // one.
  const Case kCases[] = {
      {"Equatorial Guides", 1, "3D", [](const TEquatorialOptions& o, const TEclipticOptions&) { return o.f3DGuides.GetBoolean(); }},
      {"Equatorial Guides", 2, "Equator", [](const TEquatorialOptions& o, const TEclipticOptions&) { return o.fEquator.GetBoolean(); }},
      {"Equatorial Guides", 4, "Meridian", [](const TEquatorialOptions& o, const TEclipticOptions&) { return o.fMeridian.GetBoolean(); }},
      {"Equatorial Guides", 5, "Poles", [](const TEquatorialOptions& o, const TEclipticOptions&) { return o.fPoles.GetBoolean(); }},
      {"Equatorial Guides", 6, "Circumpolar", [](const TEquatorialOptions& o, const TEclipticOptions&) { return o.fCircumpolarBoundary.GetBoolean(); }},
      {"Equatorial Guides", 7, "Precession", [](const TEquatorialOptions& o, const TEclipticOptions&) { return o.fPrecessionCircle.GetBoolean(); }},
      {"Equatorial Guides", 8, "Equinox HA", [](const TEquatorialOptions& o, const TEclipticOptions&) { return o.fEquinoxHourAngle.GetBoolean(); }},
      {nullptr, 0, "Equinoxes", [](const TEquatorialOptions&, const TEclipticOptions& e) { return e.fEquinoxes; }},
      {nullptr, 0, "Solstices", [](const TEquatorialOptions&, const TEclipticOptions& e) { return e.fSolstices; }},
      {"Ecliptic Guides", 2, "Ecliptic", [](const TEquatorialOptions&, const TEclipticOptions& e) { return e.fEquator.GetBoolean(); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TOptionItem* row = c.container != nullptr ? static_cast<TOptionItem*>(Find(c.container)->GetChild(c.child))
                                              : Find(c.name);
    ASSERT_NE(row, nullptr);
    // Clicking to the opposite of the present value makes every case a real change, whatever the
    // default is.
    const bool was = c.read(*fEquatorial, *fEcliptic);
    row->SetCheckboxValue(TOptionItem::kNameColumn, !was);
    EXPECT_EQ(c.read(*fEquatorial, *fEcliptic), !was);
    EXPECT_EQ(row->GetCheckboxValue(TOptionItem::kNameColumn), !was);
    // Besides being checked, the undo returns the set to its earlier state before the next case
    // starts.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(c.read(*fEquatorial, *fEcliptic), was);
    EXPECT_EQ(row->GetCheckboxValue(TOptionItem::kNameColumn), was);
  }
}

TEST_F(GuideOptionRows, ASwitchFadingOutAlreadyShowsCleared) {
  auto* poles = static_cast<TOptionItem*>(Open("Equatorial Guides")->GetChild(5));
  ASSERT_NE(poles, nullptr);
  // Switched off, the level on its way down.
  fEquatorial->fPoles.SetBooleanImmediate(false);
  // Off with a level of 0.6 is the middle of a fade, set by hand so that no clock has to run.
  fEquatorial->fPoles.SetFadeLevel(0.6);
  // Shows that drawing and switch disagree at this moment; without that, the cleared box below
  // would prove nothing.
  ASSERT_TRUE(fEquatorial->WillDrawPoles()) << "still drawn while it fades";
  EXPECT_FALSE(poles->GetCheckboxValue(TOptionItem::kNameColumn));
  // And fading in: already checked.
  fEquatorial->fPoles.SetBooleanImmediate(true);
  // The opposite case: a level of only 0.1 with the switch on. The box follows the switch, not the
  // level.
  fEquatorial->fPoles.SetFadeLevel(0.1);
  EXPECT_TRUE(poles->GetCheckboxValue(TOptionItem::kNameColumn));
}

TEST_F(GuideOptionRows, AContainerNamesThePartsThatAreOn) {
  TOptionItem* container = Find("Equatorial Guides");
  ASSERT_NE(container, nullptr);
  LStr255 text;
  container->GetItemNameForDisplay(text);
  EXPECT_EQ(Text(text), "Equatorial Guides") << "nothing on";
  // The fields are set directly, without a click, and the text is asked for again: it follows the
  // set's present state, listing the parts in row order.
  fEquatorial->fGrid.SetBooleanImmediate(true);
  fEquatorial->fPoles.SetBooleanImmediate(true);
  container->GetItemNameForDisplay(text);
  EXPECT_EQ(Text(text), "Equatorial Guides (Grid, Poles)");
}

TEST_F(PlainGuideOptionRows, WithoutTheAdvancedFeaturesAFewFlatRows) {
  ASSERT_NE(fGuides, nullptr);
  // Rows of the same part stay together: both grids come after the ecliptic and before the
  // meridian, and Alt-Azimuth precedes Equatorial by name.
  EXPECT_EQ(Names(fGuides), (List{"Equinoxes", "Solstices", "Ecliptic", "Alt-Azimuth Grid", "Equatorial Grid",
                                  "Local Meridian", "Celestial Poles", "Zenith and Nadir"}))
      << "sorted by part, then by name";
  TOptionItem* grid = Find("Equatorial Grid");
  ASSERT_NE(grid, nullptr);
  // The flat row still belongs to a guide's group type, and its click sets the same field as the
  // Grid part of the equatorial container.
  EXPECT_EQ(grid->GetGroupType(), 6100);
  grid->SetCheckboxValue(TOptionItem::kNameColumn, true);
  EXPECT_TRUE(fEquatorial->fGrid.GetBoolean());
}
