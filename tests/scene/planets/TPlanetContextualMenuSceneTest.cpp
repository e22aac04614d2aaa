// A solar-system body's contextual menu in a sky view over the built data folder's planets:
// the items each body and edition offers, the clicked surface point in the go-there text,
// the map link of the Earth, marking the nearest city, the submenus of missions with one
// and 99 segments, the menu laid out by the popup helper, and the commands: the body's own
// switches undone exactly, the local path, the delete question, the map link through the
// checked opener and its template.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SelectionSkyFixture.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/QDPoint.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LMenu.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TPlanetLH.h"
#include "projection/TProjector.h"
#include "framework/UReanimator.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TSceneSelectionActions.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TSelectionSceneHost.h"
#include "tests/support/InternetForTests.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace scenetest {
namespace {

using testsupport::kJupiterID;
using testsupport::kSaturnID;

// An edition with every feature the body's menu asks about.
class BodyMenuEdition : public TProduct {
 public:
  char GetProductChar() const override { return fChar; }
  bool AllowPlanetOrbits() const override { return true; }
  bool AllowPlanetPaths() const override { return true; }
  bool HasLocationMarkersUI() const override { return true; }
  bool HasCobaltFeatures() const override { return true; }
  bool HasDistanceSpheresUI() const override { return true; }
  char fChar = 'a';
};

std::vector<std::string> sOpened;
// The internet connection object's opener, present or not.
bool NoBrowser(const std::string&) { return false; }

// The sky view's host, whose checked opener records the addresses it is given.
class RecordingHost : public TSceneSelectionActions {
 public:
  bool OpenURL(const LStr255& link) override {
    sOpened.push_back(Text(link));
    return true;
  }
};

SInt32 sAnswer = UAskUser::kOKAnswer;
std::string sAsked;
SInt32 ScriptedAlert(SInt16, SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  sAsked = Text(message);
  return sAnswer;
}

class BodyMenu : public SelectionSky {
 protected:
  void SetUp() override {
    SelectionSky::SetUp();
    if (!fReady) return;
    fEdition = new BodyMenuEdition;
    TProduct::SetProduct(fEdition);
    TSceneSelectionServices::Install();
    TSelectionSceneHost::Set(&fHost);
    testsupport::ConnectInternet(&NoBrowser);
    sOpened.clear();
  }
  void TearDown() override {
    Clear();
    testsupport::DisconnectInternet();
    UAskUser::SetAskUserProc(nullptr);
    TSelectionSceneHost::Set(nullptr);
    TProduct::SetProduct(nullptr);
    SelectionSky::TearDown();
  }
  // A sky view of an observer at Greenwich on 2024-01-01 0h UT.
  void Show(PlanetID home = kEarthID) {
    fSituation = ObserverAt(51.48, 0.0, 2460310.5, home);
    fScene = NewScene(fSituation, 400, 300);
    fScene->Draw(nullptr);
  }
  // Aims at the body with the field (degrees across) and draws a frame; the body's window
  // point.
  FPoint AimAt(PlanetID id, double fieldDegrees) {
    TPlanetSelection body(id);
    TCartesian j2000;
    EXPECT_TRUE(body.GetCentreFloat(fSituation, j2000));
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kDegrees, fieldDegrees * kDegrees * 0.75, false);
    projector->SetGazeVector(kJ2000Coordinates, j2000, false);
    fScene->Draw(nullptr);
    fScene->Draw(nullptr);
    FPoint p{};
    EXPECT_TRUE(projector->CoordSphere2Window(kJ2000Coordinates, j2000, p));
    return p;
  }
  void Clear() {
    for (TContextualMenuItem* item : fItems) delete item;
    fItems.clear();
  }
  // The body's items, as made.
  const std::vector<TContextualMenuItem*>& Items(TPlanetSelection& body, unsigned char fromList = 1,
                                                 QDPoint where = QDPoint(10, 10)) {
    Clear();
    TArray<TContextualMenuItem*> array;
    body.BuildContextualPopup(fScene, where, array, fromList);
    TContextualMenuItem* item = nullptr;
    for (ArrayIndexT i = 1; array.FetchItemAt(i, item); ++i) fItems.push_back(item);
    return fItems;
  }
  const TContextualMenuItem* Find(SInt32 command) const {
    for (const TContextualMenuItem* item : fItems)
      if (item->fCommand == command) return item;
    return nullptr;
  }
  bool Has(SInt32 command) const { return Find(command) != nullptr; }
  TDynamicPlanet* Body(PlanetID id) { return TPlanetSelection(id).GetPlanet(fSituation); }
  // A mission of the segments' count under the Sun, each segment a trajectory file of two
  // samples around the date, with the events given; made before the situation so that it
  // gets its body.
  TStaticXYZPlanet* AddMission(const std::string& name, int segments, const std::vector<std::string>& events = {}) {
    std::string description;
    for (int n = 1; n <= segments; ++n) {
      const std::string file = name + "-leg" + std::to_string(n) + ".xyz";
      fMissionFolder.Write(file, "2460300.5 150000000 0 0\n2460320.5 150000000 1000000 0\n");
      description += "trajectoryFile" + (n > 1 ? std::to_string(n) : std::string()) + "=" + file + "\n";
    }
    for (const std::string& event : events) description += "event=" + event + "\n";
    const std::string path = fMissionFolder.Write(name + ".txt", description);
    auto* mission = new TStaticXYZPlanet(path.c_str(), LStr255(name.c_str()), true);
    mission->SetParent(TStaticPlanet::GetRootPlanet());  // the tree owns it
    return mission;
  }

