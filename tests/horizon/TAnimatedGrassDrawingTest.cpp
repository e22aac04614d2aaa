// The animated grass drawn off-screen: the ground picture and the blades land in the
// "AnimatedHorizon" pixel buffer; a frame is one array draw into the same buffer (OpenGL's
// calls counted through libepoxy's dispatch); a guarded draw that takes more than two seconds
// (on a clock the test moves) disables the program, and the grass is no longer offered; the
// grass panorama's eight chunks mirror the picture so that the band closes.
//
// The data folder is a scratch one: the program's own Grass shaders, and two small pictures
// the test writes (an opaque blue ground, opaque red blades on a transparent sheet), so that
// ground and blades can be told apart in the read-back buffer.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderTargetTestSupport.h"
#include "RenderTestFixture.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TAnimatedGrassTexture.h"
#include "horizon/TAnimatedPanorama.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaChunk.h"
#include "horizon/TPanoramaList.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOstrelGDI.h"
#include "render/TPBuffer.h"
#include "render/TTexture.h"
#include "scene/TScene.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Writes a picture of width x height pixels filled by `pixel` (x, y from the top left; BGRA).
template <class Fill>
void WritePicture(const std::string& path, int width, int height, Fill pixel) {
  TTexture texture;
  texture.fWidth = width;
  texture.fHeight = height;
  texture.fImageBufferSize = UInt32(width * height * 4);
  texture.fImageBuffer.reset(new UInt8[texture.fImageBufferSize]);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixel(x, y, &texture.fImageBuffer[size_t(y * width + x) * 4]);
  texture.fFlags |= TTexture::kTextureImageRead;
  LFile file(path);
  ASSERT_TRUE(texture.Save(file)) << path;
}

// Counters of libepoxy's dispatch: the real entry points are kept and called through.
struct GLCounts {
  long drawArrays = 0;
  long generated = 0;  // textures, frame buffers, render buffers and buffer objects made
};
GLCounts gCounts;
PFNGLDRAWARRAYSPROC gRealDrawArrays = nullptr;
PFNGLGENTEXTURESPROC gRealGenTextures = nullptr;
PFNGLGENFRAMEBUFFERSEXTPROC gRealGenFramebuffers = nullptr;
PFNGLGENRENDERBUFFERSEXTPROC gRealGenRenderbuffers = nullptr;
PFNGLGENBUFFERSPROC gRealGenBuffers = nullptr;
void APIENTRY CountDrawArrays(GLenum mode, GLint first, GLsizei count) {
  ++gCounts.drawArrays;
  gRealDrawArrays(mode, first, count);
}
void APIENTRY CountGenTextures(GLsizei n, GLuint* names) {
  gCounts.generated += n;
  gRealGenTextures(n, names);
}
void APIENTRY CountGenFramebuffers(GLsizei n, GLuint* names) {
  gCounts.generated += n;
  gRealGenFramebuffers(n, names);
}
void APIENTRY CountGenRenderbuffers(GLsizei n, GLuint* names) {
  gCounts.generated += n;
  gRealGenRenderbuffers(n, names);
}
void APIENTRY CountGenBuffers(GLsizei n, GLuint* names) {
  gCounts.generated += n;
  gRealGenBuffers(n, names);
}

double gFakeSeconds = 0.0;
double gFakeStep = 0.0;  // seconds every reading of the clock moves it on
double FakeClock() {
  gFakeSeconds += gFakeStep;
  return gFakeSeconds;
}

