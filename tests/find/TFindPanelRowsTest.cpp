// The rows of the find results: the solar system as a tree of bodies, body rows for bodies
// found by name, the contextual menu of a row's object (its button and a right click), the
// selection check boxes, the columns an edition adds, the busy arrows a search turns, and
// the find window's place kept between runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "framework/WindowPosition.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LWindow.h"
#include "find/TFindDialog.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"
#include "find/TPlanetItem.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "tests/find/FindSkyFixture.h"
#include "framework/UThemeDrawing.h"
#include "foundation/strings/LStringBytes.h"
#include "ui/browser/TColumnHeaderControl.h"
#include "ui/browser/TColumnInfo.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "foundation/system/TOstrelOS.h"

namespace findtest {
namespace {

class FindPanelRows : public FindSky {
 protected:
  TSelectionBrowser* Browser() { return fPanel->GetResultsBrowser(); }
  // The row of the body among the rows below (and including) the row.
  static TPlanetItem* FindBody(TDataBrowserItem* row, PlanetID id) {
    auto* body = dynamic_cast<TPlanetItem*>(row);
    auto* selection = body != nullptr ? dynamic_cast<TPlanetSelection*>(body->GetSelection()) : nullptr;
    if (selection != nullptr && selection->GetPlanetID() == id) return body;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i)
      if (TPlanetItem* found = FindBody(row->GetChild(i), id)) return found;
    return nullptr;
  }
  // The points where the menus popped up while the function runs, answering none.
  std::vector<Point> MenuPointsOf(const std::function<void()>& run) {
    std::vector<Point> points;
    UPopUpMenus::SetScriptedAnswer([&](LMenu*, Point where, SInt16) {
      points.push_back(where);
      return SInt32(0);
    });
    run();
    UPopUpMenus::SetScriptedAnswer(nullptr);
    return points;
  }
  // The menus popped up while the function runs (their item counts), answering none.
  std::vector<int> MenusPoppedBy(const std::function<void()>& run) {
    std::vector<int> menus;
    UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
      menus.push_back(menu != nullptr ? menu->CountItems() : -1);
      return SInt32(0);
    });
    run();
    UPopUpMenus::SetScriptedAnswer(nullptr);
    return menus;
  }
};

TEST_F(FindPanelRows, AnEmptyTextShowsTheSolarSystemAsATreeSortedByOrbitSize) {
  for (SInt32 kind : {kSearchAllDatabases, kSearchSolarSystemDatabase}) {
    Search("Mars", kSearchBeginsWith, kind);
    Search("", kSearchBeginsWith, kind);
    DataBrowserItemArray& items = Browser()->GetItems();
    ASSERT_EQ(items.GetCount(), 1u) << kind;
    TDataBrowserItem* top = nullptr;
    items.FetchItemAt(1, top);
    auto* sun = dynamic_cast<TPlanetItem*>(top);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(UpperName(sun->GetSelection(), fSituation), "SUN");
    EXPECT_TRUE(sun->IsContainer());
    EXPECT_TRUE(sun->IsExpanded());
    // The Moon under the Earth under the Sun.
    TPlanetItem* earth = FindBody(sun, kEarthID);
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(earth->GetParent(), sun);
    TPlanetItem* moon = FindBody(sun, 5);
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->GetParent(), earth);
    EXPECT_EQ(Browser()->GetSortColumn(), kColumnOrbitSize);
    EXPECT_EQ(Browser()->GetDisclosureColumn(), kColumnName);
  }
  // Back to names: the ordinary results' sort.
  Search("Betelg");
  EXPECT_EQ(Browser()->GetSortColumn(), kColumnName);
  EXPECT_EQ(PaneText('Stat').empty(), false);
}

TEST_F(FindPanelRows, TheTreeAndTheResultsEachReturnToTheirOwnSortColumn) {
  Search("");
  Browser()->SetSortColumn(kColumnMagnitude);
  Search("Sirius");
  EXPECT_EQ(Browser()->GetSortColumn(), kColumnName);
  Browser()->SetSortColumn(kColumnType);
  Search("");
  EXPECT_EQ(Browser()->GetSortColumn(), kColumnMagnitude);
  Search("Vega");
  EXPECT_EQ(Browser()->GetSortColumn(), kColumnType);
  TFindEditText::sLastNormalSort = kColumnName;
  TFindEditText::sLastPlanetSort = kColumnOrbitSize;
}

