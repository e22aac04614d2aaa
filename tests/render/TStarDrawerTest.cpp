// Star drawing: size classes, coverage factors, the colour shaping of faint and bright
// stars as vertex batches, no allocation per star, and, off-screen on the committed star
// images, where a star lands, its size class and its colour.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/FRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "render/TStarDrawer.h"
#include "render/TStarSpriteProgram.h"
#include "render/TStarVertexArray.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CountedAllocations.h"
#include "tests/support/NightStarField.h"
#include "tests/support/ScratchFolder.h"

// Counting of C++ allocations, to show that drawing stars allocates nothing.

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------
// Without a context

TEST(StarSizeClass, DiameterThresholds) {
  struct Case {
    float diameter;
    TStarDrawer::StarSize size;
  };
  const Case cases[] = {{0.1f, TStarDrawer::kSmallStar},  {2.4f, TStarDrawer::kSmallStar},
                        {2.5f, TStarDrawer::kMediumStar}, {6.99f, TStarDrawer::kMediumStar},
                        {7.0f, TStarDrawer::kLargeStar},  {40.0f, TStarDrawer::kLargeStar}};
  for (const Case& c : cases) EXPECT_EQ(TStarDrawer::SizeClass(c.diameter), c.size) << c.diameter;
}

TEST(StarCoverageFactor, FromTheImagesMeanBrightness) {
  struct Case {
    float grey, factor;
  };
  // 1 / sqrt(mean), the mean limited to 0.1..1.
  const Case cases[] = {{0.25f, 2.0f}, {0.01f, std::sqrt(10.0f)}, {1.0f, 1.0f}, {0.1f, std::sqrt(10.0f)}};
  for (const Case& c : cases) {
    EXPECT_NEAR(TStarDrawer::CoverageFactor(TOpenGLColour(c.grey, c.grey, c.grey, 1.0f)), c.factor, 1e-5) << c.grey;
  }
  // The mean of the three channels counts, not each one.
  EXPECT_NEAR(TStarDrawer::CoverageFactor(TOpenGLColour(0.75f, 0.0f, 0.0f, 1.0f)), 2.0f, 1e-5);
}

struct BatchCase {
  const char* what;
  float diameter, grey;
  int vertices;     // 4 a quad
  int byteColour;   // every vertex of the star
  float halfSize;   // of each quad
  float shapedGrey; // the caller's colour afterwards
};

TEST(StarVertexArray, ShapingAndCopiesOfFaintAndBrightStars) {
  const BatchCase cases[] = {
      // r = 0.5: x 1.2 and r 0.75; 1.08 is bright: five copies x 0.2 = 0.072, x 256 -> 18.
      {"faint but bright", 1.0f, 0.3f, 20, 18, 0.75f, 0.072f},
      // r = 0.5: 0.12, sum 0.36: one 1.5-pixel square, x 255 -> 30.
      {"faint and dim", 1.0f, 0.1f, 4, 30, 0.75f, 0.12f},
      // r = 5: x 1.8 = 0.9, two copies at 0.45, x 255 -> 114.
      {"large and bright", 10.0f, 0.5f, 8, 114, 5.0f, 0.45f},
      // r = 2: x 1.8 = 0.18, sum 0.54: one quad, x 255 -> 45.
      {"medium and dim", 4.0f, 0.1f, 4, 45, 2.0f, 0.18f},
  };
  for (const BatchCase& c : cases) {
    TStarVertexArray batch(1000);
    TOpenGLColour colour(c.grey, c.grey, c.grey, 1.0f);
    EXPECT_TRUE(batch.AddStar(FPoint(50.0f, 100.0f), c.diameter, colour)) << c.what;
    ASSERT_EQ(batch.GetCount(), c.vertices) << c.what;
    EXPECT_NEAR(colour.red, c.shapedGrey, 1e-5) << c.what;
    for (int i = 0; i < c.vertices; ++i) {
      const TStarVertex& v = batch.GetBuffer()[i];
      EXPECT_EQ(v.red, c.byteColour) << c.what << " vertex " << i;
      EXPECT_EQ(v.green, c.byteColour);
      EXPECT_EQ(v.blue, c.byteColour);
      EXPECT_EQ(v.alpha, 255);
      EXPECT_EQ(v.z, 0.0f);
    }
    // Every quad is a square of the half-size around its copy's centre.
    for (int q = 0; q < c.vertices / 4; ++q) {
      const TStarVertex* v = batch.GetBuffer() + 4 * q;
      EXPECT_NEAR(v[2].x - v[0].x, 2 * c.halfSize, 1e-5) << c.what;
      EXPECT_NEAR(v[2].y - v[0].y, 2 * c.halfSize, 1e-5) << c.what;
      EXPECT_NEAR((v[0].x + v[2].x) / 2, 100.0f, 0.41f) << c.what;  // copies within 0.4 pixel
      EXPECT_NEAR((v[0].y + v[2].y) / 2, 50.0f, 0.41f) << c.what;
    }
  }
}

TEST(StarVertexArray, QuadCornersTextureCoordinatesAndFiveCopyPattern) {
  TStarVertexArray batch(1000);
  TOpenGLColour white(1.0f, 1.0f, 1.0f, 1.0f);
  batch.AddStar(FPoint(10.0f, 20.0f), 4.0f, white);  // r = 2, bright: five copies
  ASSERT_EQ(batch.GetCount(), 20);
  const TStarVertex* v = batch.GetBuffer();
  // (s, t) and (x, y) of the first, unshifted copy: down the left side first.
  const float expected[4][4] = {{0, 0, 18, 8}, {0, 1, 18, 12}, {1, 1, 22, 12}, {1, 0, 22, 8}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].s, expected[i][0]);
    EXPECT_EQ(v[i].t, expected[i][1]);
    EXPECT_FLOAT_EQ(v[i].x, expected[i][2]);
    EXPECT_FLOAT_EQ(v[i].y, expected[i][3]);
  }
  // Centre offsets (horizontal, vertical) of the five copies.
  const float offsets[5][2] = {{0, 0}, {-0.2f, -0.4f}, {0.2f, 0.4f}, {0.4f, -0.2f}, {-0.4f, 0.2f}};
  for (int q = 0; q < 5; ++q) {
    EXPECT_NEAR(v[4 * q].x + 2.0f - 20.0f, offsets[q][0], 1e-5) << q;
    EXPECT_NEAR(v[4 * q].y + 2.0f - 10.0f, offsets[q][1], 1e-5) << q;
  }
}