  RecordingHost fHost;
  BodyMenuEdition* fEdition = nullptr;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  std::vector<TContextualMenuItem*> fItems;
  testsupport::ScratchFolder fMissionFolder{"body-menu-missions"};
};

TEST_F(BodyMenu, EachBodyOffersItsOwnItems) {
  Show();
  struct Case {
    PlanetID id;
    std::vector<SInt32> offered, missing;
  };
  const Case cases[] = {
      // Jupiter: its orbit and paths, cones, the windows, adding a moon, the chart.
      {kJupiterID, {1010, 1007, 1008, 1009, 1076, 1067, 1075, 1035, 1072, 1066}, {1015, 1041, 1046, 1036, 1037, 1062}},
      // The Sun: the situation's command in place of the orbit, its light effects and the
      // comet and asteroid, no shadow cones.
      {kSunID, {1010, 1015, 1041, 1036, 1037, 1008, 1009, 1066}, {1007, 1076, 1035, 1046}},
      // The Moon: its enlargement and its cones.
      {kMoonID, {1010, 1007, 1046, 1076}, {1015, 1041}},
      // Standing on the Earth, a list row offers no going there.
      {kEarthID, {1007, 1076}, {1010, 1062}},
  };
  for (const Case& c : cases) {
    TPlanetSelection body(c.id);
    Items(body);
    for (SInt32 command : c.offered) EXPECT_TRUE(Has(command)) << c.id << " lacks " << command;
    for (SInt32 command : c.missing) EXPECT_FALSE(Has(command)) << c.id << " offers " << command;
  }
  // The texts and orders of the table.
  TPlanetSelection jupiter(kJupiterID);
  Items(jupiter);
  EXPECT_EQ(Text(Find(1007)->fTitle), Text(LStr255(10044, 7)));
  EXPECT_EQ(Find(1007)->fOrder, 20000);
  EXPECT_EQ(Find(1076)->fOrder, 20300);
  EXPECT_EQ(Find(1066)->fOrder, 6000);
  EXPECT_EQ(Text(Find(1035)->fTitle).find('*'), std::string::npos) << "the add-moon text names Jupiter";
  EXPECT_NE(Text(Find(1035)->fTitle).find("Jupiter"), std::string::npos);
  // Marks follow the body's switches.
  EXPECT_EQ(Find(1007)->fMark, 0);
  Body(kJupiterID)->SetOrbitImmediate(true, false, kAnyPlanetType);
  Items(jupiter);
  EXPECT_EQ(Find(1007)->fMark, kMenuCheckMark);
  TPlanetLH::sSingleInstance->fEnlargeMoon = true;
  TPlanetSelection moon(kMoonID);
  Items(moon);
  EXPECT_EQ(Find(1046)->fMark, kMenuCheckMark);
}