TEST_F(FindPanelRows, ABodyFoundByNameIsABodyRowWithoutChildren) {
  Search("Jupiter", kSearchEquals);
  std::vector<TSelectionItem*> rows = TopRows();
  ASSERT_EQ(rows.size(), 1u);
  auto* jupiter = dynamic_cast<TPlanetItem*>(rows[0]);
  ASSERT_NE(jupiter, nullptr);
  EXPECT_FALSE(jupiter->IsContainer());
  EXPECT_EQ(jupiter->GetNumberOfChildren(), 0u);
  EXPECT_EQ(jupiter->GetPlanetType(), kPlanetType);
  // Its orbit size is shown: about 5.2 AU.
  LStr255 text;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect{};
  ASSERT_EQ(jupiter->GetItemDescriptor(kColumnOrbitSize, text, font, truncation, rect, justification), 0);
  EXPECT_GT(text.Length(), 0);
}

// A click in the observing-log column opens the object's menu too, at the cell's top left
// corner, where the menu button's opens a little lower.
TEST_F(FindPanelRows, TheLogColumnsCellOpensTheObjectsMenuAtItsCorner) {
  Search("Betelgeuse", kSearchEquals);
  ASSERT_FALSE(TopRows().empty());
  TSelectionItem* row = TopRows()[0];
  const FRect cell(0, 0, 18, 24);
  SInt32 result = 0;
  const std::vector<Point> log =
      MenuPointsOf([&] { result = row->TrackingResult(kColumnLogCount, cell, Point{5, 5}, 0); });
  EXPECT_EQ(result, TDataBrowserItem::kHandledByRow);
  ASSERT_EQ(log.size(), 1u);
  const std::vector<Point> button = MenuPointsOf([&] { row->TrackingResult(kColumnPopup, cell, Point{5, 5}, 0); });
  ASSERT_EQ(button.size(), 1u);
  EXPECT_EQ(log[0].h, button[0].h);
  EXPECT_EQ(log[0].v, button[0].v - 4);
}

TEST_F(FindPanelRows, TheMenuButtonAndARightClickOpenTheObjectsContextualMenu) {
  Search("Betelgeuse", kSearchEquals);
  ASSERT_FALSE(TopRows().empty());
  TSelectionItem* row = TopRows()[0];
  // The button's cell: the menu opens and the click is the row's.
  SInt32 result = 0;
  std::vector<int> menus = MenusPoppedBy([&] {
    result = row->TrackingResult(kColumnPopup, FRect(0, 0, 18, 24), Point{5, 5}, 0);
  });
  EXPECT_EQ(result, TDataBrowserItem::kHandledByRow);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_GT(menus[0], 0);
  // A right click on the row.
  menus = MenusPoppedBy([&] { row->DoRightClickItem(Point{5, 40}, 0); });
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_GT(menus[0], 0);
  // Other cells are plain clicks; a row that does not want the menu opens none.
  menus = MenusPoppedBy([&] { result = row->TrackingResult(kColumnName, FRect(0, 0, 18, 100), Point{5, 5}, 0); });
  EXPECT_TRUE(menus.empty());
  EXPECT_EQ(result, TDataBrowserItem::kPlainClick);
  row->SetContextualMenuOnRightClick(false);
  menus = MenusPoppedBy([&] { row->DoRightClickItem(Point{5, 40}, 0); });
  EXPECT_TRUE(menus.empty());
}

