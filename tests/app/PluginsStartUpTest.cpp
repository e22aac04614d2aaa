// The plug-in host of the running program: a bundle in the plug-ins folder is asked about
// once (the alert answered by script), then its about item and its settings item stand in
// the menus, their commands reach it through the application, and the approval is among
// the preferences the program saves.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "ApplicationTest.h"
#include "app/AlertScript.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/SharedMessages.h"
#include "plugins/TExternalPlugin.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginWindow.h"
#include "plugins/TPluginBundles.h"
#include "projection/ProjectionMessages.h"
#include "render/LPane.h"
#include "document/TSituation.h"
#include "location/TPlanetLocation.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "time/TTime.h"
#include "plugins/UPlugins.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPlugins.h"

namespace {

class PluginsStartUp : public ApplicationTest {
 protected:
  PluginsStartUp() : ApplicationTest("plugins") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    const std::string bundle = fPlugins.MakeFolder("Plug-ins/Recording");
    chmod(fPlugins.PathTo("Plug-ins").c_str(), 0755);
    chmod(bundle.c_str(), 0755);
    fPlugins.Write("Plug-ins/Recording/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: recording.so\n");
    std::filesystem::copy_file(TEST_PLUGIN_RECORDING, bundle + "/recording.so");
    const std::string second = fPlugins.MakeFolder("Plug-ins/Telescope");
    chmod(second.c_str(), 0755);
    fPlugins.Write("Plug-ins/Telescope/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: telescope.so\n");
    std::filesystem::copy_file(TEST_PLUGIN_TELESCOPE, second + "/telescope.so");
    UPlugins::sPluginsFolder = fPlugins.PathTo("Plug-ins");
  }

  void TearDown() override {
    UPlugins::sPluginsFolder.clear();
    InstallAlertScript("");
    ApplicationTest::TearDown();
  }

  // As the run loop starts: the menu bar first.
  void Start() {
    fApp->MakeMenuBar();
    StartAndTakeTopScene();
  }

  // The plug-in with a window and a layer, first of the folder.
  void AddCircleBundle() {
    const std::string bundle = fPlugins.MakeFolder("Plug-ins/Circle");
    chmod(bundle.c_str(), 0755);
    fPlugins.Write("Plug-ins/Circle/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: circle.so\n");
    std::filesystem::copy_file(TEST_PLUGIN_CIRCLE, bundle + "/circle.so");
  }

  // The operations the plug-in of a bundle received, in order.
  static std::vector<int> Operations(const UPlugins& host, size_t index) {
    const auto* plugin = dynamic_cast<const TExternalPlugin*>(host.GetPlugins().at(index).get());
    return plugin != nullptr ? testsupport::TestPluginOperations(plugin->GetLibraryPath()) : std::vector<int>{};
  }
  static bool Has(const std::vector<int>& operations, int operation) {
    return std::find(operations.begin(), operations.end(), operation) != operations.end();
  }

  static SInt16 IndexIn(SInt16 menuID, CommandT command) {
    LMenu* menu = LMenuBar::GetCurrentMenuBar() != nullptr ? LMenuBar::GetCurrentMenuBar()->FetchMenu(menuID) : nullptr;
    return menu != nullptr ? menu->IndexFromCommand(command) : 0;
  }

  testsupport::ScratchFolder fPlugins{"plug-ins-folder"};
};

TEST_F(PluginsStartUp, AnApprovedBundleShowsItsMenuItemsAndTakesTheirCommands) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok,ok"));
  Start();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->GetPlugins().size(), 4u) << "the bundles, then the heads-up display and the scene-data exporter";
  EXPECT_GT(IndexIn(MENU_AboutPlugins, UPlugins::kAboutCommandBase + 1), 0);
  EXPECT_GT(IndexIn(MENU_Go, UPlugins::kSettingsCommandBase + 1), 0);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->FindCommandStatus(UPlugins::kAboutCommandBase + 1, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(fApp->ObeyCommand(UPlugins::kSettingsCommandBase + 1, nullptr));
  // The approval goes into the preferences the program writes.
  TValueList saved(false, 2);
  gPlugins->WritePrefsToValueList(&saved);
  const std::string approvals = plugin_bundles::ReadApprovals(&saved);
  EXPECT_NE(approvals.find("recording.so"), std::string::npos) << approvals;
  EXPECT_EQ(approvals.substr(0, 64), plugin_bundles::Sha256OfFile(TEST_PLUGIN_RECORDING));
}

TEST_F(PluginsStartUp, ABundleTheUserRefusesIsNotLoadedAndTheGoMenuEndsAsItBegan) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("cancel,cancel"));
  Start();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetPlugins().size(), 2u) << "only the built-in heads-up display and scene-data exporter";
  EXPECT_EQ(IndexIn(MENU_AboutPlugins, UPlugins::kAboutCommandBase + 1), 0);
  ASSERT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
  LMenu* go = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Go);
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->IsSeparator(go->CountItems())) << "no separator left at the end of the Go menu";
}

