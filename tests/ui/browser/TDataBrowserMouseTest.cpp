// The data browser and the mouse: clicks that select, deselect and open containers, double
// clicks, the row under the mouse, hit testing of columns, and help tags.

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserServices.h"
#include "ui/browser/TGroupHeadingButton.h"

using namespace browsertest;

namespace {

using List = std::vector<std::string>;

class DataBrowserMouse : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    fPlanets = Row("planets", true);
    fMars = Row("mars");
    fStars = Row("stars");
    fBrowser->InsertItem(fPlanets, nullptr);
    fBrowser->InsertItem(fMars, fPlanets);
    fBrowser->InsertItem(fStars, nullptr);
    Heard().clear();
  }
  TestRow *fPlanets, *fMars, *fStars;
};

class HelpTagsServices : public TDataBrowserServices {
 public:
  bool HelpTagsOn() override { return true; }
};

}  // namespace

TEST_F(DataBrowserMouse, ClicksSelectDeselectAndOpen) {
  ClickAt(100, 30);  // stars, the second row
  EXPECT_EQ(SelectedName(), "stars");
  EXPECT_EQ(LCommander::GetTarget(), fBrowser) << "a click makes the browser the target";
  ClickAt(100, 30);  // the selected row again: stays
  EXPECT_EQ(SelectedName(), "stars");
  ClickAt(100, 30, cmdKey);  // with Command (Ctrl): deselects
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);
  ClickAt(100, 30);
  ClickAt(100, 150);  // below the last row
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);

  // The triangle of the container: 7 pixels in, 10 wide, centred in the row.
  ClickAt(12, 10);
  EXPECT_TRUE(fPlanets->IsExpanded());
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr) << "the triangle does not select";
  ClickAt(100, 30);
  EXPECT_EQ(SelectedName(), "mars");
  ClickAt(12, 10);
  EXPECT_FALSE(fPlanets->IsExpanded());
  EXPECT_EQ(fBrowser->GetSelectedRow(), 0);
}

TEST_F(DataBrowserMouse, ClicksNeverChangeTheSelectionWhenNotSelectable) {
  fBrowser->fSelectable = false;
  ClickAt(100, 30);
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);
  fBrowser->SelectItem(fStars);
  ClickAt(100, 150);
  EXPECT_EQ(SelectedName(), "stars");
}

TEST_F(DataBrowserMouse, ADoubleClickTellsTheRow) {
  ClickAt(100, 30);
  Heard().clear();
  ClickAt(100, 30, 0, 2);
  EXPECT_EQ(Heard(), (List{"stars:7"}));
}

TEST_F(DataBrowserMouse, ADisabledBrowserTakesNoClicks) {
  fBrowser->Disable();
  fBrowser->ClickSelf(SMouseDownEvent{Point{30, 100}, Point{30, 100}, EventRecord{}});
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);
}

TEST_F(DataBrowserMouse, ColumnBoundariesBelongToTheLeftColumn) {
  struct Case {
    SInt32 h;
    DataBrowserPropertyID column;
  };
  const Case cases[] = {{0, 0}, {1, kNameColumn}, {200, kNameColumn}, {201, kSizeColumn}, {280, kSizeColumn}, {281, 0}};
  for (const Case& c : cases) {
    const TColumnInfo* column = fBrowser->Mouse2Column(VPoint(5, c.h));
    EXPECT_EQ(column != nullptr ? column->fID : 0u, c.column) << c.h;
  }
}

TEST_F(DataBrowserMouse, TheRowUnderTheMouseHearsEnterWithinAndLeave) {
  fStars->fActive = false;
  const EventRecord none;
  fBrowser->MouseWithin(Point{5, 50}, none);    // planets
  fBrowser->MouseWithin(Point{6, 50}, none);    // still planets
  fBrowser->MouseWithin(Point{30, 50}, none);   // stars: inactive, no calls
  fBrowser->MouseWithin(Point{5, 50}, none);
  fBrowser->MouseLeave();
  EXPECT_EQ(Heard(), (List{"planets:enter", "planets:leave", "planets:enter", "planets:leave"}));
  EXPECT_EQ(fBrowser->GetMouseOverItem(), nullptr);
  // A removed row no longer counts as the one under the mouse.
  fBrowser->MouseWithin(Point{5, 50}, none);
  fBrowser->RemoveItem(fPlanets);
  EXPECT_EQ(fBrowser->GetMouseOverItem(), nullptr);
}

