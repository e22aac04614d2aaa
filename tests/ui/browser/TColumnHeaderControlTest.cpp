// Columns of the data browser and the header above it: hot spots, sorting and resizing by
// clicks, widths, visibility and order kept in the preferences, and the contextual menu's
// items and commands.

#include <cstdint>

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LScrollBar.h"
#include "framework/MenuIDs.h"
#include "framework/PopUpMenus.h"
#include "framework/LScrollerView.h"
#include "ui/browser/TColumnDragger.h"
#include "ui/browser/TColumnHeaderControl.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TColumnPopupHelper.h"
#include "ui/browser/TDataBrowserServices.h"

using namespace browsertest;

namespace {

class PreferencesServices : public TDataBrowserServices {
 public:
  TValueList* GetPreferences() override { return &fPreferences; }
  TValueList fPreferences{1, 2};
};

// A browser named "Sky" in a scroller, with a header: name (200, resizable 40..400, the
// disclosure column), size (80, resizable 40..200, flush right), kind (60, fixed).
class ColumnHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    fApp = std::make_unique<LCarbonApp>();
    TDataBrowserServices::Set(&fServices);
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(500, 400, false);
    SPaneInfo info;
    info.width = 400;
    info.height = 300;
    info.top = 10;
    info.left = 10;
    info.visible = info.enabled = 1;
    fScroller = new LScrollerView(info, SViewInfo{});
    fScroller->PutInside(fWindow);
    info.top = info.left = 0;
    fBrowser = new TDataBrowser(info, SViewInfo{}, LStr255("Sky"), fWindow);
    fScroller->InstallView(fBrowser);
    fWindow->Show();
  }
  void TearDown() override {
    delete fWindow;
    TDataBrowserServices::Set(nullptr);
    fApp.reset();
    LWindow::sMakeSystemWindows = true;
  }
  void AddColumns() {
    fBrowser->AddColumn(new TColumnInfo(kNameColumn, "Name", "Name", 40, 400, 200, true, 0, false, true, true), true);
    fBrowser->AddColumn(new TColumnInfo(kSizeColumn, "Size", "Size", 40, 200, 80, true, -1, false, true, true), true);
    fBrowser->AddColumn(new TColumnInfo('kind', "Kind", "Kind", 60, 60, 60, false, 0, false, false, true), true);
    fBrowser->SetDisclosureColumn(kNameColumn);
  }
  SMouseDownEvent At(SInt16 h) const { return SMouseDownEvent{Point{5, h}, Point{5, h}, EventRecord{}}; }
  std::string Stored(const char* key) {
    LStr255 value;
    if (!fServices.fPreferences.Get(LStr255(key), value)) return "(missing)";
    return ToStdString(value);
  }

  PreferencesServices fServices;
  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  LScrollerView* fScroller = nullptr;
  TDataBrowser* fBrowser = nullptr;
};

}  // namespace

TEST_F(ColumnHeader, TheFirstColumnWithAHeaderMakesRoomAboveTheScroller) {
  AddColumns();
  TColumnHeaderControl* header = fBrowser->GetHeaderControl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetPaneID(), TColumnHeaderControl::kPaneID);
  SPoint32 at;
  fScroller->GetFrameLocation(at);
  SDimension16 size;
  fScroller->GetFrameSize(size);
  EXPECT_EQ(at.v, 10 + 20);
  EXPECT_EQ(size.height, 300 - 20);
  fBrowser->GetHeaderView()->GetFrameLocation(at);
  EXPECT_EQ(at.v, 10);
  EXPECT_EQ(fBrowser->GetHeaderView()->GetPaneID(), 1711);
}

// A browser that no view holds makes room in itself, and its header view, which nothing else
// would delete, goes with it (the sanitized build reports it otherwise).
TEST_F(ColumnHeader, ABrowserWithoutAnEnclosingViewKeepsItsHeaderAndDeletesItWithItself) {
  SPaneInfo info;
  info.width = 400;
  info.height = 300;
  info.visible = info.enabled = 1;
  auto alone = std::make_unique<TDataBrowser>(info, SViewInfo{}, LStr255("Alone"), nullptr);
  alone->AddColumn(new TColumnInfo(kNameColumn, "Name", "Name", 40, 400, 200, true, 0, false, true, true), true);
  alone->AddColumn(new TColumnInfo(kSizeColumn, "Size", "Size", 40, 200, 80, true, -1, false, true, true), true);
  ASSERT_NE(alone->GetHeaderView(), nullptr);
  EXPECT_EQ(alone->GetHeaderView()->GetSuperView(), nullptr);
  EXPECT_EQ(alone->GetHeaderControl()->GetSuperView(), alone->GetHeaderView());
  SPoint32 at;
  alone->GetFrameLocation(at);
  SDimension16 size;
  alone->GetFrameSize(size);
  EXPECT_EQ(at.v, 20);
  EXPECT_EQ(size.height, 300 - 20);
}

