// The online image services of the enclosures plug-in over a sky view: the survey's field
// limits and when it serves a view, the survey addresses (opened in the browser from the sky
// view's command, with the view's J2000 centre as SOFA and PyEphem put it), the pictures
// fetched from a loopback server (what is refused, the one retry), and the remote
// telescope's request page.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "location/TPlanetLocation.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "platform/Image.h"
#include "platform/ImageJPEG.h"
#include "platform/Resources.h"
#include "plugins/UPlugins.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneOnlineImages.h"
#include "tests/observing/enclosures/EnclosureFixture.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/InternetForTests.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedSheets.h"
#include "tests/support/Text.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "tests/support/situation/CountingPlanets.h"
#include "time/TFlowingTime.h"

namespace enclosuretest {
namespace {

// Drives the enclosures plug-in both through the sky view's commands, which reach it by function
// pointers the fixture sets in TSceneOnlineImages, and by direct calls of its static methods.
// Opened addresses land in gOpened instead of a browser, and Argument picks single fields out of
// them for checking. OnlineImages builds the situation, scene and plug-in host each test works on;
// RealSkyOnlineImages swaps in real bodies, and SurveyPictures points the survey templates at a
// loopback server. Much of this state is global (product, internet hooks, folders, active scene),
// so SetUp must install it in order and TearDown must put it back.
constexpr CommandT kSurveyCommand = 8002, kRemoteTelescopeCommand = 8019;

// The value of a query argument ("ra" in "...&ra=12.5&...").
std::string Argument(const std::string& url, const std::string& name) {
  // The lead character is part of the key, so only a whole argument name matches: asking for "w"
  // does not stop at the end of "&now=". The first argument follows "?", the later ones "&", hence
  // the two tries.
  for (const char* lead : {"?", "&"}) {
    const std::string key = lead + name + "=";
    const auto at = url.find(key);
    if (at == std::string::npos) continue;
    const auto start = at + key.size();
    // When no "&" follows, find gives npos and the count becomes huge; substr cuts it at the end
    // of the text, so the last argument comes back whole.
    return url.substr(start, url.find('&', start) - start);
  }
  // Differs from the empty string on purpose: a field that is present but empty gives "", and
  // tests rely on telling that from a field that is absent.
  return "(none)";
}

// The addresses opened in the browser.
std::vector<std::string> gOpened;
// Handed to ConnectInternet as the opener. Returning true reports a browser that started;
// RefuseToOpen further down is the counterpart that reports failure.
bool RecordOpened(const std::string& url) {
  gOpened.push_back(url);
  return true;
}

// The product the plug-in sees during a test. fAdvanced can be flipped while the test runs, so one
// test can compare both editions on the same scene.
class AdvancedEdition : public TProduct {
 public:
  bool AllowLogEntries() const override { return true; }
  bool HasCobaltFeatures() const override { return fAdvanced; }
  bool fAdvanced = true;
};

// An object with a place, a kind, a size and a brightness of the test's choosing.
class PlacedObject : public KeyedSelection {
 public:
  // The name may carry a "#" and a key after it, as in "Whirlpool Galaxy#51"; the request is
  // expected to send only the part before the "#".
  PlacedObject(std::string name, TPolar place, double size, double magnitude)
      : KeyedSelection(std::move(name)), fPlace(place), fSize(size), fMagnitude(magnitude) {}
  TSelection* Clone() const override { return new PlacedObject(*this); }
  // Turns the place into a unit vector, with phi as right ascension and theta as declination. For
  // phi 202.4696 and theta 47.1952 degrees it gives about (-0.628, -0.260, 0.734). The situation
  // is ignored, so the place is the same at any time and for any observer.
  bool GetCentreFloat(const TSituation*, TCartesian& out) const override {
    out = TCartesian(std::cos(fPlace.theta) * std::cos(fPlace.phi), std::cos(fPlace.theta) * std::sin(fPlace.phi),
                     std::sin(fPlace.theta));
    return true;
  }
  // A four-character code; the request is expected to send it as the text "GxSp".
  ObjectType GetObjectTypeID() const override { return 'GxSp'; }
  double GetAngularSize(TSituation*) override { return fSize; }
  // Fills in the magnitude even when it returns false, so a caller has to look at the result to
  // know whether the object has a brightness.
  bool GetMagnitude(const TSituation*, double& magnitude) const override {
    magnitude = fMagnitude;
    return fMagnitude != kNoMagnitude;
  }
  // The same for each object of this class, whatever its name, so the "cat" field of a request is
  // "NGC 5194" with its space encoded.
  void GetCatalogName(LStr255& out) const override { out = LStr255("NGC 5194"); }

