// Pixel buffers: textures drawn by OpenGL in a context of their own.

#include "render/TPBuffer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderTargetTestSupport.h"
#include "RenderTestFixture.h"
#include "platform/GLContext.h"
#include "render/TOpenGLDrawer.h"

namespace {

// The sides differ, so exchanging width and height would show in the results.
constexpr int kPaneWidth = 64;
constexpr int kPaneHeight = 48;

// Opens a pane and remembers its context as the main one. The tests compare the current context
// with it, because creating, drawing into and releasing a pixel buffer all switch contexts and
// have to come back to this one.
class PBufferTest : public testing::Test {
 protected:
  void SetUp() override {
    fPane = rendertest::OpenDrawingPane(kPaneWidth, kPaneHeight);
    ASSERT_NE(fPane, nullptr);
    fMain = GLContext::GetCurrent();
    ASSERT_EQ(fMain, fPane->drawer->GetContext());
    // Without support for pixel buffers none of the tests can run, so setup stops here.
    ASSERT_TRUE(TPBuffer::DoesHardwareSupportPBuffers());
  }
  void TearDown() override {
    // TearDown also runs when SetUp has failed, and then there may be no pane to stop.
    if (fPane != nullptr) fPane->drawer->StopDrawing();
    fPane.reset();
  }

  std::unique_ptr<rendertest::DrawingPane> fPane;
  // Not owned: the context belongs to the pane's drawer and is valid only as long as fPane is.
  GLContext* fMain = nullptr;
};

using rendertargettest::ReadTexture;

TEST_F(PBufferTest, SizesAreRoundedUpToPowersOfTwo) {
  struct Case {
    SInt32 width, height, texWidth, texHeight;
  };
  // Each side is rounded by itself: 300 x 200 becomes 512 x 256, while exact powers, 1 among them,
  // stay as they are.
  const Case cases[] = {{2048, 2048, 2048, 2048}, {300, 200, 512, 256}, {256, 1, 256, 1}, {33, 64, 64, 64}};
  for (const Case& c : cases) {
    TPBuffer buffer;
    ASSERT_TRUE(buffer.InitPBuffer(nullptr, c.width, c.height, 32, 24, 0)) << c.width << " x " << c.height;
    EXPECT_EQ(buffer.fWidth, c.texWidth);
    EXPECT_EQ(buffer.fHeight, c.texHeight);
    GLint width = 0, height = 0;
    // The size is also asked of OpenGL, from the main context, which shows that the texture really
    // has it and is shared between the two contexts.
    glBindTexture(GL_TEXTURE_2D, buffer.fTextureID);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(width, c.texWidth);
    EXPECT_EQ(height, c.texHeight);
    EXPECT_EQ(GLContext::GetCurrent(), fMain) << "creation leaves the main context current";
  }
}

TEST_F(PBufferTest, CreationRecordsTheFormatAndTheMemoryOnce) {
  TPBuffer buffer;
  ASSERT_TRUE(buffer.InitPBuffer(nullptr, 300, 200, 32, 24, 8));
  EXPECT_TRUE(buffer.IsCreated());
  EXPECT_EQ(buffer.fColourBits, 32u);
  EXPECT_EQ(buffer.fDepthBits, 24u);
  EXPECT_EQ(buffer.fStencilBits, 8u);
  // The memory follows from the rounded size, not the requested one: 64 bits for each of 512 * 256
  // pixels, divided by 8, is 1048576 bytes.
  EXPECT_EQ(buffer.fGPUBytes, (24.0 + 32.0 + 8.0) * 256.0 * 512.0 / 8.0);
  EXPECT_NE(buffer.GetOwnContext(), nullptr);
  EXPECT_NE(buffer.GetOwnContext(), fMain);

  GLContext* own = buffer.GetOwnContext();
  const UInt32 name = buffer.fTextureID;
  // The call reports success because a pixel buffer exists, but the larger size is ignored:
  // context, texture name and width all stay.
  EXPECT_TRUE(buffer.InitPBuffer(nullptr, 1024, 1024, 32, 24, 8)) << "a second call changes nothing";
  EXPECT_EQ(buffer.GetOwnContext(), own);
  EXPECT_EQ(buffer.fTextureID, name);
  EXPECT_EQ(buffer.fWidth, 512);
}

TEST_F(PBufferTest, DrawingIntoThePixelBufferAndUsingItAsATexture) {
  TPBuffer buffer;
  ASSERT_TRUE(buffer.InitPBuffer(nullptr, 128, 64, 32, 24, 0));
  // The pane's viewport is kept to check that EndCapture brings it back.
  GLint paneViewport[4];
  glGetIntegerv(GL_VIEWPORT, paneViewport);

  ASSERT_TRUE(buffer.BeginCapture());
  EXPECT_EQ(GLContext::GetCurrent(), buffer.GetOwnContext());
  // BeginCapture attaches the buffer and notes the screen it did so for; before that the value is
  // -1.
  EXPECT_EQ(buffer.fVirtualScreen, 0);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 128);
  EXPECT_EQ(viewport[3], 64);
  // The pixel buffer's context has its own matrices: the pane's projection is not there.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 128, 0, 64, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  // Depth is cleared to the farthest value, so with GL_LESS the first quad passes everywhere.
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The depth buffer works: the nearer red quad (z 0.5 looks towards the viewer) hides the
  // farther blue one drawn after it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glColor3f(1.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex3f(0, 0, 0.5f);
  glVertex3f(64, 0, 0.5f);
  glVertex3f(64, 32, 0.5f);
  glVertex3f(0, 32, 0.5f);
  glEnd();
  glColor3f(0.0f, 0.0f, 1.0f);
  glBegin(GL_QUADS);
  // With this projection z = 0.5 gives a depth of 0.25 and z = -0.5 gives 0.75, so the blue band
  // fails the test wherever the red quad already is and shows only from column 64 on.
  glVertex3f(0, 0, -0.5f);
  glVertex3f(128, 0, -0.5f);
  glVertex3f(128, 16, -0.5f);
  glVertex3f(0, 16, -0.5f);
  glEnd();
  glDisable(GL_DEPTH_TEST);
  ASSERT_TRUE(buffer.EndCapture());
  EXPECT_EQ(GLContext::GetCurrent(), fMain);
  GLint drawBuffer = 0;
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  // The main context must draw into its own back buffer again, or the pane's next drawing would go
  // elsewhere.
  EXPECT_EQ(GLuint(drawBuffer), fMain->GetBackBuffer());
  glGetIntegerv(GL_VIEWPORT, viewport);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(viewport[i], paneViewport[i]);

