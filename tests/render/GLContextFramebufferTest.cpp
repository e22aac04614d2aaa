// The platform layer under the drawers: frame-buffer contexts, the window compositor,
// screens, renderer figures and pixel formats chosen from attribute lists.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/FrameTrace.h"
#include "platform/GLContext.h"
#include "platform/ScreenGamma.h"
#include "tests/support/render/FrameTextureSize.h"
#include "tests/platform/GLTestSupport.h"

namespace {

using gltest::ExpectRGB;
using gltest::PixelProjection;
using gltest::RGB;

// Pixel (x, y) of a top-row-first RGBA buffer, y counted down from the top.
RGB PixelAt(const std::vector<UInt8>& rgba, int width, int x, int y) {
  const UInt8* p = rgba.data() + (std::size_t(y) * width + x) * 4;
  return {p[0], p[1], p[2]};
}

std::unique_ptr<GLContext> OpenPane(int width, int height, GLPixelFormat format = {},
                                    const GLContext* share = nullptr) {
  std::string error;
  auto context = GLContext::OpenFramebufferContext(width, height, format, share, &error);
  EXPECT_NE(context, nullptr) << error;
  if (context != nullptr) gltest::KeepGLDriverLoaded();
  return context;
}

void Fill(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

TEST(GLFramebufferContext, DrawsIntoItsOwnFramebufferOfTheAskedFormat) {
  GLPixelFormat format;
  format.stencilBits = 1;
  auto pane = OpenPane(40, 30, format);
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->IsCurrent());
  EXPECT_TRUE(pane->HasFramebuffer());
  EXPECT_EQ(pane->GetWidth(), 40);
  EXPECT_EQ(pane->GetHeight(), 30);
  EXPECT_EQ(pane->GetPixelFormat().alphaBits, 8);
  EXPECT_EQ(pane->GetPixelFormat().stencilBits, 8);
  EXPECT_EQ(pane->GetPixelFormat().depthBits, 24);
  EXPECT_EQ(pane->GetBackBuffer(), unsigned(GL_COLOR_ATTACHMENT0_EXT));

  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  EXPECT_EQ(GLuint(bound), pane->GetFramebuffer());
  GLint stencilBits = 0, alphaBits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  EXPECT_EQ(stencilBits, 8);
  EXPECT_EQ(alphaBits, 8);

  // A fresh frame buffer is transparent black.
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(0, 0, 40, 30, rgba));
  EXPECT_EQ(rgba[3], 0);

  Fill(0, 0, 0);
  PixelProjection(40, 30);
  glColor3ub(255, 128, 0);
  glRectf(10, 5, 20, 15);  // GL window coordinates: from the bottom
  ASSERT_TRUE(ReadPixelsRGBA(0, 0, 40, 30, rgba));
  ExpectRGB(PixelAt(rgba, 40, 15, 30 - 1 - 10), {255, 128, 0}, "inside the rectangle");
  ExpectRGB(PixelAt(rgba, 40, 25, 30 - 1 - 10), {0, 0, 0}, "right of it");

  GLPixelFormat plain;
  auto noStencil = OpenPane(8, 8, plain);
  ASSERT_NE(noStencil, nullptr);
  EXPECT_EQ(noStencil->GetPixelFormat().stencilBits, 0);
}

TEST(GLFramebufferContext, SharesTexturesAndKeepsItsFramebufferAcrossSwitches) {
  auto root = OpenPane(1, 1);
  ASSERT_NE(root, nullptr);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const UInt8 magenta[4] = {255, 0, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
  glFinish();

  auto a = OpenPane(16, 16, {}, root.get());
  auto b = OpenPane(16, 16, {}, root.get());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(glIsTexture(texture));

  ASSERT_TRUE(a->MakeCurrent());
  Fill(1, 0, 0);
  ASSERT_TRUE(b->MakeCurrent());
  Fill(0, 0, 1);
  ASSERT_TRUE(a->MakeCurrent());
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(8, 8, 1, 1, rgba));
  ExpectRGB({rgba[0], rgba[1], rgba[2]}, {255, 0, 0}, "pane a kept its own pixels");
  glDeleteTextures(1, &texture);
}

