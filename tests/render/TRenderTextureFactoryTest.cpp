// Render targets: drawing into frame-buffer objects, using the result as a texture, and the
// factory that makes and reuses them by number and size.

#include "render/TRenderTextureFactory.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "RenderTargetTestSupport.h"
#include "RenderTestFixture.h"
#include "render/TFBOTexture.h"
#include "render/TFBOTextureCollection.h"
#include "render/TFrameBufferObject.h"
#include "render/TOpenGLDrawer.h"

namespace {

// The pane is not square and no capture in these tests is 64 x 48, so a viewport left over from a
// capture cannot pass for the pane's own.
constexpr int kPaneWidth = 64;
constexpr int kPaneHeight = 48;

using rendertargettest::ReadTexture;

// Rows are tightly packed, four bytes a texel, with y counted up from the bottom. In a 256-wide
// texture, (10, 10) starts at byte (10 * 256 + 10) * 4 = 10280. Nothing checks the range, so x and
// y must lie inside the texture.
std::array<int, 4> TexelAt(const std::vector<UInt8>& rgba, int width, int x, int y) {
  const UInt8* p = rgba.data() + (std::size_t(y) * width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Everything a capture must leave as it found it.
struct DrawingState {
  GLint viewport[4] = {0, 0, 0, 0};
  GLfloat projection[16] = {};
  GLfloat modelview[16] = {};
  GLint drawBuffer = 0;
  GLint frameBuffer = 0;
  GLint matrixMode = 0;
  GLint projectionDepth = 0;
  GLint modelviewDepth = 0;

  // Needs a current GL context. The stack depths are read as well as the top matrices, because a
  // push without its pop can leave an equal matrix on top and would otherwise go unnoticed.
  static DrawingState Read() {
    DrawingState s;
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    glGetIntegerv(GL_DRAW_BUFFER, &s.drawBuffer);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &s.frameBuffer);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
    return s;
  }
};

// Uses EXPECT throughout, so one run reports each value that differs. The matrices are compared
// exactly: a restored matrix should hold the same floats, not recomputed ones that are merely
// close.
void ExpectSameState(const DrawingState& a, const DrawingState& b) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.viewport[i], b.viewport[i]) << "viewport " << i;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(a.projection[i], b.projection[i]) << "projection " << i;
    EXPECT_EQ(a.modelview[i], b.modelview[i]) << "modelview " << i;
  }
  EXPECT_EQ(a.drawBuffer, b.drawBuffer);
  EXPECT_EQ(a.frameBuffer, b.frameBuffer);
  EXPECT_EQ(a.matrixMode, b.matrixMode);
  EXPECT_EQ(a.projectionDepth, b.projectionDepth);
  EXPECT_EQ(a.modelviewDepth, b.modelviewDepth);
}