 private:
  TPolar fPlace;
  double fSize, fMagnitude;
};

// Each test gets a fresh situation with an observer on the Earth at latitude 40, a 400 x 300 scene
// made the active one, an internet connection that records addresses, and a plug-in host holding
// just the enclosures plug-in.
class OnlineImages : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The bodies first: the scratch folders below become the program's data folder.
    if (fRealPlanets) {
      // GTEST_SKIP leaves SetUp at this point, but GoogleTest still runs TearDown, which therefore
      // has to cope with a host, window and planets that were never made.
      if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
      fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
      fPlanets->Install();
      fPlanets->StartOptions();
    } else {
      // Tests that don't depend on how the sky turns take this light handler, and so don't need
      // the built planets data folder.
      fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
    }
    fFolders = std::make_unique<testsupport::ScopedFolders>("online-images");
    // The remembered folders are dropped before CacheFolders looks them up again, so that the
    // lookup finds the scratch folders just made. TearDown forgets them once more before the
    // scratch folders go.
    UOptions::ForgetFolders();
    ASSERT_TRUE(UOptions::CacheFolders());
    fEdition = new AdvancedEdition;
    TProduct::SetProduct(fEdition);  // owned by the profile
    // Alerts and opened addresses are globals that outlive a test; emptied here, their counts in a
    // test start from zero.
    gAlerts = Alerts();
    gOpened.clear();
    UAskUser::SetAskUserProc(&Answer);
    testsupport::ConnectInternet(&RecordOpened);
    TDudiPlugin::ForgetOverloadList();
    KeyedSelection::RegisterKeyed();
    fSituation = NewSituation();
    fLocation = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(fLocation, false, false);
    // The remote telescope test searches its address for "40.0" to show that the latitude isn't
    // sent, so a change here has to be made there too.
    fLocation->SetLatitude(40.0 * kRadiansPerDegree, true, true);
    fScene = NewScene(fSituation, 400, 300);
    TScene::SwitchActiveScene(fScene);
    // The factory returns a list with the one plug-in, and building the host is what sets
    // TDudiPlugin::sOnlyInstance, checked just below. Resetting fHost takes the plug-in away
    // again, which one test uses to see the survey command go disabled.
    fHost = std::make_unique<UPlugins>(nullptr, "", nullptr, [](TValueList*) {
      UPlugins::PluginList list;
      list.push_back(std::make_unique<TDudiPlugin>(nullptr));
      return list;
    });
    ASSERT_NE(TDudiPlugin::sOnlyInstance, nullptr);
    // As the application installs them.
    TSceneOnlineImages::sSurveyAvailable = &TDudiPlugin::DigitalSkySurveyAvailable;
    TSceneOnlineImages::sOpenSurvey = [](TScene* scene) { TDudiPlugin::OpenDigitalSkySurveySite(scene); };
    TSceneOnlineImages::sRemoteTelescopeAvailable = &TDudiPlugin::RemoteTelescopeAvailable;
    TSceneOnlineImages::sRequestRemoteTelescopeImage = &TDudiPlugin::RequestRemoteTelescopeImage;
    // Some tests provoke a second request; the short pause keeps them from waiting the 3 seconds
    // that TearDown sets back.
    TDudiPlugin::sRetryPauseSeconds = 0.05;
    TDudiPlugin::sDownloadTimeoutSeconds = 20;
  }
  // Undoes SetUp from the outside in: the scene's hooks into the plug-in go first, then the
  // plug-in host, then the active scene, and only after that the window and situations. The
  // scratch folders are removed once the bodies are finished with and the remembered folders
  // forgotten.
  void TearDown() override {
    TSceneOnlineImages::sSurveyAvailable = nullptr;
    TSceneOnlineImages::sOpenSurvey = nullptr;
    TSceneOnlineImages::sRemoteTelescopeAvailable = nullptr;
    TSceneOnlineImages::sRequestRemoteTelescopeImage = nullptr;
    TDudiPlugin::sRetryPauseSeconds = 3.0;
    fHost.reset();
    TScene::SwitchActiveScene(nullptr);
    fWindow.reset();
    fSituations.clear();
    if (fPlanets) fPlanets->Finish();
    testsupport::DisconnectInternet();
    UAskUser::SetAskUserProc(nullptr);
    TDudiPlugin::ForgetOverloadList();
    UOptions::ForgetFolders();
    fFolders.reset();
    TProduct::SetProduct(nullptr);
    SceneTest::TearDown();
  }
  // Asks the scene for the command's status the way a menu would. Starting from false means that a
  // command whose status nobody fills in counts as disabled; mark and name are needed for the call
  // but not looked at.
  bool Enabled(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    fScene->FindCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }
  // Aims the view at the J2000 place with the field's height (the width follows the window).
  void Aim(double raDegrees, double decDegrees, double heightRadians) {
    fScene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(raDegrees * kRadiansPerDegree, decDegrees * kRadiansPerDegree, 1.0),
                                         false);
    // The factor 4/3 is the shape of the 400 x 300 window: a height of 30 arcminutes asks for a
    // width of 40. The height is thus the smaller extent, the one the survey's limits are compared
    // with.
    fScene->GetProjector()->SetFieldOfView(heightRadians * 4.0 / 3.0, heightRadians, false);
  }

  AdvancedEdition* fEdition = nullptr;
  // Read by SetUp, so a derived fixture has to set it in its constructor; set in the test body it
  // would come too late.
  bool fRealPlanets = false;  // the built data folder's bodies, for a sky that turns as the real one
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  TSituation* fSituation = nullptr;
  TPlanetLocation* fLocation = nullptr;
  TScene* fScene = nullptr;
  std::unique_ptr<UPlugins> fHost;
};

// ---------------------------------------------------------------- field limits

TEST(SurveyFieldLimits, AnItemThatIsNoPositiveNumberGivesTheDefault) {
  struct Case {
    const char* text;
    double radians;
  };
  // The texts are arcminutes: "2" gives 2/60 degree, or 0.00058178 radians, and "90" gives 1.5
  // degrees. Zero, negative, non-numeric and empty texts all fall back to the default passed in,
  // here one arcminute.
  const Case cases[] = {{"0", kArcminute},  {"-3", kArcminute}, {"abc", kArcminute},
                        {"", kArcminute},   {"2", 0.0005817764173314432}, {"90", 1.5 * kRadiansPerDegree}};
  for (const Case& c : cases)
    EXPECT_NEAR(TDudiPlugin::FieldLimitRadians(LStr255(c.text), kArcminute), c.radians, 1e-15) << c.text;
  // The program's own limits: 1 arcminute and 1 degree.
  EXPECT_NEAR(TDudiPlugin::GetDSSTightestFieldOfViewRadians(), kArcminute, 1e-15);
  EXPECT_NEAR(TDudiPlugin::GetDSSLargestFieldOfViewRadians(), kRadiansPerDegree, 1e-15);
}

