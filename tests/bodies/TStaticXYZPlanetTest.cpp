// Space missions: the definition files' parser, the mission's span, segments, colour
// overrides and events, and its positions interpolated between the samples, with the
// segment switches kept in streams and value lists.

#include "bodies/TStaticXYZPlanet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/ScratchFolder.h"
#include "time/TTime.h"

namespace {

constexpr double kKm = 6.68458712405579e-9;  // AU per kilometre

class MissionFiles : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(fScratch.PathTo(name), std::ios::binary) << text;
    return fScratch.PathTo(name);
  }
  std::unique_ptr<TStaticXYZPlanet> Mission(const std::string& name, const std::string& text, bool multi = false) {
    return std::make_unique<TStaticXYZPlanet>(Write(name, text).c_str(), LStr255("Craft"), multi);
  }
  static double T(double jd) { return TStaticXYZPlanet::TimeOfJulianDate(jd); }

  testsupport::ScratchFolder fScratch{"missions"};
};

TEST_F(MissionFiles, PositionLinesBecomeSamplesAndOtherLinesVanish) {
  auto m = Mission("craft.xyz",
                   "# a comment\n"
                   "\n"
                   "JD X Y Z\n"                                 // a header: its first token reads as 0
                   "2451545.0 1000 -2000 3000\n"
                   "2451546.0\t10 20 30 # the second\n"
                   " lifetime=infinite\n"                     // leading blank: no key, and no number
                   "2451547.0 1 2\n"                            // too few coordinates
                   "2451548.0 7 8 9#glued comment\n");
  ASSERT_EQ(m->fSamples.size(), 3u);
  EXPECT_DOUBLE_EQ(m->fSamples[0].fX, 1000 * kKm);
  EXPECT_DOUBLE_EQ(m->fSamples[0].fY, -2000 * kKm);
  EXPECT_DOUBLE_EQ(m->fSamples[1].fZ, 30 * kKm);
  EXPECT_DOUBLE_EQ(m->fSamples[2].fZ, 9 * kKm);
  EXPECT_DOUBLE_EQ(m->fSamples[0].fTime, T(2451545.0));
  EXPECT_FALSE(m->fInfiniteLifetime);
  EXPECT_EQ(m->fStartTime, m->fSamples.front().fTime);
  EXPECT_EQ(m->fEndTime, m->fSamples.back().fTime);
  ASSERT_EQ(m->GetNumberOfOrbitSegments(), 1u);
  EXPECT_EQ(m->GetOrbitSegmentName(1), "craft");
  EXPECT_EQ(m->GetPlanetType(), kSpaceMissionType);
  EXPECT_EQ(m->GetParentID(), kSunID);
}

