// Animated changes of place over the built data folder's planet files, in a sky view: the
// flight from the Earth's surface to the Moon's and from the Earth to a point beyond Saturn's
// orbit, a move over the Earth's surface, the trip's planned durations, interrupted flights,
// spaceship mode with its option file, and the total reset. The frames are stepped by the
// test with a fixed frame time of 1/60 s, so every run takes the same steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TFlightSceneServices.h"
#include "document/TGoThereTripper.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "projection/TLocalizer.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/scene/FixedFrameFlights.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// 2024 March 18, 06:00 UT: the Moon has set at Greenwich.
constexpr double kMoonSetJD = 2460388.75;
constexpr int kMostFrames = 20000;
using testsupport::kMarsID;
using testsupport::kSaturnID;

// A goal that counts the live copies of its class, to see that a dropped goal is released.
class CountedLocation : public TPlanetLocation {
 public:
  explicit CountedLocation(PlanetID id) : TPlanetLocation(id) { ++sAlive; }
  ~CountedLocation() override { --sAlive; }
  static inline int sAlive = 0;
};

struct Spot {
  PlanetID body;
  double latitude, longitude, elevation;  // radians, metres
  HoverType hover;
};

bool SamePlace(TLocation* location, const Spot& place) {
  auto* here = dynamic_cast<TPlanetLocation*>(location);
  return here != nullptr && here->GetPlanetID() == place.body && here->GetLatitude() == place.latitude &&
         here->GetLongitude() == place.longitude && here->GetElevation() == place.elevation &&
         here->GetHoverType() == place.hover;
}

Spot SpotOf(TLocation* location) {
  auto* here = dynamic_cast<TPlanetLocation*>(location);
  return {here->GetPlanetID(), here->GetLatitude(), here->GetLongitude(), here->GetElevation(), here->GetHoverType()};
}

// What a flight went through, frame by frame.
struct FlightLog {
  int frames = 0;
  bool climbed = false;             // rose over the Earth before leaving it
  bool crossedSpace = false;        // was a point in space
  bool descended = false;           // came down over the goal body
  double lowestOverEarth = 1e300;   // metres above the Earth's surface, the lowest seen
  double lowestOverMoon = 1e300;
  double lowestOverSun = 1e300;
  double lastElevationOverGoal = 1e300;
};

class FlightScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
    fPrefs = std::make_unique<testsupport::ScratchFolder>("flight-prefs");
    TFolderModel::Get().SetLocationFolder(TFolderModel::kPreferencesLocation, LFile(fPrefs->String()));
    fOldPrefsFolder = UOptions::sPrefsFolder;
    UOptions::sPrefsFolder = LFile(fPrefs->String());
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
    fPlanets->Install();
    fPlanets->StartOptions();
    TPlanetSelection::RegisterClass();
    fSavedPrefs = *gXApplication;
    TPlanetLocation home(kEarthID);
    home.SetLatitude(48.8566 * kRadiansPerDegree, false, false);
    home.SetLongitude(2.3522 * kRadiansPerDegree, false, false, false);
    TPlanetLocation::SetHomeLocation(&home);
    fReady = true;
  }
  void TearDown() override {
    TSceneFlightServices::Install();
    fWindow.reset();
    fSituations.clear();
    if (fReady) {
      *gXApplication = fSavedPrefs;
      TPlanetLocation::DisposeHomeLocation();
      fPlanets->Finish();
      TFolderModel::Get().SetLocationFolder(TFolderModel::kPreferencesLocation, LFile());
      UOptions::sPrefsFolder = fOldPrefsFolder;
    }
    SceneTest::TearDown();
  }

  // A scene of a new situation whose observer stands at Greenwich, 46 m up, at the date.
  void ShowGreenwich(double jd) {
    fSituation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(location, false, false);
    location->SetLatitude(51.4769 * kRadiansPerDegree, false, false);
    location->SetLongitude(-0.0005 * kRadiansPerDegree, false, false, false);
    location->SetElevation(46.0, false);
    fSituation->GetTime()->SetJulianDate(jd);
    fScene = NewScene(fSituation, 400, 300);
    fScene->Draw(nullptr);
    // The scene installs its own answers when it is made; the test's come after.
    TFlightSceneServices::Set(&fServices);
  }

  TDynamicPlanet* Body(PlanetID id) { return fSituation->FindPlanet(id); }
  // Metres from the observer to the body's surface (negative inside it): on the body, its
  // elevation; in space, the nearest approach to the body's centre of the way since the last
  // frame (a frame's step may be far longer than a body is wide) less its polar radius.
  double Clearance(PlanetID id) {
    TLocation* here = fSituation->GetLocation();
    if (auto* surface = dynamic_cast<TPlanetLocation*>(here))
      if (surface->GetPlanetID() == id) return surface->GetElevation();
    TDynamicPlanet* body = Body(id);
    body->ValidatePlanetLocation(0.0);
    const double oblateness = body->GetStaticPlanet() != nullptr ? body->GetStaticPlanet()->fOblateness : 0.0;
    const double polar = body->GetRealRadius() * (1.0 - oblateness);
    if (dynamic_cast<TStationaryLocation*>(here) == nullptr || !fHasLast)
      return (body->GetViewerDistance() - polar) * kMetresPerAU;
    TCartesian now, centre;
    here->GetLocationXYZ(kJNowCoordinates, now);
    body->GetPlanetCentre(centre);
    const TCartesian way = now - fLast;
    const double length2 = way.GetLengthSquared();
    double t = length2 > 0.0 ? ((centre - fLast) * way) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const TCartesian nearest(fLast.x + t * way.x, fLast.y + t * way.y, fLast.z + t * way.z);
    return ((centre - nearest).GetLength() - polar) * kMetresPerAU;
  }
  // Remembers where a point in space was, for the next frame's way.
  void RememberPlace() {
    TLocation* here = fSituation->GetLocation();
    fHasLast = dynamic_cast<TStationaryLocation*>(here) != nullptr;
    if (fHasLast) here->GetLocationXYZ(kJNowCoordinates, fLast);
  }

  // Puts the observer on the Earth's point opposite the Moon: the Moon stands at the nadir,
  // and the straight way to it runs through the Earth's centre.
  void StandOppositeTheMoon() {
    TDynamicPlanet* earth = Body(kEarthID);
    TDynamicPlanet* moon = Body(kMoonID);
    earth->ValidatePlanetLocation(0.0);
    moon->ValidatePlanetLocation(0.0);
    TCartesian e, m;
    earth->GetPlanetCentre(e);
    moon->GetPlanetCentre(m);
    TMatrix bodyToDate;
    earth->GetPlanetCoordsToJNowMatrix(bodyToDate, fSituation->GetTime()->GetDynamicDecimalCenturies());
    TMatrix dateToBody;
    dateToBody.AssignTranspose(bodyToDate);
    const TPolar subLunar(dateToBody * (m - e));
    auto* here = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    here->SetLatitude(-subLunar.theta, false, false);
    here->SetLongitude(subLunar.phi > 0.0 ? subLunar.phi - M_PI : subLunar.phi + M_PI, false, false, false);
    fScene->Draw(nullptr);
  }

  FlightLog Fly(PlanetID goalBody, int most = kMostFrames, const std::function<void(int)>& each = {}) {
    FlightLog log;
    fHasLast = false;
    while (fSituation->GetGoalLocation() != nullptr && log.frames < most) {
      RememberPlace();
      fSituation->AnimateLocationIfRequired(fScene);
      ++log.frames;
      TLocation* here = fSituation->GetLocation();
      auto* surface = dynamic_cast<TPlanetLocation*>(here);
      if (surface != nullptr && surface->GetPlanetID() == kEarthID && surface->GetElevation() > 100000.0)
        log.climbed = true;
      if (dynamic_cast<TStationaryLocation*>(here) != nullptr) log.crossedSpace = true;
      if (surface != nullptr && surface->GetPlanetID() == goalBody && log.crossedSpace) {
        log.descended = true;
        log.lastElevationOverGoal = surface->GetElevation();
      }
      log.lowestOverEarth = std::min(log.lowestOverEarth, Clearance(kEarthID));
      log.lowestOverMoon = std::min(log.lowestOverMoon, Clearance(kMoonID));
      log.lowestOverSun = std::min(log.lowestOverSun, Clearance(kSunID));
      if (each) each(log.frames);
    }
    return log;
  }

  // A surface point of the Moon's near side, 3 m up.
  CountedLocation* MoonGoal() {
    auto* goal = new CountedLocation(kMoonID);
    goal->SetLatitude(10.0 * kRadiansPerDegree, false, false);
    goal->SetLongitude(-20.0 * kRadiansPerDegree, false, false, false);
    goal->SetElevation(3.0, false);
    return goal;
  }

  // The option sets of the situation as the option manager writes them.
  std::string OptionBytes(TSituation* situation) {
    TFastHandleStream stream(1000);
    gOptions->Situation2Scrap(situation);
    gOptions->Scrap2Stream(stream, 33);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
  }
  LFile SpaceShipOptionFile() {
    LFile file;
    UOptions::LocatePreferenceFile(LStr255(10040, 2), file, true);
    return file;
  }

  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
  std::unique_ptr<testsupport::ScratchFolder> fPrefs;
  LFile fOldPrefsFolder;
  TCartesian fLast;  // J2000 of date, AU
  bool fHasLast = false;
  TApplicationBase fSavedPrefs;
  testsupport::FixedFrameFlights fServices{kFrame};
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

