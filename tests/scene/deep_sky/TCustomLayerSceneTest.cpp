// The deep-sky layer in a sky view, over catalogues made by the program's converter and over
// the built data folder's deep-sky catalogue: every situation gets the layer, a frame draws
// exactly the objects that a brute-force walk over the file finds in the grown view within
// the magnitude window, the symbols land where the projector puts the objects, and picking
// answers the object under the pointer, an extended object ranked as though a few pixels
// away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "document/UOptions.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TSphereRect.h"
#include "layers/TCustomConverter.h"
#include "layers/TLHList.h"
#include "layers/TLayerServices.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomLayer.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "layers/deep_sky/custom/TCustomSelection.h"
#include "layers/deep_sky/custom/TObjectPictureCache.h"
#include "layers/deep_sky/custom/TObjectOutline.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "render/TOpenGLTexture.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "selection/TSelectionList.h"
#include "tests/support/scene/DrawnLabels.h"
#include "tests/support/situation/CountingPlanets.h"
#include "scene/TSceneSelectionServices.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/scene/RecordingDrawTimeFunctions.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace scenetest {
namespace {

TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * kRadiansPerDegree, dec = decDegrees * kRadiansPerDegree;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

TCartesian DirectionOf(TCustomObject const& object) {
  const TIntegerCartesian p = object.GetXYZ();
  return TCartesian(p.x / 2147483648.0, p.y / 2147483648.0, p.z / 2147483648.0);
}

// A catalogue around Andromeda: M31 with its sizes, M32 inside its extent, a small galaxy
// without sizes two degrees away, and a faint galaxy.
const char* const kAndromeda =
    "#\tName\tTest Galaxies\n#\tRecords\t4\n#\tMagnitudeLimit\t14\n#\tDrawingOrder\t7500\n"
    "#\tFieldPrefix\t1\tNGC\n#\tFieldLabel\t1\tNames\n#\tFieldLabel\t2\tSize\n#\tFieldLabel\t3\tSecondSize\n#\tFieldLabel\t4\tAngle\n"
    "#\tTypeName\t0\tGalaxy\n#\tTypeColour\t0\t1\t0.5\t0\n"
    "224\t1\t3.44\t0\t10.684708\t41.268750\tNGC 224\tM 31\t177.8\t69.7\t35\n"
    "221\t1\t8.08\t0\t10.674292\t40.865278\tNGC 221\tM 32\t8.7\t6.5\t170\n"
    "9999\t1\t17.5\t0\t11.5\t41.5\tNGC 9999\n"
    "300\t1\t8.0\t0\t13.0\t40.0\tNGC 300\n";

// An edition that loads custom databases.
class CustomDatabases : public TLayerServices {
 public:
  bool AllowCustomDatabases() override { return true; }
};

class CustomLayerScene : public SceneTest {
 protected:
  CustomLayerScene() : fCache("XDG_CACHE_HOME", fFolder.MakeFolder("cache")) {}
  void SetUp() override {
    SceneTest::SetUp();
    TLayerServices::Set(new CustomDatabases());  // owned by the services slot
  }
  void TearDown() override {
    TLayerServices::Set(nullptr);
    SceneTest::TearDown();
  }

