// The find and info tabs of a new document's sky window over the built catalogues (the
// Messier pictures, the deep-sky catalogue, the 3D galaxies and the alias file): what a user
// types into the find field is listed once an object, whatever spelling each catalogue
// gives it, and the info panel names the kind of the object found. Over a small star file
// made here with its spectral-type file: the info panel gives a star the type its catalogue
// gives, and the estimate from its colour only where the catalogue gives none or the file
// cannot be read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "framework/LScriptedTracking.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStarConverter.h"
#include "layers/stars/TExtraSolarPlanetSelection.h"
#include "layers/stars/TExtraSolarPlanetsData.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/THipparcosSpectralTypes.h"
#include "render/TThemeManager.h"
#include "selection/TInfoAtom.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelection.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "time/TFlowingTime.h"

namespace {

namespace fs = std::filesystem;

constexpr UInt32 kObjectTypeAtom = 140;

class FindAndInfoDocument : public ApplicationTest {
 protected:
  FindAndInfoDocument() : ApplicationTest("find-and-info") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // The spectral-type file stays open for the run: each test reads its own data folder's.
    THipparcosSpectralTypes::fFile.Reset();
    PrepareDataFolder();
    if (!StartedUp()) return;
    TFindPanel::DisposeDatabaseMenuItems();
    fApp->Initialize();
    fDocument = fApp->MakeNewDocument();
    ASSERT_NE(fDocument, nullptr);
    fTabs = dynamic_cast<TSceneTabs*>(fDocument->GetWindow()->FindPaneByID('TabP'));
    ASSERT_NE(fTabs, nullptr);
  }

  void TearDown() override {
    ApplicationTest::TearDown();
    THipparcosSpectralTypes::fFile.Reset();
    TFindPanel::DisposeDatabaseMenuItems();
    UOptions::ForgetFolders();
    TThemeManager::Reset();
  }

  // The catalogues beside the planets and the built star file.
  virtual void PrepareDataFolder() {
    for (const char* file : {"Messier.cvdata", "Deep Sky.cvdata", "Galaxies_3D.txt", "Galaxies_3D_Names.txt",
                             "Find Names en.txt"})
      if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << ": build corvantis_data";
  }

  // Opens the tab of the title, as a click on its button does, and answers its panel.
  LPane* OpenTab(const char* title) {
    TVerticalTabButton* button = fTabs->FindTabButtonByTitle(LStr255(title));
    if (button == nullptr) return nullptr;
    if (!fTabs->IsCollapsed() && fTabs->GetMultiPanelView()->GetCurrentPanel() != nullptr) {
      // Already open on this tab: a second click would close the strip.
      auto* panel = dynamic_cast<TPanel*>(fTabs->GetMultiPanelView()->GetCurrentPanel());
      if (panel != nullptr && panel->GetTabButton() == button) return panel;
    }
    const SPoint32 at = button->GetPortLocation();
    const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
    LScriptedTracking script({{inside, 1}});
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = inside;
    button->ClickSelf(down);
    return fTabs->GetMultiPanelView()->GetCurrentPanel();
  }

  // Types the text into the find field key by key in the mode, and searches as the field's
  // Return does.
  TFindPanel* FindText(const std::string& text, SearchModeT mode) {
    auto* find = dynamic_cast<TFindPanel*>(OpenTab("Find"));
    if (find == nullptr) return nullptr;
    if (auto* type = dynamic_cast<LControl*>(find->FindPaneByID('Type'))) type->SetValue(mode);
    TFindEditText* field = find->GetEditText();
    field->SetText("");
    for (char c : text) field->TypeUTF8(std::string(1, c));
    find->DoFind();
    return find;
  }

  static std::vector<TSelectionItem*> TopRows(TFindPanel* find) {
    std::vector<TSelectionItem*> rows;
    DataBrowserItemArray& items = find->GetResultsBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      items.FetchItemAt(i, row);
      if (auto* item = dynamic_cast<TSelectionItem*>(row)) rows.push_back(item);
    }
    return rows;
  }

  std::string Name(const TSelection* selection) {
    LStr255 name;
    selection->GetName(name, fDocument->GetSituation());
    return ToStdString(name);
  }

  // What the info panel's row of the atom type shows; "" when it has no such row.
  std::string InfoRow(TInfoPanel* info, UInt32 type) {
    TArray<TInfoAtom*>* atoms = info->GetInfoBrowser()->GetInfoAtoms();
    TInfoAtom* atom = nullptr;
    for (ArrayIndexT i = 1; atoms != nullptr && atoms->FetchItemAt(i, atom); ++i) {
      if (atom->GetType() != type) continue;
      LStr255 value;
      atom->GetDescriptorString(value, fDocument->GetScene(), false);
      return ToStdString(value);
    }
    return "";
  }

  TCorvantisDoc* fDocument = nullptr;
  TSceneTabs* fTabs = nullptr;
};

