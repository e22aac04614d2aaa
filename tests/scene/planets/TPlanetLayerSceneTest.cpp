// The planets layer in a sky view over the built data folder's planet files, drawn by the
// body drawing and read back: every body lands within a pixel of PyEphem's apparent place
// for several dates and observers, as a dot or a disk; Jupiter's four moons sit where PyEphem
// puts them about the planet; the total solar eclipse of 2024 April 8 seen from its central
// line in Texas hides the Sun's disk and shows the corona; in the total lunar eclipse of
// 2022 November 8 the Moon is dark and red. Saturn zoomed shows its rings beyond its globe.
// The switched-on surface features of the Moon are outlined on its globe where their
// selenographic places put them.
//
// Reference places: tests/fixtures/scene/planets/make_body_places.py (PyEphem 4.1.4) wrote
// body_places.csv.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/T3DSModelRegistry.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TMipMappedTiledImageCache.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "bodies/drawing/TPlanetHorizonPainter.h"
#include "bodies/drawing/TPlanetTextureServices.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/TPlanetLayerInterface.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TPlanetPath.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/solar_system/TSunLensFlarer.h"
#include "layers/universe3d/models/T3DSModelFactory.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "scene/TClosestSelection.h"
#include "platform/Image.h"
#include "platform/ShapeFile.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionServices.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/scene/BlackSkyLayer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/sky/BuiltPlanetImages.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SurfaceFeatureFiles.h"
#include "time/TFlowingTime.h"
#include "tests/support/Text.h"
#include "time/UTimeLabel.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "projection/TRealEstateRegistry.h"

namespace scenetest {
namespace {

// The built-in bodies' identifiers in the planet files.
using testsupport::kMarsID;
using testsupport::kJupiterID;
using testsupport::kSaturnID;
using testsupport::kUranusID;
using testsupport::kNeptuneID;

// Clears the frame to black under the bodies.
using testsupport::BlackHandler;

struct Reference {
  std::string place;
  double latitude, longitude, elevation;  // degrees, metres
  double jd;                              // UT
  std::string body;
  double ra, dec;  // radians, apparent of date
  double x, y;     // Jupiter radii, east and south of Jupiter
};

std::vector<Reference> ReadReferences() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/planets/body_places.csv");
  std::vector<Reference> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    Reference r;
    std::string field;
    std::getline(s, r.place, ',');
    auto number = [&] {
      std::getline(s, field, ',');
      return std::stod(field);
    };
    r.latitude = number();
    r.longitude = number();
    r.elevation = number();
    r.jd = number();
    std::getline(s, r.body, ',');
    r.ra = number();
    r.dec = number();
    r.x = number();
    r.y = number();
    out.push_back(r);
  }
  return out;
}

const std::map<std::string, PlanetID> kIDs = {
    {"Sun", kSunID},         {"Moon", kMoonID},     {"Mercury", 2},         {"Venus", 3},          {"Mars", kMarsID},
    {"Jupiter", kJupiterID}, {"Saturn", kSaturnID}, {"Uranus", kUranusID}, {"Neptune", kNeptuneID}};

TCartesian Direction(double ra, double dec) {
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Sum() const { return r + g + b; }
  bool operator==(const Rgb&) const = default;
};

// A lit region of the read-back frame.
struct Blob {
  int count = 0;
  double h = 0.0, v = 0.0;  // centroid, pixel centres at +0.5
  int top = 1 << 20, left = 1 << 20, bottom = -1, right = -1;
  FPoint BoxCentre() const { return FPoint(float(0.5 * (top + bottom + 1)), float(0.5 * (left + right + 1))); }
  FPoint Centroid() const { return FPoint(float(v), float(h)); }
  double Width() const { return right - left + 1; }
};

double Distance(FPoint a, FPoint b) { return std::hypot(a.v - b.v, a.h - b.h); }

class PlanetLayerScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
    fPlanets->Install();
    fRegistry->AddLayerHandler(new BlackHandler());
    fPlanets->StartOptions();
    fReady = true;
  }
  void TearDown() override {
    fWindow.reset();
    fSituations.clear();
    if (fPlanets) fPlanets->Finish();
    SceneTest::TearDown();
  }

  // A scene of a new situation whose observer stands at the place (degrees, metres).
  TScene* Show(double latitude, double longitude, double elevation) {
    fSituation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(location, false, false);
    location->SetLatitude(latitude * kRadiansPerDegree, false, false);
    location->SetLongitude(longitude * kRadiansPerDegree, false, false, false);
    location->SetElevation(elevation, false);
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    return fScene;
  }
  // Aims the view at a direction of the equator of date, the field (degrees) across.
  void Aim(TCartesian const& gaze, double fieldDegrees) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kSceneHeight / kSceneWidth, false);
    projector->SetGazeVector(kJNowCoordinates, gaze, false);
  }
  // Draws a frame at the date (UT), aimed at a direction of the equator of date (the frames
  // of that date are set up by a first frame), and reads it back.
  void DrawAt(double jd, TCartesian const& gaze, double fieldDegrees) {
    fSituation->GetTime()->SetJulianDate(jd);
    fScene->Draw(nullptr);
    Aim(gaze, fieldDegrees);
    Frame();
  }
  // Draws a frame as things stand and reads it back.
  void Frame() {
    fScene->Draw(nullptr);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    fPixels.assign(kSceneWidth * kSceneHeight, Rgb{});
    for (int y = 0; y < kSceneHeight; ++y)
      for (int x = 0; x < kSceneWidth; ++x) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        fPixels[y * kSceneWidth + x] = Rgb{int(std::lround(c.red * 255)), int(std::lround(c.green * 255)),
                                      int(std::lround(c.blue * 255))};
      }
    drawer.StopDrawing();
  }
  // With CORVANTIS_SCENE_PICTURES naming a folder, the last frame read back is kept there as
  // <name>.png, to be looked at.
  void Picture(std::string const& name) const {
    const char* folder = std::getenv("CORVANTIS_SCENE_PICTURES");
    if (folder == nullptr) return;
    std::vector<UInt8> rgba;
    for (const Rgb& p : fPixels) rgba.insert(rgba.end(), {UInt8(p.r), UInt8(p.g), UInt8(p.b), 255});
    WritePNG(std::string(folder) + "/" + name + ".png", rgba.data(), kSceneWidth, kSceneHeight, RowOrder::TopFirst);
  }
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= kSceneWidth || y >= kSceneHeight) return Rgb{};
    return fPixels[y * kSceneWidth + x];
  }
  Rgb At(FPoint p) const { return At(int(std::floor(p.h)), int(std::floor(p.v))); }
  // The connected regions of pixels brighter than `floor` (sum of red, green, blue).
  std::vector<Blob> Blobs(int floor) const {
    std::vector<int> mark(fPixels.size(), 0);
    std::vector<Blob> blobs;
    for (int start = 0; start < int(fPixels.size()); ++start) {
      if (mark[start] != 0 || fPixels[start].Sum() <= floor) continue;
      Blob b;
      std::vector<int> stack{start};
      mark[start] = 1;
      while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % kSceneWidth, y = i / kSceneWidth;
        ++b.count;
        b.h += x + 0.5;
        b.v += y + 0.5;
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= kSceneWidth || ny >= kSceneHeight) continue;
          const int j = ny * kSceneWidth + nx;
          if (mark[j] == 0 && fPixels[j].Sum() > floor) {
            mark[j] = 1;
            stack.push_back(j);
          }
        }
      }
      b.h /= b.count;
      b.v /= b.count;
      blobs.push_back(b);
    }
    return blobs;
  }
  // The region whose centre lies nearest the point.
  static const Blob* Nearest(std::vector<Blob> const& blobs, FPoint p, bool box) {
    const Blob* best = nullptr;
    for (const Blob& b : blobs)
      if (best == nullptr ||
          Distance(box ? b.BoxCentre() : b.Centroid(), p) < Distance(box ? best->BoxCentre() : best->Centroid(), p))
        best = &b;
    return best;
  }
  FPoint Expected(Reference const& r) {
    FPoint p;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, Direction(r.ra, r.dec), p));
    return p;
  }

  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  TPlanetLayer* fLayer = nullptr;
  std::vector<Rgb> fPixels;
};

TEST_F(PlanetLayerScene, EveryBodyIsDrawnAtItsApparentPlaceAsADotOrADisk) {
  // Ten degrees across 400 pixels: 90" a pixel; the Sun and the Moon are disks, the planets
  // dots. Aimed a little off each body, so that the window's centre proves nothing.
  const std::vector<Reference> references = ReadReferences();
  ASSERT_GT(references.size(), 50u);
  int checked = 0;
  std::string lastPlace;
  for (const Reference& r : references) {
    const auto id = kIDs.find(r.body);
    if (id == kIDs.end()) continue;  // Jupiter's moons have their own test
    if (r.place != lastPlace) {
      Show(r.latitude, r.longitude, r.elevation);
      lastPlace = r.place;
    }
    SCOPED_TRACE(r.place + " " + r.body + " JD " + std::to_string(r.jd));
    const TCartesian gaze = Direction(r.ra + 0.8 * kRadiansPerDegree, r.dec - 0.5 * kRadiansPerDegree);
    DrawAt(r.jd, gaze, 10.0);
    const FPoint expected = Expected(r);
    const bool disk = id->second == kSunID || id->second == kMoonID;
    if (id->second == kMoonID) Picture("moon-" + r.place + "-" + std::to_string(int(r.jd)));
    // The whole disk: the Moon's night side, lit by the ambient light, and the Sun's
    // round halo count.
    const std::vector<Blob> blobs = Blobs(0);
    const Blob* blob = Nearest(blobs, expected, disk);
    ASSERT_NE(blob, nullptr);
    const FPoint seen = disk ? blob->BoxCentre() : blob->Centroid();
    EXPECT_LT(Distance(seen, expected), 1.0)
        << "expected " << expected.h << "," << expected.v << " seen " << seen.h << "," << seen.v;
    if (disk)
      EXPECT_GT(blob->Width(), 18.0);  // about half a degree
    else
      EXPECT_LE(blob->Width(), 24.0);  // Venus's star image, with its glow, is the largest
    ++checked;
  }
  EXPECT_EQ(checked, 84);  // nine bodies, three places, three dates; Jupiter on the moons' dates
}

