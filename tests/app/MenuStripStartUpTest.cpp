// The menus of the program's first sky window, opened from the strip along its top as a user
// opens them: a click on a title puts the menu up below it, drawn with its items, and a click
// elsewhere takes it down. What the dropdown holds is read back from its own picture, the
// one the window puts on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TEditNotesDialog.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LCarbonApp.h"
#include "framework/LEditText.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LMenuDropdown.h"
#include "framework/LMenuStrip.h"
#include "framework/MenuIDs.h"
#include "framework/PopUpMenus.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "find/TGotoDialog.h"
#include "document/TSituation.h"
#include "layers/TLayer.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "tests/support/ui/ScriptedMouse.h"

namespace {

// One row of a picture: how many of its pixels are lit like the dropdown's background and
// how many are dark like its text (grey for disabled items counts as dark).
struct RowInk {
  int light = 0;
  int dark = 0;
};

// The dropdown's picture as the window shows it, read from its drawer, one entry a row.
std::vector<RowInk> DropdownRows(LMenuDropdown* dropdown) {
  SDimension16 size;
  dropdown->GetFrameSize(size);
  std::vector<RowInk> rows(size.height);
  TOpenGLDrawer& drawer = dropdown->GetDrawer();
  drawer.StartDrawing();
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      TOpenGLColour colour(0, 0, 0, 0);
      if (!drawer.GetPixel(x, y, colour)) continue;
      const float grey = (colour.red + colour.green + colour.blue) / 3.0f;
      if (grey > 0.9f) ++rows[y].light;
      if (grey < 0.7f) ++rows[y].dark;
    }
  }
  drawer.StopDrawing();
  return rows;
}

// Reads the open dropdown the first time the menu waits for the mouse, then clicks on the
// sky far from the menu, which takes it down.
class LookingMouse : public testsupport::ScriptedMouse {
 public:
  explicit LookingMouse(LMenuStrip* strip, Point elsewhere) : fStrip(strip), fElsewhere(elsewhere) {}
  void* NoteFocusView() override {
    if (!fLooked) {
      fLooked = true;
      if (LMenuDropdown* open = fStrip->GetOpenDropdown()) {
        fMenu = open->GetMenu();
        fRows = DropdownRows(open);
        for (SInt16 item = 1; item <= fMenu->CountItems(); ++item) {
          SInt16 top = 0, bottom = 0;
          open->ItemBounds(item, top, bottom);
          fItems.push_back({top, bottom});
        }
      }
      fSteps.push_back(testsupport::MouseEvent(SDL_MOUSEBUTTONDOWN, fElsewhere));
      fLastH = fElsewhere.h;
      fLastV = fElsewhere.v;
    }
    return ScriptedMouse::NoteFocusView();
  }

  LMenuStrip* fStrip;
  Point fElsewhere;
  bool fLooked = false;
  LMenu* fMenu = nullptr;
  std::vector<RowInk> fRows;
  std::vector<std::pair<SInt16, SInt16>> fItems;  // top and bottom of each item
};

class MenuStripStartUp : public ApplicationTest {
 protected:
  MenuStripStartUp() : ApplicationTest("menu-strip") {}
};