TEST_F(BodyMenu, TheSmallerEditionsLeaveOutTheBodysSwitches) {
  Show();
  TPlanetSelection sun(kSunID), jupiter(kJupiterID);
  fEdition->fChar = 'k';
  Items(jupiter);
  for (SInt32 command : {1007, 1008, 1009, 1076, 1035, 1072}) EXPECT_FALSE(Has(command)) << command;
  EXPECT_TRUE(Has(1010));
  EXPECT_TRUE(Has(1075));
  EXPECT_TRUE(Has(1066));
  Items(sun);
  EXPECT_FALSE(Has(1015));
  fEdition->fChar = 'i';
  Items(jupiter);
  EXPECT_TRUE(Has(1007));
  for (SInt32 command : {1008, 1009, 1076, 1035, 1072}) EXPECT_FALSE(Has(command)) << command;
  Items(sun);
  EXPECT_TRUE(Has(1015));
  EXPECT_FALSE(Has(1041));
}

TEST_F(BodyMenu, TheMenuIsSortedWithSeparatorsBetweenGroups) {
  Show();
  TPlanetSelection sun(kSunID);
  TContextPopupHelper helper(0, 1, QDPoint(10, 10), fScene, 1, &sun, nullptr);
  LMenu menu(1, static_cast<ConstStringPtr>(LStr255("menu")));
  helper.BuildPopup(&menu);
  std::vector<std::string> lines;
  std::vector<CommandT> commands;
  for (SInt16 i = 1; i <= menu.CountItems(); ++i) {
    lines.push_back(menu.IsSeparator(i) ? "-" : menu.GetItemText(i));
    commands.push_back(menu.CommandFromIndex(i));
  }
  const auto at = [&](CommandT command) {
    return std::size_t(std::find(commands.begin(), commands.end(), command) - commands.begin());
  };
  // Go there (3), the windows (5), the chart (6), the switches (20), the additions (22).
  ASSERT_LT(at(1010), lines.size());
  EXPECT_LT(at(1010), at(1075));
  EXPECT_LT(at(1075), at(1066));
  EXPECT_LT(at(1066), at(1015));
  EXPECT_LT(at(1015), at(1037));
  for (CommandT command : {1067, 1066, 1015}) EXPECT_EQ(lines[at(command) - 1], "-") << command;
  // The two additions of order 22030 by their texts: "Add a Comet" before "Add an Asteroid".
  EXPECT_EQ(at(1036), at(1037) + 1);
  // The light effects became their submenu: none, while lit, always, a separator, flare.
  const SInt16 index = SInt16(std::find(lines.begin(), lines.end(), Text(LStr255(10044, 57))) - lines.begin() + 1);
  LMenu* effects = menu.GetItemSubmenu(index);
  ASSERT_NE(effects, nullptr);
  ASSERT_EQ(effects->CountItems(), 5);
  EXPECT_EQ(effects->CommandFromIndex(3), 1044);
  EXPECT_TRUE(effects->IsSeparator(4));
  const SInt32 style = TPlanetLH::sSingleInstance->fLensFlareStyle;
  EXPECT_EQ(effects->GetItemMark(3), style == 2 ? kMenuCheckMark : 0);
  // With no lens flare the Sun-flare item is disabled.
  TPlanetLH::sSingleInstance->fLensFlareStyle = 1;
  LMenu again(1, static_cast<ConstStringPtr>(LStr255("menu")));
  helper.BuildPopup(&again);
  LMenu* second = again.GetItemSubmenu(index);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetItemMark(1), kMenuCheckMark);
  EXPECT_FALSE(second->IsItemEnabled(5));
  TPlanetLH::sSingleInstance->fLensFlareStyle = style;
}