// The info button of a row, clicked through the browser's own click handling, unfolds the
// object's text description in the row and folds it again.
TEST_F(FindPanelRows, TheInfoButtonUnfoldsTheObjectsDescriptionBelowItsRow) {
  Search("Vega", kSearchEquals);
  ASSERT_FALSE(TopRows().empty());
  TSelectionItem* row = TopRows()[0];
  TSelectionBrowser* browser = Browser();
  ASSERT_TRUE(row->UsesColumn(kColumnInfo)) << "a description of Vega comes with the program";
  const SInt16 folded = browser->GetLineHeight(row);
  auto clickInfo = [&] {
    VRect cell;
    ASSERT_TRUE(browser->GetColumnRect(row, browser->FindColumn(kColumnInfo), cell));
    // The button, 12 pixels wide and 13 high, is centred across the cell at its top.
    const Point button{SInt16(cell.top + 8), SInt16((cell.left + cell.right) / 2)};
    testsupport::ScriptedMouse mouse;
    TOstrelOSHooks* saved = gOS.GetHooks();
    gOS.SetHooks(&mouse);
    fFindWindow->Select();
    const bool clicked = mouse.Drag(browser, button, {});
    gOS.SetHooks(saved);
    ASSERT_TRUE(clicked);
  };
  clickInfo();
  EXPECT_TRUE(row->IsDescriptionShown());
  const SInt16 unfolded = browser->GetLineHeight(row);
  // The text's lines and the well's margins below the row's first line.
  EXPECT_GT(unfolded, folded + 32 + 16);
  // The name stays on the first line, above the description.
  LStr255 name;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect nameRect(0.0f, 0.0f, float(unfolded), 100.0f);
  ASSERT_EQ(row->GetItemDescriptor(kColumnName, name, font, truncation, nameRect, justification), 0);
  EXPECT_LE(nameRect.bottom, float(folded));
  // Narrower, the text takes more lines.
  fFindWindow->ResizeWindowBy(-200, 0);
  EXPECT_GT(browser->GetLineHeight(row), unfolded);
  fFindWindow->ResizeWindowBy(200, 0);
  clickInfo();
  EXPECT_FALSE(row->IsDescriptionShown());
  EXPECT_EQ(browser->GetLineHeight(row), folded);
  // An object without a description has no button.
  Search("Orion", kSearchEquals);
  ASSERT_FALSE(TopRows().empty());
  EXPECT_FALSE(TopRows()[0]->UsesColumn(kColumnInfo));
}

TEST_F(FindPanelRows, TheSelectionBoxSelectsTheObjectUndoably) {
  Search("Sirius", kSearchEquals);
  ASSERT_FALSE(TopRows().empty());
  TSelectionItem* row = TopRows()[0];
  ASSERT_FALSE(row->GetCheckboxValue(kColumnSelected));
  row->SetCheckboxValue(kColumnSelected, true);
  EXPECT_TRUE(fSituation->IsSelected(row->GetSelection()));
  EXPECT_TRUE(row->GetCheckboxValue(kColumnSelected));
  row->SetCheckboxValue(kColumnSelected, false);
  EXPECT_FALSE(fSituation->IsSelected(row->GetSelection()));
}

class ColumnsEdition : public TProduct {
 public:
  bool IncludeSelectionCheckboxes() const override { return fBoxes; }
  bool AllowLogEntries() const override { return fLogs; }
  bool fBoxes = false, fLogs = false;
};

TEST_F(FindPanelRows, TheEditionChoosesTheCheckBoxAndLogColumns) {
  struct Case {
    bool boxes, logs;
    std::vector<UInt32> first;  // the first columns, in order
  };
  const Case cases[] = {
      {false, false, {kColumnPopup, kColumnName, 'Orbi', 'Cone', kColumnInfo, kColumnAltitude}},
      {true, false, {kColumnPopup, kColumnSelected, kColumnName, 'Orbi', 'Cone', kColumnInfo, kColumnAltitude}},
      {true, true,
       {kColumnPopup, kColumnSelected, kColumnName, 'Orbi', 'Cone', kColumnInfo, kColumnLogCount, kColumnAltitude}},
  };
  for (const Case& c : cases) {
    auto* edition = new ColumnsEdition;  // the installed profile is deleted by the next
    edition->fBoxes = c.boxes;
    edition->fLogs = c.logs;
    TProduct::SetProduct(edition);
    std::unique_ptr<LWindow> window(LWindow::CreateLWindow(TFindDialog::kLayoutID, nullptr));
    ASSERT_NE(window, nullptr);
    auto* panel = dynamic_cast<TFindPanel*>(window->FindPaneByID('Find'));
    ASSERT_NE(panel, nullptr);
    std::vector<UInt32> ids;
    for (std::size_t n = 1; n <= c.first.size(); ++n) ids.push_back(panel->GetResultsBrowser()->GetColumnAt(n)->fID);
    EXPECT_EQ(ids, c.first) << c.boxes << c.logs;
    TColumnInfo* popup = panel->GetResultsBrowser()->GetColumnAt(1);
    EXPECT_EQ(popup->GetCurrentWidth(), TSelectionItem::GetPopupTextureWidth() + 10);
    window.reset();
    TProduct::SetProduct(nullptr);
  }
  TFindDialog::sFindDialog = dynamic_cast<TFindDialog*>(fFindWindow);
}