TEST_F(PlanetLayerScene, JupitersFourMoonsStandWherePyEphemPutsThem) {
  // A quarter of a degree across: 2.25" a pixel, Jupiter's disk some 20 pixels wide. Each
  // moon's dot lies within a pixel of its own apparent place, and its distance from the
  // drawn disk's centre, in Jupiter radii, is PyEphem's to a tenth of a radius and 3 %.
  const std::vector<Reference> references = ReadReferences();
  Show(51.4769, -0.0005, 46.0);
  const std::map<std::string, PlanetID> moons = {{"Io", 10}, {"Europa", 11}, {"Ganymede", 12}, {"Callisto", 13}};
  std::map<double, std::vector<Reference>> byDate;
  for (const Reference& r : references)
    if (r.body == "Jupiter" || r.body == "Io" || r.body == "Europa" || r.body == "Ganymede" || r.body == "Callisto")
      byDate[r.jd].push_back(r);
  int dates = 0;
  for (auto& [jd, set] : byDate) {
    if (set.size() != 5) continue;  // Jupiter among the planets' places
    ++dates;
    SCOPED_TRACE("JD " + std::to_string(jd));
    const Reference& jupiter = set[0];
    ASSERT_EQ(jupiter.body, "Jupiter");
    DrawAt(jd, Direction(jupiter.ra + 0.02 * kRadiansPerDegree, jupiter.dec + 0.01 * kRadiansPerDegree), 0.25);
    const std::vector<Blob> blobs = Blobs(40);
    ASSERT_FALSE(blobs.empty());
    const Blob* disk = &blobs[0];
    for (const Blob& b : blobs)
      if (b.count > disk->count) disk = &b;
    Picture("jupiter-" + std::to_string(int(jd)));
    const double radius = 0.5 * disk->Width();  // pixels per Jupiter radius
    EXPECT_GT(radius, 8.0);
    const FPoint centre = disk->BoxCentre();
    for (std::size_t k = 1; k < set.size(); ++k) {
      const Reference& moon = set[k];
      SCOPED_TRACE(moon.body);
      TDynamicPlanet* body = fSituation->FindPlanet(moons.at(moon.body));
      ASSERT_NE(body, nullptr);
      TCartesian own;
      body->GetLastComputedCelestial(own);
      FPoint expected;
      ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, own, expected));
      const Blob* blob = Nearest(blobs, expected, false);
      ASSERT_NE(blob, nullptr);
      EXPECT_NE(blob, disk);
      EXPECT_LT(Distance(blob->Centroid(), expected), 1.0)
          << "expected " << expected.h << "," << expected.v << " seen " << blob->h << "," << blob->v;
      // The same offset in Jupiter radii, as PyEphem gives it, to a tenth of a radius.
      const double offset = Distance(blob->Centroid(), centre) / radius;
      EXPECT_NEAR(offset, std::hypot(moon.x, moon.y), 0.1 + 0.03 * std::hypot(moon.x, moon.y));
    }
  }
  EXPECT_EQ(dates, 3);
}

TEST_F(PlanetLayerScene, APlanetsNameIsDrawnBesideItsDotWhenThePlanetLabelsAreOn) {
  // Jupiter over Greenwich on 2024 March 18, 21h UT, ten degrees across. Each body's label
  // is drawn with the body (the handler's labels-together preference is off by default):
  // with the planets' labels on, label-coloured pixels stand beside its dot; with them off,
  // none.
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460388.375;
  const TCartesian jupiter = Direction(0.7406119136, 0.2689485675);
  auto labelPixels = [&](bool on) {
    fLayer->GetPlanetOptions()->SetLabelsOnImmediate(on);
    DrawAt(jd, Direction(0.7406119136 + 0.5 * kRadiansPerDegree, 0.2689485675 - 0.3 * kRadiansPerDegree), 10.0);
    DrawAt(jd, Direction(0.7406119136 + 0.5 * kRadiansPerDegree, 0.2689485675 - 0.3 * kRadiansPerDegree), 10.0);
    FPoint dot;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, jupiter, dot));
    int count = 0;
    for (int y = int(dot.v) - 30; y <= int(dot.v) + 30; ++y)
      for (int x = int(dot.h) - 80; x <= int(dot.h) + 80; ++x) {
        if (std::hypot(x - dot.h, y - dot.v) < 8.0) continue;  // the dot itself
        if (At(x, y).Sum() > 120) ++count;
      }
    return count;
  };
  const int on = labelPixels(true);
  Picture("jupiter-named");
  EXPECT_GT(on, 20);
  EXPECT_EQ(labelPixels(false), 0);
}

// A body of the "other" kind carries its name only while the planet options' switch for
// such bodies is on (on by factory default): Jupiter made one, with the labels on.
TEST_F(PlanetLayerScene, AnOtherBodysNameFollowsItsOwnSwitch) {
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460388.375;
  const TCartesian jupiter = Direction(0.7406119136, 0.2689485675);
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* body = fSituation->FindPlanet(kJupiterID);
  ASSERT_NE(body, nullptr);
  const PlanetType kept = body->fStaticPlanet->fPlanetType;
  body->fStaticPlanet->fPlanetType = kOtherBodyType;
  TPlanetOptions* options = fLayer->GetPlanetOptions();
  options->SetLabelsOnImmediate(true);
  auto labelPixels = [&](bool others) {
    options->fSpareLabelSwitch = others;
    DrawAt(jd, Direction(0.7406119136 + 0.5 * kRadiansPerDegree, 0.2689485675 - 0.3 * kRadiansPerDegree), 10.0);
    DrawAt(jd, Direction(0.7406119136 + 0.5 * kRadiansPerDegree, 0.2689485675 - 0.3 * kRadiansPerDegree), 10.0);
    FPoint dot;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, jupiter, dot));
    int count = 0;
    for (int y = int(dot.v) - 30; y <= int(dot.v) + 30; ++y)
      for (int x = int(dot.h) - 80; x <= int(dot.h) + 80; ++x) {
        if (std::hypot(x - dot.h, y - dot.v) < 8.0) continue;  // the dot itself
        if (At(x, y).Sum() > 120) ++count;
      }
    return count;
  };
  EXPECT_GT(labelPixels(true), 20);
  EXPECT_EQ(labelPixels(false), 0);
  body->fStaticPlanet->fPlanetType = kept;
  options->fSpareLabelSwitch = true;
}

TEST_F(PlanetLayerScene, AStillSkyKeepsItsDrawListUntilTimeViewOrOptionsChange) {
  // Jupiter and its moons over Greenwich, the time stopped, the planets' labels on. Frames
  // in which nothing changed walk the body tree no more and draw the same picture; each
  // change below walks it again and changes the picture, which then stays; undoing the
  // change brings the first picture back.
  Show(51.4769, -0.0005, 46.0);
  fSituation->GetTime()->SetFlowState(kFlowStopped);
  fLayer->GetPlanetOptions()->SetLabelsOnImmediate(true);
  const double jd = 2460388.375;
  const double ra = 0.7406119136, dec = 0.2689485675;
  // The first frames of a scene settle what the next ones place (the labels' places): the
  // picture compared is one drawn after another date's.
  DrawAt(jd + 1.0, Direction(ra, dec), 1.0);
  DrawAt(jd, Direction(ra, dec), 1.0);
  const std::vector<Rgb> first = fPixels;
  const auto lit = [](const std::vector<Rgb>& pixels) {
    int count = 0;
    for (const Rgb& p : pixels) count += p.Sum() > 60;
    return count;
  };
  ASSERT_GT(lit(first), 10);
  SInt32 walks = fLayer->GetDrawListWalks();
  for (int k = 0; k < 3; ++k) {
    Frame();
    EXPECT_EQ(fLayer->GetDrawListWalks(), walks);
    EXPECT_TRUE(fPixels == first) << "still frame " << k;
  }

  struct Change {
    const char* what;
    std::function<void()> make, undo;
  };
  const Change changes[] = {
      {"a day later", [&] { fSituation->GetTime()->SetJulianDate(jd + 1.0); },
       [&] { fSituation->GetTime()->SetJulianDate(jd); }},
      {"the gaze turned", [&] { Aim(Direction(ra + 0.1 * kRadiansPerDegree, dec), 1.0); },
       [&] { Aim(Direction(ra, dec), 1.0); }},
      {"the field halved", [&] { Aim(Direction(ra, dec), 0.5); }, [&] { Aim(Direction(ra, dec), 1.0); }},
      {"the labels off", [&] { fLayer->GetPlanetOptions()->SetLabelsOnImmediate(false); },
       [&] { fLayer->GetPlanetOptions()->SetLabelsOnImmediate(true); }},
  };
  for (const Change& change : changes) {
    change.make();
    Frame();
    EXPECT_GT(fLayer->GetDrawListWalks(), walks) << change.what;
    EXPECT_FALSE(fPixels == first) << change.what;
    const std::vector<Rgb> changed = fPixels;
    walks = fLayer->GetDrawListWalks();
    Frame();
    EXPECT_EQ(fLayer->GetDrawListWalks(), walks) << change.what;
    EXPECT_TRUE(fPixels == changed) << change.what;
    change.undo();
    Frame();
    EXPECT_GT(fLayer->GetDrawListWalks(), walks) << change.what << " undone";
    EXPECT_TRUE(fPixels == first) << change.what << " undone";
    walks = fLayer->GetDrawListWalks();
  }
}