// Opens a fresh drawing pane for each test and keeps two statics from carrying over into the next
// one: the factory's instance and the limit on colour buffers per frame buffer.
class RenderTargetTest : public testing::Test {
 protected:
  void SetUp() override {
    fPane = rendertest::OpenDrawingPane(kPaneWidth, kPaneHeight);
    ASSERT_NE(fPane, nullptr);
    ASSERT_TRUE(TFrameBufferObject::DoesHardwareSupportFrameBufferObjects());
    fSavedMaxColorBuffers = TFrameBufferObject::sMaxColorBuffersPerFBO;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
  }
  void TearDown() override {
    TFrameBufferObject::sMaxColorBuffersPerFBO = fSavedMaxColorBuffers;
    // The factory goes first, before drawing stops and the pane is released, so that GL calls made
    // by its destruction still have the context. Deleting a null instance does nothing.
    delete TRenderTextureFactory::fInstance;
    // GoogleTest runs TearDown even when an ASSERT in SetUp has failed, so the pane may be null
    // here.
    if (fPane != nullptr) fPane->drawer->StopDrawing();
    fPane.reset();
  }
  // A capture of size x size pixels: cleared to dark blue, with a red square over its
  // lower-left quarter (GL's y up), through a projection of its own.
  static void DrawTestPicture(int size) {
    // Both matrices are overwritten without a push, so the capture around this has to save and
    // restore them. The matrix mode is left at GL_MODELVIEW.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // On a size x size target one unit is one pixel, so the square's edge falls exactly between
    // two pixels. For 256 it is at 128: texels 0 to 127 are red and 128 onwards are blue.
    glOrtho(0, size, 0, size, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(size / 2.0f, 0);
    glVertex2f(size / 2.0f, size / 2.0f);
    glVertex2f(0, size / 2.0f);
    glEnd();
  }

  std::unique_ptr<rendertest::DrawingPane> fPane;
  SInt32 fSavedMaxColorBuffers = 0;
};

TEST_F(RenderTargetTest, AnFBOTextureIsAnEmptyNamedTextureOfItsSize) {
  for (bool mipmaps : {false, true}) {
    auto texture = std::make_unique<TFBOTexture>(512, 256, mipmaps);
    EXPECT_EQ(texture->fWidth, 512);
    EXPECT_EQ(texture->fHeight, 256);
    const UInt32 name = texture->fTextureID;
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(texture->IsLoaded());
    EXPECT_EQ(texture->GetTextureID(), name) << "nothing to read";
    EXPECT_EQ(texture->fGPUBytes, 0.0);
    EXPECT_FALSE(TOpenGLTexture::sGarbageCollector.IsListed(texture.get()));
    // Binding also matters for the last check: a generated name only counts as a texture for
    // glIsTexture once it has been bound, so a false result after the reset means the name was
    // deleted.
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, height = 0, format = 0, minFilter = 0, wrap = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 256);
    EXPECT_EQ(format, GL_RGBA8);
    EXPECT_EQ(minFilter, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    texture.reset();
    EXPECT_FALSE(glIsTexture(name)) << "destroying the texture deletes its name";
  }
}

TEST_F(RenderTargetTest, DrawingIntoATextureAndUsingIt) {
  TRenderTextureFactory* factory = TRenderTextureFactory::Get();
  EXPECT_EQ(TRenderTextureFactory::Get(), factory);
  EXPECT_EQ(factory->GetTextureObject(0, 256, 256), nullptr) << "nothing before the first capture";

  const DrawingState before = DrawingState::Read();
  ASSERT_TRUE(factory->BeginCapture(0, 256, 256));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 256);
  EXPECT_EQ(viewport[3], 256);
  DrawTestPicture(256);
  factory->EndCapture();
  ExpectSameState(before, DrawingState::Read());