TEST_F(MenuStripStartUp, TheGoMenuOpensBelowItsTitleDrawnWithItsItems) {
  if (!StartedUp()) return;
  // As the run loop starts: the menu bar first.
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetScene()->GetWindow();
  ASSERT_NE(window, nullptr);
  LMenuStrip* strip = LMenuStrip::FindStrip(window);
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->IsVisible());
  LMenu* go = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Go);
  ASSERT_NE(go, nullptr);
  ASSERT_GT(go->CountItems(), 3);

  // The Go title, along the strip.
  const SPoint32 stripAt = strip->GetPortLocation();
  SInt16 left = -1;
  for (SInt16 h = 0; h < 600 && left < 0; ++h) {
    SInt16 titleLeft = 0;
    if (strip->TitleAt(Point{SInt16(stripAt.v + LMenuStrip::kHeight / 2), SInt16(stripAt.h + h)}, &titleLeft) == go)
      left = titleLeft;
  }
  ASSERT_GE(left, 0) << "the strip shows the Go title";

  // Far from the menu: near the bottom right of the sky.
  TScene* scene = document->GetScene();
  SDimension16 skySize;
  scene->GetFrameSize(skySize);
  LookingMouse mouse(strip, testsupport::ToGlobal(scene, Point{SInt16(skySize.height - 20), SInt16(skySize.width - 20)}));
  // Nothing of the window waits to be drawn, as in the running program, whose sky draws
  // itself on its own ticks: the menu must be drawn because it is shown, not because the
  // window still had everything to draw.
  window->UpdatePort();
  SDimension16 windowSize;
  window->GetFrameSize(windowSize);
  window->ValidPortRect(Rect{0, 0, windowSize.height, windowSize.width});
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  const SInt16 chosen = strip->TrackMenu(go, left);
  gOS.SetHooks(saved);
  // The click that took the menu down ends with its release, as the user's does: the button
  // is not left down for whatever the mouse does next.
  SDL_Event release = testsupport::MouseEvent(SDL_MOUSEBUTTONUP, mouse.fElsewhere);
  SDL_PushEvent(&release);
  Point where;
  UInt16 tracked = 0;
  ::TrackMouseLocation(&where, &tracked);
  EXPECT_EQ(tracked, kMouseTrackingMouseUp);

  EXPECT_EQ(chosen, 0) << "a click on the sky chooses nothing";
  EXPECT_EQ(strip->GetOpenDropdown(), nullptr) << "and takes the menu down";
  ASSERT_EQ(mouse.fMenu, go) << "the Go menu was up while the mouse was tracked";
  ASSERT_EQ(mouse.fItems.size(), std::size_t(go->CountItems()));

  // Drawn: a light menu, not a black box, and every item with text in its own row band;
  // a separator holds its line and no text.
  int light = 0;
  for (const RowInk& row : mouse.fRows) light += row.light;
  EXPECT_GT(light, int(mouse.fRows.size()) * 60) << "the dropdown's background is drawn";
  for (SInt16 item = 1; item <= go->CountItems(); ++item) {
    const auto [top, bottom] = mouse.fItems[item - 1];
    int ink = 0;
    for (SInt16 y = top; y < bottom && y < SInt16(mouse.fRows.size()); ++y) ink += mouse.fRows[y].dark;
    if (go->IsSeparator(item))
      EXPECT_LT(ink, 400) << "separator " << item;
    else
      EXPECT_GT(ink, 40) << "the text of item " << item << " (" << go->GetItemText(item) << ")";
  }
}

constexpr CommandT kAllLabels = 5110;
constexpr CommandT kStarLabels = 5121;

struct Status {
  bool enabled = false;
  UInt16 mark = noMark;
  std::string name;
};

Status StatusOf(LCommander* target, CommandT command) {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = noMark;
  Str255 name = {0};
  target->ProcessCommandStatus(command, enabled, usesMark, mark, name);
  return {bool(enabled), usesMark ? mark : UInt16(noMark), std::string(reinterpret_cast<const char*>(name + 1), name[0])};
}

// The L key as the sky view receives it.
void PressL(TScene* scene) {
  EventRecord key{};
  key.what = keyDown;
  key.message = 'l';
  scene->HandleKeyPress(key);
}

TEST_F(MenuStripStartUp, TheLabelsMenuAndTheLKeySwitchTheNamesOfTheSkyWindow) {
  if (!StartedUp()) return;
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  LCommander::SwitchTarget(scene);
  LMenu* labels = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Labels);
  ASSERT_NE(labels, nullptr);

  // The menu is live: the sky window's situation answers for its layers' labels, which
  // start off (the factory settings).
  fApp->UpdateMenus();
  EXPECT_TRUE(labels->IsItemEnabled(0)) << "the Labels title is not greyed";
  const SInt16 stars = labels->IndexFromCommand(kStarLabels);
  ASSERT_GT(stars, 0);
  EXPECT_TRUE(labels->IsItemEnabled(stars));
  EXPECT_EQ(StatusOf(scene, kStarLabels).mark, noMark);
  const Status all = StatusOf(scene, kAllLabels);
  EXPECT_TRUE(all.enabled);
  EXPECT_EQ(all.name, "Show All Labels");

  // Stars, as the menu sends it to the sky window, names the stars.
  ASSERT_TRUE(scene->ProcessCommand(kStarLabels));
  EXPECT_EQ(StatusOf(scene, kStarLabels).mark, checkMark) << "the star labels are on";
  // The item says what its check mark says: the labels are shown.
  EXPECT_EQ(StatusOf(scene, kAllLabels).name, "Show All Labels");
  EXPECT_EQ(StatusOf(scene, kAllLabels).mark, checkMark);

  // L: every label set goes the other way from the star labels, as one undoable change.
  PressL(scene);
  EXPECT_EQ(StatusOf(scene, kStarLabels).mark, noMark);
  PressL(scene);
  EXPECT_EQ(StatusOf(scene, kStarLabels).mark, checkMark);
  for (SInt16 item = 1; item <= labels->CountItems(); ++item) {
    const CommandT command = labels->CommandFromIndex(item);
    if (command == 0 || command == kAllLabels) continue;
    const Status status = StatusOf(scene, command);
    if (status.enabled) {
      EXPECT_EQ(status.mark, checkMark) << labels->GetItemText(item) << " labels are on";
    }
  }
  ASSERT_TRUE(scene->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_EQ(StatusOf(scene, kStarLabels).mark, noMark) << "undone in one step";
}