TEST(SurveyFieldLimits, TheSmallerExtentMustLieStrictlyBetweenTheLimits) {
  struct Case {
    double width, height;
    bool served;
  };
  // Only the smaller side decides, and both limits are exclusive. 5 degrees x 59' is served
  // because 59' lies below 1 degree, while 2 x 1 degrees is not, its smaller side being exactly
  // the limit; 1' x 1' fails in the same way at the lower end.
  const Case cases[] = {
      {30 * kArcminute, 45 * kArcminute, true},  {2 * kRadiansPerDegree, 1 * kRadiansPerDegree, false},
      {1 * kArcminute, 1 * kArcminute, false},   {5 * kRadiansPerDegree, 59 * kArcminute, true},
      {1.01 * kArcminute, 20 * kRadiansPerDegree, true},   {0.5 * kArcminute, 30 * kArcminute, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDudiPlugin::SurveyServesField(c.width, c.height), c.served)
        << c.width / kArcminute << "' x " << c.height / kArcminute << "'";
}

TEST_F(OnlineImages, TheSkyViewOffersTheSurveyForAServedFieldWithAConnectionAndThePlugIn) {
  // Starts from the one state in which everything needed is there, then takes away one condition
  // at a time: field size, connection, plug-in. Before the next one is removed the earlier one is
  // restored, so each refusal has a single cause.
  Aim(200.0, 47.0, 30 * kArcminute);
  EXPECT_TRUE(Enabled(kSurveyCommand));
  Aim(200.0, 47.0, 3 * kRadiansPerDegree);
  EXPECT_FALSE(Enabled(kSurveyCommand));
  Aim(200.0, 47.0, 30 * kArcminute);
  testsupport::DisconnectInternet();
  EXPECT_FALSE(Enabled(kSurveyCommand));
  testsupport::ConnectInternet(&RecordOpened);
  fHost.reset();
  EXPECT_FALSE(Enabled(kSurveyCommand));
}

// ---------------------------------------------------------------- addresses

TEST_F(OnlineImages, SurveyPlaceholdersAreFilledOnceWithSixDecimals) {
  struct Case {
    const char* templateText;
    double ra, dec, width, height;
    const char* colour;
    const char* url;
  };
  // Angles go in as radians; the centre comes out in degrees and the extents in arcminutes. In the
  // first row 1.5 becomes 85.943669 degrees and the height 0.01 becomes 34.377468'. The folder
  // argument "dir" takes the place of _s_, and in the last row a null colour does no harm, as that
  // template has no place for it.
  const Case cases[] = {
      {"http://s/?r=_r_&d=_d_&h=_h_&w=_w_&c=_co_&s=_s_", 1.5, -0.25, 0.02, 0.01, "r",
       "http://s/?r=85.943669&d=-14.323945&h=34.377468&w=68.754935&c=r&s=dir"},
      // A template without the colour is left as it is by it; a second "_w_" stays.
      {"http://s/?w=_w_&w2=_w_&r=_r_", 0.0, 0.0, kArcminute, kArcminute, "g",
       "http://s/?w=1.000000&w2=_w_&r=0.000000"},
      {"http://s/?d=_d_", 0.0, 90.0 * kRadiansPerDegree, 0.0, 0.0, nullptr, "http://s/?d=90.000000"},
  };
  for (const Case& c : cases) {
    LStr255 url(c.templateText);
    TDudiPlugin::FillSurveyTemplate(LStr255("dir"), TPolar(c.ra, c.dec, 1.0), c.width, c.height, c.colour, url);
    EXPECT_EQ(Text(url), c.url);
  }
}

TEST_F(OnlineImages, TheProgramsSurveyTemplatesAskSkyViewForAPictureOfTheField) {
  // SkyView (NASA GSFC) cuts a picture of any survey it holds for a centre and a field in
  // degrees, and answers with the JPEG itself.
  const TPolar m51(202.4696 * kRadiansPerDegree, 47.1952 * kRadiansPerDegree, 1.0);
  // All five colour numbers, 7 among them, are expected to give the same DSS request, so none of
  // them may fail or leave a placeholder behind.
  for (int colour : {0, 1, 2, 3, 7}) {
    LStr255 url;
    ASSERT_TRUE(TDudiPlugin::BuildDigitalSkySurveyURL(colour, m51, 20 * kArcminute, 15 * kArcminute, true, url));
    const std::string text = Text(url);
    EXPECT_EQ(text.rfind("https://skyview.gsfc.nasa.gov/current/cgi/runquery.pl?", 0), 0u) << text;
    EXPECT_EQ(Argument(text, "Survey"), "DSS") << text;
    EXPECT_EQ(Argument(text, "Position"), "202.469600,47.195200") << text;
    // SkyView's size is in degrees, width first: 20' is 0.333333 and 15' is 0.250000. This differs
    // from the arcminutes of the _w_ and _h_ placeholders.
    EXPECT_EQ(Argument(text, "Size"), "0.333333,0.250000") << text;
    EXPECT_EQ(Argument(text, "Return"), "JPG") << text;
    EXPECT_EQ(text.find('_'), std::string::npos) << "every placeholder filled: " << text;
  }
  // The second template names the survey: encoded when fetching; the browser's "no".
  LStr255 url;
  ASSERT_TRUE(TDudiPlugin::BuildSkyViewURL(LStr255("DSS2 Red"), m51, 0.01, 0.02, true, url));
  EXPECT_EQ(Argument(Text(url), "Survey"), "DSS2%20Red");
  // Unequal sides show that width and height aren't swapped: 0.01 radians is 0.572958 degrees and
  // 0.02 is 1.145916.
  EXPECT_EQ(Argument(Text(url), "Size"), "0.572958,1.145916");
  ASSERT_TRUE(TDudiPlugin::BuildSkyViewURL(LStr255("DSS2 Red"), m51, 0.01, 0.01, false, url));
  EXPECT_EQ(Argument(Text(url), "Survey"), "no");
}

// The view's centre in the address is the J2000 place of its gaze, as SOFA and PyEphem put
// it (tests/fixtures/observing/make_survey_centre_reference.py), within a pixel of the view.
class RealSkyOnlineImages : public OnlineImages {
 protected:
  // The constructor runs before SetUp, which reads the flag to choose which bodies to install.
  RealSkyOnlineImages() { fRealPlanets = true; }
};

TEST_F(RealSkyOnlineImages, TheSkyViewsCommandOpensTheSurveyAtTheViewsJ2000CentreAndStopsTime) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/observing/survey_centre_reference.csv");
  ASSERT_TRUE(in.good());
  int cases = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and lines starting with "#" in the reference table are not cases.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // A row holds a label, latitude, longitude, elevation, Julian date, altitude and azimuth of
    // the gaze, then the expected right ascension and declination. Angles are in degrees; altitude
    // and azimuth are turned into radians when read, the expected place is not, since the address
    // carries degrees.
    ASSERT_EQ(f.size(), 9u) << line;
    const double latitude = std::stod(f[1]), longitude = std::stod(f[2]), elevation = std::stod(f[3]);
    const double julianDate = std::stod(f[4]), altitude = std::stod(f[5]) * kRadiansPerDegree, azimuth = std::stod(f[6]) * kRadiansPerDegree;
    const double ra = std::stod(f[7]), dec = std::stod(f[8]);

    // Each row gets its own situation and scene, so nothing computed for one place and moment is
    // carried over to the next. fScene is redirected as well, because Enabled asks that member.
    TSituation* situation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    location->SetLongitude(longitude * kRadiansPerDegree, false, true, false);
    location->SetLatitude(latitude * kRadiansPerDegree, true, false);
    location->SetElevationQuiet(elevation, false);
    situation->SetLocation(location, false, false);
    fScene = NewScene(situation, 400, 300);
    situation->GetTime()->SetJulianDate(julianDate);
    // The y component is negated because the local frame counts the opposite way round from
    // azimuth: on the horizon, azimuth 90 degrees gives (0, -1, 0).
    fScene->GetProjector()->SetGazeVector(
        kLocalCoordinates,
        TCartesian(std::cos(altitude) * std::cos(azimuth), -std::cos(altitude) * std::sin(azimuth), std::sin(altitude)),
        false);
    fScene->GetProjector()->SetFieldOfView(40 * kArcminute, 30 * kArcminute, false);
    fScene->Draw(nullptr);  // the frames of the place and moment
    // Time is made to flow so that the stopped state checked after the command can only come from
    // the command.
    situation->GetTime()->SetFlowState(kFlowForward);
    gOpened.clear();
    ASSERT_TRUE(Enabled(kSurveyCommand)) << f[0];
    ASSERT_TRUE(fScene->ObeyCommand(kSurveyCommand, nullptr));
    ASSERT_EQ(gOpened.size(), 1u) << f[0];
    const std::string url = gOpened[0];
    EXPECT_EQ(situation->GetTime()->GetFlowState(), kFlowStopped);
    double width = 0.0, height = 0.0;
    // The field is read back from the projector instead of taking 40' x 30' for granted, so the
    // address is compared with what the view really shows.
    fScene->GetProjector()->GetFieldOfView(width, height, true);
    const std::string size = Argument(url, "Size"), position = Argument(url, "Position");
    ASSERT_NE(size.find(','), std::string::npos) << url;
    ASSERT_NE(position.find(','), std::string::npos) << url;
    EXPECT_NEAR(std::stod(size.substr(0, size.find(','))), width / kRadiansPerDegree, 1e-6) << url;
    EXPECT_NEAR(std::stod(size.substr(size.find(',') + 1)), height / kRadiansPerDegree, 1e-6) << url;
    // One pixel of this view, in degrees.
    const double pixel = height / kRadiansPerDegree / 300.0;
    const double urlRA = std::stod(position.substr(0, position.find(',')));
    const double urlDec = std::stod(position.substr(position.find(',') + 1));
    // The view is about 30' high over 300 rows, so the tolerance is close to 0.1', or 0.0017
    // degrees.
    EXPECT_NEAR(urlDec, dec, pixel) << f[0] << " " << url;
    // The remainder takes the short way round the circle: 359.9999 against 0.0001 differs by
    // 0.0002, not by nearly 360. The cosine turns a difference in right ascension into distance on
    // the sky, so at declination 60 degrees it counts half.
    EXPECT_NEAR(std::remainder(urlRA - ra, 360.0) * std::cos(dec * kRadiansPerDegree), 0.0, pixel) << f[0] << " " << url;
    ++cases;
  }
  // Keeps the test from passing when the table holds no rows, or fewer than expected.
  EXPECT_GE(cases, 4);
}

