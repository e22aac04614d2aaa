// The star layer in a sky view, over star files made by the program's converter and over
// the built data folder's real star file: the file opens through the registry, a frame
// draws exactly the stars that a brute-force walk over the file finds in the view within
// the limit, walks stop at the first fainter record, the limit follows the sky and the
// motion of the view, and the bright stars land within a pixel of PyEphem's places.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StarFileFixture.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/TLHList.h"
#include "layers/TSkyLimitSource.h"
#include "layers/stars/THTSelection.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/THTStarsDI.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TScenePrintInfo.h"
#include "render/TSkyDrawingServices.h"
#include "scene/TClosestSelection.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionServices.h"
#include "scene/TSceneSelections.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/scene/RecordingDrawTimeFunctions.h"
#include "tests/support/Text.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

using startest::BlackHandler;
using startest::Direction;
using startest::SourceStar;

class SkyLimit : public TSkyLimitSource {
 public:
  explicit SkyLimit(SInt16 limit) : fLimit(limit) { Set(this); }
  ~SkyLimit() override { Set(nullptr); }
  SInt16 GetSkyLimitingMagnitude(TSituation*) override { return fLimit; }
  SInt16 fLimit;
};

class StarLayerScene : public SceneTest {
 protected:
  // Opens the file through the registry's star-file reader; whether the reader kept it.
  bool ReadThroughRegistry(std::string const& path) {
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    if (!TStarLH::ReadStarCatalogueFile(*fRegistry, stream.get(), nullptr)) return false;
    stream.release();
    return true;
  }
  // A situation over the registered handlers and a scene of it, aimed at the J2000
  // direction with the field (degrees, across the width).
  TScene* ShowScene(TCartesian const& gaze, double fieldDegrees, SInt16 width = 400, SInt16 height = 300) {
    fRegistry->AddLayerHandler(new BlackHandler());
    fSituation = NewSituation();
    fLayer = dynamic_cast<TStarLayer*>(fSituation->FindLayer(TStarLayer::kStarLayerID));
    fScene = NewScene(fSituation, width, height);
    fWidth = width;
    fHeight = height;
    Aim(gaze, fieldDegrees);
    return fScene;
  }
  void Aim(TCartesian const& gaze, double fieldDegrees) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * fHeight / fWidth, false);
    projector->SetGazeVector(kJ2000Coordinates, gaze, false);
  }
  THTStarsDI* StarFile(std::size_t index = 0) {
    auto* handler = dynamic_cast<TStarLH*>(fRegistry->FindLayerHandler(TStarLH::kStarHandlerID));
    return handler != nullptr && index < handler->GetDataInterfaces().size()
               ? dynamic_cast<THTStarsDI*>(handler->GetDataInterfaces()[index])
               : nullptr;
  }
  // The stars of the file that the view shows within the limit, by a walk over every
  // record with the layer's own rectangle and projector.
  long BruteForceCount(THTStarsDI& di, long limit) {
    long count = 0;
    FPoint where;
    for (auto const& bytes : startest::AllChunkRecords(di)) {
      THTStar const& star = THTStar::At(bytes.data());
      if (star.GetMagnitude() > limit) continue;
      TCartesian direction;
      star.GetXYZFloat(direction);
      FRect const& r = fLayer->fDrawRect;
      if (fScene->GetProjector()->CoordSphere2WindowIntersection(kJ2000Coordinates, direction, r, where) &&
          where.h >= r.left && where.h < r.right && where.v >= r.top && where.v < r.bottom)
        ++count;
    }
    return count;
  }
  // A record of the magnitude (hundredths) at the direction.
  static std::vector<unsigned char> Record(TCartesian const& direction, long magnitude) {
    std::vector<unsigned char> bytes(THTStar::kLength, 0);
    THTStar& star = THTStar::At(bytes.data());
    star.SetXYZ(direction);
    star.SetPackedWord(THubbleStar::CodeFromMagnitude(magnitude));
    star.SetBVWord(THTStar::kUnknownBV);
    return bytes;
  }

  testsupport::ScratchFolder fFolder;
  TSituation* fSituation = nullptr;
  TStarLayer* fLayer = nullptr;
  TScene* fScene = nullptr;
  double fWidth = 400, fHeight = 300;
};