TEST(GLFramebufferContext, BufferRectangleSizesTheFramebuffer) {
  auto pane = OpenPane(10, 10);
  ASSERT_NE(pane, nullptr);
  const SInt32 rect[4] = {5, 7, 64, 32};
  ASSERT_TRUE(pane->SetBufferRect(rect));
  EXPECT_EQ(pane->GetWidth(), 64);
  EXPECT_EQ(pane->GetHeight(), 32);
  SInt32 back[4] = {};
  pane->GetBufferRect(back);
  EXPECT_EQ(std::vector<SInt32>(back, back + 4), std::vector<SInt32>(rect, rect + 4));

  // Resizing while another context is current leaves that one current.
  auto other = OpenPane(4, 4);
  ASSERT_NE(other, nullptr);
  const SInt32 empty[4] = {0, 0, 0, 0};
  ASSERT_TRUE(pane->SetBufferRect(empty));
  EXPECT_TRUE(other->IsCurrent());
  EXPECT_EQ(pane->GetWidth(), 1);  // never less than one pixel

  const SInt32 negative[4] = {0, 0, -1, 5};
  EXPECT_FALSE(pane->SetBufferRect(negative));
  EXPECT_EQ(GLContext::GetLastError(), GLContext::kBadValue);
}

using testsupport::FrameTextureSize;

// A buffer rectangle that changes size gives the frame buffer no storage until the pane is
// made current to draw or is read; then it gets one frame buffer, of the last size, empty as
// a new one is. Put on screen before that, its rectangle shows what a new one would: black.
TEST(GLFramebufferContext, AResizedPaneGetsItsNewFramebufferOnceWhenItIsNextUsed) {
  enum class Use { kMakeCurrent, kReadPixels, kComposedByAnotherPane };
  const std::pair<Use, const char*> kUses[] = {{Use::kMakeCurrent, "made current"},
                                               {Use::kReadPixels, "read while current"},
                                               {Use::kComposedByAnotherPane, "composed by another pane's swap"}};
  for (const auto& [use, what] : kUses) {
    SCOPED_TRACE(what);
    std::string error;
    auto window = GLContext::OpenOffscreen(64, 48, {}, nullptr, &error);
    ASSERT_NE(window, nullptr) << error;
    auto pane = OpenPane(16, 16);
    auto other = OpenPane(8, 8, {}, pane.get());
    ASSERT_TRUE(pane != nullptr && other != nullptr);
    ASSERT_TRUE(pane->SetDrawable(window.get()));
    ASSERT_TRUE(other->SetDrawable(window.get()));
    const SInt32 otherRect[4] = {56, 40, 8, 8};
    ASSERT_TRUE(other->SetBufferRect(otherRect));
    ASSERT_TRUE(pane->MakeCurrent());
    Fill(1, 0, 0);

    const UInt64 before = GLContext::GetFramebufferAllocationCount();
    for (SInt32 width = 17; width <= 40; ++width) {
      const SInt32 rect[4] = {0, 0, width, width / 2};
      ASSERT_TRUE(pane->SetBufferRect(rect));
    }
    EXPECT_EQ(GLContext::GetFramebufferAllocationCount(), before);
    EXPECT_EQ(pane->GetWidth(), 40);
    EXPECT_EQ(pane->GetHeight(), 20);

    std::vector<UInt8> rgba;
    switch (use) {
      case Use::kMakeCurrent:
        ASSERT_TRUE(other->MakeCurrent());
        ASSERT_TRUE(pane->MakeCurrent());
        break;
      case Use::kReadPixels:
        ASSERT_TRUE(ReadPixelsRGBA(0, 0, 40, 20, rgba));
        break;
      case Use::kComposedByAnotherPane:
        ASSERT_TRUE(other->MakeCurrent());
        Fill(0, 1, 0);
        other->SwapBuffers();
        ASSERT_TRUE(window->MakeCurrent());
        ASSERT_TRUE(ReadPixelsRGBA(0, 0, 64, 48, rgba));
        // The pane's rectangle shows its new, empty frame buffer, not the red of the old one.
        ExpectRGB(PixelAt(rgba, 64, 30, 48 - 1 - 10), {0, 0, 0}, "inside the resized pane");
        ExpectRGB(PixelAt(rgba, 64, 60, 48 - 1 - 44), {0, 255, 0}, "the other pane");
        EXPECT_EQ(GLContext::GetFramebufferAllocationCount(), before) << "showing it needs no storage";
        ASSERT_TRUE(pane->MakeCurrent());
        break;
    }
    EXPECT_EQ(GLContext::GetFramebufferAllocationCount(), before + 1);
    EXPECT_EQ(FrameTextureSize(*pane), std::make_pair(GLint(40), GLint(20)));
    ASSERT_TRUE(ReadPixelsRGBA(0, 0, 40, 20, rgba));
    EXPECT_EQ(rgba[3], 0) << "a frame buffer of a new size starts transparent black";
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(GLuint(bound), pane->GetFramebuffer());

    // Drawn at the new size: a rectangle in its far corner lands there.
    Fill(0, 0, 0);
    PixelProjection(40, 20);
    glColor3ub(255, 255, 0);
    glRectf(36, 16, 40, 20);
    ASSERT_TRUE(ReadPixelsRGBA(0, 0, 40, 20, rgba));
    ExpectRGB(PixelAt(rgba, 40, 38, 1), {255, 255, 0}, "top-right corner");
    EXPECT_EQ(GLContext::GetFramebufferAllocationCount(), before + 1) << "no more storage at an unchanged size";
    pane->SetDrawable(nullptr);
    other->SetDrawable(nullptr);
  }
}

