// The location dialog's list of places, over the Earth's city list of the built data folder:
// the filter (a field matched against a text, or a type chosen from the popup), selection by
// program (the nearest place, the observer stays) and by the user (the observer moves there,
// 3 m up), rows of places added and removed while the list is open, the sort directions, a
// double click confirming the dialog, and the panorama chosen for a place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "framework/LPopupButton.h"
#include "framework/LTabsControl.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TLocationItem.h"
#include "location_dialog/TLocationListView.h"
#include "bodies/TPanoLocationAssociation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TPanoramasTable.h"
#include "render/LWindow.h"
#include "tests/location_dialog/LocationDialogFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TDataBrowser.h"

namespace locationdialogtest {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class LocationList : public LocationDialogSky {
 protected:
  void SetUp() override {
    LocationDialogSky::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(fSituation->ObeyCommand(TLocationDialog::kLocationCommand, nullptr));
    fDialog = OpenDialog();
    ASSERT_NE(fDialog, nullptr);
    fList = dynamic_cast<TLocationListView*>(fDialog->FindPaneByID(TLocationListView::class_ID));
    ASSERT_NE(fList, nullptr);
    fBrowser = fList->GetBrowser();
    ASSERT_NE(fBrowser, nullptr);
    // The places' page of the tabs.
    Choose(fDialog, 'Styl', 2);
    ASSERT_TRUE(fList->IsVisible());
  }
  std::vector<TLocationItem*> Rows() const {
    std::vector<TLocationItem*> rows;
    DataBrowserItemArray& items = fBrowser->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      items.FetchItemAt(i, row);
      if (auto* item = dynamic_cast<TLocationItem*>(row)) rows.push_back(item);
    }
    return rows;
  }
  TLocationItem* RowNamed(const std::string& name, const std::string& country) const {
    for (TLocationItem* row : Rows())
      if (row->GetCity()->fName == name && row->GetCity()->fCountry == country) return row;
    return nullptr;
  }
  TPlanetLocation* Working() const { return dynamic_cast<TPlanetLocation*>(fDialog->GetWorkingLocation()); }
  static TCityList* EarthPlaces(TPlanetLocation* location) { return location->GetStaticPlanet()->GetCityList(); }

  TLocationDialog* fDialog = nullptr;
  TLocationListView* fList = nullptr;
  TDataBrowser* fBrowser = nullptr;
};

// The dialog opens on its map page: the list of places is built when its page is first
// shown, complete with the places added and without those removed meanwhile.
using LocationListUnseen = LocationDialogSky;

TEST_F(LocationListUnseen, BuildsItsRowsWhenFirstShownFromThePlacesAsTheyThenAre) {
  if (IsSkipped()) return;
  ASSERT_TRUE(fSituation->ObeyCommand(TLocationDialog::kLocationCommand, nullptr));
  TLocationDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  auto* list = dynamic_cast<TLocationListView*>(dialog->FindPaneByID(TLocationListView::class_ID));
  ASSERT_NE(list, nullptr);
  TDataBrowser* browser = list->GetBrowser();
  ASSERT_NE(browser, nullptr);
  ASSERT_FALSE(list->IsVisible());
  EXPECT_TRUE(list->HasRowsPending());
  EXPECT_EQ(browser->GetItems().GetCount(), 0u);

  auto* working = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
  ASSERT_NE(working, nullptr);
  TCityList* places = working->GetStaticPlanet()->GetCityList();
  places->AddNewCity(LStr255("Corvantis Test A"), LStr255("Nowhere"), LStr255(""), LStr255("Unseen kind"), working);
  places->AddNewCity(LStr255("Corvantis Test B"), LStr255("Nowhere"), LStr255(""), LStr255("Place"), working);
  TCityItem* a = nullptr;
  TCityItem* b = nullptr;
  for (TCityItem* city : places->GetCities()) {
    if (city->fName == "Corvantis Test A") a = city;
    if (city->fName == "Corvantis Test B") b = city;
  }
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  places->RemoveCityFromList(a);
  EXPECT_EQ(browser->GetItems().GetCount(), 0u);

  Choose(dialog, 'Styl', 2);
  ASSERT_TRUE(list->IsVisible());
  EXPECT_FALSE(list->HasRowsPending());
  // One row a place, the place added among them.
  DataBrowserItemArray& items = browser->GetItems();
  ASSERT_EQ(std::size_t(items.GetCount()), places->GetCities().size());
  bool listsB = false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    items.FetchItemAt(i, row);
    auto* item = dynamic_cast<TLocationItem*>(row);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->GetCity()->fName, "Corvantis Test A");
    listsB = listsB || item->GetCity() == b;
  }
  EXPECT_TRUE(listsB);
  // The columns and the selection of the nearest place (Greenwich, within 10 km), as a list
  // built at once has them.
  EXPECT_NE(browser->FindColumn('Prov'), nullptr);
  EXPECT_EQ(browser->GetSortColumn(), TLocationItem::kCityColumn);
  EXPECT_NE(browser->GetSelectedItem(), nullptr);
  // The kinds of place are the list's as it was when shown: the removed place's kind is gone.
  auto* types = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(TLocationListView::kTypePopup));
  ASSERT_NE(types, nullptr);
  bool hasPlace = false;
  for (SInt16 i = 1; i <= types->CountMenuItems(); ++i) {
    Str255 text;
    types->GetMenuItemText(i, text);
    const std::string kind(reinterpret_cast<const char*>(text + 1), text[0]);
    EXPECT_NE(kind, "Unseen kind");
    hasPlace = hasPlace || kind == "Place";
  }
  EXPECT_TRUE(hasPlace);
  places->RemoveCityFromList(b);
  EXPECT_EQ(std::size_t(items.GetCount()), places->GetCities().size());
}

