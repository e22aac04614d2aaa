// The zone a listed place takes when its line gives none, seen where the user meets it:
// Choose Location…, the places' page, a place selected and OK. The user's own places ask the
// built-in list for a near place (within 800 km) and take its zone; the built-in places keep
// the longitude rule, so that the list's places on Greenwich time (written 0.0) stay there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "bodies/PlanetFolders.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "framework/LControl.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TLocationItem.h"
#include "location_dialog/TLocationListView.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "tests/support/ui/MenuChoice.h"
#include "ui/browser/TDataBrowser.h"

namespace {

constexpr SInt32 kHour = 3600;
constexpr PaneIDT kStyleTabs = 'Styl';
constexpr SInt32 kPlacesPage = 2;
constexpr PaneIDT kOK = 900;

class ListedPlaceTimeZone : public ApplicationTest {
 protected:
  ListedPlaceTimeZone() : ApplicationTest("listed-place-zone") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    if (!fFolders->TakeBuiltDataFile("Locations")) GTEST_SKIP() << "no Locations folder in the built data";
    // The user's places, as a hand-written file has them: no zone column, or a zone of 0.
    LFile folder;
    ASSERT_TRUE(GetProgramFolder(kPreferencesFolder, LStr255("Locations"), folder, true));
    std::string path;
    ASSERT_TRUE(folder.GetFileSystemPath(path));
    std::ofstream(path + "/Earth.txt", std::ios::binary)
        << "Hameau\tFrance\t48.9\t2.4\r"              // 2.4 E: the longitude alone says 0 h
        << "Cabane\tNorway\t60.0\t7.0\t0.0\r"         // 7 E: 0 h by longitude, +1 h beside Bergen
        << "Refuge\tSouth Atlantic\t-50.0\t-10.0\r";  // nobody within 800 km: -1 h by longitude
    ASSERT_NE(StartAsTheProgramDoes(), nullptr);
    RunEventLoopFor(0);
  }

  void TearDown() override {
    std::vector<TLocationDialog*> dialogs;
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* dialog = dynamic_cast<TLocationDialog*>(window)) dialogs.push_back(dialog);
    for (TLocationDialog* dialog : dialogs) delete dialog;
    ApplicationTest::TearDown();
  }

  // Choose Location… from its menu item, turned to the places' page.
  TLocationDialog* OpenPlaces() {
    if (!testsupport::ChooseMenuItem(TLocationDialog::kLocationCommand)) return nullptr;
    RunEventLoopFor(0);
    TLocationDialog* dialog = nullptr;
    for (LCommander* c = LCommander::GetTarget(); c != nullptr && dialog == nullptr; c = c->GetSuperCommander())
      dialog = dynamic_cast<TLocationDialog*>(c);
    if (dialog == nullptr) return nullptr;
    if (auto* tabs = dynamic_cast<LControl*>(dialog->FindPaneByID(kStyleTabs))) tabs->SetValue(kPlacesPage);
    RunEventLoopFor(0);
    return dialog;
  }

  static TLocationItem* Row(TLocationDialog* dialog, const std::string& name, const std::string& country) {
    auto* list = dynamic_cast<TLocationListView*>(dialog->FindPaneByID(TLocationListView::class_ID));
    if (list == nullptr || list->GetBrowser() == nullptr) return nullptr;
    DataBrowserItemArray& items = list->GetBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      items.FetchItemAt(i, row);
      auto* item = dynamic_cast<TLocationItem*>(row);
      if (item != nullptr && item->GetCity()->fName == name && item->GetCity()->fCountry == country) return item;
    }
    return nullptr;
  }

  // Selects the place in the list as a click does, presses OK and lets the trip end: the
  // observer's zone then.
  SInt32 ZoneAfterChoosing(const std::string& name, const std::string& country) {
    TLocationDialog* dialog = OpenPlaces();
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return -99 * kHour;
    TLocationItem* row = Row(dialog, name, country);
    EXPECT_NE(row, nullptr) << name;
    if (row == nullptr) return -99 * kHour;
    auto* list = dynamic_cast<TLocationListView*>(dialog->FindPaneByID(TLocationListView::class_ID));
    list->GetBrowser()->SelectItem(row);
    auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(kOK));
    EXPECT_NE(ok, nullptr);
    if (ok == nullptr) return -99 * kHour;
    ok->SimulateHotSpotClick(1);
    RunEventLoopFor(0);
    TScene* scene = TCorvantisDoc::GetTopDocument()->GetScene();
    TSituation* situation = scene->GetSituation();
    // The trip is animated: its next frame arrives when the animations are finished.
    situation->FinalizeAllAnimations();
    situation->AnimateLocationIfRequired(scene);
    auto* observer = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
    EXPECT_NE(observer, nullptr);
    return observer != nullptr ? observer->GetTimeZoneSeconds() : -99 * kHour;
  }
};

TEST_F(ListedPlaceTimeZone, AUserPlaceWithoutAZoneTakesANearPlacesAndTheListsOwnKeepTheirs) {
  struct Case {
    const char* name;
    const char* country;
    SInt32 zone;
  };
  const Case cases[] = {
      {"Hameau", "France", 1 * kHour},          // Paris's hour, not the longitude's 0
      {"Cabane", "Norway", 1 * kHour},          // a written 0 counts as no zone: Odda's hour
      {"Refuge", "South Atlantic", -1 * kHour},  // nothing near: the longitude rule
      {"London", "Britain (UK)", 0},            // listed with 0.0: not Boulogne's +1 h
      {"Dublin", "Ireland", 0},
      {"Lisbon", "Portugal", 0},  // on Greenwich time west of 7.5° W: not the longitude's -1 h
      {"Paris", "France", 1 * kHour},  // listed zones are taken as written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZoneAfterChoosing(c.name, c.country), c.zone);
  }
}

}  // namespace