class AnimatedGrass : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fData / "shaders" / "vertex");
    fs::create_directories(fData / "shaders" / "fragment");
    fs::create_directories(fData / "Planet Images");
    const std::string source = testsupport::SourceFolder() + "/data/shaders/";
    fs::copy_file(source + "vertex/Grass.vert", fData / "shaders/vertex/Grass.vert");
    fs::copy_file(source + "fragment/Grass.frag", fData / "shaders/fragment/Grass.frag");
    WritePicture((fData / "Planet Images/Grass_Ground.png").string(), 8, 8, [](int, int, UInt8* p) {
      p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;  // blue
    });
    // Each blade's picture: a red stripe down the middle, transparent either side.
    WritePicture((fData / "Planet Images/Grass_Blades.png").string(), 16, 8, [](int x, int, UInt8* p) {
      const bool blade = x >= 4 && x < 12;
      p[0] = 0, p[1] = 0, p[2] = blade ? 255 : 0, p[3] = blade ? 255 : 0;
    });
    fKeptData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fData.string());
    fPane = rendertest::OpenDrawingPane(64, 64);
    ASSERT_NE(fPane, nullptr);
    gGDI.SetOpenGLDrawer(fPane->drawer.get());
    if (!TAnimatedTexture::DoesHardwareSupportAnimatedTextures()) GTEST_SKIP() << "no pixel buffers or GLSL here";
  }
  void TearDown() override {
    TAnimatedGrassTexture::sClock = nullptr;
    if (fPane != nullptr && fPane->drawer->GetContext() != nullptr) fPane->drawer->GetContext()->MakeCurrent();
    TScene::DisposePBuffer(TAnimatedGrassTexture::kAnimatedHorizonPBufferName);
    delete TGLSLProgramFactory::fInstance;
    TGLSLProgramFactory::fInstance = nullptr;
    gGDI.SetOpenGLDrawer(nullptr);
    if (fPane != nullptr) fPane->drawer->StopDrawing();
    fPane.reset();
    UOptions::sDataFolder = fKeptData;
  }

  // The pixel buffer's image, RGBA rows from t = 0 up.
  std::vector<UInt8> ReadBuffer(TAnimatedGrassTexture& grass) {
    TPBuffer* buffer = grass.fPBuffer;
    return rendertargettest::ReadTexture(buffer->fTextureID, buffer->fWidth, buffer->fHeight);
  }

  testsupport::ScratchFolder fScratch{"grass"};
  fs::path fData{fScratch.String()};
  testsupport::ScopedEnv fDataVariable{"CORVANTIS_DATA", fScratch.String()};
  LFile fKeptData;
  std::unique_ptr<rendertest::DrawingPane> fPane;
};

TEST_F(AnimatedGrass, GroundAndBladesAreDrawnIntoThePixelBufferBandTheHorizonShows) {
  TAnimatedGrassTexture grass;
  ASSERT_TRUE(grass.Init(nullptr));
  EXPECT_FALSE(grass.Init(nullptr)) << "only the call that succeeds answers true";
  EXPECT_TRUE(grass.IsUsable());
  ASSERT_NE(grass.fPBuffer, nullptr);
  EXPECT_EQ(grass.fPBuffer, TScene::GetPBuffer("AnimatedHorizon"));
  EXPECT_EQ(grass.fPBuffer->fWidth, 2048);
  EXPECT_EQ(grass.fPBuffer->fHeight, 2048);
  ASSERT_TRUE(grass.RenderToPBuffer(nullptr));
  EXPECT_TRUE(grass.fRendered);

  const std::vector<UInt8> rgba = ReadBuffer(grass);
  const int side = 2048;
  // Counts of ground (blue), blade (red) and empty (alpha 0) pixels in a band of rows.
  struct Count {
    long ground = 0, blade = 0, empty = 0;
  };
  const auto count = [&](double fromT, double toT) {
    Count c;
    for (int y = int(fromT * side); y < int(toT * side); ++y)
      for (int x = 0; x < side; x += 4) {
        const UInt8* p = &rgba[(size_t(y) * side + x) * 4];
        if (p[3] == 0) ++c.empty;
        else if (p[2] > 200 && p[0] < 50) ++c.ground;
        else if (p[0] > 200 && p[2] < 50) ++c.blade;
      }
    return c;
  };
  // The near ground fills the bottom of the shown band (t 0.37 to 0.6), the blades stand over
  // the field, and above the field's far edge only blade tips: the sky shows between them.
  const Count nearGround = count(0.55, 0.6);
  EXPECT_GT(nearGround.ground, 0);
  EXPECT_EQ(nearGround.empty, 0);
  const Count field = count(0.37, 0.6);
  EXPECT_GT(field.blade, 1000);
  const Count tips = count(0.37, 0.40);
  EXPECT_GT(tips.empty, 0);
  EXPECT_EQ(tips.ground, 0);
  // Far outside the band nothing is drawn.
  const Count outside = count(0.0, 0.2);
  EXPECT_EQ(outside.ground + outside.blade, 0);
}