TEST_F(ColumnHeader, HotSpotsSplitEachColumnIntoBodyAndResizeBand) {
  AddColumns();
  const TColumnHeaderControl* header = fBrowser->GetHeaderControl();
  struct Case {
    SInt16 h;
    SInt16 spot;
  };
  const Case cases[] = {
      {0, 400},   {194, 400}, {195, 100}, {204, 100},  // name: resize band 5 pixels each side of 200
      {205, 401}, {274, 401}, {275, 101}, {284, 101},  // size ends at 280
      {285, 402}, {339, 402}, {342, 402},              // kind is fixed: body all the way
      {345, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(header->FindHotSpot(Point{5, c.h}), c.spot) << c.h;
}

TEST_F(ColumnHeader, ClicksSortAndReverse) {
  AddColumns();
  TColumnHeaderControl* header = fBrowser->GetHeaderControl();
  header->ClickSelf(At(100));
  EXPECT_EQ(fBrowser->GetSortColumn(), kNameColumn);
  EXPECT_FALSE(fBrowser->GetSortDirection());
  header->ClickSelf(At(100));  // the sort column again: reversed
  EXPECT_TRUE(fBrowser->GetSortDirection());
  header->ClickSelf(At(240));  // another sortable column: the direction stays
  EXPECT_EQ(fBrowser->GetSortColumn(), kSizeColumn);
  EXPECT_TRUE(fBrowser->GetSortDirection());
  header->ClickSelf(At(300));  // not sortable
  EXPECT_EQ(fBrowser->GetSortColumn(), kSizeColumn);
  header->ClickSelf(At(196));  // the resize band does not sort
  EXPECT_EQ(fBrowser->GetSortColumn(), kSizeColumn);
}

TEST_F(ColumnHeader, ResizingIsLimitedAndStoredWithoutTheIndentation) {
  AddColumns();
  TestRow open("open", true);
  TestRow child("child");
  fBrowser->InsertItem(&open, nullptr);
  fBrowser->InsertItem(&child, &open);
  open.SetContainerOpen(true);  // the name column shows one indent more
  TColumnInfo* name = fBrowser->FindColumn(kNameColumn);
  EXPECT_EQ(name->GetCurrentWidth(), 211);
  TColumnHeaderControl* header = fBrowser->GetHeaderControl();
  header->TrackHotSpot(100, Point{5, 210}, 0);
  header->TrackMouseTo(100, Point{5, 250});
  EXPECT_EQ(name->GetCurrentWidth(), 251);
  EXPECT_EQ(name->fWidth, 240);
  EXPECT_EQ(Stored("Sky_name_Width"), "240");
  header->TrackMouseTo(100, Point{5, 900});  // past the maximum
  EXPECT_EQ(name->fWidth, 400 - 11);
  EXPECT_EQ(header->GetCursor(), TColumnHeaderControl::kCursorResizeLeft);
  fBrowser->RemoveAllRows();
}

TEST_F(ColumnHeader, NothingIsStoredWhenTheBrowserDoesNotSaveColumnSettings) {
  fBrowser->fSaveColumnSettings = false;
  AddColumns();
  fBrowser->FindColumn(kSizeColumn)->SetCurrentWidth(120);
  fBrowser->FindColumn(kSizeColumn)->SetVisible(false);
  fBrowser->WriteColumnOrder();
  EXPECT_EQ(fServices.fPreferences.GetNumberOfEntries(), 0);
}

TEST_F(ColumnHeader, SavedVisibilityWidthAndOrderAreReadBack) {
  fServices.fPreferences.SetBoolean(LStr255("Sky_size_Visible"), false, 0);
  fServices.fPreferences.SetInt16(LStr255("Sky_size_Width"), 133, 0);
  fServices.fPreferences.SetDouble(LStr255("Sky_size_Order"), 0.5, 1, 18, 0);
  AddColumns();  // kind has no saved order: it keeps the order AddColumn gave it
  const TColumnInfo* size = fBrowser->FindColumn(kSizeColumn);
  EXPECT_FALSE(size->fVisible);
  EXPECT_EQ(size->fWidth, 133);
  EXPECT_EQ(fBrowser->GetColumnAt(1), size);
  EXPECT_EQ(fBrowser->GetColumnAt(3)->fID, UInt32('kind'));
  EXPECT_DOUBLE_EQ(fBrowser->GetColumnAt(3)->fOrder, 2.0);  // after name (1.0), the last column then
  fBrowser->WriteColumnOrder();
  EXPECT_EQ(Stored("Sky_kind_Order"), "2.000000000000000000");
}

TEST_F(ColumnHeader, ADuplicateIdentifierIsNotAdded) {
  AddColumns();
  fBrowser->AddColumn(new TColumnInfo(kSizeColumn, "Again", "Again", 40, 40, 40, true, 0, false, false, true), true);
  EXPECT_EQ(fBrowser->GetColumns().GetCount(), 3u);
  EXPECT_EQ(fBrowser->GetWidthOfAllColumns(), 200 + 80 + 60);
}

TEST_F(ColumnHeader, AFlushRightColumnNeverSpillsIntoItsNeighbours) {
  AddColumns();
  EXPECT_TRUE(fBrowser->FindColumn(kNameColumn)->fSpansEmptyNeighbours);
  EXPECT_FALSE(fBrowser->FindColumn(kSizeColumn)->fSpansEmptyNeighbours);
}

TEST_F(ColumnHeader, TheContextualMenuListsEveryColumnAndToggles) {
  AddColumns();
  fBrowser->FindColumn('kind')->fCanHide = false;
  fBrowser->FindColumn(kSizeColumn)->SetVisible(false);
  // A right click on the header: the user picks the second item (size, hidden) of menu 63,
  // the menu the helper made for itself.
  std::vector<std::string> titles;
  std::vector<UInt16> marks;
  std::vector<bool> enabled;
  Point shownAt{};
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point where, SInt16) {
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
      titles.push_back(menu->GetItemText(i));
      marks.push_back(menu->GetItemMark(i));
      enabled.push_back(menu->IsItemEnabled(i));
    }
    shownAt = where;
    return UPopUpMenus::MakeAnswer(menu->GetMenuID(), 2);
  });
  TColumnHeaderControl* header = fBrowser->GetHeaderControl();
  const SMouseDownEvent click{Point{15, 230}, Point{5, 220}, EventRecord{}};
  header->RightClickSelf(click);
  UPopUpMenus::SetScriptedAnswer(nullptr);
  EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Size", "Kind"}));
  EXPECT_EQ(marks, (std::vector<UInt16>{18, 0, 18})) << "visible columns are checked";
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false})) << "a column that may not hide is disabled";
  Point global{15, 230};
  header->PortToGlobalPoint(global);
  EXPECT_EQ(shownAt.h, global.h);
  EXPECT_EQ(shownAt.v, global.v);
  EXPECT_TRUE(fBrowser->FindColumn(kSizeColumn)->fVisible);
  EXPECT_EQ(Stored("Sky_size_Visible"), "Yes");

  // Dismissing the menu changes nothing.
  UPopUpMenus::SetScriptedAnswer([](LMenu*, Point, SInt16) { return SInt32(0); });
  header->RightClickSelf(click);
  UPopUpMenus::SetScriptedAnswer(nullptr);
  EXPECT_TRUE(fBrowser->FindColumn(kSizeColumn)->fVisible);
}

