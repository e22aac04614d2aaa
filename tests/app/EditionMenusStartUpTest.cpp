// The commands a user reaches through each edition's menu bar: the program started as the
// edition, the target chain asked for each command's status, and an item of the bar (or of
// one of its submenus) expected for every command the edition enables. Then, in the Cobalt
// edition, items chosen as a click chooses them, and what they changed read back: the
// Window menu's windows, the screen arrangements, the log markers, the about-plug-ins item.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/TBaseWindow.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LPopupButton.h"
#include "framework/MenuIDs.h"
#include "document/TSituation.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageSelection.h"
#include "selection/TSpotSelection.h"
#include "foundation/geometry/TPolar.h"
#include "layers/images/editor/TImageEditor.h"
#include "foundation/system/TMessage.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "presentation/TDomeNetworkSettings.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

class EditionMenus : public ApplicationTest {
 protected:
  EditionMenus() : ApplicationTest("edition-menus") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    // What a dome edition's start set up goes with it.
    SetDomeNetworkSettings(TDomeNetworkSettings());
    TPreferenceDialog::ForgetLumenvaultPlanetShaderPref();
    delete TPreferenceDialog::sServerPrefs;
    TPreferenceDialog::sServerPrefs = nullptr;
    UOptions::ForgetFolders();
  }

  // Starts the program as the edition, as its entry does (event handling, menu bar, the
  // application, its first window); answers the scene of that window.
  TScene* StartAs(char edition) {
    TLHList* registry = fApp->GetLayerHandlerList();
    fApp.reset();
    TLHList::SetApplicationRegistry(nullptr);
    delete registry;
    TProduct::SetProduct(MakeEditionProfile(edition).release());
    AnswerTheHomeQuestion();
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
    fApp->InstallEventHandlers();
    fApp->MakeMenuBar();
    fApp->Initialize();
    // A dome edition's machine listens where the system lets it.
    fApp->GetPreferences().renderServerPort = 0;
    fApp->GetPreferences().remoteServerPort = 0;
    fApp->StartUp();
    RunEventLoopFor(0);
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    return document != nullptr ? document->GetScene() : nullptr;
  }

  static bool Enabled(CommandT command) {
    LCommander* target = LCommander::GetTarget();
    if (target == nullptr) return false;
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    target->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }

  static std::string ItemText(CommandT command) {
    SInt16 item = 0;
    LMenu* menu = testsupport::FindMenuItem(command, item);
    return menu != nullptr ? menu->GetItemText(item) : std::string();
  }
};

// The commands of the menus other than View: the online services, the screen arrangements,
// exports and recording, slides and movies, star-chunk downloads, the observing log, the
// telescope, the program's windows, favourites and the Go menu, render machines, help,
// location, data files and the internet preferences.
constexpr CommandT kMenuCommands[] = {8019, 8002, 8100, 8101, 8102, 8105, 7919, 8010, 8060, 8061, 8040, 8041,
                                      4512, 7900, 8008, 8200, 8201, 8202, 8203, 8204, 8205, 8206, 8207, 4530,
                                      4532, 4006, 8021, 7916, 6132, 8057, 8015, 4002, 4024, 9005, 4550, 4518};

class EditionMenuItems : public EditionMenus, public ::testing::WithParamInterface<char> {};

TEST_P(EditionMenuItems, EveryCommandTheEditionEnablesHasAnItemInItsMenuBar) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs(GetParam()), nullptr);
  ASSERT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
  // The edition's debug menu, which outside the dome editions only the developer switch
  // puts in the bar: its items are the developers' way in.
  std::unique_ptr<LMenu> debug;
  if (MENU_Debug != kNoMenuID && LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Debug) == nullptr)
    debug.reset(LMenu::FromResource(MENU_Debug));
  for (CommandT command : kMenuCommands) {
    if (!Enabled(command)) continue;
    SInt16 item = 0;
    if (testsupport::FindMenuItem(command, item) != nullptr) continue;
    EXPECT_TRUE(debug != nullptr && debug->IndexFromCommand(command) > 0) << "no item sends command " << command;
  }
  // Without a telescope plug-in the telescope's items are there, greyed.
  for (CommandT command = 8200; command <= 8207; ++command) {
    SInt16 item = 0;
    LMenu* menu = testsupport::FindMenuItem(command, item);
    ASSERT_NE(menu, nullptr) << command;
    EXPECT_FALSE(menu->IsItemEnabled(item)) << command;
  }
}