TEST_F(AnimatedGrass, AFrameIsOneArrayDrawIntoTheSameBuffer) {
  TAnimatedGrassTexture grass;
  ASSERT_TRUE(grass.Init(nullptr));
  // The program's hardware test times draws; on a clock that stands still they all pass.
  TAnimatedGrassTexture::sClock = &FakeClock;
  gFakeStep = 0.0;
  ASSERT_TRUE(grass.RenderToPBuffer(nullptr));  // the first frame may make what it needs
  const TPBuffer* buffer = grass.fPBuffer;
  const UInt32 texture = buffer->fTextureID;

  // Resolve the entry points (a draw of no vertices draws nothing), then count through them.
  glDrawArrays(GL_POINTS, 0, 0);
  GLuint scratch = 0;
  glGenTextures(1, &scratch);
  glDeleteTextures(1, &scratch);
  glGenBuffers(1, &scratch);
  glDeleteBuffers(1, &scratch);
  glGenFramebuffersEXT(1, &scratch);
  glDeleteFramebuffersEXT(1, &scratch);
  glGenRenderbuffersEXT(1, &scratch);
  glDeleteRenderbuffersEXT(1, &scratch);
  gRealDrawArrays = epoxy_glDrawArrays;
  gRealGenTextures = epoxy_glGenTextures;
  gRealGenFramebuffers = epoxy_glGenFramebuffersEXT;
  gRealGenRenderbuffers = epoxy_glGenRenderbuffersEXT;
  gRealGenBuffers = epoxy_glGenBuffers;
  epoxy_glDrawArrays = &CountDrawArrays;
  epoxy_glGenTextures = &CountGenTextures;
  epoxy_glGenFramebuffersEXT = &CountGenFramebuffers;
  epoxy_glGenRenderbuffersEXT = &CountGenRenderbuffers;
  epoxy_glGenBuffers = &CountGenBuffers;
  gCounts = GLCounts{};
  constexpr int kFrames = 5;
  bool all = true;
  for (int frame = 0; frame < kFrames; ++frame) all = grass.RenderToPBuffer(nullptr) && all;
  epoxy_glDrawArrays = gRealDrawArrays;
  epoxy_glGenTextures = gRealGenTextures;
  epoxy_glGenFramebuffersEXT = gRealGenFramebuffers;
  epoxy_glGenRenderbuffersEXT = gRealGenRenderbuffers;
  epoxy_glGenBuffers = gRealGenBuffers;

  EXPECT_TRUE(all);
  EXPECT_EQ(gCounts.drawArrays, kFrames) << "one array draw a frame: all 300 blades at once";
  EXPECT_EQ(gCounts.generated, 0) << "no texture, frame buffer or buffer object made per frame";
  EXPECT_EQ(grass.fPBuffer, buffer);
  EXPECT_EQ(grass.fPBuffer->fTextureID, texture);
  EXPECT_EQ(grass.fBladeVertices.size(), size_t(TAnimatedGrassTexture::kFloatCount));
}

TEST_F(AnimatedGrass, AGuardedDrawOverTwoSecondsDisablesTheProgram) {
  TAnimatedGrassTexture grass;
  ASSERT_TRUE(grass.Init(nullptr));
  TAnimatedGrassTexture::sClock = &FakeClock;
  gFakeStep = 0.001;
  // The program's first draws are measured for its hardware test, which a quick draw passes.
  for (int frame = 0; frame < TGLSLProgram::kActivationsBeforeTest + 1; ++frame)
    ASSERT_TRUE(grass.RenderToPBuffer(nullptr)) << frame;
  ASSERT_TRUE(grass.fProgram->fTested);
  EXPECT_TRUE(grass.IsUsable());
  // Guarded draws under the limit change nothing.
  gFakeStep = 1.9;
  EXPECT_TRUE(grass.RenderToPBuffer(nullptr));
  EXPECT_TRUE(grass.IsUsable());
  // One of 2.5 seconds disables the program for good: no more frames.
  gFakeStep = 2.5;
  EXPECT_TRUE(grass.RenderToPBuffer(nullptr)) << "the slow frame itself is captured";
  EXPECT_FALSE(grass.fProgram->IsUsable());
  EXPECT_FALSE(grass.IsUsable());
  gFakeStep = 0.001;
  EXPECT_FALSE(grass.RenderToPBuffer(nullptr));
  EXPECT_FALSE(grass.fRendered);
}

