// The options tree as the panel builds it from a situation: the fixed groups in their order,
// each holding the rows of the option sets of its group, the top-level rows after them; the
// landscapes group left out while empty; the constellations group filled when first opened;
// open groups remembered in the preferences.

#include <gtest/gtest.h>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TGroupItem.h"
#include "options/TOptionItemComparator.h"
#include "options/TOptionsBrowser.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;
using List = std::vector<std::string>;

namespace {

// Each test calls MakeTree itself instead of SetUp, because some must first add a handler or
// install the disabled-layers query, and one builds a panel without any tree.
class OptionsPanel : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    AddStandardHandlers();
  }
};

}  // namespace

TEST_F(OptionsPanel, GroupsComeInTheirOrderAndTopLevelRowsAfterThem) {
  MakeTree();
  ASSERT_NE(Browser(), nullptr);
  EXPECT_EQ(Names(), (List{"Guides", "Background", "Solar System", "Stars", "Constellations", "Deep Space", "Extras"}))
      << "no landscapes group: no option set belongs to it; the group-0 set is never shown";
  EXPECT_EQ(Names(fPanel->FindGroup(TOptionsPanel::kGuidesGroup)), (List{"Grid"}));
  EXPECT_EQ(Names(fPanel->FindGroup(TOptionsPanel::kSolarSystemGroup)), (List{"Planets"}));
  EXPECT_EQ(Names(fPanel->FindGroup(TOptionsPanel::kDeepSpaceGroup)), (List{"Images"}));
  EXPECT_EQ(Find("Hidden"), nullptr);
  for (DataBrowserPropertyID column : {TOptionItem::kNameColumn, TOptionItem::kBrightnessColumn,
                                       TOptionItem::kLabelColumn, TOptionItem::kInfoColumn})
    EXPECT_NE(Browser()->FindColumn(column), nullptr) << column;
  EXPECT_EQ(Browser()->GetDisclosureColumn(), TOptionItem::kNameColumn);
}

TEST_F(OptionsPanel, TheLandscapesGroupShowsOnlyWithAnOptionSetOfItsOwn) {
  // The handler has to be registered before the tree is built. Its set belongs to group 4500, and
  // that one row is enough to make the landscapes group appear between Deep Space and Extras.
  fRegistry->AddLayerHandler(new SetHandler(7400, "Panorama", 4500, false));
  MakeTree();
  EXPECT_EQ(Names(), (List{"Guides", "Background", "Solar System", "Stars", "Constellations", "Deep Space",
                            "Landscapes", "Extras"}));
  EXPECT_EQ(Names(fPanel->FindGroup(TOptionsPanel::kLandscapesGroup)), (List{"Panorama"}));
}

TEST_F(OptionsPanel, TheConstellationsGroupIsFilledWhenFirstOpenedAndItsOpenStateIsRemembered) {
  MakeTree();
  TGroupItem* constellations = fPanel->FindGroup(TOptionsPanel::kConstellationsGroup);
  ASSERT_NE(constellations, nullptr);
  // The group is there but still empty, although the Figures set exists: its rows are added by
  // SetContainerOpen, not by the build.
  EXPECT_EQ(constellations->GetNumberOfChildren(), 0u);
  constellations->SetContainerOpen(true);
  EXPECT_EQ(Names(constellations), (List{"Figures"}));
  // Starts at 0 so that the 1 expected below must have come from the preferences.
  unsigned char open = 0;
  ASSERT_TRUE(fPreferences.GetBoolean(LStr255("OptionsTreeOpen_Constellations"), open));
  EXPECT_EQ(open, 1);
  // Closing and opening again adds nothing twice.
  constellations->SetContainerOpen(false);
  // Closing stores a 0 under the same key and does not remove it, so the lookup still succeeds.
  ASSERT_TRUE(fPreferences.GetBoolean(LStr255("OptionsTreeOpen_Constellations"), open));
  EXPECT_EQ(open, 0);
  // Besides checking for duplicates, this leaves the stored state at open, which the second tree
  // below depends on.
  constellations->SetContainerOpen(true);
  EXPECT_EQ(Names(constellations), (List{"Figures"}));

  // A new tree opens the group as remembered, and fills it.
  delete fPanel;
  MakeTree();
  // The earlier pointer went with the deleted panel, so the group must be looked up again in the
  // new tree.
  constellations = fPanel->FindGroup(TOptionsPanel::kConstellationsGroup);
  EXPECT_TRUE(constellations->IsExpanded());
  EXPECT_EQ(Names(constellations), (List{"Figures"}));
  EXPECT_FALSE(fPanel->FindGroup(TOptionsPanel::kGuidesGroup)->IsExpanded()) << "never opened";
}