TEST_F(MissionFiles, SettingsLinesFollowTheirKeys) {
  struct Case {
    const char* line;
    std::function<void(const TStaticXYZPlanet&)> check;
  };
  const Case kCases[] = {
      {"lifetime=infinite", [](auto& m) { EXPECT_TRUE(m.fInfiniteLifetime); }},
      {"lifetime=Infinite", [](auto& m) { EXPECT_FALSE(m.fInfiniteLifetime); }},
      // The value keeps its leading blanks: " infinite" is not "infinite".
      {"lifetime = infinite", [](auto& m) { EXPECT_FALSE(m.fInfiniteLifetime); }},
      {"coordinateReferencePlanet=Earth,GEO",
       [](auto& m) { EXPECT_EQ(m.GetParentID(), kEarthID); EXPECT_TRUE(m.fPlanetCentric); EXPECT_TRUE(m.fGeoFrame); }},
      {"coordinateReferencePlanet=earth, geo",
       [](auto& m) { EXPECT_EQ(m.GetParentID(), kEarthID); EXPECT_FALSE(m.fGeoFrame); }},
      {"coordinateReferencePlanet=moon", [](auto& m) { EXPECT_EQ(m.GetParentID(), kMoonID); EXPECT_TRUE(m.fPlanetCentric); }},
      {"coordinateReferencePlanet=pluto", [](auto& m) { EXPECT_EQ(m.GetParentID(), 0); EXPECT_FALSE(m.fPlanetCentric); }},
      {"preLaunchPlanet=Earth", [](auto& m) { EXPECT_EQ(m.fPreLaunchPlanet, "Earth"); }},
      {"preLaunchCoords=28.5, -80.6",
       [](auto& m) { EXPECT_NEAR(m.fPreLaunchCoords.theta, 28.5 * M_PI / 180, 1e-15); EXPECT_NEAR(m.fPreLaunchCoords.phi, -80.6 * M_PI / 180, 1e-15); }},
      {"postOrbitCoords=10", [](auto& m) { EXPECT_NEAR(m.fPostOrbitCoords.theta, 10 * M_PI / 180, 1e-15); EXPECT_EQ(m.fPostOrbitCoords.phi, 0.0); }},
      {"launchTime=2451545.5", [](auto& m) { EXPECT_DOUBLE_EQ(m.fLaunchTime, T(2451545.5)); }},
      {"modelName=probe", [](auto& m) { EXPECT_EQ(m.fModelDefinitions.at(1).fModelName, "probe"); }},
      {"modelName12=probe", [](auto& m) { EXPECT_EQ(m.fModelDefinitions.count(12), 1u); }},
      {"modelOrientation=Forward", [](auto& m) { EXPECT_EQ(m.fModelDefinitions.at(1).fOrientation, 1); }},
      {"modelOrientation=forward,geo", [](auto& m) { EXPECT_EQ(m.fModelDefinitions.at(1).fOrientation, 2); }},
      {"modelOrientation=backward", [](auto& m) { EXPECT_EQ(m.fModelDefinitions.at(1).fOrientation, 3); }},
      {"modelOrientation=Nowhere,up", [](auto& m) { EXPECT_EQ(m.fModelDefinitions.at(1).fOrientation, 5); EXPECT_EQ(m.fModelDefinitions.at(1).fTargetPlanet, 0); }},
      {"modelOrientation=Nowhere", [](auto& m) { EXPECT_EQ(m.fModelDefinitions.at(1).fOrientation, 6); }},
      {"modelOrientation=Nowhere,tangent", [](auto& m) { EXPECT_EQ(m.fModelDefinitions.at(1).fOrientation, 7); }},
      {"event=2451546.0,  Burn", [](auto& m) { ASSERT_EQ(m.fEvents.size(), 1u); EXPECT_EQ(m.fEvents.begin()->second, "  Burn"); }},
      {"event=2451546.0 Burn", [](auto& m) { EXPECT_TRUE(m.fEvents.empty()); }},
      {"event=-5,Burn", [](auto& m) { EXPECT_TRUE(m.fEvents.empty()); }},
      {"orbitColor=(1, 0.5, 0) 2451546.0",
       [](auto& m) {
         ASSERT_EQ(m.fOrbitColorOverrides.size(), 1u);
         EXPECT_DOUBLE_EQ(m.fOrbitColorOverrides.begin()->first, T(2451546.0));
         const RGBColor c = m.fOrbitColorOverrides.begin()->second;
         EXPECT_EQ(c.red, 65535);
         EXPECT_EQ(c.green, 32767);
         EXPECT_EQ(c.blue, 0);
       }},
      {"orbitColor=[0 0 1] start", [](auto& m) { EXPECT_EQ(m.fOrbitColorOverrides.begin()->first, kTrajectoryStartMarker); }},
      {"orbitColor={0.2, 0.2, 0.2", [](auto& m) { EXPECT_EQ(m.fOrbitColorOverrides.begin()->first, 0.0); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    auto m = Mission("settings.xyz", std::string(c.line) + "\n2451545.0 1 2 3\n2451547.0 4 5 6\n");
    c.check(*m);
    EXPECT_EQ(m->fSamples.size(), 2u);
  }
}

TEST_F(MissionFiles, AMultiFileDefinitionReadsItsTrajectoryFilesAsSegments) {
  Write("ascent.pos", "2451545.0 1 1 1\n2451545.5 2 2 2\n");
  Write("cruise.pos", "2451546.0 3 3 3\n2451547.0 4 4 4\n2451548.0 5 5 5\n");
  Write("again.pos", "2451549.0 6 6 6\n");
  auto m = Mission("Craft.txt",
                   "# main file\n"
                   "trajectoryFile=ascent.pos\n"
                   "trajectoryFile2=cruise.pos\n"
                   "trajectoryFile3=missing.pos\n"
                   "2451550.0 9 9 9\n"  // a main file supplies no positions
                   "modelName=first\n"
                   "modelEndTime=2451546.0\n"
                   "modelName2=second\n"
                   "modelEndTime2=end\n",
                   true);
  ASSERT_EQ(m->fSamples.size(), 5u);
  EXPECT_EQ(m->GetNumberOfOrbitSegments(), 2u);
  EXPECT_EQ(m->GetOrbitSegmentName(2), "cruise");
  std::uint32_t first = 0, last = 0;
  ASSERT_TRUE(m->GetOrbitPointIndexExtents(2, first, last));
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(last, 4u);
  ASSERT_TRUE(m->GetOrbitPointIndexExtents(0, first, last));  // the whole trajectory
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 4u);
  EXPECT_EQ(m->GetOrbitSegmentIndexFromName("cruise"), 2u);
  EXPECT_EQ(m->GetOrbitSegmentIndexFromName("cruis"), 0u);
  // Model 2 starts where model 1 ends and ends with the trajectory.
  EXPECT_DOUBLE_EQ(m->fModelDefinitions.at(2).fStartTime, T(2451546.0));
  EXPECT_DOUBLE_EQ(m->fModelDefinitions.at(2).fEndTime, m->fEndTime);
  EXPECT_EQ(m->fDefinitionFolder, fScratch.PathTo(""));
}

TEST_F(MissionFiles, SpansColoursAndEventsAnswerAtTheirBoundaries) {
  auto empty = Mission("empty.xyz", "# nothing\n");
  EXPECT_TRUE(empty->IsTimeValid(0.0));
  EXPECT_FALSE(empty->IsTimeValid(1e-9));

  auto m = Mission("span.xyz", "2451545.0 1 2 3\n2451546.0 4 5 6\n");
  EXPECT_TRUE(m->IsTimeValid(m->fStartTime));
  EXPECT_TRUE(m->IsTimeValid(m->fEndTime));
  EXPECT_FALSE(m->IsTimeValid(m->fEndTime + 1e-12));
  EXPECT_FALSE(m->IsTimeValid(m->fStartTime - 1e-12));
  EXPECT_FALSE(m->IsTimeValid(NAN));

  m->fOrbitColorOverrides = {{1.0, RGBColor{1, 1, 1}}, {2.0, RGBColor{2, 2, 2}}};
  struct ColourCase {
    double t;
    UInt16 red;
  };
  for (const ColourCase& c : {ColourCase{0.0, 1}, {1.5, 1}, {2.0, 2}, {9.0, 2}}) {
    RGBColor out{};
    m->GetOrbitColorOverride(c.t, out);
    EXPECT_EQ(out.red, c.red) << c.t;
  }
  m->fEvents = {{1.0, "one"}, {2.0, "two"}, {3.0, "three"}};
  struct EventCase {
    double t;
    const char* next;      // null: none
    const char* previous;  // null: none
  };
  const EventCase kEvents[] = {{0.5, "one", nullptr}, {1.0, "one", nullptr}, {1.5, "two", "one"},
                               {2.0, "two", "one"},   {2.5, "three", "two"}, {3.0, "three", "two"},
                               {5.0, nullptr, "three"}};
  for (const EventCase& c : kEvents) {
    std::string name;
    double when = 0.0;
    EXPECT_EQ(m->GetNextEventAtTime(c.t, name, when), c.next != nullptr) << c.t;
    if (c.next) {
      EXPECT_EQ(name, c.next) << c.t;
    }
    EXPECT_EQ(m->GetPreviousEventAtTime(c.t, name, when), c.previous != nullptr) << c.t;
    if (c.previous) {
      EXPECT_EQ(name, c.previous) << c.t;
    }
  }
}

TEST_F(MissionFiles, TwoFilesUnderOneNumberLeaveTheLaterSegment) {
  Write("a.pos", "2451545.0 1 1 1\n");
  Write("b.pos", "2451546.0 2 2 2\n2451547.0 3 3 3\n");
  auto m = Mission("Twice.txt", "trajectoryFile1=a.pos\ntrajectoryFile1=b.pos\n", true);
  EXPECT_EQ(m->fSamples.size(), 3u);
  ASSERT_EQ(m->GetNumberOfOrbitSegments(), 1u);
  EXPECT_EQ(m->GetOrbitSegmentName(1), "b");
  std::uint32_t first = 0, last = 0;
  ASSERT_TRUE(m->GetOrbitPointIndexExtents(1, first, last));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(last, 2u);
}

// A file of positions may name further files; one that names itself, or a file that names
// it back, is not read again while it is being read (it used to be read until the stack ran
// out, and the program quit at start-up).
TEST_F(MissionFiles, AFileOfPositionsIsNotReadAgainWhileItIsBeingRead) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::size_t samples;
  };
  const Case kCases[] = {
      {"itself", {{"a.pos", "trajectoryFile2=a.pos\n2451545.0 1 1 1\n"}}, 1},
      {"each other",
       {{"a.pos", "2451545.0 1 1 1\ntrajectoryFile2=b.pos\n"}, {"b.pos", "trajectoryFile3=a.pos\n2451546.0 2 2 2\n"}},
       2},
      {"by another spelling", {{"a.pos", "trajectoryFile2=./a.pos\n2451545.0 1 1 1\n"}}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const auto& [file, text] : c.files) Write(file, text);
    auto m = Mission("Loop.txt", "trajectoryFile=a.pos\n", true);
    EXPECT_EQ(m->fSamples.size(), c.samples);
  }
  // A single-file definition that names itself.
  auto single = Mission("self.xyz", "trajectoryFile=" + fScratch.PathTo("self.xyz") + "\n2451545.0 1 1 1\n");
  EXPECT_EQ(single->fSamples.size(), 1u);
}

