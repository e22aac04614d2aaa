// The location dialog as the sky window's command 4002 opens it: it edits a copy, OK moves the
// observer as one undoable step, Cancel leaves the sky as it was, the kinds switch their panes,
// the fields read and keep what the user typed, and the body popup lists the bodies outward.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "framework/LControl.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LTabsControl.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "framework/LMenuDropdown.h"
#include "framework/MenuIDs.h"
#include "framework/PopUpMenus.h"
#include "framework/WindowPosition.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LAction.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "location_dialog/TLDPlanetFields.h"
#include "location_dialog/TLDStationaryFields.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TPlanetPopup.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "foundation/system/LPeriodical.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TSceneryFile.h"
#include "horizon/TSceneryLocationServices.h"
#include "horizon/TSceneryPopup.h"
#include "horizon/UScenery.h"
#include "location/TLocationServices.h"
#include "scene/TSceneLocationServices.h"
#include "tests/location_dialog/LocationDialogFixture.h"
#include "tests/platform/SDLEventTestSupport.h"
#include "tests/support/InternetForTests.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Text.h"
#include "ui/controls/THelpButton.h"
#include "tests/support/ScratchFolder.h"

namespace locationdialogtest {
namespace {

constexpr SInt32 kLocationCommand = TLocationDialog::kLocationCommand;
constexpr PaneIDT kLatitude = TLDPlanetFields::kLatitude, kLongitude = TLDPlanetFields::kLongitude,
                  kElevation = TLDPlanetFields::kElevation;

class LocationDialog : public LocationDialogSky {
 protected:
  TLocationDialog* Open() {
    EXPECT_TRUE(fSituation->ObeyCommand(kLocationCommand, nullptr));
    TLocationDialog* dialog = OpenDialog();
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  static TPlanetLocation* Working(TLocationDialog* dialog) {
    return dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
  }
  static SInt16 Height(LPane* pane) {
    SDimension16 size;
    pane->GetFrameSize(size);
    return size.height;
  }
};

TEST_F(LocationDialog, TheSituationsCommandOpensItOnACopyOfTheObserver) {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name;
  fSituation->FindCommandStatus(kLocationCommand, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(Working(dialog), nullptr);
  EXPECT_NE(dialog->GetWorkingLocation(), fSituation->GetLocation());
  EXPECT_NEAR(Working(dialog)->GetLatitude(), 51.4769 * kDegrees, 1e-9);
  EXPECT_EQ(dialog->GetWorkingLocation()->GetEditingID(), 2020);
  auto* kind = dynamic_cast<LControl*>(dialog->FindPaneByID(TLocationDialog::kKindPopup));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetValue(), 1);
  auto* planets = dynamic_cast<TPlanetPopup*>(dialog->FindPaneByID(TLocationDialog::kPlanetPopup));
  ASSERT_NE(planets, nullptr);
  ASSERT_NE(planets->GetSelectedPlanet(), nullptr);
  EXPECT_EQ(planets->GetSelectedPlanet()->GetPlanetID(), kEarthID);
}

TEST_F(LocationDialog, OkMovesTheObserverAsOneUndoableStep) {
  const SInt32 steps = fSituation->GetUndoer()->GetCount();
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, kLatitude, "48.8566");
  Type(dialog, kLongitude, "2.3522 E");
  // Only the copy moved so far.
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-9);
  EXPECT_NEAR(Working(dialog)->GetLatitude(), 48.8566 * kDegrees, 1e-6);
  // The view looks south-east, 30 degrees up (the raw gaze: the view's frame is the horizon).
  fScene->GetProjector()->SetGazeTheta(kOrientationCoordinates, 30.0 * kDegrees, false);
  fScene->GetProjector()->SetGazePhi(kOrientationCoordinates, 225.0 * kDegrees, true);
  const double theta = fScene->GetProjector()->GetGazeThetaRaw(), phi = fScene->GetProjector()->GetGazePhiRaw();
  Click(dialog, 900);
  EXPECT_EQ(OpenDialog(), nullptr);
  // Another place on the Earth's ground is reached at once, with no trip over the ground and
  // no lock on it: the next frame stands there, looking the same way.
  fScene->Draw(nullptr);
  ASSERT_NE(Observer(), nullptr);
  EXPECT_NEAR(Observer()->GetLatitude(), 48.8566 * kDegrees, 1e-6);
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
  EXPECT_NEAR(fScene->GetProjector()->GetGazeThetaRaw(), theta, 1e-9);
  EXPECT_NEAR(fScene->GetProjector()->GetGazePhiRaw(), phi, 1e-9);
  // The recent places name the place chosen.
  ASSERT_FALSE(TLocation::sRecentLocations.empty());
  auto* recent = dynamic_cast<TPlanetLocation*>(TLocation::sRecentLocations.front());
  ASSERT_NE(recent, nullptr);
  EXPECT_NEAR(recent->GetLatitude(), 48.8566 * kDegrees, 1e-6);
  EXPECT_NEAR(recent->GetLongitude(), 2.3522 * kDegrees, 1e-6);
  ASSERT_NE(fSituation->GetUndoer()->GetAction(), nullptr);
  LStr255 redo, undo;
  fSituation->GetUndoer()->GetAction()->GetDescription(redo, undo);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(undo.ConstTextPtr()), undo.Length()), "Undo Move Over the Body");
  ASSERT_NE(Observer(), nullptr);
  EXPECT_NEAR(Observer()->GetLatitude(), 48.8566 * kDegrees, 1e-6);
  // Locations count longitude eastwards.
  EXPECT_NEAR(Observer()->GetLongitude(), 2.3522 * kDegrees, 1e-6);
  EXPECT_EQ(fSituation->GetUndoer()->GetCount(), steps + 1);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  ASSERT_NE(Observer(), nullptr);
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-6);
  EXPECT_NEAR(Observer()->GetLongitude(), 0.0, 1e-6);
}