// A colour brighter than 1 saturates at 255 instead of wrapping round to a dim byte.
TEST(StarVertexArray, OverbrightColoursSaturate) {
  TStarVertexArray batch(1000);
  TOpenGLColour hot(3.0f, 0.0f, 0.0f, 1.0f);  // x 1.8 x 0.5 = 2.7
  batch.AddStar(FPoint(0.0f, 0.0f), 10.0f, hot);
  ASSERT_EQ(batch.GetCount(), 8);
  EXPECT_EQ(batch.GetBuffer()[0].red, 255);
}

// Without a drawer to draw a full batch into, the batch is emptied rather than written
// past its buffer; the buffer is the one made at construction throughout.
TEST(StarVertexArray, FullBatchWithoutDrawerNeverOverrunsTheBuffer) {
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  TStarVertexArray batch(100);
  const TStarVertex* buffer = batch.GetBuffer();
  EXPECT_EQ(batch.GetBufferBytes(), 140u * 24u);
  int refused = 0;
  for (int i = 0; i < 1000; ++i) {
    TOpenGLColour white(1.0f, 1.0f, 1.0f, 1.0f);
    if (!batch.AddStar(FPoint(1.0f, 1.0f), 2.0f, white)) ++refused;
    ASSERT_LE(batch.GetCount(), batch.GetCapacity() + 40);
  }
  EXPECT_EQ(refused, 200);  // 20 vertices a star: full every 5 stars
  EXPECT_EQ(batch.GetBuffer(), buffer);
}

// ---------------------------------------------------------------------------------------
// Off screen, with the program's own star images

constexpr int kWidth = 96;
constexpr int kHeight = 64;

class WhiteSkyServices : public TSkyDrawingServices {
 public:
  bool CurrentlyDrawingOverWhiteSky(TScene*) override { return true; }
};

// A field of 600 small stars in rows: half-sizes 0.3 (the floor) to 1.05 pixels after the
// small image's coverage factor, brightness from the lowest over the span, grey to orange.
struct SmallStar {
  FPoint point;
  float diameter;
  TOpenGLColour colour;
};
std::vector<SmallStar> SmallStarField(float lowestBrightness, float brightnessSpan) {
  const float coverage = TStarDrawer::sStarTextureSmallPixelCoverageFactor;
  std::vector<SmallStar> stars;
  for (int i = 0; i < 600; ++i) {
    const float halfSize = 0.3f + 0.75f * float((i * 37) % 101) / 100.0f;
    const float brightness = lowestBrightness + brightnessSpan * float((i * 53) % 97) / 96.0f;
    const float tint = float(i % 7) / 6.0f;
    stars.push_back(SmallStar{FPoint(float(i / 20) * 4.0f + float((i * 29) % 64) / 64.0f - 1.0f,
                                     float(i % 20) * 8.0f + float((i * 13) % 41) / 41.0f + 2.0f),
                              2.0f * halfSize / coverage,
                              TOpenGLColour(brightness, brightness * (1.0f - 0.4f * tint),
                                            brightness * (1.0f - 0.8f * tint), 1.0f)});
  }
  return stars;
}

// How many pixels of two pictures differ in colour, and how many of the first are lit.
int DifferingPixels(const rendertest::Pixels& a, const rendertest::Pixels& b, int width, int height, int* lit) {
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const rendertest::RGBA p = a.At(x, y), q = b.At(x, y);
      *lit += p.r + p.g + p.b > 0;
      differing += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  }
  return differing;
}

class StarDrawing : public testing::Test {
 protected:
  void SetUp() override {
    // A data folder holding the committed star-image set.
    fs::copy(fs::path(testsupport::SourceFolder()) / "data/stars", fData.MakeFolder("Stars"), fs::copy_options::recursive);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fData.String()));
    gStarDrawingPreferences = TStarDrawingPreferences();
    TStarDrawer::DumpStarImages();

    fPane = rendertest::OpenDrawingPane(kWidth, kHeight);
    ASSERT_NE(fPane, nullptr);
    // The set-up turns batching on; each test chooses its path, at once by default.
    EXPECT_TRUE(TOpenGLDrawer::sCompiledVertexArrays);
    TOpenGLDrawer::sCompiledVertexArrays = false;
    fDrawer = fPane->drawer.get();
    Clear();
  }
  void TearDown() override {
    TStarDrawer::DrawStars();
    TStarDrawer::DumpStarImages();
    TOpenGLDrawer::sCompiledVertexArrays = false;
    TStarSpriteProgram::sAllowed = true;
    TEnlargedViewport::sAllowed = true;
    TSkyDrawingServices::Set(nullptr);
    fPane.reset();
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
  }
  void Clear() {
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  }

  testsupport::ScratchFolder fData{"stars"};
  std::unique_ptr<rendertest::DrawingPane> fPane;
  TOpenGLDrawer* fDrawer = nullptr;
};