// What every item of the bar and its submenus reads once the target chain has given each its
// status: no other platform's mnemonic marker ("Show &Graph"), no name placeholder left unfilled
// ("Add Image around *"), and no blank line that is not a separator.
TEST_P(EditionMenuItems, EveryItemReadsAsPlainTextWithNothingLeftToFillIn) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs(GetParam()), nullptr);
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  ASSERT_NE(bar, nullptr);
  for (LMenu* menu : testsupport::MenusOfTheBar()) {
    for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
      if (menu->IsSeparator(item)) continue;
      const std::string text = menu->GetItemText(item);
      const std::string where = "menu " + std::to_string(menu->GetMenuID()) + " item " + std::to_string(item) +
                                " (command " + std::to_string(menu->CommandFromIndex(item)) + "): \"" + text + "\"";
      EXPECT_FALSE(text.empty()) << where;
      const size_t amp = text.find('&');
      EXPECT_TRUE(amp == std::string::npos || (amp + 1 < text.size() && text[amp + 1] == ' ')) << where;
      EXPECT_EQ(text.find('*'), std::string::npos) << where;
    }
  }
  // The Themes menu, opened as the bar opens it, checks the theme the windows are drawn in.
  if (LMenu* themes = MENU_Themes != kNoMenuID ? bar->FetchMenu(MENU_Themes) : nullptr;
      themes != nullptr && themes->CountItems() > 0) {
    LCarbonApp::UpdateMenuEnabling(themes);
    int marked = 0;
    for (SInt16 item = 1; item <= themes->CountItems(); ++item) marked += themes->GetItemMark(item) != 0 ? 1 : 0;
    EXPECT_EQ(marked, 1) << "themes checked";
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionMenuItems, ::testing::Values('y', 'p', 'l', 'k', 'i', 'a', 's', 'm', 'd', 'g', 'o'));

// The asterism groups the shipped data holds (the first two group commands) are items of
// View > Constellations in the editions without layer menus too; choosing one switches the
// figures on and checks it.
class EditionAsterismGroups : public EditionMenus, public ::testing::WithParamInterface<char> {};

TEST_P(EditionAsterismGroups, TheConstellationsMenuListsTheGroupsAndChoosingOneShowsItsFigures) {
  if (!StartedUp()) return;
  TakeTheWholeDataFolder();
  if (HasFatalFailure()) return;
  ASSERT_NE(StartAs(GetParam()), nullptr);
  auto mark = [](CommandT command) {
    SInt16 item = 0;
    const LMenu* menu = testsupport::FindMenuItem(command, item);
    return menu != nullptr ? int(menu->GetItemMark(item)) : -1;
  };
  for (CommandT group : {6013, 6014}) {
    SInt16 item = 0;
    LMenu* menu = testsupport::FindMenuItem(group, item, true);
    ASSERT_NE(menu, nullptr) << "an enabled item for group " << group;
    EXPECT_EQ(menu->GetMenuID(), MENU_Constellations);
    EXPECT_FALSE(menu->GetItemText(item).empty());
  }
  if (mark(6007) != 0) ASSERT_TRUE(testsupport::ChooseMenuItem(6007));
  ASSERT_EQ(mark(6007), 0);
  ASSERT_TRUE(testsupport::ChooseMenuItem(6014));
  RunEventLoopFor(0);
  EXPECT_NE(mark(6007), 0) << "the figures show";
  EXPECT_NE(mark(6014), 0) << "the chosen group is checked";
  EXPECT_EQ(mark(6013), 0);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionAsterismGroups, ::testing::Values('k', 's', 'm', 'p'));

