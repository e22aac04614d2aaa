// What the editions do with a new document's sky window: the desktop editions restore the
// saved rectangle or zoom, the render machines go full screen by the number of displays; and
// the dome controller keeps its panel sizes when the document goes.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/TBaseWindow.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LMultiPanelView.h"
#include "framework/LPopupButton.h"
#include "framework/PopUpMenus.h"
#include "scene/TScene.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TPanel.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "foundation/system/TOstrelOS.h"
#include "tests/support/ui/ScriptedMouse.h"
#include <SDL.h>
#include "render/LCommander.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

class EditionSkyWindows : public ApplicationTest {
 protected:
  EditionSkyWindows() : ApplicationTest("edition-sky-windows") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    // The scratch data folder is gone: later tests must not find it cached.
    UOptions::ForgetFolders();
  }

  // Starts the application as the edition and opens one document.
  TCorvantisDoc* Open(char edition, bool restore, const QDRect& saved = QDRect{}) {
    // The application before goes as the fixture's tear-down would take it.
    ReplaceApplicationAs(edition);
    fApp->Initialize();
    TPreferences& preferences = fApp->GetPreferences();
    preferences.restoreSkyWindowPosition = restore;
    preferences.skyWindowPosition.fRect = saved;
    fApp->MakeNewDocument();
    return TCorvantisDoc::GetDocuments().empty() ? nullptr : TCorvantisDoc::GetDocuments().back();
  }
};

TEST_F(EditionSkyWindows, ADesktopSkyWindowTakesTheSavedRectangleOnlyWhenAskedElseItIsZoomed) {
  if (!StartedUp()) return;
  const QDRect saved{120, 90, 520, 730};
  TCorvantisDoc* document = Open('p', true, saved);
  ASSERT_NE(document, nullptr);
  Rect content;
  document->GetWindow()->GetContentRect(content);
  EXPECT_EQ(content.top, saved.top);
  EXPECT_EQ(content.left, saved.left);
  EXPECT_EQ(content.bottom, saved.bottom);
  EXPECT_EQ(content.right, saved.right);
  EXPECT_FALSE(document->GetWindow()->IsZoomed());

  document = Open('p', false, saved);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->GetWindow()->IsZoomed());
}