TEST_F(BodyMenu, ARightClickOnTheDiscNamesThePointAndAListRowDoesNot) {
  Show();
  const FPoint centre = AimAt(kMoonID, 1.0);
  TPlanetSelection moon(kMoonID);
  Items(moon, 1);
  ASSERT_TRUE(Has(1010));
  EXPECT_EQ(Text(Find(1010)->fTitle).find('('), std::string::npos);
  EXPECT_FALSE(moon.GetGoToSurface());
  Items(moon, 0, QDPoint(SInt16(centre.v), SInt16(centre.h)));
  ASSERT_TRUE(Has(1010));
  const std::string text = Text(Find(1010)->fTitle);
  EXPECT_NE(text.find(Text(LStr255(10013, 7))), std::string::npos) << text;
  EXPECT_NE(text.find(Text(LStr255(10013, 8))), std::string::npos) << text;
  EXPECT_TRUE(moon.GetGoToSurface());
  // The Moon seen from the Earth: the point is the observer's own place to go to.
  EXPECT_TRUE(moon.IsSurfaceLocationSet());
  EXPECT_DOUBLE_EQ(moon.GetSurfaceLocation().radius, 3.0);
  EXPECT_FALSE(Has(1062)) << "the map is the Earth's only";
  // A click beside the disc is no pick.
  TPlanetSelection other(kMoonID);
  Items(other, 0, QDPoint(2, 2));
  EXPECT_FALSE(other.GetGoToSurface());
}

TEST_F(BodyMenu, TheEarthSeenFromTheMoonOffersTheMapAndTheNearestCity) {
  Show(kMoonID);
  const FPoint centre = AimAt(kEarthID, 4.0);
  TPlanetSelection earth(kEarthID);
  Items(earth, 0, QDPoint(SInt16(centre.v), SInt16(centre.h)));
  ASSERT_TRUE(earth.GetGoToSurface());
  ASSERT_TRUE(Has(1062));
  EXPECT_EQ(Find(1062)->fOrder, 5000);
  // The nearest listed city is offered for marking, by name.
  TCityItem* city = TStaticPlanet::FindStaticPlanet(kEarthID)->GetCityList()->GetNearestCityInList(
      earth.GetSurfaceLocation());
  ASSERT_NE(city, nullptr);
  ASSERT_TRUE(Has(1064));
  EXPECT_NE(Text(Find(1064)->fTitle).find(city->fName), std::string::npos);
  EXPECT_FALSE(Has(1065));
  ASSERT_TRUE(earth.DoContextualPopup(fScene, 1064));
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(Body(kEarthID));
  ASSERT_NE(markers, nullptr);
  EXPECT_TRUE(markers->Contains(city));
  Items(earth, 0, QDPoint(SInt16(centre.v), SInt16(centre.h)));
  EXPECT_TRUE(Has(1065));
  EXPECT_FALSE(Has(1064));
  ASSERT_TRUE(earth.DoContextualPopup(fScene, 1065));
  EXPECT_FALSE(markers->Contains(city));
  // Without the internet connection object there is no map.
  testsupport::DisconnectInternet();
  Items(earth, 0, QDPoint(SInt16(centre.v), SInt16(centre.h)));
  EXPECT_FALSE(Has(1062));
}

TEST_F(BodyMenu, TheMapLinkOpensThroughTheCheckedOpener) {
  Show(kMoonID);
  const FPoint centre = AimAt(kEarthID, 4.0);
  TPlanetSelection earth(kEarthID);
  Items(earth, 0, QDPoint(SInt16(centre.v), SInt16(centre.h)));
  ASSERT_TRUE(earth.GetGoToSurface());
  ASSERT_TRUE(earth.DoContextualPopup(fScene, 1062));
  ASSERT_EQ(sOpened.size(), 1u);
  const std::string& url = sOpened[0];
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  for (const char* placeholder : {"_lat_", "_long_", "_vfov_", "_hfov_"})
    EXPECT_EQ(url.find(placeholder), std::string::npos) << url;
  // The picked latitude with six places.
  LStr255 latitude;
  latitude.Assign(earth.GetSurfaceLocation().theta * 57.29577951308232, 1, 6);
  EXPECT_NE(url.find(Text(latitude)), std::string::npos) << url;
}

