// The side panels' lists as a user drives them: a click gives the Find tab's list the keys, the
// arrow, paging, home and end keys walk its shown rows, the View menu's Columns submenu lists
// its columns and hides and shows them, and what was done to its columns outlives a restart;
// letters typed into the options tree choose a row by name.

#include <gtest/gtest.h>

#include <functional>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "find/TSelectionBrowser.h"
#include "options/TOptionItem.h"
#include "options/TOptionsBrowser.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LScriptedTracking.h"
#include "framework/MenuIDs.h"
#include "layers/TLHList.h"
#include "platform/EventLoop.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "ui/browser/TColumnHeaderControl.h"
#include "ui/browser/TColumnInfo.h"

namespace {

class DataBrowserOnScreen : public ApplicationTest {
 protected:
  DataBrowserOnScreen() : ApplicationTest("data-browser-on-screen") {}

  // The Find tab's results list, shown.
  TSelectionBrowser* OpenFindList() {
    TScene* scene = StartAsTheProgramDoes();
    if (scene == nullptr) return nullptr;
    fWindow = TCorvantisDoc::GetTopDocument()->GetWindow();
    LCommander::SwitchTarget(scene);
    if (!scene->ProcessCommand(4004)) return nullptr;
    for (int i = 0; i < 20; ++i) RunEventLoopOnce(0.01);
    return ShownList(fWindow);
  }

  static TSelectionBrowser* ShownList(LView* view) {
    for (LPane* pane : view->GetSubPanes()) {
      if (auto* list = dynamic_cast<TSelectionBrowser*>(pane); list != nullptr && list->IsVisible()) return list;
      if (auto* sub = dynamic_cast<LView*>(pane))
        if (TSelectionBrowser* found = ShownList(sub)) return found;
    }
    return nullptr;
  }

  // A click in the middle of the list's shown row (from 1), as the window hands it on.
  void ClickRow(TSelectionBrowser* list, int row) {
    const SPoint32 at = list->GetPortLocation();
    SDimension16 size;
    list->GetFrameSize(size);
    const Point port{SInt16(at.v + (row - 1) * 20 + 10), SInt16(at.h + size.width / 3)};
    EventRecord press{};
    press.what = mouseDown;
    press.where = port;
    LScriptedTracking held({{port, 1}});
    fWindow->HandleClick(press, port, 1, 1);
    RunEventLoopOnce(0.01);
  }

  // Ends the application as the program's end does (its destructor saves the preferences),
  // then starts a new one in the same folders, with the Find tab open again.
  TSelectionBrowser* RestartAndOpenFindList() {
    TLHList* registry = fApp->GetLayerHandlerList();
    fApp.reset();
    gXApplication = nullptr;
    TLHList::SetApplicationRegistry(nullptr);
    delete registry;
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
    return OpenFindList();
  }

  static TColumnInfo* Column(TSelectionBrowser* list, const char* menuTitle) {
    TColumnInfo* column = nullptr;
    for (ArrayIndexT i = 1; list->GetColumns().FetchItemAt(i, column); ++i)
      if (std::string(reinterpret_cast<const char*>(column->fMenuTitle.ConstTextPtr()), column->fMenuTitle.Length()) ==
          menuTitle)
        return column;
    return nullptr;
  }

  static void Press(char character) {
    EventRecord key{};
    key.what = keyDown;
    key.message = UInt32(UInt8(character));
    LCommander::GetTarget()->ProcessKeyPress(key);
  }