TEST_F(LocationDialog, CancelAfterMovingLeavesTheSkyWhereItWas) {
  const SInt32 steps = fSituation->GetUndoer()->GetCount();
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, kLatitude, "-33.9");
  Type(dialog, kLongitude, "18.4");
  Click(dialog, 901);
  EXPECT_EQ(OpenDialog(), nullptr);
  ASSERT_NE(Observer(), nullptr);
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-9);
  EXPECT_NEAR(Observer()->GetLongitude(), 0.0, 1e-9);
  EXPECT_EQ(fSituation->GetUndoer()->GetCount(), steps);
}

TEST_F(LocationDialog, TheFieldsReadUnitsAndKeepWhatTheUserTyped) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    PaneIDT field;
    const char* typed;
    double latitudeDegrees, longitudeDegrees, elevationMetres;
  };
  // Locations count longitude eastwards (a plain number is east, W is west). A plain
  // elevation is metres; a unit word is read; text that does not parse changes
  // nothing and stays in the field.
  const Case cases[] = {
      {kElevation, "1000 ft", 51.4769, 0.0, 304.8},
      {kElevation, "250", 51.4769, 0.0, 250.0},
      {kElevation, "2 km", 51.4769, 0.0, 2000.0},
      {kElevation, "high", 51.4769, 0.0, 2000.0},
      {kLatitude, "north-ish", 51.4769, 0.0, 2000.0},
      {kLatitude, "-12.5", -12.5, 0.0, 2000.0},
      {kLongitude, "100.25 E", -12.5, 100.25, 2000.0},
      {kLongitude, "7", -12.5, 7.0, 2000.0},
      {kLongitude, "74 W", -12.5, -74.0, 2000.0},
  };
  for (const Case& c : cases) {
    Type(dialog, c.field, c.typed);
    TPlanetLocation* working = Working(dialog);
    ASSERT_NE(working, nullptr);
    EXPECT_NEAR(working->GetLatitude() / kDegrees, c.latitudeDegrees, 1e-6) << c.typed;
    EXPECT_NEAR(working->GetLongitude() / kDegrees, c.longitudeDegrees, 1e-6) << c.typed;
    EXPECT_NEAR(working->GetElevation(), c.elevationMetres, 1e-6) << c.typed;
    EXPECT_EQ(Text(dialog, c.field), c.typed);
  }
  // A place east of Greenwich reads east in the field.
  Working(dialog)->SetLongitude(2.5 * kDegrees, false, true, false);
  const std::string shown = Text(dialog, kLongitude);
  EXPECT_EQ(shown.substr(0, 2), "2\xA1") << shown;
  EXPECT_EQ(shown.back(), 'E') << shown;
}

TEST_F(LocationDialog, KindsSwitchTheLocationAndThePanes) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const SInt16 surfaceHeight = Height(dialog), surfacePanes = Height(dialog->GetKindView());
  SDimension16 before;
  dialog->GetFrameSize(before);

  // At the centre: the panes of 2021, and the window shrinks by exactly their difference.
  Choose(dialog, TLocationDialog::kKindPopup, 2);
  ASSERT_NE(Working(dialog), nullptr);
  EXPECT_EQ(dialog->GetWorkingLocation()->GetEditingID(), 2021);
  EXPECT_EQ(Height(dialog), surfaceHeight + Height(dialog->GetKindView()) - surfacePanes);
  SDimension16 after;
  dialog->GetFrameSize(after);
  EXPECT_EQ(after.width, before.width);

  // Hovering, fixed against the stars: 1000 km over a body of the Earth's drawn radius.
  Choose(dialog, TLocationDialog::kKindPopup, 3);
  ASSERT_NE(Working(dialog), nullptr);
  TDynamicPlanet* earth = Working(dialog)->GetPlanet();
  ASSERT_NE(earth, nullptr);
  const double expected = earth->GetRadius() * kMetresPerAU * 1000000.0 / 6378140.0;
  EXPECT_NEAR(Working(dialog)->GetElevation(), expected, 1.0);
  EXPECT_NEAR(expected, 1000000.0, 1000.0);  // the Earth is drawn at its true size here
  EXPECT_EQ(dialog->GetWorkingLocation()->GetEditingID(), 2022);
  EXPECT_TRUE(dialog->IsLocationKindHoveringOver());

  // A point in space where the observer was.
  TCartesian here;
  dialog->GetWorkingLocation()->GetLocationXYZ(kEclipticCoordinates, here);
  Choose(dialog, TLocationDialog::kKindPopup, 6);
  auto* fixed = dynamic_cast<TStationaryLocation*>(dialog->GetWorkingLocation());
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->GetEditingID(), 2030);
  TCartesian there;
  fixed->GetLocationXYZ(kEclipticCoordinates, there);
  EXPECT_NEAR((there - here).GetLength(), 0.0, 1e-9);
  // OK takes the point into the sky.
  Click(dialog, 900);
  EXPECT_NE(dynamic_cast<TStationaryLocation*>(fSituation->GetLocation()), nullptr);
}

// The help button opens the page of the fields shown: a place on a body, or a point in space.
std::vector<std::string> gHelpPages;
bool RecordHelpPage(const LStr255& fileName) {
  gHelpPages.push_back(Text(fileName));
  return true;
}

TEST_F(LocationDialog, TheHelpButtonOpensThePageOfTheKindShown) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dynamic_cast<THelpButton*>(dialog->FindPaneByID('Help')), nullptr);
  THelpButton::InitializeHelpSystem();
  THelpButton::SetLocalPageShower(&RecordHelpPage);
  gHelpPages.clear();
  Click(dialog, 'Help');
  Choose(dialog, TLocationDialog::kKindPopup, 6);
  ASSERT_NE(dynamic_cast<TStationaryLocation*>(dialog->GetWorkingLocation()), nullptr);
  Click(dialog, 'Help');
  Choose(dialog, TLocationDialog::kKindPopup, 1);
  Click(dialog, 'Help');
  THelpButton::SetLocalPageShower(nullptr);
  EXPECT_EQ(gHelpPages, (std::vector<std::string>{"PlanetLocation.html", "FixedLocation.html", "PlanetLocation.html"}));
  Click(dialog, 901);
}