TEST_F(BodyMenu, TheOrbitSwitchAndItsUndoConcernThatBodyOnly) {
  Show();
  TDynamicPlanet* jupiter = Body(kJupiterID);
  TDynamicPlanet* saturn = Body(kSaturnID);
  saturn->SetOrbitImmediate(true, false, kAnyPlanetType);
  jupiter->SetCelestialPathImmediate(true, false, kAnyPlanetType);
  TPlanetSelection selection(kJupiterID);
  ASSERT_TRUE(selection.DoContextualPopup(fScene, 1007));
  EXPECT_TRUE(jupiter->GetOrbit());
  EXPECT_TRUE(jupiter->GetCelestialPath(false));
  EXPECT_FALSE(jupiter->GetLocalPath(false));
  EXPECT_TRUE(saturn->GetOrbit());
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(jupiter->GetOrbit());
  EXPECT_TRUE(jupiter->GetCelestialPath(false));
  EXPECT_FALSE(jupiter->GetLocalPath(false));
  EXPECT_TRUE(saturn->GetOrbit());
  // The shadow cones the same way.
  const bool cones = jupiter->GetShadowCones();
  ASSERT_TRUE(selection.DoContextualPopup(fScene, 1076));
  EXPECT_EQ(jupiter->GetShadowCones(), !cones);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_EQ(jupiter->GetShadowCones(), cones);
}

TEST_F(BodyMenu, TheLocalPathIsTheBodysOwnNotItsMoons) {
  Show(kMoonID);
  TDynamicPlanet* earth = Body(kEarthID);
  TDynamicPlanet* moon = Body(kMoonID);
  moon->SetLocalPathImmediate(true, false, kAnyPlanetType);
  ASSERT_TRUE(earth->GetLocalPath(true)) << "the family shows a local path";
  ASSERT_FALSE(earth->GetLocalPath(false));
  TPlanetSelection selection(kEarthID);
  selection.DoTrackLocalPath(fScene);
  EXPECT_TRUE(earth->GetLocalPath(false));
  EXPECT_TRUE(moon->GetLocalPath(false));
}

TEST_F(BodyMenu, DeletingAUsersBodyAsksFirstAndCancelKeepsIt) {
  auto* body = new TStaticPlanet(TStaticPlanet::GetRootPlanet());
  body->SetEnglishName(LStr255("Newcomer"));
  body->SetTranslatedName(LStr255("Newcomer"));
  body->fIsUserDefined = true;
  body->SetParent(TStaticPlanet::GetRootPlanet());
  Show();
  UAskUser::SetAskUserProc(&ScriptedAlert);
  TPlanetSelection selection(body);
  Items(selection);
  ASSERT_TRUE(Has(1039));
  EXPECT_NE(Text(Find(1039)->fTitle).find("Newcomer"), std::string::npos);
  EXPECT_TRUE(Has(1038));
  sAnswer = UAskUser::kCancelAnswer;
  EXPECT_FALSE(selection.DoDeletePlanet(fScene));
  EXPECT_NE(sAsked.find("Newcomer"), std::string::npos) << sAsked;
  EXPECT_FALSE(body->fMarkedForDeletion);
  sAnswer = UAskUser::kOKAnswer;
  EXPECT_TRUE(selection.DoDeletePlanet(fScene));
  EXPECT_TRUE(body->fMarkedForDeletion);
  // A body missing from the situation asks nothing.
  sAsked.clear();
  TPlanetSelection missing(PlanetID(987654));
  EXPECT_FALSE(missing.DoDeletePlanet(fScene));
  EXPECT_TRUE(sAsked.empty());
}