TEST_F(MenuStripStartUp, WhileAFindFieldHasTheKeysTheSkysMenusStayLive) {
  if (!StartedUp()) return;
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  constexpr CommandT kFindTab = 4004;      // the Find tab of the sky window's side panels
  constexpr CommandT kFindWindow = 4960;   // Edit > Find..., the find window
  for (CommandT opener : {kFindTab, kFindWindow}) {
    SCOPED_TRACE(opener == kFindTab ? "the Find tab" : "the find window");
    LCommander::SwitchTarget(scene);
    ASSERT_TRUE(scene->ProcessCommand(opener));
    for (int i = 0; i < 20; ++i) RunEventLoopOnce(0.01);
    LCommander* target = LCommander::GetTarget();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(dynamic_cast<LEditText*>(target), nullptr) << "a find field has the keys";
    // The menus the sky answers for: the Labels menu and View > Guides, with their items.
    fApp->UpdateMenus();
    LMenu* labels = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Labels);
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(labels->IsItemEnabled(0)) << "the Labels title is not greyed";
    EXPECT_TRUE(StatusOf(target, kAllLabels).enabled);
    EXPECT_TRUE(StatusOf(target, kStarLabels).enabled);
    // View > Guides > Equatorial > Grid and Local > Grid.
    EXPECT_TRUE(StatusOf(target, 5032).enabled);
    EXPECT_TRUE(StatusOf(target, 5022).enabled);
    // Chosen there, Show All Labels switches the sky's labels.
    const UInt16 before = StatusOf(scene, kStarLabels).mark;
    ASSERT_TRUE(target->ProcessCommand(kAllLabels));
    EXPECT_NE(StatusOf(scene, kStarLabels).mark, before);
    EXPECT_EQ(LCommander::GetTarget(), target) << "the field keeps the keys";
  }
}

// Notes sits in the File menu and Go To in the Go menu; chosen there with the sky window
// as the target, each opens its dialog over that window.
template <class Dialog>
Dialog* ShownDialog() {
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* dialog = dynamic_cast<Dialog*>(window)) return dialog;
  return nullptr;
}

TEST_F(MenuStripStartUp, NotesInTheFileMenuAndGoToInTheGoMenuOpenTheirDialogs) {
  if (!StartedUp()) return;
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LCommander::SwitchTarget(document->GetScene());
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();

  struct Case {
    SInt16 menuID;
    CommandT command;
    const char* text;  // Mac Roman
    LWindow* (*shown)();
  };
  const Case kCases[] = {
      {MENU_File, 4050, "Notes\xC9", [] { return static_cast<LWindow*>(ShownDialog<TEditNotesDialog>()); }},
      {MENU_Go, 4015, "Go To\xC9", [] { return static_cast<LWindow*>(ShownDialog<TGotoDialog>()); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    LMenu* menu = bar->FetchMenu(c.menuID);
    ASSERT_NE(menu, nullptr);
    const SInt16 item = menu->IndexFromCommand(c.command);
    ASSERT_GT(item, 0) << "the menu holds the command";
    EXPECT_EQ(menu->GetItemText(item), c.text);
    LCarbonApp::UpdateMenuEnabling(menu);
    EXPECT_TRUE(menu->IsItemEnabled(item));
    ASSERT_EQ(c.shown(), nullptr);
    // What the application does with a chosen item: its command to the target.
    LCommander* target = LCommander::GetTarget();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->ProcessCommand(menu->CommandFromIndex(item)));
    LWindow* dialog = c.shown();
    ASSERT_NE(dialog, nullptr) << "choosing the item opens the dialog";
    EXPECT_TRUE(dialog->IsVisible());
    dialog->DoClose();
  }
}

}  // namespace