  // The text converted and read through the registry's reader of custom catalogues.
  TCustomLH* Load(std::string const& text) {
    const std::string path = fFolder.PathTo("catalogue.cvdata");
    TCustomConverter converter(new LDataStream(const_cast<char*>(text.data()), static_cast<SInt32>(text.size())));
    LFile output(path);
    converter.DoConversion(&output);
    return LoadFile(path);
  }
  TCustomLH* LoadFile(std::string const& path) {
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    if (!TCustomLH::ReadCustomCatalogueFile(*fRegistry, stream.get(), nullptr)) return nullptr;
    stream.release();
    for (TLayerHandler* handler : fRegistry->GetLayerHandlers())
      if (auto* custom = dynamic_cast<TCustomLH*>(handler)) return custom;
    return nullptr;
  }
  void Show(TCustomLH* handler, TCartesian const& gaze, double fieldDegrees) {
    fRegistry->AddLayerHandler(new ClearToBlackHandler());
    fSituation = NewSituation();
    fLayer = dynamic_cast<TCustomLayer*>(fSituation->FindLayer(handler->GetHandlerID()));
    ASSERT_NE(fLayer, nullptr);
    fLayer->GetCustomOptions()->UseFactoryDefaults();
    fLayer->GetCustomOptions()->SetLayerOnImmediate(true);
    for (int type = 0; type < TCustomOptions::kTypes; ++type)
      fLayer->GetCustomOptions()->GetTypeSwitch(type).SetBooleanImmediate(true);
    fScene = NewScene(fSituation, 400, 300);
    Aim(gaze, fieldDegrees);
  }
  void Aim(TCartesian const& gaze, double fieldDegrees) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * 300.0 / 400.0, false);
    projector->SetGazeVector(kJ2000Coordinates, gaze, false);
  }
  // Every record of the catalogue.
  static std::vector<TCustomObject> AllRecords(TCustomDI& di) {
    std::vector<TCustomObject> records;
    for (long ra = 0; ra < di.GetNumberOfRAChunks(); ++ra)
      for (long strip = 0; strip < di.GetNumberOfStrips(); ++strip) {
        if ((strip == 0 || strip == di.GetNumberOfStrips() - 1) && ra != 0) continue;
        long offset = 0, length = 0;
        short magnitude = 0;
        di.GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
        char* block = length > 0 ? di.LoadMetaChunk(di.WhichMetaChunk(ra, strip), nullptr) : nullptr;
        if (block == nullptr) continue;
        for (long at = 0; at + TCustomObject::kLength <= length; at += TCustomObject::kLength)
          records.emplace_back(block + offset + at);
      }
    return records;
  }
  // The objects a frame should draw: in the magnitude window and projecting into the grown
  // view, found by a walk over every record with the layer's own figures.
  long BruteForceCount(TCustomDI& di) {
    long count = 0;
    FPoint where;
    for (TCustomObject const& object : AllRecords(di)) {
      const SInt16 m = object.GetMagnitude() == TCustomObject::kNoMagnitude ? di.GetDefaultMagnitude() : object.GetMagnitude();
      if (m > fLayer->GetFaintestMagnitude() || m < fLayer->GetBrightestMagnitude()) continue;
      if (fScene->GetProjector()->CoordSphere2WindowIntersection(kJ2000Coordinates, DirectionOf(object),
                                                                 fLayer->GetGrownViewRect(), where))
        ++count;
    }
    return count;
  }
  FPoint WindowPoint(TCartesian const& direction) {
    FPoint where;
    fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, direction, where);
    return where;
  }

  testsupport::ScratchFolder fFolder{"deep-sky-scene"};
  testsupport::ScopedEnv fCache;
  TSituation* fSituation = nullptr;
  TCustomLayer* fLayer = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(CustomLayerScene, EverySituationGetsTheCatalogueLayerWithItsOwnOptions) {
  TCustomLH* handler = Load(kAndromeda);
  ASSERT_NE(handler, nullptr);
  Show(handler, Direction(10.68, 41.27), 10);
  EXPECT_EQ(fLayer->GetDataInterface(), handler->GetDataInterface());
  EXPECT_EQ(fLayer->GetChunkers().size(), 1u);
  EXPECT_EQ(fLayer->GetCustomOptions()->GetOptionsID(), handler->GetHandlerID());
  TSituation* second = NewSituation();
  auto* other = dynamic_cast<TCustomLayer*>(second->FindLayer(handler->GetHandlerID()));
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, fLayer);
  EXPECT_NE(other->GetCustomOptions(), fLayer->GetCustomOptions());
}