// The caption under the kind popup names the working location whatever its kind: the place
// on a body, the point in space, the spaceship.
TEST_F(LocationDialog, TheCaptionNamesTheLocationOfEachKind) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const std::string surface = Text(dialog, TLocationDialog::kNamePane);
  ASSERT_FALSE(surface.empty());
  struct Step { SInt16 kind; SInt16 editingID; };
  constexpr Step kSteps[] = {{7, 2033}, {1, 2020}, {6, 2030}, {2, 2021}, {7, 2033}, {3, 2022}};
  for (Step const& step : kSteps) {
    Choose(dialog, TLocationDialog::kKindPopup, step.kind);
    TLocation* working = dialog->GetWorkingLocation();
    ASSERT_NE(working, nullptr);
    ASSERT_EQ(working->GetEditingID(), step.editingID);
    LStr255 name;
    working->GetLocationName(name, false);
    ASSERT_GT(name.Length(), 0) << step.kind;
    EXPECT_EQ(Text(dialog, TLocationDialog::kNamePane), ToStdString(name)) << "kind " << step.kind;
  }
}

TEST_F(LocationDialog, ChoosingAnotherBodyStandsOnItAndTheEarthNeedsAHome) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* planets = dynamic_cast<TPlanetPopup*>(dialog->FindPaneByID(TLocationDialog::kPlanetPopup));
  ASSERT_NE(planets, nullptr);
  ASSERT_NE(dialog->GetStyleTabs(), nullptr);
  EXPECT_TRUE(dialog->GetStyleTabs()->IsTabEnabled(4));
  dialog->GetStyleTabs()->SetValue(4);
  planets->SelectPlanet(kMoonID);
  ASSERT_NE(Working(dialog), nullptr);
  EXPECT_EQ(Working(dialog)->GetPlanetID(), kMoonID);
  // The postal codes are the Earth's: off the Earth their tab is disabled and not shown.
  ASSERT_NE(dialog->GetStyleTabs(), nullptr);
  EXPECT_FALSE(dialog->GetStyleTabs()->IsTabEnabled(4));
  dialog->GetStyleTabs()->SetValue(4);
  EXPECT_NE(dialog->GetStyleTabs()->GetValue(), 4);

  // Without a home (the computer's place) the Earth cannot be made: the dialog says why in
  // the log and keeps the location it had, and stays open.
  TPlanetLocation::DisposeHomeLocation();
  planets->SelectPlanet(kEarthID);
  EXPECT_EQ(OpenDialog(), dialog);
  ASSERT_NE(Working(dialog), nullptr);
  Click(dialog, 901);
  EXPECT_EQ(Observer()->GetPlanetID(), kEarthID);
}

TEST_F(LocationDialog, TheBodyPopupListsTheSunFirstAndMoonsUnderTheirPlanets) {
  ASSERT_NE(TPlanetPopup::sSunPlanetsMoonsList, nullptr);
  const auto& list = *TPlanetPopup::sSunPlanetsMoonsList;
  const auto& menu = *TPlanetPopup::sSunPlanetsMoonsMenu;
  ASSERT_GT(list.size(), 10u);
  ASSERT_EQ(list.size(), menu.size());
  EXPECT_EQ(list[0]->GetPlanetID(), kSunID);
  size_t earth = 0;
  while (earth < list.size() && list[earth]->GetPlanetID() != kEarthID) ++earth;
  ASSERT_LT(earth + 1, list.size());
  EXPECT_EQ(list[earth + 1]->GetPlanetID(), kMoonID);
  const LStr255& moon = menu[earth + 1];
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(moon.ConstTextPtr()), 4), "    ");
  const LStr255& planet = menu[earth];
  EXPECT_NE(planet.ConstTextPtr()[0], ' ');
  for (TFamilyObject* body : list) {
    auto* s = dynamic_cast<TStaticPlanet*>(body);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->fMarkedForDeletion);
  }
}

// The body popup holds far more bodies than the dialog is tall: every one of them lies inside
// the dialog where the mouse can reach it, and the body picked with the mouse is stood on.
TEST_F(LocationDialog, EveryBodyOfThePopupIsReachedWithTheMouse) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* planets = dynamic_cast<TPlanetPopup*>(dialog->FindPaneByID(TLocationDialog::kPlanetPopup));
  ASSERT_NE(planets, nullptr);
  const std::vector<TFamilyObject*>& list = *TPlanetPopup::sSunPlanetsMoonsList;
  const SInt16 count = planets->CountMenuItems();
  ASSERT_GT(count, 40);
  SDimension16 size;
  dialog->GetFrameSize(size);
  ASSERT_GT(count * 18, size.height) << "the case needs a menu taller than the dialog";
  const auto centre = [](const LMenuDropdown* d, SInt16 item) {
    SInt16 top = 0, bottom = 0, left = 0, right = 0;
    d->ItemBounds(item, top, bottom);
    d->ItemColumn(item, left, right);
    const SPoint32 at = d->GetPortLocation();
    return Point{SInt16(at.v + (top + bottom) / 2), SInt16(at.h + (left + right) / 2)};
  };
  // The last body of the list, and one about two thirds down (past Saturn's moons).
  for (const SInt16 pick : {count, SInt16(count * 2 / 3)}) {
    const PlanetID wanted = list[pick - 1]->GetPlanetID();
    if (wanted == kEarthID) continue;
    UPopUpMenus::SetShownProc([&](LMenuDropdown* d) {
      for (SInt16 i = 1; i <= count; ++i) {
        const Point p = centre(d, i);
        EXPECT_TRUE(p.v > 0 && p.v < size.height && p.h > 0 && p.h < size.width) << "item " << i;
      }
      Point p = centre(d, pick);
      Point global = p;
      d->PortToGlobalPoint(global);
      sdltest::PushMouse(SDL_MOUSEMOTION, global.h, global.v);
      sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, global.h, global.v);
      sdltest::PushMouse(SDL_MOUSEBUTTONUP, global.h, global.v);
    });
    SMouseDownEvent down;
    planets->ClickSelf(down);
    UPopUpMenus::SetShownProc(nullptr);
    EXPECT_EQ(planets->GetValue(), pick);
    ASSERT_NE(Working(dialog), nullptr);
    EXPECT_EQ(Working(dialog)->GetPlanetID(), wanted) << "item " << pick;
  }
}

