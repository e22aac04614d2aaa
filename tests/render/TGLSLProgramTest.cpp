// Programs: building, drawing, uniforms and attributes, the drawing state around a program,
// the usability test and the first-use crash guard.

#include "render/TGLSLProgram.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GLSLTestFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TGLSLShader.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "tests/support/BuildFolders.h"

using glsltest::CountInLog;
using glsltest::DrawQuad;
using glsltest::GLSLTest;
using glsltest::kUniformColourFragment;
using glsltest::ReadShaderLog;
using glsltest::ReadStateFile;
using glsltest::StateFilePath;
using glsltest::WriteStateFile;

namespace {

// Checks a shader program from Init through linking and validation to Activate, drawing and
// Deactivate, with pixels read back from a real GL context. Two things can keep a built program
// from being installed: a failed usability test, and the crash guard, which keeps Startup and
// Shutdown entries under the program's name in a state file. Tests plant such a file, run the
// program and read the file again. Limits, the product and the current drawer are shared, so tests
// that change them put them back at the end.
GLint CurrentProgram() {
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  return program;
}

// The result tells whether the key is present, so a missing entry is not taken for a stored false.
// The value is overwritten in either case, so what the caller preset does not survive a missing
// key.
bool StoredBoolean(TValueList* list, const char* key, bool& value) {
  unsigned char v = 0;
  const bool found = list->GetBoolean(LStr255(key), v);
  value = v != 0;
  return found;
}

// Differs from the base product only in this one answer, which is what makes programs leave the
// state file alone.
class LumenvaultProduct : public TProduct {
 public:
  bool GetIsLumenvault() const override { return true; }
};

class ProgramTest : public GLSLTest {
 protected:
  void SetUp() override {
    GLSLTest::SetUp();
    WriteFragmentShader("Colour", kUniformColourFragment);
  }
  // A linked program of FixedFunc and the named fragment shader.
  std::unique_ptr<TGLSLProgram> Make(const char* fragment = "Colour") {
    auto program = std::make_unique<TGLSLProgram>();
    // The result of Init is not checked here, so a test can also ask for a program that fails and
    // then look at its flags and status.
    program->Init("FixedFunc", fragment);
    return program;
  }
};

TEST_F(ProgramTest, ALinkedProgramDrawsItsPixels) {
  auto program = Make();
  ASSERT_TRUE(program->fLinked) << ReadShaderLog();
  ASSERT_TRUE(program->fValidated) << program->fStatus;
  EXPECT_TRUE(program->IsUsable());
  EXPECT_EQ(program->GetName(), "Colour");
  EXPECT_TRUE(program->fInitialised);
  EXPECT_NE(CountInLog("TGLSLProgram::Link(): Successfully linked shader program."), 0);

  ASSERT_TRUE(program->Activate());
  EXPECT_EQ(CurrentProgram(), GLint(program->fHandle));
  // The uniform is set after Activate because GL's plain uniform calls write to the program in
  // use.
  program->SetUniformVariable("uColour", TVector3Template<float>{1.0f, 0.5f, 0.0f});
  EXPECT_EQ(program->fStatus, "OK");
  // This blue differs from the uniform's orange in every channel, so each pixel tells which of the
  // two drew it.
  glColor3f(0.0f, 0.0f, 1.0f);  // the fixed-function colour that the program replaces
  DrawQuad(8, 4, 40, 20);
  program->Deactivate();
  EXPECT_EQ(CurrentProgram(), 0);
  // Without the program the fixed-function colour draws again.
  DrawQuad(48, 30, 60, 44);

  rendertest::Pixels pixels(kWidth, kHeight);
  struct Probe {
    int x, y;
    int r, g, b;
  };
  // The quad runs from 8 to 40 across and from 4 to 20 down with its far edges excluded, so (39,
  // 19) is its last pixel and column 40 and row 20 are already outside.
  const Probe probes[] = {
      {8, 4, 255, 128, 0},  {39, 19, 255, 128, 0}, {20, 10, 255, 128, 0},  // inside the program's quad
      {7, 10, 0, 0, 0},     {40, 10, 0, 0, 0},     {20, 20, 0, 0, 0},      // just outside it
      {50, 35, 0, 0, 255},                                                 // the fixed-function quad
  };
  for (const Probe& p : probes) {
    const rendertest::RGBA c = pixels.At(p.x, p.y);
    EXPECT_EQ(c.r, p.r) << p.x << ", " << p.y;
    // Half of 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(c.g, p.g, 1) << p.x << ", " << p.y;
    EXPECT_EQ(c.b, p.b) << p.x << ", " << p.y;
  }
}

TEST_F(ProgramTest, AProgramOfAVertexShaderAloneTakesItsName) {
  // The particle program: PointSize as shipped, with no fragment shader.
  std::filesystem::copy_file(testsupport::SourceFolder() + "/data/shaders/vertex/PointSize.vert",
                             fDataFolder + "/shaders/vertex/PointSize.vert");
  TGLSLProgram program;
  EXPECT_TRUE(program.Init("PointSize", nullptr)) << ReadShaderLog();
  EXPECT_EQ(program.GetName(), "PointSize");
  EXPECT_EQ(program.fShaders.size(), 1u);
  EXPECT_TRUE(program.DeclareVertexAttribute("pointSize"));
  // Index 0 is a valid attribute location; an attribute that is not in the map gives -1.
  EXPECT_GE(program.GetVertexAttributeIndexFromMap("pointSize"), 0);
}

TEST_F(ProgramTest, AProgramWithABrokenShaderIsNotLinkedAndSaysWhy) {
  WriteFragmentShader("Broken", "void main() { gl_FragColor = ; }\n");
  auto program = Make("Broken");
  EXPECT_FALSE(program->fLinked);
  EXPECT_FALSE(program->IsUsable());
  EXPECT_FALSE(program->Activate());
  EXPECT_EQ(CurrentProgram(), 0);
  // The status names the program and the reason that linking was refused. The compiler failure
  // itself is found in the log.
  EXPECT_EQ(program->fStatus, "Broken: Not all shader objects are compiled in this shader program.");
  const std::string log = ReadShaderLog();
  for (const char* line : {"TGLSLShader::CompileSource(): Failed to compile Broken fragment shader.",
                           "shader program: \n\tBroken: Not all shader objects are compiled in this shader program.\n",
                           "TGLSLProgram::Link(): Failed to link shader program.",
                           "TGLSLProgram::Link(): Status: Broken: Not all shader objects"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

TEST_F(ProgramTest, ShadersThatCompileButDoNotLinkGiveTheLinkersLog) {
  // The fragment shader reads a varying that no vertex shader writes.
  WriteFragmentShader("Unfed", "varying vec4 vNeverWritten;\nvoid main() { gl_FragColor = vNeverWritten; }\n");
  WriteVertexShader("Plain", "void main() { gl_Position = ftransform(); }\n");
  TGLSLProgram program;
  const bool linked = program.Init("Plain", "Unfed");
  // Some GL implementations accept a varying that is read but never written. The link then
  // succeeds and there is no failure to look at.
  if (linked) GTEST_SKIP() << "this GL links an unwritten varying";
  EXPECT_NE(program.fStatus, "OK");
  EXPECT_NE(CountInLog("TGLSLProgram::Link(): Failed to link shader program."), 0);
}

TEST_F(ProgramTest, LinkingWithoutAProgramObjectAsksForInit) {
  TGLSLProgram program;
  // Without Init there is no program object. Link fails and its status names the missing step, and
  // Validate fails too.
  EXPECT_FALSE(program.Link());
  EXPECT_EQ(program.fStatus,
            "glCreateProgramObjectARB() has not yet been called for this object. Call Init() first.");
  EXPECT_FALSE(program.Validate());
}

TEST_F(ProgramTest, TheResourceCountsAreCheckedAgainstTheRecordedLimits) {
  // The query records the limits only once. Running it before the cases keeps a later first query
  // from overwriting the limits that they plant.
  ASSERT_TRUE(TGLSLObject::DoesHardwareSupportGLSL());
  WriteVertexShader("Three", "varying vec3 a;\nvarying vec3 b;\nvarying vec3 c;\n"
                             "void main() { gl_Position = ftransform(); a = b = c = vec3(1.0); }\n");
  WriteFragmentShader("Three", "varying vec3 a;\nvarying vec3 b;\nvarying vec3 c;\n"
                               "void main() { gl_FragColor = vec4(a + b + c, 1.0); }\n");
  WriteVertexShader("Fetch", "uniform sampler2D heights;\n"
                             "void main() { gl_Position = ftransform() + texture2D(heights, vec2(0.5)); }\n");

  const SInt32 savedVaryings = TGLSLObject::sMaxVaryingFloats;
  const SInt32 savedVertexUnits = TGLSLObject::sMaxVertexTextureImageUnits;
  struct Case {
    const char* vertex;
    const char* fragment;
    SInt32 maxVaryings, maxVertexUnits;
    bool validated;
  };
  // Each need is tried exactly at the limit and one below it. Three varyings pass at 3 and fail at
  // 2, and one vertex sampler passes at 1 and fails at 0.
  const Case cases[] = {
      {"Three", "Three", 3, savedVertexUnits, true},   // 3 varyings each side count 3, not 6
      {"Three", "Three", 2, savedVertexUnits, false},
      {"Fetch", "Colour", savedVaryings, 1, true},
      {"Fetch", "Colour", savedVaryings, 0, false},    // hardware without vertex texturing
  };
  for (const Case& c : cases) {
    TGLSLObject::sMaxVaryingFloats = c.maxVaryings;
    TGLSLObject::sMaxVertexTextureImageUnits = c.maxVertexUnits;
    TGLSLProgram program;
    program.Init(c.vertex, c.fragment);
    // The limits do not stop the link. A program that is too complex is linked but not validated,
    // and that alone makes it unusable.
    EXPECT_TRUE(program.fLinked) << c.vertex << ": " << ReadShaderLog();
    EXPECT_EQ(program.fValidated, c.validated) << c.vertex << " " << c.maxVaryings << " " << c.maxVertexUnits;
    EXPECT_EQ(program.IsUsable(), c.validated);
    if (!c.validated) {
      EXPECT_EQ(program.fStatus, "This shader is too complex for the graphics card!");
      EXPECT_FALSE(program.Activate());
      EXPECT_EQ(CurrentProgram(), 0);
    }
  }
  // The limits are static, so the planted ones would otherwise decide the validation of programs
  // in later tests.
  TGLSLObject::sMaxVaryingFloats = savedVaryings;
  TGLSLObject::sMaxVertexTextureImageUnits = savedVertexUnits;
}

TEST_F(ProgramTest, UnknownUniformsAreReportedAndSetNothing) {
  auto program = Make();
  ASSERT_TRUE(program->Activate());
  // Building and activating may have written to the log, so it is emptied here and holds only what
  // the lookups add.
  TGLSLObject::ClearLog();
  EXPECT_EQ(program->GetUniformVariableLocation("uNothing"), -1);
  EXPECT_EQ(program->fStatus, "No such uniform variable named: uNothing");
  program->SetUniformVariable("uNothing", 1.0f);
  // GL ignores a uniform set at location -1 without raising an error, so a misspelt name has no
  // effect on the drawing.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(ReadShaderLog(), "") << "an unknown uniform is not logged";
  EXPECT_GE(program->GetUniformVariableLocation("uColour"), 0);
  // A lookup that succeeds replaces the earlier failure text, so the status speaks of the latest
  // call only.
  EXPECT_EQ(program->fStatus, "OK");
  program->Deactivate();
}

TEST_F(ProgramTest, SamplersAreBoundToTheirUnit) {
  WriteFragmentShader("Textured", "uniform sampler2D uImage;\n"
                                  "void main() { gl_FragColor = texture2D(uImage, vec2(0.5)); }\n");
  auto program = Make("Textured");
  ASSERT_TRUE(program->Activate()) << ReadShaderLog();
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, texture);
  const UInt8 green[4] = {0, 255, 0, 255};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
  // The texture is unbound from unit 2 and unit 0 is made active, so the checks below pass only if
  // SetUniformSampler2D selects the unit, binds the texture and sets the uniform itself.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);

  program->SetUniformSampler2D("uImage", 2, texture);
  GLint active = 0, bound = 0, unit = -1;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetUniformivARB(program->fHandle, program->GetUniformVariableLocation("uImage"), &unit);
  EXPECT_EQ(active, GL_TEXTURE2);
  EXPECT_EQ(GLuint(bound), texture);
  EXPECT_EQ(unit, 2);
  DrawQuad(0, 0, 10, 10);
  program->Deactivate();
  // SetUniformSampler2D leaves its unit active, so unit 0 is selected again for later texture
  // calls.
  glActiveTexture(GL_TEXTURE0);
  const rendertest::RGBA c = rendertest::Pixels(kWidth, kHeight).At(5, 5);
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.r, 0);
  glDeleteTextures(1, &texture);
}

TEST_F(ProgramTest, AttributesMustBeDeclaredAfterEveryLink) {
  WriteVertexShader("Sized", "attribute float size;\nattribute vec3 tint;\nvarying vec3 vTint;\n"
                             "void main() { gl_Position = ftransform(); gl_PointSize = size; vTint = tint; }\n");
  WriteFragmentShader("Sized", "varying vec3 vTint;\nvoid main() { gl_FragColor = vec4(vTint, 1.0); }\n");
  TGLSLProgram program;
  ASSERT_TRUE(program.Init("Sized", "Sized")) << ReadShaderLog();

  TGLSLObject::ClearLog();
  // A status goes only into a log that already exists, so one line has to start the log before the
  // message below can be counted.
  TGLSLObject::LogInfo("start");
  // The name is looked up among the declared attributes, so even one that the shader really uses
  // is refused until it is declared.
  program.SetVertexAttribute("size", 3.0f);  // not declared yet
  EXPECT_EQ(program.fStatus, "'size' not declared. Did you forget to call DeclareVertexAttribute()?");
  EXPECT_EQ(CountInLog("\t'size' not declared."), 1) << ReadShaderLog();

  EXPECT_FALSE(program.DeclareVertexAttribute("missing"));
  EXPECT_EQ(program.fStatus,
            "No such vertex attribute named: 'missing'. Is it actually used in your shader program?");
  EXPECT_TRUE(program.DeclareVertexAttribute("size"));
  EXPECT_TRUE(program.DeclareVertexAttribute("tint"));
  EXPECT_EQ(program.GetVertexAttributeIndexFromMap("tint"), program.GetVertexAttributeLocation("tint"));

  ASSERT_TRUE(program.Activate());
  // A current attribute value holds for the vertices that follow, so setting it once before the
  // quad tints the whole quad.
  program.SetVertexAttribute("tint", TVector3Template<float>{0.0f, 1.0f, 0.0f});
  DrawQuad(0, 0, 16, 16);
  program.Deactivate();
  EXPECT_EQ(rendertest::Pixels(kWidth, kHeight).At(8, 8).g, 255);

  // GL may assign attribute locations anew at a link, so the stored ones are dropped and each
  // attribute has to be declared again.
  ASSERT_TRUE(program.Link());  // a relink forgets the declarations
  EXPECT_EQ(program.GetVertexAttributeIndexFromMap("size"), -1);
}

TEST_F(ProgramTest, ReloadReadsTheSourcesAgain) {
  auto program = Make();
  // The new source ignores the uniform and draws blue, so a blue pixel proves that the changed
  // file was read and is running.
  WriteFragmentShader("Colour", "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n");
  program->Reload();
  EXPECT_EQ(program->fStatus, "Shader reloaded successfully.");
  EXPECT_NE(CountInLog("shader program: \n\tShader reloaded successfully.\n"), 0) << ReadShaderLog();
  ASSERT_TRUE(program->Activate());
  DrawQuad(0, 0, 10, 10);
  program->Deactivate();
  EXPECT_EQ(rendertest::Pixels(kWidth, kHeight).At(5, 5).b, 255);

  WriteFragmentShader("Colour", "void main() { gl_FragColor = ; }\n");
  // There is no falling back to the earlier build: once a reload fails, the program is unusable.
  program->Reload();
  EXPECT_EQ(program->fStatus, "Shader reload failed.");
  EXPECT_FALSE(program->IsUsable());
}

TEST_F(ProgramTest, ActivationSavesTheDrawingStateOnceAndDeactivationRestoresIt) {
  TOpenGLDrawer* drawer = fPane->drawer.get();
  auto program = Make();
  drawer->StateSetLineWidth(3.0f);
  // These switches are set directly in GL and not through the drawer, so they can come back only
  // if Activate reads them from GL.
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POLYGON_STIPPLE);
  glDisable(GL_POINT_SMOOTH);

  ASSERT_TRUE(program->Activate());
  EXPECT_EQ(drawer->fLineWidth, 1.0f);
  for (GLenum capability : {GL_LINE_SMOOTH, GL_LINE_STIPPLE, GL_POINT_SMOOTH, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE}) {
    EXPECT_FALSE(glIsEnabled(capability)) << capability;
  }
  // Switched on while the program is active. Had the second Activate saved the state again,
  // Deactivate would leave point smoothing on instead of off.
  glEnable(GL_POINT_SMOOTH);
  EXPECT_TRUE(program->Activate()) << "a second activation changes nothing";
  EXPECT_TRUE(glIsEnabled(GL_POINT_SMOOTH)) << "and saves nothing again";
  EXPECT_EQ(program->fActivationCount, 1);

  program->Deactivate();
  EXPECT_FALSE(program->IsActive());
  EXPECT_EQ(drawer->fLineWidth, 3.0f);
  // The width is checked both in the drawer's own record and in GL, since one could be restored
  // without the other.
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 3.0f);
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_TRUE(glIsEnabled(GL_POLYGON_STIPPLE));
  EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH)) << "as found at the first activation";
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
  program->Deactivate();  // not active: nothing happens
}

