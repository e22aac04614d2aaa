// The planner panel of a new document's sky window, as the program makes it: a tab of the
// side panels, the shipped observing lists copied into the user's folder on the first start,
// and an object's contextual menu (the application's selection host) making a list with the
// object and adding to the lists, each change written to the list's file at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "selection/TSelectionSceneHost.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"

namespace {

class PlannerPanelDocument : public ApplicationTest {
 protected:
  PlannerPanelDocument() : ApplicationTest("planner-panel") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }
};

TEST_F(PlannerPanelDocument, TheSkyWindowsPlannerTabHoldsTheShippedListsAndTheContextualMenuAddsToThem) {
  if (!StartedUp()) return;
  if (!fFolders->TakeBuiltDataFile("Factory/Observing Lists")) GTEST_SKIP() << "no shipped lists: build data_observing_lists";
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  LWindow* window = document->GetWindow();
  auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
  auto* scene = dynamic_cast<TScene*>(window->FindPaneByID('SkyV'));
  ASSERT_TRUE(tabs != nullptr && scene != nullptr);
  EXPECT_NE(tabs->FindTabButtonByTitle(LStr255("Planner")), nullptr);

  TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(scene);
  ASSERT_NE(panel, nullptr) << "the planner panel is the scene's";
  ASSERT_NE(panel->fObservingListsBrowser, nullptr);
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  ASSERT_TRUE(host.HasObservingListsWindow(scene));
  ASSERT_EQ(host.CountObservingListEntries(scene), 4);
  LStr255 name;
  ASSERT_TRUE(host.GetObservingListEntry(scene, 2, name));
  EXPECT_EQ(ToStdString(name), "Planets");
  // The planets are found by name in the document's own sky.
  EXPECT_EQ(panel->fObservingListsBrowser->GetListAt(2)->CountSelections(), 7);

  // "New list with this object", then the object added to the shipped list of planets.
  constexpr PlanetID kMars = 6;  // the planets file's number of Mars
  TPlanetSelection mars(kMars);
  host.CreateNewObservingList(scene, &mars);
  ASSERT_EQ(host.CountObservingListEntries(scene), 5);
  TObservingListItem* made = panel->fObservingListsBrowser->GetSelectedList();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(ToStdString(made->GetName()), "Observing List 1");
  EXPECT_EQ(panel->fSessionBrowser->GetItems().GetCount(), 1u) << "the new list is shown with its object";
  const std::string path = *made->GetFile().GetPathPtr();
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(TObservingListItem(made->GetFile()).CountSelections(), 1);

  // The new list sorts between the marathon and the planets, which are third now.
  ASSERT_TRUE(host.GetObservingListEntry(scene, 3, name));
  EXPECT_EQ(ToStdString(name), "Planets");
  ASSERT_TRUE(host.AddToObservingList(scene, 3, &mars));
  TObservingListItem* planets = panel->fObservingListsBrowser->GetListAt(3);
  EXPECT_EQ(planets->CountSelections(), 8);
  EXPECT_EQ(TObservingListItem(planets->GetFile()).CountSelections(), 8) << "written at once";
}

}  // namespace