// ---------------------------------------------------------------- the trip's plan

TEST(GoThereTripper, PlannedDurationGrowsWithTheLogarithmOfTheDistanceWithinFourAndTwentySeconds) {
  struct Case {
    double distanceAU, seconds;
  };
  const Case kCases[] = {
      {1.0, 10.9},                            // ln 1 = 0
      {1e-6, 4.0},                            // clamped up
      {1e9, 20.0},                            // clamped down
      {0.00257, 0.68 * std::log(0.00257) + 10.9},  // the Moon from the Earth: 6.85 s
      {0.0, 4.0},                             // no distance at all
  };
  for (const Case& c : kCases)
    EXPECT_NEAR(TGoThereTripper::PlannedDuration(c.distanceAU), c.seconds, 1e-12) << c.distanceAU;
}

// ---------------------------------------------------------------- flights

TEST_F(FlightScene, FromTheEarthsSurfaceToTheMoonsItClimbsCrossesSteersAroundTheEarthAndLandsExactly) {
  ShowGreenwich(kMoonSetJD);
  StandOppositeTheMoon();
  TCartesian toMoon = Body(kMoonID)->GetViewerPlanetVectorCached();
  fSituation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, toMoon, toMoon);
  ASSERT_LT(TPolar(toMoon).theta, -80.0 * kRadiansPerDegree) << "the Moon stands at the nadir";

  CountedLocation* goal = MoonGoal();
  const Spot expected = SpotOf(goal);
  fSituation->SetLocation(goal, false, true);
  EXPECT_EQ(fSituation->GetGoalLocation(), goal);
  EXPECT_EQ(fSituation->GetLocation()->GetPlanetID(), kEarthID) << "nothing moves before the first frame";

  const FlightLog log = Fly(kMoonID);
  EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
  EXPECT_EQ(fSituation->GetTripper(), nullptr);
  EXPECT_TRUE(log.climbed);
  EXPECT_TRUE(log.crossedSpace);
  EXPECT_TRUE(log.descended);
  EXPECT_GE(log.frames, 50) << "every stage takes bounded steps";
  EXPECT_LT(log.frames, kMostFrames);
  EXPECT_GT(log.lowestOverEarth, 0.0) << "the trip went round the Earth, not through it";
  // The goal's place is worked out for the time its light left it, about a second in which
  // the Moon moves a kilometre: the arrival may lie that far within the Moon as it is seen.
  EXPECT_GT(log.lowestOverMoon, -2000.0) << "the trip did not pass through the Moon";
  // The same place, to the last digit, as the direct change to the goal.
  EXPECT_TRUE(SamePlace(fSituation->GetLocation(), expected));
  EXPECT_EQ(fSituation->GetLocation(), goal) << "the goal itself became the location";
}

