// The orbit editor as the program opens it from a body's commands, over the built data
// folder's planets: one window per body, the element pages turning what the user types into
// the body's shared description (so the user's own sky follows), the two ways a change is
// shown, the two-line page, the body's size limits, and closing with save, revert and cancel.
//
// Reference places: tests/fixtures/layers/solar_system/make_catalogue_places.py (PyEphem
// 4.1.4 EllipticalBody and HyperbolicBody through ephem.readdb, python3-sgp4 2.15) wrote
// catalogue_places.csv for the same elements typed here.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/T3DSModelRegistry.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "framework/LClipboard.h"
#include "framework/LEditText.h"
#include "framework/LHelpTags.h"
#include "framework/LPopupButton.h"
#include "orbit_editor/TAMSATEditor.h"
#include "orbit_editor/TAsteroidEditor.h"
#include "orbit_editor/TCometEditor.h"
#include "orbit_editor/TNASA2LineEditor.h"
#include "orbit_editor/TOEWindow.h"
#include "tests/orbit_editor/OrbitEditorFixture.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"
#include "foundation/files/LFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedFilePanels.h"
#include "layers/universe3d/models/T3DSModelFactory.h"
#include "time/orbits/TKeplerianElements.h"
#include "ui/sliders/TNeoSlider.h"
#include "foundation/system/TOstrelOS.h"
#include "platform/EventLoop.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "location/TLocation.h"
#include "projection/TLocalizer.h"
#include "find/TFindDialog.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "find/URegistrarFind.h"
#include "layers/TLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TElevationIcon.h"

namespace orbiteditortest {
namespace {

const std::string kFixtures = testsupport::SourceFolder() + "/tests/fixtures/layers/solar_system/";
// Command numbers for AddThroughCommand. The tests send the first two to the Sun and the last to a
// planet or the Moon, where the parent decides the kind: a satellite for the Earth, a moon for
// Jupiter.
constexpr long kAddAsteroid = 1036, kAddComet = 1037, kAddChild = 1035;

// One row of a reference table. The meaning of a, b and c depends on the reader:
// ExpectHeliocentricPlaces takes them as longitude and latitude in radians and distance in AU,
// while the satellite test takes them as x, y and z in kilometres.
struct RefPlace {
  std::string kind, name;
  double jd, jdLeft;
  double a, b, c;
};

// Returns the rows whose name matches exactly, in file order. A file that cannot be opened gives
// an empty list and no error, so callers have to check that they got rows. Fields are split at
// plain commas, so a name must not contain one, and a number that cannot be parsed makes std::stod
// throw.
std::vector<RefPlace> PlacesOf(const std::string& name, const std::string& file = kFixtures + "catalogue_places.csv") {
  std::ifstream in(file);
  std::vector<RefPlace> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    RefPlace p;
    std::string field;
    std::getline(s, p.kind, ',');
    std::getline(s, p.name, ',');
    for (double* v : {&p.jd, &p.jdLeft, &p.a, &p.b, &p.c}) {
      std::getline(s, field, ',');
      *v = std::stod(field);
    }
    if (p.name == name) out.push_back(p);
  }
  return out;
}

// Where the user's sky puts a body of the Sun against PyEphem's heliocentric J2000 place.
void ExpectHeliocentricPlaces(TSituation* situation, TDynamicPlanet* body, const std::vector<RefPlace>& places) {
  // Without this an empty list would skip the loop and the test would pass having compared
  // nothing.
  ASSERT_FALSE(places.empty());
  for (const RefPlace& p : places) {
    SCOPED_TRACE(p.name + " at JD " + std::to_string(p.jd));
    situation->GetTime()->SetJulianDate(p.jd);
    // Julian centuries since J2000, taken from the row's second date and not from the one given to
    // the clock. A jdLeft of 2460676.5 gives 9131.5 / 36525, about 0.25.
    double T = (p.jdLeft - 2451545.0) / 36525.0;
    TCartesian ofDate;
    body->GetHelioEquatorial(ofDate, 0.0, &T);
    TMatrix toJ2000;
    // The computed place refers to the equator of date and the reference to J2000, so it is
    // rotated by the precession matrix of the date just set before the two are compared.
    situation->GetTime()->GetPrecessMatrixFloat(toJ2000, true);
    const TCartesian helio = toJ2000 * ofDate;
    // Unit vector of the reference direction. Its length is 1, so dividing the dot product by r
    // alone gives the cosine of the angle between the two places.
    const TCartesian expected(std::cos(p.b) * std::cos(p.a), std::cos(p.b) * std::sin(p.a), std::sin(p.b));
    const double r = helio.GetLength();
    const double cosine = (helio.x * expected.x + helio.y * expected.y + helio.z * expected.z) / r;
    // Rounding can lift the cosine of two nearly equal directions just above 1, where acos gives
    // NaN and the comparison would fail; hence the cap at 1.
    EXPECT_LT(std::acos(std::min(1.0, cosine)), 1.0 * kArcsecond);
    // The tolerance grows with distance: 2e-6 of 1 AU is about 300 km.
    EXPECT_NEAR(r, p.c, 2e-6 * p.c);
  }
}

using OrbitEditor = OrbitEditorSky;

// Follows a comet from its add command to its title, then checks that editing it finds the same
// window, that a second comet gets another one, and that a new name and kind change both the title
// and the element page.
TEST_F(OrbitEditor, TheBodyCommandsOpenOneWindowPerBodyTitledByNameAndKind) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  TStaticPlanet* comet = window->GetStaticPlanet();
  ASSERT_NE(comet, nullptr);
  EXPECT_TRUE(window->IsNewPlanet());
  EXPECT_FALSE(window->IsReadOnly());
  EXPECT_EQ(comet->GetPlanetType(), kCometType);
  EXPECT_NE(dynamic_cast<TCometEditor*>(window->GetElementsEditor()), nullptr);
  Str255 title;
  window->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "New Comet (Comet)");
  // The user's sky has the new body; the editor's own situation is not the user's.
  EXPECT_NE(UserBody(comet->GetPlanetID()), nullptr);
  // The editor works on a situation of its own, while the new body is found in the user's as well.
  // Later tests rely on this split when they check that the user's place and options stay put.
  EXPECT_NE(window->GetSituation(), fSituation);
  EXPECT_EQ(window->GetSituation()->GetLocalizer()->GetOrientation(), 4807);  // along the ecliptic
  // Edit Orbit on the same body brings its window forward; nothing new is made.
  EXPECT_EQ(EditThroughCommand(comet->GetPlanetID()), window);
  EXPECT_EQ(CountEditors(), 1);
  // A second comet gets a window of its own and a numbered name; renaming retitles.
  TOEWindow* second = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(CountEditors(), 2);
  // The first comet is still called "New Comet", so the second one has to be told apart by a
  // number.
  EXPECT_EQ(Text(second, 'Name'), "New Comet 2");
  Type(second, 'Name', "Eros");
  // Changing the kind swaps the element page too, so a page pointer fetched before this must not
  // be used afterwards.
  Choose(second, 'Kind', 5);
  second->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Eros (Asteroid)");
  EXPECT_NE(dynamic_cast<TAsteroidEditor*>(second->GetElementsEditor()), nullptr);
}