TEST(GLFramebufferContext, MultisampledFramebufferIsResolvedWhenRead) {
  GLPixelFormat format;
  format.sampleBuffers = 1;
  format.samples = 4;
  auto pane = OpenPane(32, 32, format);
  ASSERT_NE(pane, nullptr);
  if (pane->GetPixelFormat().sampleBuffers == 0) GTEST_SKIP() << "no multisampled frame buffers here";
  EXPECT_GE(pane->GetPixelFormat().samples, 2);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  EXPECT_GE(samples, 2);

  Fill(0, 0, 0);
  PixelProjection(32, 32);
  glColor3ub(0, 255, 0);
  glRectf(0, 0, 16, 32);
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(0, 0, 32, 32, rgba));
  ExpectRGB(PixelAt(rgba, 32, 8, 16), {0, 255, 0}, "covered half");
  ExpectRGB(PixelAt(rgba, 32, 24, 16), {0, 0, 0}, "uncovered half");
  // Reading leaves the multisampled frame buffer bound for drawing.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  EXPECT_EQ(GLuint(bound), pane->GetFramebuffer());
}

TEST(GLFramebufferContext, CompositorPutsEveryPaneOfAWindowAtItsBufferRectangle) {
  std::string error;
  auto window = GLContext::OpenOffscreen(64, 48, {}, nullptr, &error);
  ASSERT_NE(window, nullptr) << error;
  auto left = OpenPane(20, 48);
  ASSERT_NE(left, nullptr);
  auto right = OpenPane(30, 20, {}, left.get());
  ASSERT_NE(right, nullptr);

  EXPECT_FALSE(window->SetDrawable(left.get())) << "only frame-buffer contexts attach to windows";
  ASSERT_TRUE(left->SetDrawable(window.get()));
  ASSERT_TRUE(right->SetDrawable(window.get()));
  EXPECT_EQ(right->GetDrawable(), window.get());
  const SInt32 leftRect[4] = {0, 0, 20, 48};
  const SInt32 rightRect[4] = {30, 10, 30, 20};  // x 30..59, y 10..29 from the bottom
  ASSERT_TRUE(left->SetBufferRect(leftRect));
  ASSERT_TRUE(right->SetBufferRect(rightRect));

  ASSERT_TRUE(left->MakeCurrent());
  Fill(1, 0, 0);
  left->SwapBuffers();
  ASSERT_TRUE(right->MakeCurrent());
  Fill(0, 0, 1);
  right->SwapBuffers();  // composes both panes: the left one keeps its last frame
  EXPECT_TRUE(right->IsCurrent());

  ASSERT_TRUE(window->MakeCurrent());
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(0, 0, 64, 48, rgba));
  auto atGL = [&](int x, int y) { return PixelAt(rgba, 64, x, 48 - 1 - y); };
  ExpectRGB(atGL(10, 24), {255, 0, 0}, "left pane");
  ExpectRGB(atGL(45, 20), {0, 0, 255}, "right pane");
  ExpectRGB(atGL(45, 5), {0, 0, 0}, "below the right pane");
  ExpectRGB(atGL(25, 20), {0, 0, 0}, "between the panes");

  // A pane detached, or its window gone, is no longer composited and forgets the window.
  ASSERT_TRUE(right->SetDrawable(nullptr));
  EXPECT_EQ(right->GetDrawable(), nullptr);
  window.reset();
  EXPECT_EQ(left->GetDrawable(), nullptr);
  left->SwapBuffers();  // nothing to compose, nothing to crash
}