TEST_F(ProgramTest, WithoutACurrentDrawerNothingIsInstalled) {
  auto program = Make();
  gGDI.SetOpenGLDrawer(nullptr);
  EXPECT_FALSE(program->Activate());
  EXPECT_EQ(CurrentProgram(), 0);
  EXPECT_EQ(program->fActivationCount, 0);
  EXPECT_FALSE(std::ifstream(StateFilePath()).good()) << "the guard did not run";

  gGDI.SetOpenGLDrawer(fPane->drawer.get());
  glEnable(GL_LINE_SMOOTH);
  ASSERT_TRUE(program->Activate());
  // The drawer is taken away while the program is active. Deactivate still uninstalls the program,
  // but line smoothing, on before activation, stays off because nothing is restored.
  gGDI.SetOpenGLDrawer(nullptr);
  program->Deactivate();  // uninstalls, restores nothing
  EXPECT_EQ(CurrentProgram(), 0);
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  gGDI.SetOpenGLDrawer(fPane->drawer.get());
}

// ---- Usability test

TEST_F(ProgramTest, TheTestFallsDueAtTheFifthActivation) {
  auto program = Make();
  for (int activation = 1; activation <= 6; ++activation) {
    ASSERT_TRUE(program->Activate());
    program->Deactivate();
    EXPECT_EQ(program->fActivationCount, activation);
    // For the first four activations IsTested answers true although no test has run, so no test is
    // asked for yet. From the fifth on it answers false until a result is set, and the program can
    // still be activated meanwhile.
    EXPECT_EQ(program->IsTested(), activation < 5) << "after activation " << activation;
  }
  program->SetTested(true, 0.01);
  EXPECT_TRUE(program->IsTested());
  EXPECT_TRUE(program->IsUsable());
  ASSERT_TRUE(program->Activate());
  program->Deactivate();
  EXPECT_EQ(program->fActivationCount, 6) << "a tested program counts no more";
}

