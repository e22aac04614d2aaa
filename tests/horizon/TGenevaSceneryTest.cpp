// The built Geneva scenery against its source: at sample azimuths the skyline the program
// draws stands where Patrick Chevalley's horizon of Geneva (stellarium-data 0.22.2,
// landscapes/geneva/horizon_Geneve.txt: altitudes joined by straight lines, azimuths from
// the north through the east) says, once the scenery's refraction lowering on the Earth
// (the distance times the sine of 34') is applied, within 0.1 degrees. The default scenery
// reads to the far horizon alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonPict.h"
#include "horizon/THorizonProfile.h"
#include "tests/support/BuildFolders.h"

namespace fs = std::filesystem;

namespace {

struct Vertex {
  double azimuth, altitude;
};

std::vector<Vertex> SourcePolygon() {
  std::ifstream in(testsupport::SourcesFolder() +
                   "/stellarium-sceneries/usr/share/stellarium/landscapes/geneva/horizon_Geneve.txt");
  std::vector<Vertex> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Vertex v{};
    if (fields >> v.azimuth >> v.altitude) out.push_back(v);
  }
  return out;
}

TEST(GenevaScenery, TheSkylineStandsWhereTheSourceSaysLoweredByRefraction) {
  const fs::path file = fs::path(testsupport::BuiltDataFolder()) / "Sceneries" / "Geneva.txt";
  const std::vector<Vertex> polygon = SourcePolygon();
  if (!fs::exists(file) || polygon.empty()) GTEST_SKIP() << "data folder not built (target corvantis_data)";
  const LFile scenery(file.string());
  T3DHorizonDrawer drawer(&scenery);
  ASSERT_TRUE(drawer.ReadOK());
  drawer.SetObserverForTesting(0.0, true);
  THorizonProfile* skyline = nullptr;
  for (THorizonElement* element : drawer.GetElements())
    if (auto* profile = dynamic_cast<THorizonProfile*>(element)) skyline = profile;
  ASSERT_NE(skyline, nullptr);
  const double distance = skyline->GetDistance(&drawer);

  // The samples: every vertex of the source and three points along every straight piece, where
  // the source's pieces follow each other (it lists 220 before 218: the pieces that turn
  // back there are no function of azimuth and are left out).
  struct Sample {
    double sourceAzimuth, altitude;
  };
  std::vector<Sample> samples;
  for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
    const Vertex& a = polygon[i];
    const Vertex& b = polygon[i + 1];
    const bool turnsBack = i + 2 < polygon.size() && polygon[i + 2].azimuth < b.azimuth;
    if (b.azimuth <= a.azimuth || turnsBack || (i > 0 && a.azimuth < polygon[i - 1].azimuth)) continue;
    samples.push_back({a.azimuth, a.altitude});
    for (double f : {0.25, 0.5, 0.7})
      samples.push_back({a.azimuth + f * (b.azimuth - a.azimuth), a.altitude + f * (b.altitude - a.altitude)});
  }
  ASSERT_GT(samples.size(), 60u);
  double worst = 0.0;
  for (const Sample& s : samples) {
    // This program's azimuths grow towards the west.
    const double azimuth = std::fmod(360.0 - s.sourceAzimuth, 360.0);
    TCartesian direction;
    drawer.NodeToAltAz(azimuth, distance, skyline->AzimuthToElevation(azimuth), direction);
    const double drawn = std::asin(direction.z) / kRadiansPerDegree;
    const double expected = std::atan(std::tan(s.altitude * kRadiansPerDegree) - T3DHorizonDrawer::kRefractionSlope) / kRadiansPerDegree;
    EXPECT_NEAR(drawn, expected, 0.1) << "source azimuth " << s.sourceAzimuth;
    worst = std::max(worst, std::fabs(drawn - expected));
    // And the direction's azimuth is the sample's.
    const double drawnAzimuth = std::fmod(std::atan2(direction.y, direction.x) / kRadiansPerDegree + 360.0, 360.0);
    EXPECT_NEAR(std::fmod(drawnAzimuth - azimuth + 540.0, 360.0) - 180.0, 0.0, 1e-9);
  }
  std::printf("  Geneva skyline: %zu samples, worst %.4f degrees from the source\n", samples.size(), worst);
  // Trees, a house and a cloud stand in it.
  long pictures = 0;
  for (THorizonElement* element : drawer.GetElements()) pictures += dynamic_cast<THorizonPict*>(element) != nullptr;
  EXPECT_GE(pictures, 4);
  // The default scenery is the far horizon alone.
  const LFile empty((fs::path(testsupport::BuiltDataFolder()) / "Sceneries" / "Default.txt").string());
  T3DHorizonDrawer defaultScenery(&empty);
  EXPECT_TRUE(defaultScenery.ReadOK());
  EXPECT_TRUE(defaultScenery.GetElements().empty());
}

}  // namespace
