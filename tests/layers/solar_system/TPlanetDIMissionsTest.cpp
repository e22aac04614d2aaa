// The space missions of the data folder's mission folder: which files become missions, in
// which order, named how, and a mission whose body cannot be made left out on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlanetFileFixture.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetDI.h"
#include "platform/LException.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A data interface whose missions named "Broken" cannot be made.
class BreakingMissions : public TPlanetDI {
 protected:
  TStaticPlanet* NewSpaceMission(const std::string& path, const LStr255& name, bool multiFile) override {
    if (LStr255(name).CompareTo("Broken") == 0) Throw_(memFullErr);
    return TPlanetDI::NewSpaceMission(path, name, multiFile);
  }
};

class SpaceMissions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::unique_ptr<TStaticPlanet> sun(MakeBody(kSunID, 0, kSunType, "Sun", 0.0));
    std::unique_ptr<TStaticPlanet> earth(MakeBody(kEarthID, kSunID, kPlanetType, "Earth", 1.0));
    WriteBytes(fScratch.PathTo("Planets.ssd"), PlanetFileBytes(2, 1, {}, {{1, BodyBytes(*sun)}, {9, BodyBytes(*earth)}}));
    std::filesystem::create_directories(Missions());
  }
  std::string Missions() { return fScratch.PathTo("Space Missions"); }
  void Write(const std::string& relative, const std::string& text = "2451545.0 1 2 3\n2451546.0 4 5 6\n") {
    const std::filesystem::path path = std::filesystem::path(Missions()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The names of the Sun's children of type 8, in order.
  std::vector<std::string> MissionNames(TPlanetDI& data) {
    data.AddFile(OpenPlanetFile(fScratch.PathTo("Planets.ssd"), 1).release());
    data.ReadPlanetsFromDisk();
    std::vector<std::string> names;
    for (TFamilyObject* child : data.GetRootPlanet()->GetChildren()) {
      auto* body = static_cast<TStaticPlanet*>(child);
      if (body->GetPlanetType() != kSpaceMissionType) continue;
      const LStr255 name = body->GetEnglishName();
      names.emplace_back(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testsupport::ScratchFolder fScratch{"space-missions"};
  testsupport::ScopedEnv fData{"CORVANTIS_DATA", fScratch.String()};
};

TEST_F(SpaceMissions, TrajectoryFilesAndMultiFileDescriptionsBecomeMissionsWhereTheyBelong) {
  Write("Roadster.xyz");                       // a single-file mission
  Write("Capital.XYZ");                        // extensions are compared exactly
  Write("Notes.txt");                          // a description directly in the folder: not looked at
  Write("Group/Loose.xyz");                    // a trajectory file in a group folder: not looked at
  Write("Group/Station/Station.txt", "trajectoryFile=leg.pos\n");
  Write("Group/Station/leg.pos");
  Write("Group/Station/Second.txt", "trajectoryFile=leg.pos\n");
  TPlanetDI data;
  EXPECT_EQ(MissionNames(data), (std::vector<std::string>{"Roadster", "Second", "Station"}));
  LStr255 station("Station");
  auto* mission = dynamic_cast<TStaticXYZPlanet*>(data.GetRootPlanet()->FindByNameAndType(station, kSpaceMissionType));
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->fSamples.size(), 2u);
  EXPECT_EQ(mission->GetOrbitSegmentName(1), "leg");
  EXPECT_EQ(mission->GetParent(), data.GetRootPlanet());
}

TEST_F(SpaceMissions, AMissionThatCannotBeMadeIsLeftOutAndTheOthersAreRead) {
  Write("Broken.xyz");
  Write("Fine.xyz");
  Write("Group/Other/Other.txt", "trajectoryFile=leg.pos\n");
  Write("Group/Other/leg.pos");
  BreakingMissions data;
  EXPECT_EQ(MissionNames(data), (std::vector<std::string>{"Fine", "Other"}));
  ASSERT_EQ(data.GetCatalogueProblems().size(), 1u);
  EXPECT_NE(data.GetCatalogueProblems()[0].find("Broken.xyz"), std::string::npos);
}

TEST_F(SpaceMissions, WithoutTheFolderNothingIsRead) {
  std::filesystem::remove_all(Missions());
  TPlanetDI data;
  EXPECT_TRUE(MissionNames(data).empty());
}

}  // namespace