// The Messier pictures write "M31", the 3D galaxies and the deep-sky catalogue "M 31": one
// row each object, the other catalogue's hit below it.
TEST_F(FindAndInfoDocument, AMessierNumberIsListedOnceThoughCataloguesSpellItApart) {
  if (!StartedUp()) return;
  struct Case {
    const char* typed;
    const char* spellings[2];
  };
  const Case cases[] = {{"M31", {"M31", "M 31"}}, {"M45", {"M45", "M 45"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TFindPanel* find = FindText(c.typed, kSearchBeginsWith);
    ASSERT_NE(find, nullptr);
    const std::vector<TSelectionItem*> rows = TopRows(find);
    ASSERT_EQ(rows.size(), 1u) << "one row for the object";
    std::vector<std::string> names{Name(rows[0]->GetSelection())};
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows[0]->GetNumberOfChildren()); ++i)
      if (auto* child = dynamic_cast<TSelectionItem*>(rows[0]->GetChild(i))) names.push_back(Name(child->GetSelection()));
    for (const char* spelling : c.spellings)
      EXPECT_NE(std::find(names.begin(), names.end(), spelling), names.end()) << spelling << " is a hit of the row";
  }
}

// The kind the info panel shows for objects found by name: the Crab nebula (M1) is a
// supernova remnant, however the Messier list's kinds are named.
TEST_F(FindAndInfoDocument, TheInfoPanelNamesTheKindOfTheObjectFound) {
  if (!StartedUp()) return;
  struct Case {
    const char* typed;
    const char* kind;
  };
  const Case cases[] = {{"M1", "Nova or Supernova Remnant"}, {"M42", "Diffuse Nebula"}, {"M13", "Globular Cluster"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TFindPanel* find = FindText(c.typed, kSearchEquals);
    ASSERT_NE(find, nullptr);
    const std::vector<TSelectionItem*> rows = TopRows(find);
    TSelection* messier = nullptr;
    for (TSelectionItem* row : rows)
      if (Name(row->GetSelection()) == c.typed) messier = row->GetSelection();
    ASSERT_NE(messier, nullptr);
    auto* info = dynamic_cast<TInfoPanel*>(OpenTab("Info"));
    ASSERT_NE(info, nullptr);
    info->ShowInfo(messier, false);
    EXPECT_EQ(InfoRow(info, kObjectTypeAtom), c.kind);
  }
}

}  // namespace

// Our own galaxy is found by its name, and found from the Earth it lies toward the galactic
// centre (Sgr A*, RA 266.405, Dec -28.936 degrees J2000, from ERFA's g2icrs of l = b = 0).
TEST_F(FindAndInfoDocument, TheMilkyWayIsFoundByNameTowardTheGalacticCentre) {
  if (!StartedUp()) return;
  for (const char* typed : {"Milky Way", "milky"}) {
    SCOPED_TRACE(typed);
    TFindPanel* find = FindText(typed, kSearchBeginsWith);
    ASSERT_NE(find, nullptr);
    TSelection* galaxy = nullptr;
    // The galaxies' search names its hits by the upper-cased name it matched.
    for (TSelectionItem* row : TopRows(find))
      if (Name(row->GetSelection()) == "MILKY WAY") galaxy = row->GetSelection();
    ASSERT_NE(galaxy, nullptr) << "a row named Milky Way";
    TPolar place;
    ASSERT_TRUE(galaxy->GetPlaceIn(fDocument->GetSituation(), kJ2000Coordinates, place));
    double ra = place.phi * 180.0 / M_PI;
    if (ra < 0) ra += 360.0;
    EXPECT_NEAR(ra, 266.405, 0.05);
    EXPECT_NEAR(place.theta * 180.0 / M_PI, -28.936, 0.05);
  }
}