// ---- positions

class MissionPositions : public MissionFiles {
 protected:
  // Samples at times 1, 2, 3, 4 (centuries) along x: 0, 1, 4, 9 km.
  void SetUp() override {
    fMission = Mission("line.xyz", "");
    for (int k = 0; k < 4; ++k) fMission->fSamples.push_back({double(k + 1), k * k * 1.0, 0.0, 0.0});
    fMission->fStartTime = 1.0;
    fMission->fEndTime = 4.0;
    fBody = std::make_unique<TDynamicXYZPlanet>(fMission.get(), 900, kSunID, fSituation.AsSituation());
  }
  FakeSituation fSituation;
  std::unique_ptr<TStaticXYZPlanet> fMission;
  std::unique_ptr<TDynamicXYZPlanet> fBody;
};

TEST_F(MissionPositions, LinearAndSmoothFormsBetweenSamples) {
  EXPECT_DOUBLE_EQ(fBody->InterpolatePosition(2.5, false).x, 2.5);
  EXPECT_DOUBLE_EQ(fBody->InterpolatePosition(2.5, true).x, 2.25);
  EXPECT_DOUBLE_EQ(fBody->CalculatePositionAtTime(2.5).x, 2.5);
  // A time on a sample: a kept interval that ends there stays; a new search takes the
  // interval that starts there. The sample's position either way.
  EXPECT_DOUBLE_EQ(fBody->InterpolatePosition(3.0, false).x, 4.0);
  EXPECT_EQ(fBody->fBracketLow, 1);
  fBody->fBracketLow = fBody->fBracketHigh = 0;
  EXPECT_DOUBLE_EQ(fBody->InterpolatePosition(3.0, false).x, 4.0);
  EXPECT_EQ(fBody->fBracketLow, 2);
  EXPECT_DOUBLE_EQ(fBody->CalculatePositionAtTime(4.0).x, 9.0);
  // After the end: zero with an infinite lifetime, and without a post-orbit body.
  EXPECT_EQ(fBody->CalculatePositionAtTime(5.0).GetLength(), 0.0);
  fMission->fInfiniteLifetime = true;
  EXPECT_EQ(fBody->CalculatePositionAtTime(5.0).GetLength(), 0.0);
  EXPECT_EQ(fBody->CalculatePositionAtTime(0.5).GetLength(), 0.0);  // before launch, no body named
}