TEST_F(StarLayerScene, TheStarFileOpensThroughTheRegistryOnceAndEverySituationGetsTheLayer) {
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, startest::RandomStars(500, 3));
  ASSERT_TRUE(ReadThroughRegistry(path));
  EXPECT_FALSE(ReadThroughRegistry(path));  // the same file again is left to the registry
  auto* handler = dynamic_cast<TStarLH*>(fRegistry->FindLayerHandler(9000));
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->GetDataInterfaces().size(), 1u);
  ShowScene(Direction(0, 0), 60);
  ASSERT_NE(fLayer, nullptr);
  EXPECT_EQ(fLayer->GetChunkers().size(), 1u);
}

TEST_F(StarLayerScene, AFrameDrawsAsManyStarsAsABruteForceCountOverTheFileFinds) {
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, startest::RandomStars(20000, 7));
  ASSERT_TRUE(ReadThroughRegistry(path));
  struct View { double ra, dec, field; };
  for (View view : {View{10, 20, 60}, View{200, -45, 30}, View{0, 89, 40}}) {
    SCOPED_TRACE(view.ra);
    if (fScene == nullptr)
      ShowScene(Direction(view.ra, view.dec), view.field);
    else
      Aim(Direction(view.ra, view.dec), view.field);
    fScene->Draw(nullptr);
    EXPECT_GT(fLayer->fStarsDrawn, 50);
    EXPECT_EQ(fLayer->fStarsDrawn, BruteForceCount(*StarFile(), fLayer->fLimitingMagnitude));
  }
}

TEST_F(StarLayerScene, TheRealStarFileDrawsWhatABruteForceCountFindsAlongTheMilkyWay) {
  const std::string path = testsupport::BuiltDataFolder() + "/Stars.cvdata";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(305, 40), 60);  // Cygnus
  fScene->Draw(nullptr);
  EXPECT_GT(fLayer->fStarsDrawn, 300);
  EXPECT_EQ(fLayer->fStarsDrawn, BruteForceCount(*StarFile(), fLayer->fLimitingMagnitude));
}

TEST_F(StarLayerScene, WalksStopAtTheFirstFainterRecord) {
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, startest::RandomStars(50, 11));
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(90, 0), 20);
  fScene->Draw(nullptr);
  // 3.00 and 2.00 on either side of a 7.00 star, all in the middle of the view: a limit of
  // 6.00 draws and finds only the first, the one behind the fainter is never looked at.
  std::vector<unsigned char> chunk;
  for (auto [ra, magnitude] : {std::pair{90.0, 300L}, std::pair{90.5, 700L}, std::pair{89.5, 200L}}) {
    const std::vector<unsigned char> record = Record(Direction(ra, 0), magnitude);
    chunk.insert(chunk.end(), record.begin(), record.end());
  }
  fLayer->fLimitingMagnitude = 600;
  fLayer->fStarsDrawn = 0;
  THTStarsDI& di = *StarFile();
  di.DrawChunkAA(chunk.data(), long(chunk.size()), fLayer);
  EXPECT_EQ(fLayer->fStarsDrawn, 1);

  di.SetSearchState(Direction(89.5, 0), 5 * kRadiansPerDegree, fScene, true, nullptr);
  di.SearchChunk(chunk.data(), long(chunk.size()), fLayer);
  std::unique_ptr<TSelection> found(di.ReturnClosestSingleObject());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(dynamic_cast<THTSelection&>(*found).GetMagnitudeHundredths(), THTStar::At(chunk.data()).GetMagnitude());
}

TEST_F(StarLayerScene, PickingAnswersTheStarUnderThePointer) {
  std::vector<SourceStar> stars = startest::RandomStars(2000, 5);
  stars.push_back(SourceStar{0.0, 45.0, 1.0});
  stars.push_back(SourceStar{0.3, 45.4, 2.0});
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, stars);
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(45, 0), 10);
  fScene->Draw(nullptr);
  for (auto const& target : {stars[2000], stars[2001]}) {
    FPoint where;
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, Direction(target.ra, target.dec), where));
    where.h += 1.0f;
    const double radius = 8.0 / fScene->GetProjector()->GetPixelsPerRadian();
    std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, where, radius, 0));
    ASSERT_NE(picked, nullptr);
    EXPECT_NEAR(dynamic_cast<THTSelection&>(*picked).GetMagnitudeHundredths(), target.vmag * 100, 3.2);
  }
  // Nothing answers far from every star.
  std::unique_ptr<TSelection> none(fLayer->GetClosest(fScene, FPoint(5, 5), 1e-6, 0));
  EXPECT_EQ(none, nullptr);
}

