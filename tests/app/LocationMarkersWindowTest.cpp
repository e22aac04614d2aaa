// The location-markers window of a body in the running program, opened by the body's
// command: its places panel is the location list with a check-box column and the filter of
// the body's kind; it marks places on the body's globe one by one, the rows listed all at
// once (twice adds nothing more) and takes every mark away; its surface-features panel lists every
// feature of the body, filters them by the beginning of the name or by type, switches on the
// outlines of the rows shown and switches off every outline of the body.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "BodyOverlayWindowsFixture.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TCityMessage.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "body_overlays/TLocationMarkerView.h"
#include "body_overlays/TSFOBrowser.h"
#include "body_overlays/TSFOItem.h"
#include "body_overlays/TSFOutlinesView.h"
#include "document/TSituation.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "location_dialog/TLocationBrowser.h"
#include "location_dialog/TLocationItem.h"
#include "location_dialog/TLocationListView.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// The Moon's feature types that the tests take from the built data folder.
const char* const kTypes[] = {"Lacus", "Mare", "Sinus"};

std::vector<std::string> MoonFiles() {
  std::vector<std::string> files{"Locations/Moon.txt", "Locations/Deimos.txt"};
  for (const char* type : kTypes)
    for (const char* ending : {".shp", ".shx", ".dbf"})
      files.push_back(std::string("Surface Features/Moon/") + type + "/" + type + ending);
  return files;
}

class LocationMarkersWindow : public BodyOverlayWindows {
 protected:
  LocationMarkersWindow() : BodyOverlayWindows("marker-windows") {}
  void SetUp() override {
    BodyOverlayWindows::SetUp();
    if (!StartedUp()) return;
    for (const std::string& file : MoonFiles())
      if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << " in the built data folder";
    StartWith({});
  }

  TDynamicPlanet* Body(const char* name, PlanetType type) {
    return fScene->GetSituation()->GetRootPlanet()->FindByNameAndType(LStr255(name), type);
  }
  static TSFOutlinesView* OutlinesOf(LWindow* window) {
    return window != nullptr ? dynamic_cast<TSFOutlinesView*>(window->FindPaneByID('SFvi')) : nullptr;
  }
  static TLocationMarkerView* MarkersOf(LWindow* window) {
    return window != nullptr ? dynamic_cast<TLocationMarkerView*>(window->FindPaneByID('LMvi')) : nullptr;
  }
  // The names of the features listed, in the rows' order.
  static std::vector<std::string> Listed(TSFOutlinesView* view) {
    std::vector<std::string> names;
    DataBrowserItemArray& rows = view->GetBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows.FetchItemAt(i, row);
      if (auto* feature = dynamic_cast<TSFOItem*>(row)) names.push_back(ToStdString(feature->GetFeature()->fName));
    }
    return names;
  }
  // Every feature of the Moon's types, with its type.
  std::vector<const TSurfaceFeatureItem*> MoonFeatures() {
    std::vector<const TSurfaceFeatureItem*> all;
    TSurfaceFeatureOutlines* outlines = Body("Moon", kMoonType)->GetStaticPlanet()->GetSurfaceFeatures();
    for (const char* type : kTypes) {
      outlines->LoadNamedEntity(LStr255(type));
      if (TSurfaceFeatureEntity* entity = outlines->GetEntity(LStr255(type)))
        for (const TSurfaceFeatureItem& item : entity->fItems) all.push_back(&item);
    }
    return all;
  }
  // Text typed into the field of that id, which tells its listeners.
  static void TypeInto(LView* view, PaneIDT id, const std::string& text) {
    auto* field = dynamic_cast<LEditText*>(view->FindPaneByID(id));
    ASSERT_NE(field, nullptr);
    field->SetText(text);
    field->BroadcastMessage(TMessage(id));
  }
  static void Type(LView* view, const std::string& text) { TypeInto(view, TSFOutlinesView::kCriteriaPane, text); }
  // The browser's column identifiers, in order.
  static std::vector<UInt32> ColumnsOf(TDataBrowser* browser) {
    std::vector<UInt32> ids;
    for (ArrayIndexT n = 1; n <= ArrayIndexT(browser->GetColumns().GetCount()); ++n) ids.push_back(browser->GetColumnAt(n)->fID);
    return ids;
  }
  // The names of the places listed, in the rows' order.
  static std::vector<std::string> Listed(TLocationMarkerView* view) {
    std::vector<std::string> names;
    TDataBrowser* browser = view->GetBrowser();
    for (ArrayIndexT i = 1; browser != nullptr && i <= ArrayIndexT(browser->GetItems().GetCount()); ++i)
      if (auto* place = dynamic_cast<TLocationItem*>(browser->GetShownRow(i))) names.push_back(place->GetCity()->fName);
    return names;
  }
};