TEST_F(PlanetLayerScene, JupiterAndItsMoonsStandWithinAPixelOfPyEphemAtTenMinutesOfArc) {
  // Ten minutes of arc across 400 pixels: 1.5" a pixel, Jupiter's disk 20 to 32 pixels wide.
  // The places are PyEphem's without the annual aberration, the moons carried from Jupiter's
  // place by PyEphem's own offsets (tests/fixtures/scene/planets/make_galilean_sky_places.py
  // says why PyEphem's right ascensions of the moons are not used). Each body is drawn in a
  // frame aimed a little off it, so that the window's centre proves nothing.
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/planets/galilean_sky_places.csv");
  ASSERT_TRUE(in.good());
  const std::map<std::string, PlanetID> ids = {
      {"Jupiter", kJupiterID}, {"Io", 10}, {"Europa", 11}, {"Ganymede", 12}, {"Callisto", 13}};
  constexpr double kField = 10.0 / 60.0;  // degrees
  std::string line, lastPlace;
  double lastJD = 0.0;
  int moonsChecked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string place, body, field;
    double values[4] = {};  // latitude, longitude (degrees), elevation (m), Julian date (UT)
    std::getline(s, place, ',');
    for (double& v : values) {
      std::getline(s, field, ',');
      v = std::stod(field);
    }
    std::getline(s, body, ',');
    std::getline(s, field, ',');
    const double ra = std::stod(field);
    std::getline(s, field, ',');
    const double dec = std::stod(field);
    const double jd = values[3];
    if (place != lastPlace || jd != lastJD) {
      Show(values[0], values[1], values[2]);
      lastPlace = place;
      lastJD = jd;
    }
    SCOPED_TRACE(place + " " + body + " JD " + std::to_string(jd));
    ASSERT_EQ(ids.count(body), 1u);
    DrawAt(jd, Direction(ra + 0.02 * kRadiansPerDegree / std::cos(dec), dec - 0.015 * kRadiansPerDegree), kField);
    const FPoint expected = Expected(Reference{place, 0, 0, 0, jd, body, ra, dec, 0, 0});
    const std::vector<Blob> blobs = Blobs(40);
    const bool disk = body == "Jupiter";
    const Blob* blob = Nearest(blobs, expected, disk);
    ASSERT_NE(blob, nullptr);
    const FPoint seen = disk ? blob->BoxCentre() : blob->Centroid();
    // Jupiter's computed place stands within 0.1" of PyEphem's, its drawn disk within half a
    // pixel. The moons' theory (Lieske's, abridged to its largest periodic terms) stands up to
    // 1.8" (1.2 pixels) from PyEphem's on these dates, and a moon's dot of one or two pixels
    // puts its centroid on a pixel's centre or edge: a pixel and a half.
    EXPECT_LT(Distance(seen, expected), disk ? 1.0 : 1.5)
        << "expected " << expected.h << "," << expected.v << " seen " << seen.h << "," << seen.v;
    if (disk) {
      Picture("jupiter-10-minutes-" + std::to_string(int(jd)));
      EXPECT_GT(blob->Width(), 18.0);
    } else {
      EXPECT_LT(blob->Width(), 8.0);  // a moon's dot, not the planet's disk
      ++moonsChecked;
    }
  }
  EXPECT_EQ(moonsChecked, 16);  // four moons on four dates
}

TEST_F(PlanetLayerScene, TheTotalSolarEclipseOf2024FromTexasHidesTheSunAndShowsItsCorona) {
  // On the central line at 29.8 N, 99.5 W, 500 m, 18:33:15 UT (PyEphem): the Moon's 1014"
  // over the Sun's 958". Two degrees across: the Sun about 106 pixels wide, too large for a
  // halo.
  Show(29.8, -99.5, 500.0);
  // The program's lens flarer draws the corona from the data folder's glow image (the plain
  // glow stands in for a data folder without one).
  TPlanetServices* const previousServices = &TPlanetServices::Get();
  TPlanetTextureServices::Install();
  TSunLensFlarer flarer;
  TLensFlarer* const previousFlarer = TStaticPlanet::sLensFlarer;
  TStaticPlanet::sLensFlarer = &flarer;
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(testsupport::BuiltDataFolder() + "/Planet Images"), false, true);
  struct Restore {
    TLensFlarer* flarer;
    TPlanetServices* services;
    ~Restore() {
      TStaticPlanet::sPlanetImageCache.RemoveAll();
      TStaticPlanet::sLensFlarer = flarer;
      TPlanetServices::Install(services);
    }
  } restore{previousFlarer, previousServices};
  const double totality = 2460409.272916667;
  auto frame = [&](double jd) {
    fSituation->GetTime()->SetJulianDate(jd);
    fScene->Draw(nullptr);
    TCartesian sun;
    fSituation->FindPlanet(kSunID)->GetLastComputedCelestial(sun);
    DrawAt(jd, sun, 2.0);
    FPoint centre;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, sun, centre));
    return centre;
  };
  const FPoint total = frame(totality);
  Picture("eclipse-2024-texas");
  const double R = fSituation->FindPlanet(kSunID)->fPixelRadius;
  EXPECT_GT(R, 40.0);
  // The disk dark, but for the Moon's faint night side; the corona around it, outside the
  // Moon's limb, strongest near it.
  EXPECT_LT(At(total).Sum(), 80);
  const Rgb near = At(total.h + 1.3 * R, total.v);
  const Rgb far = At(total.h + 1.8 * R, total.v);
  EXPECT_GT(near.Sum(), 45);
  EXPECT_GT(near.Sum(), far.Sum());
  EXPECT_NEAR(near.r, near.b, 40);  // pearly white, not the Sun's yellow

  // The corona is drawn at the planets' brightness, as the bodies are.
  fLayer->GetPlanetOptions()->SetBrightness(0.5);
  frame(totality);
  const Rgb dimmed = At(total.h + 1.3 * R, total.v);
  // Its colour and its opacity both follow the level: half the brightness, a quarter of the light.
  EXPECT_LT(dimmed.Sum(), 0.4 * near.Sum());
  EXPECT_GT(dimmed.Sum(), 0.15 * near.Sum());
  fLayer->GetPlanetOptions()->SetBrightness(1.0);

  // Three hours earlier the Sun shines whole, and nothing is drawn around it.
  const FPoint before = frame(totality - 0.125);
  Picture("sun-by-day-texas");
  EXPECT_GT(At(before).Sum(), 500);
  EXPECT_LT(At(before.h + 1.3 * R, before.v).Sum(), 20);
}

TEST_F(PlanetLayerScene, TheMoonsUmbraDimsTheDaySkyOnTheCentralLineOfThe2024Eclipse) {
  // 2024 April 8, 19:50 UT: the shadow's axis meets the North Atlantic at 49.11145 N,
  // 43.16129 W with the Sun 16.2 degrees up (PyEphem; the place is found by
  // tests/fixtures/scene/planets/find_eclipse_2024_central_line.py). Full daylight's
  // brightness -300 becomes 550: the Sun's effective height lowered by 0.85 of its 33 degrees
  // over the end of twilight, to -13.05 degrees. An hour earlier the sky there is full day.
  // (No background layer here: the daylight switch reads as on and full.)
  Show(49.11145, -43.16129, 0.0);
  auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(location, nullptr);
  auto skyAt = [&](double jd, double& depth) {
    fSituation->GetTime()->SetJulianDate(jd);
    fScene->Draw(nullptr);
    RGBColor sky{}, halo{};
    SInt16 level = 0;
    location->GetSky(sky, halo, level, &depth, nullptr);
    return level;
  };
  const double totality = 2460409.32638889;
  double depth = 0.0;
  EXPECT_EQ(skyAt(totality - 1.0 / 24.0, depth), -300);
  EXPECT_EQ(depth, 0.0);
  EXPECT_NEAR(skyAt(totality, depth), 550, 1);
  EXPECT_EQ(depth, 1.0);
  // As the umbra moves on east the depth falls away over four more umbra radii: four
  // minutes later the sky is half lit again, eight minutes later fully.
  const SInt16 leaving = skyAt(totality + 4.0 / 1440.0, depth);
  EXPECT_GT(depth, 0.2);
  EXPECT_LT(depth, 0.9);
  EXPECT_LT(leaving, 500);
  EXPECT_GT(leaving, -250);
  skyAt(totality + 8.0 / 1440.0, depth);
  EXPECT_EQ(depth, 0.0);
}

// A situation whose horizon options report a translucency level set by the test.
class HorizonSituation : public TSituation {
 public:
  bool GetHorizonOptions(bool& planetLayerOn, bool& horizonOn, bool& labelsOn, SInt16& translucency) override {
    planetLayerOn = horizonOn = true;
    labelsOn = false;
    translucency = fTranslucency;
    return true;
  }
  SInt16 fTranslucency = 1;
};

// The ground of the body the observer stands on: the lower half of the frame in opaque red.
class RedGround : public TPlanetHorizonPainter {
 public:
  void DrawHorizon(TDynamicPlanet& home, TPlanetScene&) override {
    fDrawn.push_back(home.GetPlanetID());
    Fill(1.0f, 0.0f, false);
  }
  // A window band over the lower half (window pixels, v down), additive or opaque.
  static void Fill(float red, float green, bool additive) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    if (additive) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
    } else {
      glDisable(GL_BLEND);
    }
    glColor4f(red, green, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, kSceneHeight / 2.0f);
    glVertex2f(kSceneWidth, kSceneHeight / 2.0f);
    glVertex2f(kSceneWidth, kSceneHeight);
    glVertex2f(0.0f, kSceneHeight);
    glEnd();
    glDisable(GL_BLEND);
  }
  std::vector<PlanetID> fDrawn;
};