TEST_F(AnimatedGrass, TheGrassPanoramaMirrorsItsPictureInEightChunksOverThePixelBuffer) {
  TValueList description(static_cast<unsigned char>(0), 1L);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaNameKey), LStr255(kHorizonKeyStrings, kGrassPanoramaItem), true);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaAnimatedKey), LStr255("Yes"), true);
  TAnimatedPanorama grass(&description, LStr255("Panoramas"));
  ASSERT_NE(grass.GetAnimatedTexture(), nullptr);
  EXPECT_TRUE(grass.IsUsable()) << "offered while not yet tried";
  grass.InitWithScene(nullptr);
  ASSERT_EQ(grass.fChunks.size(), 8u);
  EXPECT_EQ(grass.fSharedTexture, TScene::GetPBuffer("AnimatedHorizon"));
  const float s[8][2] = {{0, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {0.75f, 1},
                         {1, 0.75f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.25f, 0}};
  for (size_t k = 0; k < 8; ++k) {
    const auto& c = grass.fChunks[k]->fCorners;
    EXPECT_EQ(c[TPanoramaChunk::kTopLeft].fS, s[k][0]) << k;
    EXPECT_EQ(c[TPanoramaChunk::kTopRight].fS, s[k][1]) << k;
    EXPECT_EQ(c[TPanoramaChunk::kTopLeft].fT, 0.37f);
    EXPECT_EQ(c[TPanoramaChunk::kBottomRight].fT, 0.6f);
    EXPECT_EQ(grass.fChunks[k]->fTexture, grass.fSharedTexture);
    // The band closes: each chunk starts where the one before ended.
    const auto& next = grass.fChunks[(k + 1) % 8]->fCorners;
    EXPECT_LT((c[TPanoramaChunk::kTopRight].fPosition - next[TPanoramaChunk::kTopLeft].fPosition).GetLength(), 1e-9);
  }
  // Discarding drops the pixel buffer and the program; the next plot starts again.
  grass.ValuesChanged();
  EXPECT_EQ(TScene::GetPBuffer("AnimatedHorizon"), nullptr);
  EXPECT_TRUE(grass.fChunks.empty());
  EXPECT_FALSE(TGLSLProgramFactory::Get()->HasInstance("Grass", "Grass"));
  EXPECT_TRUE(grass.IsUsable());
  grass.InitWithScene(nullptr);
  EXPECT_EQ(grass.fChunks.size(), 8u);

  // A panorama of another name has no grass and is never offered.
  TValueList other(static_cast<unsigned char>(0), 1L);
  other.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaNameKey), LStr255("Meadow"), true);
  TAnimatedPanorama meadow(&other, LStr255("Panoramas"));
  EXPECT_EQ(meadow.GetAnimatedTexture(), nullptr);
  EXPECT_FALSE(meadow.IsUsable());
}

TEST_F(AnimatedGrass, TheGrassIsOfferedOnlyWhileItsPanoramaIsListedAndUsable) {
  fs::create_directories(fData / "Panoramas");
  TValueList description(static_cast<unsigned char>(0), 1L);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaImageKey), LStr255("Grass.png"), true);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaNameKey), LStr255("Grass"), true);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaAnimatedKey), LStr255("Yes"), true);
  description.WriteToFile(LFile((fData / "Panoramas/Grass.txt").string()));
  EXPECT_FALSE(TAnimatedPanorama::IsGrassAvailable()) << "no lists yet";
  TPanoramaList::MakeHorizonLists();
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
  ASSERT_NE(list, nullptr);
  auto* grass = dynamic_cast<TAnimatedPanorama*>(list->GetPanoramaFromName(LStr255("Grass")));
  ASSERT_NE(grass, nullptr) << "an animated description makes an animated panorama";
  EXPECT_TRUE(TAnimatedPanorama::IsGrassAvailable());
  // Once its pictures are gone the grass cannot start, and is no longer offered.
  fs::remove(fData / "Planet Images/Grass_Blades.png");
  grass->InitWithScene(nullptr);
  EXPECT_TRUE(grass->fChunks.empty());
  EXPECT_FALSE(grass->IsUsable());
  EXPECT_FALSE(TAnimatedPanorama::IsGrassAvailable());
  TPanoramaList::DisposeHorizonLists();
}

}  // namespace