TEST_F(BodyMenu, MissionsOfOneAndOfManySegments) {
  TStaticXYZPlanet* single = AddMission("Single", 1);
  TStaticXYZPlanet* many = AddMission("Many", 99, {"2460305.5,Burn", "2460302.5,Launch"});
  Show();
  TPlanetSelection one(single), ninetyNine(many);
  Items(one);
  ASSERT_TRUE(Has(1007));
  EXPECT_EQ(Text(Find(1007)->fTitle), Text(LStr255(10044, 75)));
  EXPECT_TRUE(Has(1063)) << "no events: the launch date";
  EXPECT_FALSE(Has(1073));
  Items(ninetyNine);
  EXPECT_FALSE(Has(1007));
  ASSERT_TRUE(Has(1073));
  ASSERT_TRUE(Has(1074));
  EXPECT_FALSE(Has(1063));
  // The submenus: 98 of the 99 segments, the events by time.
  TContextPopupHelper helper(0, 1, QDPoint(10, 10), fScene, 1, &ninetyNine, nullptr);
  LMenu menu(1, static_cast<ConstStringPtr>(LStr255("menu")));
  helper.BuildPopup(&menu);
  LMenu* segments = ninetyNine.GetOrbitSegmentMenu();
  ASSERT_NE(segments, nullptr);
  EXPECT_EQ(segments->CountItems(), 2 + 98);
  EXPECT_EQ(segments->CommandFromIndex(3), 14300);
  EXPECT_EQ(segments->CommandFromIndex(100), 14397);
  LMenu* events = ninetyNine.GetMissionEventMenu();
  ASSERT_NE(events, nullptr);
  ASSERT_EQ(events->CountItems(), 2);
  EXPECT_EQ(events->GetItemText(1), "Launch");
  EXPECT_EQ(events->GetItemText(2), "Burn");
  // Choosing a segment switches that segment.
  auto* body = dynamic_cast<TDynamicXYZPlanet*>(ninetyNine.GetPlanet(fSituation));
  ASSERT_NE(body, nullptr);
  const std::uint8_t before = body->GetOrbitSegmentDrawState(5);
  ASSERT_TRUE(ninetyNine.DoContextualPopup(fScene, 14304));
  EXPECT_NE(body->GetOrbitSegmentDrawState(5), before);
  // Choosing an event sets the date to it (the file's dates are UT), undoably.
  ASSERT_TRUE(ninetyNine.DoContextualPopup(fScene, 14400));
  EXPECT_NEAR(fSituation->GetTime()->GetJulianDate(), 2460302.5, 1.0 / 86400.0);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_NEAR(fSituation->GetTime()->GetJulianDate(), 2460310.5, 1e-6);
}

TEST_F(BodyMenu, TheSunsAndMoonsEffectsAreTheHandlersPreferences) {
  Show();
  TPlanetLH* handler = TPlanetLH::sSingleInstance;
  ASSERT_NE(handler, nullptr);
  TPlanetSelection sun(kSunID), moon(kMoonID);
  struct Case {
    long command;
    SInt32 style;
  };
  for (const Case& c : {Case{1042, 1}, Case{1043, 3}, Case{1044, 2}, Case{1044, 2}}) {
    ASSERT_TRUE(sun.DoContextualPopup(fScene, c.command));
    EXPECT_EQ(handler->fLensFlareStyle, c.style) << c.command;
  }
  const bool flare = handler->fLensFlare, enlarge = handler->fEnlargeMoon;
  ASSERT_TRUE(sun.DoContextualPopup(fScene, 1045));
  EXPECT_EQ(handler->fLensFlare, !flare);
  ASSERT_TRUE(moon.DoContextualPopup(fScene, 1046));
  EXPECT_EQ(handler->fEnlargeMoon, !enlarge);
  // Not undoable: an undo leaves them.
  fSituation->ObeyCommand(cmd_Undo, nullptr);
  EXPECT_EQ(handler->fEnlargeMoon, !enlarge);
  EXPECT_EQ(handler->fLensFlare, !flare);
}

TEST_F(BodyMenu, TheSurfaceSubmenuChoosesTheBodysImage) {
  Show();
  TPlanetSelection moon(kMoonID);
  TContextPopupHelper helper(0, 1, QDPoint(10, 10), fScene, 1, &moon, nullptr);
  LMenu menu(1, static_cast<ConstStringPtr>(LStr255("menu")));
  helper.BuildPopup(&menu);
  LMenu* surfaces = moon.GetSurfaceImageMenu();
  ASSERT_NE(surfaces, nullptr);
  ASSERT_GE(surfaces->CountItems(), 3);
  EXPECT_EQ(surfaces->CommandFromIndex(1), 1038);
  EXPECT_TRUE(surfaces->IsSeparator(2));
  EXPECT_EQ(surfaces->CommandFromIndex(3), 14200);
  TStaticPlanet* record = TStaticPlanet::FindStaticPlanet(kMoonID);
  record->fCurrentSurfaceName = LStr255("Elsewhere");
  ASSERT_TRUE(moon.DoContextualPopup(fScene, 14200));
  EXPECT_EQ(Text(record->fCurrentSurfaceName), surfaces->GetItemText(3));
}