TEST_F(OnlineImages, AFieldTheSurveyDoesNotServeOpensNothingButTimeStopsAllTheSame) {
  Aim(200.0, 47.0, 3 * kRadiansPerDegree);
  fSituation->GetTime()->SetFlowState(kFlowForward);
  // Called directly, because the command is disabled for a field of 3 degrees. Time has to stop
  // even though the field is then refused, so the stop can't depend on the field check.
  TDudiPlugin::OpenDigitalSkySurveySite(fScene);
  EXPECT_TRUE(gOpened.empty());
  EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowStopped);
}

TEST_F(OnlineImages, TheAdvancedEditionOffersToTurnAViewThatIsNotEquatorial) {
  TLocalizer* localizer = fSituation->GetLocalizer();
  ASSERT_NE(localizer, nullptr);
  // The question is only put for a view that isn't equatorial yet, so the test would prove nothing
  // if the view already had orientation 4806.
  ASSERT_NE(localizer->GetOrientation(), 4806);
  Aim(200.0, 47.0, 30 * kArcminute);
  // The question is a sheet of the view's window: cancelled, the view stays; the first
  // button turns it.
  testsupport::ScriptedSheets sheets;
  auto& asked = testsupport::ScriptedSheets::sAsked;
  // Without the advanced features the survey opens straight away, with no question and no turning.
  fEdition->fAdvanced = false;
  TDudiPlugin::OpenDigitalSkySurveySite(fScene);
  EXPECT_TRUE(asked.empty());
  fEdition->fAdvanced = true;
  // A single scripted answer: it is spent on the first question, and the second question, left
  // without one, gets the first button.
  testsupport::ScriptedSheets::sAnswers = {UAskUser::kCancelAnswer};
  TDudiPlugin::OpenDigitalSkySurveySite(fScene);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].list, 10032);
  EXPECT_EQ(asked[0].window, fScene->GetWindow());
  EXPECT_NE(localizer->GetOrientation(), 4806);
  TDudiPlugin::OpenDigitalSkySurveySite(fScene);  // the first button turns it
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(localizer->GetOrientation(), 4806);
  TDudiPlugin::OpenDigitalSkySurveySite(fScene);
  EXPECT_EQ(asked.size(), 2u) << "equatorial: not asked again";
  EXPECT_TRUE(gAlerts.lists.empty());
  // One address for each of the four calls, the cancelled one included: cancelling declines the
  // turn, not the survey.
  EXPECT_EQ(gOpened.size(), 4u);
}

