#pragma once
// Helpers of the GLSL tests: a scratch data folder of shader sources written by the tests
// (with the program's own FixedFunc vertex shader copied from the source tree), a drawing
// pane with its context current, and the shader log and state file of this run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderTestFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

class TValueList;

namespace glsltest {

class GLSLTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a shader source into the scratch data folder: vertex/<name>.vert or
  // fragment/<name>.frag.
  void WriteVertexShader(const std::string& name, const std::string& source);
  void WriteFragmentShader(const std::string& name, const std::string& source);

  testsupport::ScratchFolder fScratch{"glsl"};
  const std::string fDataFolder = fScratch.String();
  std::unique_ptr<rendertest::DrawingPane> fPane;
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

 private:
  testsupport::ScopedEnv fDataVariable{"CORVANTIS_DATA", fDataFolder};
};

// "Shader.log" of this run ("" when it does not exist).
std::string ReadShaderLog();
// How many times the text occurs in the log.
int CountInLog(const std::string& text);
// The shader state file's path, and the file read as a value list (null when missing).
std::string StateFilePath();
std::unique_ptr<TValueList> ReadStateFile();
// Writes the state file with the booleans given as "name=Yes|No" pairs.
void WriteStateFile(std::initializer_list<std::pair<const char*, bool>> entries);
void DeleteStateFile();

// Fragment shader source that paints every pixel in the uniform colour uColour (RGB, alpha 1).
extern const char* const kUniformColourFragment;
// Fills the rectangle (pane pixels, y down) with one quad in the current GL state.
void DrawQuad(float left, float top, float right, float bottom);

}  // namespace glsltest