TEST_F(LocationList, ListsEveryPlaceOfTheBodyUntilAFilterIsAsked) {
  TCityList* places = EarthPlaces(Working());
  ASSERT_GT(places->GetCities().size(), 1000u);
  EXPECT_EQ(Rows().size(), places->GetCities().size());
  // The Earth's columns, sorted by name.
  for (DataBrowserPropertyID column : {'City', 'Prov', 'Coun', 'Type', 'Lati', 'Long', 'Pano'})
    EXPECT_NE(fBrowser->FindColumn(column), nullptr) << std::string(reinterpret_cast<const char*>(&column), 4);
  EXPECT_EQ(fBrowser->FindColumn('MrkL'), nullptr);
  EXPECT_EQ(fBrowser->GetSortColumn(), TLocationItem::kCityColumn);
  // The filter's controls are set to names that begin with the text, and usable at once:
  // typing a name turns 'Where' on and lists the places it begins.
  EXPECT_EQ(fDialog->FindPaneByID(TLocationListView::kEarthField)->GetValue(), 1);
  EXPECT_EQ(fDialog->FindPaneByID(TLocationListView::kMatch)->GetValue(), 1);
  ASSERT_TRUE(fDialog->FindPaneByID(TLocationListView::kCriterion)->IsEnabled());
  Type(fDialog, TLocationListView::kCriterion, "Toky");
  EXPECT_EQ(fDialog->FindPaneByID(TLocationListView::kShowWhere)->GetValue(), 1);
  EXPECT_EQ(fDialog->FindPaneByID(TLocationListView::kShowAll)->GetValue(), 0);
  const std::vector<TLocationItem*> rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.size(), places->GetCities().size());
}