// ---------------------------------------------------------------- pictures

// A small picture of two colours (left half red, right half blue), as JPEG bytes.
std::string JPEGPicture(int width, int height) {
  std::vector<UInt8> argb(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Four bytes a pixel in the order alpha, red, green, blue. With a width of 64, columns 0 to
      // 31 are red and 32 to 63 blue.
      UInt8* p = &argb[(std::size_t(y) * width + x) * 4];
      p[0] = 255;
      p[1] = x < width / 2 ? 220 : 0;
      p[2] = 0;
      p[3] = x < width / 2 ? 0 : 220;
    }
  std::vector<UInt8> out;
  EXPECT_TRUE(EncodeARGBAsJPEG(argb.data(), width, height, width * 4, 95, out));
  return std::string(out.begin(), out.end());
}

// A PNG header claiming a huge picture, followed by a few bytes of nothing.
std::string HugePNGHeader(UInt32 side) {
  // Starts from a real 2 x 2 PNG, so that the signature and chunk layout are right and only the
  // claimed size is changed.
  testsupport::ScratchFolder scratch("survey-png");
  RGBAImage small;
  small.width = small.height = 2;
  small.pixels.assign(16, 200);
  const std::string path = (scratch.Path() / "small.png").string();
  EXPECT_TRUE(WritePNG(path, small));
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Width and height of the IHDR chunk, and the chunk's CRC made to match.
  for (int k = 0; k < 2; ++k)
    for (int b = 0; b < 4; ++b) bytes[std::size_t(16 + 4 * k + b)] = char((side >> (24 - 8 * b)) & 0xFF);
  // This is PNG's CRC-32: start with all bits set, go through the bytes lowest bit first, invert
  // at the end. It has to match, since a decoder could otherwise refuse the picture for its
  // checksum and the size would never be judged.
  UInt32 crc = 0xFFFFFFFFu;
  for (std::size_t i = 12; i < 29; ++i) {  // the chunk's type and its 13 bytes of data
    crc ^= UInt8(bytes[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0u);
  }
  crc ^= 0xFFFFFFFFu;
  // PNG stores numbers with the high byte first, so the CRC goes to bytes 29 to 32 in that order,
  // just as the side did: 50000 is written 00 00 C3 50.
  for (int b = 0; b < 4; ++b) bytes[std::size_t(29 + b)] = char((crc >> (24 - 8 * b)) & 0xFF);
  return bytes;
}

// Adds a loopback server and a private copy of the string lists whose survey templates lead to it.
// The rest of each address stays the program's own, so the tests still check the real query text.
class SurveyPictures : public OnlineImages {
 protected:
  void SetUp() override {
    OnlineImages::SetUp();
    // The survey's template points at the loopback server for this test.
    fResources = std::make_unique<testsupport::ScratchFolder>("survey-resources");
    // The program's own templates, their host the loopback server's: the test has no network.
    ServeTemplate(Path(LStr255(10067, 1)), Path(LStr255(10067, 14)));
  }
  static std::string Path(const LStr255& url) {
    const std::string text = Text(url);
    return text.substr(text.find('/', text.find("//") + 2));
  }
  void TearDown() override {
    SetResourcesFolder("");
    OnlineImages::TearDown();
  }
  void ServeTemplate(const std::string& survey, const std::string& skyView) {
    // Order matters here: the lists are copied while GetResourcesFolder still names the program's
    // folder, list 10067 is then written over its copy, and only then does the program switch to
    // the new folder.
    const std::string folder = fResources->Path().string();
    std::filesystem::create_directories(folder + "/strings");
    // Every other list from the program's own folder.
    for (const auto& entry : std::filesystem::directory_iterator(GetResourcesFolder() + "/strings"))
      std::filesystem::copy_file(entry.path(), folder + "/strings/" + entry.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
    std::ofstream list(folder + "/strings/10067.txt");
    // A line's position is its item number, so the empty lines keep the second template at item
    // 14, where the SetUp above read it from.
    list << fServer.URL(survey) << "\n\n\n\n\n\n\n\n\n\n\n\n\n" << fServer.URL(skyView) << "\n";
    // Closed before the switch, so that the list is complete on disk when it is next read.
    list.close();
    SetResourcesFolder(folder);
  }
  // Both templates ask for this one path, so a single answer serves the survey and the second
  // service alike.
  void Serve(testsupport::LoopbackHttpServer::Answer answer) { fServer.Serve("/current/cgi/runquery.pl", answer); }
  bool Fetch(RGBAImage& picture) {
    // A fixed centre and a field of 20' x 15', asked with colour 0; the exact target checked in
    // the first picture test follows from these numbers.
    return TDudiPlugin::DownloadImageToGWorld(0, 202.4696 * kRadiansPerDegree, 47.1952 * kRadiansPerDegree, 20 * kArcminute,
                                              15 * kArcminute, picture);
  }

  testsupport::LoopbackHttpServer fServer;
  std::unique_ptr<testsupport::ScratchFolder> fResources;
};

TEST_F(SurveyPictures, A2xxPictureBecomesAPictureOfItsSizeAndColours) {
  Serve({200, JPEGPicture(64, 48), false, 0});
  RGBAImage picture;
  ASSERT_TRUE(Fetch(picture)) << TDudiPlugin::GetLastSurveyFailure();
  EXPECT_EQ(fServer.Requests(), 1);
  EXPECT_EQ(fServer.LastTarget(),
            "/current/cgi/runquery.pl?Survey=DSS&Position=202.469600,47.195200&Size=0.333333,0.250000&Pixels=600&"
            "Return=JPG");
  ASSERT_EQ(picture.width, 64);
  ASSERT_EQ(picture.height, 48);
  // The samples lie at columns 8 and 56, well away from the colour edge at column 32, and the
  // thresholds leave room because JPEG doesn't keep colours exactly.
  const UInt8* left = picture.PixelAt(8, 24);
  const UInt8* right = picture.PixelAt(56, 24);
  EXPECT_GT(left[0], 180);
  EXPECT_LT(left[2], 60);
  EXPECT_GT(right[2], 180);
  EXPECT_LT(right[0], 60);
  EXPECT_EQ(left[3], 255);
  EXPECT_TRUE(TDudiPlugin::GetLastSurveyFailure().empty());

  // The second service the same way.
  Serve({200, JPEGPicture(32, 32), false, 0});
  // The same picture object is used again, so the new width of 32 also shows that the earlier 64 x
  // 48 picture was replaced.
  ASSERT_TRUE(TDudiPlugin::DownloadSkyViewImageToGWorld(LStr255("DSS2 Red"), 0.1, 0.2, 0.01, 0.01, picture));
  EXPECT_EQ(picture.width, 32);
  EXPECT_EQ(Argument(fServer.LastTarget(), "Survey"), "DSS2%20Red");
}

TEST_F(SurveyPictures, WhatIsNoUsablePictureIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    testsupport::LoopbackHttpServer::Answer answer;
    int requests;  // a second try only when no picture could be read at all
    const char* reason;
  };
  const std::string jpeg = JPEGPicture(64, 48);
  const Case cases[] = {
      {"an error page", {200, "<html><body>Service unavailable</body></html>", false, 0}, 2, "no PNG or JPEG"},
      {"a picture with status 404", {404, jpeg, false, 0}, 2, "answered 404"},
      {"a picture with status 500", {500, jpeg, false, 0}, 2, "answered 500"},
      {"a picture cut short", {200, jpeg, true, 0}, 2, ""},
      {"a header claiming 50000 x 50000", {200, HugePNGHeader(50000), false, 0}, 1, "50000 x 50000"},
      {"a header claiming 4000 x 4000 in a few bytes", {200, HugePNGHeader(4000), false, 0}, 1, "4000 x 4000"},
  };
  for (const Case& c : cases) {
    // The server counts over all cases, so each one looks at the difference. The huge headers are
    // expected to cost one request: the size was read and refused, and asking again would bring
    // the same picture.
    const int before = fServer.Requests();
    Serve(c.answer);
    RGBAImage picture;
    EXPECT_FALSE(Fetch(picture)) << c.what;
    EXPECT_TRUE(picture.IsEmpty()) << c.what;
    EXPECT_EQ(fServer.Requests() - before, c.requests) << c.what;
    EXPECT_NE(TDudiPlugin::GetLastSurveyFailure().find(c.reason), std::string::npos)
        << c.what << ": " << TDudiPlugin::GetLastSurveyFailure();
  }
}

TEST_F(SurveyPictures, WithoutAConnectionNothingIsFetched) {
  Serve({200, JPEGPicture(16, 16), false, 0});
  testsupport::DisconnectInternet();
  RGBAImage picture;
  EXPECT_FALSE(Fetch(picture));
  // A count of zero shows that the connection is checked before anything is asked, not that a
  // request was made and failed.
  EXPECT_EQ(fServer.Requests(), 0);
}

TEST_F(SurveyPictures, OnlyWebAddressesAreFetchedOrOpened) {
  // A template of another scheme: nothing is opened or fetched.
  std::ofstream(fResources->Path() / "strings" / "10067.txt") << "file:///etc/passwd?_r_\n";
  SetResourcesFolder(fResources->Path().string());
  Serve({200, JPEGPicture(16, 16), false, 0});
  RGBAImage picture;
  EXPECT_FALSE(Fetch(picture));
  EXPECT_EQ(fServer.Requests(), 0);
  // This overload takes the place and field itself and needs no scene, so the template's scheme is
  // the only thing left to stop it.
  TDudiPlugin::OpenDigitalSkySurveySite(nullptr, 0, nullptr, 0.01, 0.01);
  EXPECT_TRUE(gOpened.empty());
  LStr255 url;
  EXPECT_FALSE(TDudiPlugin::BuildDigitalSkySurveyURL(0, TPolar(), 0.01, 0.01, false, url));
}

// ---------------------------------------------------------------- the remote telescope

TEST_F(OnlineImages, TheRemoteTelescopeRequestCarriesTheViewsFieldAndDates) {
  Aim(202.4696, 47.1952, 0.01);
  // Replaces the field that Aim set, so that width and height differ by a factor of two and a swap
  // of the two would show.
  fScene->GetProjector()->SetFieldOfView(0.02, 0.01, false);
  double width = 0.0, height = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, height, true);
  fSituation->GetTime()->SetFlowState(kFlowForward);
  ASSERT_TRUE(Enabled(kRemoteTelescopeCommand));
  ASSERT_TRUE(fScene->ObeyCommand(kRemoteTelescopeCommand, nullptr));
  ASSERT_EQ(gOpened.size(), 1u);
  const std::string url = gOpened[0];
  EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowStopped);
  // "jd" is the moment of the situation, while "now" is the real current time; the test has to
  // allow "now" a little slack, as the clock runs on between building the address and reading it.
  EXPECT_EQ(Argument(url, "jd"), "2451545.000000") << url;
  EXPECT_NEAR(std::stod(Argument(url, "now")), TPlanetLocation::GetCurrentGMT(), 0.01) << url;
  // 3437.746770784939 is the number of arcminutes in a radian, 180 x 60 / pi.
  EXPECT_EQ(Argument(url, "h"), Text(LStr255(height * 3437.746770784939, 1, 2))) << url;
  EXPECT_EQ(Argument(url, "w"), Text(LStr255(width * 3437.746770784939, 1, 2))) << url;
  EXPECT_NEAR(std::stod(Argument(url, "ra")), 202.4696, 1e-6) << url;
  EXPECT_NEAR(std::stod(Argument(url, "dec")), 47.1952, 1e-6) << url;
  // Nothing selected: the request is for the view's centre, and the object's fields go
  // empty, never as their placeholders.
  for (const char* field : {"type", "size", "mag", "cat", "name"}) EXPECT_EQ(Argument(url, field), "") << field;
  EXPECT_EQ(url.find("_t_"), std::string::npos) << url;
  // Nothing of the observer's place goes out.
  EXPECT_EQ(url.find("40.0"), std::string::npos) << url;
}