TEST_F(StarLayerScene, ProperMotionIsAppliedAwayFromJ2000Only) {
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, startest::RandomStars(50, 13));
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(0, 0), 10);
  struct Case { double jd; bool applied; };
  for (Case c : {Case{2451545.0, false}, Case{2488070.0, true}, Case{2415020.5, true}}) {
    fSituation->GetTime()->SetJulianDate(c.jd);
    fLayer->SetContext(fScene, 0);
    EXPECT_EQ(fLayer->fApplyProperMotion, c.applied) << c.jd;
    if (c.applied) {
      // The motion that shifts a star by 5 pixels in a century: radians a pixel in mas x 5
      // / 100 years, in raw units of 0.4 mas a year.
      const double expected = fScene->GetProjector()->GetRadiansPerPixel() * 206264806.2 * 5 / 100.0 * 2.5;
      EXPECT_NEAR(fLayer->fProperMotionThreshold, expected, expected * 0.01 + 1);
    }
  }
  fLayer->GetStarOptions()->fMoveByProperMotion = false;
  fLayer->SetContext(fScene, 0);
  EXPECT_FALSE(fLayer->fApplyProperMotion);
}

TEST_F(StarLayerScene, ABrightSkyCapsTheStarsAMagnitudeBelowItsLimit) {
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, startest::RandomStars(50, 17));
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(0, 0), 60);
  fLayer->GetStarOptions()->SetMagnitudeOffset(600);
  struct Case { SInt16 sky; SInt16 expected; };
  for (Case c : {Case{600, 700}, Case{300, 400}}) {
    SkyLimit sky(c.sky);
    fScene->Draw(nullptr);  // a new frame: the option set's limit is computed once a frame
    EXPECT_EQ(fLayer->fLimitingMagnitude, c.expected);
  }
}

TEST_F(StarLayerScene, InMotionNothingFainterThan899IsReadWhenTheViewJumpsByMoreThanItsExtent) {
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, startest::RandomStars(3000, 19));
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(0, 0), 20);
  fLayer->GetStarOptions()->SetMagnitudeOffset(600);  // a limit well beyond 8.99
  struct Case { FlowT flow; double turnDegrees; bool capped; };
  for (Case c : {Case{kFlowForward, 45, true}, Case{kFlowBackward, 45, true}, Case{kFlowForward, 1, false},
                 Case{kFlowStopped, 45, false}}) {
    SCOPED_TRACE(c.turnDegrees);
    fSituation->GetTime()->SetFlowState(c.flow);
    Aim(Direction(0, 0), 20);
    fScene->Draw(nullptr);  // the scene records where it looked
    Aim(Direction(c.turnDegrees, 0), 20);
    fScene->Draw(nullptr);
    if (c.capped) {
      EXPECT_EQ(fLayer->fLimitingMagnitude, TStarLayer::kMotionLimit);
    } else {
      EXPECT_GT(fLayer->fLimitingMagnitude, TStarLayer::kMotionLimit);
    }
  }
  fSituation->GetTime()->SetFlowState(kFlowStopped);
}

TEST_F(StarLayerScene, TheBrightestNamedStarsInViewAreLabelledUpToTheListsCapacity) {
  // Twenty named stars in the view, 1.00 to 2.90, among unnamed ones.
  std::vector<SourceStar> stars = startest::RandomStars(1000, 29);
  for (SourceStar& star : stars) star.vmag = 4.0 + std::fmod(star.vmag + 1.0, 5.0);  // 4.00 to 9.00
  for (int i = 0; i < 20; ++i)
    stars.push_back(SourceStar{-8.0 + 0.8 * i, 40.0 + 0.7 * i, 1.0 + 0.1 * i, 0, 0, 0, 0, "Named" + std::to_string(i)});
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, stars);
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(47, 0), 30);
  fLayer->GetStarOptions()->SetLabelsOnImmediate(true);
  fLayer->GetStarOptions()->fLabelMode = TStarOptions::kProperName;
  fScene->Draw(nullptr);

  TNameList const* labels = nullptr;
  for (TNameList const* list : fScene->GetNameLists())
    if (list->GetLayerID() == TStarLayer::kStarLayerID) labels = list;
  ASSERT_NE(labels, nullptr) << "the star layer handed no labels to the scene";
  EXPECT_EQ(labels->GetCount(), 14);  // the factory capacity
  std::set<std::string> names;
  for (TNameDrawer const* label = labels->GetFirst(); label != nullptr; label = label->fNext)
    names.insert(std::string(reinterpret_cast<char const*>(label->GetText() + 1), label->GetText()[0]));
  std::set<std::string> brightest;
  for (int i = 0; i < 14; ++i) brightest.insert("Named" + std::to_string(i));
  EXPECT_EQ(names, brightest);
}