TEST_F(CustomLayerScene, AFrameDrawsTheObjectsInTheMagnitudeWindowAndTheirSymbolsWhereTheyProject) {
  TCustomLH* handler = Load(kAndromeda);
  ASSERT_NE(handler, nullptr);
  Show(handler, Direction(10.68, 41.27), 10);
  fScene->Draw(nullptr);
  // The faint galaxy of 17.5 lies beyond the window of a 10-degree field.
  EXPECT_LT(fLayer->GetFaintestMagnitude(), 1750);
  EXPECT_EQ(fLayer->GetDrawnCount(), 3);
  EXPECT_EQ(fLayer->GetDrawnCount(), BruteForceCount(*handler->GetDataInterface()));

  // M31 covers more than six pixels: the ellipse of its extent (177.8' by 69.7', turned by
  // 35 degrees) in the marker colour touches the midpoints of the sides of its sky
  // rectangle; inside it only M32's small icon is drawn.
  const TCartesian m31 = Direction(10.684708, 41.268750);
  const TSphereRect extent(m31, 69.7 * kArcminute, 177.8 * kArcminute, 35 * kRadiansPerDegree);
  TOpenGLDrawer& drawer = fScene->GetDrawer();
  drawer.StartDrawing();
  auto green = [&](FPoint p) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(static_cast<int>(p.h) + dx, static_cast<int>(p.v) + dy, c);
        if (c.green > 0.15f && c.red < 0.1f) return true;
      }
    return false;
  };
  const int sides[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
  for (auto const& side : sides) {
    TCartesian middle = extent.GetCorner(side[0]) + extent.GetCorner(side[1]);
    middle.Normalize();
    EXPECT_TRUE(green(WindowPoint(middle))) << "side " << side[0] << "-" << side[1];
  }
  // Halfway between the centre and the ends of the long axis there is nothing.
  TCartesian end0 = extent.GetCorner(0) + extent.GetCorner(1), halfway = end0;
  end0.Normalize();
  halfway = m31 + end0;
  halfway.Normalize();
  EXPECT_FALSE(green(WindowPoint(halfway)));
  drawer.StopDrawing();

  // With the galaxies switched off nothing is drawn.
  fLayer->GetCustomOptions()->GetTypeSwitch(0).SetBooleanImmediate(false);
  fScene->Draw(nullptr);
  EXPECT_EQ(fLayer->GetDrawnCount(), 0);
}

// Every drawn object reaches the plug-ins' draw-time functions: its direction, the key of
// its stored position, catalogue number and index, type, magnitude and window point, and
// its info line when names are wanted.
TEST_F(CustomLayerScene, DrawnObjectsReachThePlugInsDrawTimeFunctions) {
  TCustomLH* handler = Load(kAndromeda);
  ASSERT_NE(handler, nullptr);
  Show(handler, Direction(10.68, 41.27), 10);
  testsupport::RecordingDrawTimeFunctions plugins(true);
  fScene->Draw(nullptr);
  EXPECT_EQ(long(plugins.fEntries.size()), fLayer->GetDrawnCount());
  const auto* m32 = plugins.Find(fLayer->GetLayerID(), 221);
  ASSERT_NE(m32, nullptr);
  const PDrawTimeObject& r = m32->record;
  const TCartesian direction = Direction(10.674292, 40.865278);
  EXPECT_NEAR(r.x, direction.x, 1e-6);
  EXPECT_NEAR(r.z, direction.z, 1e-6);
  EXPECT_EQ(UInt32(r.objectID), TSelection::MakeKeyFromXYZFloat(direction));
  EXPECT_EQ(r.idKind, 0);  // the first prefix, NGC
  EXPECT_EQ(r.objectKind, 0);
  EXPECT_EQ(r.magnitude, 808);
  EXPECT_EQ(r.radius, 0);
  const FPoint where = WindowPoint(direction);
  EXPECT_NEAR(r.windowV, where.v, 1.0);
  EXPECT_NEAR(r.windowH, where.h, 1.0);

  const auto fields = testsupport::SplitInfoLine(m32->text, ToStdString(LStr255(10081, 8)));
  ASSERT_EQ(fields.size(), 10u) << m32->text;
  EXPECT_EQ(fields[0], "NGC 221");
  EXPECT_EQ(fields[1], "10.674292");
  EXPECT_EQ(fields[2], "40.865278");
  EXPECT_EQ(fields[3], "8.08");
  EXPECT_EQ(fields[4], "0");
  EXPECT_EQ(fields[5], "221");
  EXPECT_EQ(fields[6], "0");
  // The sizes as stored (radians), to three significant digits.
  EXPECT_NEAR(std::stod(fields[7]), 8.7 * kArcminute, 0.006 * 8.7 * kArcminute);
}