// A screen whose display refuses a gamma ramp (a stand-in screen has no display to take it)
// still shows its windows through the ramp: the compositor passes each pixel through it.
TEST(GLFramebufferContext, AWindowIsShownThroughTheRampItsDisplayRefused) {
  GDevice screen;
  screen.gdRect = Rect{0, 0, 600, 800};
  SetScreenDevices({screen});
  struct Restore {
    ~Restore() { SetScreenDevices({}); }
  } restore;
  std::string error;
  auto window = GLContext::OpenOffscreen(32, 16, {}, nullptr, &error);
  ASSERT_NE(window, nullptr) << error;
  auto pane = OpenPane(32, 16);
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(pane->SetDrawable(window.get()));
  const SInt32 rect[4] = {0, 0, 32, 16};
  ASSERT_TRUE(pane->SetBufferRect(rect));
  auto composed = [&] {
    EXPECT_TRUE(pane->MakeCurrent());
    Fill(1.0f, 1.0f, 1.0f);
    pane->SwapBuffers();
    std::vector<UInt8> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(window->ReadComposedWindow(rgba, width, height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
    return rgba.size() >= 4 ? RGB{rgba[0], rgba[1], rgba[2]} : RGB{};
  };
  ExpectRGB(composed(), {255, 255, 255}, "no ramp set");

  // A dim red ramp: red to a quarter, green and blue off.
  GammaRamp red;
  for (int i = 0; i < 256; ++i) red.red[i] = UInt16(i * 257 / 4);
  EXPECT_FALSE(SetScreenGammaRamp(GetMainDevice(), red)) << "refused";
  ExpectRGB(composed(), {64, 0, 0}, "through the refused ramp");

  // The identity ramp set back: the window as drawn.
  EXPECT_FALSE(SetScreenGammaRamp(GetMainDevice(), GammaRamp::Identity()));
  ExpectRGB(composed(), {255, 255, 255}, "ramp set back");
}

// A window that shows only panes has no context of its own until its first pane makes the
// one that composites: one native context fewer a window.
TEST(GLFramebufferContext, APaneWindowsContextIsMadeByItsFirstPaneAndComposites) {
  std::string error;
  auto window = GLContext::OpenPaneWindow("panes only", 40, 30, {}, &error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_EQ(window->GetNativeContext(), nullptr);
  EXPECT_FALSE(window->MakeCurrent());
  EXPECT_EQ(window->GetWidth(), 40);

  const UInt64 before = GLContext::GetNativeContextCount();
  auto left = OpenPane(20, 30);
  ASSERT_NE(left, nullptr);
  auto right = OpenPane(20, 30, {}, left.get());
  ASSERT_NE(right, nullptr);
  EXPECT_FALSE(window->SharesWith(*left));
  EXPECT_TRUE(right->SharesWith(*left));
  ASSERT_TRUE(left->SetDrawable(window.get()));
  ASSERT_TRUE(right->SetDrawable(window.get()));
  EXPECT_EQ(GLContext::GetNativeContextCount() - before, 2u) << "one the two panes draw through, and the window's";
  EXPECT_EQ(left->GetNativeContext(), right->GetNativeContext());
  EXPECT_NE(window->GetNativeContext(), nullptr);
  EXPECT_TRUE(window->SharesWith(*left));
  EXPECT_TRUE(right->IsCurrent()) << "attaching keeps the current context";

  const SInt32 leftRect[4] = {0, 0, 20, 30};
  const SInt32 rightRect[4] = {20, 0, 20, 30};
  ASSERT_TRUE(left->SetBufferRect(leftRect));
  ASSERT_TRUE(right->SetBufferRect(rightRect));
  {
    GLContext::CompositionHold hold;
    ASSERT_TRUE(left->MakeCurrent());
    Fill(0, 1, 0);
    left->SwapBuffers();
    ASSERT_TRUE(right->MakeCurrent());
    Fill(1, 1, 0);
    right->SwapBuffers();
  }
  ASSERT_TRUE(window->MakeCurrent());
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(0, 0, 40, 30, rgba));
  ExpectRGB(PixelAt(rgba, 40, 5, 15), {0, 255, 0}, "left pane");
  ExpectRGB(PixelAt(rgba, 40, 35, 15), {255, 255, 0}, "right pane");

  // The window goes first: its panes forget it and draw on.
  window.reset();
  EXPECT_EQ(left->GetDrawable(), nullptr);
  ASSERT_TRUE(left->MakeCurrent());
  Fill(0, 0, 1);
  left->SwapBuffers();
}

// Windows whose panes share objects composite with one context between them, made by the
// first: every native context compiles the drawing code it uses on its own. It outlives the
// window that made it, and a window of another format gets one of its own.
TEST(GLFramebufferContext, PaneWindowsOfOneShareGroupCompositeWithOneContext) {
  std::string error;
  auto first = GLContext::OpenPaneWindow("first", 20, 10, {}, &error);
  ASSERT_NE(first, nullptr) << error;
  auto second = GLContext::OpenPaneWindow("second", 30, 10, {}, &error);
  ASSERT_NE(second, nullptr) << error;
  GLPixelFormat stencilled;
  stencilled.stencilBits = 8;
  auto other = GLContext::OpenPaneWindow("other format", 10, 10, stencilled, &error);
  ASSERT_NE(other, nullptr) << error;

  auto firstPane = OpenPane(20, 10);
  ASSERT_NE(firstPane, nullptr);
  auto secondPane = OpenPane(30, 10, {}, firstPane.get());
  ASSERT_NE(secondPane, nullptr);
  auto otherPane = OpenPane(10, 10, {}, firstPane.get());
  ASSERT_NE(otherPane, nullptr);
  const UInt64 before = GLContext::GetNativeContextCount();
  ASSERT_TRUE(firstPane->SetDrawable(first.get()));
  ASSERT_TRUE(secondPane->SetDrawable(second.get()));
  EXPECT_EQ(GLContext::GetNativeContextCount() - before, 1u) << "one compositing context for both windows";
  EXPECT_EQ(second->GetNativeContext(), first->GetNativeContext());
  ASSERT_TRUE(otherPane->SetDrawable(other.get()));
  EXPECT_EQ(GLContext::GetNativeContextCount() - before, 2u) << "a window of another format";
  EXPECT_NE(other->GetNativeContext(), first->GetNativeContext());

  struct Case {
    GLContext* pane;
    GLContext* window;
    int width;
    float red, green, blue;
    RGB expected;
  };
  const Case cases[] = {{firstPane.get(), first.get(), 20, 1, 0, 0, {255, 0, 0}},
                        {secondPane.get(), second.get(), 30, 0, 1, 0, {0, 255, 0}},
                        {otherPane.get(), other.get(), 10, 0, 0, 1, {0, 0, 255}}};
  for (const Case& c : cases) {
    const SInt32 rect[4] = {0, 0, c.width, 10};
    ASSERT_TRUE(c.pane->SetBufferRect(rect));
    ASSERT_TRUE(c.pane->MakeCurrent());
    Fill(c.red, c.green, c.blue);
    c.pane->SwapBuffers();
  }
  for (const Case& c : cases) {
    ASSERT_TRUE(c.window->MakeCurrent());
    std::vector<UInt8> rgba;
    ASSERT_TRUE(ReadPixelsRGBA(0, 0, c.width, 10, rgba));
    ExpectRGB(PixelAt(rgba, c.width, c.width - 1, 5), c.expected, "each window shows its own pane");
  }

  // The window that made the context goes; the other composites with it still.
  first.reset();
  ASSERT_TRUE(secondPane->MakeCurrent());
  Fill(1, 1, 0);
  secondPane->SwapBuffers();
  ASSERT_TRUE(second->MakeCurrent());
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(0, 0, 30, 10, rgba));
  ExpectRGB(PixelAt(rgba, 30, 15, 5), {255, 255, 0}, "after the first window closed");
  GLContext::ClearCurrent();
}

// Panes that swap while the compositors are held go on screen together, once a window,
// when the outermost hold ends; a window closed in the meantime is left out.
TEST(GLFramebufferContext, HeldCompositorsPutEachWindowOnScreenOnceWhenTheHoldEnds) {
  std::string error;
  auto window = GLContext::OpenOffscreen(64, 48, {}, nullptr, &error);
  ASSERT_NE(window, nullptr) << error;
  auto closing = GLContext::OpenOffscreen(16, 16, {}, nullptr, &error);
  ASSERT_NE(closing, nullptr) << error;
  auto left = OpenPane(20, 48);
  ASSERT_NE(left, nullptr);
  auto right = OpenPane(44, 48, {}, left.get());
  ASSERT_NE(right, nullptr);
  auto lone = OpenPane(16, 16, {}, left.get());
  ASSERT_NE(lone, nullptr);
  ASSERT_TRUE(left->SetDrawable(window.get()));
  ASSERT_TRUE(right->SetDrawable(window.get()));
  ASSERT_TRUE(lone->SetDrawable(closing.get()));
  const SInt32 leftRect[4] = {0, 0, 20, 48};
  const SInt32 rightRect[4] = {20, 0, 44, 48};
  const SInt32 loneRect[4] = {0, 0, 16, 16};
  ASSERT_TRUE(left->SetBufferRect(leftRect));
  ASSERT_TRUE(right->SetBufferRect(rightRect));
  ASSERT_TRUE(lone->SetBufferRect(loneRect));

  const UInt64 before = GLContext::GetCompositeCount();
  {
    GLContext::CompositionHold outer;
    {
      GLContext::CompositionHold inner;
      ASSERT_TRUE(left->MakeCurrent());
      Fill(1, 0, 0);
      left->SwapBuffers();
      ASSERT_TRUE(lone->MakeCurrent());
      Fill(0, 1, 0);
      lone->SwapBuffers();
    }
    EXPECT_EQ(GLContext::GetCompositeCount(), before) << "an inner hold ends: still held";
    ASSERT_TRUE(right->MakeCurrent());
    Fill(0, 0, 1);
    right->SwapBuffers();
    ASSERT_TRUE(left->MakeCurrent());
    Fill(1, 1, 0);
    left->SwapBuffers();  // its second frame replaces the first
    EXPECT_TRUE(left->IsCurrent());
    closing.reset();  // its held composition goes with it
    EXPECT_EQ(GLContext::GetCompositeCount(), before);
  }
  EXPECT_EQ(GLContext::GetCompositeCount(), before + 1) << "the window that stayed, once";
  EXPECT_TRUE(left->IsCurrent()) << "the current context stays";

  ASSERT_TRUE(window->MakeCurrent());
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(0, 0, 64, 48, rgba));
  auto atGL = [&](int x, int y) { return PixelAt(rgba, 64, x, 48 - 1 - y); };
  ExpectRGB(atGL(10, 24), {255, 255, 0}, "left pane, its last frame");
  ExpectRGB(atGL(40, 24), {0, 0, 255}, "right pane");

  // Unheld, each swap goes on screen at once.
  ASSERT_TRUE(right->MakeCurrent());
  right->SwapBuffers();
  EXPECT_EQ(GLContext::GetCompositeCount(), before + 2);
  right->SetDrawable(nullptr);
  left->SetDrawable(nullptr);
}

