// The numbered GL state sets: what each applies, when nothing is applied at all, line
// widths, texturing, stencil clipping to a polygon, and the software transfer modes.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLPreferences.h"
#include "render/TPolygon.h"

using namespace rendertest;
using State = TOpenGLDrawer::OpenGLState;

namespace {

// Only for names that yield a single integer: GL_POLYGON_MODE writes two, which is why the
// default-set test reads it into its own array. A query GL rejects writes nothing, so the result
// is then 0.
GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

bool Enabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

// GoogleTest builds a new fixture for each test, so a test starts with its own 64 by 64 pane and
// the state sets of one test's drawer do not carry over to the next.
class StateSets : public testing::Test {
 protected:
  void SetUp() override {
    fPane = OpenDrawingPane(64, 64);
    // A fatal failure here makes GoogleTest skip the test body, so fDrawer is not used while it is
    // still null.
    ASSERT_NE(fPane, nullptr);
    fDrawer = fPane->drawer.get();
  }
  void TearDown() override {
    // The preferences and the star flag are program-wide and outlive the pane.
    // sDestinationAlphaBits and sPointSprites are not put back here; the tests that change those
    // restore them themselves.
    gOpenGLPreferences = TOpenGLPreferences{};
    TOpenGLDrawer::sCanImageStars = false;
  }
  // The GL calls one StateSet makes.
  std::vector<GLCall> CallsOf(State state) {
    // The recorder starts just before the switch, so whatever the test did to reach its starting
    // set stays out of the returned list.
    GLCallRecorder calls;
    fDrawer->StateSet(state);
    return calls.Calls();
  }
  std::unique_ptr<DrawingPane> fPane;
  // Borrowed from fPane, which owns the drawer; valid as long as the pane is.
  TOpenGLDrawer* fDrawer = nullptr;
};

// Arguments must match in number, order and value. They are compared as doubles, so GL enumerants
// and floats go into the same kind of list.
std::size_t CountCalls(const std::vector<GLCall>& calls, const std::string& name, std::vector<double> arguments) {
  std::size_t n = 0;
  // The conditional binds more loosely than && and ==, so both comparisons together decide between
  // adding 1 and 0.
  for (const GLCall& call : calls) n += call.name == name && call.arguments == arguments ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(StateSets, AskingForTheAppliedSetMakesNoGLCallAtAll) {
  for (int s = 1; s <= 21; ++s) {
    const State state = State(s);
    // This first switch may make calls and so comes before the recorder. The two that follow must
    // find the set already recorded as applied and return without touching GL.
    fDrawer->StateSet(state);
    GLCallRecorder calls;
    fDrawer->StateSet(state);
    fDrawer->StateSet(state);
    EXPECT_EQ(calls.Count(), 0u) << "state set " << s;
  }
}

TEST_F(StateSets, SwitchingPassesThroughTheDefaultSetOnce) {
  // The starting set has to be neither the default nor kTransparent: asking for kTransparent while
  // it is applied would record nothing.
  fDrawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  const std::vector<GLCall> switched = CallsOf(TOpenGLDrawer::kTransparent);
  ASSERT_FALSE(switched.empty());
  // The default set starts with the draw buffer and ends with the point size; set 4 follows.
  EXPECT_EQ(switched.front().name, "glDrawBuffer");
  // The indices below subtract from an unsigned size, so a list of fewer than three calls would
  // wrap round to a huge index.
  ASSERT_GE(switched.size(), 3u);
  EXPECT_EQ(switched[switched.size() - 3].name, "glPointSize");
  EXPECT_EQ(switched[switched.size() - 2].name, "glShadeModel");
  EXPECT_EQ(switched[switched.size() - 2].arguments, std::vector<double>{GL_SMOOTH});
  EXPECT_EQ(switched.back().name, "glBlendFunc");
  EXPECT_EQ(switched.back().arguments, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
  EXPECT_EQ(fDrawer->GetState(), TOpenGLDrawer::kTransparent);

  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  // Here the default is both the way through and the destination. Applying it for each role would
  // show glPointSize(1.0) twice.
  const std::vector<GLCall> toDefault = CallsOf(TOpenGLDrawer::kDefault);
  EXPECT_EQ(CountCalls(toDefault, "glPointSize", {1.0}), 1u) << "the default set once, not twice";
  EXPECT_EQ(fDrawer->GetState(), TOpenGLDrawer::kDefault);
}

TEST_F(StateSets, DefaultSetLeavesTheDocumentedGLState) {
  // k3DSModel turns lighting and depth testing on and blending off, the opposite of what is
  // checked below. The default set therefore has to change these itself and cannot pass because
  // they happened to be right.
  fDrawer->StateSet(TOpenGLDrawer::k3DSModel);
  // Set by hand so that the check at the end shows the default set clearing the drawer's own flag
  // as well as the GL state.
  fDrawer->fScaleLineWidths = true;
  fDrawer->StateSet(TOpenGLDrawer::kDefault);
  EXPECT_EQ(Integer(GL_DRAW_BUFFER), GLint(GL_COLOR_ATTACHMENT0_EXT)) << "the pane's back buffer";
  EXPECT_TRUE(Enabled(GL_BLEND));
  EXPECT_EQ(Integer(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(Integer(GL_BLEND_DST), GL_ONE);
  EXPECT_EQ(Integer(GL_BLEND_EQUATION), GL_FUNC_ADD);
  EXPECT_TRUE(Enabled(GL_LINE_SMOOTH));
  EXPECT_FALSE(Enabled(GL_POINT_SMOOTH));
  EXPECT_FALSE(Enabled(GL_LIGHTING));
  EXPECT_FALSE(Enabled(GL_LIGHT0));
  EXPECT_FALSE(Enabled(GL_DEPTH_TEST));
  EXPECT_FALSE(Enabled(GL_CULL_FACE));
  EXPECT_FALSE(Enabled(GL_ALPHA_TEST));
  EXPECT_FALSE(Enabled(GL_MULTISAMPLE));
  EXPECT_EQ(Integer(GL_SHADE_MODEL), GL_FLAT);
  EXPECT_EQ(Integer(GL_DEPTH_WRITEMASK), GL_FALSE);
  // GL reports the front and back modes as two integers, in that order.
  GLint polygonMode[2] = {};
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  EXPECT_EQ(polygonMode[0], GL_FILL);
  EXPECT_EQ(polygonMode[1], GL_FILL);
  GLint envMode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
  EXPECT_EQ(envMode, GL_MODULATE);
  EXPECT_FALSE(fDrawer->fScaleLineWidths);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(StateSets, EachSetLeavesItsGLStateWithoutErrors) {
  // Since GL_ZERO is itself 0, a set that blends with a GL_ZERO source cannot be described in this
  // table. kStarsOverWhiteSky is such a set and is checked in the capabilities test instead.
  struct Case {
    State state;
    GLenum blendSource, blendDestination;  // 0: blending off
    GLenum shadeModel;
    bool lighting, alphaTest, depthTest;
  };
  const Case cases[] = {
      {TOpenGLDrawer::kTransparentAdd, GL_SRC_ALPHA, GL_ONE, GL_SMOOTH, false, true, false},
      {TOpenGLDrawer::kTransparent, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SMOOTH, false, false, false},
      {TOpenGLDrawer::kOpaque, 0, 0, GL_FLAT, false, false, false},
      {TOpenGLDrawer::kOpaqueWhite, 0, 0, GL_SMOOTH, false, false, false},
      {TOpenGLDrawer::kLighting, 0, 0, GL_SMOOTH, true, false, false},
      {TOpenGLDrawer::kTransparentNoMultisample, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SMOOTH, false, false, false},
      {TOpenGLDrawer::kOpaqueAlphaTest, 0, 0, GL_FLAT, false, true, false},
      {TOpenGLDrawer::kLightingAdd, GL_SRC_ALPHA, GL_ONE, GL_SMOOTH, true, false, false},
      {TOpenGLDrawer::kSaturateAdd, GL_SRC_ALPHA_SATURATE, GL_ONE, GL_SMOOTH, false, false, false},
      {TOpenGLDrawer::kLightingSaturate, GL_SRC_ALPHA_SATURATE, GL_ONE, GL_SMOOTH, true, false, false},
      {TOpenGLDrawer::kPremultiplied, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FLAT, false, false, false},
      {TOpenGLDrawer::kReverseSubtract, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SMOOTH, false, false, false},
      {TOpenGLDrawer::k3DSModel, 0, 0, GL_SMOOTH, true, false, true},
      {TOpenGLDrawer::kPointSprites, GL_SRC_ALPHA, GL_ONE, GL_FLAT, false, false, false},
      {TOpenGLDrawer::kAdditive, GL_SRC_ALPHA, GL_ONE, GL_SMOOTH, false, false, false},
      {TOpenGLDrawer::kTransparentAlt, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SMOOTH, false, false, false},
  };
  // The two saturating rows expect GL_SRC_ALPHA_SATURATE, which those sets use only with 8 bits of
  // destination alpha. With fewer bits they fall back to other blending and the rows would not
  // hold.
  ASSERT_EQ(TOpenGLDrawer::sDestinationAlphaBits, 8);
  // GL hands out one error flag per call, so this drains any left over from earlier. Otherwise the
  // first case would be blamed for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  // The cases run on one drawer, so each set is entered from the one before it and a leaked
  // setting shows up in the next row. For example, kOpaqueAlphaTest turns the alpha test on and
  // kLightingAdd, right after it, expects it off.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state set " << c.state);
    fDrawer->StateSet(c.state);
    EXPECT_EQ(fDrawer->GetState(), c.state);
    EXPECT_EQ(Enabled(GL_BLEND), c.blendSource != 0);
    // For sets without blending the table gives no factors, so there is nothing to compare.
    if (c.blendSource != 0) {
      EXPECT_EQ(Integer(GL_BLEND_SRC), GLint(c.blendSource));
      EXPECT_EQ(Integer(GL_BLEND_DST), GLint(c.blendDestination));
    }
    EXPECT_EQ(Integer(GL_SHADE_MODEL), GLint(c.shadeModel));
    EXPECT_EQ(Enabled(GL_LIGHTING), c.lighting);
    EXPECT_EQ(Enabled(GL_ALPHA_TEST), c.alphaTest);
    EXPECT_EQ(Enabled(GL_DEPTH_TEST), c.depthTest);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  // Equations and constants of the sets that have them.
  fDrawer->StateSet(TOpenGLDrawer::kMaxBlend);
  EXPECT_EQ(Integer(GL_BLEND_EQUATION), GL_MAX);
  fDrawer->StateSet(TOpenGLDrawer::kReverseSubtract);
  EXPECT_EQ(Integer(GL_BLEND_EQUATION), GL_FUNC_REVERSE_SUBTRACT);
  fDrawer->StateSet(TOpenGLDrawer::kConstantColourAdd);
  // Without the imaging subset there is no constant colour to check; what remains is that applying
  // the set raises no GL error.
  if (TOpenGLDrawer::sImagingSubsetInstalled) {
    EXPECT_EQ(Integer(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(Integer(GL_BLEND_DST), GL_CONSTANT_COLOR);
    GLfloat colour[4] = {};
    glGetFloatv(GL_BLEND_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.35f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(StateSets, SetsThatDependOnCapabilitiesAndPreferences) {
  // Lighting: 0.2 specular with the planets' specular preference, none without.
  gOpenGLPreferences.fPlanetSpecularReflection = true;
  fDrawer->StateSet(TOpenGLDrawer::kLighting);
  GLfloat specular[4] = {};
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  EXPECT_FLOAT_EQ(specular[0], 0.2f);
  EXPECT_EQ(Integer(GL_LIGHT_MODEL_COLOR_CONTROL),
            TOpenGLDrawer::sSpecularAsSeparateColourAvailable ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
  gOpenGLPreferences.fPlanetSpecularReflection = false;
  // The detour through kOpaque is needed: asking for kLighting while it is applied makes no GL
  // call, so the changed preference would not reach the material.
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  fDrawer->StateSet(TOpenGLDrawer::kLighting);
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  EXPECT_FLOAT_EQ(specular[0], 0.0f);
  EXPECT_EQ(Integer(GL_LIGHT_MODEL_COLOR_CONTROL), GL_SINGLE_COLOR);

  // Point smoothing only with its preference.
  gOpenGLPreferences.fPointSmoothing = false;
  fDrawer->StateSet(TOpenGLDrawer::kAdditive);
  EXPECT_FALSE(Enabled(GL_POINT_SMOOTH));
  gOpenGLPreferences.fPointSmoothing = true;
  // A different set from kAdditive, for the same reason: the preference takes effect when a set is
  // applied, not when the preference changes.
  fDrawer->StateSet(TOpenGLDrawer::kTransparentAdd);
  EXPECT_TRUE(Enabled(GL_POINT_SMOOTH));

  // Stars: nothing without star images, yet the set is recorded.
  TOpenGLDrawer::sCanImageStars = false;
  fDrawer->StateSet(TOpenGLDrawer::kDefault);
  {
    GLCallRecorder calls;
    // Unlike an unavailable point sprite set, which leaves the default recorded, a star set
    // without images is recorded under its own number.
    fDrawer->StateOn(TOpenGLDrawer::kStarsOverWhiteSky);
    EXPECT_EQ(calls.Count(), 0u);
  }
  EXPECT_EQ(fDrawer->GetState(), TOpenGLDrawer::kStarsOverWhiteSky);
  TOpenGLDrawer::sCanImageStars = true;
  fDrawer->StateSet(TOpenGLDrawer::kStars);
  EXPECT_TRUE(Enabled(GL_POINT_SMOOTH));
  GLint hint = 0;
  glGetIntegerv(GL_POINT_SMOOTH_HINT, &hint);
  EXPECT_EQ(hint, GL_NICEST);
  fDrawer->StateSet(TOpenGLDrawer::kStarsOverWhiteSky);
  EXPECT_EQ(Integer(GL_BLEND_SRC), GL_ZERO);
  EXPECT_EQ(Integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_COLOR);

  // Saturating sets need 8 bits of destination alpha.
  TOpenGLDrawer::sDestinationAlphaBits = 0;
  // The fallback here is ordinary transparency, still with blending on.
  fDrawer->StateSet(TOpenGLDrawer::kSaturateAdd);
  EXPECT_EQ(Integer(GL_BLEND_SRC), GL_SRC_ALPHA);
  EXPECT_EQ(Integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
  // The lit saturating set falls back differently: it goes without blending altogether, yet keeps
  // its own number as the recorded state.
  fDrawer->StateSet(TOpenGLDrawer::kLightingSaturate);
  EXPECT_FALSE(Enabled(GL_BLEND));
  EXPECT_EQ(fDrawer->GetState(), TOpenGLDrawer::kLightingSaturate);
  // TearDown does not reset this static, and the table test asserts that it is 8.
  TOpenGLDrawer::sDestinationAlphaBits = 8;
}

TEST_F(StateSets, UnavailableOrUnknownSetsLeaveTheDefaultSet) {
  // Saved because the implementation may lack point sprites, in which case the flag was already
  // false.
  const bool sprites = TOpenGLDrawer::sPointSprites;
  TOpenGLDrawer::sPointSprites = false;
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  // By the time the set proves unavailable, StateSet has left kOpaque for the default set, and
  // that is what stays recorded.
  fDrawer->StateSet(TOpenGLDrawer::kPointSprites);
  EXPECT_EQ(fDrawer->GetState(), TOpenGLDrawer::kDefault);
  TOpenGLDrawer::sPointSprites = sprites;

  // Set numbers run from 1 to 21, so 0 and 22 are the nearest values outside on either side.
  // kOpaque comes first each time because it has blending off; finding GL_BLEND on afterwards
  // shows that the default set really was applied.
  for (int value : {0, 22, -3}) {
    fDrawer->StateSet(TOpenGLDrawer::kOpaque);
    fDrawer->StateSet(State(value));
    EXPECT_EQ(fDrawer->GetState(), TOpenGLDrawer::kDefault) << value;
    EXPECT_TRUE(Enabled(GL_BLEND)) << value;
  }
  // A set applied on top records both steps' last.
  fDrawer->StateSet(TOpenGLDrawer::kDefault);
  GLCallRecorder calls;
  fDrawer->StateOn(State(22));
  EXPECT_EQ(calls.Count(), 0u);
  EXPECT_EQ(fDrawer->GetState(), TOpenGLDrawer::kDefault);
}

TEST_F(StateSets, LineWidthIsRaisedToTheMinimumAndSetOnlyWhenItChanges) {
  const float minimum = fDrawer->GetMinLineWidth();
  // Moves the width off the minimum first, so that the request for 0.05 below is a real change and
  // has to make a call.
  fDrawer->StateSetLineWidth(minimum + 2.0f);
  GLCallRecorder calls;
  fDrawer->StateSetLineWidth(0.05f);
  EXPECT_EQ(fDrawer->GetLineWidth(), minimum);
  EXPECT_EQ(calls.Count("glLineWidth"), 1u);
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_FLOAT_EQ(width, minimum);
  fDrawer->StateSetLineWidth(minimum);
  // Widths are compared after being raised: 0.0 becomes the minimum, equals the current width and
  // makes no call. The count stays at 1 until 2.5 brings the second call.
  fDrawer->StateSetLineWidth(0.0f);
  EXPECT_EQ(calls.Count("glLineWidth"), 1u) << "unchanged widths make no call";
  fDrawer->StateSetLineWidth(2.5f);
  EXPECT_EQ(calls.Count("glLineWidth"), 2u);
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_FLOAT_EQ(width, 2.5f);
}

TEST_F(StateSets, TexturingTargetsAndBlendHelpers) {
  // Two names are needed because a texture belongs to the target it is first bound to; GL refuses
  // to bind a 2D texture as a rectangular one.
  GLuint textures[2] = {};
  glGenTextures(2, textures);
  // These helpers are static and act on whichever context is current, here that of the fixture's
  // pane. The second argument picks the target: 0 for 2D, 1 for rectangular.
  TOpenGLDrawer::StateSetTexturingOn(textures[0], 0);
  EXPECT_TRUE(Enabled(GL_TEXTURE_2D));
  EXPECT_EQ(GLuint(Integer(GL_TEXTURE_BINDING_2D)), textures[0]);
  if (TOpenGLDrawer::sRectangularTexturesAvailable) {
    TOpenGLDrawer::StateSetTexturingOn(textures[1], 1);
    EXPECT_TRUE(Enabled(GL_TEXTURE_RECTANGLE_ARB));
    // Switching to the rectangular target also has to turn the 2D one off, so that one target is
    // enabled at a time.
    EXPECT_FALSE(Enabled(GL_TEXTURE_2D));
    EXPECT_EQ(GLuint(Integer(GL_TEXTURE_BINDING_RECTANGLE_ARB)), textures[1]);
  }
  TOpenGLDrawer::StateSetTexturingOff();
  EXPECT_FALSE(Enabled(GL_TEXTURE_2D));
  EXPECT_FALSE(Enabled(GL_TEXTURE_RECTANGLE_ARB));
  glDeleteTextures(2, textures);

  TOpenGLDrawer::glBlendColorCV(0.1f, 0.2f, 0.3f, 0.4f);
  GLfloat colour[4] = {};
  glGetFloatv(GL_BLEND_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[2], 0.3f);
  TOpenGLDrawer::glBlendEquationCV(GL_MIN);
  EXPECT_EQ(Integer(GL_BLEND_EQUATION), GL_MIN);
}

TEST_F(StateSets, StencilRestrictsDrawingToTheOutsideOrInsideOfAPolygon) {
  ASSERT_TRUE(TOpenGLDrawer::sStencilBuffer) << "the set-up asks for a stencil buffer with enough video memory";
  for (unsigned char outside : {1, 0}) {
    SCOPED_TRACE(outside ? "outside" : "inside");
    // kOpaque has blending off, so the green painted below lands unmixed and the pixels are
    // exactly 0 or 255.
    fDrawer->StateSet(TOpenGLDrawer::kOpaque);
    // Each pass starts from black; otherwise green left by the outside pass would spoil the inside
    // one.
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    auto* triangle = new TPolygon;
    // The right angle is at (8, 8) and the long side runs along x + y = 64. So (16, 16), with sum
    // 32, is inside; (50, 50), with sum 100, is beyond the long side; and (2, 2) lies before both
    // short sides.
    triangle->AddPointNormal(FPoint(8, 8));
    triangle->AddPointNormal(FPoint(8, 56));
    triangle->AddPointNormal(FPoint(56, 8));
    triangle->ClosePoly();
    TPolygon* polygon = triangle;
    // The pointer goes in by reference and comes back null: the test gives the polygon up here and
    // does not delete it.
    fDrawer->SetupStenciling(polygon, outside);
    EXPECT_EQ(polygon, nullptr);
    // Covers the whole pane, so whatever stays black was held back by the stencil alone.
    fDrawer->PaintRect(FRect(0, 0, 64, 64), TOpenGLColour(0, 1, 0, 1));
    fDrawer->TurnOffStenciling();
    EXPECT_FALSE(Enabled(GL_STENCIL_TEST));
    Pixels pixels(64, 64);
    if (outside) pixels.SavePNG("stencil-outside");
    // With outside = 1 the inside stays at 0 and the rest becomes 255; with outside = 0 the two
    // swap, which 255 - insideGreen expresses.
    const int insideGreen = outside ? 0 : 255;
    EXPECT_EQ(pixels.At(16, 16).g, insideGreen) << "inside the triangle";
    EXPECT_EQ(pixels.At(50, 50).g, 255 - insideGreen) << "outside the triangle";
    EXPECT_EQ(pixels.At(2, 2).g, 255 - insideGreen) << "outside the triangle, top left";
    EXPECT_EQ(pixels.At(16, 16).r, 0) << "the polygon itself paints nothing";
  }
  TPolygon* none = nullptr;
  GLCallRecorder calls;
  // A null polygon is accepted and changes nothing, so stencil testing is not switched on.
  fDrawer->SetupStenciling(none, 1);
  EXPECT_EQ(calls.Count(), 0u);
}

// The mapping is a plain static function, so this test needs no fixture, pane or context.
TEST(TransferModes, StateSetsMapToSoftwareTransferModes) {
  struct Case {
    int state;
    double opacity;
    SInt32 mode;
  };
  // Opacity matters for state 5, which changes from 400 to 100 between 0.96 and 0.97. State 7
  // gives 600 at both 0.0 and 1.0. Numbers without an entry of their own, such as 0 and 99, come
  // out as 100.
  const Case cases[] = {
      {1, 1.0, 200}, {9, 0.5, 200}, {2, 1.0, 400}, {3, 1.0, 400}, {4, 1.0, 400}, {11, 1.0, 400},
      {16, 1.0, 400}, {5, 0.96, 400}, {5, 0.97, 100}, {5, 1.0, 100}, {6, 0.1, 600}, {7, 0.0, 600},
      {7, 1.0, 600}, {0, 1.0, 100}, {8, 1.0, 100}, {17, 1.0, 100}, {21, 0.5, 100}, {99, 0.5, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TOpenGLDrawer::OpenGLToTransferMode(State(c.state), c.opacity), c.mode)
        << "state " << c.state << " at opacity " << c.opacity;
  }
}