TEST_F(ProgramTest, ATestResultDecidesUsabilityAndIsRecordedInTheStateFile) {
  struct Case {
    bool passed;
    double seconds;
    bool usable;
  };
  // Passing takes both a good result and a time below 0.05 seconds: 0.049 is usable, 0.05 is not,
  // and a failed test is not rescued by a time of 0.
  const Case cases[] = {{true, 0.05, false}, {true, 0.049, true}, {false, 0.0, false}, {true, 0.0, true}};
  for (const Case& c : cases) {
    // Planting the opposite result creates the file, without which nothing is recorded, and
    // ensures that the value read below was written by SetTested.
    WriteStateFile({{"Colour_TestPassed", !c.passed}});
    auto program = Make();
    program->SetTested(c.passed, c.seconds);
    EXPECT_TRUE(program->fTested);
    EXPECT_EQ(program->fUsable, c.usable) << c.passed << " " << c.seconds;
    EXPECT_EQ(program->IsUsable(), c.usable);
    EXPECT_EQ(program->fTestValue, c.seconds);
    auto list = ReadStateFile();
    ASSERT_NE(list, nullptr);
    bool passed = !c.passed;
    EXPECT_TRUE(StoredBoolean(list.get(), "Colour_TestPassed", passed));
    EXPECT_EQ(passed, c.passed);
    double seconds = -1;
    EXPECT_TRUE(list->GetDouble(LStr255("Colour_TestSeconds"), seconds));
    EXPECT_DOUBLE_EQ(seconds, c.seconds);
    bool retired = true;
    // A passed test stores this entry as false, while a failed one leaves it out. It turns true
    // only when a usable program is destroyed, so a run that breaks off before that leaves false
    // behind.
    EXPECT_EQ(StoredBoolean(list.get(), "Colour_RetiredUsable", retired), c.passed);
    if (c.passed) {
      EXPECT_FALSE(retired);
    }
    // Destroying a usable program records it.
    program.reset();
    list = ReadStateFile();
    retired = false;
    StoredBoolean(list.get(), "Colour_RetiredUsable", retired);
    // A pass at 0.05 seconds is not usable, so its entry stays false after destruction, whereas
    // the pass at 0.049 ends as true.
    EXPECT_EQ(retired, c.usable);
  }
}

