// The plug-in host of the running program: a bundle in the plug-ins folder is asked about
// once (the alert answered by script), then its about item and its settings item stand in
// the menus, their commands reach it through the application, and the approval is among
// the preferences the program saves.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ApplicationTest.h"
#include "app/AlertScript.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "plugins/TPluginBundles.h"
#include "plugins/UPlugins.h"
#include "tests/support/ScratchFolder.h"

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

  static SInt16 IndexIn(SInt16 menuID, CommandT command) {
    LMenu* menu = LMenuBar::GetCurrentMenuBar() != nullptr ? LMenuBar::GetCurrentMenuBar()->FetchMenu(menuID) : nullptr;
    return menu != nullptr ? menu->IndexFromCommand(command) : 0;
  }

  testsupport::ScratchFolder fPlugins{"plug-ins-folder"};
};

TEST_F(PluginsStartUp, AnApprovedBundleShowsItsMenuItemsAndTakesTheirCommands) {
  if (!StartedUp()) return;
  ASSERT_TRUE(InstallAlertScript("ok"));
  Start();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->GetPlugins().size(), 2u) << "the bundle, then the heads-up display";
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
  ASSERT_TRUE(InstallAlertScript("cancel"));
  Start();
  auto* host = dynamic_cast<UPlugins*>(gPlugins);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetPlugins().size(), 1u) << "only the heads-up display";
  EXPECT_EQ(IndexIn(MENU_AboutPlugins, UPlugins::kAboutCommandBase + 1), 0);
  ASSERT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
  LMenu* go = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Go);
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->IsSeparator(go->CountItems())) << "no separator left at the end of the Go menu";
}

}  // namespace