TEST_F(FlightScene, FromTheEarthToAPointBeyondSaturnAcrossTheSunItPassesBesideTheSunAndEndsThere) {
  ShowGreenwich(kMoonSetJD);
  // Twelve AU from the Sun, straight across it from the Earth: beyond Saturn's orbit
  // (9.5 AU), and the straight way runs through the Sun.
  TCartesian earth;
  fSituation->GetLocation()->GetLocationXYZ(kJ2000Coordinates, earth);
  TCartesian across = -earth;
  across.SetLength(12.0);
  auto* goal = new TStationaryLocation;
  goal->SetHelio(kJ2000Coordinates, across);
  const TCartesian expected = goal->GetHelio();

  fSituation->SetLocation(goal, false, true);
  const FlightLog log = Fly(kSaturnID);
  EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
  EXPECT_TRUE(log.climbed);
  EXPECT_TRUE(log.crossedSpace);
  EXPECT_LT(log.frames, kMostFrames);
  EXPECT_GT(log.lowestOverEarth, 0.0);
  EXPECT_GT(log.lowestOverSun, 0.0) << "the trip went round the Sun";
  auto* there = dynamic_cast<TStationaryLocation*>(fSituation->GetLocation());
  ASSERT_NE(there, nullptr);
  EXPECT_EQ(there->GetHelio().x, expected.x);
  EXPECT_EQ(there->GetHelio().y, expected.y);
  EXPECT_EQ(there->GetHelio().z, expected.z);
}

TEST_F(FlightScene, AMoveOverTheEarthClimbsMovesOverTheSurfaceAndNeverLeavesTheBody) {
  ShowGreenwich(kMoonSetJD);
  auto* goal = new TPlanetLocation(kEarthID);
  goal->SetLatitude(40.0 * kRadiansPerDegree, false, false);
  goal->SetLongitude(-74.0 * kRadiansPerDegree, false, false, false);
  goal->SetElevation(10.0, false);
  const Spot expected = SpotOf(goal);
  fSituation->SetLocation(goal, false, true);
  bool alwaysOnEarth = true;
  const FlightLog log = Fly(kEarthID, kMostFrames, [&](int) {
    auto* here = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    alwaysOnEarth = alwaysOnEarth && here != nullptr && here->GetPlanetID() == kEarthID;
    EXPECT_EQ(fSituation->GetTripper(), nullptr);
  });
  EXPECT_TRUE(alwaysOnEarth);
  EXPECT_TRUE(log.climbed);
  EXPECT_GT(log.frames, 50);
  EXPECT_LT(log.frames, kMostFrames);
  EXPECT_TRUE(SamePlace(fSituation->GetLocation(), expected));
}

TEST_F(FlightScene, ChangesThatCannotBeAnimatedSwitchAtOnceOrOnTheNextFrame) {
  ShowGreenwich(kMoonSetJD);
  // Animation switched off in the preferences: at once.
  gXApplication->fAnimateLocationChanges = 0;
  CountedLocation* moon = MoonGoal();
  fSituation->SetLocation(moon, false, true);
  EXPECT_EQ(fSituation->GetLocation(), moon);
  EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
  gXApplication->fAnimateLocationChanges = 1;

  // A goal below a body's surface: the next frame switches.
  auto* inside = new TPlanetLocation(kEarthID);
  inside->SetElevation(kElevationAtCentre, false);
  fSituation->SetLocation(inside, false, true);
  EXPECT_EQ(fSituation->GetGoalLocation(), inside);
  fSituation->AnimateLocationIfRequired(fScene);
  EXPECT_EQ(fSituation->GetLocation(), inside);
  EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);

  LStr255 name("left over");
  EXPECT_FALSE(fSituation->GetGoalLocationName(name));
  EXPECT_EQ(name.Length(), 0);
}

// ---------------------------------------------------------------- interruptions