TEST_F(StarDrawing, LoadsTheThreeImagesOnceOutsideTheGarbageCollector) {
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  ASSERT_TRUE(TOpenGLDrawer::sCanImageStars);
  ASSERT_TRUE(TStarDrawer::sStarTextureLoadAttempted);
  TOpenGLTexture* images[] = {TStarDrawer::sStarTextureSmall, TStarDrawer::sStarTextureMedium,
                              TStarDrawer::sStarTextureLarge};
  const float factors[] = {TStarDrawer::sStarTextureSmallPixelCoverageFactor,
                           TStarDrawer::sStarTextureMediumPixelCoverageFactor,
                           TStarDrawer::sStarTextureLargePixelCoverageFactor};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(images[i], nullptr) << i;
    EXPECT_NE(images[i]->fTextureID, 0u) << i;
    // A soft disc on black: dimmer than white on average, so drawn larger than asked.
    EXPECT_GT(factors[i], 1.0f) << i;
    EXPECT_LE(factors[i], std::sqrt(10.0f) + 1e-5f) << i;
  }
  EXPECT_EQ(TStarDrawer::sSmallStarDrawerA.fTexture, images[0]->fTextureID);
  EXPECT_EQ(TStarDrawer::sLargeStarDrawerB.fTexture, images[2]->fTextureID);
  EXPECT_EQ(TStarDrawer::sMedStarDrawerA.fState, TOpenGLDrawer::kStars);

  // Loaded once: a second frame keeps the same images; a new set name loads again.
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  EXPECT_EQ(TStarDrawer::sStarTextureSmall, images[0]);
  TStarDrawer::SetStarImageSetName("Standard");
  EXPECT_TRUE(TStarDrawer::sStarTextureLoadAttempted);
  TStarDrawer::SetStarImageSetName("Other");
  EXPECT_FALSE(TStarDrawer::sStarTextureLoadAttempted);
  EXPECT_FALSE(TOpenGLDrawer::sCanImageStars);
  EXPECT_EQ(TStarDrawer::sStarTextureSmall, nullptr);
}

TEST_F(StarDrawing, OverAWhiteSkyTheBatchersUseState16) {
  WhiteSkyServices whiteSky;
  TSkyDrawingServices::Set(&whiteSky);
  int sceneStandIn = 0;
  TStarDrawer::LoadStarImages(*fDrawer, reinterpret_cast<TScene*>(&sceneStandIn));
  for (TStarVertexArray* b : {&TStarDrawer::sSmallStarDrawerA, &TStarDrawer::sMedStarDrawerB,
                              &TStarDrawer::sLargeStarDrawerA}) {
    EXPECT_EQ(b->fState, TOpenGLDrawer::kStarsOverWhiteSky);
  }
  // Each copy darkens the white sky by itself, which one sprite's sum cannot do: the
  // batches keep the quads there.
  ASSERT_TRUE(TStarSpriteProgram::IsReady());
  TOpenGLDrawer::sCompiledVertexArrays = true;
  const TOpenGLColour grey(0.4f, 0.4f, 0.4f, 1.0f);
  TStarDrawer::DrawStar(*fDrawer, FPoint(20, 20), 1.0f, &grey, 0, 0);
  EXPECT_EQ(TStarDrawer::sSmallStarDrawer->GetSpriteCount(), 0);
  EXPECT_EQ(TStarDrawer::sSmallStarDrawer->GetCount(), 20);
  TStarDrawer::DrawStars();
  // Without a scene, the ordinary star state.
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  EXPECT_EQ(TStarDrawer::sSmallStarDrawerA.fState, TOpenGLDrawer::kStars);
}

TEST_F(StarDrawing, MissingImagesDrawWithTextureZero) {
  gStarDrawingPreferences.fStarImageSetName = "NoSuchSet";
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  EXPECT_TRUE(TOpenGLDrawer::sCanImageStars);  // a file that does not load leaves the flag
  ASSERT_NE(TStarDrawer::sStarTextureSmall, nullptr);
  EXPECT_EQ(TStarDrawer::sStarTextureSmall->GetTextureID(), 0u);
  EXPECT_EQ(TStarDrawer::sStarTextureSmallPixelCoverageFactor, 1.0f);
  EXPECT_EQ(TStarDrawer::sSmallStarDrawerA.fTexture, 0u);
  // Batched, such a star is still its squares of colour (quads, not a sampled sprite).
  TOpenGLDrawer::sCompiledVertexArrays = true;
  const TOpenGLColour grey(0.4f, 0.4f, 0.4f, 1.0f);
  TStarDrawer::DrawStar(*fDrawer, FPoint(20, 30), 1.0f, &grey, 0, 0);
  EXPECT_EQ(TStarDrawer::sSmallStarDrawer->GetSpriteCount(), 0);
  TStarDrawer::DrawStars();
  glFinish();
  rendertest::Pixels pixels(kWidth, kHeight);
  EXPECT_GT(pixels.At(30, 20).r, 0);
}

// The set name comes from the preferences: one that climbs out of the star-image folder
// (here back into the real set through "..") finds nothing, as a missing set does.
TEST_F(StarDrawing, SetNamesThatAreNoSingleFolderFindNoImages) {
  for (const char* name : {"../Stars/Standard", "Standard/../Standard", "..", ""}) {
    TStarDrawer::DumpStarImages();
    gStarDrawingPreferences.fStarImageSetName = name;
    TStarDrawer::LoadStarImages(*fDrawer, nullptr);
    ASSERT_NE(TStarDrawer::sStarTextureSmall, nullptr) << name;
    EXPECT_EQ(TStarDrawer::sStarTextureSmall->GetTextureID(), 0u) << name;
    EXPECT_EQ(TStarDrawer::sStarTextureLarge->GetTextureID(), 0u) << name;
  }
  // The plain name still loads its set.
  TStarDrawer::DumpStarImages();
  gStarDrawingPreferences.fStarImageSetName = "Standard";
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  ASSERT_NE(TStarDrawer::sStarTextureSmall, nullptr);
  EXPECT_NE(TStarDrawer::sStarTextureSmall->GetTextureID(), 0u);
}