TEST_F(DataBrowserMouse, HelpTagsShowTheCellsTipOnlyWhileTheSettingIsOn) {
  Point global{30, 100};  // stars, name column
  fBrowser->PortToGlobalPoint(global);
  fBrowser->DoHelpTag(global);
  EXPECT_EQ(fBrowser->GetHelpTag().Length(), 0);
  HelpTagsServices on;
  TDataBrowserServices::Set(&on);
  fBrowser->DoHelpTag(global);
  TDataBrowserServices::Set(nullptr);
  const LStr255& tag = fBrowser->GetHelpTag();
  EXPECT_EQ(ToStdString(tag), "Name");
  const Rect hot = fBrowser->GetHelpTagHotRect();
  EXPECT_EQ(hot.bottom - hot.top, 20);
  EXPECT_EQ(hot.right - hot.left, 200);
}

// A name the column cuts short shows whole in a help tag where the pointer rests, also with
// the help tags switched off; a name that fits shows none.
TEST_F(DataBrowserMouse, ANameCutShortShowsWholeWhereThePointerRests) {
  TestRow* longName = Row("the eclipse of Ganymede in Jupiter's shadow ends");
  longName->fWantsTip = false;
  fStars->fWantsTip = false;
  fBrowser->InsertItem(longName, nullptr);
  TColumnInfo* name = fBrowser->FindColumn(kNameColumn);
  ASSERT_NE(name, nullptr);
  name->SetCurrentWidth(120);
  struct Case {
    TestRow* row;
    std::string tag;
  } cases[] = {{longName, "the eclipse of Ganymede in Jupiter's shadow ends"}, {fStars, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row->fName);
    VRect rowRect;
    ASSERT_TRUE(fBrowser->GetLocalItemRect(c.row, rowRect));
    Point port{SInt16((rowRect.top + rowRect.bottom) / 2), 30};
    fBrowser->LocalToPortPoint(port);
    EventRecord rest{};
    rest.when = 1000;
    fBrowser->MouseWithin(port, rest);
    rest.when += TDataBrowser::kHelpTagDelay;
    fBrowser->MouseWithin(port, rest);
    EXPECT_EQ(ToStdString(fBrowser->GetHelpTag()), c.tag);
    fBrowser->MouseLeave();
  }
}

TEST_F(DataBrowserMouse, UpdateColumnRedrawsOnlyTheChangedCells) {
  fStars->fChanged = true;
  fBrowser->UpdateColumn(kSizeColumn, false);
  EXPECT_EQ(fStars->fCellsDrawn, 1);
  EXPECT_EQ(fPlanets->fCellsDrawn, 0);
  fBrowser->UpdateColumn('none', false);
  EXPECT_EQ(fStars->fCellsDrawn, 1);
}

TEST_F(DataBrowserMouse, DrawingStopsBelowTheFrame) {
  std::vector<TestRow*> rows;
  for (int i = 0; i < 500; ++i) {
    rows.push_back(Row("row" + std::to_string(i)));
    fBrowser->InsertItem(rows.back(), nullptr);
  }
  fBrowser->SetDataBrowserScrollPosition(2000, 0);  // row 100 of the 500 at the top
  fBrowser->Draw(nullptr);
  int drawn = 0;
  for (TestRow* row : rows) drawn += row->fCellsDrawn > 0 ? 1 : 0;
  EXPECT_EQ(drawn, 10);
  EXPECT_GT(rows[100 - 2]->fCellsDrawn, 0);  // 2 rows of the fixture come first
  EXPECT_EQ(rows[100 - 3]->fCellsDrawn, 0);
}