TEST_F(EditionSkyWindows, TheRenderMachinesGoFullScreenByTheNumberOfDisplays) {
  if (!StartedUp()) return;
  // Edition, state with one display; with more the second display's state.
  const std::pair<char, SInt32> cases[] = {{'s', TBaseWindow::kFullScreenNoMenuBar}, {'m', TBaseWindow::kWindowed}};
  for (const auto& [edition, oneDisplay] : cases) {
    SCOPED_TRACE(edition);
    TCorvantisDoc* document = Open(edition, false);
    ASSERT_NE(document, nullptr);
    auto* window = dynamic_cast<TBaseWindow*>(document->GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    // Counted once the window system is up, as the set-up counted them.
    const bool one = TBaseWindow::CountMonitors() == 1;
    EXPECT_EQ(window->GetScreenState(), one ? oneDisplay : SInt32(TBaseWindow::kFullScreenSecondDisplay));
  }
}

// The dome controller's four panel areas: the first two side by side, the third and fourth
// in the strip above the sky. Dragging a divider is SetLeftViewSize, as the drag ends.
TDividerControl* Divider(LWindow* window, PaneIDT id) { return dynamic_cast<TDividerControl*>(window->FindPaneByID(id)); }

SInt16 Width(LWindow* window, PaneIDT id) {
  SDimension16 size;
  window->FindPaneByID(id)->GetFrameSize(size);
  return size.width;
}

// A desktop sky window keeps its panels' widths when its document goes: the strip dragged to
// a new width gives every tab that width, the preferences keep it per panel, and the next
// window's panels open at it; the events panel always opens at 360 pixels.
TEST_F(EditionSkyWindows, ADesktopWindowsPanelsOpenAtTheWidthsTheLastWindowKept) {
  if (!StartedUp()) return;
  TCorvantisDoc* document = Open('p', false);
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* divider = Divider(window, 'Divi');
  auto* find = dynamic_cast<TPanel*>(window->FindPaneByID('Find'));
  ASSERT_NE(divider, nullptr);
  ASSERT_NE(find, nullptr);
  ASSERT_NE(find->GetTabButton(), nullptr);
  // The divider dragged 114 pixels right, through the event queue.
  const SInt16 before = divider->GetLeftViewSize();
  testsupport::ScriptedMouse mouse;
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  const Point press{SInt16(200), SInt16(4)};
  const bool dragged = mouse.Drag(divider, press, {Point{200, 60}, Point{200, 118}});
  gOS.SetHooks(saved);
  ASSERT_TRUE(dragged);
  const SInt16 after = divider->GetLeftViewSize();
  ASSERT_EQ(after, before + 114);
  const UInt16 panelWidth = find->GetTabButton()->GetPanelSize();
  ASSERT_GT(panelWidth, 0u);
  delete document;
  const TPreferences& preferences = fApp->GetPreferences();
  EXPECT_EQ(preferences.sidePanelWidth, after);
  for (SInt16 kept : {preferences.panelSizeFind, preferences.panelSizeOpti, preferences.panelSizeInfP,
                      preferences.panelSizePlan, preferences.panelSizeGoPl, preferences.panelSizeClnd})
    EXPECT_EQ(kept, SInt16(panelWidth));

  fApp->MakeNewDocument();
  ASSERT_FALSE(TCorvantisDoc::GetDocuments().empty());
  LWindow* next = TCorvantisDoc::GetDocuments().back()->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(next->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  for (PaneIDT id : {'Find', 'Opti', 'neoP', 'GoPl'}) {
    auto* panel = dynamic_cast<TPanel*>(next->FindPaneByID(id));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTabButton()->GetPanelSize(), panelWidth);
  }
}

// Each desktop edition's sky window has its side-panel strip with the edition's tabs, in order.
TEST_F(EditionSkyWindows, EachDesktopEditionsWindowHasItsOwnSidePanels) {
  if (!StartedUp()) return;
  struct Case {
    char edition;
    std::vector<std::string> tabs;  // without the tabs whose data the test's data folder lacks
  };
  const Case cases[] = {
      {'p', {"Find", "Options", "Favourites", "Info", "Lessons", "Calendar", "Events", "Planner", "Solar Weather",
             "Field of View", "Telescope", "Scope"}},
      {'l', {"Find", "Options", "Favourites", "Info", "Lessons", "Calendar", "Events", "Planner", "Solar Weather",
             "Field of View", "Telescope", "Scope"}},
      {'k', {"Find", "Lessons", "Info", "Events", "Telescope", "Scope"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    TCorvantisDoc* document = Open(c.edition, false);
    ASSERT_NE(document, nullptr);
    auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
    ASSERT_NE(tabs, nullptr) << "a strip of side panels";
    std::vector<std::string> titles;
    for (SInt32 i = 1; i <= tabs->GetTabButtonCount(); ++i) {
      Str255 title;
      tabs->GetTabButtonByIndex(i)->GetDescriptor(title);
      titles.push_back(ToStdString(LStr255(title)));
    }
    EXPECT_EQ(titles, c.tabs);
  }
}

// The basic edition leaves out a tab whose data the data folder lacks, and has no planner or
// telescope.
TEST_F(EditionSkyWindows, TheBasicEditionsTabsFollowTheDataItHas) {
  if (!StartedUp()) return;
  TCorvantisDoc* document = Open('y', false);
  ASSERT_NE(document, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  std::vector<std::string> titles;
  for (SInt32 i = 1; i <= tabs->GetTabButtonCount(); ++i) {
    Str255 title;
    tabs->GetTabButtonByIndex(i)->GetDescriptor(title);
    titles.push_back(ToStdString(LStr255(title)));
  }
  const TProduct* edition = TProduct::GetProduct(true);
  std::vector<std::string> expected{"Find", "Options", "Favourites", "Info", "Lessons"};
  if (edition->HasCalendarsData()) expected.push_back("Calendar");
  if (edition->HasEventsData()) expected.push_back("Events");
  if (edition->HasGlimmerfeedImages()) expected.push_back("Solar Weather");
  if (edition->HasDefaultFOVData()) expected.push_back("Field of View");
  EXPECT_EQ(titles, expected);
}

// The smaller dome controllers' windows have the desktop's strip of side panels, without the
// calendar, planner and telescope; the field-of-view indicators only where the edition allows
// them, and the tabs that need data only with it.
TEST_F(EditionSkyWindows, TheSmallerDomeControllersHaveSidePanels) {
  if (!StartedUp()) return;
  for (char edition : {'g', 'o'}) {
    SCOPED_TRACE(edition);
    TCorvantisDoc* document = Open(edition, false);
    ASSERT_NE(document, nullptr);
    auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
    ASSERT_NE(tabs, nullptr) << "a strip of side panels";
    std::vector<std::string> titles;
    for (SInt32 i = 1; i <= tabs->GetTabButtonCount(); ++i) {
      Str255 title;
      tabs->GetTabButtonByIndex(i)->GetDescriptor(title);
      titles.push_back(ToStdString(LStr255(title)));
    }
    const TProduct* profile = TProduct::GetProduct(true);
    std::vector<std::string> expected{"Find", "Options", "Favourites", "Info", "Lessons"};
    if (profile->HasEventsData()) expected.push_back("Events");
    if (profile->HasGlimmerfeedImages()) expected.push_back("Solar Weather");
    if (profile->AllowFOVIndicators() && profile->HasDefaultFOVData()) expected.push_back("Field of View");
    EXPECT_EQ(titles, expected);
  }
}

TEST_F(EditionSkyWindows, TheDomeControllerKeepsItsPanelSizesAndSkipsTheTopStripWhenItIsCollapsed) {
  if (!StartedUp()) return;
  // Height of the top strip 'RigT'; whether its height and the third area's width are kept.
  for (const auto& [stripHeight, kept] : {std::pair<SInt16, bool>{0, false}, {150, true}}) {
    SCOPED_TRACE(stripHeight);
    TCorvantisDoc* document = Open('d', false);
    ASSERT_NE(document, nullptr);
    LWindow* window = document->GetWindow();
    for (PaneIDT id : {'Pop1', 'Pop2', 'Pop3', 'Pop4', 'Mul1', 'Mul2', 'Mul3', 'Mul4', 'RigT'})
      ASSERT_NE(window->FindPaneByID(id), nullptr) << std::string{char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
    for (PaneIDT id : {'dOne', 'dTwo', 'dThr', 'RigD'}) ASSERT_NE(Divider(window, id), nullptr);
    dynamic_cast<LControl*>(window->FindPaneByID('Pop1'))->SetValue(3);
    dynamic_cast<LControl*>(window->FindPaneByID('Pop3'))->SetValue(2);
    Divider(window, 'dOne')->SetLeftViewSize(230, false);
    Divider(window, 'dTwo')->SetLeftViewSize(0, false);  // the second area closed: its width is not kept
    Divider(window, 'RigD')->SetLeftViewSize(stripHeight, false);
    Divider(window, 'dThr')->SetLeftViewSize(220, false);
    TPreferences& preferences = fApp->GetPreferences();
    preferences.dividerTwo = 77;
    preferences.dividerRight = 66;
    preferences.dividerThree = 55;
    delete document;
    EXPECT_EQ(preferences.popupPaneSize1, 3);
    EXPECT_EQ(preferences.dividerOne, 230);
    EXPECT_EQ(preferences.dividerTwo, 77);
    EXPECT_EQ(preferences.popupPaneSize3, 2);
    EXPECT_EQ(preferences.dividerRight, kept ? 150 : 66);
    EXPECT_EQ(preferences.dividerThree, kept ? 220 : 55);
  }
}

// A new dome controller's four panel areas open on four different panels, the two of the top
// strip included; each chooser's open menu ticks the panel its area shows, and each of its
// items shows the panel it names (the favourites only in the first area, which has them).
TEST_F(EditionSkyWindows, TheDomeControllersAreasOpenOnDifferentPanelsAndTheirChoosersTickThem) {
  if (!StartedUp()) return;
  TCorvantisDoc* document = Open('d', false);
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  // The panels' layouts and the chooser items that name them; the favourites are made in code.
  const std::map<ResIDT, std::string> kTitles = {
      {903, "Find"},   {913, "Planner"}, {915, "Field of View"}, {926, "Calendar"},     {950, "Events"},
      {904, "Info"},   {917, "Solar Weather"}, {925, "Lessons"}, {1030, "Scope"}, {1031, "Telescope"}, {0, "Favourites"}};
  std::set<std::string> shownTitles;
  for (const char* pop : {"Pop1", "Pop2", "Pop3", "Pop4"}) {
    SCOPED_TRACE(pop);
    const PaneIDT chooserID = PaneIDT(pop[0]) << 24 | PaneIDT(pop[1]) << 16 | PaneIDT(pop[2]) << 8 | PaneIDT(pop[3]);
    const PaneIDT panelsID = PaneIDT('M') << 24 | PaneIDT('u') << 16 | PaneIDT('l') << 8 | PaneIDT(pop[3]);
    auto* chooser = dynamic_cast<LPopupButton*>(window->FindPaneByID(chooserID));
    auto* panels = dynamic_cast<LMultiPanelView*>(window->FindPaneByID(panelsID));
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(panels, nullptr);
    ASSERT_NE(panels->GetCurrentPanel(), nullptr);
    const auto title = kTitles.find(panels->GetPanelLayoutID(panels->GetCurrentIndex()));
    ASSERT_NE(title, kTitles.end());
    EXPECT_TRUE(shownTitles.insert(title->second).second) << title->second << " shown twice";
    std::vector<std::string> ticked;
    UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
      for (SInt16 i = 1; i <= menu->CountItems(); ++i)
        if (menu->GetItemMark(i) != 0) ticked.push_back(menu->GetItemText(i));
      return 0;  // dismissed
    });
    SMouseDownEvent down;
    chooser->ClickSelf(down);
    UPopUpMenus::SetScriptedAnswer(nullptr);
    EXPECT_EQ(ticked, std::vector<std::string>{title->second});
    // Every item of the chooser shows the panel it names.
    for (SInt16 item = 1; item <= chooser->CountMenuItems(); ++item) {
      UPopUpMenus::SetScriptedAnswer(
          [item](LMenu* menu, Point, SInt16) { return UPopUpMenus::MakeAnswer(menu->GetMenuID(), item); });
      chooser->ClickSelf(down);
      UPopUpMenus::SetScriptedAnswer(nullptr);
      const auto shown = kTitles.find(panels->GetPanelLayoutID(panels->GetCurrentIndex()));
      ASSERT_NE(shown, kTitles.end());
      EXPECT_EQ(shown->second, chooser->GetMenu()->GetItemText(item)) << "item " << item;
    }
  }
}

// View > Hide Controls on the dome controller: the first two areas and the top strip close
// (their sizes kept in the preferences, their dividers disabled); Show Controls opens them
// again at the sizes they had, the sky back where it was.
TEST_F(EditionSkyWindows, TheDomeControllerHidesItsPanelAreasAndBringsThemBackAtTheirSizes) {
  if (!StartedUp()) return;
  ReplaceApplicationAs('d');
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  LWindow* window = scene->GetWindow();
  Divider(window, 'dOne')->SetLeftViewSize(240, false);
  Divider(window, 'dTwo')->SetLeftViewSize(180, false);
  Divider(window, 'RigD')->SetLeftViewSize(120, false);
  Divider(window, 'dThr')->SetLeftViewSize(210, false);
  const SInt32 skyLeft = scene->GetPortLocation().h, skyTop = scene->GetPortLocation().v;
  TProduct* edition = TProduct::GetProduct(true);
  ASSERT_TRUE(edition->IsUIVisible(window));

  LCommander::SwitchTarget(scene);
  SInt16 item = 0;
  ASSERT_NE(testsupport::FindMenuItem(4491, item, true), nullptr) << "View > Hide Controls";
  testsupport::ChooseMenuItem(4491);
  EXPECT_FALSE(edition->IsUIVisible(window));
  for (PaneIDT id : {'Pan1', 'Pan2', 'RigT'}) EXPECT_FALSE(window->FindPaneByID(id)->IsVisible());
  for (PaneIDT id : {'dOne', 'dTwo', 'RigD'}) EXPECT_FALSE(Divider(window, id)->IsEnabled());
  EXPECT_LT(scene->GetPortLocation().h, skyLeft);
  EXPECT_LT(scene->GetPortLocation().v, skyTop);
  const TPreferences& preferences = fApp->GetPreferences();
  EXPECT_EQ(preferences.dividerOne, 240);
  EXPECT_EQ(preferences.dividerTwo, 180);
  EXPECT_EQ(preferences.dividerRight, 120);
  EXPECT_EQ(preferences.dividerThree, 210);

  testsupport::ChooseMenuItem(4491);
  EXPECT_TRUE(edition->IsUIVisible(window));
  for (PaneIDT id : {'dOne', 'dTwo', 'RigD'}) EXPECT_TRUE(Divider(window, id)->IsEnabled());
  EXPECT_EQ(Divider(window, 'dOne')->GetLeftViewSize(), 240);
  EXPECT_EQ(Divider(window, 'dTwo')->GetLeftViewSize(), 180);
  EXPECT_EQ(Divider(window, 'RigD')->GetLeftViewSize(), 120);
  EXPECT_EQ(Divider(window, 'dTwo')->GetRestoreSize(), 180);
  EXPECT_EQ(Width(window, 'Mul1'), 240);
  EXPECT_EQ(scene->GetPortLocation().h, skyLeft);
  EXPECT_EQ(scene->GetPortLocation().v, skyTop);
}

}  // namespace