// The texture bound for a star tells its size class.
TEST_F(StarDrawing, SizeClassChoosesTheImage) {
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  struct Case {
    float diameter;
    unsigned char enlarge;
    TOpenGLTexture* image;
  };
  const Case cases[] = {{2.4f, 0, TStarDrawer::sStarTextureSmall},
                        {2.5f, 0, TStarDrawer::sStarTextureMedium},
                        {7.0f, 0, TStarDrawer::sStarTextureLarge},
                        {2.0f, 1, TStarDrawer::sStarTextureMedium}};  // enlarged to 3.0
  for (const Case& c : cases) {
    TStarDrawer::DrawStarNow(*fDrawer, FPoint(10, 10), c.diameter, nullptr, c.enlarge, 0, 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(UInt32(bound), c.image->fTextureID) << c.diameter;
  }
}

// A medium orange star appears at its place, orange, and no wider than its size class
// allows; a faint small star is a dim dot.
TEST_F(StarDrawing, StarAppearsAtItsPlaceWithItsColour) {
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  const TOpenGLColour orange(0.5f, 0.3f, 0.1f, 1.0f);
  const TOpenGLColour blue(0.05f, 0.08f, 0.15f, 1.0f);
  TStarDrawer::DrawStar(*fDrawer, FPoint(32.0f, 24.0f), 6.0f, &orange, 0, 0);  // medium, bright
  TStarDrawer::DrawStar(*fDrawer, FPoint(32.0f, 72.0f), 1.0f, &blue, 0, 0);    // small, faint
  TStarDrawer::DrawStars();
  glFinish();
  rendertest::Pixels pixels(kWidth, kHeight);
  pixels.SavePNG("stars-orange-and-blue");

  const rendertest::RGBA centre = pixels.At(24, 32);
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 100);
  EXPECT_LT(centre.g, centre.r);
  EXPECT_LT(centre.b, centre.g);
  // The square of a 6-pixel medium star times its coverage factor ends within 7 pixels.
  const float half = 3.0f * TStarDrawer::sStarTextureMediumPixelCoverageFactor;
  EXPECT_EQ(pixels.At(24 + int(std::ceil(half)) + 1, 32).r, 0);
  EXPECT_EQ(pixels.At(24, 32 - int(std::ceil(half)) - 1).r, 0);
  EXPECT_GT(pixels.At(24 + 1, 32).r, 0);

  const rendertest::RGBA faint = pixels.At(72, 32);
  EXPECT_GT(faint.b, 0);
  EXPECT_LT(faint.b, 60);
  EXPECT_GE(faint.b, faint.r);
  EXPECT_EQ(pixels.At(76, 32).b, 0);
  EXPECT_EQ(pixels.At(48, 10).r, 0);  // the sky between stays black
}

// The batches draw the same picture as the immediate path.
TEST_F(StarDrawing, BatchedAndImmediateDrawingAgree) {
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  auto drawField = [&] {
    for (int i = 0; i < 12; ++i) {
      const TOpenGLColour colour(0.2f + 0.06f * i, 0.9f - 0.05f * i, 0.5f, 1.0f);
      TStarDrawer::DrawStar(*fDrawer, FPoint(10.0f + 4 * i, 8.0f + 7 * i), 0.5f + 0.9f * i, &colour, i % 2, 0);
    }
    TStarDrawer::DrawStars();
    glFinish();
  };
  drawField();
  rendertest::Pixels immediate(kWidth, kHeight);
  Clear();
  TOpenGLDrawer::sCompiledVertexArrays = true;
  drawField();
  rendertest::Pixels batched(kWidth, kHeight);
  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const rendertest::RGBA a = immediate.At(x, y), b = batched.At(x, y);
      if (a.r + a.g + a.b > 0) ++lit;
      // Truncated bytes of the array colour against floats of glColor3f: a step or so
      // for each of up to five overlapping copies.
      ASSERT_NEAR(a.r, b.r, 5) << x << ", " << y;
      ASSERT_NEAR(a.g, b.g, 5) << x << ", " << y;
      ASSERT_NEAR(a.b, b.b, 5) << x << ", " << y;
    }
  }
  EXPECT_GT(lit, 50);
}

// One sprite a star draws the picture of the quads: over a field of stars of every size
// class, faint and bright, white to deep orange, with discs crossing every edge of the
// frame, the batches of sprites and the five-copy drawing of the immediate path differ by
// at most one level of 8-bit colour in any channel of any pixel.
TEST_F(StarDrawing, OneSpriteAStarDrawsTheFiveCopyPicture) {
  constexpr int kFieldWidth = 160, kFieldHeight = 120;
  auto pane = rendertest::OpenDrawingPane(kFieldWidth, kFieldHeight);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer::sCompiledVertexArrays = false;
  TOpenGLDrawer& drawer = *pane->drawer;
  TStarDrawer::LoadStarImages(drawer, nullptr);
  ASSERT_TRUE(TStarSpriteProgram::IsReady()) << "the renderer draws no point sprites from a program";

  testsupport::NightFieldShape shape;
  shape.count = 400;
  shape.width = kFieldWidth;
  shape.height = kFieldHeight;
  shape.margin = 12.0f;
  shape.faintest = 6.0;
  shape.reference = 9.0;  // sizes up to 9 pixels, every size class
  std::vector<testsupport::FieldStar> field = testsupport::NightStarField(shape);
  // Deep colours, dim ones (single quads) and over-bright ones (saturating), and a few
  // larger than the curve gives, as planets drawn as stars are.
  for (std::size_t i = 0; i < field.size(); ++i) {
    testsupport::FieldStar& s = field[i];
    if (i % 5 == 1) s.blue *= 0.2f, s.green *= 0.6f;
    if (i % 7 == 2) s.red *= 0.15f, s.green *= 0.15f, s.blue *= 0.15f;
    if (i % 11 == 3) s.red *= 2.5f;
    if (i % 37 == 4) s.diameter = 14.0f + float(i % 5);
  }
  auto drawField = [&] {
    drawer.StateSet(TOpenGLDrawer::kDefault);
    drawer.ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    for (const auto& s : field) {
      const TOpenGLColour colour(s.red, s.green, s.blue, 1.0f);
      TStarDrawer::DrawStar(drawer, FPoint(s.v, s.h), s.diameter, &colour, 0, 0);
    }
    TStarDrawer::DrawStars();
    glFinish();
    return rendertest::Pixels(kFieldWidth, kFieldHeight);
  };
  const rendertest::Pixels copies = drawField();  // the immediate path: one to five quads a star
  TOpenGLDrawer::sCompiledVertexArrays = true;
  int sprites = 0;
  for (const auto& s : field) {
    const TOpenGLColour colour(s.red, s.green, s.blue, 1.0f);
    TStarDrawer::DrawStar(drawer, FPoint(s.v, s.h), s.diameter, &colour, 0, 0);
  }
  for (const TStarVertexArray* b : {TStarDrawer::sSmallStarDrawer, TStarDrawer::sMedStarDrawer,
                                    TStarDrawer::sLargeStarDrawer}) {
    sprites += b->GetSpriteCount();
    EXPECT_EQ(b->GetCount(), 0);  // no quads: every star a sprite
  }
  EXPECT_EQ(sprites, int(field.size()));
  TStarDrawer::DrawStars();
  const rendertest::Pixels one = drawField();
  copies.SavePNG("stars-field-copies");
  one.SavePNG("stars-field-sprites");

  int lit = 0, litAtEdges = 0, worst = 0, differing = 0;
  for (int y = 0; y < kFieldHeight; ++y) {
    for (int x = 0; x < kFieldWidth; ++x) {
      const rendertest::RGBA a = copies.At(x, y), b = one.At(x, y);
      const bool isLit = a.r + a.g + a.b > 0;
      lit += isLit;
      if (isLit && (x == 0 || y == 0 || x == kFieldWidth - 1 || y == kFieldHeight - 1)) ++litAtEdges;
      const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      worst = std::max(worst, difference);
      differing += difference > 0;
      EXPECT_LE(std::abs(a.r - b.r), 1) << x << ", " << y;
      EXPECT_LE(std::abs(a.g - b.g), 1) << x << ", " << y;
      EXPECT_LE(std::abs(a.b - b.b), 1) << x << ", " << y;
    }
  }
  EXPECT_GT(lit, 2000);
  EXPECT_GT(litAtEdges, 20);  // the field does cross the edges
  std::printf("%d pixels lit, %d on the frame's edges; %d differ, by at most %d\n", lit, litAtEdges, differing,
              worst);
}