// Makes a bare window titled with the argument placeholder for every layout asked for, and
// notes the layouts.
class TitledWindows : public TWindowMaker {
 public:
  LWindow* CreateWindow(ResIDT layoutID, LCommander*) override {
    fAsked.push_back(layoutID);
    auto* window = new LWindow(static_cast<GLContext*>(nullptr));
    window->SetDescriptor(static_cast<ConstStringPtr>(LStr255("Around @1")));
    fMade.push_back(window);
    return window;
  }
  std::vector<ResIDT> fAsked;
  std::vector<LWindow*> fMade;
};

TDynamicPlanet* sBoundBody = nullptr;
void NoteBinding(LWindow*, TScene*, TPlanetSelection*, TDynamicPlanet* body) { sBoundBody = body; }

TEST_F(BodyMenu, TheWindowsOpenTitledWithTheBodyAndBoundThroughTheirHooks) {
  Show();
  TPlanetSelection jupiter(kJupiterID);
  // Without their layouts the windows do not open and nothing else happens.
  LWindow::SetWindowMaker(nullptr);
  EXPECT_TRUE(jupiter.DoContextualPopup(fScene, 1075));
  EXPECT_TRUE(jupiter.DoContextualPopup(fScene, 1067));
  TitledWindows maker;
  LWindow::SetWindowMaker(&maker);
  TPlanetSelection::sBindDistanceSpheresWindow = &NoteBinding;
  EXPECT_TRUE(jupiter.DoContextualPopup(fScene, 1075));
  ASSERT_EQ(maker.fAsked, (std::vector<ResIDT>{938}));
  Str255 title{};
  maker.fMade[0]->GetDescriptor(title);
  EXPECT_EQ(Text(LStr255(title)), "Around Jupiter");
  EXPECT_EQ(sBoundBody, Body(kJupiterID));
  EXPECT_TRUE(jupiter.DoContextualPopup(fScene, 1067));
  ASSERT_EQ(maker.fAsked.size(), 2u);
  EXPECT_EQ(maker.fAsked[1], fEdition->GetLocationMarkersDialogID());
  TPlanetSelection::sBindDistanceSpheresWindow = nullptr;
  for (LWindow* window : maker.fMade) delete window;
  UReanimator::InstallWindowMaker();
}

TEST(MapLink, TheTemplateIsFilledAsTheTableSays) {
  constexpr double kDeg = M_PI / 180.0;
  struct Case {
    double latitude, longitude, elevation, hfov, vfov;  // degrees, degrees, m, degrees
    const char* expected;
  };
  const Case cases[] = {
      // Longitude 200 degrees is 160 west; a latitude of -12.5.
      {-12.5, 200.0, 1000000.0, 90.0, 90.0, "-12.500000 -160.000000 19.8 19.8"},
      {10.0, 20.0, 400000.0, 10.0, 10.0, "10.000000 20.000000 0.6 0.6"},
      // From the surface the ground seen is a point.
      {0.0, 0.0, 0.0, 179.0, 120.0, "0.000000 0.000000 0.0 0.0"},
      // The edge of a wide view passes beside the Earth: both spans fall back to 5.0.
      {0.0, 0.0, 1000000.0, 170.0, 10.0, "0.000000 0.000000 5.0 5.0"},
  };
  for (const Case& c : cases) {
    LStr255 link("_lat_ _long_ _vfov_ _hfov_");
    TPlanetSelection::FillMapLink(link, c.latitude * kDeg, c.longitude * kDeg, c.elevation, c.hfov * kDeg,
                                  c.vfov * kDeg);
    EXPECT_EQ(Text(link), c.expected);
  }
  // Only the first "_lat_" is replaced.
  LStr255 twice("a=_lat_&b=_lat_");
  TPlanetSelection::FillMapLink(twice, 45.0 * kDeg, 0.0, 0.0, 0.1, 0.1);
  EXPECT_EQ(Text(twice), "a=45.000000&b=_lat_");
}

}  // namespace
}  // namespace scenetest