TEST_F(ProgramTest, WithoutAStateFileATestResultIsKeptOnlyInTheProgram) {
  auto program = Make();
  program->SetTested(true, 0.01);
  EXPECT_TRUE(program->IsUsable());
  // A test result goes only into a state file that exists; SetTested does not create one.
  EXPECT_FALSE(std::ifstream(StateFilePath()).good());
}

TEST_F(ProgramTest, DisableMakesTheProgramUnusable) {
  auto program = Make();
  program->Disable();
  EXPECT_TRUE(program->IsTested());
  EXPECT_FALSE(program->IsUsable());
  EXPECT_FALSE(program->fTestPassed);
  // Disabling is stored as a failed test of 1.0 seconds, far above the limit of 0.05, so neither
  // the result nor the time can let the program through.
  EXPECT_EQ(program->fTestValue, 1.0);
}

TEST_F(ProgramTest, SamplingFindsWhetherTheDrawingChangedAPixel) {
  TOpenGLDrawer* drawer = fPane->drawer.get();
  auto program = Make();
  std::vector<TShaderTestScreenPoint> points;
  const VRect rect(10, 20, 30, 50);
  // With false the call chooses the points and reads their colours before the drawing, so it
  // reports no change. The calls with true read the same points again and compare.
  EXPECT_FALSE(program->TestScreenPoints(drawer, rect, points, false));
  ASSERT_EQ(points.size(), 50u);
  for (const TShaderTestScreenPoint& p : points) {
    EXPECT_GE(p.fHorizontal, 20);
    EXPECT_LE(p.fHorizontal, 50);
    EXPECT_GE(p.fVertical, 10);
    EXPECT_LE(p.fVertical, 30);
    EXPECT_EQ(p.fExpected.red, 0.0f);
    EXPECT_EQ(p.fExpected.alpha, 1.0f);
  }
  EXPECT_FALSE(program->TestScreenPoints(drawer, rect, points, true)) << "nothing drawn yet";

  ASSERT_TRUE(program->Activate());
  program->SetUniformVariable("uColour", TVector3Template<float>{1.0f, 1.0f, 1.0f});
  // Sample points may lie on column 50 and row 30 themselves, while the quad leaves out its far
  // edges, so it is drawn to 51 and 31 to cover all of them.
  DrawQuad(20, 10, 51, 31);
  program->Deactivate();
  EXPECT_TRUE(program->TestScreenPoints(drawer, rect, points, true));
  EXPECT_EQ(points.front().fRead.red, 1.0f) << "the first point already differs";
}

