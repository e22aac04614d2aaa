// The info lines against references nobody here wrote: for observers at Greenwich, Sydney,
// Reykjavik and Quito, at several instants and gazes, the universal time, Julian date and
// local sidereal time on screen agree with the IAU SOFA routines, and the gaze's J2000 right
// ascension and declination with SOFA's frames and PyEphem's observer, to the precision the
// lines show (tests/fixtures/scene/info/make_info_reference.py). The sky is the real one:
// the built data folder's planets, read through the registry as at start.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/background/TInfoOptions.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/scene/info/InfoLayerFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

using infotest::RecordingInfoLayer;
using infotest::RecordingInfoLH;

struct Reference {
  std::string place;
  double latitude, longitude, elevation;  // degrees (geodetic, east positive), metres
  double julianDateUT;
  double altitude, azimuth;  // the gaze, degrees; azimuth from the north through the east
  int year, month, day, hour, minute, second;
  double siderealHours, raHours, decDegrees;
};

std::vector<Reference> LoadReferences() {
  std::vector<Reference> out;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/info/info_reference.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() < 16) continue;
    out.push_back({f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]),
                   std::stod(f[6]), std::stoi(f[7]), std::stoi(f[8]), std::stoi(f[9]), std::stoi(f[10]),
                   std::stoi(f[11]), std::stoi(f[12]), std::stod(f[13]), std::stod(f[14]), std::stod(f[15])});
  }
  return out;
}

// The unsigned numbers of a text, in order ("2025-12-21" gives 2025, 12, 21).
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    out.push_back(std::stod(text.substr(i, end - i)));
    i = end;
  }
  return out;
}

// Degrees (or hours) from "d m.mmm" or "d m s.s" parts, negative when a minus sign comes
// before the first digit.
double Sexagesimal(const std::string& text) {
  const std::vector<double> n = Numbers(text);
  double value = 0.0, unit = 1.0;
  for (double part : n) {
    value += part / unit;
    unit *= 60.0;
  }
  const std::size_t digit = text.find_first_of("0123456789");
  const bool negative = text.substr(0, digit).find('-') != std::string::npos;
  return negative ? -value : value;
}

TCartesian LocalDirection(double altitudeDegrees, double azimuthDegrees) {
  const double alt = altitudeDegrees * kRadiansPerDegree, az = azimuthDegrees * kRadiansPerDegree;
  return TCartesian(std::cos(alt) * std::cos(az), -std::cos(alt) * std::sin(az), std::sin(alt));
}

class InfoLinesAgainstReferences : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (!testsupport::PlanetsDataFolder::IsBuilt()) return;
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
    fPlanets->Install();
    TInfoLH* info = NewInfoHandler();
    info->FactoryDefaultPrefs();
    fRegistry->AddLayerHandler(info);
    fReady = true;
  }
  void TearDown() override {
    SceneTest::TearDown();
    if (fPlanets) fPlanets->Finish();
  }

  virtual TInfoLH* NewInfoHandler() { return new RecordingInfoLH(); }

  // A situation whose observer stands at the place, and its scene.
  TScene* SceneAt(const Reference& r, SInt16 width = 400, SInt16 height = 300) {
    TSituation* situation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    location->SetLongitude(r.longitude * kRadiansPerDegree, false, true, false);
    location->SetLatitude(r.latitude * kRadiansPerDegree, true, false);
    location->SetElevationQuiet(r.elevation, false);
    situation->SetLocation(location, false, false);
    TScene* scene = NewScene(situation, width, height);
    situation->GetTime()->SetJulianDate(r.julianDateUT);
    scene->GetProjector()->SetGazeVector(kLocalCoordinates, LocalDirection(r.altitude, r.azimuth), false);
    return scene;
  }

  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
};