// A common name of the alias file finds its object only: "Andromeda Galaxy" maps to NGC 224,
// and every hit listed under the name lies at M31's place (RA 10.685, Dec 41.269 degrees
// J2000, OpenNGC), not at NGC 2240 to 2249, whose designations begin with the same digits.
TEST_F(FindAndInfoDocument, ACommonNameFindsItsObjectAndNoOtherWhoseNumberBeginsTheSame) {
  if (!StartedUp()) return;
  TFindPanel* find = FindText("Andromeda Galaxy", kSearchBeginsWith);
  ASSERT_NE(find, nullptr);
  std::vector<TSelection*> hits;
  for (TSelectionItem* row : TopRows(find)) {
    hits.push_back(row->GetSelection());
    for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i)
      if (auto* child = dynamic_cast<TSelectionItem*>(row->GetChild(i))) hits.push_back(child->GetSelection());
  }
  ASSERT_FALSE(hits.empty());
  const TCartesian m31(TPolar(10.685 * M_PI / 180.0, 41.269 * M_PI / 180.0, 1.0));
  for (TSelection* hit : hits) {
    TPolar place;
    ASSERT_TRUE(hit->GetPlaceIn(fDocument->GetSituation(), kJ2000Coordinates, place)) << Name(hit);
    const double apart = std::acos(std::clamp(TCartesian(place).GetDotProduct(m31), -1.0, 1.0)) * 180.0 / M_PI;
    EXPECT_LT(apart, 0.5) << Name(hit);
  }
}

// The extrasolar planets over the data folder a user has: a planet's contextual "Show ... in
// the Info Panel" shows the planet's rows even while the panel shows its host star, which
// the planet's selection stands on. The values are those of the data folder's planet list
// (51 Pegasi b: 0.47 Jupiter masses, 0.052 AU, 4.2308 days, e 0.013).
// The refresh-now button beside the panels (the info panel's) also brings the find panel's
// list up to date, though that panel is made before the info panel that holds the button.
TEST_F(FindAndInfoDocument, TheRefreshNowButtonReachesTheFindList) {
  TFindPanel* find = FindText("Andromeda", kSearchBeginsWith);
  ASSERT_NE(find, nullptr);
  TSelectionBrowser* list = find->GetResultsBrowser();
  ASSERT_NE(list, nullptr);
  fDocument->GetScene()->Draw(nullptr);
  RunEventLoopFor(0.2);
  auto* button = dynamic_cast<LControl*>(fDocument->GetWindow()->FindPaneByID('refN'));
  ASSERT_NE(button, nullptr) << "the window's refresh-now button";
  EXPECT_TRUE(button->HasListener(list));
  button->BroadcastValueMessage();
  EXPECT_TRUE(list->IsRefreshPending()) << "the list is brought up to date at the next frame";
}

// The info panel's Web information button opens the page of the object it shows on the online
// sky-information service: the service's address with the object's arguments filled in.
TEST_F(FindAndInfoDocument, TheWebInformationButtonOpensTheShownObjectsPage) {
  auto* info = dynamic_cast<TInfoPanel*>(OpenTab("Info"));
  ASSERT_NE(info, nullptr);
  auto* button = dynamic_cast<LControl*>(info->FindPaneByID('Live'));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsEnabled());
  OpenedAddresses().clear();
  // The panel starts on the Moon.
  button->SimulateHotSpotClick(1);
  ASSERT_EQ(OpenedAddresses().size(), 1u) << "an address went to the browser";
  const std::string address = OpenedAddresses().front();
  EXPECT_EQ(address.rfind("http", 0), 0u) << address;
  EXPECT_NE(address.find("Moon"), std::string::npos) << address;
}

class ExtrasolarInfoDocument : public FindAndInfoDocument {
 protected:
  void PrepareDataFolder() override {
    namespace fs = std::filesystem;
    if (!fs::exists(fs::path(fFolders->BuiltData()) / "Extrasolar Planets.txt")) GTEST_SKIP() << "build corvantis_data";
    TakeTheWholeDataFolder();
  }
};