TEST_F(LocationMarkersWindow, TheFeaturesPanelFiltersByTheBeginningOfTheNameAndByType) {
  LWindow* window = OpenMarkers(kMoonID);
  TSFOutlinesView* view = OutlinesOf(window);
  ASSERT_NE(view, nullptr);
  dynamic_cast<LControl*>(window->FindPaneByID('FeaT'))->SetValue(2);  // the features' panel
  const std::vector<const TSurfaceFeatureItem*> all = MoonFeatures();
  ASSERT_GT(all.size(), 20u);
  // Every feature of every type, the filter off.
  EXPECT_EQ(Listed(view).size(), all.size());
  for (PaneIDT id : {TSFOutlinesView::kFilterPane, TSFOutlinesView::kTypePane, TSFOutlinesView::kCriteriaPane})
    EXPECT_FALSE(view->FindPaneByID(id)->IsEnabled());
  EXPECT_EQ(view->GetTypeNames().size(), 3u);

  // Only some: an empty beginning lists them all; three letters in any case those that begin so.
  Press(view, TSFOutlinesView::kShowSomePane);
  EXPECT_TRUE(view->FindPaneByID(TSFOutlinesView::kCriteriaPane)->IsEnabled());
  EXPECT_EQ(Listed(view).size(), all.size());
  for (const char* typed : {"lac", "LAC", "mAr"}) {
    Type(view, typed);
    std::string upper(typed);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::multiset<std::string> expected;
    for (const TSurfaceFeatureItem* feature : all) {
      std::string name = ToStdString(feature->fName);
      std::string head = name.substr(0, 3);
      for (char& c : head) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (head == upper) expected.insert(name);
    }
    const std::vector<std::string> listed = Listed(view);
    EXPECT_FALSE(expected.empty()) << typed;
    EXPECT_EQ(std::multiset<std::string>(listed.begin(), listed.end()), expected) << typed;
  }

  // By type: the type pop-up takes the name field's place; its items are the sorted types.
  auto* filter = dynamic_cast<LPopupButton*>(view->FindPaneByID(TSFOutlinesView::kFilterPane));
  auto* types = dynamic_cast<LPopupButton*>(view->FindPaneByID(TSFOutlinesView::kTypePane));
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(types, nullptr);
  filter->SetValue(2);
  EXPECT_TRUE(types->IsVisible());
  EXPECT_FALSE(view->FindPaneByID(TSFOutlinesView::kCriteriaPane)->IsVisible());
  ASSERT_EQ(types->CountMenuItems(), 3);
  Str255 text;
  types->GetMenuItemText(3, text);
  EXPECT_EQ(LStr255(text), LStr255("Sinus"));
  types->SetValue(3);
  std::size_t sinus = 0;
  for (const TSurfaceFeatureItem* feature : all) sinus += feature->fTypeName == LStr255("Sinus") ? 1 : 0;
  const std::vector<std::string> listed = Listed(view);
  EXPECT_EQ(listed.size(), sinus);
  for (const std::string& name : listed) EXPECT_EQ(name.rfind("Sinus", 0), 0u) << name;

  // Every feature again, the filter controls off.
  Press(view, TSFOutlinesView::kShowAllPane);
  EXPECT_EQ(Listed(view).size(), all.size());
  EXPECT_FALSE(view->FindPaneByID(TSFOutlinesView::kFilterPane)->IsEnabled());
}

TEST_F(LocationMarkersWindow, ShowingOutlinesTakesTheRowsShownAndHidingTakesEveryOutline) {
  LWindow* window = OpenMarkers(kMoonID);
  TSFOutlinesView* view = OutlinesOf(window);
  ASSERT_NE(view, nullptr);
  TDynamicPlanet* moon = Body("Moon", kMoonType);
  TFeatureOutlinesDelegate* outlines = TFeatureOutlinesDelegate::Of(moon);
  ASSERT_NE(outlines, nullptr);
  // One lake switched on by its row's box; then the bays shown and all of them switched on.
  Press(view, TSFOutlinesView::kShowSomePane);
  Type(view, "Lacus Mortis");
  ASSERT_EQ(Listed(view).size(), 1u);
  auto* lake = dynamic_cast<TSFOItem*>(view->GetBrowser()->GetShownRow(1));
  ASSERT_NE(lake, nullptr);
  lake->SetCheckboxValue(TSFOItem::kShownColumn, true);
  EXPECT_TRUE(outlines->Contains(lake->GetFeature()));
  TSurfaceFeatureItem* mortis = lake->GetFeature();
  Type(view, "Sinus");
  const std::size_t bays = Listed(view).size();
  ASSERT_GT(bays, 3u);
  Press(view, TSFOutlinesView::kMarkAllPane);
  EXPECT_EQ(outlines->NumberOfItems(), long(bays + 1));
  EXPECT_TRUE(outlines->Contains(mortis));
  Press(view, TSFOutlinesView::kMarkAllPane);
  EXPECT_EQ(outlines->NumberOfItems(), long(bays + 1)) << "twice adds nothing";

  Press(view, TSFOutlinesView::kUnmarkAllPane);
  EXPECT_EQ(outlines->NumberOfItems(), 0);
  EXPECT_FALSE(outlines->Contains(mortis)) << "also what the filter hides";
}