TEST_F(LocationDialog, TheHomeVariantChangesOnlyTheHomeLocation) {
  TLocationDialog* dialog = TLocationDialog::OpenForHomeLocation(nullptr);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->FindPaneByID(TLocationDialog::kHomePane)->IsVisible());
  Type(dialog, kLatitude, "40.7128");
  Type(dialog, kLongitude, "74.006 W");
  // Cancel sets nothing.
  Click(dialog, 901);
  ASSERT_NE(TPlanetLocation::GetHomeLocation(), nullptr);
  EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLatitude(), 51.4769 * kDegrees, 1e-9);

  // OK, the default button, confirms the place as home as Set Home does.
  for (SInt32 answer : {SInt32(900), SInt32(TLocationDialog::msg_Home)}) {
    TPlanetLocation::SetHomeLocation(dynamic_cast<TPlanetLocation*>(Observer()));
    dialog = TLocationDialog::OpenForHomeLocation(nullptr);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, kLatitude, "40.7128");
    Type(dialog, kLongitude, "74.006 W");
    Click(dialog, answer);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLatitude(), 40.7128 * kDegrees, 1e-6) << answer;
  }
  EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLatitude(), 40.7128 * kDegrees, 1e-6);
  EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLongitude(), -74.006 * kDegrees, 1e-6);
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-9);
}

TEST_F(LocationDialog, TheStartUpsHomeQuestionWaitsBehindAnAlertThatIsUpAndComesInFrontAfterIt) {
  TLocationDialog::RunHomeLocationDialog(nullptr);
  TLocationDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // An alert the start-up waits on comes up before the question's first idle time.
  LWindow alert(static_cast<GLContext*>(nullptr));
  alert.ClearAttribute(windAttr_Regular);
  alert.SetAttribute(windAttr_Modal);
  alert.Show();
  alert.Select();
  ASSERT_EQ(UDesktop::FetchTopModal(), &alert);
  EventRecord idle{};
  LPeriodical::DevoteTimeToIdlers(idle);
  LPeriodical::DevoteTimeToIdlers(idle);
  EXPECT_EQ(UDesktop::FetchTopModal(), &alert) << "the alert keeps its clicks";
  alert.Hide();
  LPeriodical::DevoteTimeToIdlers(idle);
  EXPECT_EQ(UDesktop::FetchTopModal(), dialog);
  Click(dialog, 900);
}

std::vector<std::string> gOpened;
bool RecordingOpener(const std::string& url) {
  gOpened.push_back(url);
  return true;
}

TEST_F(LocationDialog, APlaceIsKeptAsANewCityAndTheWebPageOpensThroughTheConnection) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, kLatitude, "10.5");
  Type(dialog, kLongitude, "20.25 E");
  Click(dialog, TLDPlanetFields::kAddCity);
  LWindow* add = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (window->FindPaneByID('AdIt') != nullptr) add = window;
  ASSERT_NE(add, nullptr) << "the add-city window opens";
  // On the Earth it offers the default kind of place.
  Str255 type;
  add->FindPaneByID('Type')->GetDescriptor(type);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(type + 1), type[0]), "Place");
  add->FindPaneByID('City')->SetDescriptor(LStr255("Corvantis Test Town"));
  add->FindPaneByID('Coun')->SetDescriptor(LStr255("Nowhere"));
  auto* confirm = dynamic_cast<LControl*>(add->FindPaneByID('AdIt'));
  ASSERT_NE(confirm, nullptr);
  confirm->SimulateHotSpotClick(1);
  for (LWindow* window : LWindow::GetWindowList()) EXPECT_NE(window, add) << "the add-city window closes";
  // The place is listed where the copy stands, and the copy is named after it.
  TCityList* places = Working(dialog)->GetStaticPlanet()->GetCityList();
  const TCityItem* town = nullptr;
  for (const TCityItem* city : places->GetCities())
    if (city->fName == "Corvantis Test Town") town = city;
  ASSERT_NE(town, nullptr);
  EXPECT_NEAR(town->fPosition.theta, 10.5 * kDegrees, 1e-9);
  EXPECT_NEAR(town->fPosition.phi, 20.25 * kDegrees, 1e-9);
  EXPECT_NE(Text(dialog, TLocationDialog::kNamePane).find("Corvantis Test Town"), std::string::npos);
  places->RemoveCityFromList(const_cast<TCityItem*>(town));

  // The web page: only through the program's internet connection.
  gOpened.clear();
  testsupport::DisconnectInternet();
  Click(dialog, TLDPlanetFields::kWebPage);
  EXPECT_TRUE(gOpened.empty());
  testsupport::ConnectInternet(&RecordingOpener);
  Click(dialog, TLDPlanetFields::kWebPage);
  testsupport::DisconnectInternet();
  ASSERT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(gOpened[0], "https://corvantis.example/help/places/");
}