// The pointer resting on the kind pop-up shows what the pop-up chooses.
TEST_F(OrbitEditor, ThePointerRestingOnTheKindPopupShowsItsHelp) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  LPane* kind = window->FindPaneByID('Kind');
  ASSERT_NE(kind, nullptr);
  Rect frame{};
  kind->CalcPortFrameRect(frame);
  LHelpTags& tags = LHelpTags::Get();
  // The tick count is made up and passed in, so the rest period goes by without waiting: the
  // pointer arrives at 1000 and Idle is called exactly kRestTicks later.
  const UInt32 now = 1000;
  // A Point holds the vertical coordinate first. The middle of the frame is used so that the
  // pointer is clearly inside the pop-up.
  tags.MouseMoved(window, Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)}, now);
  tags.Idle(now + LHelpTags::kRestTicks);
  EXPECT_TRUE(tags.IsShown());
  EXPECT_EQ(tags.GetHelpPane(), kind);
  const LStr255& text = tags.GetText();
  const std::string shown(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
  EXPECT_NE(shown.find("kind of body"), std::string::npos) << shown;
  // The help tags object is shared between tests, so the pointer is taken off the window before
  // TearDown deletes that window.
  tags.MouseMoved(nullptr, Point{}, now + 1000);
}

TEST_F(OrbitEditor, ANameLongerThanTheBodyRecordIsCutToItsThirtyNineBytes) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  const std::string longName(60, 'C');
  // Sixty characters go in and 39 must remain. The check reads the body's record, not the text
  // field.
  Type(window, 'Name', longName);
  EXPECT_EQ(window->GetStaticPlanet()->GetEnglishName().Length(), 39);
}

const std::string kParabolicPlaces = testsupport::SourceFolder() + "/tests/fixtures/orbit_editor/parabolic_places.csv";

// One set of elements in the units the page's sliders take: q in AU, the three angles in degrees
// and the perihelion as a Julian date. The name is also the key into the reference tables, so it
// has to match the CSV spelling exactly.
struct CometCase {
  const char* name;
  double e, q, node, argument, inclination, perihelionJD;
};
// The elements of make_catalogue_places.py: elliptical (Hale-Bopp, Encke), hyperbolic
// (NEOWISE); and of tests/fixtures/orbit_editor/make_parabolic_places.py: parabolic. The
// equinox is J2000, the editor's plane the ecliptic of J2000.
constexpr CometCase kComets[] = {
    {"Hale-Bopp (C/1995 O1)", 0.9949607008417696, 0.9174143409263262, 282.9487539423989, 130.662020526416, 89.21708989130315,
     2450538.437848275592},
    {"Encke (2P)", 0.8483394575302023, 0.335949506931661, 334.5677847501931, 186.5472789415125, 11.78141839678284,
     2457822.536683651896},
    {"NEOWISE (C/2020 P1)", 1.000296889185875, 0.3421832464863244, 53.53936560237292, 8.894962102747048, 45.05381720839782,
     2459142.678983901531},
    {"Parabola", 1.0, 1.2, 114.5, 135.2, 62.4, 2460700.25},
};

// Runs each orbit through the whole path: the sliders write to the static body, and the dynamic
// body in the user's sky must then stand where the reference says. Each round adds another comet,
// and the earlier windows stay open until TearDown.
TEST_F(OrbitEditor, CometElementsTypedInThePagePutTheCometWherePyEphemDoes) {
  for (const CometCase& c : kComets) {
    SCOPED_TRACE(c.name);
    TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
    ASSERT_NE(window, nullptr);
    LView* page = window->GetElementsEditor();
    ASSERT_NE(page, nullptr);
    MoveSlider(page, 'Ecce', c.e);
    MoveSlider(page, 'Pdis', c.q);
    MoveSlider(page, 'Incl', c.inclination);
    MoveSlider(page, 'Asce', c.node);
    MoveSlider(page, 'Parg', c.argument);
    MoveSlider(page, 'Ptim', c.perihelionJD);
    TKeplerianElements* elements = window->GetStaticPlanet()->fElements.get();
    EXPECT_EQ(elements->GetReferenceFrame(), TKeplerianElements::kEclipticJ2000);
    // Read back after the other sliders have moved as well, so this also shows that setting the
    // angles and the perihelion time left the distance alone.
    EXPECT_NEAR(elements->GetPerihelionDistance(0.0), c.q, 1e-12);
    // The perihelion the page shows is one of the comet's passages: the typed one, or whole
    // periods from it.
    const double period = elements->GetOrbitalPeriod(0.0) * 365.25;  // days; negative without one
    // Difference in days between the perihelion held by the element set and the typed one.
    const double apart = elements->GetPerihelionTime(0.0) - c.perihelionJD;
    // std::remainder measures from the nearest whole period on either side. With a period of 1000
    // days and a difference of 1999.999999 it gives -0.000001, where fmod would give 999.999999.
    // Without a period there is no other passage, so the plain difference has to be zero.
    EXPECT_NEAR(period > 0.0 ? std::remainder(apart, period) : apart, 0.0, 1e-5);
    // The parabolic orbit has its reference places in a file of its own; the other three share the
    // catalogue file.
    const bool parabola = std::string(c.name) == "Parabola";
    ExpectHeliocentricPlaces(fSituation, UserBody(window->GetStaticPlanet()->GetPlanetID()),
                             parabola ? PlacesOf(c.name, kParabolicPlaces) : PlacesOf(c.name));
  }
}