TEST_F(OnlineImages, TheRemoteTelescopeFieldIsSentInArcminutesWithTwoDecimals) {
  LStr255 url;
  fScene->GetProjector()->SetFieldOfView(0.02, 0.015, false);
  ASSERT_TRUE(TDudiPlugin::BuildRemoteTelescopeURL(fScene, url));
  double width = 0.0, height = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, height, true);
  // The formatting itself: 0.01 rad is 34.38', 0.02 rad 68.75'.
  EXPECT_EQ(Text(LStr255(0.01 * 3437.746770784939, 1, 2)), "34.38");
  EXPECT_EQ(Text(LStr255(0.02 * 3437.746770784939, 1, 2)), "68.75");
  // Half of the last decimal sent, the most that rounding to two places can change the value.
  EXPECT_NEAR(std::stod(Argument(Text(url), "w")), width * 3437.746770784939, 0.005);
}

TEST_F(OnlineImages, OneSelectedObjectIsSentWithItsPlaceKindSizeBrightnessAndNames) {
  struct Case {
    double size, magnitude;
    const char* sentSize;
    const char* sentMagnitude;
  };
  // An object without a known size or brightness still fills its fields, with 0.00 and 999.0; the
  // fields only go empty when no single object is selected.
  const Case cases[] = {{11.2 * kArcminute, 8.4, "11.20", "8.4"}, {kNoAngularSize, kNoMagnitude, "0.00", "999.0"}};
  // The view looks far away from the object, so the right ascension and declination in the address
  // show which of the two was sent.
  Aim(10.0, -20.0, 30 * kArcminute);
  for (const Case& c : cases) {
    PlacedObject m51("Whirlpool Galaxy#51", TPolar(202.4696 * kRadiansPerDegree, 47.1952 * kRadiansPerDegree, 1.0), c.size, c.magnitude);
    fSituation->SetSelected(&m51);
    ASSERT_NE(fSituation->GetSelected(), nullptr);
    LStr255 url;
    ASSERT_TRUE(TDudiPlugin::BuildRemoteTelescopeURL(fScene, url));
    const std::string text = Text(url);
    EXPECT_EQ(Argument(text, "ra"), "202.469600") << text;
    EXPECT_EQ(Argument(text, "dec"), "47.195200") << text;
    EXPECT_EQ(Argument(text, "type"), "GxSp") << text;
    EXPECT_EQ(Argument(text, "size"), c.sentSize) << text;
    EXPECT_EQ(Argument(text, "mag"), c.sentMagnitude) << text;
    EXPECT_EQ(Argument(text, "cat"), "NGC%205194") << text;
    EXPECT_EQ(Argument(text, "name"), "Whirlpool%20Galaxy") << text;
  }
  // Two selected objects count as none: the view's centre goes, the object's fields are empty.
  PlacedObject m101("M 101#101", TPolar(210.8 * kRadiansPerDegree, 54.35 * kRadiansPerDegree, 1.0), 0.0, 7.9);
  // With a second object added, GetSelected gives null, and that is what makes the request fall
  // back to the view's centre.
  fSituation->AddSelection(&m101, false, true);
  ASSERT_EQ(fSituation->GetSelected(), nullptr);
  LStr255 url;
  ASSERT_TRUE(TDudiPlugin::BuildRemoteTelescopeURL(fScene, url));
  EXPECT_NEAR(std::stod(Argument(Text(url), "ra")), 10.0, 1e-6) << Text(url);
  EXPECT_NEAR(std::stod(Argument(Text(url), "dec")), -20.0, 1e-6) << Text(url);
  EXPECT_EQ(Argument(Text(url), "size"), "");
}

