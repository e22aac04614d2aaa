// A space mission's orbit polyline where it lands: the ISS drawn over the turning Earth
// against PyEphem, the path smoothed around the craft and straight stretches thinned, and
// points behind the Earth dropped with the line stopping at the disk's edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/TDynamicEarth.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "tests/support/BuildFolders.h"
#include "time/TTime.h"

namespace {

constexpr double kEarthRadiusAU = 4.263521e-05;  // 6378.14 km
constexpr double kAUPerKm = 6.68458712405579e-9;

// A view turned so that `fLook` (in whatever frame the points come in) lies along the fake
// scene's +x, at the window's centre.
class TurnedScene : public FakeScene {
 public:
  using FakeScene::FakeScene;
  bool CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& d, FPoint& out) override {
    return FakeScene::CoordSphere2Window(system, TCartesian(d * fLook, d * fSide, d * fUp), out);
  }
  void LookAlong(const TCartesian& direction) {
    fLook = direction;
    fLook.Normalize();
    fSide.AssignCrossProduct(TCartesian(0.0, 0.0, 1.0), fLook);
    fSide.Normalize();
    fUp.AssignCrossProduct(fLook, fSide);
  }
  TCartesian fLook{1.0, 0.0, 0.0}, fSide{0.0, 1.0, 0.0}, fUp{0.0, 0.0, 1.0};
};

// PyEphem's ISS (tests/fixtures/bodies/iss_reference.csv, made by make_iss_reference.py
// there from the data folder).
struct SubPoint {
  double fJulianDate, fLatitude, fLongitude;  // degrees, geocentric, east
};
struct SkyPlace {
  double fJulianDate = 0.0, fObserverLongitude = 0.0;  // degrees east, on the equator
  double fRightAscension = 0.0, fDeclination = 0.0;    // radians, of date, topocentric
};

void LoadIssReference(std::vector<SubPoint>& subPoints, SkyPlace& sky) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/bodies/iss_reference.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, value;
    std::getline(fields, kind, ',');
    std::vector<double> v;
    while (std::getline(fields, value, ',')) v.push_back(std::stod(value));
    if (kind == "sub" && v.size() == 3) subPoints.push_back({v[0], v[1], v[2]});
    if (kind == "sky" && v.size() == 4) sky = {v[0], v[1], v[2], v[3]};
  }
}

class IssOverTheEarth : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string file = testsupport::BuiltDataFolder() + "/Space Missions/Stations/ISS/ISS track of 2018 January 20.txt";
    if (!std::ifstream(file)) GTEST_SKIP() << "no data folder's ISS mission at " << file;
    LoadIssReference(fSubPoints, fSky);
    ASSERT_GT(fSubPoints.size(), 150u);
    fEarth = new TDynamicEarth(fStatics.Make(kEarthID, kSunID, kPlanetType, kEarthRadiusAU), kEarthID, kSunID,
                               fSituation.AsSituation());
    fSituation.SetRootPlanet(fEarth);
    fMission = std::make_unique<TStaticXYZPlanet>(file.c_str(), LStr255("ISS track of 2018 January 20"), true);
    ASSERT_TRUE(fMission->fGeoFrame);
    ASSERT_TRUE(fMission->fPlanetCentric);
    fIss = new TDynamicXYZPlanet(fMission.get(), 900, kEarthID, fSituation.AsSituation());
    fIss->SetParent(fEarth);
    fIss->SetOrbitSegmentDrawState(1, 1);
    fIss->SetOrbitSegmentDrawState(2, 1);
  }
  void TearDown() override {
    fSituation.SetRootPlanet(nullptr);
    delete fEarth;  // with the mission
  }
  // Equator of date to the ecliptic of date, at the situation's time.
  TCartesian ToEcliptic(const TCartesian& v) {
    TMatrix ecliptic;
    fSituation.fTime.GetEclipticMatrixFloat(ecliptic);
    TCartesian out;
    out.InverseMatrixTimesVector(ecliptic, v);
    return out;
  }

  FakeSituation fSituation;
  StaticBodies fStatics;
  TurnedScene fScene{&fSituation};
  TDynamicEarth* fEarth = nullptr;
  std::unique_ptr<TStaticXYZPlanet> fMission;
  TDynamicXYZPlanet* fIss = nullptr;
  std::vector<SubPoint> fSubPoints;
  SkyPlace fSky;
};

