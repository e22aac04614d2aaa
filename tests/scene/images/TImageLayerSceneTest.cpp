// The Messier images of the built data folder in a sky view: their pictures drawn where the
// stars are, picked and found by name, and kept by a stored selection.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageLayer.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageOptions.h"
#include "layers/images/TImageSelection.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "scene/TScene.h"
#include "foundation/containers/TArray.h"
#include "selection/TInfoAtom.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/scene/BlackSkyLayer.h"
#include "tests/support/scene/RecordingDrawTimeFunctions.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "scene/TSceneSelectionServices.h"
#include "tests/support/scene/DrawnLabels.h"
#include "tests/support/situation/CountingPlanets.h"

namespace scenetest {
namespace {

constexpr int kWidth = 400, kHeight = 300;

using testsupport::Direction;

class MessierScene : public SceneTest {
 protected:
  void SetUp() override {
    const std::filesystem::path data = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(data / "Messier.cvdata") || !std::filesystem::exists(data / "Messier Images" / "M44.png") ||
        !std::filesystem::exists(data / "Stars.cvdata"))
      GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
    fData = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", data.string());
    SceneTest::SetUp();
    TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, fOldData);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(data.string()));
    fOldOptionsData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(data.string());
    auto stars = std::make_unique<LFileStream>(LFile((data / "Stars.cvdata").string()));
    stars->OpenDataFork(fsRdPerm);
    ASSERT_TRUE(TStarLH::ReadStarCatalogueFile(*fRegistry, stars.get(), nullptr));
    stars.release();
    auto list = std::make_unique<LFileStream>(LFile((data / "Messier.cvdata").string()));
    list->OpenDataFork(fsRdPerm);
    ASSERT_TRUE(TImageLH::ReadImageListFile(*fRegistry, list.release(), nullptr));
    fHandler = TImageLH::FindImageHandler(TImageLH::kMessierLayerID);
    ASSERT_NE(fHandler, nullptr);
    fRegistry->AddLayerHandler(new ClearToBlackHandler());
    fSituation = NewSituation();
    fLayer = dynamic_cast<TImageLayer*>(fSituation->FindLayer(TImageLH::kMessierLayerID));
    ASSERT_NE(fLayer, nullptr);
    fLayer->GetImageOptions()->UseFactoryDefaults();
    fLayer->GetImageOptions()->SetLayerOnImmediate(true);
    fScene = NewScene(fSituation, kWidth, kHeight);
  }
  void TearDown() override {
    if (fData) {
      TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, fOldData);
      UOptions::sDataFolder = fOldOptionsData;
    }
    SceneTest::TearDown();
  }
  void Aim(const TCartesian& gaze, double fieldDegrees) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kHeight / kWidth, false);
    projector->SetGazeVector(kJ2000Coordinates, gaze, false);
  }
  using Frame = std::vector<float>;
  Frame Draw() {
    fScene->RefreshInvalidate();
    fScene->Draw(nullptr);
    Frame frame;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const TOpenGLColour c = PixelAt(fScene, x, y);
        frame.push_back((c.red + c.green + c.blue) / 3);
      }
    return frame;
  }
  static float At(const Frame& f, int x, int y) {
    return x < 0 || y < 0 || x >= kWidth || y >= kHeight ? 0.0f : f[std::size_t(y) * kWidth + std::size_t(x)];
  }
  static FPoint Centroid(const Frame& f, FPoint near, int radius) {
    float floor = 1e9f;
    for (int y = int(near.v) - radius; y <= int(near.v) + radius; ++y)
      for (int x = int(near.h) - radius; x <= int(near.h) + radius; ++x) floor = std::min(floor, At(f, x, y));
    double sum = 0, sx = 0, sy = 0;
    for (int y = int(near.v) - radius; y <= int(near.v) + radius; ++y)
      for (int x = int(near.h) - radius; x <= int(near.h) + radius; ++x) {
        const double w = At(f, x, y) - floor;
        sum += w;
        sx += w * (x + 0.5);
        sy += w * (y + 0.5);
      }
    return sum > 0 ? FPoint(float(sy / sum), float(sx / sum)) : near;
  }
  FPoint WindowPoint(const TCartesian& v) {
    FPoint p;
    fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, v, p);
    return p;
  }
  TStarLayer* Stars() { return dynamic_cast<TStarLayer*>(fSituation->FindLayer(TStarLayer::kStarLayerID)); }

  std::unique_ptr<testsupport::ScopedEnv> fData;
  LFile fOldData, fOldOptionsData;
  TImageLH* fHandler = nullptr;
  TSituation* fSituation = nullptr;
  TImageLayer* fLayer = nullptr;
  TScene* fScene = nullptr;
};