TEST_F(LocationDialog, APointInSpaceIsTypedInAUAndNeverAtTheSunsCentre) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, TLocationDialog::kKindPopup, 6);
  TLocation* point = dialog->GetWorkingLocation();
  ASSERT_NE(dynamic_cast<TStationaryLocation*>(point), nullptr);
  ASSERT_NE(dialog->FindPaneByID(TLDStationaryFields::kX), nullptr);
  // The fields show where the point is: about 1 AU from the Sun (the Earth's distance).
  TCartesian at;
  point->GetLocationXYZ(kEclipticCoordinates, at);
  EXPECT_NEAR(at.GetLength(), 0.983, 0.01);
  // A plain number is AU; the other form follows.
  Type(dialog, TLDStationaryFields::kX, "2");
  point->GetLocationXYZ(kEclipticCoordinates, at);
  EXPECT_NEAR(at.x, 2.0, 1e-9);
  const std::string radius = Text(dialog, TLDStationaryFields::kRadius);
  // A distance of 0 or less: 0.1 mm from the Sun's centre, not at it.
  for (const char* typed : {"0", "-3"}) {
    Type(dialog, TLDStationaryFields::kRadius, typed);
    point->GetLocationXYZ(kEclipticCoordinates, at);
    EXPECT_NEAR(at.GetLength(), 6.684587124055794e-16, 1e-20) << typed;
    EXPECT_GT(at.GetLength(), 0.0) << typed;
  }
  EXPECT_NE(Text(dialog, TLDStationaryFields::kX), "2");
  // Text that does not parse changes nothing and stays.
  Type(dialog, TLDStationaryFields::kY, "north");
  TCartesian same;
  point->GetLocationXYZ(kEclipticCoordinates, same);
  EXPECT_NEAR(same.GetLength(), at.GetLength(), 1e-20);
  EXPECT_EQ(Text(dialog, TLDStationaryFields::kY), "north");
  (void)radius;
}

TEST_F(LocationDialog, AFirstStartAsksForHomeAndKeepsTheComputersPlaceUntilAnswered) {
  // An edition that asks, and preferences without a home location.
  TProduct::SetProduct(new TProduct);
  TPlanetLocation::DisposeHomeLocation();
  TValueList preferences(false, 2);
  TPlanetLocation::LoadHomeLocationFromValueList(&preferences, true);
  TLocationDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr) << "the question is asked";
  // Meanwhile the home is the place the computer's time zone gives.
  TPlanetLocation* fallback = TPlanetLocation::CreateDefaultHomeLocationFromSystem();
  ASSERT_NE(TPlanetLocation::GetHomeLocation(), nullptr);
  EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLatitude(), fallback->GetLatitude(), 1e-12);
  EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLongitude(), fallback->GetLongitude(), 1e-12);
  fallback->Release();
  // Answered with a place, that place is home.
  Type(dialog, kLatitude, "-33.9249");
  Type(dialog, kLongitude, "18.4241 E");
  Click(dialog, TLocationDialog::msg_Home);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLatitude(), -33.9249 * kDegrees, 1e-6);
  TProduct::SetProduct(nullptr);
}

// The start-up's question is asked once: whichever button answers it, a home is stored in the
// preferences, and the next start, reading them, asks nothing.
TEST_F(LocationDialog, TheStartUpsHomeQuestionIsAskedOnceWhateverTheAnswer) {
  TProduct::SetProduct(new TProduct);
  for (SInt32 answer : {SInt32(900), SInt32(901), SInt32(TLocationDialog::msg_Home)}) {
    SCOPED_TRACE(answer);
    TPlanetLocation::DisposeHomeLocation();
    TValueList first(false, 2);
    TPlanetLocation::LoadHomeLocationFromValueList(&first, true);
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << "the first start asks";
    Click(dialog, answer);
    EXPECT_EQ(OpenDialog(), nullptr);
    TValueList written(false, 2);
    TPlanetLocation::SaveHomeLocationToValueList(&written);
    TPlanetLocation::DisposeHomeLocation();
    TPlanetLocation::LoadHomeLocationFromValueList(&written, true);
    EXPECT_EQ(OpenDialog(), nullptr) << "the next start asks nothing";
    ASSERT_NE(TPlanetLocation::GetHomeLocation(), nullptr);
  }
  TProduct::SetProduct(nullptr);
}

TEST_F(LocationDialog, AStoredHomeAsksNothing) {
  TProduct::SetProduct(new TProduct);
  TValueList preferences(false, 2);
  TPlanetLocation::GetHomeLocation()->WriteToValueList(&preferences);
  TPlanetLocation::LoadHomeLocationFromValueList(&preferences, true);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLatitude(), 51.4769 * kDegrees, 1e-9);
  TProduct::SetProduct(nullptr);
}

// ---------------------------------------------------------------- the time zone