TEST_F(DataBrowserMouse, TextAndTriangleRectanglesInTheDisclosureColumn) {
  fPlanets->SetContainerOpen(true);  // depth 1: the name column is 211 wide
  struct Case {
    TestRow* row;
    bool reserve;
    float textLeft;  // from the column's edge: margin, indent x level, triangle and gap
  };
  const Case cases[] = {
      {fPlanets, true, 7 + 10 + 7},
      {fStars, true, 7 + 10 + 7},
      {fStars, false, 7},  // a top-level leaf leaves no room for a triangle
      {fPlanets, false, 7 + 10 + 7},
      {fMars, false, 7 + 11 + 10 + 7},
  };
  for (const Case& c : cases) {
    TestRow* row = c.row;
    fBrowser->fReserveDisclosureSpace = c.reserve;
    FRect cell(0, 0, 20, 211);
    row->ColumnRect2TextRect(kNameColumn, row->GetNestingLevel(), cell);
    EXPECT_FLOAT_EQ(cell.left, c.textLeft) << row->fName << " reserve " << c.reserve;
    EXPECT_FLOAT_EQ(cell.right, 211 - 7);
    EXPECT_FLOAT_EQ(cell.top, 2);
    EXPECT_FLOAT_EQ(cell.bottom, 18);
  }
  // The triangle: gap, then 10 wide, 12 high centred in the first 20 pixels of the row.
  fBrowser->fReserveDisclosureSpace = true;
  FRect flag(40, 0, 60, 211);
  fBrowser->RowRect2FlagRect(fMars, flag);
  EXPECT_FLOAT_EQ(flag.left, 11 + 7);
  EXPECT_FLOAT_EQ(flag.right, 11 + 7 + 10);
  EXPECT_FLOAT_EQ(flag.top, 44);
  EXPECT_FLOAT_EQ(flag.bottom, 56);
}

namespace {

class CountingButton : public TGroupHeadingButton {
 public:
  CountingButton() : TGroupHeadingButton(LStr255("Planets"), kNameColumn, LStr255("Add")) {}
  void DoButtonClick() override { ++clicks; }
  int clicks = 0;
};

}  // namespace

TEST_F(DataBrowserMouse, AHeadingsButtonIsClickedOnlyWhenReleasedInside) {
  auto* heading = new CountingButton;  // owned by the browser: headings delete themselves
  fBrowser->InsertItem(heading, nullptr);  // the third row: 40 to 60
  const FRect button = heading->GetButtonRect(FRect(40, 0, 60, 300));
  EXPECT_FLOAT_EQ(button.right, 300 - 7);
  EXPECT_FLOAT_EQ(button.top, 42);
  ClickAt(SInt32(button.left + 3), 50);
  EXPECT_EQ(heading->clicks, 1);
  // The whole row's tracking result is not used: the click also selects the heading, which
  // is never drawn highlighted.
  EXPECT_EQ(fBrowser->GetSelectedItem(), heading);
  ClickAt(20, 50);  // beside the button
  EXPECT_EQ(heading->clicks, 1);
}

TEST_F(DataBrowserMouse, AHelpTagShowsAfterTheMouseRestsAndGoesWhenItMoves) {
  HelpTagsServices on;
  TDataBrowserServices::Set(&on);
  EventRecord tick;
  const Point over{30, 100};  // stars, name column
  tick.when = 1000;
  fBrowser->MouseWithin(over, tick);
  tick.when = 1000 + TDataBrowser::kHelpTagDelay - 1;
  fBrowser->MouseWithin(over, tick);
  EXPECT_EQ(fBrowser->GetHelpTag().Length(), 0) << "not yet";
  tick.when = 1000 + TDataBrowser::kHelpTagDelay;
  fBrowser->MouseWithin(over, tick);
  EXPECT_EQ(fBrowser->GetHelpTag().Length(), 4);
  tick.when += 1;
  fBrowser->MouseWithin(Point{31, 100}, tick);
  EXPECT_EQ(fBrowser->GetHelpTag().Length(), 0) << "moved";
  tick.when += 100;
  fBrowser->MouseWithin(Point{31, 100}, tick);
  fBrowser->MouseLeave();
  EXPECT_EQ(fBrowser->GetHelpTag().Length(), 0) << "left";
  TDataBrowserServices::Set(nullptr);
}