TEST_F(ExtrasolarInfoDocument, APlanetsContextualInfoCommandShowsItsRowsNotItsHostStars) {
  if (!StartedUp()) return;
  constexpr CommandT kShowInInfoPanel = 1006;
  constexpr UInt32 kNameAtom = 101, kMassAtom = 3005, kAxisAtom = 3010, kPeriodAtom = 3020, kEccentricityAtom = 3030;
  auto* stars = dynamic_cast<TStarLH*>(fApp->GetLayerHandlerList()->FindLayerHandler(TStarLH::kStarHandlerID));
  ASSERT_NE(stars, nullptr);
  TExtraSolarPlanetsData& planets = stars->GetExtraSolarPlanets();
  planets.Initialize();
  TExtraSolarPlanetSelection* planet = nullptr;
  for (long i = 0; i < planets.GetCount(); ++i)
    if (const LStr255* name = planets.GetPlanet(i)->GetPlanetName(); name != nullptr && ToStdString(*name) == "51 Pegasi b")
      planet = planets.GetPlanet(i);
  ASSERT_NE(planet, nullptr) << "51 Pegasi b on its host, HIP 113357";
  auto* info = dynamic_cast<TInfoPanel*>(OpenTab("Info"));
  ASSERT_NE(info, nullptr);
  TScene* scene = fDocument->GetScene();

  // The host star first, as a click on it shows it: the star the planet's selection stands on.
  struct HostStar : THTSelection {
    explicit HostStar(const THTSelection& planetOfIt) : THTSelection(planetOfIt) {}
  } host(*planet);
  ASSERT_TRUE(host.DoContextualPopup(scene, kShowInInfoPanel));
  const std::string hostName = InfoRow(info, kNameAtom);
  EXPECT_NE(hostName, "51 Pegasi b");
  EXPECT_EQ(InfoRow(info, kMassAtom), "");

  ASSERT_TRUE(planet->DoContextualPopup(scene, kShowInInfoPanel));
  EXPECT_EQ(InfoRow(info, kNameAtom), "51 Pegasi b");
  EXPECT_EQ(InfoRow(info, kMassAtom), "0.470 Jupiter masses");
  EXPECT_EQ(InfoRow(info, kAxisAtom).rfind("0.052", 0), 0u) << InfoRow(info, kAxisAtom);
  EXPECT_EQ(InfoRow(info, kPeriodAtom), "4.231 days");
  EXPECT_EQ(InfoRow(info, kEccentricityAtom).rfind("0.013", 0), 0u) << InfoRow(info, kEccentricityAtom);

  // And back to the host: its own rows again.
  ASSERT_TRUE(host.DoContextualPopup(scene, kShowInInfoPanel));
  EXPECT_EQ(InfoRow(info, kNameAtom), hostName);
  EXPECT_EQ(InfoRow(info, kMassAtom), "");
}

// A space mission found by name and shown in the info panel from its row's contextual menu:
// the Tesla Roadster, moved along its tabulated positions, has no orbit to measure, so no
// orbit-size row (it said "0 m"); it shows the time since its launch and its launch as its
// last event, with nothing to come. A planet keeps its orbit size.
class MissionInfoDocument : public FindAndInfoDocument {
 protected:
  void PrepareDataFolder() override {
    if (!fs::exists(fs::path(fFolders->BuiltData()) / "Space Missions" / "Tesla Roadster.xyz"))
      GTEST_SKIP() << "build corvantis_data";
    TakeTheWholeDataFolder();
  }

  // The rows the info panel shows for the object found first under the name.
  TInfoPanel* ShowFound(const char* name) {
    TFindPanel* find = FindText(name, kSearchEquals);
    if (find == nullptr) return nullptr;
    TSelection* found = nullptr;
    for (TSelectionItem* row : TopRows(find))
      if (Name(row->GetSelection()) == name) found = row->GetSelection();
    auto* info = dynamic_cast<TInfoPanel*>(OpenTab("Info"));
    constexpr CommandT kShowInInfoPanel = 1006;
    if (found == nullptr || info == nullptr || !found->DoContextualPopup(fDocument->GetScene(), kShowInInfoPanel))
      return nullptr;
    return info;
  }
};

TEST_F(MissionInfoDocument, ATabulatedMissionShowsItsTimeSinceLaunchAndNoOrbitSize) {
  if (!StartedUp()) return;
  constexpr UInt32 kOrbitSizeAtom = 2900, kElapsedAtom = 4030, kLastEventAtom = 4035, kSinceAtom = 4036,
                   kNextEventAtom = 4037;
  // 2018 March 18, some forty days after the launch, inside the tabulated positions.
  fDocument->GetSituation()->GetTime()->SetJulianDirect(2458195.5, true);
  TInfoPanel* info = ShowFound("Tesla Roadster");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(InfoRow(info, 100), "Tesla Roadster");
  EXPECT_EQ(InfoRow(info, kOrbitSizeAtom), "");
  const std::string elapsed = InfoRow(info, kElapsedAtom);
  EXPECT_EQ(elapsed.rfind("+39d ", 0), 0u) << elapsed;
  EXPECT_EQ(InfoRow(info, kLastEventAtom), "Launch");
  EXPECT_EQ(InfoRow(info, kSinceAtom), elapsed);
  EXPECT_EQ(InfoRow(info, kNextEventAtom), "N/A");

  info = ShowFound("Mars");
  ASSERT_NE(info, nullptr);
  const std::string orbit = InfoRow(info, kOrbitSizeAtom);
  EXPECT_NE(orbit, "");
  EXPECT_NE(orbit, "0 m");
  EXPECT_EQ(InfoRow(info, kElapsedAtom), "");
}