TEST_F(InfoLinesAgainstReferences, TimesAndGazeAgreeWithSofaAndPyEphemToTheShownPrecision) {
  if (!fReady) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  const std::vector<Reference> references = LoadReferences();
  ASSERT_GE(references.size(), 6u);
  for (const Reference& r : references) {
    SCOPED_TRACE(r.place + " at JD " + std::to_string(r.julianDateUT));
    TScene* scene = SceneAt(r);
    TSituation* situation = scene->GetSituation();
    scene->Draw(nullptr);

    auto* layer = dynamic_cast<RecordingInfoLayer*>(situation->FindLayer(kInfoLayerID));
    ASSERT_NE(layer, nullptr);
    TInfoOptions* options = layer->GetInfoOptions();
    options->UseFactoryDefaults();
    options->fShowSiderealTime = options->fShowUniversalTime = options->fShowJulianDate = true;
    options->fShowRADec = options->fShowAltAz = true;
    options->fCorner = kInfoTopLeft;
    layer->Clear();
    layer->DrawLayer(scene, VRect(), 1);
    ASSERT_EQ(layer->fTexts.size(), 5u);
    const std::string& lst = layer->fTexts[0].text;
    const std::string& ut = layer->fTexts[1].text;
    const std::string& jd = layer->fTexts[2].text;
    const std::string& radec = layer->fTexts[3].text;
    const std::string& altaz = layer->fTexts[4].text;
    std::printf("  %-10s %s | %s | %s | %s | %s\n", r.place.c_str(), lst.c_str(), ut.c_str(), jd.c_str(),
                radec.c_str(), altaz.c_str());

    // Universal time to the second, Julian date to its 5 decimals.
    const std::vector<double> civil = Numbers(ut);
    ASSERT_GE(civil.size(), 6u) << ut;
    EXPECT_EQ(std::vector<double>(civil.begin(), civil.begin() + 6),
              (std::vector<double>{double(r.year), double(r.month), double(r.day), double(r.hour), double(r.minute),
                                   double(r.second)}))
        << ut;
    ASSERT_FALSE(Numbers(jd).empty()) << jd;
    EXPECT_NEAR(Numbers(jd)[0], r.julianDateUT, 0.000006) << jd;

    // Sidereal time shown to a tenth of a second.
    const double shownLST = Sexagesimal(lst);
    EXPECT_NEAR(std::remainder(shownLST - r.siderealHours, 24.0), 0.0, 0.15 / 3600.0) << lst;

    // Right ascension and declination shown to a thousandth of a minute.
    const std::size_t dec = radec.find("Dec");
    ASSERT_NE(dec, std::string::npos) << radec;
    const double shownRA = Sexagesimal(radec.substr(0, dec));
    const double shownDec = Sexagesimal(radec.substr(dec));
    EXPECT_NEAR(std::remainder(shownRA - r.raHours, 24.0), 0.0, 0.0015 / 60.0) << radec;
    EXPECT_NEAR(shownDec, r.decDegrees, 0.0015 / 60.0) << radec;

    // The gaze as aimed, from the north through the east.
    const std::size_t compass = altaz.find('(');
    const std::size_t altitude = altaz.find("altitude");
    ASSERT_NE(compass, std::string::npos) << altaz;
    ASSERT_NE(altitude, std::string::npos) << altaz;
    EXPECT_NEAR(std::remainder(Sexagesimal(altaz.substr(0, compass)) - r.azimuth, 360.0), 0.0, 0.0015 / 60.0) << altaz;
    EXPECT_NEAR(Sexagesimal(altaz.substr(altitude)), r.altitude, 0.0015 / 60.0) << altaz;
  }
}

