// The rows bound to option sets: every change through the situation as one undoable value
// list (the switch, the labels, the brightness at the end of a drag), rows that follow changes
// made elsewhere, the brightness slider with the layer's fade and its finer steps away from
// the row, the settings button, the description read once, and the labels check box.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "OptionsTreeFixture.h"
#include "document/TLabelOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TProduct.h"
#include "framework/LScriptedTracking.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TGroupItem.h"
#include "options/TOptionObjectItem.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;

namespace {

// A row that counts what it is asked to redraw and to open.
class CountingRow : public TOptionObjectItem {
 public:
  using TOptionObjectItem::TOptionObjectItem;
  void UpdateItem(DataBrowserPropertyID property) override {
    ++fRedraws;
    TOptionObjectItem::UpdateItem(property);
  }
  void ShowSettings() override { ++fSettingsShown; }
  int fRedraws = 0;
  int fSettingsShown = 0;
};

// A dome edition.
class DomeEdition : public TProduct {
 public:
  bool GetIsADomeProduct() const override { return true; }
};

int gLookups = 0;
void TwoWordDescription(const LStr255&, UInt16*& text, UInt32& length) {
  ++gLookups;
  static const UInt16 kText[] = {'D', 'a', 'r', 'k', ' ', 's', 'k', 'y'};
  text = static_cast<UInt16*>(std::malloc(sizeof kText));
  std::memcpy(text, kText, sizeof kText);
  length = 8;
}
void NoDescription(const LStr255&, UInt16*& text, UInt32& length) {
  ++gLookups;
  text = nullptr;
  length = 0;
}

class OptionRows : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    AddStandardHandlers();
    MakeTree();
    fPanel->FindGroup(TOptionsPanel::kGuidesGroup)->SetContainerOpen(true);
    fGrid = OptionsOf(kGridID);
    // A row of the grid's set inside the guides group, as the set adds it.
    fRow = new CountingRow(1000, fSituation.get(), fGrid, 8000, true, true);
    Browser()->InsertItem(fRow, fPanel->FindGroup(TOptionsPanel::kGuidesGroup));
    fGrid->AddListener(fRow);
    gLookups = 0;
  }
  void TearDown() override {
    TOptionObjectItem::SetDescriptionLoader(nullptr);
    TProduct::SetProduct(nullptr);
    OptionsTree::TearDown();
  }

  // The port point of an image point of the browser.
  Point Port(SInt32 v, SInt32 h) const {
    const VPoint origin = Browser()->PortToImagePoint(Point{0, 0});
    return Point{SInt16(v - origin.v), SInt16(h - origin.h)};
  }
  // The row's cell in a column, image coordinates.
  FRect Cell(DataBrowserPropertyID column) const {
    VRect rect;
    Browser()->GetColumnRect(fRow, Browser()->FindColumn(column), rect);
    return FRect(float(rect.top), float(rect.left), float(rect.bottom), float(rect.right));
  }
  static Point Centre(const FRect& r) { return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)}; }

  TOptions* fGrid = nullptr;
  CountingRow* fRow = nullptr;
};

}  // namespace

TEST_F(OptionRows, TheSwitchIsOneUndoableChangeAndTheRowRedrawsWhenTheSetSaysSo) {
  TOptionItem* treeRow = Find("Grid");
  ASSERT_NE(treeRow, nullptr);
  ASSERT_TRUE(treeRow->GetCheckboxValue(TOptionItem::kNameColumn));
  treeRow->SetCheckboxValue(TOptionItem::kNameColumn, false);
  EXPECT_FALSE(fGrid->GetLayerOn());
  EXPECT_EQ(UndoItem(), "Undo Hide Grid");
  EXPECT_GT(fRow->fRedraws, 0) << "13000 reached the rows of the set";

  ASSERT_TRUE(Undo());
  EXPECT_TRUE(fGrid->GetLayerOn());
  EXPECT_TRUE(treeRow->GetCheckboxValue(TOptionItem::kNameColumn));
  ASSERT_TRUE(Redo());
  EXPECT_FALSE(treeRow->GetCheckboxValue(TOptionItem::kNameColumn));
}

TEST_F(OptionRows, AChangeMadeElsewhereShowsInTheTree) {
  // As the layer's menu command or key switches it: through the situation, not the tree.
  const int before = fRow->fRedraws;
  fGrid->SetLayerOnViaValueList(fSituation.get(), false);
  EXPECT_FALSE(Find("Grid")->GetCheckboxValue(TOptionItem::kNameColumn));
  EXPECT_GT(fRow->fRedraws, before);
  static_cast<TLabelOptions*>(fGrid)->SetLabelsOnImmediate(true);
  EXPECT_TRUE(Find("Grid")->GetCheckboxValue(TOptionItem::kLabelColumn));
}

