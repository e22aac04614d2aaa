// Scripting the running program through its socket, as a script of the same user does: one
// command a line, one reply line each. The application's five preference properties with
// their clamps (and reads refused), a new window, nothing during start-up; the sky window's
// time flow, place on the Earth (one undoable move), gaze, position in space and events; and
// commands the program does not know refused with an error.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>
#include <string>

#include "ApplicationTest.h"
#include "app/TScriptServer.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TMultiUndoer.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/MathUtilities.h"
#include "internet/UNetscape.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "scene/TSceneMotionPreferences.h"
#include "selection/TSpotSelection.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"

namespace {

class Scripting : public ApplicationTest {
 protected:
  Scripting() : ApplicationTest("scripting") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // A short folder of its own: socket paths are limited to about 100 bytes.
    char folder[] = "/tmp/cvscript-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    fFolder = folder;
    fServer = std::make_unique<TScriptServer>(*fApp);
    std::string error;
    ASSERT_TRUE(fServer->Start(fFolder + "/corvantis/script.sock", error)) << error;
  }
  void TearDown() override {
    if (fClient >= 0) close(fClient);
    fServer.reset();
    if (!fFolder.empty()) std::filesystem::remove_all(fFolder);
    ApplicationTest::TearDown();
  }

  // Sends a line and returns the reply, the program polling its socket in between.
  std::string Ask(const std::string& line) {
    if (fClient < 0) {
      fClient = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string& path = fServer->GetPath();
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      EXPECT_EQ(connect(fClient, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    const std::string sent = line + "\n";
    EXPECT_EQ(send(fClient, sent.data(), sent.size(), 0), ssize_t(sent.size()));
    std::string reply;
    for (int round = 0; round < 200 && reply.find('\n') == std::string::npos; ++round) {
      fServer->SpendTime(EventRecord{});
      pollfd ready{fClient, POLLIN, 0};
      if (poll(&ready, 1, 10) > 0) {
        char buffer[512];
        const ssize_t got = recv(fClient, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        reply.append(buffer, std::size_t(got));
      }
    }
    if (!reply.empty() && reply.back() == '\n') reply.pop_back();
    return reply;
  }

  TScene* Start() {
    TScene* scene = StartAndTakeTopScene();
    EXPECT_NE(scene, nullptr);
    return scene;
  }

  std::string fFolder;
  std::unique_ptr<TScriptServer> fServer;
  int fClient = -1;
};

TEST_F(Scripting, TheSocketIsTheUsersOwn) {
  if (!StartedUp()) return;
  struct stat info {};
  ASSERT_EQ(stat(fServer->GetPath().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((fFolder + "/corvantis").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A second server at the same path is refused while the first listens.
  TScriptServer second(*fApp);
  std::string error;
  EXPECT_FALSE(second.Start(fServer->GetPath(), error));
  EXPECT_NE(error.find("listens"), std::string::npos) << error;
}

TEST_F(Scripting, NothingHappensDuringStartUp) {
  if (!StartedUp()) return;
  ASSERT_TRUE(fApp->IsDeferringNewDocuments());
  const SInt32 panning = fApp->GetPreferences().panningStepRate;
  EXPECT_EQ(Ask("set application pPaS 300"), "ok");
  EXPECT_EQ(fApp->GetPreferences().panningStepRate, panning) << "held back";
  EXPECT_EQ(Ask("make window").rfind("error", 0), 0u);
  EXPECT_TRUE(TCorvantisDoc::GetDocuments().empty());
}

TEST_F(Scripting, ApplicationPropertiesAreClampedStoredAndNotReadBack) {
  if (!StartedUp()) return;
  Start();
  const TPreferences& p = fApp->GetPreferences();
  struct Case {
    const char* command;
    double raise, lower;  // -1: not checked
  };
  const Case elevations[] = {
      {"set application pElS 141.42135623730951", 1.0, 0.5},     // the square root of 20000
      {"set application pElS 0", 0.01 / 200.0 / 100.0, -1.0},    // clamped to 0.1
      {"set application pElS 1000", 2.0, 2.0 / 3.0},             // clamped to 200
  };
  for (const Case& c : elevations) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Ask(c.command), "ok");
    EXPECT_NEAR(p.elevationRaiseRate, c.raise, 1e-9);
    if (c.lower >= 0) {
      EXPECT_NEAR(p.elevationLowerRate, c.lower, 1e-9);
    }
  }
  EXPECT_EQ(Ask("set application pPaS 10"), "ok");
  EXPECT_EQ(p.panningStepRate, 20);
  EXPECT_EQ(Ask("set application pALS 3"), "ok");
  EXPECT_DOUBLE_EQ(p.locationAnimationRate, 2.0);
  EXPECT_EQ(Ask("set application pALo false"), "ok");
  EXPECT_FALSE(p.animateLocationSetting);
  EXPECT_EQ(Ask("set application pPan true"), "ok");
  EXPECT_TRUE(p.panToFoundObject);

  // Reads fail, values of the wrong type store nothing.
  for (const char* property : {"pElS", "pALS", "pALo", "pPaS", "pPan"})
    EXPECT_EQ(Ask(std::string("get application ") + property), "error -1731 unknown property") << property;
  EXPECT_EQ(Ask("set application pPaS fast"), "error -1700 wrong type of value");
  EXPECT_EQ(Ask("set application pPan maybe"), "error -1700 wrong type of value");
  EXPECT_EQ(p.panningStepRate, 20);
  EXPECT_TRUE(p.panToFoundObject);

  // A new window on request.
  const std::size_t documents = TCorvantisDoc::GetDocuments().size();
  EXPECT_EQ(Ask("make window"), "ok");
  EXPECT_EQ(TCorvantisDoc::GetDocuments().size(), documents + 1);
}

// A property is set with a list of its own, which holds none of the internet settings: the
// date of the last update check and the interval stay as they were (a check date of "never"
// would make the next start check at once).
TEST_F(Scripting, APropertyLeavesTheInternetSettings) {
  if (!StartedUp()) return;
  Start();
  ASSERT_NE(gInternetConnection, nullptr);
  constexpr double kLastCheck = 2460000.5;
  gInternetConnection->SetLastUpdateCheck(kLastCheck);
  const bool checking = gInternetConnection->GetCheckForUpdates();
  const SInt32 interval = gInternetConnection->GetUpdateIntervalDays();
  EXPECT_EQ(Ask("set application pPaS 100"), "ok");
  EXPECT_EQ(fApp->GetPreferences().panningStepRate, 100);
  EXPECT_DOUBLE_EQ(gInternetConnection->GetLastUpdateCheck(), kLastCheck);
  EXPECT_EQ(gInternetConnection->GetCheckForUpdates(), checking);
  EXPECT_EQ(gInternetConnection->GetUpdateIntervalDays(), interval);
}

// The panning speed a script sets is the speed the sky view's animated pans run at.
TEST_F(Scripting, ThePanningSpeedSetReachesTheSkyView) {
  if (!StartedUp()) return;
  Start();
  EXPECT_EQ(gSceneMotionPreferences.fPanSpeed, fApp->GetPreferences().panningStepRate) << "the stored speed at start";
  EXPECT_EQ(Ask("set application pPaS 300"), "ok");
  EXPECT_EQ(gSceneMotionPreferences.fPanSpeed, 300);
  EXPECT_EQ(Ask("set application pPaS 10"), "ok");
  EXPECT_EQ(gSceneMotionPreferences.fPanSpeed, 20) << "clamped as stored";
}

TEST_F(Scripting, UnknownCommandsAreRefused) {
  if (!StartedUp()) return;
  Start();
  for (const char* line : {"rm -rf /", "run window /bin/sh", "get", "set window", "get window pJulian",
                           "event window x", "event window 1234", "   "}) {
    EXPECT_EQ(Ask(line).rfind("error ", 0), 0u) << line;
  }
  EXPECT_EQ(Ask("get window pnam"), "error -1731 unknown property") << "a window's name is not answered";
}

TEST_F(Scripting, TheWindowsTimeFlowAndDate) {
  if (!StartedUp()) return;
  TScene* scene = Start();
  TFlowingTime* time = scene->GetSituation()->GetTime();
  EXPECT_EQ(Ask("set window pFlo 2"), "ok");
  EXPECT_EQ(time->GetFlowState(), kFlowStopped);
  EXPECT_EQ(Ask("set window pFlo 1"), "ok");
  EXPECT_EQ(time->GetFlowState(), kFlowForward);
  EXPECT_EQ(Ask("set window pFlo 3"), "ok");
  EXPECT_EQ(time->GetFlowState(), kFlowForward) << "3 does nothing";
  EXPECT_EQ(Ask("set window pFlo 2"), "ok");
  EXPECT_EQ(Ask("set window pJul 2451545.0"), "ok");
  EXPECT_NEAR(time->GetJulianDate(), 2451545.0, 1e-6);
  EXPECT_EQ(Ask("get window pAni"), "ok false");

  // A long date-time: 2000 January 1, 12h as seconds since 1904 (35064 days and a half),
  // taken as the civil time of the place.
  auto* place = dynamic_cast<TPlanetLocation*>(scene->GetSituation()->GetLocation());
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(Ask("set window pDat 3029572800"), "ok");
  OstrelDateTimeRec noon;
  noon.year = 2000;
  noon.month = 1;
  noon.day = 1;
  noon.hour = 12;
  EXPECT_NEAR(time->GetJulianDate(), place->Civil2Julian(noon), 1e-6);
  EXPECT_EQ(Ask("set window pDat soon"), "error -1700 wrong type of value");
}

TEST_F(Scripting, APlaceOnTheEarthIsOneUndoableMoveAndOnlyWithTwoNumbers) {
  if (!StartedUp()) return;
  TScene* scene = Start();
  TSituation* situation = scene->GetSituation();
  ASSERT_EQ(Ask("set application pALo false"), "ok");  // the move at once
  auto* before = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(before, nullptr);
  const double latitude = before->GetLatitude(), longitude = before->GetLongitude();
  const SInt32 steps = situation->GetUndoer()->GetPosition();

  EXPECT_EQ(Ask("set window pLoc 10 20 30"), "ok");
  EXPECT_EQ(situation->GetUndoer()->GetPosition(), steps) << "three numbers do nothing";
  EXPECT_EQ(Ask("set window pLoc 47.5 8.25"), "ok");
  auto* moved = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(moved, nullptr);
  EXPECT_NEAR(moved->GetLatitude() * kDegreesPerRadian, 47.5, 1e-6);
  EXPECT_NEAR(moved->GetLongitude() * kDegreesPerRadian, 8.25, 1e-6);
  EXPECT_EQ(situation->GetUndoer()->GetPosition(), steps + 1);
  ASSERT_TRUE(situation->ObeyCommand(cmd_Undo, nullptr));
  auto* back = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(back->GetLatitude(), latitude, 1e-9);
  EXPECT_NEAR(back->GetLongitude(), longitude, 1e-9);
}

TEST_F(Scripting, AGazeLocksTheViewThereAndAPositionInSpaceMakesAFixedPlace) {
  if (!StartedUp()) return;
  TScene* scene = Start();
  TSituation* situation = scene->GetSituation();
  EXPECT_EQ(Ask("set window pAAz 30 90"), "ok");
  auto* spot = dynamic_cast<const TSpotSelection*>(scene->GetLockedSelection());
  ASSERT_NE(spot, nullptr) << "locked on the direction";
  EXPECT_NEAR(spot->GetDirection().theta * kDegreesPerRadian, 30.0, 1e-6);
  EXPECT_NEAR(spot->GetDirection().phi * kDegreesPerRadian, 270.0, 1e-6) << "longitude 360 - azimuth";

  struct Case {
    const char* command;
    double x, y, z;
  };
  const Case cases[] = {{"set window pXYZ 1 2", 1.0, 2.0, 0.0}, {"set window pXYZ 3 4 5 6", 3.0, 4.0, 5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Ask(c.command), "ok");
    auto* fixed = dynamic_cast<TStationaryLocation*>(situation->GetLocation());
    ASSERT_NE(fixed, nullptr) << "a fixed place is made first";
    TCartesian at;
    fixed->GetLocationXYZ(kEclipticCoordinates, at);
    EXPECT_NEAR(at.x, c.x, 1e-6);
    EXPECT_NEAR(at.y, c.y, 1e-6);
    EXPECT_NEAR(at.z, c.z, 1e-6);
  }
  EXPECT_EQ(Ask("set window pXYZ 1 two"), "error -1700 wrong type of value");
}

// What a script reads back is what the view shows: the gaze it was sent to (altitude and
// compass azimuth), the date it was set to, the field after a zoom step.
TEST_F(Scripting, TheViewIsReadBackAsItWasSet) {
  if (!StartedUp()) return;
  TScene* scene = Start();
  auto numbers = [](const std::string& reply) {
    std::vector<double> out;
    if (reply.rfind("ok ", 0) != 0) return out;
    std::istringstream in(reply.substr(3));
    for (double x = 0.0; in >> x;) out.push_back(x);
    return out;
  };
  ASSERT_EQ(Ask("set window pFlo 2"), "ok");
  ASSERT_EQ(Ask("set window pJul 2451545.25"), "ok");
  std::vector<double> time = numbers(Ask("read window time"));
  ASSERT_EQ(time.size(), 1u);
  EXPECT_NEAR(time[0], 2451545.25, 1e-6);

  ASSERT_EQ(Ask("set window pAAz 30 100"), "ok");
  std::vector<double> gaze;
  for (int frame = 0; frame < 300; ++frame) {
    RunEventLoopFor(0.01);
    gaze = numbers(Ask("read window gaze"));
    if (gaze.size() == 2 && std::fabs(gaze[0] - 30.0) < 1e-3 && std::fabs(gaze[1] - 100.0) < 1e-3) break;
  }
  ASSERT_EQ(gaze.size(), 2u);
  EXPECT_NEAR(gaze[0], 30.0, 1e-3) << "altitude first";
  EXPECT_NEAR(gaze[1], 100.0, 1e-3) << "then the compass azimuth";
  std::vector<double> radec = numbers(Ask("read window radec"));
  ASSERT_EQ(radec.size(), 2u);
  EXPECT_TRUE(radec[0] >= 0.0 && radec[0] < 360.0) << radec[0];
  EXPECT_TRUE(radec[1] >= -90.0 && radec[1] <= 90.0) << radec[1];

  const std::vector<double> before = numbers(Ask("read window field"));
  ASSERT_EQ(before.size(), 2u);
  double width = 0.0, height = 0.0;
  scene->GetProjector()->GetFieldOfView(width, height, true);
  EXPECT_NEAR(before[0], width * kDegreesPerRadian, 1e-6);
  EXPECT_NEAR(before[1], height * kDegreesPerRadian, 1e-6);
  EXPECT_EQ(Ask("event window 6100"), "ok");
  std::vector<double> after;
  for (int frame = 0; frame < 300; ++frame) {
    RunEventLoopFor(0.01);
    after = numbers(Ask("read window field"));
    if (after.size() == 2 && after[0] < before[0] - 1e-6 && !scene->IsAnimating()) break;
  }
  ASSERT_EQ(after.size(), 2u);
  EXPECT_LT(after[0], before[0]) << "a zoom step in narrows the field";

  for (const char* line : {"read window colour", "read window", "read application gaze", "click window LivE",
                           "click window toolong"})
    EXPECT_EQ(Ask(line).rfind("error ", 0), 0u) << line;
}

TEST_F(Scripting, WindowEventsFindObjectsAndRunCommands) {
  if (!StartedUp()) return;
  TScene* scene = Start();
  EXPECT_EQ(Ask("event window 4009 Obje Mars"), "ok");
  const TSelection* locked = scene->GetLockedSelection();
  ASSERT_NE(locked, nullptr) << "Mars found and locked";
  LStr255 name;
  locked->GetName(name, scene->GetSituation());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()), "Mars");
  EXPECT_EQ(Ask("event window 4009 Obje"), "ok") << "an empty name does nothing";
  EXPECT_EQ(Ask("event window 4009 Obje NoSuchObjectAnywhere"), "ok");
  EXPECT_EQ(Ask("event window 8400"), "ok");
  EXPECT_EQ(Ask("event window 9999"), "error -1708 not handled");

  // A body's orbit shown and hidden again.
  TDynamicPlanet* mars = scene->GetSituation()->FindPlanetByNameAndType(LStr255("Mars"), kAnyPlanetType);
  ASSERT_NE(mars, nullptr);
  const std::string planet = " plan " + std::to_string(mars->GetPlanetID());
  ASSERT_FALSE(mars->GetOrbit());
  EXPECT_EQ(Ask("event window 10300" + planet), "ok");
  EXPECT_TRUE(mars->GetOrbit());
  EXPECT_EQ(Ask("event window 10301" + planet), "ok");
  EXPECT_FALSE(mars->GetOrbit());
  EXPECT_EQ(Ask("event window 10300 plan red"), "ok") << "an unreadable body does nothing";
  EXPECT_FALSE(mars->GetOrbit());
}

// A found object is centred whatever layer holds it, by its name or a catalogue designation;
// the field stays unless the object's best view is much wider than the view (a constellation
// found while zoomed in), and a star never changes it.
TEST_F(Scripting, FindingByNameCentresObjectsOfEveryLayerAndWidensOnlyForWideOnes) {
  if (!StartedUp()) return;
  TakeTheWholeDataFolder();
  TScene* scene = Start();
  ASSERT_NE(scene, nullptr);
  struct Case {
    const char* name;
    double fieldDegrees;  // the view's width before the find
    EZoomState zoom;
  };
  const Case kCases[] = {
      {"M57", 1.0, kZoomStateKeep},      {"NGC 224", 10.0, kZoomStateKeep}, {"m31", 10.0, kZoomStateKeep},
      {"NGC 7000", 10.0, kZoomStateKeep}, {"Vega", 1.0, kZoomStateKeep},     {"Orion", 1.0, kZoomStateZoom},
  };
  for (const Case& c : kCases) {
    scene->SetLocked(nullptr, kZoomStateKeep, false, false);
    scene->SetFieldOfView(c.fieldDegrees / kDegreesPerRadian, 0.75 * c.fieldDegrees / kDegreesPerRadian);
    EXPECT_EQ(Ask(std::string("event window 4009 Obje ") + c.name), "ok") << c.name;
    const TSelection* locked = scene->GetLockedSelection();
    ASSERT_NE(locked, nullptr) << c.name << " found and centred";
    EXPECT_EQ(locked->GetZoomState(), c.zoom) << c.name;
  }
  // Two designations of one object (from two catalogues) centre the same place.
  TCartesian byNumber, byMessier;
  Ask("event window 4009 Obje NGC 224");
  scene->GetLockedSelection()->GetCentreFloat(scene->GetSituation(), byNumber);
  Ask("event window 4009 Obje M31");
  scene->GetLockedSelection()->GetCentreFloat(scene->GetSituation(), byMessier);
  EXPECT_LT(TCartesian::AngleBetweenPoints(byNumber, byMessier, 0) * kDegreesPerRadian, 0.1);
}

TEST_F(Scripting, AStoredSituationIsReadIntoTheWindowAndAMissingOneRefused) {
  if (!StartedUp()) return;
  TScene* scene = Start();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TFlowingTime* time = scene->GetSituation()->GetTime();
  time->SetFlowState(kFlowStopped);
  time->SetJulianDirect(2451545.0, true);
  const std::string path = fFolder + "/stored view.corvantis";
  LFile file(path);
  ASSERT_TRUE(document->DoAESaveCopy(file, '****'));
  time->SetJulianDirect(2460000.5, true);
  EXPECT_EQ(Ask("event window 4040 Situ " + path), "ok");
  EXPECT_NEAR(time->GetJulianDate(), 2451545.0, 1e-6) << "the stored date";
  EXPECT_EQ(Ask("event window 4040 Situ " + fFolder + "/none.corvantis").rfind("error", 0), 0u);
}

}  // namespace