TEST_F(OnlineImages, AnObjectsNameCannotChangeWhatTheRequestSays) {
  // A user's body may be named anything: text that looks like a later placeholder or like
  // the address's own separators stays inside the name's value.
  Aim(10.0, -20.0, 30 * kArcminute);
  PlacedObject odd("_r_&ra=0&_d_#7", TPolar(202.4696 * kRadiansPerDegree, 47.1952 * kRadiansPerDegree, 1.0), 0.0, 8.0);
  fSituation->SetSelected(&odd);
  ASSERT_TRUE(fScene->ObeyCommand(kRemoteTelescopeCommand, nullptr));
  ASSERT_EQ(gOpened.size(), 1u);
  const std::string url = gOpened[0];
  // If the name were put in before the coordinates and then searched again, its "_r_" would
  // swallow the right ascension; unencoded, its "&ra=0" would add a second one. The expected name
  // keeps the underscores but has %26 and %3D for the separators.
  EXPECT_EQ(Argument(url, "ra"), "202.469600") << url;
  EXPECT_EQ(Argument(url, "dec"), "47.195200") << url;
  EXPECT_EQ(Argument(url, "name"), "_r_%26ra%3D0%26_d_") << url;

  // A long name (200 Mac Roman "é", six bytes each when encoded) is shortened to fit the
  // address, by whole escapes, and the fields before and after it stay whole.
  PlacedObject accents(std::string(200, '\x8E') + "#8", TPolar(202.4696 * kRadiansPerDegree, 47.1952 * kRadiansPerDegree, 1.0),
                       0.0, 8.0);
  fSituation->SetSelected(&accents);
  LStr255 text;
  ASSERT_TRUE(TDudiPlugin::BuildRemoteTelescopeURL(fScene, text));
  const std::string shortened = Text(text);
  // The address is built in an LStr255, which holds at most 255 characters; the full name alone
  // would need 200 x 6 = 1200.
  EXPECT_LE(shortened.size(), 255u);
  EXPECT_EQ(Argument(shortened, "ra"), "202.469600") << shortened;
  EXPECT_EQ(Argument(shortened, "cat"), "NGC%205194") << shortened;
  const std::string name = Argument(shortened, "name");
  ASSERT_FALSE(name.empty()) << shortened;
  // Each "é" becomes the six characters %C3%A9, so a length that divides by six means that no
  // escape was cut in the middle.
  EXPECT_EQ(name.size() % 6, 0u) << name;
  EXPECT_EQ(name.substr(0, 6), "%C3%A9") << name;
}