TEST_F(ProgramTest, SamplingAnEmptyRectangleSamplesItsCorner) {
  auto program = Make();
  // The vector starts with three entries to show that it is refilled to 50 points and not added
  // to.
  std::vector<TShaderTestScreenPoint> points(3);
  program->TestScreenPoints(fPane->drawer.get(), VRect(7, 9, 7, 9), points, false);
  ASSERT_EQ(points.size(), 50u);
  for (const TShaderTestScreenPoint& p : points) {
    EXPECT_EQ(p.fVertical, 7);
    EXPECT_EQ(p.fHorizontal, 9);
  }
}

// ---- Crash guard

TEST_F(ProgramTest, TheFirstInstallationIsRecordedBeforeAndAfter) {
  auto program = Make();
  ASSERT_TRUE(program->Activate());
  program->Deactivate();
  auto list = ReadStateFile();
  ASSERT_NE(list, nullptr) << "the first guarded installation creates the state file";
  // Startup marks that an installation was begun and Shutdown that it returned. A crash in between
  // leaves Shutdown false, which is what the scan looks for.
  bool started = false, cameBack = false;
  EXPECT_TRUE(StoredBoolean(list.get(), "Colour_Startup", started));
  EXPECT_TRUE(StoredBoolean(list.get(), "Colour_Shutdown", cameBack));
  EXPECT_TRUE(started);
  EXPECT_TRUE(cameBack);
  EXPECT_FALSE(TGLSLProgram::ScanForShadersNotShutdown());

  // A program installed before in a finished run is guarded again, and comes back again.
  auto again = Make();
  // The completed record from the first program does not block the second one, and Shutdown has to
  // be true again after its own installation.
  ASSERT_TRUE(again->Activate());
  again->Deactivate();
  list = ReadStateFile();
  StoredBoolean(list.get(), "Colour_Shutdown", cameBack);
  EXPECT_TRUE(cameBack);
}