TEST_F(PlanetLayerScene, WithASeeThroughHorizonTheObserversOwnBodyIsDrawnAheadOfItOnce) {
  // An observer 2 m over Greenwich. The frame is driven by hand as the scene's pass does it
  // when it draws the see-through hook: the planets layer calculates, its see-through hook
  // runs, the horizon (an additive green band here) is drawn over it, then the planets
  // layer draws. The Earth's ground (an opaque red band) shows through the see-through
  // horizon as yellow and is not drawn again; with an opaque horizon the hook draws
  // nothing and the Earth is drawn in the layer's own pass, over the horizon.
  auto situation = std::make_unique<HorizonSituation>();
  HorizonSituation* horizon = situation.get();
  fSituations.push_back(std::move(situation));
  horizon->GetTime()->SetFlowState(kFlowStopped);
  fSituation = horizon;
  auto* location = new TPlanetLocation(kEarthID);
  fSituation->SetLocation(location, false, false);
  location->SetLatitude(51.4769 * kRadiansPerDegree, false, false);
  location->SetLongitude(-0.0005 * kRadiansPerDegree, false, false, false);
  location->SetElevation(2.0, false);
  fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
  fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
  ASSERT_NE(fLayer, nullptr);

  RedGround ground;
  TPlanetHorizonPainter::Install(&ground);
  const QDRect rect{0, 0, kSceneHeight, kSceneWidth};
  auto frame = [&](SInt16 translucency, std::size_t& drawnAhead, TOpenGLColour& c) {
    horizon->fTranslucency = translucency;
    fSituation->GetTime()->SetJulianDate(2460388.375);
    fScene->Draw(nullptr);  // sets the frame's projection and drawer up
    ground.fDrawn.clear();
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    drawer.ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    fLayer->CalculateLayer(fScene, rect, 0);
    // As the scene reaches it: the situation's planet layer through its interface.
    auto* planets = dynamic_cast<TPlanetLayerInterface*>(fSituation->GetPlanetLayer());
    ASSERT_NE(planets, nullptr);
    planets->DrawSeeThroughHorizon(fScene, rect, 0);
    drawnAhead = ground.fDrawn.size();
    RedGround::Fill(0.0f, 1.0f, true);
    fLayer->DrawLayer(fScene, VRect(rect), 0);
    drawer.GetPixel(kSceneWidth / 2, kSceneHeight - 20, c);
    drawer.StopDrawing();
  };
  std::size_t ahead = 0;
  TOpenGLColour seeThrough(0, 0, 0, 0), opaque(0, 0, 0, 0);
  frame(2, ahead, seeThrough);
  EXPECT_EQ(ahead, 1u);
  EXPECT_EQ(ground.fDrawn, std::vector<PlanetID>{kEarthID});
  EXPECT_GT(seeThrough.red, 0.9);
  EXPECT_GT(seeThrough.green, 0.9);

  frame(1, ahead, opaque);
  EXPECT_EQ(ahead, 0u);
  EXPECT_EQ(ground.fDrawn, std::vector<PlanetID>{kEarthID});
  EXPECT_GT(opaque.red, 0.9);
  EXPECT_LT(opaque.green, 0.1);
  TPlanetHorizonPainter::Install(nullptr);
}

TEST_F(PlanetLayerScene, InTheTotalLunarEclipseOf2022TheMoonIsDarkAndRed) {
  // Greatest eclipse 2022 November 8, 10:59 UT; the Moon 78 degrees over Honolulu. A month
  // earlier (October 9, 20:55 UT, full) it shines grey-white.
  Show(21.3069, -157.8583, 0.0);
  auto moonCentre = [&](double jd) {
    fSituation->GetTime()->SetJulianDate(jd);
    fScene->Draw(nullptr);
    TCartesian moon;
    fSituation->FindPlanet(kMoonID)->GetLastComputedCelestial(moon);
    DrawAt(jd, moon, 2.0);
    FPoint centre;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, moon, centre));
    return At(centre);
  };
  const Rgb eclipsed = moonCentre(2459891.957638889);
  Picture("lunar-eclipse-2022");
  const Rgb full = moonCentre(2459862.371527778);
  EXPECT_GT(full.Sum(), 300);
  EXPECT_LT(eclipsed.Sum(), full.Sum() / 3);
  EXPECT_GT(eclipsed.r, eclipsed.g);
  EXPECT_GT(eclipsed.r, eclipsed.b);
}

// The two enlargement factors the preferences keep reach the drawing: every body by the
// planets' factor, a small Moon by its own (up to 20 pixels); a stored factor that cannot
// be one leaves the factory value.
TEST_F(PlanetLayerScene, TheStoredEnlargementFactorsDrawTheBodiesLarger) {
  TPlanetLH* handler = TPlanetLH::sSingleInstance;
  ASSERT_NE(handler, nullptr);
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460676.5;  // 2025-01-01 0h UT
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* jupiter = fSituation->FindPlanet(kJupiterID);
  TDynamicPlanet* moon = fSituation->FindPlanet(kMoonID);
  ASSERT_NE(jupiter, nullptr);
  ASSERT_NE(moon, nullptr);

  TCartesian direction;
  jupiter->GetLastComputedCelestial(direction);
  DrawAt(jd, direction, 0.25);
  ASSERT_EQ(jupiter->GetEnlargmentFactor(), 1.0);
  const double trueDiameter = jupiter->fPixelDiameter;
  ASSERT_GT(trueDiameter, 10.0);
  handler->fKeptDouble19 = 3.0;
  Frame();
  EXPECT_NEAR(jupiter->GetEnlargmentFactor(), 3.0, 1e-9);
  EXPECT_NEAR(jupiter->fPixelDiameter, 3.0 * trueDiameter, 0.02 * trueDiameter);
  handler->fKeptDouble19 = 1.0;

  // Sixty degrees across, the Moon is a few pixels wide: its own factor enlarges it.
  moon->GetLastComputedCelestial(direction);
  struct Case {
    double stored, expected;
  };
  for (const Case c : {Case{2.0, 2.0}, Case{5.0, 5.0}, Case{0.0, 5.0}, Case{std::nan(""), 5.0}}) {
    handler->fKeptDouble18 = c.stored;
    DrawAt(jd, direction, 60.0);
    EXPECT_NEAR(moon->GetEnlargmentFactor(), c.expected, 1e-9) << c.stored;
  }
  handler->fKeptDouble18 = 5.0;
}

TEST_F(PlanetLayerScene, SaturnZoomedShowsItsRingsBeyondItsGlobe) {
  // 2024 November 1: the rings open by about 5 degrees; 0.05 degrees across.
  Show(51.4769, -0.0005, 46.0);
  // The rings' pictures come from the data folder's planet images, as at the program's start.
  const testsupport::BuiltPlanetImages images(true);  // loaded as textures, as in the program
  const double jd = 2460615.5;
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* saturn = fSituation->FindPlanet(kSaturnID);
  ASSERT_NE(saturn, nullptr);
  TCartesian direction;
  saturn->GetLastComputedCelestial(direction);
  DrawAt(jd, direction, 0.05);
  Picture("saturn-2024-11-01");
  FPoint centre;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, direction, centre));
  const std::vector<Blob> blobs = Blobs(30);
  const Blob* body = Nearest(blobs, centre, true);
  ASSERT_NE(body, nullptr);
  const double globe = saturn->fPixelDiameter;
  EXPECT_GT(globe, 30.0);
  // The rings reach out to the A ring's outer edge, 136770 km, 2.27 globe radii: across the
  // window the drawn rings span the distance between the two ends of that edge's ellipse
  // (the rings lie tilted in the window), and they take little of the globe's height.
  TCartesian w;  // viewer to planet, in the planet's own frame
  w.InverseMatrixTimesVector(saturn->fSurfaceMatrix, saturn->fViewerPlanetVector);
  const TCartesian ansa(-w.y, w.x, 0.0);  // in the ring plane, across the line of sight
  auto windowAt = [&](double km, double side) {
    TCartesian point = ansa;
    point.SetLength(side * km / 149597870.7 * saturn->GetEnlargmentFactor());
    FPoint window;
    saturn->BodyPointToWindow(point, window);
    return window;
  };
  const double span = std::fabs(windowAt(136770.0, 1.0).h - windowAt(136770.0, -1.0).h);
  EXPECT_GT(span, 1.8 * globe);
  EXPECT_NEAR(body->Width(), span, 3.0);
  EXPECT_LT(body->bottom - body->top + 1, 1.2 * globe);

  // Closer, along the rings' long axis (in the ring plane, across the line of sight): the
  // band is drawn with the rings' picture, so the dense B ring and the A ring outshine the
  // Cassini Division between them, which the black sky shows through.
  DrawAt(jd, direction, 0.015);
  Picture("saturn-2024-11-01-rings");
  auto ringAt = [&](double km) { return At(windowAt(km, 1.0)).Sum(); };
  const int bRing = ringAt(105000.0), cassini = ringAt(119900.0), aRing = ringAt(128000.0);
  EXPECT_GT(bRing, 120);
  EXPECT_GT(aRing, 60);
  EXPECT_LT(cassini, bRing / 2);
  EXPECT_LT(cassini, aRing * 3 / 4);
}

TCartesian moonDirectionOf(TDynamicPlanet* moon) {
  TCartesian d = moon->fViewerPlanetVector;
  d.Normalize();
  return d;
}

// The built data folder seen through a folder of links, with surface features of the
// test's own for the Moon: sizes enlarged so that they are outlined at a degree's field.
class OutlinedMoonScene : public PlanetLayerScene {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path built = testsupport::BuiltDataFolder();
    if (!fs::exists(built / "Planets.ssd")) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
    for (const auto& entry : fs::directory_iterator(built))
      if (entry.path().filename() != "Surface Features")
        fs::create_symlink(entry.path(), fData.Path() / entry.path().filename());
    using testsupport::CircleOutline;
    const fs::path features = fData.Path() / "Surface Features";
    const double degreesPerKm = 180.0 / M_PI / 1737.4;
    auto round = [&](const char* name, double lat, double lon, double km, const char* latText, const char* lonText) {
      return testsupport::FeatureRecord{name, latText, lonText, km, {CircleOutline(lat, lon, km / 2 * degreesPerKm, 72)}};
    };
    testsupport::WriteFeatureType(features, "Moon", "Crater", shapefile::kPolygon,
                                  {round("Tycho", -43.31, -11.36, 400, "43.31S", "11.36W"),
                                   round("Crisium", 17.0, 59.1, 556, "17N", "59.1E"),
                                   round("Tiny", 20.0, 0.0, 60, "20N", "0E"),
                                   round("Vast", 0.0, 0.0, 1800, "0N", "0E")});
    testsupport::WriteFeatureType(features, "Moon", "Landing site name", shapefile::kPoint,
                                  {{"Limb Station", "0N", "80E", 0, {{{80.0, 0.0}}}}});
    fDataVariable = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", fData.String());
    PlanetLayerScene::SetUp();
  }
  void TearDown() override {
    PlanetLayerScene::TearDown();
    fDataVariable.reset();
  }
  static bool Outline(Rgb p) { return p.g > 120 && p.g > p.r + 60 && p.g > p.b + 60; }
  int OutlinePixelsNear(FPoint p, int reach) const {
    int n = 0;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) n += Outline(At(int(p.h) + dx, int(p.v) + dy)) ? 1 : 0;
    return n;
  }

  testsupport::ScratchFolder fData{"outlined-moon"};
  std::unique_ptr<testsupport::ScopedEnv> fDataVariable;
};