TEST_F(OptionsPanel, AgainForAnotherSituationTheTreeIsThatSituationsAlone) {
  MakeTree();
  TSituation other;
  fPanel->BuildTree(&other);
  EXPECT_EQ(Names(fPanel->FindGroup(TOptionsPanel::kGuidesGroup)), (List{"Grid"}));
  // The same seven top-level rows as after a first build. Rows left over from the first situation
  // would make fourteen.
  EXPECT_EQ(Names().size(), 7u);
  // Building again reuses the four columns. Adding them on each build would give eight here.
  EXPECT_EQ(Browser()->GetColumns().GetCount(), 4u);
  fPanel->BuildTree(fSituation.get());  // the rows of `other` go before it does
}

TEST_F(OptionsPanel, APanelWithoutItsDataBrowserShowsNothing) {
  // MakeTree is not used here: the situation and a bare panel are made by hand, so no data browser
  // is ever put inside the panel, and BuildTree has to cope with GetBrowser being null.
  fSituation = std::make_unique<TSituation>();
  SPaneInfo info;
  info.width = 200;
  info.height = 200;
  info.visible = info.enabled = 1;
  auto* panel = new TOptionsPanel(info, SViewInfo{}, fWindow);
  panel->PutInside(fWindow);
  panel->BuildTree(fSituation.get());
  EXPECT_EQ(panel->GetBrowser(), nullptr);
}

TEST_F(OptionsPanel, ClicksSelectNothingButTheKeyboardMovesOpensAndFinds) {
  MakeTree();
  TDataBrowser* browser = Browser();
  browser->SelectItem(fPanel->FindGroup(TOptionsPanel::kStarsGroup));
  EXPECT_EQ(browser->GetSelectedItem(), nullptr) << "no row is ever selected by a click";

  // The keyboard target is set first, to the commander the panel itself names, before any key is
  // sent.
  LCommander::SwitchTarget(fPanel->GetTargetWeShouldUse());
  // A classic key event carries the character code in the low byte of its message. The key code
  // and the modifiers stay zero, so the moves below must be recognised by character alone.
  const auto key = [this](UInt8 c) {
    EventRecord event{};
    event.what = keyDown;
    event.message = c;
    return fPanel->HandleKeyPress(event);
  };
  // Nothing is selected at this point, so the down arrow has no row to move on from and takes the
  // first one.
  EXPECT_TRUE(key(0x1F));  // down: the first row
  EXPECT_EQ(browser->GetSelectedItem(), fPanel->FindGroup(TOptionsPanel::kGuidesGroup));
  EXPECT_TRUE(key(0x1D));  // right: opens it
  EXPECT_TRUE(fPanel->FindGroup(TOptionsPanel::kGuidesGroup)->IsExpanded());
  EXPECT_TRUE(key(0x1C));  // left: closes it
  EXPECT_FALSE(fPanel->FindGroup(TOptionsPanel::kGuidesGroup)->IsExpanded());

  // Typing finds a shown row by the beginning of its name, letter case aside.
  static_cast<TOptionsBrowser*>(browser)->DoStringSelection(LStr255("sta"));
  // The selection moves here from Guides, so typing can select the very row that SelectItem
  // refused above.
  EXPECT_EQ(browser->GetSelectedItem(), fPanel->FindGroup(TOptionsPanel::kStarsGroup));
}