class FindPanelArrows : public FindSky {
 protected:
  void SetUp() override {
    fWithManyNames = true;
    FindSky::SetUp();
  }
};

TEST_F(FindPanelArrows, TheArrowsTurnWhileTheLayersSearchAndStopWhenTheSearchEnds) {
  TFindEditText* field = fPanel->GetEditText();
  ASSERT_EQ(fPanel->GetQuery().fEditText, field);
  ManyNamesLayer::sArrowsTurnedDuringSearch = false;
  const SInt32 frame = field->GetArrowFrame();
  Search("Nebula 1");
  EXPECT_TRUE(ManyNamesLayer::sArrowsTurnedDuringSearch);
  EXPECT_GT(field->GetArrowFrame(), frame);
  EXPECT_FALSE(field->IsSpinning());
}

TEST_F(FindPanelRows, TheFindWindowOpensWhereItWasClosed) {
  static WindowPosition record;
  record.MakeEmpty();
  TFindDialog::sSavedPositionSource = []() -> WindowPosition* { return &record; };
  delete fFindWindow;
  fFindWindow = nullptr;
  TFindDialog* window = TFindDialog::OpenFindWindow(nullptr);
  ASSERT_NE(window, nullptr);
  window->DoSetBounds(Rect{140, 220, 540, 760});
  delete window;
  EXPECT_FALSE(record.IsEmpty());
  EXPECT_EQ(record.fRect.top, 140);
  EXPECT_EQ(record.fRect.left, 220);
  EXPECT_EQ(record.fRect.bottom, 540);
  EXPECT_EQ(record.fRect.right, 760);
  window = TFindDialog::OpenFindWindow(nullptr);
  ASSERT_NE(window, nullptr);
  Rect content;
  window->GetContentRect(content);
  EXPECT_EQ(content.top, 140);
  EXPECT_EQ(content.left, 220);
  EXPECT_EQ(content.right - content.left, 540);
  TFindDialog::sSavedPositionSource = nullptr;
  fFindWindow = window;
  fPanel = window->GetFindPanel();
}

// The find window opens on the solar system with its names and values whole: each column that
// can be resized is as wide as its texts, and a header too narrow for its title shows none
// rather than a letter and an ellipsis.
TEST_F(FindPanelRows, TheFindWindowShowsItsNamesValuesAndTitlesWhole) {
  TSelectionBrowser* browser = fPanel->GetResultsBrowser();
  ASSERT_GT(browser->GetItems().GetCount(), 0u);
  int checked = 0;
  for (ArrayIndexT n = 1; n <= ArrayIndexT(browser->GetColumns().GetCount()); ++n) {
    TColumnInfo* column = browser->GetColumnAt(n);
    if (column == nullptr || !column->fVisible) continue;
    SCOPED_TRACE(ToStdString(column->fTitle));
    const SInt32 width = column->GetCurrentWidth();
    const std::string title = ToStdString(column->fTitle);
    const std::string shown =
        ToStdString(TColumnHeaderControl::TitleToShow(column->fTitle, width - 2 * browser->fCellMarginH));
    EXPECT_TRUE(shown == title || shown.empty()) << shown;
    if (column->fMinWidth == column->fMaxWidth) continue;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(browser->GetItems().GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      browser->GetItems().FetchItemAt(i, row);
      LStr255 text;
      SInt16 font = 3, truncation = 0, justification = 0;
      FRect cell(0.0f, 0.0f, 20.0f, float(width));
      row->ColumnRect2TextRect(column->fID, row->GetNestingLevel(), cell);
      if (row->GetItemDescriptor(column->fID, text, font, truncation, cell, justification) !=
          TDataBrowserItem::kSupplied)
        continue;
      LStr255 fitted(text);
      UThemeDrawing::TruncateToWidth(fitted, SInt32(cell.right - cell.left) - 4, UThemeDrawing::kTruncateEnd);
      EXPECT_EQ(ToStdString(fitted), ToStdString(text));
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace findtest