TEST_F(ColumnHeader, TheColumnsMenuHandlesOnlyItsOwnCommands) {
  AddColumns();
  TColumnPopupHelper helper(fBrowser);
  struct Case {
    SInt32 command;
    bool handled;
  };
  const Case cases[] = {{999, false}, {1000, true}, {1077, true}, {1099, true}, {1100, false}, {-1, false}};
  for (const Case& c : cases) EXPECT_EQ(helper.DoPopup(c.command), c.handled) << c.command;
  EXPECT_TRUE(fBrowser->FindColumn(kNameColumn)->fVisible) << "no command named a column";
  EXPECT_TRUE(helper.DoPopup(1001));
  EXPECT_FALSE(fBrowser->FindColumn(kNameColumn)->fVisible);
  // Shown twice, the helper builds its menu once.
  helper.BuildPopup(helper.GetMenu());
  UPopUpMenus::SetScriptedAnswer([](LMenu*, Point, SInt16) { return SInt32(0); });
  helper.ShowAndTrack(nullptr, Point{1, 1});
  UPopUpMenus::SetScriptedAnswer(nullptr);
  EXPECT_EQ(helper.GetMenu()->CountItems(), 3);
}

TEST_F(ColumnHeader, TheWheelScrollsByRowsAndShiftSideways) {
  AddColumns();
  fBrowser->FindColumn(kNameColumn)->SetCurrentWidth(900);
  std::vector<std::unique_ptr<TestRow>> rows;
  for (int i = 0; i < 100; ++i) {
    rows.push_back(std::make_unique<TestRow>("r" + std::to_string(i)));
    fBrowser->InsertItem(rows.back().get(), nullptr);
  }
  Point port{100, 100};
  fWindow->HandleScrollWheel(port, 0, 1, -2);  // two notches towards the user: down
  EXPECT_EQ(fBrowser->GetFrameInImage().v, 2 * 3 * 20);
  EXPECT_EQ(fScroller->GetVerticalBar()->GetValue(), 120);
  fWindow->HandleScrollWheel(port, 0, 1, 5);  // back up, pinned at the top
  EXPECT_EQ(fBrowser->GetFrameInImage().v, 0);
  fWindow->HandleScrollWheel(port, shiftKey, 1, -1);
  EXPECT_EQ(fBrowser->GetFrameInImage().h, 3 * 16);
  EXPECT_EQ(fBrowser->GetHeaderView()->GetFrameInImage().h, 3 * 16) << "the header follows sideways";
  // The bar drives the view.
  fScroller->GetVerticalBar()->SetValue(400);
  EXPECT_EQ(fBrowser->GetFrameInImage().v, 400);
  fBrowser->RemoveAllRows();
}