// The compositor clears the window only where no pane will draw: panes that tile the window
// replace every pixel, and a window with a gap between its panes shows black there.
TEST(GLFramebufferContext, CompositorClearsOnlyAWindowItsPanesDoNotCover) {
  struct Case {
    const char* what;
    SInt32 left[4], right[4];  // buffer rectangles: x, y from the bottom left, width, height
    std::uint32_t clears;      // by the compose
  };
  const Case kCases[] = {
      {"panes side by side over the whole window", {0, 0, 20, 48}, {20, 0, 44, 48}, 0},
      {"one pane over the whole window, another inside it", {0, 0, 64, 48}, {30, 10, 30, 20}, 0},
      {"a column between the panes", {0, 0, 20, 48}, {21, 0, 43, 48}, 1},
      {"a row above the panes", {0, 0, 20, 47}, {20, 0, 44, 47}, 1},
  };
  for (const Case& c : kCases) {
    std::string error;
    auto window = GLContext::OpenOffscreen(64, 48, {}, nullptr, &error);
    ASSERT_NE(window, nullptr) << error;
    InstallFrameTrace();
    auto left = OpenPane(c.left[2], c.left[3]);
    auto right = OpenPane(c.right[2], c.right[3], {}, left.get());
    ASSERT_TRUE(left != nullptr && right != nullptr);
    ASSERT_TRUE(left->SetDrawable(window.get()));
    ASSERT_TRUE(right->SetDrawable(window.get()));
    ASSERT_TRUE(left->SetBufferRect(c.left));
    ASSERT_TRUE(right->SetBufferRect(c.right));
    ASSERT_TRUE(left->MakeCurrent());
    Fill(1, 0, 0);
    left->SwapBuffers();
    ASSERT_TRUE(right->MakeCurrent());
    Fill(0, 0, 1);
    const std::uint32_t before = FrameTraceRunning().clears;
    right->SwapBuffers();
    EXPECT_EQ(FrameTraceLastFrame().clears - before, c.clears) << c.what;

    ASSERT_TRUE(window->MakeCurrent());
    std::vector<UInt8> rgba;
    ASSERT_TRUE(ReadPixelsRGBA(0, 0, 64, 48, rgba));
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        auto in = [&](const SInt32* r) { return r[0] <= x && x < r[0] + r[2] && r[1] <= y && y < r[1] + r[3]; };
        const RGB want = in(c.right) ? RGB{0, 0, 255} : in(c.left) ? RGB{255, 0, 0} : RGB{0, 0, 0};
        const RGB got = PixelAt(rgba, 64, x, 48 - 1 - y);
        if (got.r != want.r || got.g != want.g || got.b != want.b) {
          ADD_FAILURE() << c.what << ": pixel " << x << ", " << y << " is " << got.r << " " << got.g << " " << got.b;
          y = 48;
          break;
        }
      }
    }
    right->SetDrawable(nullptr);
    left->SetDrawable(nullptr);
  }
}