TEST_F(MissionPositions, TheVelocityIsTheCentralDifferenceOfTheSmoothForm) {
  fSituation.fTime.SetDynamicCenturies(2.5);
  fBody->CalculatePositionAtTime(2.5);
  const double T = fSituation.fTime.GetDynamicDecimalCenturies();
  const TCartesian v = fBody->GetCurrentVelocityVector(false);
  // d/dt of 1 + 2 f + f^2 with f = t - 2: 2 + 2 f.
  EXPECT_NEAR(v.x, 2.0 + 2.0 * (T - 2.0), 1e-6);
}

TEST_F(MissionPositions, ASingleSegmentStartsShownAndSwitchesTravelThroughStreamsAndValueLists) {
  fMission->fOrbitSegments = {{1, {"one", 0, 1}}, {2, {"two", 2, 3}}, {3, {"", 3, 3}}};
  TDynamicXYZPlanet several(fMission.get(), 901, kSunID, fSituation.AsSituation());
  EXPECT_EQ(several.fSegmentDrawStates.size(), 2u);  // the unnamed segment gets no state
  EXPECT_EQ(several.GetOrbitSegmentDrawState(1), 0);
  several.SetOrbitSegmentDrawState(2, 1);

  LHandleStream stream;
  several.WriteOrbitSegmentsToStream(&stream);
  EXPECT_EQ(stream.GetLength(), 4 + 3);
  TDynamicXYZPlanet read(fMission.get(), 902, kSunID, fSituation.AsSituation());
  stream.SetMarker(0, streamFrom_Start);
  read.ReadOrbitSegmentsFromStream(&stream);
  EXPECT_EQ(read.GetOrbitSegmentDrawState(1), 0);
  EXPECT_EQ(read.GetOrbitSegmentDrawState(2), 1);

  // A count beyond the stream's bytes reads what is there.
  LHandleStream shortStream;
  shortStream.WriteInt32(1000);
  shortStream.WriteBoolean(true);
  shortStream.SetMarker(0, streamFrom_Start);
  read.ReadOrbitSegmentsFromStream(&shortStream);
  EXPECT_EQ(read.GetOrbitSegmentDrawState(1), 1);

  TValueList list(1, 2);
  several.WriteOrbitsAndPathsToValueList(&list, false);
  TDynamicXYZPlanet fromList(fMission.get(), 903, kSunID, fSituation.AsSituation());
  fromList.ReadOrbitsAndPathsFromValueList(&list);
  EXPECT_EQ(fromList.GetOrbitSegmentDrawState(2), 1);

  // "No" with the mission's code hides; another kind's code changes nothing; "Yes" alone shows.
  struct Case {
    const char* value;
    std::uint8_t state;
  };
  const LStr255 key = LStr255("OrbitSegment_Craft_2");
  for (const Case& c : {Case{"No, MPxx", 0}, Case{"Yes, sPxx", 0}, Case{"Yes", 1}}) {
    TValueList change(1, 2);
    change.Set(key, LStr255(c.value), 0);
    fromList.ReadOrbitsAndPathsFromValueList(&change);
    EXPECT_EQ(fromList.GetOrbitSegmentDrawState(2), c.state) << c.value;
  }
}

}  // namespace