TEST_F(CustomLayerScene, ADeepSkyCatalogueDrawsWhatABruteForceCountFindsInVirgo) {
  const std::string path = testsupport::BuiltDataFolder() + "/Deep Sky.cvdata";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  TCustomLH* handler = LoadFile(path);
  ASSERT_NE(handler, nullptr);
  Show(handler, Direction(187.7, 12.4), 10);
  fLayer->GetCustomOptions()->SetMagnitudeOffset(500);  // five magnitudes fainter than the view's default
  fScene->Draw(nullptr);
  EXPECT_GT(fLayer->GetDrawnCount(), 50);
  EXPECT_EQ(fLayer->GetDrawnCount(), BruteForceCount(*handler->GetDataInterface()));
}

TEST_F(CustomLayerScene, TheMarginGrowsTheViewByHalfTheLargestSizeUpToOneAndAHalfDegrees) {
  struct Case {
    double largest;  // degrees
    double margin;   // degrees
  };
  const Case cases[] = {{2.0, 1.0}, {3.0, 1.5}, {10.0, 1.5}, {0.0, 0.0}};
  const double pixelsPerRadian = 400.0 / (10.0 * kRadiansPerDegree);
  for (Case const& c : cases)
    EXPECT_EQ(TCustomLayer::MarginPixels(c.largest * kRadiansPerDegree, pixelsPerRadian),
              static_cast<long>(c.margin * kRadiansPerDegree * pixelsPerRadian))
        << c.largest;
  // However fine the scale, never more than 3000 pixels.
  EXPECT_EQ(TCustomLayer::MarginPixels(10.0 * kRadiansPerDegree, 1.0e6), 3000);
}

TEST_F(CustomLayerScene, PickingAnswersTheObjectUnderThePointerAndTheObjectsNearIt) {
  TCustomLH* handler = Load(kAndromeda);
  ASSERT_NE(handler, nullptr);
  Show(handler, Direction(10.68, 41.27), 10);
  fScene->Draw(nullptr);
  const double radiansPerPixel = fScene->GetProjector()->GetRadiansPerPixel();

  // Three pixels from the small galaxy: it, at its distance.
  const FPoint small = WindowPoint(Direction(13.0, 40.0));
  std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, FPoint(small.v, small.h + 3), 10 * radiansPerPixel, 0));
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(dynamic_cast<TCustomSelection&>(*picked).GetObject().GetCatalogNumber(), 300);
  EXPECT_NEAR(picked->GetAngularDistance() / radiansPerPixel, 3.0, 0.1);

  // Inside M31's extent, even on M32 (whose edge is nearer than M31's): M31, the deeper
  // inside, ranked at two pixels.
  for (TCartesian const& at : {Direction(10.9, 41.6), Direction(10.674292, 40.865278)}) {
    picked.reset(fLayer->GetClosest(fScene, WindowPoint(at), 10 * radiansPerPixel, 0));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(dynamic_cast<TCustomSelection&>(*picked).GetObject().GetCatalogNumber(), 224);
    EXPECT_NEAR(picked->GetAngularDistance(), 2 * radiansPerPixel, 1e-12);
  }

  // The objects near a point of M31's extent: both galaxies, M31 at distance 0.
  TSelectionList list;
  fLayer->GetListOfClosestObjects(&list, fScene, WindowPoint(Direction(10.684708, 41.268750)), 1.0 * kRadiansPerDegree);
  ASSERT_EQ(list.GetCount(), 2u);
  list.DeleteAll();

  // Switched off, the layer answers only a forced pick.
  fLayer->GetCustomOptions()->SetLayerOnImmediate(false);
  picked.reset(fLayer->GetClosest(fScene, WindowPoint(Direction(10.9, 41.6)), 10 * radiansPerPixel, 0));
  EXPECT_EQ(picked, nullptr);
}

// The names of the objects in the view go to the scene as the layer's labels; a full list
// keeps the brightest.
TEST_F(CustomLayerScene, TheBrightestObjectsInTheViewAreQueuedAsLabels) {
  TCustomLH* handler = Load(kAndromeda);
  ASSERT_NE(handler, nullptr);
  Show(handler, Direction(10.68, 41.27), 10);
  TCustomOptions* options = fLayer->GetCustomOptions();
  options->SetLabelsOnImmediate(true);
  options->SetLabelCapacity(2);
  fScene->Draw(nullptr);
  TNameList const* labels = nullptr;
  for (TNameList const* list : fScene->GetNameLists())
    if (list->GetLayerID() == handler->GetHandlerID()) labels = list;
  ASSERT_NE(labels, nullptr) << "the layer handed no labels to the scene";
  std::set<std::string> names;
  for (TNameDrawer const* label = labels->GetFirst(); label != nullptr; label = label->fNext)
    names.insert(std::string(reinterpret_cast<char const*>(label->GetText() + 1), label->GetText()[0]));
  // M31 (3.44) and NGC 300 (8.0) before M32 (8.08); the first field of each text names it.
  EXPECT_EQ(names, (std::set<std::string>{"NGC 224", "NGC 300"}));
}