// Moves onto an item of the strip's open menu the first time the menu waits for the mouse.
class HoveringMouse : public testsupport::ScriptedMouse {
 public:
  HoveringMouse(LMenuStrip* strip, SInt16 item) : fStrip(strip), fItem(item) {}
  void* NoteFocusView() override {
    if (!fMoved) {
      fMoved = true;
      if (LMenuDropdown* open = fStrip->GetOpenDropdown()) {
        SInt16 top = 0, bottom = 0;
        open->ItemBounds(fItem, top, bottom);
        const Point onItem = testsupport::ToGlobal(open, Point{SInt16((top + bottom) / 2), 30});
        fSteps.push_back(testsupport::MouseEvent(SDL_MOUSEMOTION, onItem));
        fLastH = onItem.h;
        fLastV = onItem.v;
      }
    }
    return ScriptedMouse::NoteFocusView();
  }

  LMenuStrip* fStrip;
  SInt16 fItem;
  bool fMoved = false;
};

TEST_F(MenuStripStartUp, AnItemWithASubmenuOpensItBesideTheOpenMenu) {
  if (!StartedUp()) return;
  fApp->InstallEventHandlers();  // the menus are brought up to date through the menu events
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetScene()->GetWindow();
  LMenuStrip* strip = LMenuStrip::FindStrip(window);
  ASSERT_NE(strip, nullptr);

  // The first enabled hierarchical item of the bar's menus, past the menu's first few items
  // (where a submenu is furthest from the title).
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  LMenu* menu = nullptr;
  LMenu* submenu = nullptr;
  SInt16 item = 0;
  for (LMenu* candidate : bar->GetMenus()) {
    for (SInt16 i = candidate->CountItems(); i >= 1 && submenu == nullptr; --i) {
      if (candidate->GetSubmenuID(i) == 0) continue;
      LMenu* hung = candidate->GetItemSubmenu(i);
      if (hung == nullptr) hung = bar->FetchMenu(candidate->GetSubmenuID(i));
      if (hung == nullptr || hung->CountItems() == 0) continue;
      menu = candidate, submenu = hung, item = i;
    }
    if (submenu != nullptr) break;
  }
  ASSERT_NE(submenu, nullptr) << "some menu of the bar has a submenu";

  // The submenu is left without a choice (its items' commands are other tests' business);
  // the strip's menu must be still open below it.
  // Its items left greyed since the bar was made: opening it asks the target for their status.
  LCarbonApp::UpdateMenuEnabling(submenu);
  std::vector<bool> expected;
  for (SInt16 i = 1; i <= submenu->CountItems(); ++i) expected.push_back(submenu->IsItemEnabled(i));
  ASSERT_NE(std::count(expected.begin(), expected.end(), true), 0) << "a submenu with an enabled item";
  for (SInt16 i = 1; i <= submenu->CountItems(); ++i)
    if (submenu->CommandFromIndex(i) != 0) submenu->DisableItem(i);
  std::vector<bool> shownEnabled;
  LMenu* asked = nullptr;
  bool stripMenuOpen = false;
  UPopUpMenus::SetScriptedAnswer([&](LMenu* shown, Point, SInt16) {
    asked = shown;
    stripMenuOpen = strip->GetOpenDropdown() != nullptr;
    for (SInt16 i = 1; i <= shown->CountItems(); ++i) shownEnabled.push_back(shown->IsItemEnabled(i));
    return SInt32(0);
  });
  HoveringMouse mouse(strip, item);
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  const SInt16 chosen = strip->TrackMenu(menu, 0);
  gOS.SetHooks(saved);
  UPopUpMenus::SetScriptedAnswer(nullptr);

  EXPECT_EQ(asked, submenu) << "item " << item << " (" << menu->GetItemText(item) << ") opens its submenu";
  EXPECT_TRUE(stripMenuOpen) << "beside the open menu";
  EXPECT_EQ(shownEnabled, expected) << "the submenu's items as the target has them when it opens";
  EXPECT_EQ(chosen, 0) << "nothing chosen there, nothing sent";
  EXPECT_EQ(strip->GetOpenDropdown(), nullptr) << "and leaving the submenu takes the menu down";
}