namespace {

std::vector<UInt32> Order(TDataBrowser* browser) {
  std::vector<UInt32> ids;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(browser->GetColumns().GetCount()); ++i)
    ids.push_back(browser->GetColumnAt(i)->fID);
  return ids;
}

}  // namespace

TEST_F(ColumnHeader, ADraggedColumnTakesThePlaceOfTheColumnUnderTheMouse) {
  AddColumns();  // name 0-200, size 200-280, kind 280-340
  {
    TColumnDragger drag(fBrowser, fBrowser->FindColumn(kNameColumn), 100);
    EXPECT_EQ(fBrowser->fDraggedColumn, fBrowser->FindColumn(kNameColumn));
    drag.DragTo(230);  // over size, narrower than name: passed at once
    EXPECT_EQ(Order(fBrowser), (std::vector<UInt32>{kSizeColumn, kNameColumn, 'kind'}));
  }
  EXPECT_EQ(fBrowser->fDraggedColumn, nullptr);
  EXPECT_DOUBLE_EQ(fBrowser->GetColumnAt(3)->fOrder, 3.0) << "renumbered at the end";
  EXPECT_EQ(Stored("Sky_name_Order"), "2.000000000000000000");
  {
    // kind (60) to the left over name (200, now 80-280): passed only within 60 of name's left.
    TColumnDragger drag(fBrowser, fBrowser->FindColumn('kind'), 10);
    drag.DragTo(200);
    EXPECT_EQ(Order(fBrowser), (std::vector<UInt32>{kSizeColumn, kNameColumn, 'kind'}));
    drag.DragTo(130);
    EXPECT_EQ(Order(fBrowser), (std::vector<UInt32>{kSizeColumn, 'kind', kNameColumn}));
  }
}

TEST_F(ColumnHeader, ADragIsAcceptedOnlyForTheBrowsersOwnColumns) {
  AddColumns();
  TColumnInfo stranger('strn', "S", "S", 10, 10, 10, false, 0, false, false, true);
  const UInt64 foreign = UInt64(reinterpret_cast<std::uintptr_t>(&stranger));
  const UInt64 own = UInt64(reinterpret_cast<std::uintptr_t>(fBrowser->FindColumn(kNameColumn)));
  EXPECT_FALSE(fBrowser->ItemIsAcceptable(TColumnDragger::kColumnFlavour, foreign));
  EXPECT_FALSE(fBrowser->ItemIsAcceptable('TEXT', own));
  EXPECT_TRUE(fBrowser->ItemIsAcceptable(TColumnDragger::kColumnFlavour, own));
  EXPECT_FALSE(fBrowser->ItemIsAcceptable(TColumnDragger::kColumnFlavour, 0x1234));
  fBrowser->InsideDropArea(TColumnDragger::kColumnFlavour, foreign, 230, 100);
  fBrowser->InsideDropArea(TColumnDragger::kColumnFlavour, 0xDEAD, 230, 100);
  EXPECT_EQ(Order(fBrowser), (std::vector<UInt32>{kNameColumn, kSizeColumn, 'kind'}));
}