TEST_F(StarLayerScene, FarFromTheSunOnlyStarsWithThreeDimensionalPlacesAreDrawnAndBeyond100000ParsecsNone) {
  // Stars in the view: ten near ones with parallaxes (the 3D block) and many without.
  std::vector<SourceStar> stars = startest::RandomStars(3000, 31);
  for (int i = 0; i < 10; ++i) {
    SourceStar near{-2.0 + 0.4 * i, 8.0 + 0.4 * i, 2.0};
    near.parallax = 100.0;  // 10 parsecs
    stars.push_back(near);
  }
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, stars);
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(10, 0), 40);
  constexpr double kAUPerParsec = 1.0 / TStarLayer::kParsecsPerAU;
  struct Case { double parsecs; bool catalogueStars; bool in3D; const char* drawn; };
  const Case kCases[] = {
      {0.0, false, false, "many"},    // at the Sun
      {0.01, false, false, "many"},   // 0.01 parsec is still the ordinary domain
      {0.02, false, true, "near"},    // only the 3D block's stars
      {0.02, true, true, "many"},     // unless the catalogue stars are allowed
      {100000.5, false, true, "none"},  // 100000 parsecs or more: too far for any star
  };
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.parsecs);
    auto* location = new TStationaryLocation();
    // Behind the Sun as seen from the view, so that the near stars stay in front.
    location->SetHelio(kJ2000Coordinates, TCartesian(-c.parsecs * kAUPerParsec, 0, 0));
    fSituation->SetLocation(location, false, false);
    fLayer->GetStarOptions()->fShowCatalogueStarsIn3D = c.catalogueStars;
    Aim(Direction(10, 0), 40);
    fScene->Draw(nullptr);
    EXPECT_EQ(fLayer->In3DStarDomain(), c.in3D);
    const std::string drawn(c.drawn);
    if (drawn == "many") {
      EXPECT_GT(fLayer->fStarsDrawn, 30);
    }
    if (drawn == "near") {
      EXPECT_EQ(fLayer->fStarsDrawn, 10);
    }
    if (drawn == "none") {
      EXPECT_EQ(fLayer->fStarsDrawn, 0);
    }
  }
}

TEST_F(StarLayerScene, FromASpaceshipAmongTheStarsTheNearestStarDrawnIsOfferedToTheDashboard) {
  // Ten stars with parallaxes (10 parsecs) in the view, one of them much nearer (2 parsecs).
  // The sky view's selection services delete the offers the searches refuse or replace (the
  // fixture takes them away after the scene).
  TSceneSelectionServices::Install();
  std::vector<SourceStar> stars = startest::RandomStars(500, 41);
  for (int i = 0; i < 10; ++i) {
    SourceStar near{-2.0 + 0.4 * i, 8.0 + 0.4 * i, 2.0};
    near.parallax = i == 4 ? 500.0 : 100.0;
    stars.push_back(near);
  }
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, stars);
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(10, 0), 40);
  constexpr double kAUPerParsec = 1.0 / TStarLayer::kParsecsPerAU;
  struct Case { double parsecs; bool offered; };
  // At the Sun stars have no distances to offer; a spaceship 0.02 parsec out sees the near
  // stars in 3D and the dashboard's search finds the nearest of them.
  for (Case c : {Case{0.0, false}, Case{0.02, true}}) {
    SCOPED_TRACE(c.parsecs);
    auto* ship = new TSpaceShipLocation;  // the situation takes this reference
    ship->SetHelio(kJ2000Coordinates, TCartesian(-c.parsecs * kAUPerParsec, 0, 0));
    fSituation->SetLocation(ship, false, false);
    Aim(Direction(10, 0), 40);
    fScene->Draw(nullptr);
    // The dashboard's record takes an offer first, the whole view's what it refuses.
    TClosestSelection const& inDashboard = fScene->GetClosestSelection(0);
    TClosestSelection const& inView = fScene->GetClosestSelection(1);
    TClosestSelection const& nearest = inDashboard.fDistance < inView.fDistance ? inDashboard : inView;
    if (!c.offered) {
      EXPECT_EQ(dynamic_cast<THTSelection*>(nearest.fSelection), nullptr);
      continue;
    }
    auto* star = dynamic_cast<THTSelection*>(nearest.fSelection);
    ASSERT_NE(star, nullptr);
    EXPECT_NEAR(nearest.fDistance, 2.0 * 3.261633, 0.1);  // light years
    EXPECT_NEAR(star->GetRecord().GetParallaxRaw() * THTStar::kParallaxUnit, 500.0, 0.5);
  }
}