TEST_F(OutlinedMoonScene, AGlobeUnderFortyPixelsAcrossCarriesNoOutlines) {
  Show(21.3069, -157.8583, 0.0);
  const double jd = 2459862.371527778;  // the full Moon over Honolulu
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* moon = fSituation->FindPlanet(kMoonID);
  ASSERT_NE(moon, nullptr);
  TSurfaceFeatureItem* vast = moon->GetStaticPlanet()->GetSurfaceFeatures()->GetItem(LStr255("Crater"), LStr255("Vast"));
  ASSERT_NE(vast, nullptr);
  fLayer->GetPlanetOptions()->fOutlineColour = RGBColor{0, 0xFFFF, 0};
  TFeatureOutlinesDelegate::Of(moon)->AddItem(vast, false);
  TCartesian centre;
  moon->GetLastComputedCelestial(centre);
  // Half the Moon's width across, the ring is outlined on a large globe ...
  DrawAt(jd, centre, 2.0);
  int large = 0;
  for (const Rgb& p : fPixels) large += Outline(p) ? 1 : 0;
  EXPECT_GT(large, 0);
  // ... and not on one of some 35 pixels (the Moon enlarged fivefold), where it would
  // still span more than ten.
  DrawAt(jd, centre, 40.0);
  ASSERT_GT(moon->fPixelDiameter, 20.0);
  ASSERT_LT(moon->fPixelRadius, 20.0);
  int small = 0;
  for (const Rgb& p : fPixels) small += Outline(p) ? 1 : 0;
  EXPECT_EQ(small, 0) << "globe of " << moon->fPixelDiameter << " pixels";
}

TEST_F(OutlinedMoonScene, SwitchedOnFeaturesAreOutlinedWhereTheirSelenographicPlacesLie) {
  // The full Moon of 2022 October 9, 20:55 UT, over Honolulu; a degree across 400 pixels.
  Show(21.3069, -157.8583, 0.0);
  const double jd = 2459862.371527778;
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* moon = fSituation->FindPlanet(kMoonID);
  ASSERT_NE(moon, nullptr);
  TSurfaceFeatureOutlines* features = moon->GetStaticPlanet()->GetSurfaceFeatures();
  ASSERT_NE(features, nullptr);
  TSurfaceFeatureItem* tycho = features->GetItem(LStr255("Crater"), LStr255("Tycho"));
  TSurfaceFeatureItem* crisium = features->GetItem(LStr255("Crater"), LStr255("Crisium"));
  TSurfaceFeatureItem* tiny = features->GetItem(LStr255("Crater"), LStr255("Tiny"));
  TSurfaceFeatureItem* station = features->GetItem(LStr255("Landing site name"), LStr255("Limb Station"));
  ASSERT_TRUE(tycho != nullptr && crisium != nullptr && tiny != nullptr && station != nullptr);
  TCartesian centre;
  moon->GetLastComputedCelestial(centre);
  // A selected body offers its outlines when its description has feature types.
  EXPECT_TRUE(TPlanetSelection(kMoonID).AllowsSurfaceFeatureOutlines(fScene));
  EXPECT_FALSE(TPlanetSelection(kMarsID).AllowsSurfaceFeatureOutlines(fScene));
  EXPECT_FALSE(TPlanetSelection(kMoonID).AllowsSurfaceFeatureOutlines(nullptr));

  // Nothing switched on: no outline colour anywhere.
  fLayer->GetPlanetOptions()->fOutlineColour = RGBColor{0, 0xFFFF, 0};
  DrawAt(jd, centre, 1.0);
  int before = 0;
  for (const Rgb& p : fPixels) before += Outline(p) ? 1 : 0;
  EXPECT_EQ(before, 0);

  TFeatureOutlinesDelegate* outlines = TFeatureOutlinesDelegate::Of(moon);
  ASSERT_NE(outlines, nullptr);
  for (TSurfaceFeatureItem* item : {tycho, crisium, tiny, station}) outlines->AddItem(item, false);
  DrawAt(jd, centre, 1.0);
  Picture("moon-outlines-2022-10-09");

  // Each ring's vertices on the drawn globe are outlined within a pixel, all round.
  const double R = moon->GetRadius();
  for (const TSurfaceFeatureItem* item : {tycho, crisium}) {
    int seen = 0, lit = 0;
    FPoint low(1e9f, 1e9f), high(-1e9f, -1e9f);
    for (const TCartesian& v : item->fParts[0]) {
      FPoint w;
      if (moon->BodyPointToWindow(TCartesian(v.x * R, v.y * R, v.z * R), w) != 0) continue;
      ++seen;
      lit += OutlinePixelsNear(w, 1) > 0 ? 1 : 0;
      low = FPoint(std::min(low.v, w.v), std::min(low.h, w.h));
      high = FPoint(std::max(high.v, w.v), std::max(high.h, w.h));
    }
    EXPECT_GT(seen, 60) << (item == tycho ? "Tycho" : "Crisium");
    EXPECT_GE(lit, seen - 2) << (item == tycho ? "Tycho" : "Crisium");
    // The ring is centred on the window point of its selenographic place.
    FPoint c;
    ASSERT_EQ(moon->BodyPointToWindow(TCartesian(item->fCentre.x * R, item->fCentre.y * R, item->fCentre.z * R), c), 0);
    EXPECT_NEAR(0.5 * (low.h + high.h), c.h, 2.0) << (item == tycho ? "Tycho" : "Crisium");
    EXPECT_NEAR(0.5 * (low.v + high.v), c.v, 2.0) << (item == tycho ? "Tycho" : "Crisium");
  }
  // Selenographic south lies south on the sky, and the east (Mare Crisium's side) west.
  auto sky = [&](const TCartesian& unit) {
    TCartesian q;
    q.MatrixTimesVector(moon->fSurfaceMatrix, TCartesian(unit.x * R, unit.y * R, unit.z * R));
    TCartesian d = q + moon->fViewerPlanetVector;
    d.Normalize();
    return d;
  };
  auto declination = [](const TCartesian& d) { return std::asin(d.z); };
  auto rightAscension = [](const TCartesian& d) { return std::atan2(d.y, d.x); };
  TCartesian moonDirection = moon->fViewerPlanetVector;
  moonDirection.Normalize();
  EXPECT_LT(declination(sky(tycho->fCentre)), declination(moonDirection) - 0.1 * kRadiansPerDegree);
  EXPECT_LT(rightAscension(sky(crisium->fCentre)), rightAscension(moonDirection) - 0.15 * kRadiansPerDegree);

  // A point near the limb: a tick from the surface out to 1.05 drawn radii, beyond the limb.
  const TCartesian& site = station->fParts.at(0).at(0);
  FPoint inner, outer, disk;
  ASSERT_EQ(moon->BodyPointToWindow(TCartesian(site.x * R, site.y * R, site.z * R), inner), 0);
  ASSERT_NE(moon->BodyPointToWindow(TCartesian(site.x * R * 1.05, site.y * R * 1.05, site.z * R * 1.05), outer), 2);
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, moonDirectionOf(moon), disk));
  EXPECT_GT(Distance(outer, disk), 0.5 * moon->fPixelDiameter) << "the tick's end lies off the disk";
  EXPECT_GT(OutlinePixelsNear(outer, 1), 0);
  EXPECT_GT(OutlinePixelsNear(FPoint(0.5f * (inner.v + outer.v), 0.5f * (inner.h + outer.h)), 1), 0);

  // A feature under 10 pixels across is left out.
  FPoint small;
  ASSERT_EQ(moon->BodyPointToWindow(TCartesian(tiny->fCentre.x * R, tiny->fCentre.y * R, tiny->fCentre.z * R), small), 0);
  EXPECT_EQ(OutlinePixelsNear(small, 3), 0);

  // The planet options' switch turns all outlines off.
  fLayer->GetPlanetOptions()->fShowSurfaceFeatureOutlines = false;
  DrawAt(jd, centre, 1.0);
  int after = 0;
  for (const Rgb& p : fPixels) after += Outline(p) ? 1 : 0;
  EXPECT_EQ(after, 0);
}

// ---- around the globes, seen from space

// Puts the observer at a fixed heliocentric point (AU, equator of date).
void ViewFromSpace(TSituation* situation, TCartesian const& helio) {
  auto* space = new TStationaryLocation();
  situation->SetLocation(space, false, false);
  space->SetHelio(kJNowCoordinates, helio);
}