TEST_F(OptionsPanel, NarrowingBelow300PixelsShrinksTheLabelsColumnFirstDownToItsMinimum) {
  MakeTree();
  TDataBrowser* browser = Browser();
  TColumnInfo* name = browser->FindColumn(TOptionItem::kNameColumn);
  TColumnInfo* labels = browser->FindColumn(TOptionItem::kLabelColumn);
  // A first resize to a known width gives the baseline. The later expectations are differences
  // from it, so they don't depend on the width the fixture's window starts with.
  browser->ResizeFrameTo(320, 400, false);
  const SInt16 nameAt320 = name->fWidth;
  EXPECT_EQ(labels->fWidth, 70) << "300 or more: the name column takes the change";

  browser->ResizeFrameTo(290, 400, false);  // below 300
  EXPECT_EQ(name->fWidth, nameAt320) << "the labels column gave the 30 pixels";
  EXPECT_EQ(labels->fWidth, 40);
  // The narrowest the labels column may get: its small check box with a cell margin on either
  // side.
  const SInt16 minimum = 2 * browser->fCellMarginH + TOptionItem::kSmallCheckboxWidth;
  browser->ResizeFrameTo(250, 400, false);  // 40 more: the labels column can give 40 - minimum
  EXPECT_EQ(labels->fWidth, minimum);
  // Of the 40 pixels, the labels column gives 40 - minimum and the name column the rest, 40 - (40
  // - minimum) = minimum. With a minimum of 24, for example, that would be 16 and 24.
  EXPECT_EQ(name->fWidth, nameAt320 - minimum);
  // Widening gives the labels column its width back first.
  browser->ResizeFrameTo(320, 400, false);
  // The 70 pixels gained are shared out the other way round: 70 - minimum refill the labels
  // column, and the remaining minimum restores the name column exactly.
  EXPECT_EQ(labels->fWidth, 70);
  EXPECT_EQ(name->fWidth, nameAt320);
}

TEST_F(OptionsPanel, RowsThatDifferOnlyInLetterCaseNeverCompareEqualAndKeepOneOrder) {
  MakeTree();
  TOptionItemComparator comparator;
  // These rows are compared without being put in a browser. MARS and mars tie on sort order and on
  // caseless name, which leaves the address as the last key.
  TGroupItem upper(1, nullptr, LStr255("MARS"), 100), lower(1, nullptr, LStr255("mars"), 100);
  TGroupItem venus(1, nullptr, LStr255("venus"), 100), early(1, nullptr, LStr255("zeta"), 50);
  // Zero is kept for a row compared with itself. Two different rows that gave zero would have no
  // fixed order between them.
  EXPECT_EQ(comparator.CompareRows(&upper, &upper), 0);
  const SInt32 one = comparator.CompareRows(&upper, &lower);
  EXPECT_NE(one, 0);
  EXPECT_EQ(comparator.CompareRows(&lower, &upper), -one) << "one order, whichever is asked first";
  EXPECT_EQ(one < 0, &upper > &lower) << "the row at the higher address first";
  EXPECT_LT(comparator.CompareRows(&lower, &venus), 0) << "names before addresses";
  EXPECT_LT(comparator.CompareRows(&upper, &venus), 0);
  // By name zeta would come last, but its sort order 50 beats 100 before names are looked at.
  EXPECT_LT(comparator.CompareRows(&early, &lower), 0) << "sort order before names";

  // Both are shown, in that order, however they are inserted.
  TDataBrowser* browser = Browser();
  TGroupItem* group = fPanel->FindGroup(TOptionsPanel::kDeepSpaceGroup);
  group->SetContainerOpen(true);
  // The second round inserts the pair in the opposite order. Both names tie at sort order 8000, so
  // the expected list is worked out from the addresses, not from the order of insertion.
  for (int round = 0; round < 2; ++round) {
    auto* a = new TGroupItem(9, nullptr, LStr255("Nebulae"), 8000);
    auto* b = new TGroupItem(9, nullptr, LStr255("NEBULAE"), 8000);
    browser->InsertItem(round == 0 ? a : b, group);
    browser->InsertItem(round == 0 ? b : a, group);
    const List names = Names(group);
    const bool aFirst = a > b;
    EXPECT_EQ(names, (List{"Images", aFirst ? "Nebulae" : "NEBULAE", aFirst ? "NEBULAE" : "Nebulae"})) << round;
    // Both rows must go before the next round, or the group would hold four of them beside Images.
    browser->RemoveItem(a);
    browser->RemoveItem(b);
  }
}

TEST_F(OptionsPanel, RowsInsertedWhileEveryLayerIsDisabledAreSwitchedOff) {
  // The query is static and is asked as rows are inserted, so it is set before the tree is built
  // and cleared straight afterwards, to keep it from reaching later tests.
  TOptionsBrowser::SetAllLayersDisabledQuery([] { return true; });
  MakeTree();
  TOptionsBrowser::SetAllLayersDisabledQuery(nullptr);
  EXPECT_FALSE(OptionsOf(kGridID)->GetLayerOn());
  EXPECT_FALSE(OptionsOf(kImagesID)->GetLayerOn());
  EXPECT_FALSE(OptionsOf(kExtrasID)->GetLayerOn());
  // The constellations group was not opened, so no row was inserted for Figures and nothing
  // switched its set off.
  EXPECT_TRUE(OptionsOf(kFiguresID)->GetLayerOn()) << "its group is filled only when opened";
}