// Notes the address before reporting failure, so a test can see that opening was tried and how
// often.
bool RefuseToOpen(const std::string& url) {
  gOpened.push_back(url);
  return false;
}

TEST_F(OnlineImages, ABrowserThatDoesNotStartIsReportedWithTheAddress) {
  testsupport::ConnectInternet(&RefuseToOpen);
  Aim(202.4696, 47.1952, 0.01);
  ASSERT_TRUE(fScene->ObeyCommand(kRemoteTelescopeCommand, nullptr));
  ASSERT_EQ(gOpened.size(), 1u);
  // Exactly one alert, from list 10341, whose first item is the message.
  ASSERT_EQ(gAlerts.lists, std::vector<SInt16>{10341});
  EXPECT_EQ(gAlerts.messages[0], Text(LStr255(10341, 1)));
  // With a browser that starts, nothing is said.
  testsupport::ConnectInternet(&RecordOpened);
  gAlerts = Alerts();
  ASSERT_TRUE(fScene->ObeyCommand(kRemoteTelescopeCommand, nullptr));
  EXPECT_TRUE(gAlerts.lists.empty());
}

TEST_F(OnlineImages, OnlyAnObserverOnTheEarthBelow1000MetresGetsARequest) {
  struct Case {
    PlanetID planet;
    double elevation;
    bool request;
  };
  // The height limit is exclusive: 999.9 metres gets a request, 1000.0 does not. On the Moon even
  // elevation 0 is refused.
  const Case cases[] = {{kEarthID, 999.9, true}, {kEarthID, 1000.0, false}, {kMoonID, 0.0, false}};
  for (const Case& c : cases) {
    auto* location = new TPlanetLocation(c.planet);
    fSituation->SetLocation(location, false, false);
    location->SetElevationQuiet(c.elevation, false);
    gOpened.clear();
    fSituation->GetTime()->SetFlowState(kFlowForward);
    EXPECT_EQ(Enabled(kRemoteTelescopeCommand), c.request) << c.planet << " " << c.elevation;
    // Called directly as well, since the command is disabled in the refused cases. Time stops in
    // each of the three, with or without a request.
    TDudiPlugin::RequestRemoteTelescopeImage(fScene);
    EXPECT_EQ(gOpened.size(), c.request ? 1u : 0u) << c.planet << " " << c.elevation;
    EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowStopped);
  }
  // Without a connection nothing at all happens, not even the time stopping.
  testsupport::DisconnectInternet();
  // Set flowing again, because the last case left time stopped. The connection is thus checked
  // before time is touched, whereas planet and elevation only decide whether an address is opened.
  fSituation->GetTime()->SetFlowState(kFlowForward);
  TDudiPlugin::RequestRemoteTelescopeImage(fScene);
  EXPECT_EQ(fSituation->GetTime()->GetFlowState(), kFlowForward);
}

}  // namespace
}  // namespace enclosuretest