  LWindow* fWindow = nullptr;
};

TEST_F(DataBrowserOnScreen, TheFindListWalksItsShownRowsByTheKeys) {
  if (!StartedUp()) return;
  TSelectionBrowser* list = OpenFindList();
  ASSERT_NE(list, nullptr) << "the Find tab shows its list";
  // The list opens on the Sun with its planets shown beneath it.
  const SInt32 shown = SInt32(list->GetItemCount(3, true));
  ASSERT_GT(shown, 3) << "the Sun and its planets";
  ASSERT_EQ(list->GetItemCount(3, false), 1u);
  ClickRow(list, 1);
  ASSERT_EQ(LCommander::GetTarget(), list) << "a click gives the list the keys";
  ASSERT_EQ(list->GetSelectedRow(), 1);

  constexpr char kHome = 1, kEnd = 4, kPageUp = 11, kPageDown = 12, kLeft = 28, kRight = 29, kUp = 30, kDown = 31;
  struct Step {
    char key;
    SInt32 row;  // 0: the last shown row
    const char* what;
  };
  const Step steps[] = {
      {kDown, 2, "down: the first planet"},
      {kDown, 3, "down again"},
      {kUp, 2, "up"},
      {kEnd, 0, "end: the last planet, inside the open Sun"},
      {kHome, 1, "home: the Sun"},
      {kPageDown, 0, "page down past a short list: the last row"},
      {kPageUp, 1, "page up: the first row"},
      {kRight, 2, "right on the open Sun: its first planet"},
      {kDown, 3, "down"},
      {kLeft, 1, "left on a planet: the Sun, closed"},
  };
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(list->GetSelectedRow(), step.row != 0 ? step.row : shown) << step.what;
  }
  EXPECT_EQ(list->GetItemCount(3, true), 1u) << "the Sun closed: its planets are no longer shown";
  Press(kDown);
  EXPECT_EQ(list->GetSelectedRow(), 1) << "down on the last shown row stays";
  Press(kRight);
  EXPECT_EQ(SInt32(list->GetItemCount(3, true)), shown) << "right on the closed Sun opens it";
  EXPECT_EQ(list->GetSelectedRow(), 1) << "and keeps it selected";
}

TEST_F(DataBrowserOnScreen, TheColumnsMenuListsTheFindListsColumnsAndHidesThem) {
  if (!StartedUp()) return;
  TSelectionBrowser* list = OpenFindList();
  ASSERT_NE(list, nullptr);
  ClickRow(list, 1);
  ASSERT_EQ(LCommander::GetTarget(), list);
  fApp->UpdateMenus();
  LMenu* menu = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Columns);
  ASSERT_NE(menu, nullptr) << "View > Columns";
  ColumnArray& columns = list->GetColumns();
  ASSERT_EQ(menu->CountItems(), SInt16(columns.GetCount())) << "one item a column";
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
    TColumnInfo* column = nullptr;
    ASSERT_TRUE(columns.FetchItemAt(i, column));
    EXPECT_EQ(menu->GetItemText(i), std::string(reinterpret_cast<const char*>(column->fMenuTitle.ConstTextPtr()), column->fMenuTitle.Length())) << "item " << i;
    EXPECT_EQ(menu->CommandFromIndex(i), 6300 + i);
  }

  // The Magnitude column, as the menu's item hides it and shows it again.
  SInt16 magnitude = 0;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i)
    if (menu->GetItemText(i) == "Magnitude") magnitude = i;
  ASSERT_GT(magnitude, 0);
  TColumnInfo* column = nullptr;
  ASSERT_TRUE(columns.FetchItemAt(magnitude, column));
  const bool visible = column->fVisible;
  for (bool expected : {!visible, visible}) {
    ASSERT_TRUE(LCommander::GetTarget()->ProcessCommand(6300 + magnitude));
    EXPECT_EQ(column->fVisible, expected);
    // The mark the item takes as the submenu opens.
    Boolean enabled = false, usesMark = false;
    UInt16 mark = noMark;
    Str255 name = {0};
    LCommander::GetTarget()->ProcessCommandStatus(6300 + magnitude, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, expected ? checkMark : noMark) << (expected ? "shown" : "hidden");
  }
}

