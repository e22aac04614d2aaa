// The planner panel of a new document's sky window, as the program makes it: a tab of the
// side panels, the shipped observing lists copied into the user's folder on the first start,
// and an object's contextual menu (the application's selection host) making a list with the
// object and adding to the lists, each change written to the list's file at once.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LScriptedTracking.h"
#include "framework/UThemeDrawing.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TSessionBrowser.h"
#include "selection/TSelectionSceneHost.h"
#include "find/TSelectionItem.h"
#include "ui/browser/TColumnInfo.h"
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

// The altitude and azimuth columns cannot be widened by the user: what they show must fit
// as the browser draws it, a negative altitude of two digits and an azimuth of three included.
TEST_F(PlannerPanelDocument, TheAltitudeAndAzimuthOfEveryObjectOfAListAreShownWhole) {
  if (!StartedUp()) return;
  for (const char* file : {"Factory/Observing Lists", "Messier.cvdata"})
    if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << ": build corvantis_data";
  fApp->Initialize();
  TCorvantisDoc* document = fApp->MakeNewDocument();
  ASSERT_NE(document, nullptr);
  TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(document->GetScene());
  ASSERT_NE(panel, nullptr);
  TSessionBrowser* session = panel->fSessionBrowser;
  ASSERT_NE(session, nullptr);
  // The panel's tab clicked: the first list fills the objects once the panel is seen.
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  ASSERT_NE(tabs, nullptr);
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Planner"));
  ASSERT_NE(tab, nullptr);
  const SPoint32 at = tab->GetPortLocation();
  const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
  LScriptedTracking script({{inside, 1}});
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = inside;
  tab->ClickSelf(down);
  RunEventLoopFor(0.2);
  ASSERT_GT(session->GetItems().GetCount(), 20u) << "the Messier marathon is shown first";
  bool sawNegativeTens = false, sawHundreds = false;
  std::string cut;
  for (DataBrowserPropertyID id : {kColumnAltitude, kColumnAzimuth}) {
    TColumnInfo* column = session->FindColumn(id);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->fMinWidth, column->fMaxWidth) << "a fixed width";
    for (ArrayIndexT i = 1; i <= ArrayIndexT(session->GetItems().GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      session->GetItems().FetchItemAt(i, row);
      ASSERT_NE(row, nullptr);
      FRect text(0.0f, 0.0f, 20.0f, float(column->GetCurrentWidth()));
      row->ColumnRect2TextRect(id, 0, text);
      LStr255 cell;
      SInt16 font = 3, truncation = 0, justification = column->fJustification;
      row->GetItemDescriptor(id, cell, font, truncation, text, justification);
      const std::string whole = ToStdString(cell);
      ASSERT_FALSE(whole.empty()) << i;
      if (whole[0] == '-' && std::isdigit(static_cast<unsigned char>(whole[2]))) sawNegativeTens = true;
      if (id == kColumnAzimuth && std::isdigit(static_cast<unsigned char>(whole[2]))) sawHundreds = true;
      // The text box keeps 2 pixels free at each side.
      LStr255 shown = cell;
      UThemeDrawing::TruncateToWidth(shown, SInt32(text.right - text.left) - 4, UThemeDrawing::kTruncateEnd);
      if (ToStdString(shown) != whole && cut.empty()) cut = whole + " shown as " + ToStdString(shown);
    }
    EXPECT_EQ(cut, "") << "in " << column->GetCurrentWidth() << " pixels";
    cut.clear();
  }
  EXPECT_TRUE(sawNegativeTens);
  EXPECT_TRUE(sawHundreds);
}

}  // namespace