TEST_F(OrbitEditor, AsteroidElementsTypedInThePagePutTheAsteroidWherePyEphemDoes) {
  // Vesta of make_catalogue_places.py: epoch 2022-08-14, M, w, node, i, e, a.
  TOEWindow* window = AddThroughCommand(kSunID, kAddAsteroid);
  ASSERT_NE(window, nullptr);
  LView* page = window->GetElementsEditor();
  ASSERT_NE(page, nullptr);
  MoveSlider(page, 'Mdis', 2.361987199696643);
  MoveSlider(page, 'Ecce', 0.08840189374260063);
  MoveSlider(page, 'Incl', 7.140782834645754);
  MoveSlider(page, 'Asce', 103.800809741353);
  MoveSlider(page, 'Parg', 151.2577798334132);
  // The epoch goes in before the mean anomaly, because the anomaly is the body's position at that
  // epoch: 61.19 degrees on JD 2459805.5.
  Type(page, 'EDat', "2459805.5");
  MoveSlider(page, 'Maly', 61.19229900418838);
  ExpectHeliocentricPlaces(fSituation, UserBody(window->GetStaticPlanet()->GetPlanetID()), PlacesOf("Vesta"));
}

TEST_F(OrbitEditor, PastedTwoLineElementsMakeTheSatelliteFollowSGP4) {
  TOEWindow* window = AddThroughCommand(kEarthID, kAddChild);
  ASSERT_NE(window, nullptr);
  TStaticPlanet* satellite = window->GetStaticPlanet();
  EXPECT_EQ(satellite->GetPlanetType(), kSatelliteType);
  auto* page = dynamic_cast<TNASA2LineEditor*>(window->GetElementsEditor());
  ASSERT_NE(page, nullptr);
  const std::string line1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
  const std::string line2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
  LClipboard::GetClipboard()->SetData(LClipboard::kTextType, "ISS (ZARYA)\r\n  " + line1 + "  \r\n" + line2 + "\r\n");
  Click(page, TNASA2LineEditor::msg_PasteLines);
  EXPECT_EQ(satellite->fElements->GetCatalogNumber(), 25544);
  // The fields show the lines as the element set understood them, checksums included.
  const std::string shown2 = Text(page, TNASA2LineEditor::kLine2Pane);
  ASSERT_EQ(shown2.size(), 69u);
  // Columns 9 to 16 hold the inclination. The pasted text had 51.6424 there with a leading blank;
  // the five decimals show that the line was written anew from the element set and not echoed.
  EXPECT_EQ(shown2.substr(8, 8), "51.64240");
  int checked = 0;
  for (const RefPlace& p : PlacesOf("ISS (ZARYA)")) {
    SCOPED_TRACE("JD " + std::to_string(p.jd));
    fSituation->GetTime()->SetJulianDate(p.jd);
    // The time is read from the situation's own clock after it has been set, so the satellite is
    // asked for the same instant the user's sky shows.
    double T = fSituation->GetTime()->GetDynamicDecimalCenturies();
    TCartesian geocentric;
    UserBody(satellite->GetPlanetID())->GetMotherPlanetVector(geocentric, &T);
    // Kilometres in one AU; the vector from the mother planet comes in AU and the reference in
    // kilometres.
    const double km = 149597870.66;
    const double distance =
        std::hypot(geocentric.x * km - p.a, geocentric.y * km - p.b, geocentric.z * km - p.c);
    // A fixed 0.3 km plus 1.2 arcseconds as seen from the Earth's centre. At 6800 km from the
    // centre the second part is about 0.04 km, so the limit there is about 0.34 km.
    EXPECT_LT(distance, 0.3 + std::hypot(p.a, p.b, p.c) * 1.2 * kArcsecond);
    ++checked;
  }
  // Proves that the four reference rows were found and compared; with a missing table the loop
  // would not run at all.
  EXPECT_EQ(checked, 4);
}

TEST_F(OrbitEditor, ANewSatellitesPageShowsAWellFormedTwoLineSet) {
  TOEWindow* window = AddThroughCommand(kEarthID, kAddChild);
  ASSERT_NE(window, nullptr);
  auto* page = dynamic_cast<TNASA2LineEditor*>(window->GetElementsEditor());
  ASSERT_NE(page, nullptr);
  // Both lines are read once, up front, and then put through the same checks; n supplies the
  // expected line number in column 1.
  const std::string shown[] = {Text(page, TNASA2LineEditor::kLine1Pane), Text(page, TNASA2LineEditor::kLine2Pane)};
  for (int n = 0; n < 2; ++n) {
    const std::string& line = shown[n];
    SCOPED_TRACE("line " + std::to_string(n + 1) + ": [" + line + "]");
    ASSERT_EQ(line.size(), 69u);
    EXPECT_EQ(line[0], char('1' + n));
    int sum = 0;
    for (int i = 0; i < 69; ++i) {
      // Made unsigned because std::isdigit is undefined for a negative char, which a byte above
      // 0x7F could be.
      const unsigned char c = static_cast<unsigned char>(line[i]);
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "column " << i + 1;
      if (i < 68) sum += std::isdigit(c) ? c - '0' : c == '-' ? 1 : 0;
    }
    EXPECT_EQ(line[68], char('0' + sum % 10));
  }
  // The lines are read by column: a fixed-width face, shown from column 1 (the line and
  // catalogue numbers), not scrolled to their checksums.
  for (PaneIDT id : {TNASA2LineEditor::kLine1Pane, TNASA2LineEditor::kLine2Pane}) {
    auto* field = dynamic_cast<LEditText*>(page->FindPaneByID(id));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->HasFixedWidthText());
    field->DrawSelf();
    EXPECT_EQ(field->GetFirstShown(), 0);
  }
}

