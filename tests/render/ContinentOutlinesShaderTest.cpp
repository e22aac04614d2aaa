// The continent outlines' fragment shader as shipped: it compiles and links with FixedFunc,
// and has every uniform the layer sets.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GLSLTestFixture.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"

using glsltest::GLSLTest;

namespace {

TEST_F(GLSLTest, TheContinentOutlinesShaderLinksWithEveryUniformTheLayerSets) {
  std::ifstream in(std::string(CORVANTIS_SOURCE_DIR) + "/data/shaders/fragment/ContinentOutlines.frag");
  ASSERT_TRUE(in);
  std::stringstream source;
  source << in.rdbuf();
  WriteFragmentShader("ContinentOutlines", source.str().c_str());
  TGLSLProgram* program = TGLSLProgramFactory::Get()->GetInstance("FixedFunc", "ContinentOutlines");
  ASSERT_NE(program, nullptr);
  ASSERT_TRUE(program->IsInitialised());
  for (const char* name : {"uCubeFaceTexture0", "uCubeFaceTexture5", "uOutlineColor", "uFadeLevel", "uScreenHeight",
                           "uPixelsPerRadian", "uGeometryCenter", "uHorizontallyFlipped", "uVerticallyFlipped",
                           "uCoordinateTransformMatrix"})
    EXPECT_GE(program->GetUniformVariableLocation(name), 0) << name;
}

}  // namespace