TEST_F(StarLayerScene, APlugInAskingForMoreAboutADrawnStarGetsItsTwelveFields) {
  SourceStar vega{5.0, 10.0, 1.0};
  vega.name = "Vega";
  vega.parallax = 100.0;
  vega.pmRA = 200.0;
  vega.pmDec = -100.0;
  vega.variability = 2;
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, {vega});
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(10, 5), 40);
  testsupport::RecordingDrawTimeFunctions plugins(true);
  fScene->Draw(nullptr);
  ASSERT_EQ(plugins.fEntries.size(), 1u);
  const std::vector<std::string> fields = testsupport::SplitInfoLine(plugins.fEntries[0].text, "\t");
  ASSERT_EQ(fields.size(), 12u) << plugins.fEntries[0].text;
  EXPECT_EQ(fields[0], "Vega");
  EXPECT_NEAR(std::stod(fields[1]), 10.0, 1e-4);  // right ascension, degrees
  EXPECT_NEAR(std::stod(fields[2]), 5.0, 1e-4);   // declination
  const std::vector<std::string> rest(fields.begin() + 3, fields.end());
  const std::vector<std::string> expected = {"1.00", "HIP 1", "1", "100.0", "0.600", "-100.00", "200.00", "2", "0"};
  EXPECT_EQ(rest, expected);
}

TEST_F(StarLayerScene, WhileTheScenePrintsStarsAreSizedByTwiceThePrintScale) {
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, startest::RandomStars(50, 23));
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(0, 0), 60);
  fScene->Draw(nullptr);
  const double onScreen = fLayer->Magnitude2PixelDiameter(fScene, 200);
  // A printer of 300 dots an inch: 300 / 72 of a screen pixel a dot.
  struct Printing : TSkyDrawingServices, TScenePrintInfo {
    bool IsPrinting() const override { return true; }
    double GetPrintScale() const override { return 300.0 / 72.0; }
    TScenePrintInfo const* GetPrintInfo(TScene*) override { return this; }
  } printing;
  TSkyDrawingServices* screen = &TSkyDrawingServices::Get();
  TSkyDrawingServices::Set(&printing);
  const double printed = fLayer->Magnitude2PixelDiameter(fScene, 200);
  TSkyDrawingServices::Set(screen);
  EXPECT_GT(onScreen, 1.0);
  EXPECT_DOUBLE_EQ(printed, onScreen * 2.0 * 300.0 / 72.0);
}

// PyEphem's astrometric places of its bright stars (tests/fixtures/stars/
// make_star_sky_fixture.py), at J2000 and at dates a century away, where the fastest stars
// have moved by several pixels: each must fall within a pixel of the centre of the light
// drawn about it.
TEST_F(StarLayerScene, BrightStarsAreDrawnWithinAPixelOfPyEphemsPlaces) {
  const std::string path = testsupport::BuiltDataFolder() + "/Stars.cvdata";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  ASSERT_TRUE(ReadThroughRegistry(path));
  std::ifstream fixture(testsupport::SourceFolder() + "/tests/fixtures/stars/star_sky_reference.csv");
  ASSERT_TRUE(fixture.good());
  constexpr double kField = 4.0;  // degrees on 400 pixels: 36" a pixel
  ShowScene(Direction(0, 0), kField);
  std::string line;
  int checked = 0;
  while (std::getline(fixture, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string date, jd, name, ra, dec, vmag;
    std::getline(fields, date, ',');
    std::getline(fields, jd, ',');
    std::getline(fields, name, ',');
    std::getline(fields, ra, ',');
    std::getline(fields, dec, ',');
    std::getline(fields, vmag, ',');
    SCOPED_TRACE(date + " " + name);
    const TCartesian place = Direction(std::stod(ra), std::stod(dec));
    fSituation->GetTime()->SetJulianDate(std::stod(jd));
    Aim(place, kField);
    fScene->Draw(nullptr);
    FPoint expected;
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, place, expected));
    // The centre of the light within 6 pixels.
    double sum = 0, v = 0, h = 0;
    for (int y = int(expected.v) - 6; y <= int(expected.v) + 6; ++y)
      for (int x = int(expected.h) - 6; x <= int(expected.h) + 6; ++x) {
        const TOpenGLColour c = PixelAt(fScene, x, y);
        const double light = c.red + c.green + c.blue;
        sum += light;
        v += light * (y + 0.5);
        h += light * (x + 0.5);
      }
    ASSERT_GT(sum, 1.0) << "no star drawn there";
    EXPECT_LE(std::hypot(v / sum - expected.v, h / sum - expected.h), 1.0);
    ++checked;
  }
  EXPECT_GT(checked, 80);
}

