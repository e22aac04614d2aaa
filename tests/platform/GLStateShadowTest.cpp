// Frame-buffer contexts of one share group draw through one native context, each keeping a
// GL state of its own: a pane that sets some state and a pane that relies on a new context's
// draw what each would draw with a native context to itself, whichever draws first and
// however often the native context passes between them.

#include "platform/GLStateShadow.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "platform/GLContext.h"

namespace {

constexpr int kSize = 16;

std::unique_ptr<GLContext> OpenPane(const GLContext* share = nullptr) {
  std::string error;
  GLPixelFormat format;
  format.stencilBits = 8;
  auto context = GLContext::OpenFramebufferContext(kSize, kSize, format, share, &error);
  EXPECT_NE(context, nullptr) << error;
  if (context == nullptr) return context;
  gltest::KeepGLDriverLoaded();
  // A new context's viewport is its window's; a pane's drawer sets the frame buffer's.
  glViewport(0, 0, kSize, kSize);
  return context;
}

// A picture that uses the state it finds: a clear, a square in the middle, a triangle from
// client arrays when they are enabled, a string of list calls.
std::vector<UInt8> Draw(GLContext& context) {
  EXPECT_TRUE(context.MakeCurrent());
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glRectf(-0.5f, -0.5f, 0.5f, 0.5f);
  if (glIsEnabled(GL_VERTEX_ARRAY)) glDrawArrays(GL_TRIANGLES, 0, 3);
  std::vector<UInt8> rgba;
  EXPECT_TRUE(ReadPixelsRGBA(0, 0, kSize, kSize, rgba));
  return rgba;
}

// A triangle in the lower left corner, for a pane that keeps its vertex array set.
constexpr GLfloat kTriangle[] = {-1.0f, -1.0f, -0.6f, -1.0f, -1.0f, -0.6f};

GLuint MagentaTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const UInt8 magenta[4] = {255, 0, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  return texture;
}

struct Case {
  const char* what;
  void (*set)();
};

// State the program's drawing code sets, each changing the picture.
const Case kCases[] = {
    {"clear colour", [] { glClearColor(1, 0, 0, 1); }},
    {"current colour", [] { glColor3f(0, 1, 0); }},
    {"blending", [] {
       glEnable(GL_BLEND);
       glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
     }},
    {"blend equation", [] {
       glClearColor(0.5f, 0.5f, 0.5f, 1);
       glEnable(GL_BLEND);
       glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
     }},
    {"projection matrix", [] {
       glMatrixMode(GL_PROJECTION);
       glTranslatef(0.5f, 0, 0);
       glMatrixMode(GL_MODELVIEW);
     }},
    {"pushed model-view matrix", [] {
       glMatrixMode(GL_MODELVIEW);
       glPushMatrix();
       glScalef(0.25f, 0.25f, 1);
     }},
    {"viewport", [] { glViewport(0, 0, kSize / 2, kSize / 2); }},
    {"scissor box", [] {
       glEnable(GL_SCISSOR_TEST);
       glScissor(0, 0, kSize / 2, kSize);
     }},
    {"colour mask", [] { glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE); }},
    {"texture and its environment", [] {
       MagentaTexture();
       glEnable(GL_TEXTURE_2D);
       glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
     }},
    {"lighting", [] {
       glEnable(GL_LIGHTING);
       glEnable(GL_LIGHT1);
       const GLfloat blue[4] = {0, 0, 1, 1};
       glLightfv(GL_LIGHT1, GL_DIFFUSE, blue);
     }},
    {"alpha test", [] {
       glEnable(GL_ALPHA_TEST);
       glAlphaFunc(GL_NEVER, 0);
     }},
    {"depth test", [] {
       glEnable(GL_DEPTH_TEST);
       glClearDepth(0.25);
     }},
    {"stencil test", [] {
       glClearStencil(1);
       glEnable(GL_STENCIL_TEST);
       glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
     }},
    {"polygon mode", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }},
    {"vertex array", [] {
       glVertexPointer(2, GL_FLOAT, 0, kTriangle);
       glEnableClientState(GL_VERTEX_ARRAY);
     }},
};

// Pictures of a new context, and of one with a case's state, each drawn in a share group of
// its own, with a native context to itself.
std::vector<UInt8> OwnPicture(void (*set)()) {
  auto own = OpenPane();
  if (own == nullptr) return {};
  if (set != nullptr) set();
  return Draw(*own);
}

}  // namespace

TEST(GLStateShadow, PanesOfOneNativeContextEachDrawWithTheirOwnState) {
  const std::vector<UInt8> fresh = OwnPicture(nullptr);
  ASSERT_FALSE(fresh.empty());
  for (const Case& c : kCases) {
    const std::vector<UInt8> wanted = OwnPicture(c.set);
    ASSERT_FALSE(wanted.empty()) << c.what;
    ASSERT_NE(wanted, fresh) << c.what << ": the case must show in the picture";
    for (bool setterFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (setterFirst ? ", setting pane made first" : ", fresh pane made first"));
      auto root = OpenPane();
      ASSERT_NE(root, nullptr);
      std::unique_ptr<GLContext> setter, other;
      if (setterFirst) {
        setter = OpenPane(root.get());
        c.set();
        other = OpenPane(root.get());
      } else {
        other = OpenPane(root.get());
        EXPECT_EQ(Draw(*other), fresh) << "before the other pane set anything";
        setter = OpenPane(root.get());
        c.set();
      }
      ASSERT_NE(setter, nullptr);
      ASSERT_NE(other, nullptr);
      EXPECT_EQ(setter->GetNativeContext(), other->GetNativeContext());
      for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Draw(*setter), wanted) << "round " << round;
        EXPECT_EQ(Draw(*other), fresh) << "round " << round;
      }
      // The root goes last: it holds the share group's native context.
      setter.reset();
      other.reset();
    }
  }
}

TEST(GLStateShadow, ABoundObjectDeletedByAnotherPaneIsNotMadeAgain) {
  auto a = OpenPane();
  ASSERT_NE(a, nullptr);
  auto b = OpenPane(a.get());
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(a->MakeCurrent());
  const GLuint texture = MagentaTexture();
  ASSERT_TRUE(b->MakeCurrent());
  glDeleteTextures(1, &texture);
  ASSERT_TRUE(a->MakeCurrent());
  EXPECT_FALSE(glIsTexture(texture)) << "binding the deleted name again would make a new texture of it";
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GLStateShadow, APaneThatGoesLeavesNothingOfItsStateToTheNext) {
  const std::vector<UInt8> fresh = OwnPicture(nullptr);
  auto root = OpenPane();
  ASSERT_NE(root, nullptr);
  auto other = OpenPane(root.get());
  ASSERT_NE(other, nullptr);
  {
    auto going = OpenPane(root.get());
    ASSERT_NE(going, nullptr);
    glClearColor(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
  }
  EXPECT_EQ(Draw(*other), fresh);
  auto next = OpenPane(root.get());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Draw(*next), fresh);
}