// A selected object is named once, by its selection: the catalogue layer's own label of it
// is left undrawn, and the other objects keep theirs.
TEST_F(CustomLayerScene, ASelectedObjectIsNamedOnceByItsSelection) {
  TSceneSelectionServices::Install();
  struct Uninstall {
    ~Uninstall() { TSceneSelections::Set(nullptr); }
  } uninstall;
  TCustomLH* handler = Load(kAndromeda);
  ASSERT_NE(handler, nullptr);
  // The selections' labels join the sky's labels where the planets are drawn.
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  // Wide enough that the layer's label of M31 could stand beside the selection's.
  Show(handler, Direction(10.68, 41.27), 20);
  fLayer->GetCustomOptions()->SetLabelsOnImmediate(true);
  fScene->Draw(nullptr);
  ASSERT_EQ(testsupport::DrawnLabels(fScene).count("NGC 224"), 1u);
  const double radiansPerPixel = fScene->GetProjector()->GetRadiansPerPixel();
  std::unique_ptr<TSelection> m31(fLayer->GetClosest(fScene, WindowPoint(Direction(10.9, 41.6)), 10 * radiansPerPixel, 0));
  ASSERT_NE(m31, nullptr);
  fSituation->AddSelection(m31.get(), true, true);
  fSituation->FinalizeAllAgents();
  fScene->RefreshInvalidate();
  fScene->Draw(nullptr);
  const std::map<std::string, int> drawn = testsupport::DrawnLabels(fScene);
  ASSERT_EQ(drawn.count("NGC 224"), 1u);
  EXPECT_EQ(drawn.at("NGC 224"), 1) << "the selection's label alone, not the layer's beside it";
  EXPECT_EQ(drawn.count("NGC 300"), 1u) << "the layer's label of an object not selected";
  fSituation->RemoveSelection(m31.get(), true);
}

// A catalogue whose records give no size but that comes with an outline file: zoomed in so
// far that its default size covers more than six pixels, an object shows its outline rather
// than its small icon.
TEST_F(CustomLayerScene, AnOutlineShowsForACatalogueWhoseRecordsGiveNoSize) {
  const std::string data = fFolder.MakeFolder("outlined-data");
  LFile oldData;
  TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, oldData);
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(data));
  TValueList outlines(false, 2);
  outlines.Set(TObjectOutline::NameKey(1), LStr255("NGC 1"), false);
  const double square[4][2] = {{9.0, 39.0}, {11.0, 39.0}, {11.0, 41.0}, {9.0, 41.0}};
  for (long j = 0; j < 4; ++j)
    TCartesian(square[j][0], square[j][1], 1.0).WriteToValueList(&outlines, TObjectOutline::PointKey(1, j + 1));
  outlines.WriteToFile(LFile(data + "/Outlined Nebulae Outlines.txt"));
  TCustomLH* handler = Load(
      "#\tName\tOutlined Nebulae\n#\tRecords\t2\n#\tMagnitudeLimit\t14\n#\tDrawingOrder\t7500\n#\tDefaultSize\t60\n"
      "#\tFieldPrefix\t1\tNGC\n#\tFieldLabel\t1\tNames\n#\tTypeName\t3\tNebula\n#\tTypeColour\t3\t1\t1\t1\n"
      "1\t1\t8.0\t3\t10.0\t40.0\tNGC 1\n2\t1\t8.0\t3\t200.0\t-40.0\tNGC 2\n");
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, oldData);
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->GetDataInterface()->GetOutlinesCache(), nullptr);
  EXPECT_EQ(handler->GetDataInterface()->GetLargestSize(), 0.0);
  Show(handler, Direction(10.0, 40.0), 8);
  fLayer->GetCustomOptions()->GetMarkers().SetBooleanImmediate(true);
  fLayer->GetCustomOptions()->GetOutlines().SetBooleanImmediate(true);
  fScene->Draw(nullptr);
  ASSERT_EQ(fLayer->GetDrawnCount(), 1);
  auto lit = [&](TCartesian const& at) {
    const FPoint p = WindowPoint(at);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const TOpenGLColour c = PixelAt(fScene, static_cast<int>(p.h) + dx, static_cast<int>(p.v) + dy);
        if (c.red + c.green + c.blue > 0.3f) return true;
      }
    return false;
  };
  // The middle of each side of the square, far from any icon at the centre.
  EXPECT_TRUE(lit(Direction(10.0, 39.0)));
  EXPECT_TRUE(lit(Direction(11.0, 40.0)));
  EXPECT_TRUE(lit(Direction(10.0, 41.0)));
  EXPECT_TRUE(lit(Direction(9.0, 40.0)));
}