// A layer where the planets are drawn, around which the scene places its labels.
class PlanetsPlaceLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
};
class PlanetsPlaceHandler : public TLayerHandler {
 public:
  PlanetsPlaceHandler() : TLayerHandler(101, 10000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new PlanetsPlaceLayer(situation, this); }
};

// A selected star is named by its selection in every frame, beside where the layer would
// name it, even with the layer's labels off; the layer's own label of that star is not
// drawn twice.
TEST_F(StarLayerScene, ASelectedStarIsNamedByItsSelection) {
  // The sky view's selection services, which hand the situation's selections their turn.
  TSceneSelectionServices::Install();
  struct Uninstall {
    ~Uninstall() { TSceneSelections::Set(nullptr); }
  } uninstall;
  std::vector<SourceStar> stars = startest::RandomStars(300, 31);
  stars.push_back(SourceStar{-16.7, 101.3, -1.44, 0, 0, 0, 0, "Sirius"});
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, stars);
  ASSERT_TRUE(ReadThroughRegistry(path));
  fRegistry->AddLayerHandler(new PlanetsPlaceHandler());
  ShowScene(Direction(101.3, -16.7), 20);
  fLayer->GetStarOptions()->SetLabelsOnImmediate(false);
  fScene->Draw(nullptr);
  FPoint where;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, Direction(101.3, -16.7), where));
  const double radius = 8.0 / fScene->GetProjector()->GetPixelsPerRadian();
  std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, where, radius, 0));
  auto* star = dynamic_cast<THTSelection*>(picked.get());
  ASSERT_NE(star, nullptr);
  fSituation->AddSelection(star, true, true);
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(fSituation->GetSelections().GetCount()); ++i)
    fSituation->GetSelections()[i]->GetFadingBoolean().SetBooleanImmediate(true);
  fScene->Draw(nullptr);

  int named = 0;
  for (TNameList const* list : fScene->GetNameLists()) {
    if (list->GetLayerID() != TStarLayer::kStarLayerID) continue;
    for (TNameDrawer const* label = list->GetFirst(); label != nullptr; label = label->fNext) {
      const std::string text(reinterpret_cast<char const*>(label->GetText() + 1), label->GetText()[0]);
      if (text != "Sirius") continue;
      ++named;
      EXPECT_EQ(label->fKey, star->GetLabelKey(fSituation));
      EXPECT_NEAR(label->fPoint.h, where.h, 1.0);
      EXPECT_NEAR(label->fPoint.v, where.v, 1.0);
    }
  }
  EXPECT_EQ(named, 1);

  // With the layer's labels on, still one label of Sirius is drawn.
  fLayer->GetStarOptions()->SetLabelsOnImmediate(true);
  fLayer->GetStarOptions()->fLabelMode = TStarOptions::kProperName;
  fScene->Draw(nullptr);
  int drawn = 0;
  for (TNameList const* list : fScene->GetNameLists())
    for (TNameDrawer const* label = list->GetFirst(); label != nullptr; label = label->fNext)
      if (std::string(reinterpret_cast<char const*>(label->GetText() + 1), label->GetText()[0]) == "Sirius" &&
          label->fDraw)
        ++drawn;
  EXPECT_EQ(drawn, 1);
}