// A menu two levels below the strip's (View ▸ Guides ▸ Equatorial) opens inside the tracking
// of the one above it; its marks must say which parts of the guide are shown as it opens.
TEST_F(MenuStripStartUp, AGuideMenuBelowTheGuidesMenuMarksThePartsShown) {
  if (!StartedUp()) return;
  fApp->InstallEventHandlers();
  fApp->MakeMenuBar();
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetScene()->GetWindow();
  LMenuStrip* strip = LMenuStrip::FindStrip(window);
  ASSERT_NE(strip, nullptr);
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  LMenu* view = bar->FetchMenu(MENU_View);
  ASSERT_NE(view, nullptr);
  auto submenuOf = [bar](LMenu* menu, SInt16 i) -> LMenu* {
    if (menu->GetSubmenuID(i) == 0) return nullptr;
    if (LMenu* hung = menu->GetItemSubmenu(i)) return hung;
    return bar->FetchMenu(menu->GetSubmenuID(i));
  };
  // The Guides item is the one whose submenu holds a submenu with the equatorial commands.
  constexpr CommandT kEquatorialEquator = 5030, kEquatorialGrid = 5032;
  SInt16 guidesItem = 0;
  LMenu* equatorial = nullptr;
  for (SInt16 i = 1; i <= view->CountItems() && equatorial == nullptr; ++i) {
    LMenu* guides = submenuOf(view, i);
    if (guides == nullptr) continue;
    for (SInt16 j = 1; j <= guides->CountItems(); ++j)
      if (LMenu* below = submenuOf(guides, j); below != nullptr && below->IndexFromCommand(kEquatorialEquator) > 0) {
        equatorial = below;
        guidesItem = i;
        break;
      }
  }
  ASSERT_NE(equatorial, nullptr) << "View ▸ Guides ▸ Equatorial";
  const SInt16 equatorItem = equatorial->IndexFromCommand(kEquatorialEquator);
  const SInt16 gridItem = equatorial->IndexFromCommand(kEquatorialGrid);

  struct Case {
    bool equatorShown;
    UInt16 equatorMark;
  };
  for (const Case c : {Case{true, UInt16(checkMark)}, Case{false, UInt16(noMark)}}) {
    // The user's change from elsewhere (the options panel, a key), not through this menu.
    auto* equatorialOptions = dynamic_cast<TGuideOptionsBase*>(document->GetSituation()->FindLayer(5000)->GetOptions());
    ASSERT_NE(equatorialOptions, nullptr);
    if (equatorialOptions->fEquator.GetBoolean() != c.equatorShown)
      ASSERT_TRUE(document->GetSituation()->ObeyCommand(kEquatorialEquator, nullptr));
    // What the menu showed the last time it opened.
    equatorial->SetItemMark(equatorItem, c.equatorShown ? noMark : checkMark);
    equatorial->SetItemMark(gridItem, checkMark);
    UInt16 shownEquator = 0xFFFF, shownGrid = 0xFFFF;
    UPopUpMenus::SetScriptedAnswer([&](LMenu*, Point, SInt16) {
      shownEquator = equatorial->GetItemMark(equatorItem);
      shownGrid = equatorial->GetItemMark(gridItem);
      return SInt32(0);
    });
    HoveringMouse mouse(strip, guidesItem);
    TOstrelOSHooks* saved = gOS.GetHooks();
    gOS.SetHooks(&mouse);
    strip->TrackMenu(view, 0);
    gOS.SetHooks(saved);
    UPopUpMenus::SetScriptedAnswer(nullptr);
    EXPECT_EQ(shownEquator, c.equatorMark) << "Celestial Equator, shown " << c.equatorShown;
    EXPECT_EQ(shownGrid, equatorialOptions->fGrid.GetBoolean() ? UInt16(checkMark) : UInt16(noMark)) << "Grid";
  }
}