// Panes overlap in a window: the one attached later lies over the earlier ones and replaces
// what is under it, alpha too, whether the compositor draws all of an earlier pane or only
// what shows of it. Each pane holds a picture that tells its pixels apart (red the column,
// green the row, blue and alpha the pane), so a part drawn with its texels shifted shows.
TEST(GLFramebufferContext, OverlappingPanesComposeAsIfDrawnInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::array<SInt32, 4>> rects;  // in the order the panes are attached
    std::uint32_t passes;                      // panes drawn by the compose (one primitive each)
  };
  const Case kCases[] = {
      {"an inner pane over an outer one", {{0, 0, 64, 48}, {5, 7, 50, 30}}, 2},
      {"a pane wholly under a later one", {{10, 10, 20, 20}, {0, 0, 64, 48}}, 1},
      {"three panes at odd offsets", {{0, 0, 40, 30}, {25, 17, 39, 31}, {3, 21, 30, 27}}, 3},
      {"a later pane partly outside the window", {{1, 2, 60, 44}, {-5, 40, 30, 20}, {50, -3, 20, 10}}, 3},
      {"an earlier pane split into pieces", {{0, 0, 64, 48}, {0, 10, 64, 5}, {20, 0, 6, 48}}, 3},
  };
  for (const Case& c : kCases) {
    std::string error;
    auto window = GLContext::OpenOffscreen(64, 48, {}, nullptr, &error);
    ASSERT_NE(window, nullptr) << error;
    InstallFrameTrace();
    std::vector<std::unique_ptr<GLContext>> panes;
    for (const auto& r : c.rects) {
      panes.push_back(OpenPane(r[2], r[3], {}, panes.empty() ? nullptr : panes.front().get()));
      ASSERT_NE(panes.back(), nullptr);
      ASSERT_TRUE(panes.back()->SetDrawable(window.get()));
      ASSERT_TRUE(panes.back()->SetBufferRect(r.data()));
    }
    auto blue = [](std::size_t pane) { return UInt8(60 + 60 * pane); };
    auto alpha = [](std::size_t pane) { return UInt8(100 + 40 * pane); };
    {
      GLContext::CompositionHold hold;  // every pane drawn, then one compose
      for (std::size_t i = 0; i < panes.size(); ++i) {
        ASSERT_TRUE(panes[i]->MakeCurrent());
        const int w = c.rects[i][2], h = c.rects[i][3];
        std::vector<UInt8> picture;
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) picture.insert(picture.end(), {UInt8(x), UInt8(y), blue(i), alpha(i)});
        }
        glWindowPos2i(0, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glDrawPixels(w, h, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        panes[i]->SwapBuffers();
      }
      EndTracedFrame();
    }
    EXPECT_EQ(FrameTraceLastFrame().draws, c.passes) << c.what;

    ASSERT_TRUE(window->MakeCurrent());
    std::vector<UInt8> rgba;
    ASSERT_TRUE(ReadPixelsRGBA(0, 0, 64, 48, rgba));
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        std::array<UInt8, 4> want = {0, 0, 0, 255};  // the compositor's clear
        for (std::size_t i = 0; i < c.rects.size(); ++i) {
          const auto& r = c.rects[i];
          if (r[0] <= x && x < r[0] + r[2] && r[1] <= y && y < r[1] + r[3]) {
            want = {UInt8(x - r[0]), UInt8(y - r[1]), blue(i), alpha(i)};
          }
        }
        const UInt8* got = rgba.data() + (std::size_t(48 - 1 - y) * 64 + x) * 4;
        if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2] || got[3] != want[3]) {
          ADD_FAILURE() << c.what << ": pixel " << x << ", " << y << " is " << int(got[0]) << " " << int(got[1]) << " "
                        << int(got[2]) << " " << int(got[3]) << ", not " << int(want[0]) << " " << int(want[1]) << " "
                        << int(want[2]) << " " << int(want[3]);
          y = 48;
          break;
        }
      }
    }
    for (auto& pane : panes) pane->SetDrawable(nullptr);
  }
}