// The description a found star's row unfolds: its name and what kind of star it is, from the
// data folder's texts; a planet of another star says so first. Betelgeuse (V 0.45, B-V 1.50,
// parallax 6.55 mas) lies far above the main sequence.
TEST_F(ExtrasolarInfoDocument, AFoundStarsDescriptionSaysWhatKindOfStarItIs) {
  if (!StartedUp()) return;
  auto description = [this](TSelection* selection) {
    UInt16* text = nullptr;
    UInt32 length = 0;
    selection->GetTextDescriptionUnicode(fDocument->GetSituation(), text, length, false);
    return text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text), length) : std::u16string();
  };
  TFindPanel* find = FindText("Betelgeuse", kSearchEquals);
  ASSERT_NE(find, nullptr);
  TSelectionItem* row = nullptr;
  for (TSelectionItem* item : TopRows(find))
    if (Name(item->GetSelection()) == "Betelgeuse") row = item;
  ASSERT_NE(row, nullptr) << "Betelgeuse is found";
  ASSERT_TRUE(row->HasTextDescription(fDocument->GetSituation())) << "its row offers a description";
  EXPECT_EQ(description(row->GetSelection()).rfind(u"Betelgeuse is a giant star", 0), 0u);

  auto* stars = dynamic_cast<TStarLH*>(fApp->GetLayerHandlerList()->FindLayerHandler(TStarLH::kStarHandlerID));
  ASSERT_NE(stars, nullptr);
  std::unique_ptr<TSelection> planet(stars->GetExtraSolarPlanets().SelectionFromName(LStr255("HIP 113357")));
  ASSERT_NE(planet, nullptr) << "51 Pegasi b on its host, HIP 113357";
  EXPECT_NE(description(planet.get()).find(u" has at least one known planet"), std::u16string::npos);
}

namespace {

constexpr UInt32 kSpectralTypeAtom = 2720;

struct FixtureStar {
  const char* name;
  long hip;
  double ra, dec;       // degrees, J2000
  double v, bv;         // magnitudes
  double parallax;      // mas
  const char* type;     // the catalogue's spectral type; "" none
};

// Five bright stars with the places, V, B-V and parallaxes of the Hipparcos catalogue (ESA
// 1997; parallaxes of the new reduction, van Leeuwen 2007) and the spectral types that
// stellarium-data's Hipparcos star files give them. Polaris has no type in the file made here.
constexpr FixtureStar kFixtureStars[] = {
    {"Betelgeuse", 27989, 88.792939, 7.407064, 0.45, 1.500, 6.55, "M1-M2Ia-Iab"},
    {"Rigel", 24436, 78.634467, -8.201638, 0.18, -0.030, 3.78, "B8Iae"},
    {"Sirius", 32349, 101.287155, -16.716116, -1.44, 0.009, 379.21, "A1V+DA"},
    {"Vega", 91262, 279.234735, 38.783689, 0.03, -0.001, 130.23, "A0Va"},
    {"Polaris", 11767, 37.954561, 89.264109, 1.97, 0.636, 7.54, ""},
};

// A document over a star file of the fixture's stars alone, made by the program's converter
// from its source lines, with a spectral-type file of their types.
class StarSpectralTypes : public FindAndInfoDocument {
 protected:
  void PrepareDataFolder() override {
    namespace fs = std::filesystem;
    // The star file SetUp took is a link to the built one: it goes, never overwritten.
    const std::string starFile = fFolders->DataPath("Stars.cvdata");
    fs::remove(starFile);
    std::string source;
    for (const FixtureStar& s : kFixtureStars) {
      char line[256];
      // dec, ra, V, B-V, parallax, pmRA, pmDec, HIP, TYC1-3, variability, multiplicity, names.
      std::snprintf(line, sizeof line, "%.6f\t%.6f\t%.2f\t%.3f\t%.2f\t0\t0\t%ld\t0\t0\t0\t0\t0\t%s\t\t\t\n",
                    s.dec, s.ra, s.v, s.bv, s.parallax, s.hip, s.name);
      source += line;
    }
    THTStarConverter converter(new LDataStream(source.data(), static_cast<SInt32>(source.size())),
                               static_cast<long>(std::size(kFixtureStars)), 5.0, 500.0);
    LFile output(starFile);
    converter.DoConversion(&output);
    std::map<long, std::string> types;
    for (const FixtureStar& s : kFixtureStars) types[s.hip] = s.type;
    fTypeFile = THipparcosSpectralTypes::MakeFile(types);
    WriteTypeFile(fTypeFile);
  }

