// A user's first run opens the sky window with its side panels out on the Lessons tab; from
// the next run on (the preferences saved once), the strip starts folded away.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "render/LWindow.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "tests/support/FileBytes.h"

namespace {

constexpr SInt16 kTabTitles = 10132, kLessonsTabTitle = 14;

class FirstRunStartTab : public ApplicationTest {
 protected:
  FirstRunStartTab() : ApplicationTest("first-run-start-tab") {}

  static TSceneTabs* TabsOfTheTopWindow() {
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr || document->GetWindow() == nullptr) return nullptr;
    return dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  }
};

TEST_F(FirstRunStartTab, TheFirstRunShowsTheLessonsAndTheNextStartsFoldTheStrip) {
  if (!StartedUp()) return;
  LFile launchFile;
  ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kLaunchFileItem), launchFile, true), noErr);
  std::filesystem::remove(testsupport::PathOf(launchFile));  // never run before

  ASSERT_NE(StartAsTheProgramDoes(), nullptr);
  TSceneTabs* tabs = TabsOfTheTopWindow();
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* lessons = tabs->FindTabButtonByTitle(LStr255(kTabTitles, kLessonsTabTitle));
  ASSERT_NE(lessons, nullptr) << "Cobalt has a Lessons tab";
  EXPECT_FALSE(tabs->IsCollapsed()) << "the first run shows the side panels";
  EXPECT_EQ(tabs->GetSelectedTabButton(), lessons);

  // The program's end saves the preferences, the launch count among them.
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  fApp = std::make_unique<TXApplication>();
  gXApplication = fApp.get();
  ASSERT_NE(StartAsTheProgramDoes(), nullptr);
  tabs = TabsOfTheTopWindow();
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(tabs->IsCollapsed()) << "a second run starts with the strip folded";
}

}  // namespace