TEST_F(EditionMenus, TheWindowMenuListsTheOpenWindowsAndBringsTheChosenOneToTheFront) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('p');
  ASSERT_NE(scene, nullptr);
  LWindow* sky = TCorvantisDoc::GetTopDocument()->GetWindow();
  ASSERT_NE(sky, nullptr);
  sky->Select();
  // Window ▸ Planner opens the planner in front (the command goes on along the chain).
  SInt16 plannerItemIndex = 0;
  LMenu* windowMenu = testsupport::FindMenuItem(4530, plannerItemIndex);
  ASSERT_NE(windowMenu, nullptr);
  EXPECT_EQ(windowMenu->GetMenuID(), MENU_Window);
  testsupport::ChooseMenuItem(4530);
  LWindow* planner = UDesktop::FetchTopRegular();
  ASSERT_NE(planner, nullptr);
  ASSERT_NE(planner, sky);

  // Both windows are listed by their titles, the front one checked.
  auto itemOf = [](LWindow* window, CommandT& outCommand) {
    Str255 title = {0};
    window->GetDescriptor(title);
    const std::string text(reinterpret_cast<const char*>(title + 1), title[0]);
    LCarbonApp::UpdateMenus();
    LMenu* windows = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Window);
    for (SInt16 item = 1; windows != nullptr && item <= windows->CountItems(); ++item) {
      if (windows->GetItemText(item) == text) {
        outCommand = windows->CommandFromIndex(item);
        return windows->GetItemMark(item);
      }
    }
    outCommand = 0;
    return UInt16(0);
  };
  CommandT skyItem = 0, plannerItem = 0;
  EXPECT_EQ(itemOf(planner, plannerItem), checkMark);
  EXPECT_EQ(itemOf(sky, skyItem), noMark);
  ASSERT_NE(skyItem, 0);
  ASSERT_NE(plannerItem, 0);

  // Choosing the sky window's item brings it to the front.
  ASSERT_TRUE(testsupport::ChooseMenuItem(skyItem));
  EXPECT_EQ(UDesktop::FetchTopRegular(), sky);
  EXPECT_EQ(itemOf(sky, skyItem), checkMark);

  // A closed window leaves the list; its old item no longer acts.
  Str255 plannerTitle = {0};
  planner->GetDescriptor(plannerTitle);
  planner->DoClose();
  RunEventLoopFor(0);
  LCarbonApp::UpdateMenus();
  LMenu* windows = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Window);
  ASSERT_NE(windows, nullptr);
  const std::string closedTitle(reinterpret_cast<const char*>(plannerTitle + 1), plannerTitle[0]);
  for (SInt16 item = 1; item <= windows->CountItems(); ++item) EXPECT_NE(windows->GetItemText(item), closedTitle);
  EXPECT_FALSE(fApp->ObeyCommand(plannerItem, nullptr));
}

TEST_F(EditionMenus, TheScreenArrangementsAreChosenFromTheWindowMenuAndItsKey) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('p'), nullptr);
  auto* window = dynamic_cast<TBaseWindow*>(TCorvantisDoc::GetTopDocument()->GetWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetScreenState(), TBaseWindow::kWindowed);
  ASSERT_NE(LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Window), nullptr);

  testsupport::ChooseMenuItem(TBaseWindow::kFullScreenWithMenuBar);
  EXPECT_EQ(window->GetScreenState(), TBaseWindow::kFullScreenWithMenuBar);
  SInt16 item = 0;
  LMenu* menu = testsupport::FindMenuItem(TBaseWindow::kFullScreenWithMenuBar, item);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetItemMark(item), checkMark);
  testsupport::ChooseMenuItem(TBaseWindow::kWindowed);
  EXPECT_EQ(window->GetScreenState(), TBaseWindow::kWindowed);
  // The cycle waits for a full-screen state.
  menu = testsupport::FindMenuItem(TBaseWindow::kCycleScreenStates, item);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->IsItemEnabled(item));

  // Full Screen's key, Ctrl+Alt+F, through the event loop.
  window->Select();
  for (int press = 0; press < 2; ++press) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_f;
    event.key.keysym.scancode = SDL_SCANCODE_F;
    event.key.keysym.mod = KMOD_LCTRL | KMOD_LALT;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    for (int i = 0; i < 8; ++i) RunEventLoopOnce(0);
    // The toggle goes to the full-screen state chosen last, and back.
    if (press == 0) EXPECT_NE(window->GetScreenState(), TBaseWindow::kWindowed);
    else EXPECT_EQ(window->GetScreenState(), TBaseWindow::kWindowed);
  }
}

TEST_F(EditionMenus, ShowLogMarkersTurnsTheMarkersOnAndItsItemSaysWhatItWillDo) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('p'), nullptr);
  TDudiPlugin* log = TDudiPlugin::sOnlyInstance;
  ASSERT_NE(log, nullptr);
  const bool before = log->GetShowLogMarkers();
  const std::string offered = ItemText(7900);
  testsupport::ChooseMenuItem(7900);
  EXPECT_NE(log->GetShowLogMarkers(), before);
  const std::string now = ItemText(7900);
  EXPECT_NE(now, offered);
  EXPECT_EQ(now.find('&'), std::string::npos) << now;
  testsupport::ChooseMenuItem(7900);
  EXPECT_EQ(log->GetShowLogMarkers(), before);
  EXPECT_EQ(ItemText(7900), offered);
}

TEST_F(EditionMenus, WithoutPluginsOfItsOwnTheApplicationMenuOffersNoEmptyAboutPlugInsSubmenu) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('p'), nullptr);
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  ASSERT_NE(bar, nullptr);
  LMenu* apple = bar->FetchMenu(MENU_Apple);
  ASSERT_NE(apple, nullptr);
  LMenu* about = bar->FetchMenu(MENU_AboutPlugins);
  const bool aboutItems = about != nullptr && about->CountItems() > 0;
  EXPECT_EQ(apple->IndexFromCommand(4012) != 0, aboutItems);
  for (SInt16 item = 1; item <= apple->CountItems(); ++item)
    if (apple->GetSubmenuID(item) == MENU_AboutPlugins) EXPECT_TRUE(aboutItems) << "an empty about-plug-ins submenu at item " << item;
}

