// The program factory: one program per pair of shader names per run.

#include "render/TGLSLProgramFactory.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "GLSLTestFixture.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLShader.h"

using glsltest::CountInLog;
using glsltest::GLSLTest;
using glsltest::kUniformColourFragment;
using glsltest::ReadShaderLog;

namespace {

// Checks the factory that keeps one program for each pair of vertex and fragment shader names.
// GetInstance builds a program on the first request and hands out the same pointer afterwards,
// even if the build failed, until the pair is removed or the factory is deleted. The fixture
// writes the shader sources beforehand because a build reads them from files. Counting load and
// compile lines in the shader log tells a new build from a cached answer.
class ProgramFactoryTest : public GLSLTest {
 protected:
  void SetUp() override {
    GLSLTest::SetUp();
    WriteFragmentShader("Sky", kUniformColourFragment);
    WriteFragmentShader("AllSkyRes0", kUniformColourFragment);
    WriteVertexShader("Grass", "void main() { gl_Position = ftransform(); }\n");
    WriteFragmentShader("Grass", kUniformColourFragment);
  }
};

TEST_F(ProgramFactoryTest, TheFactoryIsCreatedOnFirstUse) {
  // fInstance is static, so this holds only if no factory is left over from an earlier test.
  EXPECT_EQ(TGLSLProgramFactory::fInstance, nullptr);
  TGLSLProgramFactory* factory = TGLSLProgramFactory::Get();
  EXPECT_NE(factory, nullptr);
  EXPECT_EQ(TGLSLProgramFactory::fInstance, factory);
  EXPECT_EQ(TGLSLProgramFactory::Get(), factory);
}

TEST_F(ProgramFactoryTest, APairIsBuiltOnceAndHandedOutAgain) {
  TGLSLProgramFactory* factory = TGLSLProgramFactory::Get();
  TGLSLProgram* sky = factory->GetInstance("FixedFunc", "Sky");
  ASSERT_NE(sky, nullptr);
  EXPECT_TRUE(sky->IsUsable()) << ReadShaderLog();
  EXPECT_EQ(factory->GetInstance("FixedFunc", "Sky"), sky);
  EXPECT_EQ(CountInLog("Successfully loaded file; Sky.frag"), 1) << "sources are read once a run";
  EXPECT_EQ(CountInLog("Successfully compiled Sky fragment shader."), 1);

  // Another fragment shader with the same vertex shader is another program with a vertex
  // shader object of its own.
  TGLSLProgram* allSky = factory->GetInstance("FixedFunc", "AllSkyRes0");
  EXPECT_NE(allSky, sky);
  EXPECT_EQ(allSky->GetName(), "AllSkyRes0");
  // Programs are shared by pair, not by shader: the two vertex handles differ although the name is
  // the same, and FixedFunc.vert is loaded twice, once for each program.
  EXPECT_NE(allSky->GetShader(true)->fHandle, sky->GetShader(true)->fHandle);
  EXPECT_EQ(CountInLog("Successfully loaded file; FixedFunc.vert"), 2);
}

TEST_F(ProgramFactoryTest, TheOneNameFormIsThePairOfThatName) {
  TGLSLProgramFactory* factory = TGLSLProgramFactory::Get();
  TGLSLProgram* grass = factory->GetInstance("Grass");
  // Asking for the pair gives the program built under the single name, so both forms lead to the
  // same entry.
  EXPECT_EQ(factory->GetInstance("Grass", "Grass"), grass);
  EXPECT_TRUE(grass->IsUsable()) << ReadShaderLog();

  factory->RemoveInstance("Grass");
  EXPECT_FALSE(factory->HasInstance("Grass", "Grass"));
  TGLSLProgram* rebuilt = factory->GetInstance("Grass");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->IsUsable());
  // The log counts show the rebuild, not a comparison with the old pointer, since a new object may
  // be given the address of a freed one.
  EXPECT_EQ(CountInLog("Successfully loaded file; Grass.frag"), 2) << "removed programs are built anew";
  EXPECT_EQ(CountInLog("Successfully compiled Grass fragment shader."), 2);
  factory->RemoveInstance("NeverAsked");  // nothing to remove
  factory->RemoveInstance("FixedFunc", "NeverAsked");
}

TEST_F(ProgramFactoryTest, AProgramThatFailedStaysCachedAndIsNotTriedAgain) {
  TGLSLProgramFactory* factory = TGLSLProgramFactory::Get();
  TGLSLProgram* missing = factory->GetInstance("FixedFunc", "NoSuchShader");
  // A failed build still gives a non-null program, so callers have to ask IsUsable or Activate
  // instead of testing the pointer.
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->IsUsable());
  EXPECT_FALSE(missing->Activate());
  EXPECT_EQ(factory->GetInstance("FixedFunc", "NoSuchShader"), missing);
  // Two requests leave a single failure in the log, so the second did not go back to the file.
  EXPECT_EQ(CountInLog("Failed to load file; NoSuchShader.frag"), 1) << ReadShaderLog();

  WriteFragmentShader("Broken", "void main() { gl_FragColor = vec4(1.0) + ; }\n");
  TGLSLProgram* broken = factory->GetInstance("FixedFunc", "Broken");
  EXPECT_FALSE(broken->IsUsable());
  EXPECT_EQ(factory->GetInstance("FixedFunc", "Broken"), broken);
  // A compile failure is cached in the same way as a missing file: the source is compiled once for
  // two requests.
  EXPECT_EQ(CountInLog("Failed to compile Broken fragment shader."), 1);
}

TEST_F(ProgramFactoryTest, AVertexShaderAloneIsCachedUnderAnEmptyFragmentName) {
  WriteVertexShader("PointSize", "attribute float pointSize;\n"
                                 "void main() { gl_Position = ftransform(); gl_PointSize = pointSize; }\n");
  TGLSLProgramFactory* factory = TGLSLProgramFactory::Get();
  // A null fragment name is a valid part of the key. The request builds a program with one shader,
  // and both the repeated request and HasInstance find it under the same null.
  TGLSLProgram* points = factory->GetInstance("PointSize", nullptr);
  EXPECT_EQ(points->GetName(), "PointSize");
  EXPECT_EQ(points->fShaders.size(), 1u);
  EXPECT_EQ(factory->GetInstance("PointSize", nullptr), points);
  EXPECT_TRUE(factory->HasInstance("PointSize", nullptr));
  EXPECT_TRUE(points->IsUsable()) << ReadShaderLog();
}

TEST_F(ProgramFactoryTest, DeletingTheFactoryDeletesItsPrograms) {
  TGLSLProgramFactory* factory = TGLSLProgramFactory::Get();
  TGLSLProgram* sky = factory->GetInstance("FixedFunc", "Sky");
  // The handle is copied first because the program is freed together with the factory and must not
  // be read afterwards.
  const UInt32 handle = sky->fHandle;
  ASSERT_NE(handle, 0u);
  delete factory;
  // The static pointer has to be cleared as well, or the next Get would hand out a deleted
  // factory.
  EXPECT_EQ(TGLSLProgramFactory::fInstance, nullptr);
  // This test never activates the program, so GL can delete it at once. A program in use would
  // only be marked for deletion and glIsProgram would still answer true.
  EXPECT_FALSE(glIsProgram(handle)) << "the program object is gone";
}

}  // namespace