// One sprite a star against its one, two or five quads, star by star: for a table of sizes
// and colours, from the 1.5-pixel floor to the two-copy large stars, each star drawn at 48
// sub-pixel places (halves, quarters, eighths and odd fractions of a pixel) agrees with its
// quads in every channel of every pixel within one level of 8-bit colour, or two where the
// faint rim of a mid-sized or two-copy star is sampled: there the sprite's texture
// coordinates, worked out from the pixel's place, and the quads' interpolated ones may
// filter a texel of two copies a level apart each.
TEST_F(StarDrawing, SpriteMatchesItsCopiesForEveryKindOfStar) {
  constexpr int kColumns = 8, kRows = 6, kSpacing = 48;  // no two stars overlap
  constexpr int kFieldWidth = kColumns * kSpacing, kFieldHeight = kRows * kSpacing;
  auto pane = rendertest::OpenDrawingPane(kFieldWidth, kFieldHeight);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer::sCompiledVertexArrays = false;
  TOpenGLDrawer& drawer = *pane->drawer;
  TStarDrawer::LoadStarImages(drawer, nullptr);
  ASSERT_TRUE(TStarSpriteProgram::IsReady()) << "the renderer draws no point sprites from a program";

  // Diameters are before the size class's coverage factor; copies and the floor are what
  // the shaping makes of them with the committed star images.
  struct Case {
    const char* what;
    float diameter;
    float red, green, blue;
    int copies;
    bool floor;     // drawn at the 1.5-pixel floor (half-size 0.75)
    int tolerance;  // levels of 8-bit colour
  };
  constexpr Case kCases[] = {
      {"floor, grey, five copies", 0.8f, 0.35f, 0.35f, 0.35f, 5, true, 1},
      {"floor, deep orange, five copies", 0.7f, 1.0f, 0.45f, 0.1f, 5, true, 1},
      {"floor, faint, one copy", 0.8f, 0.1f, 0.1f, 0.1f, 1, true, 1},
      {"under a pixel, one sample, five copies", 1.0f, 0.5f, 0.45f, 0.4f, 5, false, 1},
      {"just over the one-sample size, five copies", 1.1f, 0.5f, 0.45f, 0.4f, 5, false, 1},
      {"small, five copies", 2.2f, 0.4f, 0.42f, 0.5f, 5, false, 1},
      {"small, over-bright, five copies", 1.8f, 2.5f, 1.0f, 0.3f, 5, false, 1},
      {"medium, five copies", 3.0f, 0.6f, 0.5f, 0.3f, 5, false, 2},
      {"medium, white, five copies", 3.8f, 0.9f, 0.9f, 1.0f, 5, false, 1},
      {"medium, dim, one copy", 5.0f, 0.15f, 0.1f, 0.1f, 1, false, 1},
      {"medium, two copies", 6.5f, 0.6f, 0.5f, 0.3f, 2, false, 2},
      {"large, two copies", 10.0f, 0.5f, 0.5f, 0.5f, 2, false, 2},
      {"large, over-bright, two copies", 16.0f, 1.0f, 0.8f, 2.0f, 2, false, 2},
  };
  constexpr float kFractions[8] = {0.0f, 0.5f, 0.25f, 0.125f, 0.3f, 0.7f, 0.875f, 0.999f};

  for (const Case& c : kCases) {
    const TOpenGLColour colour(c.red, c.green, c.blue, 1.0f);
    auto drawStars = [&] {
      for (int i = 0; i < kColumns * kRows; ++i) {
        const float h = float(kSpacing * (i % kColumns) + kSpacing / 2) + kFractions[i % 8];
        const float v = float(kSpacing * (i / kColumns) + kSpacing / 2) + kFractions[(i / 8 + 3 * i) % 8];
        TStarDrawer::DrawStar(drawer, FPoint(v, h), c.diameter, &colour, 0, 0);
      }
    };
    auto clear = [&] {
      drawer.StateSet(TOpenGLDrawer::kDefault);
      drawer.ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    };
    TOpenGLDrawer::sCompiledVertexArrays = false;
    clear();
    drawStars();
    TStarDrawer::DrawStars();
    glFinish();
    const rendertest::Pixels copies(kFieldWidth, kFieldHeight);

    TOpenGLDrawer::sCompiledVertexArrays = true;
    clear();
    drawStars();
    const TStarSprite* sprite = nullptr;
    for (const TStarVertexArray* b :
         {TStarDrawer::sSmallStarDrawer, TStarDrawer::sMedStarDrawer, TStarDrawer::sLargeStarDrawer}) {
      if (b->GetSpriteCount() > 0) sprite = b->GetSprites();
      EXPECT_EQ(b->GetCount(), 0) << c.what << ": no quads, every star a sprite";
    }
    ASSERT_NE(sprite, nullptr) << c.what;
    EXPECT_EQ(int(sprite->copies), c.copies) << c.what;
    if (c.floor) {
      EXPECT_EQ(sprite->halfSize, 0.75f) << c.what;
    }
    const float halfSize = sprite->halfSize;
    const int kind = int(sprite->copies);
    TStarDrawer::DrawStars();
    glFinish();
    const rendertest::Pixels one(kFieldWidth, kFieldHeight);
    TOpenGLDrawer::sCompiledVertexArrays = false;

    int lit = 0, differing = 0, worst = 0;
    for (int y = 0; y < kFieldHeight; ++y) {
      for (int x = 0; x < kFieldWidth; ++x) {
        const rendertest::RGBA a = copies.At(x, y), b = one.At(x, y);
        lit += a.r + a.g + a.b > 0;
        const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        differing += difference > 0;
        worst = std::max(worst, difference);
      }
    }
    EXPECT_GE(lit, kColumns * kRows) << c.what;
    EXPECT_LE(worst, c.tolerance) << c.what;
    std::printf("%-34s half-size %5.2f, %d copies: %5d pixels lit, %4d differ, by at most %d\n", c.what, halfSize,
                kind, lit, differing, worst);
  }
}