// Edit > Add Image at Selection… opens the image editor on the selected object, as the
// object's own menu does; Edit Image… is offered for a selected picture; neither acts with
// nothing selected.
TEST_F(EditionMenus, TheEditMenuAddsAnImageAtTheSelectedObject) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('p');
  ASSERT_NE(scene, nullptr);
  LCommander::SwitchTarget(scene);
  SInt16 item = 0;
  LMenu* edit = testsupport::FindMenuItem(8012, item);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetMenuID(), MENU_Edit);
  ASSERT_NE(testsupport::FindMenuItem(8013, item), nullptr);
  TSituation* situation = scene->GetSituation();
  situation->SetSelected(nullptr);
  EXPECT_FALSE(Enabled(8012)) << "nothing selected";
  EXPECT_FALSE(Enabled(8013));
  // A picture of the sky is edited, not given another picture.
  TImageSelection messier(31, TImageLH::kMessierLayerID);
  situation->SetSelected(&messier);
  EXPECT_FALSE(Enabled(8012));
  EXPECT_TRUE(Enabled(8013));
  // A place on the sky, selected, takes a picture.
  TSpotSelection spot(TPolar(0.7, 1.3, 1.0), kJ2000Coordinates);
  spot.SetSelectable(true);
  situation->SetSelected(&spot);
  ASSERT_NE(situation->GetSelected(), nullptr);
  EXPECT_TRUE(Enabled(8012));
  ASSERT_TRUE(testsupport::ChooseMenuItem(8012));
  TImageEditor* editor = TImageEditor::sImageEditor;
  ASSERT_NE(editor, nullptr) << "the image editor opens";
  TMessage cancel(901, SInt32(0));
  editor->ListenToMessage(&cancel);
  EXPECT_EQ(TImageEditor::sImageEditor, nullptr);
  situation->SetSelected(nullptr);
}

TEST_F(EditionMenus, TheGoMenuRebuildsItselfAndKeepsItsOwnItems) {
  if (!StartedUp()) return;
  ASSERT_NE(StartAs('p'), nullptr);
  LMenu* go = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Go);
  ASSERT_NE(go, nullptr);
  const SInt16 count = go->CountItems();
  ASSERT_TRUE(testsupport::ChooseMenuItem(7916));
  EXPECT_EQ(go->CountItems(), count);
  EXPECT_NE(go->IndexFromCommand(7916), 0);
  EXPECT_NE(go->IndexFromCommand(4002), 0);
}

// The application menu as it opens: Preferences is offered, except on a render machine,
// whose settings come from its controlling machine; its Internet Preferences stays offered.
TEST_F(EditionMenus, PreferencesIsOfferedEverywhereButOnTheRenderMachine) {
  if (!StartedUp()) return;
  const std::pair<char, bool> cases[] = {{'p', true}, {'s', false}};
  for (const auto& [edition, offered] : cases) {
    SCOPED_TRACE(edition);
    StartAs(edition);
    SInt16 item = 0;
    LMenu* menu = testsupport::FindMenuItem(cmd_Preferences, item);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->IsItemEnabled(item), offered);
    menu = testsupport::FindMenuItem(4518, item);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsItemEnabled(item));
  }
}

TEST_F(EditionMenus, InternetPreferencesOpensThePreferencesAtTheirInternetPage) {
  if (!StartedUp()) return;
  // Cobalt's dialog has the Internet page seventh, Amberline's sixth.
  const std::pair<char, SInt32> cases[] = {{'p', 7}, {'y', 6}};
  for (const auto& [edition, page] : cases) {
    SCOPED_TRACE(edition);
    ASSERT_NE(StartAs(edition), nullptr);
    testsupport::ChooseMenuItem(4518);
    TPreferenceDialog* dialog = TPreferenceDialog::sClientInstance;
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetPageChooser(), nullptr);
    EXPECT_EQ(dialog->GetPageChooser()->GetValue(), page);
    // The chooser's menu names the page.
    auto* chooser = dynamic_cast<LPopupButton*>(dialog->GetPageChooser());
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->GetMenu(), nullptr);
    EXPECT_EQ(chooser->GetMenu()->GetItemText(SInt16(page)), "Internet");
  }
}

}  // namespace