namespace {

// The orbit polyline of a heliocentric mission seen from 10 AU: samples along y, drawn
// across the fake scene's window.
class MissionOrbit : public ::testing::Test {
 protected:
  void SetUp() override {
    fSun = new FixedPlanet(fStatics.Make(kSunID, 0, kSunType, 0.0046), fSituation, TCartesian());
    fSituation.SetRootPlanet(fSun);
    fSun->fViewerPlanetVector = TCartesian(10.0, 0.0, 0.0);
    fMission = std::make_unique<TStaticXYZPlanet>(nullptr, LStr255("Probe"), false);
    // Three segments of four samples each, 0.1 AU apart along y, a day apart.
    for (int k = 0; k < 12; ++k) fMission->fSamples.push_back({0.001 * k, 0.0, -0.6 + 0.1 * k, 0.0});
    fMission->fOrbitSegments = {{1, {"a", 0, 3}}, {2, {"b", 4, 7}}, {3, {"c", 8, 11}}};
    fMission->fStartTime = 0.0;
    fMission->fEndTime = 0.011;
    fBody = new TDynamicXYZPlanet(fMission.get(), 900, kSunID, fSituation.AsSituation());
    fBody->SetParent(fSun);
  }
  void TearDown() override {
    fSituation.SetRootPlanet(nullptr);
    delete fSun;  // with the mission
  }
  // The separate lines the points make as the orbit drawing walks them (a point that ends
  // one strip and starts the next continues the line).
  int Lines() {
    int lines = 0;
    bool open = false;
    for (const TOrbitPointXYZ& p : fBody->fOrbitPoints) {
      if (p.fStartsStrip && !open) {
        ++lines;
        open = true;
      } else if (p.fEndsStrip && !p.fStartsStrip) {
        open = false;
      }
    }
    return lines;
  }