TEST_F(ProgramTest, AProgramWhoseInstallationNeverCameBackIsRefusedNextRun) {
  // What a run that crashed inside the driver's installation leaves behind.
  WriteStateFile({{"Colour_Startup", true}, {"Colour_Shutdown", false}, {"Other_Startup", true},
                  {"Other_Shutdown", true}});
  TOpenGLDrawer* drawer = fPane->drawer.get();
  // The width of 2 and the smoothing both differ from what an activation sets, so a refusal that
  // left its changes behind would show below.
  drawer->StateSetLineWidth(2.0f);
  glEnable(GL_LINE_SMOOTH);

  auto program = Make();
  // The program is still usable here although the file already holds the bad record, because the
  // record is consulted at installation and not while building.
  ASSERT_TRUE(program->IsUsable());
  EXPECT_FALSE(program->Activate());
  EXPECT_EQ(CurrentProgram(), 0);
  EXPECT_FALSE(program->IsActive());
  EXPECT_FALSE(program->IsUsable());
  EXPECT_TRUE(program->IsTested());
  EXPECT_FALSE(program->fTestPassed);
  // A refused activation is not counted.
  EXPECT_EQ(program->fActivationCount, 0);
  // The refused activation leaves the drawing state as it found it.
  EXPECT_EQ(drawer->fLineWidth, 2.0f);
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  // The record is left for the start-up scan.
  auto list = ReadStateFile();
  bool cameBack = true;
  StoredBoolean(list.get(), "Colour_Shutdown", cameBack);
  EXPECT_FALSE(cameBack);
  EXPECT_TRUE(TGLSLProgram::ScanForShadersNotShutdown());

  // The user chooses to try every program again.
  TGLSLProgram::MarkAllShadersAsShutdown();
  EXPECT_FALSE(TGLSLProgram::ScanForShadersNotShutdown());
  list = ReadStateFile();
  StoredBoolean(list.get(), "Colour_Shutdown", cameBack);
  EXPECT_TRUE(cameBack);
  // A new program is made because the refused one holds its failed test in its own fields, which
  // marking the records does not change.
  auto nextRun = Make();
  EXPECT_TRUE(nextRun->Activate());
  nextRun->Deactivate();
}