TEST_F(IssOverTheEarth, EveryPointLiesOverTheGroundTheIssCrossedAtItsTime) {
  // Drawn at the time of the first revolution's end, seen from 150,000 km: each point of
  // both revolutions stands over the place below the ISS at that point's time, as if the
  // Earth had not turned since (the drawing turns the path with the ground).
  const SubPoint& at = fSubPoints[fSubPoints.size() / 2];
  fSituation.fTime.SetJulianDirect(at.fJulianDate, false);
  fEarth->fViewerPlanetVector = TCartesian(0.001, 0.0, 0.0);
  fIss->BuildOrbitXYZ(fScene, TTrajectoryOptions());
  ASSERT_GT(fIss->fOrbitPoints.size(), 60u);

  const double now = fSituation.fTime.GetDynamicDecimalCenturies();
  TMatrix toBodyNow, ecliptic;
  fEarth->CalculatePlanetMatrixFloat(toBodyNow, now);
  fSituation.fTime.GetEclipticMatrixFloat(ecliptic);
  int compared = 0;
  for (const TOrbitPointXYZ& p : fIss->fOrbitPoints) {
    const SubPoint* expected = nullptr;
    for (const SubPoint& s : fSubPoints)
      if (std::fabs(TStaticXYZPlanet::TimeOfJulianDate(s.fJulianDate) - p.fTime) < 1e-10) expected = &s;
    // The mission is sampled more often than the reference: points between its minutes
    // are checked by the next test's in-between place.
    if (expected == nullptr) continue;
    const TPolar ground(toBodyNow * (ecliptic * p.fSamplePosition));
    // 0.01 degree of the ground is about a kilometre.
    EXPECT_NEAR(ground.theta * kDegreesPerRadian, expected->fLatitude, 0.01) << std::setprecision(12)
                                                                              << expected->fJulianDate;
    EXPECT_NEAR(std::remainder(ground.phi * kDegreesPerRadian - expected->fLongitude, 360.0), 0.0, 0.01)
        << std::setprecision(12) << expected->fJulianDate;
    ++compared;
  }
  EXPECT_GT(compared, 20) << "points at the reference's minutes, over both revolutions";
}

TEST_F(IssOverTheEarth, ThePointOfTheCurrentTimeIsWhereAnObserverSeesTheIss) {
  // From a point of the equator: the craft's point on the path is the ISS in the sky
  // within a pixel (3000 pixels a radian) of PyEphem's topocentric place. A millisecond
  // after a sample, so that the craft is on the path between two samples.
  ASSERT_GT(fSky.fJulianDate, 0.0);
  fSituation.fTime.SetJulianDirect(fSky.fJulianDate + 1e-8, false);
  const double now = fSituation.fTime.GetDynamicDecimalCenturies();
  TMatrix toBody;
  fEarth->CalculatePlanetMatrixFloat(toBody, now);
  const double lon = fSky.fObserverLongitude * kRadiansPerDegree;
  TCartesian observer;  // from the Earth's centre, equator of date
  observer.InverseMatrixTimesVector(toBody, TCartesian(6378.16 * kAUPerKm * std::cos(lon),
                                                       6378.16 * kAUPerKm * std::sin(lon), 0.0));
  fEarth->fViewerPlanetVector = -observer;
  const TCartesian expected(TPolar(fSky.fRightAscension, fSky.fDeclination, 1.0));
  fScene.LookAlong(ToEcliptic(expected));
  fIss->BuildOrbitXYZ(fScene, TTrajectoryOptions());

  const TOrbitPointXYZ* current = nullptr;
  for (const TOrbitPointXYZ& p : fIss->fOrbitPoints)
    if (p.fIsProbe) current = &p;
  ASSERT_NE(current, nullptr);
  EXPECT_NEAR(current->fTime, now, 1e-15);
  const double apart = TCartesian::AngleBetweenPoints2(current->fDirection, ToEcliptic(expected));
  EXPECT_LT(apart * fScene.fPixelsPerRadian, 1.0) << apart * kDegreesPerRadian * 3600.0 << " arcseconds";
  EXPECT_NEAR(current->fWindowPoint.h, 400.0, 1.0);
  EXPECT_NEAR(current->fWindowPoint.v, 300.0, 1.0);
}

// ---- smoothing, straight stretches and the Earth's disk, on made-up paths

