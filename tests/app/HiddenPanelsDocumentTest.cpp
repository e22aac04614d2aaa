// What a new document's hidden side panels leave until they are seen, as the program makes the
// sky window: the events panel's first search (asked for by the preference) and the planner
// panel's objects of its lists. Shown, each panel holds what it held when it did the work at
// once: the events a search of the same span finds, the objects the list's file names.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventsBrowser.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TEventsPanel.h"
#include "find/TSelectionItem.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "observing/lists/UObservingListFiles.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "side_panels/TFirstShowTask.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"

namespace {

class HiddenPanelsDocument : public ApplicationTest {
 protected:
  HiddenPanelsDocument() : ApplicationTest("hidden-panels") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }

  // Initialises the program with the search of events asked for whenever a sky window opens,
  // and opens the first sky window.
  LWindow* Start() {
    fApp->Initialize();
    if (TEventBrowserView::sSearchWhenBound != nullptr) *TEventBrowserView::sSearchWhenBound = true;
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    return document != nullptr ? document->GetWindow() : nullptr;
  }

  // Opens the window's side panels on the tab titled so.
  static void ShowTab(LWindow* window, const char* title) {
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    ASSERT_NE(tabs, nullptr);
    TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255(title));
    ASSERT_NE(tab, nullptr) << title;
    tabs->SetSelectedTabButton(tab, true, false);
    if (tabs->IsCollapsed()) tabs->Expand(false);
  }

  static std::vector<std::string> Events(TEventsBrowser* browser) {
    std::vector<std::string> found;
    DataBrowserItemArray& rows = browser->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows.FetchItemAt(i, row);
      auto* eventRow = dynamic_cast<TEventItem*>(row);
      if (eventRow == nullptr || eventRow->GetEvent() == nullptr) continue;
      LStr255 descriptor;
      eventRow->GetEvent()->GetDescriptor(descriptor);
      found.push_back(ToStdString(descriptor) + " " + std::to_string(eventRow->GetEvent()->fIdealTime));
    }
    return found;
  }
};

TEST_F(HiddenPanelsDocument, TheEventsPanelSearchesWhenItIsFirstShown) {
  if (!StartedUp()) return;
  LWindow* window = Start();
  ASSERT_NE(window, nullptr);
  auto* panel = dynamic_cast<TEventsPanel*>(window->FindPaneByID(TEventsPanel::class_ID));
  ASSERT_NE(panel, nullptr);
  TEventBrowserView* view = panel->GetEventBrowserView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->fEventsBrowser, nullptr);
  EXPECT_FALSE(panel->IsVisible()) << "the strip opens collapsed";
  EXPECT_EQ(view->GetSearchRuns(), 0u) << "nothing searched while the window was made";
  EXPECT_TRUE(view->GetFirstSearch().IsArmed());
  EXPECT_FALSE(view->GetFirstSearch().RunIfDue());

  ShowTab(window, "Events");
  ASSERT_TRUE(panel->IsVisible());
  // The next look of the waiting search (no sky frame has been drawn since the window opened).
  EXPECT_TRUE(view->GetFirstSearch().RunIfDue());
  EXPECT_EQ(view->GetSearchRuns(), 1u);
  const std::vector<std::string> shown = Events(view->fEventsBrowser);
  EXPECT_FALSE(shown.empty()) << "a month from today holds moon phases at least";
  // What the refresh button finds over the same span.
  view->RefreshEventsBrowser();
  EXPECT_EQ(Events(view->fEventsBrowser), shown);
}

TEST_F(HiddenPanelsDocument, AnEventsPanelNobodyOpensSearchesOnceTheSkyHasDrawnAFewFrames) {
  if (!StartedUp()) return;
  LWindow* window = Start();
  ASSERT_NE(window, nullptr);
  auto* panel = dynamic_cast<TEventsPanel*>(window->FindPaneByID(TEventsPanel::class_ID));
  ASSERT_TRUE(panel != nullptr && panel->GetEventBrowserView() != nullptr);
  TEventBrowserView* view = panel->GetEventBrowserView();
  const SInt32 framesAtStart = TScene::GetTotalScenesMade();
  for (int tick = 0; tick < 200 && view->GetSearchRuns() == 0; ++tick) RunEventLoopFor(0.05);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(view->GetSearchRuns(), 1u);
  EXPECT_GE(TScene::GetTotalScenesMade() - framesAtStart, TEventBrowserView::kFramesBeforeUnseenSearch);
  EXPECT_FALSE(Events(view->fEventsBrowser).empty());
}

TEST_F(HiddenPanelsDocument, ThePlannerShowsTheFirstListsObjectsWhenItIsFirstShown) {
  if (!StartedUp()) return;
  fApp->Initialize();
  LFile folder;
  ASSERT_TRUE(ObservingListFiles::GetFolder(true, folder));
  const std::string path = *folder.GetPathPtr() + "/A bright pair.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "<CorvantisValueList>\r<Entry name=\"ListName\" value=\"A bright pair\">\r"
           "<Entry name=\"SelectionCount\" value=\"2\">\r<Entry name=\"SelectionNamed_2\" value=\"Sirius\">\r"
           "<Entry name=\"SelectionNamed_1\" value=\"Mars\">\r</CorvantisValueList>\r";
  }
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_TRUE(document != nullptr && document->GetWindow() != nullptr);
  TNeoPlannerPanel* planner = TNeoPlannerPanel::PlannerPanelOf(document->GetScene());
  ASSERT_TRUE(planner != nullptr && planner->fObservingListsBrowser != nullptr && planner->fSessionBrowser != nullptr);
  TObservingListItem* first = planner->fObservingListsBrowser->GetSelectedList();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ToStdString(first->GetName()), "A bright pair");
  for (TObservingListItem* list : planner->fObservingListsBrowser->GetLists())
    EXPECT_FALSE(list->HasReadObjects()) << ToStdString(list->GetName()) << ": nothing looked up while hidden";
  EXPECT_EQ(planner->fSessionBrowser->GetItems().GetCount(), 0u);

  ShowTab(document->GetWindow(), "Planner");
  for (int tick = 0; tick < 40 && planner->fSessionBrowser->GetItems().GetCount() == 0; ++tick) RunEventLoopFor(0.05);
  std::vector<std::string> shown;
  DataBrowserItemArray& rows = planner->fSessionBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* item = dynamic_cast<TSelectionItem*>(row); item != nullptr && item->GetSelection() != nullptr) {
      LStr255 name;
      item->GetSelection()->GetName(name, document->GetScene()->GetSituation());
      shown.push_back(ToStdString(name));
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Mars", "Sirius"}));
  // The same objects the list gives when read at once in the window's sky.
  EXPECT_EQ(TObservingListItem(LFile(path), document->GetScene()->GetSituation()).CountSelections(), 2);
}

}  // namespace