// A satellite added to the Moon is an artificial satellite of the Moon: its kind pop-up and
// its title must not call it an Earth satellite.
TEST_F(OrbitEditor, ASatelliteAddedToTheMoonIsNamedAnArtificialSatellite) {
  // The pop-up's text and the window's title are read separately below, so either of them going
  // wrong alone is noticed.
  TOEWindow* window = AddThroughCommand(kMoonID, kAddChild);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetStaticPlanet()->GetPlanetType(), 4);
  auto* kind = dynamic_cast<LPopupButton*>(window->FindPaneByID('Kind'));
  ASSERT_NE(kind, nullptr);
  Str255 text;
  kind->GetMenuItemText(static_cast<SInt16>(kind->GetCurrentMenuItem()), text);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "Artificial Satellite");
  window->GetDescriptor(text);
  const std::string title(reinterpret_cast<char*>(text + 1), text[0]);
  EXPECT_NE(title.find("(Artificial Satellite)"), std::string::npos) << title;
  EXPECT_EQ(title.find("Earth"), std::string::npos) << title;
}

TEST_F(OrbitEditor, RefusedTwoLinesBeepAndTheFieldsShowTheSetAsItWas) {
  TOEWindow* window = AddThroughCommand(kEarthID, kAddChild);
  ASSERT_NE(window, nullptr);
  auto* page = dynamic_cast<TNASA2LineEditor*>(window->GetElementsEditor());
  ASSERT_NE(page, nullptr);
  // Taken before anything is typed, as the state that a refusal has to bring back.
  const std::string before1 = Text(page, TNASA2LineEditor::kLine1Pane);
  const std::string before2 = Text(page, TNASA2LineEditor::kLine2Pane);
  // 68 characters: refused, and the fields are written again from the unchanged set.
  Type(page, TNASA2LineEditor::kLine1Pane, "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  999");
  Type(page, TNASA2LineEditor::kLine2Pane, "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 9561");
  // Typing changes the fields alone; this button is what makes the page try to read them as an
  // element set.
  Click(page, TNASA2LineEditor::msg_TakeLines);
  EXPECT_EQ(Text(page, TNASA2LineEditor::kLine1Pane), before1);
  EXPECT_EQ(Text(page, TNASA2LineEditor::kLine2Pane), before2);
  // A wrong checksum is taken, and written back with the right one.
  Type(page, TNASA2LineEditor::kLine1Pane, "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9990");
  Type(page, TNASA2LineEditor::kLine2Pane, "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95610");
  Click(page, TNASA2LineEditor::msg_TakeLines);
  const std::string after2 = Text(page, TNASA2LineEditor::kLine2Pane);
  ASSERT_EQ(after2.size(), 69u);
  // Columns 3 to 7, the catalogue number, show that the typed set has replaced the one the
  // satellite started with.
  EXPECT_EQ(after2.substr(2, 5), "25544");
  int sum = 0;
  for (int i = 0; i < 68; ++i) sum += std::isdigit(after2[i]) ? after2[i] - '0' : after2[i] == '-' ? 1 : 0;
  EXPECT_EQ(after2[68], char('0' + sum % 10));
}

// The clock of the next test. It moves when the test adds to it, so the delay can be checked to
// the tick without waiting.
UInt32 gTicks = 1000;
UInt32 FakeTicks() { return gTicks; }

TEST_F(OrbitEditor, SlidersRedrawAtOnceTypedFieldsOnceTypingStopsForFortyTicks) {
  // Set before the window opens, so its timing runs on the fake clock from the start. The source
  // is static and has to be cleared again at the end.
  TOEWindow::sTickSource = &FakeTicks;
  TOEWindow* window = AddThroughCommand(kEarthID, kAddChild);
  ASSERT_NE(window, nullptr);
  Choose(window, 'KPop', TOEWindow::kAMSATEditor);
  LView* page = window->GetElementsEditor();
  ASSERT_NE(dynamic_cast<TAMSATEditor*>(page), nullptr);
  EventRecord idle{};
  // Idles twice, 100 ticks apart, to let a redraw left over from opening the window or changing
  // the page happen before the count is taken as the baseline.
  window->SpendTime(idle);
  gTicks += 100;
  window->SpendTime(idle);
  const SInt32 drawn = window->GetRedrawCount();
  // Typing leaves the user's sky alone until the change is shown.
  const SInt32 userChanges = fSituation->GetChangeCount();
  Type(page, 'Incl', "5");
  gTicks += 20;
  Type(page, 'Incl', "51");
  // The wait restarts with each key. From a clock of 1100, the keys fall at 1100 and 1120 and this
  // idle at 1159: 59 ticks after the first key but 39 after the last. One tick later, at 1160, the
  // change is due.
  gTicks += 39;
  window->SpendTime(idle);  // 39 ticks after the last key: still waiting
  EXPECT_EQ(window->GetRedrawCount(), drawn);
  EXPECT_TRUE(window->IsChangePending());
  EXPECT_EQ(fSituation->GetChangeCount(), userChanges);
  gTicks += 1;
  window->SpendTime(idle);
  EXPECT_EQ(window->GetRedrawCount(), drawn + 1);
  EXPECT_FALSE(window->IsChangePending());
  EXPECT_GT(fSituation->GetChangeCount(), userChanges);  // the user's sky follows once it is shown
  // The field takes degrees and the element set gives radians. 51 and not 5 shows that the last
  // text typed is the one that counts.
  EXPECT_NEAR(window->GetStaticPlanet()->fElements->GetInclination(0.0), 51.0 * kDegrees, 1e-9);
  // A catalogue number changes neither the view nor the body's change state.
  const SInt32 stamp = fSituation->GetChangeCount();
  Type(page, 'CatN', "12345");
  EXPECT_FALSE(window->IsChangePending());
  EXPECT_EQ(window->GetStaticPlanet()->fElements->GetCatalogNumber(), 12345);
  EXPECT_EQ(fSituation->GetChangeCount(), stamp);
  // A slider of the comet page redraws at once.
  Choose(window, 'KPop', TOEWindow::kCometEditor);
  MoveSlider(window->GetElementsEditor(), 'Incl', 12.0);
  // One redraw from the typed inclination and one from the slider; choosing another page added
  // none.
  EXPECT_EQ(window->GetRedrawCount(), drawn + 2);
  TOEWindow::sTickSource = nullptr;
}