TEST_F(LocationMarkersWindow, AFeaturesLongitudeNamesTheHemisphereOfTheGazetteer) {
  LWindow* window = OpenMarkers(kMoonID);
  TSFOutlinesView* view = OutlinesOf(window);
  ASSERT_NE(view, nullptr);
  dynamic_cast<LControl*>(window->FindPaneByID('FeaT'))->SetValue(2);  // the features' panel
  Press(view, TSFOutlinesView::kShowSomePane);
  // The gazetteer's (the data folder's table): Mare Crisium 59.1037E, Mare Humorum 38.5716W.
  const std::pair<const char*, const char*> cases[] = {{"Mare Crisium", "E"}, {"Mare Humorum", "W"}};
  for (const auto& [name, hemisphere] : cases) {
    Type(view, name);
    ASSERT_EQ(Listed(view).size(), 1u) << name;
    auto* row = dynamic_cast<TSFOItem*>(view->GetBrowser()->GetShownRow(1));
    ASSERT_NE(row, nullptr);
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect;
    row->GetItemDescriptor(TSFOItem::kLongitudeColumn, text, font, truncation, rect, justification);
    const std::string shown = ToStdString(text);
    ASSERT_FALSE(shown.empty()) << name;
    EXPECT_EQ(shown.substr(shown.size() - 1), hemisphere) << name << ": " << shown;
  }
}

TEST_F(LocationMarkersWindow, ThePlacesPanelIsTheLocationListWithACheckBoxColumnAndTheFilterOfTheBody) {
  TDynamicPlanet* deimos = Body("Deimos", kMoonType);
  ASSERT_NE(deimos, nullptr);
  TLocationMarkerView* view = MarkersOf(OpenMarkers(deimos->GetPlanetID()));
  ASSERT_NE(view, nullptr);
  TLocationListView* list = view->GetLocationList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetMarkerHost(), view);
  TDataBrowser* browser = view->GetBrowser();
  ASSERT_NE(dynamic_cast<TLocationBrowser*>(browser), nullptr);
  EXPECT_FALSE(browser->fSelectable) << "a selected row would move the observer";
  // The check boxes first, then the columns of a body other than the Earth.
  const std::vector<UInt32> columns{TLocationItem::kMarkColumn,     TLocationItem::kCityColumn,
                                    TLocationItem::kCountryColumn,  TLocationItem::kLatitudeColumn,
                                    TLocationItem::kLongitudeColumn, TLocationItem::kPanoramaColumn};
  EXPECT_EQ(ColumnsOf(browser), columns);
  EXPECT_EQ(Listed(view), (std::vector<std::string>{"Swift", "Voltaire"}));
  // Away from the Earth the field pop-up is the one of names and types; its types are the body's.
  EXPECT_FALSE(list->FindPaneByID(TLocationListView::kEarthField)->IsVisible());
  EXPECT_TRUE(list->FindPaneByID(TLocationListView::kOtherField)->IsVisible());
  auto* types = dynamic_cast<LPopupButton*>(list->FindPaneByID(TLocationListView::kTypePopup));
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(types->CountMenuItems(), 1);

  // Only the places whose name begins with the text typed, in any case.
  Press(list, TLocationListView::kShowWhere);
  EXPECT_TRUE(list->FindPaneByID(TLocationListView::kCriterion)->IsEnabled());
  TypeInto(list, TLocationListView::kCriterion, "vOL");
  EXPECT_EQ(Listed(view), (std::vector<std::string>{"Voltaire"}));
  EXPECT_EQ(ColumnsOf(browser), columns) << "the reload keeps the boxes";
  Press(list, TLocationListView::kShowAll);
  EXPECT_EQ(Listed(view).size(), 2u);
}