// Seen from a point in space a twentieth of an AU from the Earth, the small Moon is drawn
// larger, but no larger than the Earth beside it; while a go-there trip is under way that
// limit is lifted, and it returns when the trip ends.
TEST_F(PlanetLayerScene, DuringAGoThereTheSmallMoonIsNotHeldToTheEarthsSize) {
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460676.5;  // 2025-01-01 0h UT
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* earth = fSituation->FindPlanet(kEarthID);
  TDynamicPlanet* moon = fSituation->FindPlanet(kMoonID);
  ASSERT_NE(earth, nullptr);
  ASSERT_NE(moon, nullptr);
  TCartesian side;
  side.AssignCrossProduct(earth->fSunPlanetVector, TCartesian(0.0, 0.0, 1.0));
  side.Normalize();
  ViewFromSpace(fSituation, earth->fSunPlanetVector + TCartesian(0.05 * side.x, 0.05 * side.y, 0.05 * side.z));
  fScene->Draw(nullptr);
  TCartesian toMoon;
  moon->GetLastComputedCelestial(toMoon);
  ASSERT_FALSE(TPlanetSelection::sCurrentlyDoingGoThere);
  DrawAt(jd, toMoon, 5.0);
  const double held = moon->GetEnlargmentFactor();
  EXPECT_GT(held, 1.5);
  EXPECT_LT(held, 4.5) << "held to the Earth's pixel radius";

  TPlanetSelection::sCurrentlyDoingGoThere = true;
  Frame();
  EXPECT_NEAR(moon->GetEnlargmentFactor(), 5.0, 1e-9);
  TPlanetSelection::sCurrentlyDoingGoThere = false;
  Frame();
  EXPECT_NEAR(moon->GetEnlargmentFactor(), held, 1e-9);
}

// The brightest pixel within a pixel of the point.
Rgb Around(std::vector<Rgb> const& pixels, FPoint p) {
  Rgb best;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = int(std::floor(p.h)) + dx, y = int(std::floor(p.v)) + dy;
      if (x < 0 || y < 0 || x >= kSceneWidth || y >= kSceneHeight) continue;
      if (pixels[std::size_t(y * kSceneWidth + x)].Sum() > best.Sum()) best = pixels[std::size_t(y * kSceneWidth + x)];
    }
  return best;
}

// Whether a pixel within four pixels of the point passes the test.
template <typename Test>
bool AnyNear(std::vector<Rgb> const& pixels, FPoint p, Test test) {
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int x = int(std::floor(p.h)) + dx, y = int(std::floor(p.v)) + dy;
      if (x >= 0 && y >= 0 && x < kSceneWidth && y < kSceneHeight && test(pixels[std::size_t(y * kSceneWidth + x)])) return true;
    }
  return false;
}

TEST_F(PlanetLayerScene, InTheLunarEclipseOf2022TheEarthsUmbraSeenFromSpaceReachesTheMoon) {
  // 0.006 AU from the Earth, square to its shadow, looking at the Moon at greatest eclipse.
  Show(21.3069, -157.8583, 0.0);
  const double jd = 2459891.957638889;
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* earth = fSituation->FindPlanet(kEarthID);
  TDynamicPlanet* moon = fSituation->FindPlanet(kMoonID);
  TCartesian axis = earth->fSunPlanetVector;
  axis.Normalize();
  TCartesian side;
  side.AssignCrossProduct(axis, TCartesian(0.0, 0.0, 1.0));
  side.Normalize();
  TCartesian helio = earth->fSunPlanetVector;
  helio = helio + TCartesian(0.006 * side.x, 0.006 * side.y, 0.006 * side.z);
  ViewFromSpace(fSituation, helio);
  earth->SetShadowConesImmediate(true, false);
  fLayer->GetPlanetOptions()->fShowUmbralCones = true;
  fLayer->GetPlanetOptions()->fShowPenumbralCones = false;
  fScene->Draw(nullptr);
  TCartesian toMoon;
  moon->GetLastComputedCelestial(toMoon);
  DrawAt(jd, toMoon, 30.0);
  Picture("umbra-reaches-the-moon-2022");

  // Along the shadow's axis, halfway from the Earth to the Moon and as far beyond the Moon
  // as the apex allows, the cone shines; four Earth radii off the axis there is nothing.
  const TCartesian earthToMoon = moon->fSunPlanetVector - earth->fSunPlanetVector;
  auto window = [&](TCartesian const& fromEarth, FPoint& out) {
    TCartesian seen = earth->fViewerPlanetVector + fromEarth;
    seen.Normalize();
    return fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, seen, out);
  };
  FPoint half, off;
  ASSERT_TRUE(window(TCartesian(0.5 * earthToMoon.x, 0.5 * earthToMoon.y, 0.5 * earthToMoon.z), half));
  TCartesian across;
  across.AssignCrossProduct(axis, side);
  const double r4 = 4.0 * earth->GetRadius();
  ASSERT_TRUE(window(earthToMoon + TCartesian(r4 * across.x, r4 * across.y, r4 * across.z), off));
  const Rgb inCone = Around(fPixels, half);
  EXPECT_GT(inCone.Sum(), 30);
  EXPECT_GT(inCone.r, inCone.b) << "the cone's brown-orange";
  EXPECT_LT(Around(fPixels, off).Sum(), 10);
  FPoint moonCentre;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, toMoon, moonCentre));
  EXPECT_GT(At(moonCentre).r, 0);
}

TEST_F(PlanetLayerScene, TheSpaceshipsDashboardFindsThePlanetAheadAsTheNearestObject) {
  // A hundredth of an AU from Mars, in a spaceship that asks every frame for the nearest
  // object in its dashboard and in the whole view. The sky view's selection services delete
  // the offers the searches refuse or replace (the fixture takes them away after the scene).
  TSceneSelectionServices::Install();
  Show(51.4769, 0.0, 0.0);
  const double jd = 2460388.75;
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* mars = fSituation->FindPlanet(kMarsID);
  const TCartesian helio = mars->fSunPlanetVector + TCartesian(0.0, 0.0, 0.01);
  auto* ship = new TSpaceShipLocation();
  fSituation->SetLocation(ship, false, false);
  ship->SetHelio(kJNowCoordinates, helio);
  fScene->Draw(nullptr);
  TCartesian toMars;
  mars->GetLastComputedCelestial(toMars);
  DrawAt(jd, toMars, 20.0);

  // Mars lies in the dashboard, which takes the offer first.
  const TClosestSelection& found = fScene->GetClosestSelection(0);
  auto* body = dynamic_cast<TPlanetSelection*>(found.fSelection);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetPlanetID(), kMarsID);
  EXPECT_NEAR(found.fDistance, 0.01 * 1.581284301127236e-05, 1e-9) << "light years";

  // Looking the other way, Mars is offered to neither search.
  DrawAt(jd, TCartesian(-toMars.x, -toMars.y, -toMars.z), 20.0);
  for (int which = 0; which < 2; ++which) {
    auto* body = dynamic_cast<TPlanetSelection*>(fScene->GetClosestSelection(which).fSelection);
    EXPECT_TRUE(body == nullptr || body->GetPlanetID() != kMarsID);
  }
}

TEST_F(PlanetLayerScene, JupiterSitsInsideALabelledSphereOfAHundredthOfAnAUWithItsWedgeOpen) {
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460310.5;
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* jupiter = fSituation->FindPlanet(kJupiterID);
  ASSERT_NE(jupiter, nullptr);
  // 0.03 AU from Jupiter, over its 30th degree of longitude, a little north.
  jupiter->ConfirmPlanetMatrix(jupiter->fComputedTime);
  TCartesian offset;
  offset.MatrixTimesVector(jupiter->fSurfaceMatrix, TCartesian(TPolar(30.0 * kRadiansPerDegree, 20.0 * kRadiansPerDegree, 0.03)));
  ViewFromSpace(fSituation, jupiter->fSunPlanetVector + offset);
  auto* sphere = new TDistanceSphere;
  sphere->Initialize();
  sphere->SetName("0.01 AU");
  sphere->SetRadiusInAU(0.01);
  sphere->SetColour(RGBColor{65535, 52428, 26214});
  sphere->SetIsOwnedBySituation(1);
  TDistanceSpheresDelegate* spheres = TDistanceSpheresDelegate::Of(jupiter);
  ASSERT_NE(spheres, nullptr);
  spheres->AddItem(sphere, 0);
  fScene->Draw(nullptr);
  TCartesian toJupiter;
  jupiter->GetLastComputedCelestial(toJupiter);
  DrawAt(jd, toJupiter, 60.0);
  Picture("jupiter-in-a-sphere");

  FPoint centre;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, toJupiter, centre));
  const double rho = std::asin(0.01 / jupiter->fViewerDistance) * fScene->GetProjector()->GetPixelsPerRadian();
  // The shell shows inside its outline and nothing lies beyond it; its label stands at the
  // outline to the right of Jupiter.
  const Rgb inside = At(FPoint(centre.v + float(0.6 * rho), centre.h));
  EXPECT_GT(inside.Sum(), 15);
  EXPECT_GT(inside.r, inside.b);
  EXPECT_LT(At(FPoint(centre.v + float(1.2 * rho), centre.h)).Sum(), 5);
  EXPECT_NE(sphere->fNearHalfFrame, 0) << "the near half was drawn";
  EXPECT_TRUE(sphere->fLabelPending);
}