// The sky view's own rows of date and gaze against references nobody here wrote
// (tests/fixtures/scene/atoms/make_scene_atoms_reference.py): the Julian date, delta T and the
// gaze's right ascension and declination of date from SOFA and PyEphem, to the precision the
// texts show, and the azimuth and altitude as aimed.
TEST_F(InfoLinesAgainstReferences, TheScenesRowsOfDateAndGazeAgreeWithSofaAndPyEphem) {
  if (!fReady) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  struct Row {
    std::string place;
    double latitude, longitude, elevation, julianDateUT, altitude, azimuth;
    double deltaTPyEphem, ttMinusUTC, raHours, decDegrees;
  };
  std::vector<Row> rows;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/atoms/scene_atoms_reference.csv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() < 11) continue;
    rows.push_back({f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]),
                    std::stod(f[6]), std::stod(f[7]), std::stod(f[8]), std::stod(f[9]), std::stod(f[10])});
  }
  ASSERT_GE(rows.size(), 5u);
  auto descriptor = [](TScene* scene, UInt32 type) {
    LStr255 text;
    scene->GetAtomDescriptor(type, text, true);
    return ToStdString(text);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.place + " at JD " + std::to_string(row.julianDateUT));
    Reference r{};
    r.place = row.place;
    r.latitude = row.latitude;
    r.longitude = row.longitude;
    r.elevation = row.elevation;
    r.julianDateUT = row.julianDateUT;
    r.altitude = row.altitude;
    r.azimuth = row.azimuth;
    TScene* scene = SceneAt(r);
    scene->Draw(nullptr);

    EXPECT_NEAR(Numbers(descriptor(scene, TScene::kJulianDateAtom)).at(0), row.julianDateUT, 0.000006);

    // Delta T is the time's own, to the tenth of a second shown; the program's model
    // (Espenak and Meeus) keeps within a second and a half of PyEphem's and of the
    // measured value up to 2016, and runs ahead of the measured value by up to six seconds
    // later, as the expression extrapolates.
    const std::string deltaT = descriptor(scene, TScene::kDeltaTAtom);
    const double shownDeltaT = Numbers(deltaT).at(0);
    EXPECT_NEAR(shownDeltaT, scene->GetSituation()->GetTime()->GetDeltaT() * 86400.0, 0.05) << deltaT;
    EXPECT_NEAR(shownDeltaT, row.deltaTPyEphem, 1.5) << deltaT;
    EXPECT_NEAR(shownDeltaT, row.ttMinusUTC, row.julianDateUT < 2457754.5 ? 1.5 : 6.0) << deltaT;

    const std::string ra = descriptor(scene, TScene::kGazeRightAscensionAtom);
    const std::string dec = descriptor(scene, TScene::kGazeDeclinationAtom);
    EXPECT_NEAR(std::remainder(Sexagesimal(ra) - row.raHours, 24.0), 0.0, 0.0015 / 60.0) << ra;
    EXPECT_NEAR(Sexagesimal(dec), row.decDegrees, 0.0015 / 60.0) << dec;

    const std::string azimuth = descriptor(scene, TScene::kGazeAzimuthAtom);
    const std::string altitude = descriptor(scene, TScene::kGazeAltitudeAtom);
    EXPECT_NEAR(std::remainder(Numbers(azimuth).at(0) - row.azimuth, 360.0), 0.0, 0.5) << azimuth;
    EXPECT_NEAR(Numbers(altitude).at(0), row.altitude, 0.5) << altitude;
  }
}

// The frame timer: every line, both indicators and the blurb on, drawn by the real layer
// (text through the drawing interface) in a 1024 x 768 view; prints the layer's share of the
// frame. Nothing is asserted about the times.
class InfoLayerFrameTimer : public InfoLinesAgainstReferences {
 protected:
  TInfoLH* NewInfoHandler() override { return new TInfoLH(); }
};

TEST_F(InfoLayerFrameTimer, EveryLineOn) {
  if (!fReady) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  const std::vector<Reference> references = LoadReferences();
  ASSERT_FALSE(references.empty());
  TScene* scene = SceneAt(references[0], 1024, 768);
  auto* layer = dynamic_cast<TInfoLayer*>(scene->GetSituation()->FindLayer(kInfoLayerID));
  ASSERT_NE(layer, nullptr);
  TInfoOptions* options = layer->GetInfoOptions();
  options->UseFactoryDefaults();
  options->fShowOnlyWhileScrolling = false;
  options->fShowLocation = options->fShowLocationAltitude = options->fShowLocalTime = true;
  options->fShowSiderealTime = options->fShowUniversalTime = options->fShowJulianDate = true;
  options->fShowDistances = options->fShowRADec = options->fShowAltAz = options->fShowFieldOfView = true;
  options->fShowLimitingMagnitude = options->fShowAxisIndicator = options->fShowCompass = true;
  options->fShowBlurb = true;
  options->SetBlurb("Frame timer\rEvery line on");
  constexpr int kFrames = 60;
  double frameMs = 0.0, infoMs = 0.0;
  for (int frame = 0; frame < kFrames + 5; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    scene->Draw(nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (frame < 5) continue;  // the first frames load textures and fonts
    frameMs += ms;
    infoMs += layer->GetDrawTime();
  }
  std::printf("  info layer, every line on, 1024 x 768: frame %.2f ms, info layer %.3f ms (%.1f%% of the frame)\n",
              frameMs / kFrames, infoMs / kFrames, 100.0 * infoMs / frameMs);
}

}  // namespace
}  // namespace scenetest