// The Beehive (M44): its picture, turned onto the image's corners, shows its two brightest
// stars within 2 pixels of the star layer's dots for them.
TEST_F(MessierScene, APictureShowsItsBrightStarsOnTheStarLayersDots) {
  const TImageObject* m44 = fHandler->GetImageObject(44);
  Aim(m44->GetCentre(), 0.75);
  ASSERT_NE(Stars(), nullptr);
  fLayer->GetImageOptions()->SetLayerOnImmediate(false);
  const Frame stars = Draw();
  fLayer->GetImageOptions()->SetLayerOnImmediate(true);
  Stars()->GetStarOptions()->SetLayerOnImmediate(false);
  const Frame picture = Draw();
  EXPECT_EQ(fLayer->GetPicturesDrawn(), 1);

  const FPoint middle = WindowPoint(m44->GetCentre());
  std::vector<FPoint> found;
  Frame rest = stars;
  for (int k = 0; k < 2; ++k) {
    int bx = 0, by = 0;
    for (int y = int(middle.v) - 100; y < int(middle.v) + 100; ++y)
      for (int x = int(middle.h) - 140; x < int(middle.h) + 140; ++x)
        if (At(rest, x, y) > At(rest, bx, by)) bx = x, by = y;
    ASSERT_GT(At(rest, bx, by), 0.3f);
    found.push_back(Centroid(stars, FPoint(float(by), float(bx)), 3));
    for (int y = by - 8; y <= by + 8; ++y)
      for (int x = bx - 8; x <= bx + 8; ++x)
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) rest[std::size_t(y) * kWidth + std::size_t(x)] = 0;
  }
  for (const FPoint& star : found) {
    const FPoint shown = Centroid(picture, star, 4);
    EXPECT_LT(std::hypot(shown.h - star.h, shown.v - star.v), 2.0f)
        << "star dot " << star.h << ", " << star.v << "; in the picture " << shown.h << ", " << shown.v;
  }
}

// The Orion nebula's picture lights its extent; with pictures off, and outside the grown view,
// nothing is drawn.
TEST_F(MessierScene, PicturesLightTheirExtentAsTheOptionsSay) {
  const TImageObject* m42 = fHandler->GetImageObject(42);
  Aim(m42->GetCentre(), 2.0);
  Stars()->GetStarOptions()->SetLayerOnImmediate(false);
  auto lit = [&](const Frame& f) {
    const FPoint middle = WindowPoint(m42->GetCentre());
    long count = 0;
    for (int y = int(middle.v) - 20; y < int(middle.v) + 20; ++y)
      for (int x = int(middle.h) - 20; x < int(middle.h) + 20; ++x) count += At(f, x, y) > 0.1f;
    return count;
  };
  EXPECT_GT(lit(Draw()), 800);
  EXPECT_GE(fLayer->GetImagesInView(), 2);  // M42 and M43
  fLayer->GetImageOptions()->fShowImages = false;
  EXPECT_EQ(lit(Draw()), 0);
  EXPECT_EQ(fLayer->GetPicturesDrawn(), 0);
  // Far from every Messier object (the celestial south pole).
  fLayer->GetImageOptions()->fShowImages = true;
  Aim(Direction(0.0, -89.0), 2.0);
  Draw();
  EXPECT_EQ(fLayer->GetImagesInView(), 0);
}