TEST_F(LocationList, FiltersByAFieldAndAMatchOrByType) {
  Choose(fDialog, TLocationListView::kShowWhere, 1);
  EXPECT_TRUE(fDialog->FindPaneByID(TLocationListView::kCriterion)->IsEnabled());
  // With an empty text every place stays, whatever the field.
  const std::size_t all = EarthPlaces(Working())->GetCities().size();
  EXPECT_EQ(Rows().size(), all);

  struct Case {
    SInt32 field, match;
    const char* text;
    const char* mustContain;  // a row that passes (name)
  };
  const Case cases[] = {
      {3, 4, "york", "Albany"},   // province ends with YORK, any letter case
      {1, 1, "pari", "Paris"},    // name begins with
      {1, 2, "paris", "Paris"},   // name is
      {4, 3, "RANC", "Paris"},    // country contains (France)
  };
  for (const Case& c : cases) {
    Choose(fDialog, TLocationListView::kEarthField, c.field);
    Choose(fDialog, TLocationListView::kMatch, c.match);
    Type(fDialog, TLocationListView::kCriterion, c.text);
    const std::vector<TLocationItem*> rows = Rows();
    ASSERT_FALSE(rows.empty()) << c.text;
    ASSERT_LT(rows.size(), all) << c.text;
    const std::string wanted = Upper(c.text);
    bool found = false;
    for (TLocationItem* row : rows) {
      const TCityItem* city = row->GetCity();
      const std::string value = Upper(c.field == 1 ? city->fName : c.field == 3 ? city->fProvince : city->fCountry);
      switch (c.match) {
        case 1: EXPECT_EQ(value.rfind(wanted, 0), 0u) << value; break;
        case 2: EXPECT_EQ(value, wanted); break;
        case 3: EXPECT_NE(value.find(wanted), std::string::npos) << value; break;
        case 4: EXPECT_TRUE(value.size() >= wanted.size() && value.compare(value.size() - wanted.size(), wanted.size(), wanted) == 0) << value; break;
      }
      found = found || city->fName == c.mustContain;
    }
    EXPECT_TRUE(found) << c.text;
  }

  // Type: the popup's kind, exactly, whatever the text still holds.
  Choose(fDialog, TLocationListView::kEarthField, 2);
  EXPECT_FALSE(fDialog->FindPaneByID(TLocationListView::kCriterion)->IsVisible());
  EXPECT_FALSE(fDialog->FindPaneByID(TLocationListView::kMatch)->IsVisible());
  auto* types = dynamic_cast<LPopupButton*>(fDialog->FindPaneByID(TLocationListView::kTypePopup));
  ASSERT_NE(types, nullptr);
  EXPECT_TRUE(types->IsVisible());
  ASSERT_GT(types->CountMenuItems(), 0);
  types->SetValue(1);
  Str255 item;
  types->GetMenuItemText(1, item);
  const std::string type(reinterpret_cast<const char*>(item + 1), item[0]);
  ASSERT_FALSE(Rows().empty());
  for (TLocationItem* row : Rows()) EXPECT_EQ(row->GetCity()->fType, type);

  // All again: no filter; its controls stay usable, and a choice in them filters again.
  Choose(fDialog, TLocationListView::kShowAll, 1);
  EXPECT_EQ(Rows().size(), all);
  EXPECT_TRUE(types->IsEnabled());
  ASSERT_GT(types->CountMenuItems(), 1);
  Choose(fDialog, TLocationListView::kTypePopup, 2);
  EXPECT_EQ(fDialog->FindPaneByID(TLocationListView::kShowWhere)->GetValue(), 1);
  EXPECT_LT(Rows().size(), all);
}

TEST_F(LocationList, TheProgramSelectsTheNearestPlaceButOnlyTheUserMovesTheObserver) {
  // Greenwich: a listed place lies within 10 km and is selected, the observer stays.
  auto* selected = dynamic_cast<TLocationItem*>(fBrowser->GetSelectedItem());
  ASSERT_NE(selected, nullptr);
  EXPECT_NEAR(Working()->GetLatitude(), 51.4769 * kDegrees, 1e-9);
  EXPECT_NEAR(Working()->GetLongitude(), 0.0, 1e-9);

  TLocationItem* paris = RowNamed("Paris", "France");
  ASSERT_NE(paris, nullptr);
  fBrowser->SelectItem(paris);
  EXPECT_NEAR(Working()->GetLatitude(), paris->GetCity()->fPosition.theta, 1e-9);
  EXPECT_NEAR(Working()->GetLongitude(), paris->GetCity()->fPosition.phi, 1e-9);
  EXPECT_NEAR(Working()->GetElevation(), 3.0, 1e-9);
  EXPECT_EQ(Working()->GetTimeZoneSeconds(), long(paris->GetCity()->fTimeZone));
  EXPECT_EQ(Text(fDialog, TLocationListView::kRemoveButton), "Remove \"Paris\"");
  // Following the move, the list keeps Paris selected.
  EXPECT_EQ(fBrowser->GetSelectedItem(), paris);
  // The observer moves only on OK.
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-9);
}