TEST_F(LocationMarkersWindow, ThePlacesPanelMarksOnePlaceOrTheRowsListedOnceAndUnmarksThemAll) {
  TDynamicPlanet* deimos = Body("Deimos", kMoonType);
  ASSERT_NE(deimos, nullptr);
  TLocationMarkerView* view = MarkersOf(OpenMarkers(deimos->GetPlanetID()));
  ASSERT_NE(view, nullptr);
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(deimos);
  ASSERT_NE(markers, nullptr);
  TDataBrowser* browser = view->GetBrowser();
  ASSERT_NE(browser, nullptr);
  auto* swift = dynamic_cast<TLocationItem*>(browser->GetShownRow(1));
  auto* voltaire = dynamic_cast<TLocationItem*>(browser->GetShownRow(2));
  ASSERT_NE(swift, nullptr);
  ASSERT_NE(voltaire, nullptr);
  ASSERT_EQ(swift->GetCity()->fName, "Swift") << "sorted by name";

  // One box on and off again.
  swift->SetCheckboxValue(TLocationItem::kMarkColumn, true);
  EXPECT_TRUE(markers->Contains(swift->GetCity()));
  EXPECT_TRUE(swift->GetCheckboxValue(TLocationItem::kMarkColumn));
  EXPECT_FALSE(voltaire->GetCheckboxValue(TLocationItem::kMarkColumn));
  swift->SetCheckboxValue(TLocationItem::kMarkColumn, false);
  EXPECT_EQ(markers->NumberOfItems(), 0);

  // Marking all takes the rows the filter lets through; twice adds nothing more.
  TLocationListView* list = view->GetLocationList();
  Press(list, TLocationListView::kShowWhere);
  TypeInto(list, TLocationListView::kCriterion, "Volt");
  ASSERT_EQ(Listed(view), (std::vector<std::string>{"Voltaire"}));
  for (int press = 1; press <= 2; ++press) {
    Press(view, TLocationMarkerView::kMarkAllPane);
    EXPECT_EQ(markers->NumberOfItems(), 1) << "press " << press;
  }
  Press(list, TLocationListView::kShowAll);
  Press(view, TLocationMarkerView::kMarkAllPane);
  EXPECT_EQ(markers->NumberOfItems(), 2);
  Press(view, TLocationMarkerView::kMarkAllPane);
  EXPECT_EQ(markers->NumberOfItems(), 2) << "twice adds nothing";

  // Unmarking all takes every mark of the body, also of rows the filter would hide.
  Press(list, TLocationListView::kShowWhere);
  TypeInto(list, TLocationListView::kCriterion, "Swi");
  Press(view, TLocationMarkerView::kUnmarkAllPane);
  EXPECT_EQ(markers->NumberOfItems(), 0);

  // A place that joins the body's list gets its row at once, whatever the filter; a place of
  // another body's list changes nothing; a place that leaves takes its row along.
  auto* shown = dynamic_cast<TLocationItem*>(browser->GetShownRow(1));
  ASSERT_NE(shown, nullptr);
  TStaticPlanet* body = deimos->GetStaticPlanet();
  TCityList* cities = body->GetCityList();
  auto* joined = new TCityItem;
  joined->fName = "Zeta";
  joined->fType = "Plain";
  cities->AppendCity(joined);
  body->BroadcastMessage(TCityMessage(msg_CityAdded, joined, body));
  EXPECT_EQ(Listed(view), (std::vector<std::string>{"Swift", "Zeta"}));
  auto* types = dynamic_cast<LPopupButton*>(list->FindPaneByID(TLocationListView::kTypePopup));
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(types->CountMenuItems(), 2) << "the new kind of place";
  TStaticPlanet* moon = Body("Moon", kMoonType)->GetStaticPlanet();
  TCityItem stranger;
  stranger.fName = "Stranger";
  moon->BroadcastMessage(TCityMessage(msg_CityAdded, &stranger, moon));
  EXPECT_EQ(Listed(view).size(), 2u);
  cities->RemoveCityFromList(shown->GetCity());
  EXPECT_EQ(Listed(view), (std::vector<std::string>{"Zeta"}));
}

TEST_F(LocationMarkersWindow, TheWindowShowsThePlacesFirstAndItsPopUpSwitchesToTheFeatures) {
  LWindow* window = OpenMarkers(kMoonID);
  ASSERT_NE(window, nullptr);
  Str255 title;
  window->GetDescriptor(title);
  EXPECT_NE(LStr255(title).Find(LStr255("Moon")), 0);
  TLocationMarkerView* places = MarkersOf(window);
  TSFOutlinesView* features = OutlinesOf(window);
  ASSERT_NE(places, nullptr);
  ASSERT_NE(features, nullptr);
  EXPECT_TRUE(places->IsVisible());
  EXPECT_FALSE(features->IsVisible());
  auto* tabs = dynamic_cast<LPopupButton*>(window->FindPaneByID('FeaT'));
  ASSERT_NE(tabs, nullptr);
  tabs->SetValue(2);
  EXPECT_FALSE(places->IsVisible());
  EXPECT_TRUE(features->IsVisible());
}

}  // namespace