TEST_F(LocationDialog, TheZoneButtonsKeepThePreferenceAndTakeTheComputersZone) {
  // A computer always in daylight saving time: two hours east of Greenwich, one in winter.
  testsupport::ScopedEnv computer("TZ", "CET-1CEST,J1/0,J365/25");
  tzset();
  TLocationServices::Get().SetTimeZoneFromComputer(false);
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* automatic = dynamic_cast<LControl*>(dialog->FindPaneByID(TLDPlanetFields::kAutomaticZone));
  auto* manual = dynamic_cast<LControl*>(dialog->FindPaneByID(TLDPlanetFields::kManualZone));
  LPane* manualPanes = dialog->FindPaneByID(TLDPlanetFields::kManualZonePanes);
  auto* dstCopy = dynamic_cast<LControl*>(dialog->FindPaneByID(TLDPlanetFields::kDSTCopy));
  ASSERT_TRUE(automatic != nullptr && manual != nullptr && manualPanes != nullptr && dstCopy != nullptr);
  EXPECT_EQ(Text(dialog, TLDPlanetFields::kAutomaticZone), "Automatic (CEST)");
  // Without a scenery list the place has no scenery, and no scenery's name is shown.
  EXPECT_FALSE(dialog->FindPaneByID(TLDPlanetFields::kScenery)->IsVisible());
  EXPECT_EQ(automatic->GetValue(), 0);
  EXPECT_EQ(manual->GetValue(), 1);
  EXPECT_TRUE(manualPanes->IsEnabled());

  // A zone typed by hand; the copies beside the other fields follow it.
  Type(dialog, TLDPlanetFields::kTimeZone, "-5.5");
  EXPECT_EQ(Working(dialog)->GetTimeZoneSeconds(), -19800);
  EXPECT_EQ(Text(dialog, TLDPlanetFields::kTimeZoneCopy), "-5.5");
  EXPECT_EQ(dstCopy->GetValue(), 0);

  // Automatic: the preference on, the computer's zone with its daylight saving time, and
  // the manual panes closed.
  Click(dialog, TLDPlanetFields::kAutomaticZone);
  EXPECT_TRUE(TLocationServices::Get().GetTimeZoneFromComputer());
  EXPECT_EQ(Working(dialog)->GetTimeZoneSeconds(), 3600);
  EXPECT_TRUE(Working(dialog)->GetDST());
  EXPECT_EQ(Text(dialog, TLDPlanetFields::kTimeZoneCopy), "1.0");
  EXPECT_EQ(dstCopy->GetValue(), 1);
  EXPECT_EQ(manual->GetValue(), 0);
  EXPECT_FALSE(manualPanes->IsEnabled());

  // Manual again: the preference off, the zone as it was.
  Click(dialog, TLDPlanetFields::kManualZone);
  EXPECT_FALSE(TLocationServices::Get().GetTimeZoneFromComputer());
  EXPECT_EQ(automatic->GetValue(), 0);
  EXPECT_TRUE(manualPanes->IsEnabled());
  EXPECT_EQ(Working(dialog)->GetTimeZoneSeconds(), 3600);
  Click(dialog, 901);
  TLocationServices::Get().SetTimeZoneFromComputer(true);
}

// A scenery list of three sceneries (the default one not in the menu), and the location
// services that find sceneries in it, while the object lives.
class SceneryList {
 public:
  SceneryList() {
    for (const char* name : {"Alps.txt", "Geneva.txt", "Default.txt"})
      fFolder.Write(name, "Corvantis scenery\r\rProfile : 0, 30000, 0 : 0, 8000, 0 : 3000 : false\rPoint : 10, 25\r");
    sFolder = fFolder.String();
    T3DHorizonDrawer::sSceneryFolder = [](bool, LFile& folder) {
      folder = LFile(sFolder);
      return true;
    };
    gScenery = new UScenery;
    TLocationServices::Set(new TSceneryLocationServices);
  }
  ~SceneryList() {
    TLocationServices::Set(new TSceneLocationServices);
    delete gScenery;
    gScenery = nullptr;
    T3DHorizonDrawer::sSceneryFolder = nullptr;
  }

 private:
  static inline std::string sFolder;
  testsupport::ScratchFolder fFolder{"location-dialog-scenery"};
};

// The scenery of the place is shown; the zone and daylight saving time typed for it go with
// the trip that OK starts.
TEST_F(LocationDialog, TheSceneryIsShownAndTheTypedZoneSurvivesOK) {
  SceneryList sceneries;
  Observer()->SetSceneryName(LStr255("Geneva"));
  ASSERT_NE(Observer()->GetSceneryFile(), nullptr);
  LStr255 chosen;
  Observer()->GetSceneryFile()->GetPrettyFileName(chosen);
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(chosen.ConstTextPtr()), chosen.Length()), "Geneva");
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* scenery = dynamic_cast<TSceneryPopup*>(dialog->FindPaneByID(TLDPlanetFields::kScenery));
  ASSERT_NE(scenery, nullptr);
  LStr255 shown;
  scenery->GetSelectedSceneryName(shown);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown.ConstTextPtr()), shown.Length()), "Geneva");
  EXPECT_TRUE(scenery->IsVisible());

  Type(dialog, kLatitude, "46.2");
  Type(dialog, kLongitude, "6.15 E");
  Type(dialog, TLDPlanetFields::kTimeZone, "-3.5");
  Click(dialog, TLDPlanetFields::kDST);
  Click(dialog, 900);
  ArriveAtOnce();
  TPlanetLocation* observer = Observer();
  ASSERT_NE(observer, nullptr);
  EXPECT_NEAR(observer->GetLatitude(), 46.2 * kDegrees, 1e-6);
  EXPECT_EQ(observer->GetTimeZoneSeconds(), -12600);
  EXPECT_TRUE(observer->GetDST());

  // Undone, the place is the one before with its own zone.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  ASSERT_NE(Observer(), nullptr);
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-6);
  EXPECT_EQ(Observer()->GetTimeZoneSeconds(), 0);
  Observer()->SetSceneryName(LStr255());
}

// The name typed for the place and the place's scenery go with the trip that OK starts;
// undone, the place before comes back with its own name.
TEST_F(LocationDialog, ATypedNameAndTheSceneryOfThePlaceSurviveOK) {
  SceneryList sceneries;
  Observer()->SetSceneryName(LStr255("Geneva"));
  Observer()->SetCustomLocationName(LStr255("Old Observatory"));
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(Working(dialog), nullptr);
  EXPECT_EQ(::Text(Working(dialog)->GetCustomLocationName()), "Old Observatory");

  // A name typed, then the place moved by hand: the name was the other place's.
  Type(dialog, TLDPlanetFields::kCustomName, "Somewhere");
  EXPECT_EQ(::Text(Working(dialog)->GetCustomLocationName()), "Somewhere");
  Type(dialog, kLatitude, "46.2");
  EXPECT_EQ(Working(dialog)->GetCustomLocationName().Length(), 0);

  Type(dialog, kLongitude, "6.15 E");
  Type(dialog, TLDPlanetFields::kCustomName, "Lakeside");
  Click(dialog, 900);
  ArriveAtOnce();
  TPlanetLocation* observer = Observer();
  ASSERT_NE(observer, nullptr);
  EXPECT_NEAR(observer->GetLatitude(), 46.2 * kDegrees, 1e-6);
  EXPECT_EQ(::Text(observer->GetCustomLocationName()), "Lakeside");
  ASSERT_NE(observer->GetSceneryFile(), nullptr);
  LStr255 scenery;
  observer->GetSceneryFile()->GetPrettyFileName(scenery);
  EXPECT_EQ(::Text(scenery), "Geneva");

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  ASSERT_NE(Observer(), nullptr);
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-6);
  EXPECT_EQ(::Text(Observer()->GetCustomLocationName()), "Old Observatory");
  Observer()->SetSceneryName(LStr255());
}