TEST_F(OrbitEditor, ACometWithoutAPeriodOffersPerihelionTimesFrom1500To2500AndANewEpochKeepsIt) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  LView* page = window->GetElementsEditor();
  // Any eccentricity above 1 gives an open orbit, which has no period to take the slider's range
  // from.
  MoveSlider(page, 'Ecce', 1.0003);
  auto* slider = dynamic_cast<TNeoSlider*>(page->FindPaneByID('Ptim'));
  ASSERT_NE(slider, nullptr);
  // The limits lie 365250 days apart, which is 1000 years of 365.25 days.
  EXPECT_EQ(slider->GetMinValueDouble(), 2268920.0);
  EXPECT_EQ(slider->GetMaxValueDouble(), 2634170.0);
  MoveSlider(page, 'Ptim', 2460000.25);
  // The new epoch is 1000.25 days after the perihelion just set. Moving it must not drag the
  // perihelion time along.
  Type(page, 'EDat', "2461000.5");
  EXPECT_NEAR(window->GetStaticPlanet()->fElements->GetEpochDate(), 2461000.5, 1e-6);
  EXPECT_NEAR(window->GetStaticPlanet()->fElements->GetPerihelionTime(0.0), 2460000.25, 1e-6);
}

TEST_F(OrbitEditor, AMoonOfJupiterIsSizedWithinItsOrbit) {
  TOEWindow* window = AddThroughCommand(9, kAddChild);
  ASSERT_NE(window, nullptr);
  TStaticPlanet* moon = window->GetStaticPlanet();
  EXPECT_EQ(moon->GetPlanetType(), kMoonType);
  TStaticPlanet* jupiter = TStaticPlanet::FindStaticPlanet(9);
  // Move the moon close in, then ask for a huge body: 15 % of the way from the surface.
  MoveSlider(window->GetElementsEditor(), 'Mdis', 2.0 * jupiter->fRadius);
  MoveSlider(window->GetElementsEditor(), 'Ecce', 0.0);
  // Read back from the moon instead of assuming twice Jupiter's radius, so the limit below uses
  // the distance the element set really holds at the window's time.
  const double q = moon->fElements->GetPerihelionDistance(window->GetCenturies());
  MoveSlider(window, 'Diam', 1.0e6);
  // Two limits apply and the smaller wins. With q at two Jupiter radii R, the first is 0.15 R,
  // roughly 10,700 km; the second is 100,000 km written in AU. The requested diameter of a million
  // kilometres exceeds both.
  EXPECT_NEAR(moon->fRadius, std::min((q - jupiter->fRadius) * 0.15, 6.68458712405579e-4), 1e-12);
  auto* diameter = dynamic_cast<TNeoSlider*>(window->FindPaneByID('Diam'));
  ASSERT_NE(diameter, nullptr);
}

// A drag of the diameter knob: the size follows the mouse over the scale the slider had at
// the press, and holding the mouse still holds the size.
TEST_F(OrbitEditor, DraggingTheDiameterKnobHoldsTheSizeWhereTheMouseRests) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddAsteroid);
  ASSERT_NE(window, nullptr);
  auto* diameter = dynamic_cast<TNeoSlider*>(window->FindPaneByID('Diam'));
  ASSERT_NE(diameter, nullptr);
  // The ends of the scale at the press, compared again after the drag: a size change during the
  // drag must not stretch or shift the scale.
  const double low = diameter->GetMinValueDouble(), high = diameter->GetMaxValueDouble();
  Rect knob;
  diameter->GetRightKnobRect(diameter->GetRightValue(), knob);
  const Point press{SInt16((knob.top + knob.bottom) / 2), SInt16((knob.left + knob.right) / 2)};
  const SInt16 dh = 20;
  // Goes through the slider's own pixel mapping, so the test need not know whether the scale is
  // linear. It has to be worked out before the drag, while the knob is at its starting place.
  const double expected = diameter->PixelToValue(diameter->ValueToPixel(diameter->GetRightValue()) + dh);
  ASSERT_TRUE(InitEventLoop());
  testsupport::ScriptedMouse mouse;
  // The mouse is a local object, so the former hooks are put back before the first assertion that
  // could leave the test after the drag.
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  const Point to{press.v, SInt16(press.h + dh)};
  // Goes halfway, then to the end, and stays there for four more samples. If the value were worked
  // out from a scale that moved with it, those repeats would push the size further each time.
  const bool pressed = mouse.Drag(diameter, press, {Point{press.v, SInt16(press.h + dh / 2)}, to, to, to, to, to});
  gOS.SetHooks(saved);
  ASSERT_TRUE(pressed);
  EXPECT_NEAR(diameter->GetRightValue(), expected, 1e-9 * expected);
  // The body stores its radius in AU and the slider shows a diameter in kilometres, hence the
  // factor of two and the conversion.
  EXPECT_NEAR(2.0 * window->GetStaticPlanet()->fRadius * 149597870.66, expected, 1e-6 * expected);
  EXPECT_EQ(diameter->GetMinValueDouble(), low);
  EXPECT_EQ(diameter->GetMaxValueDouble(), high);
}

TEST_F(OrbitEditor, DontSaveRestoresAnExistingBodyAndRemovesANewOne) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  TStaticPlanet* comet = window->GetStaticPlanet();
  const PlanetID id = comet->GetPlanetID();
  // Closing a new comet unchanged still asks; saving flags it for writing at quit.
  window->AttemptClose();
  // AttemptClose has merely asked at this point; the window goes away once the answer arrives.
  EXPECT_EQ(sQuestions, 1);
  Answer(UAskUser::kOKAnswer);
  EXPECT_EQ(CountEditors(), 0);
  EXPECT_TRUE(comet->fNeedsSaving);

  // Opened again, changed, then not saved: every property is as before.
  comet->fNeedsSaving = false;
  TOEWindow* again = EditThroughCommand(id);
  ASSERT_NE(again, nullptr);
  // These values are taken after the window has opened again, the state that closing without
  // saving has to bring back.
  const double q = comet->fElements->GetPerihelionDistance(0.0);
  const SInt16 magnitude = comet->fMagnitude;
  const double radius = comet->fRadius;
  MoveSlider(again->GetElementsEditor(), 'Pdis', 2.5 * q);
  MoveSlider(again, 'Magn', 12.0);
  MoveSlider(again, 'Diam', 50.0);
  Type(again, 'Name', "Changed");
  // Makes sure the edit took effect; otherwise the checks after the restore would pass without
  // proving anything.
  ASSERT_NE(comet->fMagnitude, magnitude);
  again->AttemptClose();
  Answer(UAskUser::kOtherAnswer);
  EXPECT_EQ(CountEditors(), 0);
  EXPECT_NEAR(comet->fElements->GetPerihelionDistance(0.0), q, 1e-12);
  EXPECT_EQ(comet->fMagnitude, magnitude);
  EXPECT_EQ(comet->fRadius, radius);
  EXPECT_EQ(comet->GetEnglishName(), LStr255("New Comet"));
  EXPECT_FALSE(comet->fNeedsSaving);
  EXPECT_FALSE(comet->fMarkedForDeletion);

  // Cancel keeps the window; a new body not saved is removed.
  TOEWindow* added = AddThroughCommand(kSunID, kAddAsteroid);
  ASSERT_NE(added, nullptr);
  TStaticPlanet* asteroid = added->GetStaticPlanet();
  added->AttemptClose();
  // After Cancel the same window can be closed again, and it asks a second time.
  Answer(UAskUser::kCancelAnswer);
  EXPECT_EQ(CountEditors(), 1);
  added->AttemptClose();
  Answer(UAskUser::kOtherAnswer);
  EXPECT_EQ(CountEditors(), 0);
  // Removing means marking here: the asteroid's record can still be read after its window has
  // closed.
  EXPECT_TRUE(asteroid->fMarkedForDeletion);
}