// A sphere still shows where it reaches into the view while its body lies beyond the view's
// edge: turning away from Jupiter must not take its sphere out of the sky at once.
TEST_F(PlanetLayerScene, ASphereReachingIntoTheViewIsDrawnWhileItsBodyLiesOutsideIt) {
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460310.5;
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* jupiter = fSituation->FindPlanet(kJupiterID);
  ASSERT_NE(jupiter, nullptr);
  jupiter->ConfirmPlanetMatrix(jupiter->fComputedTime);
  TCartesian offset;
  offset.MatrixTimesVector(jupiter->fSurfaceMatrix, TCartesian(TPolar(30.0 * kRadiansPerDegree, 20.0 * kRadiansPerDegree, 0.03)));
  ViewFromSpace(fSituation, jupiter->fSunPlanetVector + offset);
  auto* sphere = new TDistanceSphere;
  sphere->Initialize();
  sphere->SetName("0.01 AU");
  sphere->SetRadiusInAU(0.01);
  sphere->SetColour(RGBColor{65535, 52428, 26214});
  sphere->SetIsOwnedBySituation(1);
  TDistanceSpheresDelegate* spheres = TDistanceSpheresDelegate::Of(jupiter);
  ASSERT_NE(spheres, nullptr);
  spheres->AddItem(sphere, 0);
  fScene->Draw(nullptr);
  TCartesian toJupiter;
  jupiter->GetLastComputedCelestial(toJupiter);
  toJupiter.Normalize();
  const double rhoDegrees = std::asin(0.01 / jupiter->fViewerDistance) / kRadiansPerDegree;
  ASSERT_GT(rhoDegrees, 15.0);

  // The gaze 38 degrees from Jupiter, 60 degrees across: Jupiter lies beyond the edge, and
  // the sphere's part within 30 degrees of the centre is in the view.
  TCartesian across;
  toJupiter.GetPerpendicularVector(across);
  auto towards = [&](double degrees) {
    const double a = degrees * kRadiansPerDegree;
    return TCartesian(std::cos(a) * toJupiter.x + std::sin(a) * across.x, std::cos(a) * toJupiter.y + std::sin(a) * across.y,
                      std::cos(a) * toJupiter.z + std::sin(a) * across.z);
  };
  DrawAt(jd, towards(38.0), 60.0);
  Picture("sphere-of-a-body-beyond-the-edge");
  FPoint centre;
  const bool onScreen = fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, toJupiter, centre) &&
                        centre.h >= 0 && centre.h < kSceneWidth && centre.v >= 0 && centre.v < kSceneHeight;
  ASSERT_FALSE(onScreen) << "Jupiter is outside the view";
  FPoint inside, beyond;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, towards(0.55 * rhoDegrees), inside));
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, towards(rhoDegrees + 6.0), beyond));
  const Rgb shell = At(inside);
  EXPECT_GT(shell.Sum(), 15) << "the sphere's shell inside the view";
  EXPECT_GT(shell.r, shell.b);
  EXPECT_LT(At(beyond).Sum(), 5) << "nothing beyond the sphere";
}

TEST_F(PlanetLayerScene, TheEarthsGlobeCarriesPinsForTheMarkedCitiesAndTheHomePlace) {
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460310.0;  // noon UT: Europe and Africa by day
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* earth = fSituation->FindPlanet(kEarthID);
  earth->ConfirmPlanetMatrix(earth->fComputedTime);
  TCartesian offset;
  offset.MatrixTimesVector(earth->fSurfaceMatrix, TCartesian(TPolar(20.0 * kRadiansPerDegree, 35.0 * kRadiansPerDegree, 0.0004)));
  ViewFromSpace(fSituation, earth->fSunPlanetVector + offset);

  TCityList* cities = earth->GetStaticPlanet()->GetCityList();
  cities->LoadIfNeeded();
  struct City {
    const char* name;
    double longitude, latitude;  // degrees
  };
  TLocationMarkersDelegate* marks = TLocationMarkersDelegate::Of(earth);
  ASSERT_NE(marks, nullptr);
  std::vector<TCityItem*> marked;
  for (const City& c : {City{"Paris", 2.3522, 48.8566}, City{"Cairo", 31.2357, 30.0444}, City{"Lagos", 3.3792, 6.5244}}) {
    auto* city = new TCityItem;
    city->fName = c.name;
    city->fPosition = TPolar(c.longitude * kRadiansPerDegree, c.latitude * kRadiansPerDegree, 1.0);
    cities->AppendCity(city);
    marks->AddItem(city, 0);
    marked.push_back(city);
  }
  auto* home = new TPlanetLocation(kEarthID);
  home->SetLatitude(41.9 * kRadiansPerDegree, false, false);
  home->SetLongitude(12.5 * kRadiansPerDegree, false, false, false);
  TPlanetLocation::SetHomeLocation(home);  // a copy is kept
  home->Release();
  fLayer->GetPlanetOptions()->fShowHomeLocation = true;
  fScene->Draw(nullptr);
  TCartesian toEarth;
  earth->GetLastComputedCelestial(toEarth);
  DrawAt(jd, toEarth, 40.0);
  Picture("earth-with-markers");

  auto top = [&](TPolar const& where, FPoint& out) {
    TCartesian p(where);
    p.MultByFactor(1.05 * earth->GetRadius());
    return earth->BodyPointToWindow(p, out);
  };
  ASSERT_GT(earth->fPixelRadius, 20.0);
  for (TCityItem* city : marked) {
    SCOPED_TRACE(city->fName);
    FPoint end;
    top(city->fPosition, end);
    EXPECT_TRUE(AnyNear(fPixels, end, [](Rgb p) { return p.r > 150 && p.g > 150 && p.b < 100; }))
        << "yellow at the pin's top";
  }
  FPoint homeTop;
  top(TPolar(12.5 * kRadiansPerDegree, 41.9 * kRadiansPerDegree, 1.0), homeTop);
  EXPECT_TRUE(AnyNear(fPixels, homeTop, [](Rgb p) { return p.r > 150 && p.g < 80 && p.b < 80; })) << "red";
  for (TCityItem* city : marked) marks->RemoveItem(city, 0);
}


TEST_F(PlanetLayerScene, AMoonsPathCarriesTimeLabelsAtItsMarkedPoints) {
  // The Moon over Greenwich from 2024 March 18, 21h UT, one frame an hour for 16 hours,
  // its path on with a mark every 5 points: the marks at 21h, 2h, 7h and 12h carry labels
  // of hour and minute (the path spans 15 hours), the first with its unit; in UT with the
  // UT marker, or in the observer's local time three hours ahead. With the labels off the
  // registry holds none and fewer pixels are lit.
  const double jd = 2460388.375;
  const auto run = [&](bool labelsOn, bool inUT) {
    Show(51.4769, -0.0005, 46.0);
    auto* location = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
    EXPECT_NE(location, nullptr);
    if (location != nullptr) location->SetTimeZoneSeconds(3 * 3600);
    TPlanetOptions* options = fLayer->GetPlanetOptions();
    options->fPathMarkInterval = 5;
    options->fPathPoints = true;
    options->fPathLine = true;
    options->fPathTimeLabels = labelsOn;
    options->fPathLabelsInUT = inUT;
    TDynamicPlanet* moon = fSituation->FindPlanet(kMoonID);
    moon->SetCelestialPathImmediate(true, false, kAnyPlanetType);
    TCartesian gaze;
    for (int hour = 0; hour < 16; ++hour) {
      fSituation->GetTime()->SetJulianDate(jd + hour / 24.0);
      fScene->Draw(nullptr);
      if (hour == 7) moon->GetLastComputedCelestial(gaze);
    }
    // The view holds its gaze in the horizon's frame: aimed once the sky has turned.
    Aim(gaze, 15.0);
    Frame();
    std::vector<std::string> texts;
    TRealEstateRegistry* registry = fScene->GetRealEstateRegistry(fScene);
    for (long i = 0; registry != nullptr && i < registry->GetCount(); ++i)
      if (auto* patch = dynamic_cast<TStringPatch*>(registry->GetPatch(i))) texts.push_back(Text(patch->fText));
    // The mark at 2h, a dot over the line, is lit in the path's hue (its orange: red over
    // green, no blue), whatever the drawing before it left set.
    auto* path = dynamic_cast<TPlanetPath*>(moon->fCelestialPathTrail);
    FPoint mark;
    EXPECT_TRUE(path != nullptr && path->GetCount() > 5 &&
                fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, path->GetPoint(5).fPosition, mark));
    const RGBColor own = options->fCelestialPathColour;
    EXPECT_GT(own.red, own.green);
    EXPECT_EQ(own.blue, 0);
    const Rgb drawn = At(mark);
    EXPECT_GE(drawn.r, int(own.red >> 8) - 4) << drawn.r << " " << drawn.g << " " << drawn.b;
    EXPECT_GT(drawn.r, drawn.g + 60) << drawn.r << " " << drawn.g << " " << drawn.b;
    EXPECT_LE(drawn.b, 8) << drawn.r << " " << drawn.g << " " << drawn.b;
    return texts;
  };
  // A 24-hour clock without a leading zero on the hour for local times.
  UInternationalDateAndTime& settings = UInternationalDateAndTime::Get();
  const UInternationalDateAndTime saved = settings;
  settings.fTimeCycle = 0;
  settings.fHourLeadingZero = 0;
  const std::string colon = Text(settings.fTimeSeparator);
  const std::string ut = " " + Text(LStr255(kTimeFormatStrings, kUTMarkerItem));
  const std::string unit = " (" + Text(LStr255(kTimeLabelUnitStrings, 5)) + colon +
                           Text(LStr255(kTimeLabelUnitStrings, 6)) + ")";
  const auto labelled = [&](std::vector<std::string> const& texts, std::vector<std::string> const& expected) {
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i]) << i;
  };

  labelled(run(true, true), {"21" + colon + "00" + ut + unit, "02" + colon + "00" + ut, "07" + colon + "00" + ut,
                             "12" + colon + "00" + ut});
  const int withLabels = int(std::count_if(fPixels.begin(), fPixels.end(), [](Rgb p) { return p.Sum() > 120; }));
  Picture("moon-path-labels");
  labelled(run(true, false), {"0" + colon + "00" + unit, "5" + colon + "00", "10" + colon + "00",
                              "15" + colon + "00"});
  EXPECT_TRUE(run(false, true).empty());
  const int without = int(std::count_if(fPixels.begin(), fPixels.end(), [](Rgb p) { return p.Sum() > 120; }));
  EXPECT_GT(withLabels, without + 40);
  settings = saved;
}

}  // namespace
}  // namespace scenetest

// ---- Phobos and Deimos as their 3DS models, seen from near Mars

namespace scenetest {
namespace {

// Where PyEphem puts the moons relative to Mars (km, equator of date):
// tests/fixtures/scene/planets/make_mars_moon_places.py wrote mars_moon_places.csv.
struct MarsMoonPlace {
  double jd;
  std::string body;
  TCartesian fromMars;
};

std::vector<MarsMoonPlace> ReadMarsMoonPlaces() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/planets/mars_moon_places.csv");
  std::vector<MarsMoonPlace> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    MarsMoonPlace p;
    std::string cell;
    std::getline(fields, cell, ',');
    p.jd = std::stod(cell);
    std::getline(fields, p.body, ',');
    double v[3];
    for (double& c : v) {
      std::getline(fields, cell, ',');
      c = std::stod(cell);
    }
    p.fromMars = TCartesian(v[0], v[1], v[2]);
    out.push_back(p);
  }
  return out;
}