// "In a spaceship" and OK put the observer in a spaceship, as one undoable step.
TEST_F(LocationDialog, ASpaceshipChosenTakesOnOKAndUndoBringsThePlaceBack) {
  const SInt32 steps = fSituation->GetUndoer()->GetCount();
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, TLocationDialog::kKindPopup, 7);
  ASSERT_NE(dialog->GetWorkingLocation(), nullptr);
  EXPECT_EQ(dialog->GetWorkingLocation()->GetEditingID(), 2033);
  auto* kind = dynamic_cast<LControl*>(dialog->FindPaneByID(TLocationDialog::kKindPopup));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetValue(), 7);
  EXPECT_FALSE(dialog->FindPaneByID(TLocationDialog::kPlanetPopup)->IsVisible());
  EXPECT_EQ(Observer()->GetPlanetID(), kEarthID) << "only the copy changed so far";

  Click(dialog, 900);
  EXPECT_EQ(OpenDialog(), nullptr);
  fScene->Draw(nullptr);
  ASSERT_NE(fSituation->GetLocation(), nullptr);
  EXPECT_NE(dynamic_cast<TSpaceShipLocation*>(fSituation->GetLocation()), nullptr);
  EXPECT_TRUE(fSituation->IsSpaceShipMode());
  EXPECT_EQ(fSituation->GetUndoer()->GetCount(), steps + 1);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  ASSERT_NE(Observer(), nullptr);
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-6);
  EXPECT_NEAR(Observer()->GetLongitude(), 0.0, 1e-6);
  EXPECT_FALSE(fSituation->IsSpaceShipMode());
}

TEST_F(LocationDialog, TheChosenSideOfTheOrbitSurvivesOK) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, TLocationDialog::kKindPopup, 4);
  ASSERT_NE(Working(dialog), nullptr);
  ASSERT_EQ(Working(dialog)->GetHoverType(), kHoverOrbital);
  // Above the orbit, as the direction buttons set it.
  const TCartesian above(0.0, 0.0, 1.0);
  Working(dialog)->SetHover(kHoverOrbital, &above);
  Click(dialog, 900);
  ArriveAtOnce();
  ASSERT_NE(Observer(), nullptr);
  ASSERT_EQ(Observer()->GetHoverType(), kHoverOrbital);
  TCartesian side;
  Observer()->GetHoverVectorOrbitRelative(side);
  side.Normalize();
  EXPECT_EQ(side.GetVectorDirection(0.5), 5) << "above the orbit, as chosen";
}

TEST_F(LocationDialog, TheSideButtonsOfTheOrbitSetTheHoverDirection) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, TLocationDialog::kKindPopup, 4);
  ASSERT_NE(Working(dialog), nullptr);
  struct Case {
    PaneIDT button;
    short direction;  // TCartesian::GetVectorDirection
  };
  for (const Case c : {Case{'r_Bi', 1}, Case{'r_Bo', 2}, Case{'r_Le', 3}, Case{'r_Fo', 4}, Case{'r_Ab', 5},
                       Case{'r_Be', 6}}) {
    auto* radio = dynamic_cast<LControl*>(dialog->FindPaneByID(c.button));
    ASSERT_NE(radio, nullptr) << c.button;
    // Clicked where it shows in the dialog.
    Rect frame;
    ASSERT_TRUE(radio->CalcPortFrameRect(frame));
    SMouseDownEvent down;
    down.wherePort = Point{SInt16((frame.top + frame.bottom) / 2), SInt16(frame.left + 8)};
    EXPECT_EQ(dialog->FindDeepSubPaneContaining(down.wherePort.h, down.wherePort.v), radio) << c.button;
    dialog->Click(down);
    EXPECT_EQ(radio->GetValue(), 1) << c.button;
    ASSERT_EQ(Working(dialog)->GetHoverType(), kHoverOrbital);
    TCartesian side;
    Working(dialog)->GetHoverVectorOrbitRelative(side);
    side.Normalize();
    EXPECT_EQ(side.GetVectorDirection(0.5), c.direction) << c.button;
  }
  EXPECT_FALSE(dialog->FindPaneByID('r_Ot')->IsVisible()) << "another side only when the vector is none of the six";
}

}  // namespace
}  // namespace locationdialogtest