// The Andromeda galaxy's picture fades into the sky at its edges (a cut-out of a larger
// photograph with a hard rectangular edge is what it must not be), and its satellites M32 and
// M110, which the picture shows, lay no second picture over it.
TEST_F(MessierScene, APictureFadesAtItsEdgesAndItsSatellitesAddNoPatches) {
  const TImageObject* m31 = fHandler->GetImageObject(31);
  Aim(m31->GetCentre(), 5.0);
  Stars()->GetStarOptions()->SetLayerOnImmediate(false);
  const Frame frame = Draw();
  const FPoint middle = WindowPoint(m31->GetCentre());
  EXPECT_GT(At(frame, int(middle.h), int(middle.v)), 0.3f) << "the galaxy's bright core";
  for (int k = 1; k <= 4; ++k) {
    TCartesian corner = m31->GetCorner(k);
    corner.Normalize();
    const FPoint edge = WindowPoint(corner);
    // A point just inside the corner.
    const int x = int(std::lround(middle.h + 0.97 * (edge.h - middle.h)));
    const int y = int(std::lround(middle.v + 0.97 * (edge.v - middle.v)));
    EXPECT_LT(At(frame, x, y), 0.03f) << "corner " << k;
  }
  // Closer in, M32 and M110 are too large for the small glow of far images and are shown by
  // M31's picture alone: it is the one picture drawn.
  Aim(m31->GetCentre(), 2.5);
  Draw();
  EXPECT_GE(fLayer->GetImagesInView(), 3);
  EXPECT_EQ(fLayer->GetPicturesDrawn(), 1);
}

TEST_F(MessierScene, AnImageIsPickedAndFoundByName) {
  const TImageObject* m42 = fHandler->GetImageObject(42);
  Aim(m42->GetCentre(), 5.0);
  std::unique_ptr<TSelection> picked(
      fLayer->GetClosest(fScene, WindowPoint(m42->GetCentre()), 10.0 * fScene->GetProjector()->GetRadiansPerPixel(), 0));
  ASSERT_NE(picked, nullptr);
  LStr255 name;
  picked->GetName(name, fSituation);
  EXPECT_EQ(ToStdString(name), "M42");
  // Within 20 pixels of the centre the distance is two pixels' worth.
  EXPECT_NEAR(picked->GetAngularDistance(), 2.0 * fScene->GetProjector()->GetRadiansPerPixel(), 1e-12);

  TSearchQuery query(LStr255("m4"), kSearchBeginsWith, kSearchAllDatabases);
  std::vector<TSelection*> found;
  fLayer->SearchFor(query, &found);
  EXPECT_EQ(found.size(), 11u);  // M4 and M40 to M49
  for (TSelection* s : found) delete s;
}

// A selected picture is named once, by its selection: the image layer's own label of it is
// left undrawn.
TEST_F(MessierScene, ASelectedPictureIsNamedOnceByItsSelection) {
  TSceneSelectionServices::Install();
  struct Uninstall {
    ~Uninstall() { TSceneSelections::Set(nullptr); }
  } uninstall;
  // The selections' labels join the sky's labels where the planets are drawn: a view of a
  // situation with the planets.
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  fSituation = NewSituation();
  fLayer = dynamic_cast<TImageLayer*>(fSituation->FindLayer(TImageLH::kMessierLayerID));
  ASSERT_NE(fLayer, nullptr);
  fLayer->GetImageOptions()->UseFactoryDefaults();
  fLayer->GetImageOptions()->SetLayerOnImmediate(true);
  fScene = NewScene(fSituation, kWidth, kHeight);
  const TImageObject* m42 = fHandler->GetImageObject(42);
  Aim(m42->GetCentre(), 5.0);
  fLayer->GetImageOptions()->SetLabelsOnImmediate(true);
  fScene->Draw(nullptr);
  const int unselected = testsupport::CountDrawnLabels(fScene);
  ASSERT_GT(unselected, 0) << "the layer names its pictures";
  std::unique_ptr<TSelection> picked(
      fLayer->GetClosest(fScene, WindowPoint(m42->GetCentre()), 10.0 * fScene->GetProjector()->GetRadiansPerPixel(), 0));
  ASSERT_NE(picked, nullptr);
  fSituation->AddSelection(picked.get(), true, true);
  fSituation->FinalizeAllAgents();
  fScene->RefreshInvalidate();
  fScene->Draw(nullptr);
  EXPECT_EQ(testsupport::CountDrawnLabels(fScene), unselected) << "the selection's label in place of the layer's";
  fSituation->RemoveSelection(picked.get(), true);
}