TEST(CustomLayerSymbols, AVariableStarsMarkerFollowsItsAmplitude) {
  struct Case {
    SInt16 magnitude;  // hundredths, -9999 none
    double other;      // the other extreme, magnitudes
    UInt8 type;
    int kind;
  };
  const Case cases[] = {{800, 8.01, 43, 1}, {800, 8.05, 43, 2}, {800, 8.5, 43, 3}, {800, 9.0, 43, 4},
                        {-9999, 9.0, 43, 1}, {800, 9.0, 9, 1}};
  for (Case const& c : cases) {
    TCustomObject star;
    star.SetMagnitude(c.magnitude);
    star.SetTypeIndex(c.type);
    // Stored as though the magnitude were arcminutes turned into radians.
    star.SetPrimarySize(static_cast<float>(c.other / 3437.746770784939));
    EXPECT_EQ(TCustomLayer::VariabilityKind(star), c.kind) << c.magnitude << " " << c.other;
  }
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// The pictures of a catalogue through a plain cache: each key's file named once by the
// handler, as the application's cache over the horizon's does.
class PlainPictureCache : public TObjectPictureCache {
 public:
  explicit PlainPictureCache(TCustomLH* handler) : fHandler(handler) {}
  TOpenGLTexture* LoadTextureByKey(UInt32 key, UInt8 create, UInt8, void* data) override {
    auto [at, fresh] = fTextures.try_emplace(key);
    if (fresh) {
      LFile file;
      if (fHandler->BuildLFileFromKey(key, file, create, data, 0) == 0) {
        at->second = std::make_unique<TOpenGLTexture>();
        if (!at->second->Load(file, false)) at->second.reset();
      }
      ++sLookups;
    }
    return at->second.get();
  }
  static inline int sLookups = 0;

 private:
  TCustomLH* fHandler;
  std::map<UInt32, std::unique_ptr<TOpenGLTexture>> fTextures;
};

class MappedPictureScene : public CustomLayerScene {
 protected:
  void SetUp() override {
    const std::filesystem::path data = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(data / "Deep Sky Images" / "6000" / "NGC 6231.png") ||
        !std::filesystem::exists(data / "Stars.cvdata"))
      GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
    fData = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", data.string());
    CustomLayerScene::SetUp();
    TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, fOldData);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(data.string()));
    fOldOptionsData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(data.string());
    PlainPictureCache::sLookups = 0;
    TObjectPictureCache::sMake = [](TCustomLH* handler, UInt8) -> std::unique_ptr<TObjectPictureCache> {
      return std::make_unique<PlainPictureCache>(handler);
    };
    auto stream = std::make_unique<LFileStream>(LFile((data / "Stars.cvdata").string()));
    stream->OpenDataFork(fsRdPerm);
    ASSERT_TRUE(TStarLH::ReadStarCatalogueFile(*fRegistry, stream.get(), nullptr));
    stream.release();
    fHandler = LoadFile((data / "Deep Sky.cvdata").string());
    ASSERT_NE(fHandler, nullptr);
    ASSERT_TRUE(fHandler->HasImagesFolder(false));
  }
  void TearDown() override {
    TObjectPictureCache::sMake = nullptr;
    if (fData) {
      TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, fOldData);
      UOptions::sDataFolder = fOldOptionsData;
    }
    CustomLayerScene::TearDown();
  }
  using Frame = std::vector<float>;  // light per pixel
  Frame Draw() {
    fScene->RefreshInvalidate();
    fScene->Draw(nullptr);
    Frame frame;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        const TOpenGLColour c = PixelAt(fScene, x, y);
        frame.push_back((c.red + c.green + c.blue) / 3);
      }
    return frame;
  }
  static float At(const Frame& f, int x, int y) {
    return x < 0 || y < 0 || x >= 400 || y >= 300 ? 0.0f : f[std::size_t(y) * 400 + std::size_t(x)];
  }
  // The light-weighted centre within a radius, over the least light of the square around.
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
  TStarLayer* Stars() { return dynamic_cast<TStarLayer*>(fSituation->FindLayer(TStarLayer::kStarLayerID)); }

  std::unique_ptr<testsupport::ScopedEnv> fData;
  LFile fOldData, fOldOptionsData;
  TCustomLH* fHandler = nullptr;
};