class MissionPath : public ::testing::Test {
 protected:
  void SetUp() override {
    fEarth = new FixedPlanet(fStatics.Make(kEarthID, kSunID, kPlanetType, kEarthRadiusAU), fSituation,
                             TCartesian());
    fSituation.SetRootPlanet(fEarth);
    fSituation.fHasObserver = false;
    fMission = std::make_unique<TStaticXYZPlanet>(nullptr, LStr255("Probe"), false);
    fMission->fPlanetCentric = true;
  }
  void TearDown() override {
    fSituation.SetRootPlanet(nullptr);
    delete fEarth;
  }
  // One segment of samples a thousandth of a century apart, from the Earth (AU, ecliptic
  // of date), drawn with the Earth 0.001 AU ahead of the viewer.
  void Samples(const std::vector<TCartesian>& positions) {
    fMission->fSamples.clear();
    for (size_t k = 0; k < positions.size(); ++k)
      fMission->fSamples.push_back({0.001 * double(k), positions[k].x, positions[k].y, positions[k].z});
    fMission->fOrbitSegments = {{1, {"a", 0, std::uint32_t(positions.size() - 1)}}};
    fMission->fStartTime = 0.0;
    fMission->fEndTime = 0.001 * double(positions.size() - 1);
    fBody = new TDynamicXYZPlanet(fMission.get(), 900, kEarthID, fSituation.AsSituation());
    fBody->SetParent(fEarth);
    fEarth->fViewerPlanetVector = TCartesian(0.001, 0.0, 0.0);
  }
  // The window point of the path at T.
  FPoint OnPath(double T) {
    TMatrix ecliptic;
    fSituation.fTime.GetEclipticMatrixFloat(ecliptic);
    TCartesian origin;
    origin.InverseMatrixTimesVector(ecliptic, fEarth->fViewerPlanetVector);
    TCartesian v = origin + fBody->CalculatePositionAtTime(T);
    FPoint out;
    fScene.CoordSphere2Window(kEclipticCoordinates, v, out);
    return out;
  }
  // Largest distance, pixels, between the path and the polyline over the times [t0, t1].
  double LargestGap(double t0, double t1) {
    double worst = 0.0;
    const std::vector<TOrbitPointXYZ>& p = fBody->fOrbitPoints;
    for (int i = 0; i <= 200; ++i) {
      const double t = t0 + (t1 - t0) * i / 200.0;
      const FPoint q = OnPath(t);
      double best = 1e99;
      for (size_t k = 1; k < p.size(); ++k) {
        const double ax = p[k - 1].fWindowPoint.h, ay = p[k - 1].fWindowPoint.v;
        const double dx = p[k].fWindowPoint.h - ax, dy = p[k].fWindowPoint.v - ay;
        const double length2 = dx * dx + dy * dy;
        const double f = length2 > 0.0 ? std::clamp(((q.h - ax) * dx + (q.v - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(q.h - (ax + f * dx), q.v - (ay + f * dy)));
      }
      worst = std::max(worst, best);
    }
    return worst;
  }

  FakeSituation fSituation;
  StaticBodies fStatics;
  FakeScene fScene{&fSituation};
  FixedPlanet* fEarth = nullptr;
  std::unique_ptr<TStaticXYZPlanet> fMission;
  TDynamicXYZPlanet* fBody = nullptr;
};

TEST_F(MissionPath, TheGapsAroundTheCraftAreSmoothedToTheCurveAndOnlyThose) {
  // A straight flight past the viewer, 0.0003 AU on its near side, sampled coarsely: in the
  // view it is a curve, and the samples' chords cut across it.
  std::vector<TCartesian> line;
  for (int k = 0; k <= 8; ++k) line.push_back(TCartesian(-0.0009, -0.0004 + 0.0001 * k, -0.0002 + 0.00005 * k));
  Samples(line);
  fScene.fPixelsPerRadian = 200.0;
  fSituation.fTime.SetDynamicCenturies(0.0055);  // between samples 5 and 6
  fBody->BuildOrbitXYZ(fScene, TTrajectoryOptions());

  const std::vector<TOrbitPointXYZ>& p = fBody->fOrbitPoints;
  int probes = 0, added = 0;
  for (const TOrbitPointXYZ& point : p) {
    probes += point.fIsProbe;
    const double k = point.fTime / 0.001;
    if (std::fabs(k - std::round(k)) < 1e-9 || point.fIsProbe) continue;
    ++added;
    // Added points lie on the path, within the gaps next to the craft.
    EXPECT_GT(point.fTime, 0.005);
    EXPECT_LT(point.fTime, 0.006);
    const FPoint q = OnPath(point.fTime);
    EXPECT_NEAR(point.fWindowPoint.h, q.h, 1e-3);
    EXPECT_NEAR(point.fWindowPoint.v, q.v, 1e-3);
  }
  EXPECT_EQ(probes, 1);
  EXPECT_GT(added, 4);
  // Next to the craft the line follows the curve within a tenth of a pixel; across the
  // next gap the chord strays ten times as far.
  const double smoothed = LargestGap(0.005, 0.006);
  EXPECT_LT(smoothed, 0.1);
  EXPECT_GT(LargestGap(0.006, 0.007), 5.0 * smoothed);
}

TEST_F(MissionPath, StraightStretchesKeepOnlyTheirEndsAndCorners) {
  // Out along y, then a right-angle turn up z: a path seen from far off, so it is straight
  // in the view except at the corner (sample 4).
  fEarth->fViewerPlanetVector = TCartesian(0.001, 0.0, 0.0);
  std::vector<TCartesian> path;
  for (int k = 0; k <= 4; ++k) path.push_back(TCartesian(0.0, 0.00002 * k, 0.0));
  for (int k = 1; k <= 4; ++k) path.push_back(TCartesian(0.0, 0.00008, 0.00002 * k));
  Samples(path);
  fSituation.fTime.SetDynamicCenturies(-1.0);  // no craft on the path
  fBody->BuildOrbitXYZ(fScene, TTrajectoryOptions());
  std::vector<double> times;
  for (const TOrbitPointXYZ& p : fBody->fOrbitPoints) times.push_back(std::round(p.fTime * 1e6) / 1e6);
  EXPECT_EQ(times, (std::vector<double>{0.0, 0.004, 0.008}));
}

TEST_F(MissionPath, PointsBehindTheEarthGoAndTheLineStopsAtItsLimb) {
  // A pass behind the Earth, 30,000 km beyond it, across its disk (2.44 degrees in radius
  // from 150,000 km). The Moon is far off to the side, out of the view.
  auto* moon = new FixedPlanet(fStatics.Make(kMoonID, kEarthID, kMoonType, 1.16e-5), fSituation,
                               TCartesian(0.0, 0.00257, 0.0));
  moon->SetParent(fEarth);
  std::vector<TCartesian> pass;
  for (int k = 0; k <= 30; ++k) pass.push_back(TCartesian(0.0002, -0.00015 + 0.00001 * k, 0.0));
  Samples(pass);
  fSituation.fHasObserver = true;
  fSituation.fObserver.fPosition = TCartesian(-0.001, 0.0, 0.0);  // heliocentric, the Earth at the Sun's place
  fSituation.fTime.SetDynamicCenturies(-1.0);
  fEarth->fViewerPlanetVector = TCartesian(0.001, 0.0, 0.0);
  moon->fViewerPlanetVector = TCartesian(0.001, 0.00257, 0.0);
  fBody->BuildOrbitXYZ(fScene, TTrajectoryOptions());

  const double h = std::asin(kEarthRadiusAU / 0.001);
  const std::vector<TOrbitPointXYZ>& p = fBody->fOrbitPoints;
  ASSERT_GE(p.size(), 4u);
  int lines = 0;
  for (const TOrbitPointXYZ& point : p) {
    const double fromCentre = TCartesian::AngleBetweenPoints2(point.fViewerPosition, TCartesian(1.0, 0.0, 0.0));
    EXPECT_GE(fromCentre, h * 0.99) << "a point drawn across the Earth's disk at T " << point.fTime;
    if (point.fStartsStrip) ++lines;
  }
  EXPECT_EQ(lines, 2);
  // The two lines stop at the limb, one on either side.
  int atLimb = 0;
  for (const TOrbitPointXYZ& point : p)
    if (std::fabs(TCartesian::AngleBetweenPoints2(point.fViewerPosition, TCartesian(1.0, 0.0, 0.0)) / h - 1.0) <
        0.02)
      ++atLimb;
  EXPECT_EQ(atLimb, 2);

  // In front of the Earth nothing is hidden.
  for (TCartesian& s : pass) s.x = -0.0002;
  Samples(pass);
  fBody->BuildOrbitXYZ(fScene, TTrajectoryOptions());
  int frontLines = 0;
  for (const TOrbitPointXYZ& point : fBody->fOrbitPoints) frontLines += point.fStartsStrip;
  EXPECT_EQ(frontLines, 1);
}

}  // namespace