// A star without a catalogue number is labelled, picked and named (in its contextual menu and
// the information panel) by its J2000 position, not by its magnitude.
TEST_F(StarLayerScene, AStarWithoutACatalogueNumberIsNamedByItsPosition) {
  std::vector<SourceStar> stars = startest::RandomStars(200, 41);
  SourceStar unnumbered{20.0 + 17.0 / 60 + 59.5 / 3600, (23.0 + 1.0 / 60 + 15.12 / 3600) * 15.0, 1.5};
  unnumbered.numbered = false;
  stars.push_back(unnumbered);
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, stars);
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(unnumbered.ra, unnumbered.dec), 20);
  fLayer->GetStarOptions()->SetLabelsOnImmediate(true);
  fLayer->GetStarOptions()->fLabelMode = TStarOptions::kBestName;
  fScene->Draw(nullptr);
  const std::string designation = "J230115.1+201759";
  int labelled = 0;
  for (TNameList const* list : fScene->GetNameLists())
    for (TNameDrawer const* label = list->GetFirst(); label != nullptr; label = label->fNext)
      if (std::string(reinterpret_cast<char const*>(label->GetText() + 1), label->GetText()[0]) == designation) ++labelled;
  EXPECT_EQ(labelled, 1) << "the sky's label";

  FPoint where;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, Direction(unnumbered.ra, unnumbered.dec), where));
  const double radius = 8.0 / fScene->GetProjector()->GetPixelsPerRadian();
  std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, where, radius, 0));
  ASSERT_NE(picked, nullptr);
  LStr255 name;
  picked->GetName(name, fSituation);
  EXPECT_EQ(Text(name), designation);
  picked->GetUserFormattedName(name, fSituation, true);
  EXPECT_EQ(Text(name), designation);
  picked->GetCatalogName(name);
  EXPECT_EQ(Text(name), designation);

  // Find knows the star by that designation, typed with blanks or in lower case; a position
  // a tenth of a second away names no star.
  struct Case {
    const char* typed;
    std::size_t found;
  };
  for (const Case c : {Case{"J230115.1+201759", 1}, Case{"j230115.1 +201759", 1}, Case{" J 230115.1+201759 ", 1},
                       Case{"J230115.2+201759", 0}, Case{"J230115.1-201759", 0}, Case{"J250115.1+201759", 0},
                       Case{"J230115+201759", 0}}) {
    TSearchQuery query{LStr255(c.typed), kSearchEquals, kSearchStarDatabase};
    std::vector<TSelection*> found;
    fLayer->SearchForCatalogue(query, &found);
    ASSERT_EQ(found.size(), c.found) << c.typed;
    if (c.found == 1) {
      found[0]->GetName(name, fSituation);
      EXPECT_EQ(Text(name), designation);
      EXPECT_NEAR(dynamic_cast<THTSelection&>(*found[0]).GetMagnitudeHundredths(), 150, 3.2);
    }
    for (TSelection* s : found) delete s;
  }
}

// The layer hands a query to its catalogues only when it is aimed at every database or at
// the stars, and stops at the query's maximum.
TEST_F(StarLayerScene, SearchesReachTheCataloguesOnlyForTheStarsOrEveryDatabase) {
  std::vector<SourceStar> stars = startest::RandomStars(50, 37);
  stars.push_back(SourceStar{-16.7, 101.3, -1.44, 0, 0, 0, 0, "Sirius"});
  stars.push_back(SourceStar{-17.7, 102.3, 2.0, 0, 0, 0, 0, "Siriusette"});
  const std::string path = (fFolder.Path() / "Stars.cvdata").string();
  startest::MakeStarFile(path, stars);
  ASSERT_TRUE(ReadThroughRegistry(path));
  ShowScene(Direction(101.3, -16.7), 20);
  struct Case {
    SInt32 database;
    long maximum;
    std::size_t found;
  };
  for (const Case c : {Case{kSearchStarDatabase, 50, 2}, Case{kSearchAllDatabases, 50, 2},
                       Case{kSearchSolarSystemDatabase, 50, 0}, Case{kSearchStarDatabase, 1, 1}}) {
    TSearchQuery query(LStr255("siri"), kSearchBeginsWith, c.database);
    query.fMaxResults = c.maximum;
    std::vector<TSelection*> found;
    fLayer->SearchFor(query, &found);
    EXPECT_EQ(found.size(), c.found) << c.database << " at most " << c.maximum;
    for (TSelection* s : found) delete s;
  }
}

}  // namespace
}  // namespace scenetest
