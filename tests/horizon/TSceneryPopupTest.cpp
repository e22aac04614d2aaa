// The scenery pop-up: it shows the scenery list's menu of names (the sceneries of the
// folder that read, without the default scenery), chooses a scenery by its name byte for
// byte, and leaves its choice alone for a name that is not in the menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LMenu.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TSceneryPopup.h"
#include "horizon/UScenery.h"
#include "foundation/files/LStream.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string gFolder;

bool TestFolder(bool, LFile& folder) {
  folder = LFile(gFolder);
  return true;
}

std::string Name(const LStr255& s) { return ToStdString(s); }

class SceneryPopup : public testing::Test {
 protected:
  void SetUp() override {
    gFolder = fFolder.String();
    for (const char* name : {"Alps.txt", "Geneva.txt", "Default.txt"})
      fFolder.Write(name, "Corvantis scenery\r\rProfile : 0, 30000, 0 : 0, 8000, 0 : 3000 : false\rPoint : 10, 25\r");
    T3DHorizonDrawer::sSceneryFolder = &TestFolder;
    gScenery = new UScenery;
  }
  void TearDown() override {
    delete gScenery;
    gScenery = nullptr;
    T3DHorizonDrawer::sSceneryFolder = nullptr;
  }
  std::unique_ptr<TSceneryPopup> Popup() {
    SPaneInfo info{};
    info.paneID = 'Scen';
    info.width = 160;
    info.height = 20;
    info.visible = true;
    info.enabled = true;
    return std::make_unique<TSceneryPopup>(info, 'Scen');
  }
  testsupport::ScratchFolder fFolder{"scenery-popup"};
};

TEST_F(SceneryPopup, ShowsTheSceneryMenuAndChoosesByName) {
  std::unique_ptr<TSceneryPopup> popup = Popup();
  ASSERT_EQ(popup->GetMenu(), gScenery->GetMenu()) << "the list's menu, shown, not copied";
  ASSERT_EQ(popup->CountMenuItems(), SInt16(gScenery->GetMenuItems().size()));
  LStr255 chosen;
  for (const char* name : {"Geneva", "Alps"}) {
    popup->SetSelectedSceneryName(LStr255(name));
    popup->GetSelectedSceneryName(chosen);
    EXPECT_EQ(Name(chosen), name);
  }
  // Not in the menu (letter case counts; the default scenery is not offered): unchanged.
  for (const char* name : {"geneva", "Default", "Nowhere"}) {
    popup->SetSelectedSceneryName(LStr255(name));
    popup->GetSelectedSceneryName(chosen);
    EXPECT_EQ(Name(chosen), "Alps") << name;
  }
  // The popup leaves the menu to the list.
  popup.reset();
  EXPECT_EQ(gScenery->GetMenu()->CountItems(), SInt16(gScenery->GetMenuItems().size()));
}

TEST_F(SceneryPopup, TheMenusOwnFirstItemStandsOnlyWhileNoSceneryIsInIt) {
  // Three sceneries read, the default one not offered: the two names and nothing else.
  std::unique_ptr<TSceneryPopup> popup = Popup();
  ASSERT_EQ(popup->CountMenuItems(), 2);
  LStr255 text;
  for (SInt16 item = 1; item <= 2; ++item) {
    popup->SetValue(item);
    popup->GetSelectedSceneryName(text);
    EXPECT_NE(Name(text), "None");
    EXPECT_NE(Name(text), "Default");
  }

  // Only the default scenery: the list holds it, the menu only its own first item.
  delete gScenery;
  for (const char* name : {"Alps.txt", "Geneva.txt"}) std::filesystem::remove(gFolder + "/" + name);
  gScenery = new UScenery;
  ASSERT_EQ(gScenery->GetList().size(), 1u);
  popup = Popup();
  ASSERT_EQ(popup->CountMenuItems(), 1);
  popup->SetValue(1);
  popup->GetSelectedSceneryName(text);
  EXPECT_EQ(Name(text), "None");
  EXPECT_EQ(gScenery->GetMenu()->GetTitle(), "Scenery");
}

TEST_F(SceneryPopup, WithoutASceneryListTheMenuIsEmpty) {
  delete gScenery;
  gScenery = nullptr;
  std::unique_ptr<TSceneryPopup> popup = Popup();
  EXPECT_EQ(popup->CountMenuItems(), 0);
  popup->SetSelectedSceneryName(LStr255("Geneva"));
  EXPECT_EQ(popup->GetValue(), 0);
}

}  // namespace
