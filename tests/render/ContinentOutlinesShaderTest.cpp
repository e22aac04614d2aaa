// The continent outlines' fragment shader as shipped: it compiles and links with FixedFunc,
// and has every uniform the layer sets.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GLSLTestFixture.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "tests/support/BuildFolders.h"

using glsltest::GLSLTest;

namespace {

// Builds the continent outline programs from the shader sources in the source tree and checks
// which uniforms survive linking. The fixture's helper reads a .frag file, hands its text to the
// base fixture under the same name, then asks the program factory for that name paired with
// FixedFunc. Both tests stop at a null or uninitialised program before looking up any uniform.
class OutlinesShaders : public GLSLTest {
 protected:
  // The program of a fragment shader as shipped in the source tree.
  TGLSLProgram* Shipped(const char* name) {
    std::ifstream in(testsupport::SourceFolder() + "/data/shaders/fragment/" + name + ".frag");
    // An unreadable file gives null, which the tests' first assertion reports.
    if (!in) return nullptr;
    std::stringstream source;
    source << in.rdbuf();
    WriteFragmentShader(name, source.str());
    return TGLSLProgramFactory::Get()->GetInstance("FixedFunc", name);
  }
};

// Both tests walk this list, so a name added here is required of both shaders.
constexpr const char* kEveryEditionsUniforms[] = {
    "uCubeFaceTexture0", "uCubeFaceTexture5", "uOutlineColor",        "uFadeLevel",        "uScreenHeight",
    "uPixelsPerRadian",  "uGeometryCenter",   "uHorizontallyFlipped", "uVerticallyFlipped", "uCoordinateTransformMatrix"};

TEST_F(OutlinesShaders, TheContinentOutlinesShaderLinksWithEveryUniformTheLayerSets) {
  TGLSLProgram* program = Shipped("ContinentOutlines");
  ASSERT_NE(program, nullptr);
  ASSERT_TRUE(program->IsInitialised());
  // GL gives -1 for a uniform that is declared but unused, so that fails too.
  for (const char* name : kEveryEditionsUniforms) EXPECT_GE(program->GetUniformVariableLocation(name), 0) << name;
}

TEST_F(OutlinesShaders, TheDomeEditionsOutlinesShaderAlsoHasTheFisheyeTerms) {
  TGLSLProgram* program = Shipped("ContinentOutlinesDome");
  ASSERT_NE(program, nullptr);
  ASSERT_TRUE(program->IsInitialised());
  for (const char* name : kEveryEditionsUniforms) EXPECT_GE(program->GetUniformVariableLocation(name), 0) << name;
  for (const char* name : {"uZAtEdge", "uZEdgeInverse", "uZoomedInLensEffectFactor", "uAngularFishEyeEffectScale",
                           "uAngularInverseCorrection"})
    EXPECT_GE(program->GetUniformVariableLocation(name), 0) << name;
}

}  // namespace