TEST_F(FlightScene, AnInterruptedFlightLeavesAValidLocationAndNoPendingGoal) {
  enum Interruption { kNewGoal, kTotalReset, kEscape, kSpaceBar, kClose };
  for (Interruption interruption : {kNewGoal, kTotalReset, kEscape, kSpaceBar, kClose}) {
    SCOPED_TRACE(interruption);
    ShowGreenwich(kMoonSetJD);
    CountedLocation* goal = MoonGoal();
    const Spot expected = SpotOf(goal);
    fSituation->SetLocation(goal, false, true);
    // Into the space trip, a dozen frames on.
    int frames = 0;
    while (fSituation->GetTripper() == nullptr && frames++ < kMostFrames) fSituation->AnimateLocationIfRequired(fScene);
    for (int i = 0; i < 12; ++i) fSituation->AnimateLocationIfRequired(fScene);
    ASSERT_NE(fSituation->GetTripper(), nullptr);
    ASSERT_NE(dynamic_cast<TStationaryLocation*>(fSituation->GetLocation()), nullptr);

    switch (interruption) {
      case kNewGoal: {
        auto* home = new TPlanetLocation(kEarthID);
        home->SetElevation(5.0, false);
        const Spot back = SpotOf(home);
        fSituation->SetLocation(home, false, true);
        EXPECT_EQ(CountedLocation::sAlive, 0) << "the old goal was released";
        EXPECT_EQ(fSituation->GetGoalLocation(), home);
        EXPECT_EQ(fSituation->GetTripper(), nullptr);
        Fly(kEarthID);
        EXPECT_TRUE(SamePlace(fSituation->GetLocation(), back));
        break;
      }
      case kTotalReset:
        fSituation->DoTotalReset(0.0);
        EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
        EXPECT_EQ(fSituation->GetTripper(), nullptr);
        EXPECT_EQ(CountedLocation::sAlive, 0);
        ASSERT_NE(dynamic_cast<TPlanetLocation*>(fSituation->GetLocation()), nullptr);
        EXPECT_EQ(fSituation->GetLocation()->GetPlanetID(), kEarthID);
        break;
      case kEscape: {
        TCartesian stopped;
        fSituation->GetLocation()->GetLocationXYZ(kJ2000Coordinates, stopped);
        fScene->EscapeKeyPressed();
        EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
        EXPECT_EQ(CountedLocation::sAlive, 0);
        fSituation->AnimateLocationIfRequired(fScene);
        TCartesian after;
        fSituation->GetLocation()->GetLocationXYZ(kJ2000Coordinates, after);
        EXPECT_TRUE(after.IsEqualTo(stopped)) << "the observer stays where the flight stopped";
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
        break;
      }
      case kSpaceBar:
        fScene->SpaceBarPressed();
        fSituation->AnimateLocationIfRequired(fScene);
        EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
        EXPECT_EQ(fSituation->GetTripper(), nullptr);
        EXPECT_TRUE(SamePlace(fSituation->GetLocation(), expected)) << "the next frame is at the goal";
        break;
      case kClose:
        fWindow.reset();
        fSituations.clear();
        EXPECT_EQ(CountedLocation::sAlive, 0) << "the goal went with the situation";
        fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
        fWindow->ResizeFrameTo(800, 600, false);
        fWindow->Show();
        continue;
    }
    if (interruption != kSpaceBar && interruption != kNewGoal) {
      EXPECT_EQ(CountedLocation::sAlive, 0);
    }
  }
  TSceneFlightServices::Install();
}

// ---------------------------------------------------------------- spaceship mode

TEST_F(FlightScene, SpaceshipModeTakesTheShipsOptionSetsAndLeavingItPutsBackTheSetsInForce) {
  ShowGreenwich(kMoonSetJD);
  // The spaceship's file: the present sets with the heads-up display and the automatic
  // selections off.
  TSituationOptions& settings = fSituation->GetSituationOptions();
  settings.fShowHUD = false;
  settings.fAutoSelect = false;
  gOptions->Situation2Scrap(fSituation);
  gOptions->Scrap2File(SpaceShipOptionFile(), UOptions::kBothGroups);
  settings.fShowHUD = true;
  settings.fAutoSelect = true;
  const std::string before = OptionBytes(fSituation);

  // From a point in space, so that entering moves nobody.
  auto* point = new TStationaryLocation;
  point->SetHelio(kJ2000Coordinates, TCartesian(0.5, 0.5, 0.1));
  fSituation->SetLocation(point, false, false);
  MessageRecorder messages;
  fSituation->AddListener(&messages);

  ASSERT_TRUE(fSituation->SetSpaceShipMode(true, true));
  EXPECT_TRUE(fSituation->IsSpaceShipMode());
  auto* ship = dynamic_cast<TSpaceShipLocation*>(fSituation->GetLocation());
  ASSERT_NE(ship, nullptr);
  EXPECT_TRUE(ship->GetHelio().IsEqualTo(TCartesian(0.5, 0.5, 0.1))) << ship->GetHelio().x;
  EXPECT_EQ(ship->GetSpeed(), 0.0);
  EXPECT_FALSE(fSituation->GetSituationOptions().fShowHUD) << "the ship's sets are in force";
  EXPECT_FALSE(fSituation->GetSituationOptions().fAutoSelect);
  EXPECT_EQ(messages.Count(21400), 1);

  EXPECT_FALSE(fSituation->SetSpaceShipMode(true, true)) << "already in the mode";
  EXPECT_EQ(messages.Count(21400), 1);

  ASSERT_TRUE(fSituation->SetSpaceShipMode(false, true));
  EXPECT_FALSE(fSituation->IsSpaceShipMode());
  EXPECT_NE(dynamic_cast<TStationaryLocation*>(fSituation->GetLocation()), nullptr);
  EXPECT_EQ(dynamic_cast<TSpaceShipLocation*>(fSituation->GetLocation()), nullptr);
  EXPECT_EQ(OptionBytes(fSituation), before) << "exactly the sets from before";
  EXPECT_EQ(messages.Count(21401), 1);
  EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowForward);
  fSituation->RemoveListener(&messages);
}