TEST_F(OrbitEditor, KindEightMarksTheBodyForDeletionAtOnceAndClosingAsksNothing) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  TStaticPlanet* comet = window->GetStaticPlanet();
  // The pop-up's item number is not the kind's number: item 7 stands for kind 8.
  Choose(window, 'Kind', 7);  // the space mission: kind 8
  EXPECT_EQ(comet->GetPlanetType(), kSpaceMissionType);
  EXPECT_TRUE(comet->fMarkedForDeletion);
  // The page is fetched again after the change of kind, and it takes no more input once the body
  // is marked.
  EXPECT_FALSE(window->GetElementsEditor()->IsEnabled());
  window->AttemptClose();
  EXPECT_EQ(sQuestions, 0);
  EXPECT_EQ(CountEditors(), 0);
}

TEST_F(OrbitEditor, EveryChangeReachesTheUserSkyAtOnceAndTheEditorLeavesTheUsersPlaceAlone) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  const PlanetID id = window->GetStaticPlanet()->GetPlanetID();
  TLocation* userPlace = fSituation->GetLocation();
  // The same dynamic body is asked before and after the edit, at the same T, so a difference can
  // come from the new inclination alone.
  TDynamicPlanet* body = UserBody(id);
  double T = fSituation->GetTime()->GetDynamicDecimalCenturies();
  TCartesian before;
  body->GetHelioEquatorial(before, 0.0, &T);
  MoveSlider(window->GetElementsEditor(), 'Incl', 60.0);
  TCartesian after;
  body->GetHelioEquatorial(after, 0.0, &T);
  // In AU, so the comet has to move by more than about 150,000 km, far above rounding.
  EXPECT_GT((after - before).GetLength(), 1e-3);
  EXPECT_EQ(fSituation->GetLocation(), userPlace);
}

// The toolbar's elevation icons move the editor's own observer, within R and 200 AU round the
// parent in the system view and within R and 20 R of the body close up.
TEST_F(OrbitEditor, TheToolbarsElevationIconsMoveThePrivateObserverWithinTheViewsLimits) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  auto* toolbar = dynamic_cast<TCVToolbarView*>(window->FindPaneByID('TolB'));
  auto* up = dynamic_cast<TElevationIcon*>(window->FindPaneByID('UpUp'));
  auto* down = dynamic_cast<TElevationIcon*>(window->FindPaneByID('Down'));
  ASSERT_NE(toolbar, nullptr);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(toolbar->GetScene(), window->GetScene());
  EXPECT_TRUE(up->IsUp());
  EXPECT_FALSE(down->IsUp());
  constexpr double kMetresPerAU = 149597870660.0;
  // Radii are kept in AU while the icons' limits are in metres.
  const double sunRadius = UserBody(kSunID)->GetRadius() * kMetresPerAU;
  for (TElevationIcon* icon : {up, down}) {
    EXPECT_EQ(icon->GetScene(), window->GetScene());
    EXPECT_DOUBLE_EQ(icon->GetMinElevation(), sunRadius);
    // 200 AU in metres: 200 times 149597870660.
    EXPECT_DOUBLE_EQ(icon->GetMaxElevation(), 29919574132000.0);
  }

  Choose(window, 'Tabs', 2);  // the body close up
  // Taken from the editor's own dynamic body. Close up the limits depend on this radius, no longer
  // on the Sun's.
  const double radius = window->GetDynamicPlanet()->GetRadius() * kMetresPerAU;
  for (TElevationIcon* icon : {up, down}) {
    EXPECT_DOUBLE_EQ(icon->GetMinElevation(), radius);
    EXPECT_DOUBLE_EQ(icon->GetMaxElevation(), 20.0 * radius);
  }
  TLocation* privatePlace = window->GetSituation()->GetLocation();
  ASSERT_NE(privatePlace, nullptr);
  const double userElevation = fSituation->GetLocation()->GetElevation();
  const double start = privatePlace->GetElevation();
  // The wheel over an icon steps it as a press does.
  up->ScrollWheelMovedSelf(Point{0, 0}, 0, 1, 200);
  // The location is fetched again after each step, so the check holds even if the step puts
  // another location object into the situation.
  privatePlace = window->GetSituation()->GetLocation();
  EXPECT_GT(privatePlace->GetElevation(), start);
  // The small factor allows for rounding when a step ends right on the limit.
  EXPECT_LE(privatePlace->GetElevation(), 20.0 * radius * (1.0 + 1e-9));
  down->ScrollWheelMovedSelf(Point{0, 0}, 0, 1, -400);
  privatePlace = window->GetSituation()->GetLocation();
  EXPECT_GE(privatePlace->GetElevation(), radius * (1.0 - 1e-9));
  EXPECT_LT(privatePlace->GetElevation(), 20.0 * radius);
  // Compared exactly, because the user's observer must not have been touched at all.
  EXPECT_EQ(fSituation->GetLocation()->GetElevation(), userElevation);
}

// Gives null both when the situation has no planet layer and when that layer's options are of
// another class, so callers assert on the result before using it.
TPlanetOptions* PlanetOptionsOf(TSituation* situation) {
  TLayer* layer = situation->GetPlanetLayer();
  return layer != nullptr ? dynamic_cast<TPlanetOptions*>(layer->GetOptions()) : nullptr;
}