TEST_F(ProgramTest, TheStartUpScanLooksOnlyAtShutdownRecords) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, bool>> entries;
    bool unfinished;
  };
  const Case cases[] = {
      {"only a bare suffix", {{"_Shutdown", false}}, false},
      {"an unfinished record", {{"Sky_Startup", true}, {"Sky_Shutdown", false}}, true},
      {"finished records", {{"Sky_Shutdown", true}, {"Grass_Shutdown", true}}, false},
      {"other keys are not read", {{"Sky_Startup", false}, {"Sky_TestPassed", false}}, false},
      {"one of several", {{"Grass_Shutdown", true}, {"Planet_Shutdown", false}}, true},
  };
  // After marking, each case has to scan as finished, including those that had nothing unfinished
  // before. The bare suffix never counts, as it has no program name in front.
  for (const Case& c : cases) {
    TValueList list(1, 2);
    for (const auto& [name, value] : c.entries) list.SetBoolean(LStr255(name), value, 0);
    LFile file(StateFilePath(), LFile::kCreateFile);
    list.WriteToFile(file);
    EXPECT_EQ(TGLSLProgram::ScanForShadersNotShutdown(), c.unfinished) << c.what;
    TGLSLProgram::MarkAllShadersAsShutdown();
    EXPECT_FALSE(TGLSLProgram::ScanForShadersNotShutdown()) << c.what;
  }
  glsltest::DeleteStateFile();
  EXPECT_FALSE(TGLSLProgram::ScanForShadersNotShutdown()) << "no state file";
  TGLSLProgram::MarkAllShadersAsShutdown();
  EXPECT_FALSE(std::ifstream(StateFilePath()).good()) << "marking creates no file";
}

