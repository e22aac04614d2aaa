// A chunked catalogue layer in a sky view: over a small catalogue file made by the
// declination-ordered converter, a frame draws exactly the records that the view shows
// within the layer's magnitude limit (compared with a walk over every record of the file
// through the same projector), whether the file is mapped or its meta chunks are read in
// the second drawing pass; a catalogue fainter than the sky's limit is neither drawn nor
// picked; picking answers the nearest record; and the drawn records light their pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TChunkedLayer.h"
#include "layers/TMagnitudeLimitSource.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/TSkyLimitSource.h"
#include "layers/WalkBrightestFirst.h"
#include "projection/TChunkerBase.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "tests/layers/CatalogueTestFixture.h"

namespace scenetest {
namespace {

using catalogue_test::DecodeTestRecord;
using catalogue_test::Geometry;
using catalogue_test::kTestRecord;
using catalogue_test::TestStar;

constexpr Geometry kGrid = {24, 12, 1, 6, 2};
constexpr SInt32 kCatalogueLayerID = 7700;

TCartesian Direction(TestStar const& star) {
  return TCartesian(std::cos(star.dec * kRadiansPerDegree) * std::cos(star.ra * kRadiansPerDegree),
                    std::cos(star.dec * kRadiansPerDegree) * std::sin(star.ra * kRadiansPerDegree), std::sin(star.dec * kRadiansPerDegree));
}

// Where the scene shows a star, when it shows it inside its extent.
bool ShownAt(TScene* scene, TestStar const& star, FPoint& where) {
  FRect extent;
  scene->GetFExtent(extent);
  return scene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, Direction(star), where) &&
         where.v >= 0 && where.h >= 0 && where.v < extent.bottom - extent.top &&
         where.h < extent.right - extent.left;
}

// The layer's option set: on, with a magnitude limit of the test's choosing.
class LimitOptions : public TOptions, public TMagnitudeLimitSource {
 public:
  explicit LimitOptions(SInt16 limit) : TOptions(kCatalogueLayerID), fLimit(limit) { SetLayerOnImmediate(true); }
  SInt16 GetDimmest(TScene*, short& outDefault, short& outLower) override {
    outDefault = fLimit;
    outLower = fLimit;
    return fLimit;
  }
  SInt16 fLimit;
};

// A candidate of picking, handed through the opaque selection pointer until the selection
// objects exist.
struct Picked {
  long id;
  double distance;  // radians
  double magnitude;
};

// Draws the test records as 3 x 3 white squares and picks the nearest one.
class CatalogueLayer : public TChunkedLayer {
 public:
  CatalogueLayer(TSituation* situation, TLayerHandler* handler, SInt16 limit)
      : TChunkedLayer(situation, handler, kJ2000Coordinates, 1) {
    fOptions = new LimitOptions(limit);
  }
  void SetLimit(SInt16 limit) { static_cast<LimitOptions*>(fOptions)->fLimit = limit; }

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override {
    fDrawn.clear();
    fWalkedMagnitudes.clear();
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TChunkedLayer::DrawLayer(scene, frame, flag);
  }
  void DrawChunks(TChunkerBase* chunker, TScene* scene) override {
    fLimit = GetDimmestToDraw(scene);
    TraverseForDrawing(chunker, static_cast<ChunkAction>(&CatalogueLayer::DrawChunk), this);
  }
  void DrawMoreChunks(TChunkerBase* chunker, TScene*) override {
    TraverseDeferred(chunker, static_cast<ChunkAction>(&CatalogueLayer::DrawChunk), this);
  }
  void DrawChunk(void* records, long length, TChunkedLayer*) {
    TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
    if (drawer != nullptr) drawer->StateSet(TOpenGLDrawer::kOpaque);
    WalkBrightestFirst(
        records, length, kTestRecord, fLimit, [](unsigned char const* r) { return long(DecodeTestRecord(r).magnitude); },
        [&](unsigned char const* r, long magnitude) {
          fWalkedMagnitudes.push_back(magnitude);
          const TestStar star = DecodeTestRecord(r);
          FPoint where;
          if (!ShownAt(fScene, star, where)) return;
          EXPECT_TRUE(fDrawn.insert(star.id).second) << "star " << star.id << " drawn twice";
          if (drawer != nullptr)
            drawer->PaintRect(FRect(where.v - 1.0f, where.h - 1.0f, where.v + 2.0f, where.h + 2.0f),
                              TOpenGLColour(1, 1, 1, 1));
        });
  }