TEST_F(MessierScene, AStoredSelectionFindsItsImageByNameOrIsDropped) {
  TImageSelection selection(57, TImageLH::kMessierLayerID);
  TValueList list(static_cast<unsigned char>(1), 2L);
  selection.WriteToValueList(&list, 3);
  std::unique_ptr<TSelection> read(TImageSelection::Read(list, 3));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->AreEqual(&selection));
  EXPECT_EQ(read->GetKey(fSituation), UInt32(0x4D4C + 57) << 16);

  // A stored number that now names another image: the name finds it.
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, TImageSelection::kImageNumberKey, key, 3);
  list.SetInt32(key, 12, 0);
  read.reset(TImageSelection::Read(list, 3));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<TImageSelection*>(read.get())->GetImageNumber(), 57);
  // A name that no image bears: this selection only is dropped.
  TSelection::CreateLabel(kSelectionKeyStrings, TImageSelection::kStoredNameKey, key, 3);
  list.Set(key, std::string("M999"), 0);
  EXPECT_EQ(TImageSelection::Read(list, 3), nullptr);
}

// Each image whose label point lies in the view reaches the plug-ins' draw-time functions
// with its key, number, type, magnitude, window point, distance and, when names are wanted,
// its info line; M43 is offered at its label direction.
TEST_F(MessierScene, ImagesInTheViewReachThePlugInsDrawTimeFunctions) {
  const TImageObject* m42 = fHandler->GetImageObject(42);
  const TImageObject* m43 = fHandler->GetImageObject(43);
  Aim(m42->GetCentre(), 5.0);
  Stars()->GetStarOptions()->SetLayerOnImmediate(false);
  testsupport::RecordingDrawTimeFunctions plugins(true);
  Draw();
  using Entry = testsupport::RecordingDrawTimeFunctions::Entry;
  const Entry* orion = plugins.Find(TImageLH::kMessierLayerID, 42);
  ASSERT_NE(orion, nullptr);
  const PDrawTimeObject& r = orion->record;
  EXPECT_EQ(UInt32(r.objectID), TImageSelection::ImageKey(TImageLH::kMessierLayerID, 42));
  EXPECT_EQ(r.objectKind, int32_t(m42->GetObjectType()));
  EXPECT_EQ(r.magnitude, m42->GetMagnitude());
  EXPECT_EQ(r.distance, int32_t(m42->GetDistance() * 3.065948866717991));
  EXPECT_GT(r.distance, 0);
  const FPoint where = WindowPoint(m42->GetCentre());
  EXPECT_EQ(r.windowV, SInt16(where.v));
  EXPECT_EQ(r.windowH, SInt16(where.h));
  EXPECT_NEAR(r.x, m42->GetCentre().x, 1e-12);

  const LStr255 tab(10081, 8);
  const auto fields = testsupport::SplitInfoLine(orion->text, ToStdString(tab));
  ASSERT_EQ(fields.size(), 9u) << orion->text;
  EXPECT_EQ(fields[0], "M42");
  TPolar polar(m42->GetCentre());
  polar.Normalize();
  EXPECT_NEAR(std::stod(fields[1]), polar.phi * 180.0 / M_PI, 1e-6);
  EXPECT_NEAR(std::stod(fields[2]), polar.theta * 180.0 / M_PI, 1e-6);
  EXPECT_EQ(fields[4], "42");
  EXPECT_NEAR(std::stod(fields[6]), 2.0 * m42->GetHalfDiagonal() * 3437.746770784939, 1e-3);
  EXPECT_EQ(orion->text.substr(orion->text.size() - tab.Length()), ToStdString(tab)) << "every field ends with the separator";

  const Entry* m43Entry = plugins.Find(TImageLH::kMessierLayerID, 43);
  ASSERT_NE(m43Entry, nullptr);
  EXPECT_NEAR(m43Entry->record.x, TImageSelection::kM43Direction.x, 1e-12);
  EXPECT_NE(m43Entry->record.x, m43->GetCentre().x);

  // Without names the record carries no text; images outside the view are not offered.
  testsupport::RecordingDrawTimeFunctions quiet(false);
  Draw();
  ASSERT_NE(quiet.Find(TImageLH::kMessierLayerID, 42), nullptr);
  EXPECT_TRUE(quiet.Find(TImageLH::kMessierLayerID, 42)->text.empty());
  EXPECT_EQ(quiet.Find(TImageLH::kMessierLayerID, 31), nullptr);
}