TEST_F(FlightScene, ADamagedOrMissingSpaceshipOptionFileLeavesTheSetsInForce) {
  ShowGreenwich(kMoonSetJD);
  fSituation->GetSituationOptions().fShowHUD = false;  // a set that is not the factory's
  const std::string before = OptionBytes(fSituation);
  struct Case {
    const char* what;
    bool exists;
    std::string bytes;
  };
  const Case kCases[] = {
      {"no file", false, ""},
      {"an empty file", true, ""},
      {"binary bytes", true, std::string("\0\x01\xff\xfe\x07garbage\n\x80\x81", 14)},
      {"text without a single entry", true, "only words\nand more words\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    LFile file = SpaceShipOptionFile();
    std::string path;
    file.GetFileSystemPath(path);
    std::filesystem::remove(path);
    if (c.exists) std::ofstream(path, std::ios::binary) << c.bytes;
    ASSERT_TRUE(fSituation->SetSpaceShipMode(true, false));
    EXPECT_EQ(OptionBytes(fSituation), before);
    ASSERT_TRUE(fSituation->SetSpaceShipMode(false, false));
    EXPECT_EQ(OptionBytes(fSituation), before);
  }
}

TEST_F(FlightScene, WithoutASceneTheSpaceshipModeDoesNotChange) {
  TSituation* alone = NewSituation();
  alone->SetLocation(new TStationaryLocation, false, false);
  EXPECT_FALSE(alone->SetSpaceShipMode(true, false));
  EXPECT_FALSE(alone->IsSpaceShipMode());
  EXPECT_EQ(dynamic_cast<TSpaceShipLocation*>(alone->GetLocation()), nullptr);
}

// ---------------------------------------------------------------- the total reset

TEST_F(FlightScene, TheTotalResetBringsBackTheStartStateOfANewDocument) {
  ShowGreenwich(kMoonSetJD);
  const std::string fresh = OptionBytes(NewSituation());

  // A situation far from its start: a spaceship, a selection, another date, other sets.
  fSituation->GetSituationOptions().fWhiteSky = true;
  fSituation->GetSituationOptions().fMaxAutoSelections = 9;
  TPlanetSelection mars(kMarsID);
  fSituation->AddSelection(&mars, false, true);
  fSituation->GetTime()->SetJulianDate(2451545.0);
  ASSERT_TRUE(fSituation->SetSpaceShipMode(true, false));
  fSituation->SetLocation(MoonGoal(), false, true);

  fSituation->DoTotalReset(0.0);
  EXPECT_FALSE(fSituation->IsSpaceShipMode());
  EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
  auto* home = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(home, nullptr);
  std::unique_ptr<TPlanetLocation> system(TPlanetLocation::CloneSystemLocation());
  EXPECT_TRUE(home->CompareLocationOnly(system.get()));
  EXPECT_FALSE(fSituation->AreSelections());
  EXPECT_GT(fSituation->GetTime()->GetJulianDate(), 2460000.0) << "the date is the computer's";
  EXPECT_EQ(fSituation->GetLocalizer()->GetOrientation(), 4805);
  EXPECT_EQ(OptionBytes(fSituation), fresh);
  EXPECT_EQ(CountedLocation::sAlive, 0);
}

}  // namespace
}  // namespace scenetest
