// The frame trace counts, call by call, what a frame asks of the GL, and still passes every
// call on: the drawing is the same with the counters in front.

#include "platform/FrameTrace.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "platform/GLContext.h"

namespace {

std::unique_ptr<GLContext> OpenTraced() {
  std::string error;
  auto context = GLContext::OpenOffscreen(16, 16, {}, nullptr, &error);
  EXPECT_NE(context, nullptr) << error;
  if (context == nullptr) return nullptr;
  gltest::KeepGLDriverLoaded();
  InstallFrameTrace();
  return context;
}

struct Case {
  const char* what;
  std::function<void(GLuint texture)> call;
  std::function<std::uint64_t(const FrameTraceCounts&)> counter;
  std::uint64_t added;
};

TEST(FrameTrace, CountsEachKindOfCall) {
  auto context = OpenTraced();
  if (context == nullptr) return;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  static const unsigned char pixels[8 * 8 * 4] = {};
  const std::vector<Case> cases = {
      {"finish", [](GLuint) { glFinish(); }, [](const FrameTraceCounts& c) { return c.finishes; }, 1},
      {"flush", [](GLuint) { glFlush(); }, [](const FrameTraceCounts& c) { return c.flushes; }, 1},
      {"read-back",
       [](GLuint) {
         unsigned char rgba[4];
         glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
       },
       [](const FrameTraceCounts& c) { return c.readBacks; }, 1},
      {"upload",
       [](GLuint t) {
         glBindTexture(GL_TEXTURE_2D, t);
         glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
         glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
       },
       [](const FrameTraceCounts& c) { return c.uploads; }, 2},
      {"uploaded bytes",
       [](GLuint t) {
         glBindTexture(GL_TEXTURE_2D, t);
         glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
       },
       [](const FrameTraceCounts& c) { return c.uploadedBytes; }, 8 * 8 * 4},
      {"texture bind", [](GLuint t) { glBindTexture(GL_TEXTURE_2D, t); },
       [](const FrameTraceCounts& c) { return c.textureBinds; }, 1},
      {"clear", [](GLuint) { glClear(GL_COLOR_BUFFER_BIT); }, [](const FrameTraceCounts& c) { return c.clears; }, 1},
      {"query",
       [](GLuint) {
         GLint viewport[4];
         glGetIntegerv(GL_VIEWPORT, viewport);
         glGetError();
       },
       [](const FrameTraceCounts& c) { return c.queries; }, 2},
      {"draw",
       [](GLuint) {
         glBegin(GL_POINTS);
         glVertex2f(0, 0);
         glEnd();
       },
       [](const FrameTraceCounts& c) { return c.draws; }, 1},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = c.counter(FrameTraceRunning());
    c.call(texture);
    EXPECT_EQ(c.counter(FrameTraceRunning()) - before, c.added) << c.what;
  }
  glDeleteTextures(1, &texture);
}

TEST(FrameTrace, DrawingPassesThroughTheCounters) {
  auto context = OpenTraced();
  if (context == nullptr) return;
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<UInt8> rgba;
  ASSERT_TRUE(ReadPixelsRGBA(8, 8, 1, 1, rgba));
  gltest::ExpectRGB({rgba[0], rgba[1], rgba[2]}, {0, 255, 0}, "cleared through the counted glClear");
  EXPECT_GE(FrameTraceRunning().clears, 1u);
  EXPECT_GE(FrameTraceRunning().readBacks, 1u);
}

TEST(FrameTrace, ASwapEndsTheFrame) {
  auto context = OpenTraced();
  if (context == nullptr) return;
  glClear(GL_COLOR_BUFFER_BIT);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  const FrameTraceCounts running = FrameTraceRunning();
  context->SwapBuffers();
  EXPECT_EQ(FrameTraceLastFrame().clears, running.clears);
  EXPECT_EQ(FrameTraceLastFrame().finishes, running.finishes);
  EXPECT_EQ(FrameTraceRunning().clears, 0u);
  EXPECT_EQ(FrameTraceRunning().finishes, 0u);
}

}  // namespace