TEST_F(OptionRows, TheLabelsSwitchIsOneUndoableChangeOnlyWhileTheLayerIsShown) {
  TOptionItem* row = Find("Grid");
  row->SetCheckboxValue(TOptionItem::kLabelColumn, true);
  EXPECT_TRUE(row->GetLabelOn());
  EXPECT_EQ(UndoItem(), "Undo Labels of Grid");
  ASSERT_TRUE(Undo());
  EXPECT_FALSE(row->GetLabelOn());
  ASSERT_TRUE(Redo());
  EXPECT_TRUE(row->GetLabelOn());

  fGrid->SetLayerOnImmediate(false);
  row->SetCheckboxValue(TOptionItem::kLabelColumn, false);
  EXPECT_TRUE(row->GetLabelOn()) << "the labels of a hidden layer stay";
  // A dome edition's operator prepares labels before the layer shows.
  TProduct::SetProduct(new DomeEdition);
  row->SetCheckboxValue(TOptionItem::kLabelColumn, false);
  EXPECT_FALSE(row->GetLabelOn());
  // A row of a set without labels has no labels check box.
  EXPECT_FALSE(Find("Images")->HasLabel());
  EXPECT_FALSE(Find("Images")->UsesColumn(TOptionItem::kLabelColumn));
}

TEST_F(OptionRows, TheBrightnessSliderShowsTheLayersFade) {
  fGrid->SetBrightness(0.8);
  EXPECT_DOUBLE_EQ(fRow->GetBrightness(), 0.8);
  fGrid->GetLayerOnSetting().SetFadeLevel(0.25);  // fading out
  EXPECT_DOUBLE_EQ(fRow->GetBrightness(), 0.2);
}

TEST_F(OptionRows, DraggingTheBrightnessStepsFinerFarFromTheRowAndEndsInOneUndoableChange) {
  fGrid->SetLayerOnImmediate(false);
  const FRect cell(100.0f, 200.0f, 116.0f, 250.0f);
  struct Case {
    SInt32 v, h;
    double brightness;
  };
  // In the row the track is the cell; 100 pixels below it the track is 100 pixels wider on
  // each side, so the same 10 pixels move the value 5 times less.
  const Case cases[] = {{108, 225, 0.5}, {108, 235, 0.7}, {216, 225, 0.5}, {216, 235, 0.54},
                        {108, 150, 0.0}, {108, 300, 1.0}, {0, 200, 100.0 / 250.0}};
  for (const Case& c : cases) {
    LScriptedTracking mouse({{Port(c.v, c.h), 3}});
    fRow->TrackingResult(TOptionItem::kBrightnessColumn, cell, Port(c.v, c.h), 0);
    EXPECT_NEAR(fGrid->GetBrightness(), c.brightness, 1e-9) << c.v << " " << c.h;
  }
  // A drag that ends outside the cell keeps the value it ended on, as one change.
  fGrid->SetLayerOnImmediate(false);
  fGrid->SetBrightness(1.0);
  {
    LScriptedTracking mouse({{Port(108, 225), 2}, {Port(400, 210), 2}});
    EXPECT_EQ(fRow->TrackingResult(TOptionItem::kBrightnessColumn, cell, Port(108, 225), 0),
              TDataBrowserItem::kHandledByRow);
  }
  const double dragged = (210.0 - (200.0 - 284.0)) / (50.0 + 2 * 284.0);
  EXPECT_NEAR(fGrid->GetBrightness(), dragged, 1e-9);
  EXPECT_TRUE(fGrid->GetLayerOn()) << "a dragged layer shows";
  EXPECT_EQ(UndoItem(), "Undo Brightness of Grid");
  ASSERT_TRUE(Undo());
  EXPECT_DOUBLE_EQ(fGrid->GetBrightness(), 1.0);
  EXPECT_FALSE(fGrid->GetLayerOn()) << "undo puts back the switch the drag turned on";
  ASSERT_TRUE(Redo());
  EXPECT_NEAR(fGrid->GetBrightness(), dragged, 1e-9);
  EXPECT_TRUE(fGrid->GetLayerOn());
}

TEST_F(OptionRows, TheSettingsButtonOpensOnlyWhenReleasedOverIt) {
  ASSERT_TRUE(fRow->HasSettings());
  const FRect name = Cell(TOptionItem::kNameColumn);
  // The mouse over the name, right of the check box: the settings button.
  fRow->MouseWithinItem(Point{SInt16(name.top + 5), SInt16(name.left + 120)});
  ASSERT_TRUE(fRow->IsMouseOver());
  EXPECT_FALSE(fRow->IsRepeatableCheckbox(TOptionItem::kNameColumn)) << "a click there is the button's";
  const Point inside = Centre(name);
  {
    LScriptedTracking mouse({{Port(inside.v, inside.h), 2}, {Port(inside.v + 200, inside.h), 2}});
    fRow->TrackingResult(TOptionItem::kNameColumn, name, inside, 0);
  }
  EXPECT_EQ(fRow->fSettingsShown, 0) << "released outside";
  {
    LScriptedTracking mouse({{Port(inside.v, inside.h), 2}, {Port(inside.v + 200, inside.h), 2},
                             {Port(inside.v, inside.h), 2}});
    fRow->TrackingResult(TOptionItem::kNameColumn, name, inside, 0);
  }
  EXPECT_EQ(fRow->fSettingsShown, 1) << "back over the button before the release";
  // Over the check box the row is no button.
  fRow->MouseWithinItem(Point{SInt16(name.top + 5), SInt16(name.left + 20)});
  EXPECT_FALSE(fRow->IsMouseOver());
}