// Close up, the editor's sky shows the body's surface guides and the shadow's penumbra, and
// leaves out location markers, feature outlines and the umbra; the user's sky keeps its own.
TEST_F(OrbitEditor, TheCloseUpViewShowsSurfaceGuidesInTheEditorsSkyOnly) {
  TPlanetOptions* user = PlanetOptionsOf(fSituation);
  ASSERT_NE(user, nullptr);
  // The user's switches are set to the opposite of what the close-up view asks for, so a change
  // that leaked into this sky would show in the last three checks.
  user->fShowSurfaceGuides = false;
  user->fShowLocationMarkers = true;
  user->fShowUmbralCones = true;
  TOEWindow* window = AddThroughCommand(kSunID, kAddAsteroid);
  ASSERT_NE(window, nullptr);
  TPlanetOptions* editor = PlanetOptionsOf(window->GetSituation());
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, user);
  // Each switch starts at the opposite of its expected value, so none can pass merely by being
  // left alone.
  editor->fShowSurfaceGuides = false;
  editor->fShowLocationMarkers = true;
  editor->fShowUmbralCones = true;
  editor->fShowSurfaceFeatureOutlines = true;
  editor->fSurfaceGrid = editor->fSurfaceGridLabels = editor->fSurfaceMeridian = false;
  editor->fSurfaceEquator = editor->fSurfacePoleSticks = false;
  editor->fEarthAtmosphereEdge = editor->fShowPenumbralCones = false;

  Choose(window, 'Tabs', 2);  // the body close up
  // The table copies the switches as it is built, so it has to come after the tab has been chosen.
  const struct {
    const char* name;
    bool value, expected;
  } kSwitches[] = {
      {"surface guides", editor->fShowSurfaceGuides, true},
      {"surface grid", editor->fSurfaceGrid, true},
      {"grid labels", editor->fSurfaceGridLabels, true},
      {"meridian", editor->fSurfaceMeridian, true},
      {"equator", editor->fSurfaceEquator, true},
      {"pole sticks", editor->fSurfacePoleSticks, true},
      {"atmosphere edge", editor->fEarthAtmosphereEdge, true},
      {"penumbral cones", editor->fShowPenumbralCones, true},
      {"location markers", editor->fShowLocationMarkers, false},
      {"feature outlines", editor->fShowSurfaceFeatureOutlines, false},
      {"umbral cones", editor->fShowUmbralCones, false},
  };
  for (const auto& s : kSwitches) EXPECT_EQ(s.value, s.expected) << s.name;
  EXPECT_FALSE(user->fShowSurfaceGuides);
  EXPECT_TRUE(user->fShowLocationMarkers);
  EXPECT_TRUE(user->fShowUmbralCones);
}

// A body made in the editor joins the user's sky at once: the find panel of that sky finds it
// by the name the user gave it.
TEST_F(OrbitEditor, ANewBodyIsFoundByItsNameInTheFindPanelOfTheUsersSky) {
  // SetUp registers the editor's classes but not the find panel's, and the layout below is built
  // from registered classes.
  URegistrarFind::RegisterFindClasses();
  TFindPanel::DisposeDatabaseMenuItems();
  std::unique_ptr<LWindow> findWindow(LWindow::CreateLWindow(TFindDialog::kLayoutID, nullptr));
  ASSERT_NE(findWindow, nullptr);
  auto* panel = dynamic_cast<TFindPanel*>(findWindow->FindPaneByID('Find'));
  ASSERT_NE(panel, nullptr);
  panel->SetScene(fScene);
  // Runs one search in the panel and returns the names of the rows it lists. Rows that are not
  // selections are passed over, so the result holds found objects alone.
  const auto rowNames = [&](const std::string& text) {
    panel->GetQuery().SetQueryKind(kSearchAllDatabases);
    panel->GetEditText()->SetText(text);
    panel->DoFind();
    std::vector<std::string> names;
    DataBrowserItemArray& items = panel->GetResultsBrowser()->GetItems();
    // The item array counts from 1, so the loop includes the count itself.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      items.FetchItemAt(i, row);
      if (auto* item = dynamic_cast<TSelectionItem*>(row)) {
        LStr255 name;
        item->GetSelection()->GetName(name, fSituation);
        names.emplace_back(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
      }
    }
    return names;
  };
  // Shows that the name is unknown before the comet exists, so the later hit must come from the
  // new body.
  EXPECT_TRUE(rowNames("Wandering Heron").empty());

  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  Type(window, 'Name', "Wandering Heron");
  // Searching for the first word is enough, and the exact list also rules out a second row for the
  // same comet.
  EXPECT_EQ(rowNames("Wandering"), std::vector<std::string>{"Wandering Heron"});
  // The panel lets go of the scene before its window is destroyed; the scene itself lives on until
  // TearDown. The menu items are disposed of again because they do not belong to this window.
  panel->SetScene(nullptr);
  findWindow.reset();
  TFindPanel::DisposeDatabaseMenuItems();
}

TEST_F(OrbitEditor, ABuiltInBodyOpensReadOnlyAndClosesWithoutAQuestion) {
  // Opened directly and not through the command: the body comes with the data folder and was not
  // made by the user.
  TOEWindow* window = TOEWindow::ShowEditPlanet(6);  // Mars
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsReadOnly());
  EXPECT_TRUE(window->FindPaneByID('Read')->IsVisible());
  // The editable name gives way to a plain text pane, which is why the name is read from 'ROna'
  // below.
  EXPECT_FALSE(window->FindPaneByID('Name')->IsVisible());
  EXPECT_EQ(Text(window, 'ROna'), "Mars");
  EXPECT_EQ(window->FindPaneByID('Tabs')->GetValue(), 2);
  EXPECT_FALSE(window->FindPaneByID('Kind')->IsEnabled());
  EXPECT_FALSE(window->GetElementsEditor()->IsEnabled());
  window->AttemptClose();
  EXPECT_EQ(sQuestions, 0);
  EXPECT_EQ(CountEditors(), 0);
}

int gAlerts = 0;
// Stands in for the alert and returns at once, so nothing waits for a button; the count shows that
// the user would have been told.
SInt32 CountAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ++gAlerts;
  return UAskUser::kStandardButtonAnswer;
}