  // One collection of the size, one frame buffer with a 256 x 256 depth buffer and the texture.
  TFBOTextureCollection* collection = factory->GetCollection(256, 256);
  ASSERT_NE(collection, nullptr);
  ASSERT_EQ(collection->GetFrameBufferCount(), 1);
  TFrameBufferObject* frameBuffer = collection->GetFrameBuffer(0);
  EXPECT_TRUE(frameBuffer->IsComplete());
  EXPECT_FALSE(frameBuffer->IsCapturing());
  GLint depthWidth = 0, depthHeight = 0;
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, frameBuffer->fDepthBuffer);
  glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &depthWidth);
  glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_HEIGHT_EXT, &depthHeight);
  glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  EXPECT_EQ(depthWidth, 256);
  EXPECT_EQ(depthHeight, 256);

  TFBOTexture* texture = factory->GetTextureObject(0, 256, 256);
  ASSERT_NE(texture, nullptr);
  const std::vector<UInt8> texels = ReadTexture(texture->GetTextureID(), 256, 256);
  EXPECT_EQ(TexelAt(texels, 256, 10, 10), (std::array<int, 4>{255, 0, 0, 255}));      // the red square
  // (127, 127) is the last red texel on both axes and (128, 10) the first blue one in its row, so
  // a shift of the edge by a single texel would fail.
  EXPECT_EQ(TexelAt(texels, 256, 127, 127), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(TexelAt(texels, 256, 128, 10), (std::array<int, 4>{0, 0, 128, 255}));     // the cleared rest
  EXPECT_EQ(TexelAt(texels, 256, 200, 200), (std::array<int, 4>{0, 0, 128, 255}));

  // The texture drawn over the whole pane: its lower-left quarter is red.
  rendertargettest::DrawTextureOverPane(texture->GetTextureID(), kPaneWidth, kPaneHeight);
  // Pixels counts y down from the top, unlike the texels, so the lower left of the pane is read at
  // (5, 48 - 5) = (5, 43) and the upper right at (59, 5).
  rendertest::Pixels pixels(kPaneWidth, kPaneHeight);
  EXPECT_EQ(pixels.At(5, kPaneHeight - 5).r, 255);  // lower left
  EXPECT_EQ(pixels.At(5, kPaneHeight - 5).b, 0);
  EXPECT_EQ(pixels.At(kPaneWidth - 5, 5).r, 0);     // upper right
  EXPECT_EQ(pixels.At(kPaneWidth - 5, 5).b, 128);

  // The next capture of the number and size reuses everything.
  const UInt32 name = texture->GetTextureID();
  ASSERT_TRUE(factory->BeginCapture(0, 256, 256));
  // Green differs from both colours of the first picture, so finding it under the old texture name
  // shows that the second capture drew into the same texture.
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  factory->EndCapture();
  EXPECT_EQ(collection->GetFrameBufferCount(), 1);
  EXPECT_EQ(factory->GetTextureObject(0, 256, 256), texture);
  EXPECT_EQ(texture->GetTextureID(), name);
  EXPECT_EQ(TexelAt(ReadTexture(name, 256, 256), 256, 10, 10), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST_F(RenderTargetTest, AnotherSizeMakesAnotherCollectionAndTexture) {
  TRenderTextureFactory* factory = TRenderTextureFactory::Get();
  ASSERT_TRUE(factory->BeginCapture(0, 256, 256));
  factory->EndCapture();
  ASSERT_TRUE(factory->BeginCapture(0, 128, 64));
  // The projection spans 64 units each way, so on this 128 x 64 target the picture is stretched to
  // twice its width. That does no harm, as this test checks the identity and size of the textures,
  // not their texels.
  DrawTestPicture(64);
  factory->EndCapture();
  TFBOTexture* large = factory->GetTextureObject(0, 256, 256);
  TFBOTexture* small = factory->GetTextureObject(0, 128, 64);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_NE(large, small);
  EXPECT_NE(factory->GetCollection(128, 64), factory->GetCollection(256, 256));
  EXPECT_EQ(small->fWidth, 128);
  EXPECT_EQ(small->fHeight, 64);
  EXPECT_EQ(factory->GetTextureObject(0, 64, 128), nullptr) << "width and height are not interchangeable";
  EXPECT_EQ(factory->GetTextureObject(1, 256, 256), nullptr);
}

TEST_F(RenderTargetTest, AFullFrameBufferMakesRoomInANewOne) {
  // With room for four, numbers 0 to 3 fill the first frame buffer and number 4 needs a second.
  // The limit is static, so TearDown puts the old value back.
  TFrameBufferObject::sMaxColorBuffersPerFBO = 4;
  TRenderTextureFactory* factory = TRenderTextureFactory::Get();
  for (UInt32 number = 0; number < 5; ++number) {
    ASSERT_TRUE(factory->BeginCapture(number, 64, 64)) << number;
    // Each number gets its own red: 0, 63.75, 127.5, 191.25 and 255 of 255. Rounding to eight bits
    // moves a value by at most 0.5, which is the tolerance used when they are read back.
    glClearColor(float(number) / 4.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    factory->EndCapture();
  }
  TFBOTextureCollection* collection = factory->GetCollection(64, 64);
  ASSERT_EQ(collection->GetFrameBufferCount(), 2);
  EXPECT_EQ(collection->GetFrameBuffer(0)->GetTextureCount(), 4);
  EXPECT_EQ(collection->GetFrameBuffer(1)->GetTextureCount(), 1);
  EXPECT_TRUE(collection->GetFrameBuffer(1)->HoldsTexture(4));
  EXPECT_EQ(collection->GetFrameBuffer(0)->fTextureEntries.at(3).fAttachmentIndex, 3u);
  // Each number kept its own drawing.
  for (UInt32 number = 0; number < 5; ++number) {
    TFBOTexture* texture = factory->GetTextureObject(number, 64, 64);
    ASSERT_NE(texture, nullptr);
    EXPECT_NEAR(TexelAt(ReadTexture(texture->GetTextureID(), 64, 64), 64, 3, 3)[0], number * 255.0 / 4.0, 0.5) << number;
  }
  // Capturing into the first frame buffer again after the second was made.
  const DrawingState before = DrawingState::Read();
  // The last capture, of number 4, was in the second frame buffer, so this one has to go back to
  // the first. Number 2 sits at attachment 2 there, hence GL_COLOR_ATTACHMENT2_EXT as the draw
  // buffer.
  ASSERT_TRUE(factory->BeginCapture(2, 64, 64));
  EXPECT_EQ(collection->fCurrentFrameBuffer, collection->GetFrameBuffer(0));
  GLint drawBuffer = 0;
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT2_EXT);
  factory->EndCapture();
  ExpectSameState(before, DrawingState::Read());
}

TEST_F(RenderTargetTest, EndingWithoutACaptureChangesNothing) {
  TRenderTextureFactory* factory = TRenderTextureFactory::Get();
  const DrawingState before = DrawingState::Read();
  factory->EndCapture();
  ExpectSameState(before, DrawingState::Read());

  ASSERT_TRUE(factory->BeginCapture(0, 32, 32));
  factory->EndCapture();
  factory->EndCapture();  // a second end
  ExpectSameState(before, DrawingState::Read());
}

// Works on a frame buffer directly, in the order it needs: Init, then AddTexture, then
// BeginCapture. The second begin reports success but must not save the state again, or the single
// EndCapture would restore the capture's state instead of the one before it.
TEST_F(RenderTargetTest, ASecondBeginWhileCapturingChangesNothing) {
  TFrameBufferObject frameBuffer;
  frameBuffer.Init(32, 32);
  ASSERT_TRUE(frameBuffer.AddTexture(7));
  const DrawingState before = DrawingState::Read();
  ASSERT_TRUE(frameBuffer.BeginCapture(7));
  const DrawingState capturing = DrawingState::Read();
  EXPECT_TRUE(frameBuffer.BeginCapture(7));
  ExpectSameState(capturing, DrawingState::Read());
  frameBuffer.EndCapture();
  ExpectSameState(before, DrawingState::Read());
}

TEST_F(RenderTargetTest, AFrameBufferRefusesWhatItCannotHold) {
  TFrameBufferObject unmade;
  EXPECT_FALSE(unmade.AddTexture(0)) << "no GL name before Init";
  EXPECT_FALSE(unmade.BeginCapture(0));

  TFrameBufferObject frameBuffer;
  frameBuffer.Init(16, 16);
  EXPECT_NE(frameBuffer.fFrameBuffer, 0u);
  EXPECT_FALSE(frameBuffer.IsComplete()) << "no colour attachment yet";
  const UInt32 name = frameBuffer.fFrameBuffer;
  // A second Init keeps the first name and size: the width stays 16, not 32.
  frameBuffer.Init(32, 32);  // only once
  EXPECT_EQ(frameBuffer.fFrameBuffer, name);
  EXPECT_EQ(frameBuffer.fWidth, 16);

  ASSERT_TRUE(frameBuffer.AddTexture(3));
  EXPECT_FALSE(frameBuffer.AddTexture(3)) << "a number once";
  EXPECT_FALSE(frameBuffer.BeginCapture(4)) << "a number it does not hold";
  // Lowered after one texture has been added, so the frame buffer is already at its limit and the
  // next new number is refused.
  TFrameBufferObject::sMaxColorBuffersPerFBO = 1;
  EXPECT_FALSE(frameBuffer.AddTexture(5)) << "no room";
  EXPECT_EQ(frameBuffer.GetTextureCount(), 1);
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  // The pane may draw into a frame buffer of its own, so the binding is compared with the
  // context's and not with 0.
  EXPECT_EQ(GLuint(bound), fPane->drawer->GetContext()->GetFramebuffer()) << "the pane's frame buffer again";
}

TEST_F(RenderTargetTest, AnIncompleteFrameBufferMakesTheCaptureFail) {
  // A size of nothing: its attachments can never make a complete frame buffer.
  TRenderTextureFactory* factory = TRenderTextureFactory::Get();
  const DrawingState before = DrawingState::Read();
  EXPECT_FALSE(factory->BeginCapture(0, 0, 0));
  ExpectSameState(before, DrawingState::Read());
  // The collection and frame buffer made on the way are kept, without the texture.
  TFBOTextureCollection* collection = factory->GetCollection(0, 0);
  ASSERT_NE(collection, nullptr);
  ASSERT_EQ(collection->GetFrameBufferCount(), 1);
  EXPECT_EQ(collection->GetFrameBuffer(0)->GetTextureCount(), 0);
  EXPECT_EQ(factory->GetTextureObject(0, 0, 0), nullptr);
  factory->EndCapture();  // the user does not call it, but it must be harmless
  ExpectSameState(before, DrawingState::Read());
  // Other sizes still work.
  EXPECT_TRUE(factory->BeginCapture(0, 16, 16));
  factory->EndCapture();
}

}  // namespace