TEST_F(OptionRows, ASettingsDialogOf32767MeansNoSettingsButton) {
  fRegistry->AddLayerHandler(new SetHandler(8900, "Plain", 1000, false, 32767));
  TSituation situation;
  auto* row = new CountingRow(1000, &situation, static_cast<TOptions*>(situation.FindLayer(8900)->GetOptions()), 8000,
                              true, true);
  Browser()->InsertItem(row, nullptr);
  EXPECT_FALSE(row->HasSettings());
  EXPECT_FALSE(row->WantsMouseOvers());
  VRect rect;
  Browser()->GetColumnRect(row, Browser()->FindColumn(TOptionItem::kNameColumn), rect);
  row->MouseWithinItem(Point{SInt16(rect.top + 5), SInt16(rect.left + 120)});
  EXPECT_FALSE(row->IsMouseOver());
  Browser()->RemoveItem(row);
}

TEST_F(OptionRows, TheDescriptionIsReadOnceAndOpensInsideTheRow) {
  TOptionObjectItem::SetDescriptionLoader(TwoWordDescription);
  EXPECT_TRUE(fRow->HasTextDescription());
  EXPECT_TRUE(fRow->UsesColumn(TOptionItem::kInfoColumn));
  const SInt16 closed = Browser()->GetLineHeight(fRow);
  const FRect info = Cell(TOptionItem::kInfoColumn);
  fRow->TrackingResult(TOptionItem::kInfoColumn, info, Centre(info), 0);
  EXPECT_TRUE(fRow->IsInfoExpanded());
  EXPECT_GT(Browser()->GetLineHeight(fRow), closed);
  fRow->TrackingResult(TOptionItem::kInfoColumn, info, Centre(info), 0);
  EXPECT_FALSE(fRow->IsInfoExpanded());
  EXPECT_EQ(Browser()->GetLineHeight(fRow), closed);
  EXPECT_EQ(gLookups, 1);
  EXPECT_EQ(fRow->GetDescriptionLookups(), 1);

  // Without a description file: no information button, and the file is looked for once.
  TOptionObjectItem::SetDescriptionLoader(NoDescription);
  auto* bare = new CountingRow(1000, fSituation.get(), OptionsOf(kImagesID), 8000, true, true);
  Browser()->InsertItem(bare, nullptr);
  gLookups = 0;
  EXPECT_FALSE(bare->UsesColumn(TOptionItem::kInfoColumn));
  EXPECT_FALSE(bare->HasTextDescription());
  EXPECT_EQ(gLookups, 1);
}

namespace {

class ExtrasOptions : public TOptions {
 public:
  ExtrasOptions() : TOptions(1000) { SetOptionsID(8950, LStr255("Meteors")); }
  void GetOptionExtrasString(LStr255& outText) const override { outText = "3 showers"; }
};

}  // namespace

TEST_F(OptionRows, ANonEmptyExtrasStringFollowsTheName) {
  ExtrasOptions options;
  CountingRow row(1000, fSituation.get(), &options, 8000, true, true);
  LStr255 shown;
  row.GetItemNameForDisplay(shown);
  EXPECT_EQ(Text(shown), "Meteors (3 showers)");
  LStr255 title;
  row.MakeSettingsTitle(title);
  EXPECT_EQ(Text(title), "Meteors (3 showers) Settings...");
}

// A click on the name right of the check box, made before the mouse tracker's next tick has
// seen the pointer arrive, is still the settings button's: the switch stays as it was. A
// click on the check box itself switches the set.
TEST_F(OptionRows, AQuickClickOnTheNameOpensTheSettingsAndLeavesTheSwitch) {
  ASSERT_TRUE(fRow->HasSettings());
  fRow->SetOptionOn(true);
  ASSERT_FALSE(fRow->IsMouseOver()) << "the tracker has not seen the pointer yet";
  const FRect name = Cell(TOptionItem::kNameColumn);
  const Point onName = Port(SInt32(name.top + 5), SInt32(name.left + 120));
  const SInt16 clicks = LPane::sClickCount;
  LPane::sClickCount = 1;
  {
    LScriptedTracking mouse({{onName, 2}});
    SMouseDownEvent down{};
    down.wherePort = onName;
    Browser()->ClickSelf(down);
  }
  EXPECT_TRUE(fRow->GetOptionOn()) << "the name is no switch";
  EXPECT_EQ(fRow->fSettingsShown, 1);

  const Point onBox = Port(SInt32(name.top + 5), SInt32(name.left + 8));
  {
    LScriptedTracking mouse({{onBox, 2}});
    SMouseDownEvent down{};
    down.wherePort = onBox;
    Browser()->ClickSelf(down);
  }
  EXPECT_FALSE(fRow->GetOptionOn()) << "the check box is";
  LPane::sClickCount = clicks;
}