TCartesian Scaled(TCartesian const& v, double k) { return TCartesian(v.x * k, v.y * k, v.z * k); }

}  // namespace

// The moons stand where PyEphem puts them, seen from 200,000 km north of Mars in a view 40
// degrees across: a pixel is about 350 km there, and the two theories of the moons (the
// mean elements of stellarium-data here, ESA's in PyEphem) agree to a few hundred.
TEST_F(PlanetLayerScene, PhobosAndDeimosStandWherePyEphemPutsThemSeenFromNearMars) {
  const auto places = ReadMarsMoonPlaces();
  ASSERT_EQ(places.size(), 6u);
  Show(51.4769, -0.0005, 46.0);
  for (const MarsMoonPlace& p : places) {
    fSituation->GetTime()->SetJulianDate(p.jd);
    fScene->Draw(nullptr);
    TDynamicPlanet* mars = fSituation->FindPlanet(kMarsID);
    ASSERT_NE(mars, nullptr);
    const TCartesian offset(0.0, 0.0, 200000.0);  // km from Mars, towards the north celestial pole
    ViewFromSpace(fSituation, mars->fSunPlanetVector + Scaled(offset, 1.0 / kKilometresPerAU));
    TDynamicPlanet* moon = fSituation->FindPlanetByNameAndType(LStr255(p.body.c_str()), kMoonType);
    ASSERT_NE(moon, nullptr) << p.body;
    fScene->Draw(nullptr);
    mars->ValidatePlanetLocation(0.0);
    moon->ValidatePlanetLocation(0.0);
    // From the viewer to Mars as the program has it, then on to the moon as PyEphem has it.
    TCartesian expected = Scaled(mars->fViewerPlanetVector, kKilometresPerAU) + p.fromMars;
    expected.Normalize();
    TCartesian toMoon = moon->fViewerPlanetVector;
    toMoon.Normalize();
    // A view 40 degrees across, 400 pixels wide.
    const double pixels = std::acos(std::min(1.0, toMoon.GetDotProduct(expected))) * kSceneWidth / (40.0 * kRadiansPerDegree);
    EXPECT_LT(pixels, 1.0) << p.body << " at JD " << p.jd;
  }
}

// Phobos 300 km away: a lumpy model, lit on the side of the Sun, centred where the body is
// and as large as its radius (the model's bounding sphere) at its distance.
TEST_F(PlanetLayerScene, PhobosIsALitModelOfItsSizeCentredOnItsPlace) {
  if (!testsupport::PlanetsDataFolder::IsBuilt({"/3D Models/Phobos.3ds"}))
    GTEST_SKIP() << "the data folder has no 3D models (target data_3D_Models_Phobos_3ds)";
  T3DSModelFactory::Install();
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460462.5;
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* phobos = fSituation->FindPlanetByNameAndType(LStr255("Phobos"), kMoonType);
  ASSERT_NE(phobos, nullptr);
  phobos->ValidatePlanetLocation(0.0);
  // 300 km from Phobos, on the side away from Mars and a little towards the Sun.
  TCartesian out = phobos->fMotherPlanetVector;
  out.Normalize();
  TCartesian sun = phobos->fSunPlanetVector;
  sun.Normalize();
  TCartesian away = out - Scaled(sun, 0.6);
  away.Normalize();
  // Seen from the Earth Phobos stands where it was one light time ago: the place is set
  // again until it is taken from where Phobos is seen from the new place itself.
  for (int again = 0; again < 3; ++again) {
    phobos->ValidatePlanetLocation(0.0);
    ViewFromSpace(fSituation, phobos->fSunPlanetVector + Scaled(away, 300.0 / kKilometresPerAU));
    fScene->Draw(nullptr);
  }
  TCartesian toPhobos;
  phobos->GetLastComputedCelestial(toPhobos);
  DrawAt(jd, toPhobos, 8.0);
  Picture("phobos-from-300-km");

  FPoint centre;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, toPhobos, centre));
  const std::vector<Blob> blobs = Blobs(6);
  const Blob* body = Nearest(blobs, centre, true);
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(phobos->fStaticPlanet->Has3DSModel());
  const double radius = phobos->GetRealRadius();
  const double expected = 2.0 * std::atan(radius / phobos->fViewerDistance) * fScene->GetProjector()->GetPixelsPerRadian();
  const double extent = std::max(body->Width(), double(body->bottom - body->top + 1));
  // The lump is at most its bounding sphere wide (the body's radius), and its longest axis,
  // which Phobos keeps pointed at Mars, lies partly across this view.
  EXPECT_LE(extent, expected * 1.05 + 1.0);
  EXPECT_GE(extent, expected * 0.75);
  // Its middle: within a pixel of the body's place, measured between the extremes of the
  // lump along the two window axes (the model is centred on its bounding box).
  EXPECT_NEAR(body->BoxCentre().h, centre.h, 0.5 * body->Width() * 0.2 + 1.0);
  // The lit side: the brightest pixels lie towards the Sun.
  FPoint sunPoint;
  TCartesian toSun = Scaled(phobos->fViewerPlanetVector - phobos->fSunPlanetVector, 1.0);
  toSun.Normalize();
  const TCartesian nearSun = toPhobos + Scaled(toSun - toPhobos, 0.02);
  TCartesian towards = nearSun;
  towards.Normalize();
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, towards, sunPoint));
  double sumV = 0, sumH = 0, weight = 0;
  for (int y = body->top; y <= body->bottom; ++y)
    for (int x = body->left; x <= body->right; ++x)
      if (At(x, y).Sum() > 200) sumV += y + 0.5, sumH += x + 0.5, weight += 1;
  ASSERT_GT(weight, 20.0) << "the model is lit";
  const double litH = sumH / weight - body->BoxCentre().h, litV = sumV / weight - body->BoxCentre().v;
  EXPECT_GT(litH * (sunPoint.h - centre.h) + litV * (sunPoint.v - centre.v), 0.0);

  // The model stays where it was drawn while the body moves by a pixel or less on the window,
  // and follows it beyond.
  const FPoint held = phobos->f3DSWindowPoint;
  EXPECT_NEAR(held.h, centre.h, 1.0);
  const double pixel = 1.0 / fScene->GetProjector()->GetPixelsPerRadian();
  const struct {
    double pixels;
    bool moves;
  } kShifts[] = {{0.8, false}, {1.2, true}};
  for (const auto& shift : kShifts) {
    TCartesian across;
    across.AssignCrossProduct(toPhobos, TCartesian(0, 0, 1));
    across.Normalize();
    TCartesian gaze = toPhobos + Scaled(across, shift.pixels * pixel);
    gaze.Normalize();
    fScene->GetProjector()->SetGazeVector(kJNowCoordinates, gaze, false);
    fScene->Draw(nullptr);
    FPoint now;
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, toPhobos, now));
    const bool moved = phobos->f3DSWindowPoint.h != held.h || phobos->f3DSWindowPoint.v != held.v;
    EXPECT_EQ(moved, shift.moves) << shift.pixels << " pixels";
    if (shift.moves) {
      EXPECT_NEAR(phobos->f3DSWindowPoint.h, now.h, 0.01);
    }
  }
  T3DSModelFactory::GetFactory().RemoveAll();
  T3DSModelRegistry::Install(nullptr);
}

// A comet's nucleus with a shape model of its own is drawn as that model once it is more
// than a few pixels across (here Phobos's model, the body taken for a comet, from 300 km).
TEST_F(PlanetLayerScene, ACometsNucleusWithAModelIsDrawnAsTheModel) {
  if (!testsupport::PlanetsDataFolder::IsBuilt({"/3D Models/Phobos.3ds"}))
    GTEST_SKIP() << "the data folder has no 3D models (target data_3D_Models_Phobos_3ds)";
  T3DSModelFactory::Install();
  Show(51.4769, -0.0005, 46.0);
  const double jd = 2460462.5;
  fSituation->GetTime()->SetJulianDate(jd);
  fScene->Draw(nullptr);
  TDynamicPlanet* nucleus = fSituation->FindPlanetByNameAndType(LStr255("Phobos"), kMoonType);
  ASSERT_NE(nucleus, nullptr);
  const PlanetType kept = nucleus->fStaticPlanet->fPlanetType;
  nucleus->fStaticPlanet->fPlanetType = kCometType;
  nucleus->ValidatePlanetLocation(0.0);
  TCartesian out = nucleus->fMotherPlanetVector;
  out.Normalize();
  for (int again = 0; again < 3; ++again) {
    nucleus->ValidatePlanetLocation(0.0);
    ViewFromSpace(fSituation, nucleus->fSunPlanetVector + Scaled(out, 300.0 / kKilometresPerAU));
    fScene->Draw(nullptr);
  }
  TCartesian toNucleus;
  nucleus->GetLastComputedCelestial(toNucleus);
  nucleus->f3DSWindowPoint = FPoint(-1000.0f, -1000.0f);
  DrawAt(jd, toNucleus, 8.0);
  FPoint centre;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJNowCoordinates, toNucleus, centre));
  ASSERT_TRUE(nucleus->fStaticPlanet->Has3DSModel());
  ASSERT_GT(nucleus->fPixelDiameter, 4.0);
  // The model was drawn at the nucleus's place.
  EXPECT_NEAR(nucleus->f3DSWindowPoint.h, centre.h, 1.0);
  EXPECT_NEAR(nucleus->f3DSWindowPoint.v, centre.v, 1.0);
  nucleus->fStaticPlanet->fPlanetType = kept;
  T3DSModelFactory::GetFactory().RemoveAll();
  T3DSModelRegistry::Install(nullptr);
}

}  // namespace scenetest