// A star under a pixel samples its image only from the two last mipmap levels, which a
// symmetric image makes one colour: the five-copy star then takes one sample. So it is for
// the committed images; not for an image off centre, one without mipmaps, or one clamped
// to a border colour (blended in at the edges).
TEST_F(StarDrawing, StarImagesAreOneColourUnderAPixel) {
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  ASSERT_TRUE(TStarSpriteProgram::IsReady());
  for (TOpenGLTexture* image :
       {TStarDrawer::sStarTextureSmall, TStarDrawer::sStarTextureMedium, TStarDrawer::sStarTextureLarge}) {
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(TStarSpriteProgram::IsOneColourBelow(image->GetTextureID())) << image->GetTextureID();
  }
  for (const TStarVertexArray* b : {&TStarDrawer::sSmallStarDrawerA, &TStarDrawer::sMedStarDrawerB,
                                    &TStarDrawer::sLargeStarDrawerA}) {
    EXPECT_TRUE(b->fOneColourBelow);
  }
  EXPECT_FALSE(TStarSpriteProgram::IsOneColourBelow(0));

  struct Case {
    const char* what;
    float centre;  // of the disc, in texels from the left and the top
    bool mipmapped;
    GLint wrap;
    bool one;
  };
  const Case cases[] = {
      {"symmetric", 8.0f, true, GL_CLAMP_TO_EDGE, true},
      {"symmetric, repeated", 8.0f, true, GL_REPEAT, true},
      {"off centre", 6.0f, true, GL_CLAMP_TO_EDGE, false},
      {"no mipmaps", 8.0f, false, GL_CLAMP_TO_EDGE, false},
      {"clamped to a border", 8.0f, true, GL_CLAMP, false},
  };
  for (const Case& c : cases) {
    std::vector<GLubyte> pixels(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const float dx = float(x) + 0.5f - c.centre, dy = float(y) + 0.5f - c.centre;
        GLubyte* p = &pixels[std::size_t(4 * (16 * y + x))];
        p[0] = p[1] = p[2] = GLubyte(255.0f * std::exp(-(dx * dx + dy * dy) / 18.0f));
        p[3] = 255;
      }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, c.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, c.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, c.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (c.mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(TStarSpriteProgram::IsOneColourBelow(texture), c.one) << c.what;
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << c.what << ": the binding is put back";
    glDeleteTextures(1, &texture);
  }
}

// Five-copy stars under a pixel, from the 1.5-pixel floor to the one-sample size, at many
// sub-pixel places and colours, drawn from one sample are the picture of the five samples
// pixel for pixel, and stars just over that size keep their five samples.
TEST_F(StarDrawing, OneSampleUnderAPixelDrawsTheFiveSamplePicture) {
  constexpr int kFieldWidth = 160, kFieldHeight = 120;
  auto pane = rendertest::OpenDrawingPane(kFieldWidth, kFieldHeight);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer& drawer = *pane->drawer;
  TStarDrawer::LoadStarImages(drawer, nullptr);
  ASSERT_TRUE(TStarSpriteProgram::IsReady());
  ASSERT_TRUE(TStarDrawer::sSmallStarDrawerA.fOneColourBelow);
  TOpenGLDrawer::sCompiledVertexArrays = true;
  // Grey to orange, dim to over-bright.
  const std::vector<SmallStar> stars = SmallStarField(0.3f, 2.0f);
  auto draw = [&](bool oneSample, int* oneSampleStars, int* fiveSampleStars) {
    drawer.StateSet(TOpenGLDrawer::kDefault);
    drawer.ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    for (TStarVertexArray* b : {&TStarDrawer::sSmallStarDrawerA, &TStarDrawer::sSmallStarDrawerB}) {
      b->fOneColourBelow = oneSample;
    }
    for (const SmallStar& s : stars) TStarDrawer::DrawStar(drawer, s.point, s.diameter, &s.colour, 0, 0);
    const TStarVertexArray* batch = TStarDrawer::sSmallStarDrawer;
    EXPECT_EQ(batch->GetCount(), 0) << "every star a sprite";
    for (SInt32 i = 0; i < batch->GetSpriteCount(); ++i) {
      const int kind = TStarSpriteProgram::KindOf(batch->GetSprites()[i], oneSample);
      *oneSampleStars += kind == TStarSpriteProgram::kFiveFromOne;
      *fiveSampleStars += kind == TStarSpriteProgram::kFive;
    }
    TStarDrawer::DrawStars();
    glFinish();
    return rendertest::Pixels(kFieldWidth, kFieldHeight);
  };
  int none = 0, allFive = 0, oneSampleStars = 0, fiveSampleStars = 0;
  const rendertest::Pixels five = draw(false, &none, &allFive);
  const rendertest::Pixels one = draw(true, &oneSampleStars, &fiveSampleStars);
  EXPECT_EQ(none, 0);
  EXPECT_GT(oneSampleStars, 300);
  EXPECT_GT(fiveSampleStars, 30);  // those over the one-sample size keep five samples
  EXPECT_EQ(oneSampleStars + fiveSampleStars, allFive);
  int lit = 0;
  const int differing = DifferingPixels(five, one, kFieldWidth, kFieldHeight, &lit);
  EXPECT_GT(lit, 2000);
  EXPECT_EQ(differing, 0);
}

// Faint stars under a pixel are one copy of their image: drawn from the image's one colour,
// without a sample, they are the picture of the sampled sprite pixel for pixel, and so are
// faint stars just over that size, which keep their sample. The colour handed over is the
// image's last mipmap level as the sampler gives it.
TEST_F(StarDrawing, OneCopyUnderAPixelDrawsTheSampledPicture) {
  constexpr int kFieldWidth = 160, kFieldHeight = 120;
  auto pane = rendertest::OpenDrawingPane(kFieldWidth, kFieldHeight);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer& drawer = *pane->drawer;
  TStarDrawer::LoadStarImages(drawer, nullptr);
  ASSERT_TRUE(TStarSpriteProgram::IsReady());
  ASSERT_TRUE(TStarDrawer::sSmallStarDrawerA.fOneColourBelow);

  // The image's 1 x 1 level, read back, is the colour the batches hold.
  GLint levels = 0, side = 0;
  glBindTexture(GL_TEXTURE_2D, TStarDrawer::sStarTextureSmall->GetTextureID());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &side);
  while ((side >> levels) > 1) ++levels;
  GLubyte texel[4] = {};
  glGetTexImage(GL_TEXTURE_2D, levels, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glBindTexture(GL_TEXTURE_2D, 0);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(TStarDrawer::sSmallStarDrawerB.fColourBelow[c], float(texel[c]) * (1.0f / 255.0f)) << c;
  }

  TOpenGLDrawer::sCompiledVertexArrays = true;
  // Dim enough to be one copy, grey to orange.
  const std::vector<SmallStar> stars = SmallStarField(0.04f, 0.08f);
  auto draw = [&](bool oneColour, int* fromColour, int* sampled) {
    drawer.StateSet(TOpenGLDrawer::kDefault);
    drawer.ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    for (TStarVertexArray* b : {&TStarDrawer::sSmallStarDrawerA, &TStarDrawer::sSmallStarDrawerB}) {
      b->fOneColourBelow = oneColour;
    }
    for (const SmallStar& s : stars) TStarDrawer::DrawStar(drawer, s.point, s.diameter, &s.colour, 0, 0);
    const TStarVertexArray* batch = TStarDrawer::sSmallStarDrawer;
    EXPECT_EQ(batch->GetCount(), 0) << "every star a sprite";
    for (SInt32 i = 0; i < batch->GetSpriteCount(); ++i) {
      const int kind = TStarSpriteProgram::KindOf(batch->GetSprites()[i], oneColour);
      *fromColour += kind == TStarSpriteProgram::kOneFromOne;
      *sampled += kind == TStarSpriteProgram::kOne;
    }
    TStarDrawer::DrawStars();
    glFinish();
    return rendertest::Pixels(kFieldWidth, kFieldHeight);
  };
  int none = 0, allSampled = 0, fromColour = 0, sampled = 0;
  const rendertest::Pixels reference = draw(false, &none, &allSampled);
  const rendertest::Pixels picture = draw(true, &fromColour, &sampled);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(allSampled, int(stars.size())) << "every star one copy";
  EXPECT_GT(fromColour, 300);
  EXPECT_GT(sampled, 30);  // those over the size keep their sample
  EXPECT_EQ(fromColour + sampled, allSampled);
  int lit = 0;
  const int differing = DifferingPixels(reference, picture, kFieldWidth, kFieldHeight, &lit);
  EXPECT_GT(lit, 1000);
  EXPECT_EQ(differing, 0);
}