TEST_F(LocationList, PlacesAddedAndRemovedWhileOpenComeAndGo) {
  TCityList* places = EarthPlaces(Working());
  const std::size_t before = Rows().size();
  // Added where the copy stands: listed at once, even under a filter they do not pass.
  Choose(fDialog, TLocationListView::kShowWhere, 1);
  Choose(fDialog, TLocationListView::kEarthField, 1);
  Type(fDialog, TLocationListView::kCriterion, "Paris");
  const std::size_t filtered = Rows().size();
  places->AddNewCity(LStr255("Corvantis Test A"), LStr255("Nowhere"), LStr255(""), LStr255("Place"), Working());
  places->AddNewCity(LStr255("Corvantis Test B"), LStr255("Nowhere"), LStr255(""), LStr255("Place"), Working());
  EXPECT_EQ(Rows().size(), filtered + 2);
  TLocationItem* a = RowNamed("Corvantis Test A", "Nowhere");
  TLocationItem* b = RowNamed("Corvantis Test B", "Nowhere");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Removing the selected row selects the one below it.
  fBrowser->SelectItem(a);
  places->RemoveCityFromList(a->GetCity());
  EXPECT_EQ(RowNamed("Corvantis Test A", "Nowhere"), nullptr);
  EXPECT_EQ(fBrowser->GetSelectedItem(), b);
  places->RemoveCityFromList(b->GetCity());
  EXPECT_EQ(Rows().size(), filtered);
  (void)before;
}

TEST_F(LocationList, SortingByLatitudeListsTheNorthFirstAndReversedTheSouth) {
  fBrowser->SetSortColumn(TLocationItem::kLatitudeColumn);
  fBrowser->ReSort(&fBrowser->GetItems());
  std::vector<TLocationItem*> rows = Rows();
  ASSERT_GT(rows.size(), 2u);
  for (std::size_t i = 1; i < rows.size(); ++i)
    ASSERT_GE(rows[i - 1]->GetCity()->fPosition.theta, rows[i]->GetCity()->fPosition.theta) << i;
  fBrowser->SetSortDirection(true);
  fBrowser->ReSort(&fBrowser->GetItems());
  rows = Rows();
  EXPECT_LE(rows.front()->GetCity()->fPosition.theta, rows.back()->GetCity()->fPosition.theta);
  // Names Z to A, reversed.
  fBrowser->SetSortColumn(TLocationItem::kCityColumn);
  fBrowser->ReSort(&fBrowser->GetItems());
  rows = Rows();
  EXPECT_GE(Upper(rows.front()->GetCity()->fName), Upper(rows.back()->GetCity()->fName));
}

TEST_F(LocationList, SortingByNameOrdersByNameThenCountryThenProvinceWhateverTheCase) {
  // The list opens sorted by name: every pair of rows in order of the upper-cased name, then
  // country, then province (unsigned bytes, the shorter first on a common beginning).
  const std::vector<TLocationItem*> rows = Rows();
  ASSERT_GT(rows.size(), 1000u);
  auto key = [](const TLocationItem* row) {
    const TCityItem* city = row->GetCity();
    auto bytes = [](const std::string& s) {
      const std::string upper = Upper(s.substr(0, 255));
      return std::vector<unsigned char>(upper.begin(), upper.end());
    };
    return std::make_tuple(bytes(city->fName), bytes(city->fCountry), bytes(city->fProvince));
  };
  for (std::size_t i = 1; i < rows.size(); ++i) ASSERT_LE(key(rows[i - 1]), key(rows[i])) << i;
  // A text column's bytes are the row's text as the browser shows it.
  for (DataBrowserPropertyID column : {'City', 'Prov', 'Coun', 'Type', 'Pano'}) {
    const LStr255 text = rows.front()->GetColumnText(column);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()),
              rows.front()->GetColumnBytes(column));
  }
  EXPECT_TRUE(rows.front()->GetColumnBytes('Lati').empty());
}

TEST_F(LocationList, ADoubleClickConfirmsTheDialog) {
  TLocationItem* paris = RowNamed("Paris", "France");
  ASSERT_NE(paris, nullptr);
  const double latitude = paris->GetCity()->fPosition.theta;
  fBrowser->SelectItem(paris);
  paris->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  EXPECT_EQ(OpenDialog(), nullptr);
  ArriveAtOnce();
  EXPECT_NEAR(Observer()->GetLatitude(), latitude, 1e-6);
}

