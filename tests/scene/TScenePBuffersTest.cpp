// The scenes' registry of named pixel buffers: made once while a drawer is current, filled
// once by the caller's drawing, and left alone after a failure.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SceneTestFixture.h"
#include "platform/GLContext.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPBuffer.h"
#include "scene/TScene.h"

namespace {

// CountSetUp is a plain function with no object to write to, so its results go into these globals.
// SetUp resets only the count, so the size means something only after a counted call.
int gSetUpCalls = 0;
QDPoint gSetUpSize{0, 0};

void CountSetUp(TScene*, QDPoint& size) {
  ++gSetUpCalls;
  gSetUpSize = size;
}

class ScenePBuffers : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    scenetest::SceneTest::SetUp();
    gSetUpCalls = 0;
    fScene = NewScene(NewSituation(), 64, 64);
    ASSERT_TRUE(fScene->OpenGLAvailable());
    // The context is read only after drawing has started, so fMain holds the one the drawer draws
    // in. TearDown ends this with StopDrawing.
    fScene->GetDrawer().StartDrawing();
    fMain = GLContext::GetCurrent();
    ASSERT_NE(fMain, nullptr);
    // A skip or a failed assertion here bypasses the test body, but TearDown still runs, which is
    // why it checks its pointers for null.
    if (!TPBuffer::DoesHardwareSupportPBuffers()) GTEST_SKIP() << "no pixel buffers here";
  }
  void TearDown() override {
    // The support flags are static and one test forces them, so they go back before anything else
    // is released.
    TPBuffer::sPBuffersSupportQueried = fKeptQueried;
    TPBuffer::sPBuffersSupported = fKeptSupported;
    if (fMain != nullptr) fMain->MakeCurrent();
    // The registry is static and outlives the fixture. A name left behind would hand its old
    // buffer to a later InitPBuffer, so all four go, whichever test ran.
    for (const char* name : {"PBufTestA", "PBufTestB", "PBufTestC", "PBufTestD"}) TScene::DisposePBuffer(name);
    gGDI.SetOpenGLDrawer(nullptr);
    if (fScene != nullptr) fScene->GetDrawer().StopDrawing();
    scenetest::SceneTest::TearDown();
  }
  TOpenGLDrawer* Drawer() { return &fScene->GetDrawer(); }

  TScene* fScene = nullptr;
  GLContext* fMain = nullptr;
  // These initializers run when the fixture is constructed, before SetUp asks about support, so
  // they keep the flags as the test found them.
  bool fKeptQueried = TPBuffer::sPBuffersSupportQueried;
  bool fKeptSupported = TPBuffer::sPBuffersSupported;
};

TEST_F(ScenePBuffers, WithoutPixelBufferSupportNothingIsMadeOrRegistered) {
  gGDI.SetOpenGLDrawer(Drawer());
  TPBuffer::sPBuffersSupportQueried = true;
  TPBuffer::sPBuffersSupported = false;
  EXPECT_EQ(TScene::InitPBuffer(nullptr, "PBufTestA", 64, 64, CountSetUp, 24, 0), nullptr);
  EXPECT_EQ(TScene::GetPBuffer("PBufTestA"), nullptr);
  EXPECT_EQ(gSetUpCalls, 0);
}

TEST_F(ScenePBuffers, TheFirstSizeStaysAndTheContentIsDrawnOnce) {
  gGDI.SetOpenGLDrawer(Drawer());
  TPBuffer* first = TScene::InitPBuffer(nullptr, "PBufTestB", 64, 32, CountSetUp, 24, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->IsCreated());
  EXPECT_EQ(gSetUpCalls, 1);
  // Width is h and height is v; the unequal sides would expose a swap.
  EXPECT_EQ(gSetUpSize.h, 64);
  EXPECT_EQ(gSetUpSize.v, 32);
  EXPECT_EQ(GLContext::GetCurrent(), fMain) << "the caller's context is current again";

  EXPECT_EQ(TScene::InitPBuffer(nullptr, "PBufTestB", 256, 256, CountSetUp, 24, 0), first);
  EXPECT_EQ(first->fWidth, 64);
  EXPECT_EQ(first->fHeight, 32);
  EXPECT_EQ(gSetUpCalls, 1) << "an existing buffer is not drawn again";
  EXPECT_EQ(TScene::GetPBuffer("PBufTestB"), first);
}

TEST_F(ScenePBuffers, ACallWithoutADrawerRegistersAndALaterOneMakesAndDraws) {
  // The GL context is still current here; only the drawer is missing, and that alone postpones the
  // making.
  gGDI.SetOpenGLDrawer(nullptr);
  TPBuffer* buffer = TScene::InitPBuffer(nullptr, "PBufTestC", 64, 64, CountSetUp, 24, 0);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(TScene::GetPBuffer("PBufTestC"), buffer);
  EXPECT_FALSE(buffer->IsCreated());
  EXPECT_EQ(gSetUpCalls, 0);

  gGDI.SetOpenGLDrawer(Drawer());
  EXPECT_EQ(TScene::InitPBuffer(nullptr, "PBufTestC", 64, 64, CountSetUp, 24, 0), buffer);
  EXPECT_TRUE(buffer->IsCreated());
  EXPECT_EQ(gSetUpCalls, 1);
}

TEST_F(ScenePBuffers, ABufferThatCouldNotBeMadeStaysRegisteredAndIsNotTriedAgain) {
  gGDI.SetOpenGLDrawer(Drawer());
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // Larger than the renderer's textures: the pixel buffer itself releases it for a retry.
  TPBuffer* buffer = TScene::InitPBuffer(nullptr, "PBufTestD", UInt32(2 * largest), 64, CountSetUp, 24, 0);
  ASSERT_NE(buffer, nullptr);
  EXPECT_FALSE(buffer->IsCreated());
  EXPECT_EQ(TScene::GetPBuffer("PBufTestD"), buffer);
  // This size is modest, unlike the first width of twice the limit (32768 for a limit of 16384),
  // so the refusal comes from the earlier failure and not from the size asked for.
  EXPECT_EQ(TScene::InitPBuffer(nullptr, "PBufTestD", 64, 64, CountSetUp, 24, 0), buffer);
  EXPECT_FALSE(buffer->IsCreated()) << "a failed buffer is not made at a second call";
  EXPECT_EQ(gSetUpCalls, 0);
}

}  // namespace