// The quads of the batches (as over a white sky) drawn through the enlarged viewport make
// the same picture, pixel for pixel, as through the frame's own, on a frame of odd size
// too (where the frame cannot sit in the middle by whole pixels); and the viewport, the
// projection and the scissor are what they were afterwards.
TEST_F(StarDrawing, EnlargedViewportKeepsThePictureAndRestoresTheState) {
  for (const auto& size : {std::pair{128, 96}, std::pair{101, 77}}) {
    const int width = size.first, height = size.second;
    auto pane = rendertest::OpenDrawingPane(width, height);
    ASSERT_NE(pane, nullptr);
    TOpenGLDrawer& drawer = *pane->drawer;
    TStarDrawer::LoadStarImages(drawer, nullptr);
    TStarSpriteProgram::sAllowed = false;
    TOpenGLDrawer::sCompiledVertexArrays = true;
    testsupport::NightFieldShape shape;
    shape.count = 300;
    shape.width = width;
    shape.height = height;
    shape.margin = 10.0f;
    shape.reference = 9.0;
    const std::vector<testsupport::FieldStar> field = testsupport::NightStarField(shape);
    auto drawField = [&](bool enlarge) {
      TEnlargedViewport::sAllowed = enlarge;
      drawer.StateSet(TOpenGLDrawer::kDefault);
      drawer.ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
      for (const auto& s : field) {
        const TOpenGLColour colour(s.red, s.green, s.blue, 1.0f);
        TStarDrawer::DrawStar(drawer, FPoint(s.v, s.h), s.diameter, &colour, 0, 0);
      }
      TStarDrawer::DrawStars();
      glFinish();
      return rendertest::Pixels(width, height);
    };
    GLint viewport[4];
    GLfloat projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const rendertest::Pixels plain = drawField(false);
    const rendertest::Pixels enlarged = drawField(true);
    int lit = 0, differing = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const rendertest::RGBA a = plain.At(x, y), b = enlarged.At(x, y);
        lit += a.r + a.g + a.b > 0;
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    }
    EXPECT_GT(lit, 500) << width;
    EXPECT_EQ(differing, 0) << width;

    GLint after[4];
    GLfloat projectionAfter[16];
    glGetIntegerv(GL_VIEWPORT, after);
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], viewport[i]) << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(projectionAfter[i], projection[i]) << i;
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
  }
}