TEST_F(ProgramTest, AnUnreadableStateFileSkipsTheInstallationOnce) {
  {
    // A value list whose entry has no name: the reader refuses the whole file.
    std::ofstream out(StateFilePath(), std::ios::trunc);
    out << "<CorvantisValueList>\r<Entry value=\"Yes\">\r</CorvantisValueList>\r";
  }
  auto program = Make();
  // The guard cannot record an installation in a file it cannot read, so this one is skipped.
  // Unlike a refusal it is counted and leaves the program usable, and the next activation goes
  // ahead without the guard.
  EXPECT_FALSE(program->Activate());
  EXPECT_EQ(CurrentProgram(), 0);
  EXPECT_EQ(program->fActivationCount, 1);
  EXPECT_TRUE(program->IsUsable()) << "not refused, only skipped";
  EXPECT_TRUE(program->Activate()) << "the next activation installs without the guard";
  EXPECT_EQ(CurrentProgram(), GLint(program->fHandle));
  program->Deactivate();
  // A file that cannot be read counts as having no unfinished record.
  EXPECT_FALSE(TGLSLProgram::ScanForShadersNotShutdown());
}

TEST_F(ProgramTest, TheRenderMachineEditionNeverTouchesTheStateFile) {
  TProduct::SetProduct(new LumenvaultProduct);
  // With any other product this record would get the program refused. Activation succeeding shows
  // that the file is not read, and comparing its contents afterwards shows that it is not written.
  WriteStateFile({{"Colour_Startup", true}, {"Colour_Shutdown", false}});
  std::string before;
  {
    std::ifstream in(StateFilePath());
    // With a zero character as the delimiter, getline takes the whole text of the file, line ends
    // included.
    std::getline(in, before, '\0');
  }
  {
    // The inner block destroys the program before the file is read again, because destroying a
    // usable program would normally write a record as well.
    auto program = Make();
    EXPECT_TRUE(program->Activate()) << "installed without the guard";
    program->Deactivate();
    program->SetTested(true, 0.0);
    EXPECT_FALSE(TGLSLProgram::ScanForShadersNotShutdown());
    TGLSLProgram::MarkAllShadersAsShutdown();
  }
  std::string after;
  {
    std::ifstream in(StateFilePath());
    std::getline(in, after, '\0');
  }
  EXPECT_EQ(after, before);
  glsltest::DeleteStateFile();
  {
    auto program = Make();
    EXPECT_TRUE(program->Activate());
    program->Deactivate();
  }
  EXPECT_FALSE(std::ifstream(StateFilePath()).good()) << "no state file is created";
  // The product is a shared setting, so it is taken back here; otherwise later tests would run
  // without the guard and without records.
  TProduct::SetProduct(nullptr);
}

}  // namespace