  TSelection* GetClosestInChunks(TChunkerBase* chunker, FPoint point, double radius) override {
    fPickPoint = point;
    fPickRadiusPixels = radius * GetSceneProjector(fScene)->GetPixelsPerRadian();
    fBest = Picked{0, 0.0, 0.0};
    fBestPixels = fPickRadiusPixels;
    fLimit = GetDimmestToDraw(fScene);
    chunker->GetDataInterface()->TraverseChunks(this, chunker, static_cast<ChunkAction>(&CatalogueLayer::PickChunk),
                                                this);
    if (fBest.id == 0) return nullptr;
    return reinterpret_cast<TSelection*>(new Picked(fBest));
  }
  void PickChunk(void* records, long length, TChunkedLayer*) {
    WalkBrightestFirst(
        records, length, kTestRecord, fLimit, [](unsigned char const* r) { return long(DecodeTestRecord(r).magnitude); },
        [&](unsigned char const* r, long magnitude) {
          const TestStar star = DecodeTestRecord(r);
          FPoint where;
          if (!ShownAt(fScene, star, where)) return;
          const double pixels = std::hypot(where.v - fPickPoint.v, where.h - fPickPoint.h);
          if (pixels > fBestPixels) return;
          fBestPixels = pixels;
          fBest = Picked{star.id, pixels / GetSceneProjector(fScene)->GetPixelsPerRadian(), double(magnitude)};
        });
  }
  void DescribeCandidate(TSelection* candidate, TScene*, double& distance, double& magnitude) override {
    distance = reinterpret_cast<Picked*>(candidate)->distance;
    magnitude = reinterpret_cast<Picked*>(candidate)->magnitude;
  }
  void DisposeCandidate(TSelection* candidate) override { delete reinterpret_cast<Picked*>(candidate); }

  std::set<long> fDrawn;
  std::vector<long> fWalkedMagnitudes;
  long fLimit = 0;
  FPoint fPickPoint;
  double fPickRadiusPixels = 0.0;
  Picked fBest{};
  double fBestPixels = 0.0;
};

// Owns the catalogues' data interfaces; its layers draw them with one chunker each.
class CatalogueHandler : public TLayerHandler {
 public:
  CatalogueHandler() : TLayerHandler(kCatalogueLayerID, kCatalogueLayerID) {}
  TLayer* CreateNewLayer(TSituation* situation) override {
    auto* layer = new CatalogueLayer(situation, this, fLimit);
    for (auto const& di : fInterfaces) layer->AddChunkerFor(di.get());
    return layer;
  }
  std::vector<std::unique_ptr<TMetaChunkedDI>> fInterfaces;
  SInt16 fLimit = 600;
};

class SkyLimit : public TSkyLimitSource {
 public:
  explicit SkyLimit(SInt16 limit) : fLimit(limit) { Set(this); }
  ~SkyLimit() override { Set(nullptr); }
  SInt16 GetSkyLimitingMagnitude(TSituation*) override { return fLimit; }
  SInt16 fLimit;
};

class ChunkedLayerScene : public SceneTest {
 protected:
  // A catalogue of the stars, made by the converter and opened as the handler's interface.
  void AddCatalogue(std::vector<TestStar> const& stars, bool mapped) {
    const std::string path = fFolder.Path("c" + std::to_string(fHandler->fInterfaces.size()) + ".cvdata");
    catalogue_test::MakeCatalogue(path, stars, kGrid);
    fHandler->fInterfaces.push_back(catalogue_test::OpenCatalogue(path, mapped));
    fStars.insert(fStars.end(), stars.begin(), stars.end());
  }
  // Registers the handler and shows a scene of a new situation.
  TScene* ShowScene() {
    fRegistry->AddLayerHandler(fHandler);
    TSituation* situation = NewSituation();
    fLayer = dynamic_cast<CatalogueLayer*>(situation->FindLayer(kCatalogueLayerID));
    return NewScene(situation);
  }
  // The stars the scene shows within the limit, by a walk over every record.
  std::set<long> Expected(TScene* scene, long limit, std::vector<TestStar> const& stars) {
    std::set<long> ids;
    for (TestStar const& star : stars) {
      FPoint where;
      if (star.magnitude <= limit && ShownAt(scene, star, where)) ids.insert(star.id);
    }
    return ids;
  }