// NGC 6231 in Scorpius: its picture, turned onto its extent, shows its two brightest stars
// within 2 pixels of the star layer's dots for them.
TEST_F(MappedPictureScene, AMappedPictureShowsItsBrightStarsOnTheStarLayersDots) {
  Show(fHandler, Direction(253.5455, -41.82425), 0.75);
  TCustomOptions* options = fLayer->GetCustomOptions();
  ASSERT_FALSE(options->GetMarkers().GetBoolean()) << "with its pictures the catalogue shows no markers";
  ASSERT_TRUE(options->GetImages().GetBoolean());
  ASSERT_NE(Stars(), nullptr);

  options->SetLayerOnImmediate(false);
  const Frame stars = Draw();
  options->SetLayerOnImmediate(true);
  Stars()->GetStarOptions()->SetLayerOnImmediate(false);
  const Frame picture = Draw();
  EXPECT_GE(PlainPictureCache::sLookups, 1);

  // The two brightest star dots inside the picture, away from its edges.
  const FPoint middle = WindowPoint(Direction(253.5455, -41.82425));
  std::vector<FPoint> found;
  Frame rest = stars;
  for (int k = 0; k < 2; ++k) {
    int bx = 0, by = 0;
    for (int y = int(middle.v) - 100; y < int(middle.v) + 100; ++y)
      for (int x = int(middle.h) - 100; x < int(middle.h) + 100; ++x)
        if (At(rest, x, y) > At(rest, bx, by)) bx = x, by = y;
    ASSERT_GT(At(rest, bx, by), 0.3f);
    found.push_back(Centroid(stars, FPoint(float(by), float(bx)), 3));
    for (int y = by - 8; y <= by + 8; ++y)
      for (int x = bx - 8; x <= bx + 8; ++x)
        if (x >= 0 && y >= 0 && x < 400 && y < 300) rest[std::size_t(y) * 400 + std::size_t(x)] = 0;
  }
  for (const FPoint& star : found) {
    const FPoint shown = Centroid(picture, star, 4);
    EXPECT_LT(std::hypot(shown.h - star.h, shown.v - star.v), 2.0f)
        << "star dot " << star.h << ", " << star.v << "; in the picture " << shown.h << ", " << shown.v;
  }
}

// Without a picture cache an object falls back to its type's picture.
TEST_F(MappedPictureScene, WithoutItsOwnPictureALargeObjectShowsItsTypesPicture) {
  TObjectPictureCache::sMake = nullptr;
  Show(fHandler, Direction(130.1, 19.62), 0.75);
  Stars()->GetStarOptions()->SetLayerOnImmediate(false);
  const Frame picture = Draw();
  EXPECT_EQ(PlainPictureCache::sLookups, 0);
  const FPoint middle = WindowPoint(Direction(130.1, 19.62));
  double lit = 0;
  for (int y = int(middle.v) - 60; y < int(middle.v) + 60; ++y)
    for (int x = int(middle.h) - 60; x < int(middle.h) + 60; ++x) lit += At(picture, x, y) > 0.05f;
  EXPECT_GT(lit, 100) << "the open cluster's type picture over its extent";
}

}  // namespace
}  // namespace scenetest