namespace locationdialogtest {
namespace {

// An elevation typed below the lowest hover elevation lands the hovering observer at that
// lowest elevation: the field says so, no side of the orbit can be chosen until the elevation
// typed is high enough to hover again, and the dialog then shows a place on the surface.
TEST_F(LocationDialog, TypingTooLowAnElevationWhileHoveringLandsAndTheFieldShowsWhere) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  for (const SInt32 kind : {3, 4}) {
    SCOPED_TRACE(kind);
    Choose(dialog, TLocationDialog::kKindPopup, kind);
    ASSERT_NE(Working(dialog), nullptr);
    ASSERT_TRUE((Working(dialog)->GetHoverType() != kOnSurface));
    const double lowest = Working(dialog)->GetMinHoverElevation();
    Type(dialog, kElevation, "0");
    EXPECT_FALSE((Working(dialog)->GetHoverType() != kOnSurface));
    EXPECT_NEAR(Working(dialog)->GetElevation(), lowest, 1e-6);
    const std::string shown = Text(dialog, kElevation);
    EXPECT_NE(shown, "0");
    unsigned char read = 0;
    EXPECT_NEAR(UStrings::String2Distance(LStr255(shown.c_str()), read, 1), lowest, lowest * 1e-4) << shown;
    EXPECT_TRUE(read) << shown;
    LPane* sides = dialog->FindPaneByID(TLDPlanetFields::kHover);
    if (kind == 3) {
      EXPECT_EQ(sides, nullptr) << "fixed against the stars, there is no side of the orbit";
      continue;
    }
    ASSERT_NE(sides, nullptr);
    EXPECT_FALSE(sides->IsEnabled());
    for (PaneIDT id : {'r_Bi', 'r_Bo', 'r_Le', 'r_Fo', 'r_Ab', 'r_Be', 'r_Ot'})
      EXPECT_EQ(dynamic_cast<LControl*>(dialog->FindPaneByID(id))->GetValue(), 0) << "no side chosen";
    Type(dialog, kElevation, "20000 km");
    EXPECT_NEAR(Working(dialog)->GetElevation(), 2.0e7, 1e-3);
    EXPECT_EQ(Text(dialog, kElevation), "20000 km") << "a text that means the elevation stays";
    EXPECT_TRUE(sides->IsEnabled());
  }
  // Landed, the place is on the surface: once the event loop is idle the kind and the panes
  // say so, and the place is kept.
  const double latitude = Working(dialog)->GetLatitude(), elevation = Working(dialog)->GetElevation();
  EventRecord idle{};
  LPeriodical::DevoteTimeToIdlers(idle);
  EXPECT_EQ(dynamic_cast<LControl*>(dialog->FindPaneByID(TLocationDialog::kKindPopup))->GetValue(), 1);
  EXPECT_EQ(dialog->FindPaneByID(TLDPlanetFields::kHover), nullptr);
  EXPECT_NE(dialog->GetStyleTabs(), nullptr) << "the surface's panes";
  ASSERT_NE(Working(dialog), nullptr);
  EXPECT_EQ(Working(dialog)->GetLatitude(), latitude);
  EXPECT_EQ(Working(dialog)->GetElevation(), elevation);
  // The idle time after that changes nothing more.
  LView* panes = dialog->GetKindView();
  LPeriodical::DevoteTimeToIdlers(idle);
  EXPECT_EQ(dialog->GetKindView(), panes);
}

}  // namespace
}  // namespace locationdialogtest

namespace locationdialogtest {
namespace {

// The dialog leaves where it was in the application's record as it closes, by OK or Cancel,
// as a tool window's place (never marked as a document's).
TEST_F(LocationDialog, ClosingLeavesTheDialogsPlaceInItsRecord) {
  WindowPosition record;
  static WindowPosition* sRecord = nullptr;
  sRecord = &record;
  TLocationDialog::sSavedPositionSource = []() -> WindowPosition* { return sRecord; };
  for (const PaneIDT button : {PaneIDT(901), PaneIDT(900)}) {
    record.MakeEmpty();
    record.fSaved = true;
    TLocationDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->DoSetPosition(Point{140, SInt16(210 + (button - 900) * 20)});
    Rect content;
    dialog->GetContentRect(content);
    Click(dialog, button);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(record.fRect.top, content.top) << button;
    EXPECT_EQ(record.fRect.left, content.left) << button;
    EXPECT_EQ(record.fRect.bottom, content.bottom) << button;
    EXPECT_EQ(record.fRect.right, content.right) << button;
    EXPECT_FALSE(record.fSaved) << button;
  }
  TLocationDialog::sSavedPositionSource = nullptr;
  sRecord = nullptr;
}

}  // namespace
}  // namespace locationdialogtest

namespace locationdialogtest {
namespace {

// A hovering observer's place below it follows from the side it hovers on: the fields show
// that place as soon as the kind or the side is chosen. On 2025-01-01, toward the Sun the
// Earth's point below lies near 23 degrees south, away from it near 23 north, and above the
// orbit at the ecliptic's pole, 66.56 north.
TEST_F(LocationDialog, TheFieldsShowThePlaceBelowAHoveringObserver) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const auto shownLatitude = [&] {
    unsigned char read = 0;
    const double latitude = UStrings::String2Latitude(LStr255(Text(dialog, kLatitude).c_str()), read);
    EXPECT_TRUE(read) << Text(dialog, kLatitude);
    return latitude / kDegrees;
  };
  Choose(dialog, TLocationDialog::kKindPopup, 4);
  ASSERT_NE(Working(dialog), nullptr);
  EXPECT_EQ(dynamic_cast<LControl*>(dialog->FindPaneByID('r_Fo'))->GetValue(), 1) << "toward the parent at first";
  EXPECT_NEAR(shownLatitude(), -23.0, 1.5);
  EXPECT_NEAR(Working(dialog)->GetLatitude() / kDegrees, shownLatitude(), 0.01);
  struct Case {
    PaneIDT side;
    double latitudeDegrees, tolerance;
  };
  for (const Case c : {Case{'r_Bi', 66.56, 0.5}, Case{'r_Le', 23.0, 1.5}, Case{'r_Fo', -23.0, 1.5}}) {
    auto* side = dynamic_cast<LControl*>(dialog->FindPaneByID(c.side));
    ASSERT_NE(side, nullptr);
    side->SetValue(1);
    EXPECT_NEAR(shownLatitude(), c.latitudeDegrees, c.tolerance) << c.side;
    EXPECT_NEAR(Working(dialog)->GetLatitude() / kDegrees, shownLatitude(), 0.01) << c.side;
  }
}

}  // namespace
}  // namespace locationdialogtest