// A search hit reads as the name it was found by; a selection without one reads as its image's
// name (in the Messier layer common name first); an image without a magnitude answers 10.00.
TEST_F(MessierScene, AFoundImageKeepsTheNameItWasFoundByAndAMagnitudeOfTen) {
  TImageObject* beehive = fHandler->GetImageObject(44);
  const LStr255 oldCommon = beehive->GetCommonName();
  const SInt16 oldMagnitude = beehive->GetMagnitude();
  // As the image's details sheet leaves it: a common name, no magnitude.
  beehive->SetCommonName(LStr255("Beehive"));
  beehive->SetMagnitude(TImageObject::kNoMagnitude);
  struct Case {
    const char* typed;
    const char* name;
  };
  constexpr Case kCases[] = {{"beeh", "Beehive"}, {"m44", "M44"}};
  for (const Case& c : kCases) {
    TSearchQuery query(LStr255(c.typed), kSearchBeginsWith, kSearchAllDatabases);
    std::vector<TSelection*> found;
    fLayer->SearchFor(query, &found);
    ASSERT_EQ(found.size(), 1u) << c.typed;
    LStr255 name;
    found[0]->GetUserFormattedName(name, fSituation, false);
    EXPECT_EQ(ToStdString(name), c.name) << c.typed;
    EXPECT_DOUBLE_EQ(found[0]->GetMagnitude(fSituation), 10.0) << c.typed;
    for (TSelection* s : found) delete s;
  }
  // Picked in the sky, the selection has no name of its own: both names, common first.
  Aim(beehive->GetCentre(), 5.0);
  std::unique_ptr<TSelection> picked(
      fLayer->GetClosest(fScene, WindowPoint(beehive->GetCentre()), 10.0 * fScene->GetProjector()->GetRadiansPerPixel(), 0));
  ASSERT_NE(picked, nullptr);
  LStr255 name, both;
  picked->GetName(name, fSituation);
  beehive->GetMessierName(both, true, true, true, true);
  EXPECT_EQ(ToStdString(name), ToStdString(both));
  EXPECT_NE(ToStdString(name).find("Beehive"), std::string::npos);
  beehive->SetCommonName(oldCommon);
  beehive->SetMagnitude(oldMagnitude);
  double magnitude = 0.0;
  ASSERT_TRUE(picked->GetMagnitude(fSituation, magnitude));
  EXPECT_DOUBLE_EQ(magnitude, oldMagnitude / 100.0);
}

// A selection of an image layer that is not there (a document from another set of image
// lists) falls back to the user's own images; without those it has no handler and no image.
TEST_F(MessierScene, ASelectionOfAMissingLayerFallsBackToTheUsersImages) {
  constexpr SInt32 kGoneLayer = 0x676F6E65;
  const SInt32 oldCustom = TImageLH::sCustomImagesLayerID;
  TImageLH::sCustomImagesLayerID = 0;
  EXPECT_EQ(TImageSelection(3, kGoneLayer).GetImageHandler(), nullptr);
  EXPECT_EQ(TImageSelection(3, kGoneLayer).GetImage(), nullptr);
  // Here the Messier list stands as the user's list.
  TImageLH::sCustomImagesLayerID = TImageLH::kMessierLayerID;
  TImageSelection selection(3, kGoneLayer);
  TImageLH::sCustomImagesLayerID = oldCustom;
  EXPECT_EQ(selection.GetImageHandler(), fHandler);
  EXPECT_EQ(TImageSelection(3, TImageLH::kMessierLayerID).GetImageHandler(), fHandler);
}

// The distance row: shown for an image with a distance, none for distance 0 (M40).
TEST_F(MessierScene, TheInfoShowsADistanceWhenTheImageHasOne) {
  for (const auto& [number, rows] : {std::pair<long, UInt32>{42, 1}, {40, 0}}) {
    TImageSelection selection(number, TImageLH::kMessierLayerID);
    TArray<TInfoAtom*> atoms;
    selection.MakeInfoAtom(1300, fSituation, &atoms);
    EXPECT_EQ(atoms.GetCount(), rows) << "M" << number;
    TInfoAtom* atom = nullptr;
    // In light-years, as the list gives it: M42's 1.6 thousand light-years.
    if (rows == 1 && atoms.FetchItemAt(1, atom)) {
      LStr255 text;
      atom->GetDescriptorString(text, fScene, true);
      EXPECT_EQ(ToStdString(text), "1600 ly");
    }
    for (ArrayIndexT k = 1; atoms.FetchItemAt(k, atom); ++k) delete atom;
  }
}

}  // namespace
}  // namespace scenetest