TEST_F(ColumnHeader, MovingTheMouseOverTwentyPixelsFromABodyStartsTheDrag) {
  AddColumns();
  TColumnHeaderControl* header = fBrowser->GetHeaderControl();
  header->TrackHotSpot(400, Point{5, 100}, 0);
  header->TrackMouseTo(400, Point{5, 115});  // 15 pixels: still a click
  EXPECT_EQ(Order(fBrowser), (std::vector<UInt32>{kNameColumn, kSizeColumn, 'kind'}));
  header->TrackMouseTo(400, Point{5, 245});  // over size: dragged there
  EXPECT_EQ(Order(fBrowser), (std::vector<UInt32>{kSizeColumn, kNameColumn, 'kind'}));
  fBrowser->fColumnsReorderable = false;
  header->TrackHotSpot(401, Point{5, 100}, 0);
  header->TrackMouseTo(401, Point{5, 300});
  EXPECT_EQ(Order(fBrowser), (std::vector<UInt32>{kSizeColumn, kNameColumn, 'kind'}));
}

TEST_F(ColumnHeader, TheColumnsMenuIsBuiltForTheTargetBrowser) {
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 text;
  fBrowser->FindCommandStatus(TDataBrowser::cmd_ColumnsMenu, enabled, usesMark, mark, text);
  EXPECT_FALSE(enabled) << "no header view, no menu bar";
  AddColumns();
  LMenuBar bar;
  MENU_Columns = 170;
  bar.InstallMenu(new LMenu(170, LStr255("Columns")), 0);
  fBrowser->FindCommandStatus(TDataBrowser::cmd_ColumnsMenu, enabled, usesMark, mark, text);
  EXPECT_TRUE(enabled);
  LMenu* menu = bar.FetchMenu(170);
  ASSERT_EQ(menu->CountItems(), 3);
  EXPECT_EQ(menu->CommandFromIndex(2), 6302);
  EXPECT_EQ(menu->GetItemText(3), "Kind");
  // Becoming the target empties it, to be built again on demand.
  LCommander::SwitchTarget(fWindow);
  LCommander::SwitchTarget(fBrowser);
  EXPECT_EQ(menu->CountItems(), 0);
  ResetMenuIDs();
}

// The horizontal bar stands under the rows only while the columns are wider than the room
// beside the vertical bar; a header drag that widens them brings it back, hiding a column
// through the header's menu takes it away, and the rows take its height meanwhile.
TEST_F(ColumnHeader, TheHorizontalBarShowsOnlyWhileTheColumnsAreWiderThanTheList) {
  AddColumns();  // 340 pixels of columns beside a 385-pixel list
  const SInt16 barHeight = fScroller->GetBarThickness();
  auto listHeight = [&] {
    SDimension16 size;
    fBrowser->GetFrameSize(size);
    return size.height;
  };
  SDimension16 scroller;
  fScroller->GetFrameSize(scroller);
  EXPECT_FALSE(fScroller->GetHorizontalBar()->IsVisible());
  EXPECT_EQ(listHeight(), scroller.height);

  TColumnHeaderControl* header = fBrowser->GetHeaderControl();
  header->TrackHotSpot(100, Point{5, 198}, 0);
  header->TrackMouseTo(100, Point{5, 298});  // the name column 300 wide: 440 in all
  header->DoneTracking(100, true);
  EXPECT_TRUE(fScroller->GetHorizontalBar()->IsVisible());
  EXPECT_EQ(listHeight(), scroller.height - barHeight);
  EXPECT_EQ(fScroller->GetHorizontalBar()->GetMaxValue(), 440 - (400 - barHeight));

  fBrowser->SetDataBrowserScrollPosition(0, 40);
  TColumnPopupHelper helper(fBrowser);
  EXPECT_TRUE(helper.DoPopup(1002));  // hides the size column: 360 in all
  EXPECT_FALSE(fScroller->GetHorizontalBar()->IsVisible());
  EXPECT_EQ(listHeight(), scroller.height);
  EXPECT_EQ(fBrowser->GetFrameInImage().h, 0) << "the columns are back at the list's left";

  // A shorter scroller (a panel made smaller) keeps the rows and the vertical bar its height.
  auto barHeightNow = [&] {
    SDimension16 size;
    fScroller->GetVerticalBar()->GetFrameSize(size);
    return size.height;
  };
  for (SInt16 delta : {SInt16(-50), SInt16(30)}) {
    fScroller->ResizeFrameBy(0, delta, false);
    fScroller->GetFrameSize(scroller);
    EXPECT_EQ(listHeight(), scroller.height) << delta;
    EXPECT_EQ(barHeightNow(), scroller.height) << delta;
  }
}