  // In the main context the texture holds the drawing (rows bottom first).
  const std::vector<UInt8> texels = ReadTexture(buffer.fTextureID, 128, 64);
  auto texel = [&](int x, int y) {
    // Four bytes per texel and 128 texels per row; the fourth byte, alpha, is left out of the
    // comparison.
    const UInt8* p = texels.data() + (std::size_t(y) * 128 + x) * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // The four probes are the overlap of both quads, red alone above the band, blue alone to the
  // right, and the cleared background.
  EXPECT_EQ(texel(10, 5), (std::vector<int>{255, 0, 0})) << "the farther quad, drawn last, stays hidden";
  EXPECT_EQ(texel(10, 25), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(texel(100, 5), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(texel(100, 50), (std::vector<int>{0, 255, 0}));

  // Drawn over the pane like any texture.
  rendertargettest::DrawTextureOverPane(buffer.fTextureID, kPaneWidth, kPaneHeight);
  // Pane rows count from the top and texture rows from the bottom. The 16 texel rows of the blue
  // band fill the lowest 16 / 64 * 48 = 12 rows of the pane, so they are probed near its bottom
  // edge.
  rendertest::Pixels pixels(kPaneWidth, kPaneHeight);
  EXPECT_EQ(pixels.At(kPaneWidth - 4, 4).g, 255);  // upper right: the cleared green
  EXPECT_EQ(pixels.At(kPaneWidth - 4, kPaneHeight - 2).b, 255);  // lower right: the blue band
  EXPECT_EQ(pixels.At(4, kPaneHeight - 2).r, 255);               // lower left: the red quad

  // A second capture on the same screen attaches nothing again and draws on.
  ASSERT_TRUE(buffer.BeginCapture());
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(buffer.EndCapture());
  EXPECT_EQ(ReadTexture(buffer.fTextureID, 128, 64)[0], 255);
}

TEST_F(PBufferTest, MakeCurrentAndRestoreCurrentSwitchContexts) {
  TPBuffer buffer;
  EXPECT_FALSE(buffer.MakeCurrent()) << "no pixel buffer yet";
  ASSERT_TRUE(buffer.InitPBuffer(nullptr, 64, 64, 32, 24, 0));
  ASSERT_TRUE(buffer.MakeCurrent());
  EXPECT_EQ(GLContext::GetCurrent(), buffer.GetOwnContext());
  // MakeCurrent only switches the context. Attaching is left to BeginCapture, so the screen is
  // still unset.
  EXPECT_EQ(buffer.fVirtualScreen, -1) << "not attached by MakeCurrent";
  ASSERT_TRUE(buffer.RestoreCurrent());
  EXPECT_EQ(GLContext::GetCurrent(), fMain);
}

TEST_F(PBufferTest, AFormatThatCannotBeHadIsNotTriedAgain) {
  TPBuffer buffer;
  // A format that cannot be had leaves the attempted flag set, and every later call fails at once,
  // even with a format that would work, until DumpTexture clears the flag.
  EXPECT_FALSE(buffer.InitPBuffer(nullptr, 64, 64, 32, 32, 0)) << "no 32-bit depth buffer";
  EXPECT_FALSE(buffer.IsCreated());
  EXPECT_TRUE(buffer.fPBufferInitAttempted);
  EXPECT_EQ(buffer.GetOwnContext(), nullptr);
  EXPECT_FALSE(buffer.InitPBuffer(nullptr, 64, 64, 32, 24, 0)) << "attempted: answered without trying";
  EXPECT_FALSE(buffer.BeginCapture());
  // The failed calls must not leave another context current.
  EXPECT_EQ(GLContext::GetCurrent(), fMain);
  // Released, it may be tried again.
  buffer.DumpTexture();
  EXPECT_TRUE(buffer.InitPBuffer(nullptr, 64, 64, 32, 24, 0));
}

TEST_F(PBufferTest, APixelBufferSmallerThanAskedIsReleasedAndRetried) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  TPBuffer buffer;
  // Twice the largest texture side cannot be met. Unlike a refused format, this failure releases
  // everything and clears the attempted flag, so the next call starts afresh without DumpTexture.
  EXPECT_FALSE(buffer.InitPBuffer(nullptr, 2 * largest, 64, 32, 24, 0));
  EXPECT_FALSE(buffer.IsCreated());
  EXPECT_FALSE(buffer.fPBufferInitAttempted) << "released, so a later call tries again";
  EXPECT_EQ(buffer.GetOwnContext(), nullptr);
  EXPECT_EQ(GLContext::GetCurrent(), fMain);
  EXPECT_TRUE(buffer.InitPBuffer(nullptr, 64, 64, 32, 24, 0));
}

TEST_F(PBufferTest, ReleasingKeepsTheCallersContextAndAllowsANewStart) {
  TPBuffer buffer;
  ASSERT_TRUE(buffer.InitPBuffer(nullptr, 32, 32, 32, 24, 0));
  ASSERT_TRUE(buffer.BeginCapture());
  buffer.DumpTexture();  // while drawing into it: back to the main context
  EXPECT_EQ(GLContext::GetCurrent(), fMain);
  EXPECT_FALSE(buffer.IsCreated());
  EXPECT_EQ(buffer.GetOwnContext(), nullptr);
  EXPECT_EQ(buffer.fLastUsed, 0.0);
  EXPECT_NE(buffer.fTextureID, 0u) << "the texture name is kept for the next start";

  const UInt32 name = buffer.fTextureID;
  ASSERT_TRUE(buffer.InitPBuffer(nullptr, 32, 32, 32, 24, 0));
  // Code that holds the texture name can go on using it after the restart, because the same name
  // gets the new storage.
  EXPECT_EQ(buffer.fTextureID, name);
  // The release also undoes the attachment, so this capture has to attach the texture to the new
  // buffer before drawing.
  ASSERT_TRUE(buffer.BeginCapture()) << "attached again after the release";
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(buffer.EndCapture());
  // Index 2 is the blue byte of the first texel.
  EXPECT_EQ(ReadTexture(name, 32, 32)[2], 255);
  // Purging, unlike DumpTexture, leaves a pixel buffer as it is.
  buffer.PurgeTexture();  // nothing to purge
  EXPECT_TRUE(buffer.IsCreated());
}

TEST_F(PBufferTest, ThePixelBufferIsCountedButNeverCollected) {
  const TTextureGarbageCollector& collector = TOpenGLTexture::sGarbageCollector;
  // The collector is shared by all textures, so the test compares differences from these starting
  // values.
  const double permanentBefore = collector.GetPermanentMB();
  const double totalBefore = collector.GetTotalMB();
  // 32 colour and 24 depth bits make 56 bits per pixel: 56 * 512 * 512 / 8 = 1835008 bytes, or
  // 1.75 MB.
  constexpr double kMB = 56.0 * 512 * 512 / 8 / 1048576.0;
  // Declared outside the block, so the name can still be looked up once the buffer is destroyed.
  UInt32 name = 0;
  {
    TPBuffer buffer;
    ASSERT_TRUE(buffer.InitPBuffer(nullptr, 512, 512, 32, 24, 0));
    name = buffer.fTextureID;
    EXPECT_FALSE(collector.IsListed(&buffer)) << "not a collection candidate";
    EXPECT_DOUBLE_EQ(collector.GetPermanentMB() - permanentBefore, kMB);
    // Released and started again, it counts once.
    buffer.DumpTexture();
    // The release takes the memory off the total at once; without that, the restart below would
    // count it twice.
    EXPECT_DOUBLE_EQ(collector.GetPermanentMB(), permanentBefore);
    ASSERT_TRUE(buffer.InitPBuffer(nullptr, 512, 512, 32, 24, 0));
    EXPECT_DOUBLE_EQ(collector.GetPermanentMB() - permanentBefore, kMB);
  }
  EXPECT_EQ(GLContext::GetCurrent(), fMain);
  EXPECT_FALSE(glIsTexture(name)) << "destroying the pixel buffer deletes its texture";
  // Its memory leaves the totals with it: pixel buffers made and released one after another
  // would otherwise leave the collectable textures an ever smaller budget.
  EXPECT_DOUBLE_EQ(collector.GetPermanentMB(), permanentBefore);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), totalBefore);
}

}  // namespace