// What the test does when the panorama chooser is up: note its title and the panorama
// selected when it opened, choose a cell and press a button.
struct ChooserAnswer {
  STableCell choose{1, 2};
  MessageT press = msg_OK;
  std::string title, selectedWhenShown, chosen;
};
ChooserAnswer* sAnswer = nullptr;

void AnswerChooser(LWindow* dialog) {
  ChooserAnswer& a = *sAnswer;
  Str255 title;
  dialog->GetDescriptor(title);
  a.title.assign(reinterpret_cast<const char*>(title + 1), title[0]);
  auto* table = dynamic_cast<TPanoramasTable*>(dialog->FindPaneByID(TLocationListView::kPanoramaTable));
  ASSERT_NE(table, nullptr);
  LStr255 name;
  table->GetSelectedPanoramaName(name);
  a.selectedWhenShown = ToStdString(name);
  table->SelectCell(a.choose);
  table->GetSelectedPanoramaName(name);
  a.chosen = ToStdString(name);
  dynamic_cast<LControl*>(dialog->FindPaneByID(a.press))->BroadcastValueMessage();
}

TPanoLocationAssociation* sAssociations = nullptr;

TEST_F(LocationList, APlacesPanoramaIsChosenKeptAndGivenBackToTheDefault) {
  // The associations' file goes to a preferences folder of the test's own.
  testsupport::ScratchFolder config("location-list-panoramas");
  testsupport::ScopedEnv preferences("XDG_CONFIG_HOME", config.String());
  // The panoramas of the built data folder.
  const LFile keptData = UOptions::sDataFolder;
  UOptions::sDataFolder = LFile(testsupport::BuiltDataFolder());
  TPanoramaList::MakeHorizonLists();
  TPanoLocationAssociation associations;
  sAssociations = &associations;
  const TBodyHorizon::AssociationsSource kept = TBodyHorizon::sAssociations;
  TBodyHorizon::sAssociations = [] { return sAssociations; };
  UModalDialogs::SetShownProc(&AnswerChooser);

  TLocationItem* paris = RowNamed("Paris", "France");
  ASSERT_NE(paris, nullptr);
  fBrowser->SelectItem(paris);
  ASSERT_TRUE(fDialog->FindPaneByID(TLocationListView::kPanoramaButton)->IsEnabled());
  TPanoLocationAssociation::TPanoramaItem* item = nullptr;
  struct Case {
    const char* what;
    MessageT press;
    bool associated;
  };
  const Case kCases[] = {
      {"OK: the chosen panorama", msg_OK, true},
      {"Cancel: nothing changes", msg_Cancel, true},
      {"the default", TLocationListView::msg_UseDefaultPanorama, false},
  };
  std::string chosen;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ChooserAnswer answer;
    answer.press = c.press;
    sAnswer = &answer;
    Click(fDialog, TLocationListView::kPanoramaButton);
    EXPECT_EQ(answer.title, "Panorama for Paris, France");
    EXPECT_EQ(answer.selectedWhenShown, chosen) << "the place's panorama so far";
    if (c.press == msg_OK) chosen = answer.chosen;
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(associations.DoesLocationHaveAssociatedPano(LStr255("Earth"), LStr255("Paris: France"), item),
              c.associated);
    if (c.associated) {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(ToStdString(item->fPanoramaName), chosen);
      EXPECT_EQ(paris->GetCity()->fPanorama, chosen);
    } else {
      EXPECT_EQ(paris->GetCity()->fPanorama, "(default)");
    }
  }
  // The table was written where the program keeps it.
  LFile file;
  ASSERT_TRUE(TPanoLocationAssociation::GetAssociationsFile(file, false));
  EXPECT_TRUE(file.FileOrFolderExists());

  paris->GetCity()->fPanorama.clear();
  UModalDialogs::SetShownProc(nullptr);
  TBodyHorizon::sAssociations = kept;
  sAssociations = nullptr;
  sAnswer = nullptr;
  TPanoramaList::DisposeHorizonLists();
  UOptions::sDataFolder = keptData;
}

}  // namespace
}  // namespace locationdialogtest