  void WriteTypeFile(const std::vector<unsigned char>& bytes) {
    std::ofstream out(fFolders->DataPath(ToStdString(LStr255(10065, 15))), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Finds the star by its name in the find tab, then opens the info tab, which shows what
  // the find chose; the spectral-type row it shows.
  std::string SpectralTypeShownFor(const char* name) {
    TFindPanel* find = FindText(name, kSearchEquals);
    if (find == nullptr) return "no find panel";
    TSelection* star = nullptr;
    for (TSelectionItem* row : TopRows(find))
      if (Name(row->GetSelection()) == name) star = row->GetSelection();
    if (star == nullptr) return "not found";
    auto* info = dynamic_cast<TInfoPanel*>(OpenTab("Info"));
    if (info == nullptr) return "no info panel";
    info->ShowInfo(star, false);
    return InfoRow(info, kSpectralTypeAtom);
  }

  std::vector<unsigned char> fTypeFile;
};

TEST_F(StarSpectralTypes, TheInfoPanelShowsTheCataloguedTypeAndTheColoursEstimateWithoutOne) {
  if (!StartedUp()) return;
  for (const FixtureStar& s : kFixtureStars) {
    SCOPED_TRACE(s.name);
    const std::string shown = SpectralTypeShownFor(s.name);
    if (s.type[0] != '\0') {
      EXPECT_EQ(shown, s.type);
    } else {
      // The estimate from B-V and the luminosity: Polaris's colour reads as an F star, the
      // class PyEphem's catalogue gives it (F7).
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown[0], 'F') << shown;
      EXPECT_NE(shown, ToStdString(LStr255(10007, 28)));
    }
  }
}

// A spectral-type file cut short anywhere, or none at all, leaves Betelgeuse the estimate from
// its colour: with B-V 1.50 and its luminosity of some 80000 Suns that is K3 Ia.
TEST_F(StarSpectralTypes, AFileCutShortOrMissingLeavesTheColoursEstimate) {
  if (!StartedUp()) return;
  ASSERT_EQ(SpectralTypeShownFor("Betelgeuse"), "M1-M2Ia-Iab");
  // Where Betelgeuse's parts of the file lie.
  const long hip = 27989;
  const long numbers = static_cast<long>(GetBigEndianU32(fTypeFile.data()));
  const long typeAt = THipparcosSpectralTypes::kHeaderLength + 2 * hip;
  const long number = GetBigEndianU16(fTypeFile.data() + typeAt);
  const long offsetAt = THipparcosSpectralTypes::kHeaderLength + 2 * numbers + 4 * (number - 1);
  const long textAt = static_cast<long>(GetBigEndianU32(fTypeFile.data() + offsetAt));
  ASSERT_EQ(fTypeFile[static_cast<std::size_t>(textAt)], std::string("M1-M2Ia-Iab").size());
  struct Case {
    long length;  // -1: no file
    const char* where;
  };
  const Case cases[] = {{-1, "no file"},
                        {0, "an empty file"},
                        {5, "inside the header"},
                        {typeAt + 1, "inside the star's type number"},
                        {offsetAt + 2, "inside the offset of its text"},
                        {textAt + 1, "after its text's length"},
                        {textAt + 6, "inside its text"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const std::string path = fFolders->DataPath(ToStdString(LStr255(10065, 15)));
    std::filesystem::remove(path);
    if (c.length >= 0) WriteTypeFile({fTypeFile.begin(), fTypeFile.begin() + c.length});
    THipparcosSpectralTypes::fFile.Reset();
    EXPECT_EQ(SpectralTypeShownFor("Betelgeuse"), "K3 Ia");
  }
}

}  // namespace