TEST(GLScreens, StandInScreensReplaceTheSystemsAndComeBack) {
  GDevice first;
  first.gdRect = Rect{0, 0, 768, 1024};
  GDevice second;
  second.gdRect = Rect{0, 1024, 1200, 2944};
  second.isActive = false;
  SetScreenDevices({first, second});
  GDHandle main = GetMainDevice();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main, GetDeviceList());
  EXPECT_EQ((*main)->gdRect.right, 1024);
  GDHandle next = GetNextDevice(main);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ((*next)->gdRect.left, 1024);
  EXPECT_TRUE(TestDeviceAttribute(next, screenDevice));
  EXPECT_FALSE(TestDeviceAttribute(next, screenActive));
  EXPECT_EQ(GetNextDevice(next), nullptr);
  EXPECT_FALSE(TestDeviceAttribute(nullptr, screenDevice));

  SetScreenDevices({});
  ASSERT_NE(GetMainDevice(), nullptr) << "the off-screen driver has one display";
  EXPECT_GE((*GetMainDevice())->displayIndex, 0);
}

TEST(GLPixelFormatChoice, AttributeListsThatCanAndCannotBeServed) {
  SetScreenDevices({});
  GDHandle screen = GetMainDevice();
  ASSERT_NE(screen, nullptr);
  struct Case {
    const char* what;
    std::vector<SInt32> attributes;
    bool served;
    int stencil, samples;
  };
  const Case cases[] = {
      {"plain", {AGL_RGBA, AGL_DOUBLEBUFFER, AGL_NONE}, true, 0, 0},
      {"stencil", {AGL_RGBA, AGL_ACCELERATED, AGL_STENCIL_SIZE, 1, AGL_NONE}, true, 8, 0},
      {"multisampled", {AGL_RGBA, AGL_SAMPLE_BUFFERS_ARB, 1, AGL_SAMPLES_ARB, 4, AGL_NONE}, true, 0, 4},
      {"too many samples", {AGL_RGBA, AGL_SAMPLE_BUFFERS_ARB, 1, AGL_SAMPLES_ARB, 32, AGL_NONE}, false, 0, 0},
      {"stereo", {AGL_RGBA, AGL_STEREO, AGL_NONE}, false, 0, 0},
      {"accumulation", {AGL_RGBA, AGL_ACCUM_RED_SIZE, 8, AGL_NONE}, false, 0, 0},
      {"16-bit stencil", {AGL_RGBA, AGL_STENCIL_SIZE, 16, AGL_NONE}, false, 0, 0},
      {"another renderer", {AGL_RGBA, AGL_RENDERER_ID, 42, AGL_NONE}, false, 0, 0},
      {"unknown attribute", {AGL_RGBA, 9999, AGL_NONE}, false, 0, 0},
  };
  for (const Case& c : cases) {
    GLPixelFormat format;
    EXPECT_EQ(ChooseGLPixelFormat(c.attributes.data(), screen, format), c.served) << c.what;
    if (!c.served) continue;
    EXPECT_EQ(format.stencilBits, c.stencil) << c.what;
    EXPECT_EQ(format.samples, c.samples) << c.what;
    EXPECT_EQ(format.alphaBits, 8) << c.what;
  }

  // Accelerated renderers only when asked, from the renderer figures.
  GLRendererInfo software;
  software.accelerated = false;
  SetGLRenderers({software});
  GLPixelFormat format;
  const SInt32 accelerated[] = {AGL_RGBA, AGL_ACCELERATED, AGL_NONE};
  const SInt32 any[] = {AGL_RGBA, AGL_NONE};
  EXPECT_FALSE(ChooseGLPixelFormat(accelerated, screen, format));
  EXPECT_TRUE(ChooseGLPixelFormat(any, screen, format));
  EXPECT_FALSE(ChooseGLPixelFormat(any, nullptr, format)) << "no screen, no renderer";
  SetGLRenderers({});
  EXPECT_TRUE(ChooseGLPixelFormat(accelerated, screen, format));
}