  catalogue_test::ScratchFolder fFolder;
  CatalogueHandler* fHandler = new CatalogueHandler();  // owned by the registry once added
  CatalogueLayer* fLayer = nullptr;
  std::vector<TestStar> fStars;
};

class ChunkedLayerFileKinds : public ChunkedLayerScene, public ::testing::WithParamInterface<bool> {};

TEST_P(ChunkedLayerFileKinds, AFrameDrawsExactlyTheRecordsTheViewShowsWithinTheLimit) {
  const bool mapped = GetParam();
  AddCatalogue(catalogue_test::RandomStars(4000, 23), mapped);
  TScene* scene = ShowScene();
  ASSERT_NE(fLayer, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());

  for (SInt16 limit : {600, 250}) {
    SCOPED_TRACE(limit);
    fLayer->SetLimit(limit);
    scene->Draw(nullptr);
    // A file read into memory has its meta chunks deferred to the second pass at first.
    if (limit == 600) {
      EXPECT_EQ(fLayer->GetBytesToLoad() > 0, !mapped);
    }
    const std::set<long> expected = Expected(scene, limit, fStars);
    EXPECT_GT(expected.size(), 20u);  // the view shows a good part of the catalogue
    EXPECT_EQ(fLayer->fDrawn, expected);
    // The walks stopped at the limit and left out chunks the view does not meet.
    for (long magnitude : fLayer->fWalkedMagnitudes) EXPECT_LE(magnitude, limit);
    EXPECT_LT(fLayer->fWalkedMagnitudes.size(), 4000u * 0.6);
  }
  if (!mapped) {
    // The same view again: every meta chunk that holds a selected chunk is found in memory
    // (those the first pass defers only because they lie in the selection's bounding box
    // are still counted as bytes to load, and never read).
    scene->Draw(nullptr);
    EXPECT_EQ(fLayer->GetMetaChunksLoaded(), 0);
    EXPECT_GT(fLayer->GetMetaChunksReused(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(MappedOrRead, ChunkedLayerFileKinds, ::testing::Bool(),
                         [](auto const& info) { return info.param ? "Mapped" : "ReadIntoMemory"; });

TEST_F(ChunkedLayerScene, DrawnRecordsLightTheirPixelsAndFainterOnesDoNot) {
  AddCatalogue(catalogue_test::RandomStars(4000, 23), true);
  TScene* scene = ShowScene();
  fLayer->SetLimit(600);
  scene->Draw(nullptr);

  // A drawn star with no other shown star within 6 pixels, and a shown star fainter than
  // the limit with none within 6 pixels.
  const TestStar* bright = nullptr;
  const TestStar* faint = nullptr;
  for (TestStar const& star : fStars) {
    FPoint where;
    if (!ShownAt(scene, star, where) || where.v < 3 || where.h < 3) continue;
    bool alone = true;
    for (TestStar const& other : fStars) {
      FPoint b;
      if (other.id != star.id && ShownAt(scene, other, b) && std::hypot(where.v - b.v, where.h - b.h) < 6.0) {
        alone = false;
        break;
      }
    }
    if (!alone) continue;
    if (star.magnitude <= 600 && bright == nullptr) bright = &star;
    if (star.magnitude > 600 && faint == nullptr) faint = &star;
  }
  ASSERT_NE(bright, nullptr);
  ASSERT_NE(faint, nullptr);
  FPoint at;
  ShownAt(scene, *bright, at);
  const TOpenGLColour lit = PixelAt(scene, int(at.h), int(at.v));
  EXPECT_GT(lit.red, 0.9f);
  const TOpenGLColour beside = PixelAt(scene, int(at.h) + 4, int(at.v));
  EXPECT_LT(beside.red, 0.1f);
  ShownAt(scene, *faint, at);
  EXPECT_LT(PixelAt(scene, int(at.h), int(at.v)).red, 0.1f);
}

TEST_F(ChunkedLayerScene, ACatalogueFainterThanTheSkysLimitIsNeitherDrawnNorPicked) {
  AddCatalogue(catalogue_test::RandomStars(2000, 31), true);
  std::vector<TestStar> faint = catalogue_test::RandomStars(2000, 37);
  for (TestStar& star : faint) {
    star.id += 100000;
    star.magnitude = 800 + (star.magnitude + 100) % 400;  // 8.00 to 11.99
  }
  AddCatalogue(faint, true);
  fHandler->fLimit = 1000;
  TScene* scene = ShowScene();
  ASSERT_EQ(fLayer->GetChunkers().size(), 2u);

  // A faint star that the view shows, and a point 0.3 pixels from it.
  const TestStar* target = nullptr;
  FPoint point;
  for (TestStar const& star : faint) {
    if (star.magnitude <= 1000 && ShownAt(scene, star, point)) {
      target = &star;
      break;
    }
  }
  ASSERT_NE(target, nullptr);
  point.h += 0.3f;
  const double radius = 20.0 / scene->GetProjector()->GetPixelsPerRadian();

  {
    SkyLimit sky(799);  // the faint catalogue's brightest star is 8.00
    scene->Draw(nullptr);
    EXPECT_EQ(fLayer->fDrawn, Expected(scene, 1000, std::vector<TestStar>(fStars.begin(), fStars.begin() + 2000)));
    std::unique_ptr<Picked> picked(reinterpret_cast<Picked*>(fLayer->GetClosest(scene, point, radius, 0)));
    if (picked != nullptr) {
      EXPECT_LT(picked->id, 100000);
    }
  }
  {
    SkyLimit sky(800);  // a catalogue as bright as the sky's limit is used
    scene->Draw(nullptr);
    EXPECT_EQ(fLayer->fDrawn, Expected(scene, 1000, fStars));
    std::unique_ptr<Picked> picked(reinterpret_cast<Picked*>(fLayer->GetClosest(scene, point, radius, 0)));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->id, target->id);
  }
}

TEST_F(ChunkedLayerScene, PickingAnswersTheNearestRecordWithinTheLimitAndNothingFarFromAny) {
  AddCatalogue(catalogue_test::RandomStars(4000, 23), true);
  TScene* scene = ShowScene();
  fLayer->SetLimit(600);
  scene->Draw(nullptr);
  const double ppr = scene->GetProjector()->GetPixelsPerRadian();
  const double radius = 8.0 / ppr;

  // Points a few pixels off every tenth shown star within the limit; the answer is the
  // nearest shown star within the limit, found over the whole file.
  int tried = 0;
  for (std::size_t i = 0; i < fStars.size(); i += 10) {
    FPoint point;
    if (fStars[i].magnitude > 600 || !ShownAt(scene, fStars[i], point)) continue;
    point.v += 2.5f;
    point.h -= 1.5f;
    long nearest = 0;
    double nearestPixels = 8.0;
    for (TestStar const& star : fStars) {
      FPoint where;
      if (star.magnitude > 600 || !ShownAt(scene, star, where)) continue;
      const double pixels = std::hypot(where.v - point.v, where.h - point.h);
      if (pixels <= nearestPixels) {
        nearestPixels = pixels;
        nearest = star.id;
      }
    }
    std::unique_ptr<Picked> picked(reinterpret_cast<Picked*>(fLayer->GetClosest(scene, point, radius, 0)));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->id, nearest);
    ++tried;
  }
  EXPECT_GT(tried, 3);

  // A point with no star within the radius answers nothing.
  for (int y = 10; y < 290; y += 7) {
    for (int x = 10; x < 390; x += 7) {
      const FPoint point{float(y), float(x)};
      bool empty = true;
      for (TestStar const& star : fStars) {
        FPoint where;
        if (star.magnitude <= 600 && ShownAt(scene, star, where) &&
            std::hypot(where.v - point.v, where.h - point.h) < 10.0) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      EXPECT_EQ(fLayer->GetClosest(scene, point, radius, 0), nullptr);
      return;
    }
  }
  ADD_FAILURE() << "no empty point in the view";
}

}  // namespace
}  // namespace scenetest