// What the user did to the list's columns is there again at the next start: a column hidden
// from View > Columns stays hidden, and the name column keeps the width its header's edge was
// dragged to.
TEST_F(DataBrowserOnScreen, HiddenAndWidenedColumnsStaySoAfterARestart) {
  if (!StartedUp()) return;
  TSelectionBrowser* list = OpenFindList();
  ASSERT_NE(list, nullptr);
  ClickRow(list, 1);
  ASSERT_EQ(LCommander::GetTarget(), list);
  TColumnInfo* magnitude = Column(list, "Magnitude");
  TColumnInfo* name = Column(list, "Name of the object");
  ASSERT_NE(magnitude, nullptr);
  ASSERT_NE(name, nullptr);
  ASSERT_TRUE(magnitude->fVisible) << "shown at the first start";
  ArrayIndexT magnitudeIndex = list->GetColumns().FetchIndexOf(magnitude);
  ASSERT_TRUE(list->ProcessCommand(6300 + SInt32(magnitudeIndex)));
  ASSERT_FALSE(magnitude->fVisible);

  // The drag at the name column's right edge, 30 pixels to the right, as the window hands the
  // press to the header.
  TColumnHeaderControl* header = list->GetHeaderControl();
  ASSERT_NE(header, nullptr);
  VRect edge;
  ASSERT_TRUE(header->GetColumnHeaderRect(name, edge));
  const SPoint32 at = header->GetPortLocation();
  const Point press{SInt16(at.v + 5), SInt16(at.h + SInt32(edge.right) - 2)};
  const Point dragged{press.v, SInt16(press.h + 30)};
  const SInt16 before = name->GetCurrentWidth();
  {
    EventRecord down{};
    down.what = mouseDown;
    down.where = press;
    LScriptedTracking drag({{press, 2}, {dragged, 2}});
    fWindow->HandleClick(down, press, 1, 1);
  }
  ASSERT_EQ(name->GetCurrentWidth(), before + 30) << "the drag widened the name column";
  const SInt16 stored = name->fWidth;

  list = RestartAndOpenFindList();
  ASSERT_NE(list, nullptr);
  magnitude = Column(list, "Magnitude");
  name = Column(list, "Name of the object");
  ASSERT_NE(magnitude, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(magnitude->fVisible) << "hidden again after the restart";
  EXPECT_EQ(name->fWidth, stored) << "the dragged width after the restart";
}

// The options tree searches by name as the user types: the letters typed close together make
// one search, after the pause, for the whole string.
TEST_F(DataBrowserOnScreen, LettersTypedIntoTheOptionsTreeSelectTheRowOfThatNameAfterAPause) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAsTheProgramDoes(), nullptr);
  fWindow = TCorvantisDoc::GetTopDocument()->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(fWindow->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* button = tabs->FindTabButtonByTitle(LStr255("Options"));
  ASSERT_NE(button, nullptr);
  {
    const SPoint32 at = button->GetPortLocation();
    const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
    EventRecord press{};
    press.what = mouseDown;
    press.where = inside;
    LScriptedTracking held({{inside, 1}});
    fWindow->HandleClick(press, inside, 1, 1);
  }
  for (int i = 0; i < 20; ++i) RunEventLoopOnce(0.01);
  TOptionsBrowser* tree = nullptr;
  std::function<void(LView*)> find = [&](LView* view) {
    for (LPane* pane : view->GetSubPanes()) {
      if (auto* found = dynamic_cast<TOptionsBrowser*>(pane); found != nullptr && found->IsVisible()) tree = found;
      else if (auto* sub = dynamic_cast<LView*>(pane)) find(sub);
    }
  };
  find(fWindow);
  ASSERT_NE(tree, nullptr) << "the Options tab shows its tree";
  // The first group's name, clicked: the tree takes the keys.
  const SPoint32 at = tree->GetPortLocation();
  const Point name{SInt16(at.v + 10), SInt16(at.h + 60)};
  {
    EventRecord press{};
    press.what = mouseDown;
    press.where = name;
    LScriptedTracking held({{name, 1}});
    fWindow->HandleClick(press, name, 1, 1);
  }
  ASSERT_EQ(LCommander::GetTarget(), tree);
  TDataBrowserItem* before = tree->GetSelectedItem();

  Press('s');
  Press('t');
  EXPECT_EQ(tree->GetSelectedItem(), before) << "no search before the pause";
  for (int i = 0; i < 200 && tree->GetSelectedItem() == before; ++i) RunEventLoopOnce(0.05);
  auto* chosen = dynamic_cast<TOptionItem*>(tree->GetSelectedItem());
  ASSERT_NE(chosen, nullptr) << "a row was chosen after the pause";
  LStr255 shown;
  chosen->GetItemNameForDisplay(shown);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown.ConstTextPtr()), shown.Length()), "Stars")
      << "one search for \"st\", not one for \"s\" and one for \"t\"";
}

}  // namespace