TEST_F(OrbitEditor, APictureTheBodyCannotUseIsRefusedWithAnAlertAndChangesNothing) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  testsupport::ScratchFolder scratch("orbit-editor-picture");
  // The file starts with a genuine PNG signature, so a look at its name or first bytes takes it
  // for a picture; reading the picture itself is what has to fail.
  LFile damaged(scratch.Write("damaged.png", std::string("\x89PNG\r\n\x1a\n not a picture after all")));
  gAlerts = 0;
  UAskUser::SetAskUserProc(&CountAlert);
  EXPECT_FALSE(window->MessageNewImageFile('Pic1', damaged));
  // Taken out straight after the call, so no later alert reaches the counter.
  UAskUser::SetAskUserProc(nullptr);
  EXPECT_EQ(gAlerts, 1);
  EXPECT_EQ(window->GetStaticPlanet()->GetUserImage(), nullptr);
  EXPECT_EQ(window->GetPopupItemIndex(LStr255(SInt16(10165), SInt16(3))), 0);
}

TEST_F(OrbitEditor, TheWindowOpensWhereTheLastOneWasClosed) {
  // The stored place outlives the window and even the test, so it is emptied first to get the
  // layout's place, and again at the end for the tests that follow.
  TOEWindow::StoredPosition().MakeEmpty();
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  Rect content;
  window->GetContentRect(content);
  // Without a stored place: the layout's place and size.
  EXPECT_EQ(content.left, 60);
  EXPECT_EQ(content.top, 80);
  EXPECT_EQ(content.right - content.left, 920);
  const PlanetID id = window->GetStaticPlanet()->GetPlanetID();
  // A Point is vertical first, so this is top 150 and left 210, as checked after reopening.
  window->DoSetPosition(Point{150, 210});
  window->AttemptClose();
  Answer(UAskUser::kOKAnswer);
  TOEWindow* again = EditThroughCommand(id);
  ASSERT_NE(again, nullptr);
  again->GetContentRect(content);
  EXPECT_EQ(content.top, 150);
  EXPECT_EQ(content.left, 210);
  // The place moved but the width must still be the layout's 920.
  EXPECT_EQ(content.right - content.left, 920);
  TOEWindow::StoredPosition().MakeEmpty();
}

TEST_F(OrbitEditor, ChangingAnElementRecomputesThatBodyOnly) {
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  const PlanetID id = window->GetStaticPlanet()->GetPlanetID();
  double T = fSituation->GetTime()->GetDynamicDecimalCenturies();
  TCartesian place;
  std::vector<TDynamicPlanet*> others;
  for (PlanetID other : {PlanetID(9), kEarthID, PlanetID(6)}) {
    TDynamicPlanet* body = UserBody(other);
    ASSERT_NE(body, nullptr);
    // Each body is computed once at T, so that its fComputedTime holds a known value before the
    // edit.
    body->GetHelioEquatorial(place, 0.0, &T);
    others.push_back(body);
  }
  UserBody(id)->GetHelioEquatorial(place, 0.0, &T);
  std::vector<double> computed;
  for (TDynamicPlanet* body : others) computed.push_back(body->fComputedTime);
  MoveSlider(window->GetElementsEditor(), 'Incl', 33.0);
  // The comet is computed again; the other bodies keep what they had.
  EXPECT_NE(UserBody(id)->fComputedTime, T);
  // Exact equality is right here: a body that was not touched keeps the very same number.
  for (std::size_t i = 0; i < others.size(); ++i) EXPECT_EQ(others[i]->fComputedTime, computed[i]);
}

}  // namespace

// Replaces the question asked while a model is brought in. It shares gAlerts with CountAlert, so
// the test resets the counter before use.
SInt32 NoTextures(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ++gAlerts;
  return UAskUser::kStandardButtonAnswer;  // not the first button: the model has no textures
}


// The body page's Choose 3D Model… copies the chosen model into the user's models folder under
// the body's name, and the body is drawn as it from then on; Delete 3D Model takes it away.
TEST_F(OrbitEditor, AModelChosenOnTheBodyPageBecomesTheBodysOwnUntilItIsDeleted) {
  const char* data = std::getenv("CORVANTIS_DATA");
  ASSERT_NE(data, nullptr);
  const std::string model = std::string(data) + "/3D Models/Deimos.3ds";
  if (!std::filesystem::exists(model)) GTEST_SKIP() << "the data folder has no 3D models";
  testsupport::ScratchFolder preferences("orbit-editor-model");
  // Points the user's settings folder at the scratch folder for this test, so the model is copied
  // there and not among the real user's files. It has to be in force before the button is clicked.
  testsupport::ScopedEnv config("XDG_CONFIG_HOME", preferences.PathTo(""));
  T3DSModelFactory::Install();
  TOEWindow* window = AddThroughCommand(kSunID, kAddComet);
  ASSERT_NE(window, nullptr);
  TStaticPlanet* body = window->GetStaticPlanet();
  // The installed file is named after the body, so the expected path is built from the name the
  // comet has now.
  const LStr255 name = body->GetEnglishName();
  const std::string installed = preferences.PathTo("corvantis/3D Models/") +
                                std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()) + ".3ds";

  ScriptedFilePanels panels;
  // Queued before the click, because the button opens the file panel and takes the choice from
  // there.
  panels.QueueChoice(model);
  gAlerts = 0;
  UAskUser::SetAskUserProc(&NoTextures);
  Click(window, 'Set2');
  UAskUser::SetAskUserProc(nullptr);
  EXPECT_EQ(gAlerts, 1) << "asked whether the model has textures";
  // The copy on disk and the body's own state are checked separately, here and again after the
  // deletion.
  EXPECT_TRUE(std::filesystem::exists(installed));
  EXPECT_TRUE(body->Has3DSUserModel());
  EXPECT_FALSE(body->ShouldDrawAsFlatPict());

  Click(window, 'Cle2');
  EXPECT_FALSE(std::filesystem::exists(installed));
  EXPECT_FALSE(body->Has3DSUserModel());
  // The factory and registry are shared by the whole program, so the models are dropped and the
  // registry taken out before other tests run.
  T3DSModelFactory::GetFactory().RemoveAll();
  T3DSModelRegistry::Install(nullptr);
}

}  // namespace orbiteditortest