TEST_F(PluginsStartUp, TheSkyViewsNewsReachEveryPluginAndAClickTakenByTheFirstStopsThere) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok,ok"));
  TScene* scene = nullptr;
  fApp->MakeMenuBar();
  scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->GetPlugins().size(), 4u);
  scene->Draw(nullptr);
  const TMessage gaze(msg_GazeChanged, 0), time(msg_DateWasSet, 0), place(msg_LocationMoved, 0);
  scene->ListenToMessage(&gaze);
  scene->ListenToMessage(&time);
  scene->ListenToMessage(&place);
  for (size_t i : {0u, 1u}) {
    const std::vector<int> operations = Operations(*host, i);
    for (int operation : {kCVHomeLocationOp, kCVNewSceneOp, kCVNewSelectionOp, kCVPreDrawOp, kCVPostDrawOp,
                          kCVGazeChangedOp, kCVTimeChangedOp, kCVLocationChangedOp})
      EXPECT_TRUE(Has(operations, operation)) << "plug-in " << i << " lacks operation " << operation;
  }
  // The first plug-in takes the click: the second never sees it.
  const auto* first = dynamic_cast<const TExternalPlugin*>(host->GetPlugins()[0].get());
  ASSERT_NE(first, nullptr);
  testsupport::SetTestPluginClickReply(first->GetLibraryPath(), kCVRequestConsumed);
  SMouseDownEvent down;
  down.whereLocal = Point{100, 120};
  down.macEvent.what = mouseDown;
  scene->ClickSelf(down);
  EXPECT_TRUE(Has(Operations(*host, 0), kCVSceneClickOp));
  EXPECT_FALSE(Has(Operations(*host, 1), kCVSceneClickOp));
}

TEST_F(PluginsStartUp, AClickRepliedWithARequestMovesTheObserverUndoablyOrLocksTheView) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok,ok"));
  fApp->MakeMenuBar();
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  const auto* first = dynamic_cast<const TExternalPlugin*>(host->GetPlugins()[0].get());
  ASSERT_NE(first, nullptr);
  TSituation* situation = scene->GetSituation();
  SMouseDownEvent down;
  down.macEvent.what = mouseDown;
  down.macEvent.where = Point{100, 120};

  // Request 1: the observer goes to the plug-in's place, and Undo brings it back.
  const auto* before = dynamic_cast<const TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(before, nullptr);
  const double latitudeBefore = before->GetLatitude();
  // (Through the host: a click the plug-in does not take goes on to the mouse tool.)
  testsupport::SetTestPluginClickReply(first->GetLibraryPath(), kCVRequestSetLocation);
  host->OpSceneClick(down.macEvent, scene);
  const auto* moved = dynamic_cast<const TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(moved, nullptr);
  EXPECT_NEAR(moved->GetLatitude(), 0.5, 1e-12);
  EXPECT_NEAR(moved->GetLongitude(), -0.1, 1e-12);
  EXPECT_EQ(moved->GetTimeZoneSeconds(), 3600);
  LCommander::SwitchTarget(scene);
  ASSERT_NE(LCommander::GetTarget(), nullptr);
  EXPECT_TRUE(LCommander::GetTarget()->ProcessCommand(cmd_Undo));
  const auto* undone = dynamic_cast<const TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(undone, nullptr);
  EXPECT_NEAR(undone->GetLatitude(), latitudeBefore, 1e-12);

  // Request 3: the view locks on a spot at that right ascension and declination.
  testsupport::SetTestPluginClickReply(first->GetLibraryPath(), kCVRequestLookAtEquator);
  host->OpSceneClick(down.macEvent, scene);
  EXPECT_TRUE(scene->IsLocked());
  EXPECT_NE(dynamic_cast<TSpotSelection*>(scene->GetLockedSelection()), nullptr);
}

TEST_F(PluginsStartUp, APluginsLayerHandsItTheFrameThenAsksForIndicatorsUntilTheLast) {
  if (!StartedUp()) return;
  AddCircleBundle();
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok"));
  fApp->MakeMenuBar();
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->GetPlugins().size(), 5u);
  scene->Draw(nullptr);
  scene->Draw(nullptr);
  // Each frame: the layer's operation, then three indicators (the plug-in asks for more
  // after the first two).
  const std::vector<int> operations = Operations(*host, 0);
  std::vector<int> layerOperations;
  for (int operation : operations)
    if (operation == kCVDrawLayerOp || operation == kCVDrawIndicatorOp) layerOperations.push_back(operation);
  ASSERT_GE(layerOperations.size(), 8u);
  const std::vector<int> lastTwoFrames(layerOperations.end() - 8, layerOperations.end());
  EXPECT_EQ(lastTwoFrames, (std::vector<int>{kCVDrawLayerOp, kCVDrawIndicatorOp, kCVDrawIndicatorOp, kCVDrawIndicatorOp,
                                             kCVDrawLayerOp, kCVDrawIndicatorOp, kCVDrawIndicatorOp, kCVDrawIndicatorOp}));
}

TEST_F(PluginsStartUp, APluginWindowHidesOnCloseAndComesBackFromItsCommandInTheSamePlace) {
  if (!StartedUp()) return;
  AddCircleBundle();
  ASSERT_TRUE(InstallAlertScript("ok,ok,ok"));
  fApp->MakeMenuBar();
  StartAndTakeTopScene();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  TPlugin* circle = host->GetPlugins().at(0).get();
  // Template 9000 stands for 3004: the window is made, shown at once, where the plug-in said.
  TPluginWindow* window = circle->GetWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsVisible());
  Str255 title;
  window->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Circle Plug-in");
  Rect before;
  window->GetContentRect(before);
  EXPECT_EQ(before.bottom - before.top, 200);
  EXPECT_EQ(before.right - before.left, 300);
  const CommandT command = UPlugins::kWindowCommandBase + circle->GetNumber();
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, checkMark);
  window->AttemptClose();
  EXPECT_EQ(circle->GetWindow(), window) << "hidden, not deleted";
  EXPECT_FALSE(window->IsVisible());
  fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
  EXPECT_EQ(mark, 0);
  EXPECT_TRUE(fApp->ObeyCommand(command, nullptr));
  EXPECT_TRUE(window->IsVisible());
  Rect after;
  window->GetContentRect(after);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.left, before.left);
  EXPECT_TRUE(Has(Operations(*host, 0), kCVWindowMadeOp));
}

}  // namespace