// The batches of a frame share one enlargement: a viewport enlarged inside another leaves
// the GL as the outer one set it, answers the outer one's frame, and undoes nothing.
TEST_F(StarDrawing, AnEnlargedViewportInsideAnotherChangesNothing) {
  auto pane = rendertest::OpenDrawingPane(101, 77);
  ASSERT_NE(pane, nullptr);
  TEnlargedViewport::sAllowed = true;
  GLint frame[4];
  glGetIntegerv(GL_VIEWPORT, frame);
  const auto viewport = [] {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
  };
  {
    TEnlargedViewport outer(20.0f);
    ASSERT_TRUE(outer.IsEnlarged());
    const std::array<GLint, 4> enlarged = viewport();
    EXPECT_NE(enlarged[2], frame[2]);
    {
      TEnlargedViewport inner(20.0f);
      EXPECT_TRUE(inner.IsEnlarged());
      for (int i = 0; i < 4; ++i) EXPECT_EQ(inner.Frame()[i], frame[i]) << i;
      EXPECT_EQ(viewport(), enlarged);
    }
    EXPECT_EQ(viewport(), enlarged);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(viewport()[i], frame[i]) << i;
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  // Once the outer one is gone, the next one enlarges again.
  TEnlargedViewport next(20.0f);
  EXPECT_TRUE(next.IsEnlarged());
  EXPECT_NE(viewport()[2], frame[2]);
}

// Drawing stars allocates nothing, whichever the path: at once, in batches of quads, in
// batches of sprites. The buffers made at start are reused, full batches are drawn and the
// other batcher of the size takes over.
TEST_F(StarDrawing, ManyStarsAllocateNothing) {
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  const TStarVertex* smallBuffer = TStarDrawer::sSmallStarDrawerA.GetBuffer();
  const TOpenGLColour colour(0.4f, 0.4f, 0.5f, 1.0f);
  auto drawMany = [&](int count) {
    for (int i = 0; i < count; ++i) {
      TStarDrawer::DrawStar(*fDrawer, FPoint(float(i % kHeight), float(i % kWidth)), 0.3f + float(i % 90) * 0.1f,
                            &colour, 0, 0);
    }
    TStarDrawer::DrawStars();
    glFinish();
  };
  struct Path {
    const char* what;
    bool batched, sprites;
  };
  for (const Path& path : {Path{"at once", false, false}, Path{"quads", true, false}, Path{"sprites", true, true}}) {
    TOpenGLDrawer::sCompiledVertexArrays = path.batched;
    TStarSpriteProgram::sAllowed = path.sprites;
    // The first frame warms the software renderer up (it compiles its drawing code).
    drawMany(20000);
    for (int count : {1000, 50000}) {
      const long before = testsupport::CountedAllocations();
      drawMany(count);
      EXPECT_EQ(testsupport::CountedAllocations() - before, 0) << path.what << ", " << count << " stars";
    }
  }
  EXPECT_EQ(TStarDrawer::sSmallStarDrawerA.GetBuffer(), smallBuffer);
  for (const TStarVertexArray* b : {&TStarDrawer::sSmallStarDrawerA, &TStarDrawer::sSmallStarDrawerB,
                                    &TStarDrawer::sLargeStarDrawerA}) {
    EXPECT_EQ(b->GetFill(), 0);
  }
}

// A batch holds 3,500 small or 1,000 medium and large quads, a sprite counting as one
// quad: full batches are drawn as they fill, in one array draw each, and the rest at the
// flush.
TEST_F(StarDrawing, BatchesAreDrawnAsTheyFill) {
  TStarDrawer::LoadStarImages(*fDrawer, nullptr);
  TOpenGLDrawer::sCompiledVertexArrays = true;
  struct Case {
    const char* what;
    bool sprites;
    float diameter;
    int stars;
    GLenum mode;
    std::vector<double> counts;  // of each array draw, in order
  };
  const Case cases[] = {
      {"small sprites", true, 1.0f, 7001, GL_POINTS, {3500, 3500, 1}},
      {"medium sprites", true, 3.0f, 1500, GL_POINTS, {1000, 500}},
      {"small five-copy quads", false, 1.0f, 1401, GL_QUADS, {14000, 14000, 20}},
  };
  const TOpenGLColour colour(0.4f, 0.4f, 0.5f, 1.0f);  // bright: five copies as quads
  for (const Case& c : cases) {
    TStarSpriteProgram::sAllowed = c.sprites;
    rendertest::GLCallRecorder recorder;
    for (int i = 0; i < c.stars; ++i) TStarDrawer::DrawStar(*fDrawer, FPoint(20, 20), c.diameter, &colour, 0, 0);
    TStarDrawer::DrawStars();
    std::vector<double> counts;
    for (const auto& call : recorder.Calls()) {
      if (call.name != "glDrawArrays") continue;
      EXPECT_EQ(call.arguments[0], double(c.mode)) << c.what;
      counts.push_back(call.arguments[2]);
    }
    EXPECT_EQ(counts, c.counts) << c.what;
  }
}

// Plain stars: a large one is one quad in exactly its colour.
TEST_F(StarDrawing, PlainLargeStarKeepsItsColour) {
  rendertest::GLCallRecorder recorder;
  const TOpenGLColour colour(0.5f, 0.2f, 0.1f, 1.0f);
  TStarDrawer::DrawStarNow(*fDrawer, FPoint(30, 30), 10.0f, &colour, 0, 1, 7);
  ASSERT_EQ(recorder.Count("glColor3f"), 1u);
  ASSERT_EQ(recorder.Count("glVertex2f"), 4u);
  for (const auto& call : recorder.Calls()) {
    if (call.name == "glColor3f") {
      EXPECT_NEAR(call.arguments[0], 0.5, 1e-6);
      EXPECT_NEAR(call.arguments[1], 0.2, 1e-6);
      EXPECT_NEAR(call.arguments[2], 0.1, 1e-6);
    }
    if (call.name == "glBindTexture") {
      EXPECT_EQ(call.arguments[1], 7.0);
    }
  }
}

}  // namespace