  // The points' times, rounded to a hundred-thousandth of a century.
  std::vector<double> Times() const {
    std::vector<double> times;
    for (const TOrbitPointXYZ& p : fBody->fOrbitPoints) times.push_back(std::round(p.fTime * 1e5) / 1e5);
    return times;
  }

  FakeSituation fSituation;
  StaticBodies fStatics;
  FakeScene fScene{&fSituation};
  FixedPlanet* fSun = nullptr;
  std::unique_ptr<TStaticXYZPlanet> fMission;
  TDynamicXYZPlanet* fBody = nullptr;
};

TEST_F(MissionOrbit, SegmentsInARowMakeOneLineAndAGapMakesTwo) {
  TTrajectoryOptions whole;
  fSituation.fTime.SetDynamicCenturies(-0.001);  // before the trajectory: no craft on it
  for (std::uint32_t k : {1u, 2u, 3u}) fBody->SetOrbitSegmentDrawState(k, 1);
  fBody->BuildOrbitXYZ(fScene, whole);
  // The path is straight: of each segment only its ends are left.
  EXPECT_EQ(Times(), (std::vector<double>{0.0, 0.003, 0.004, 0.007, 0.008, 0.011}));
  EXPECT_EQ(Lines(), 1);
  fBody->SetOrbitSegmentDrawState(2, 0);
  fBody->BuildOrbitXYZ(fScene, whole);
  EXPECT_EQ(Times(), (std::vector<double>{0.0, 0.003, 0.008, 0.011}));
  EXPECT_EQ(Lines(), 2);
  // Along y the window's horizontal grows: the points keep the samples' order.
  for (size_t i = 1; i < fBody->fOrbitPoints.size(); ++i)
    EXPECT_GT(fBody->fOrbitPoints[i].fWindowPoint.h, fBody->fOrbitPoints[i - 1].fWindowPoint.h);
}

TEST_F(MissionOrbit, UpToNowNothingBeforeLaunchAndThePathEndsAtTheCraft) {
  for (std::uint32_t k : {1u, 2u, 3u}) fBody->SetOrbitSegmentDrawState(k, 1);
  TTrajectoryOptions upToNow;
  upToNow.fWhole = false;
  fBody->fComputedTime = -0.001;  // before launch
  fBody->BuildOrbitXYZ(fScene, upToNow);
  EXPECT_TRUE(fBody->fOrbitPoints.empty());

  fSituation.fTime.SetDynamicCenturies(0.0055);
  fBody->fComputedTime = 0.0055;
  fBody->BuildOrbitXYZ(fScene, upToNow);
  ASSERT_FALSE(fBody->fOrbitPoints.empty());
  const TOrbitPointXYZ& last = fBody->fOrbitPoints.back();
  EXPECT_TRUE(last.fIsProbe);
  EXPECT_NEAR(last.fSamplePosition.y, -0.6 + 0.1 * 5.5, 1e-6);  // on the path at the current time
  for (const TOrbitPointXYZ& p : fBody->fOrbitPoints) EXPECT_LE(p.fTime, 0.0055 + 1e-12);
}

TEST_F(MissionOrbit, PointsWithinAPixelAreThinnedAndOverridesColourThem) {
  // Samples 1e-5 AU apart (a tenth of a pixel here) in one segment.
  fMission->fSamples.clear();
  for (int k = 0; k < 50; ++k) fMission->fSamples.push_back({0.001 * k, 0.0, 1e-5 * k, 0.0});
  fMission->fOrbitSegments = {{1, {"a", 0, 49}}};
  fMission->fOrbitColorOverrides = {{0.02, RGBColor{65535, 0, 0}}, {0.03, RGBColor{0, 0, 65535}}};
  fMission->fEndTime = 0.049;
  TDynamicXYZPlanet single(fMission.get(), 901, kSunID, fSituation.AsSituation());
  single.SetParent(fSun);
  single.BuildOrbitXYZ(fScene, TTrajectoryOptions());
  EXPECT_LT(single.fOrbitPoints.size(), 10u);
  EXPECT_GE(single.fOrbitPoints.size(), 2u);
  EXPECT_EQ(single.fOrbitPoints.back().fColour[2], 1.0f);  // after 0.03: blue
  EXPECT_EQ(single.fOrbitPoints.front().fColour[0], 1.0f);  // before the first: its colour
}

}  // namespace
