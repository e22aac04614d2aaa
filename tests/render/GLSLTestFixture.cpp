/*
 * Prepares the files, the GL state and the clean-up that a GLSL test runs on, and gives tests a
 * way to inspect what shader code left on disk. SetUp fills the scratch folder and empties the log
 * and state file before it opens the pane, so earlier tests leave nothing to count. The free
 * functions work on the same log and state file, and find their paths by asking the program's own
 * classes.
 */
#include "GLSLTestFixture.h"

#include <epoxy/gl.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOstrelGDI.h"
#include "tests/support/BuildFolders.h"

namespace glsltest {

namespace {

// Truncating lets a test rewrite a shader under the same name. The assertion also catches a file
// that could not be opened, but it returns from this helper only, not from the calling test.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

}  // namespace

const char* const kUniformColourFragment =
    "uniform vec3 uColour;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = vec4(uColour, 1.0);\n"
    "}\n";

void GLSLTest::SetUp() {
  std::filesystem::create_directories(fDataFolder + "/shaders/vertex");
  std::filesystem::create_directories(fDataFolder + "/shaders/fragment");
  std::filesystem::copy_file(testsupport::SourceFolder() + "/data/shaders/vertex/FixedFunc.vert",
                             fDataFolder + "/shaders/vertex/FixedFunc.vert");

  TGLSLObject::ClearLog();
  DeleteStateFile();
  fPane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(fPane, nullptr);
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), fPane->drawer.get());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Google Test calls this even when SetUp stopped at a failed assertion, hence the null checks. The
// factory is deleted while the pane still exists, and its pointer is cleared so the next test does
// not find a dead one.
void GLSLTest::TearDown() {
  if (fPane != nullptr && fPane->drawer->GetContext() != nullptr) fPane->drawer->GetContext()->MakeCurrent();
  glUseProgramObjectARB(0);
  delete TGLSLProgramFactory::fInstance;
  TGLSLProgramFactory::fInstance = nullptr;
  if (fPane != nullptr) fPane->drawer->StopDrawing();
  fPane.reset();
}

void GLSLTest::WriteVertexShader(const std::string& name, const std::string& source) {
  WriteText(fDataFolder + "/shaders/vertex/" + name + ".vert", source);
}

void GLSLTest::WriteFragmentShader(const std::string& name, const std::string& source) {
  WriteText(fDataFolder + "/shaders/fragment/" + name + ".frag", source);
}

std::string ReadShaderLog() {
  std::ifstream in(TGLSLObject::GetLogPath());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int CountInLog(const std::string& text) {
  const std::string log = ReadShaderLog();
  int count = 0;
  // Advancing by one character counts overlapping matches: "aa" occurs twice in "aaa".
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

std::string StateFilePath() {
  LFile file;
  if (!TGLSLProgram::LocateShaderStateFile(file)) return {};
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

std::unique_ptr<TValueList> ReadStateFile() {
  LFile file(StateFilePath());
  if (!file.FileOrFolderExists()) return nullptr;
  return std::unique_ptr<TValueList>(TValueList::File2ValueList(file, true));
}

void WriteStateFile(std::initializer_list<std::pair<const char*, bool>> entries) {
  TValueList list(1, 2);
  for (const auto& [name, value] : entries) list.SetBoolean(LStr255(name), value, 0);
  LFile file(StateFilePath(), LFile::kCreateFile);
  list.WriteToFile(file);
}

void DeleteStateFile() {
  const std::string path = StateFilePath();
  if (!path.empty()) std::remove(path.c_str());
}

void DrawQuad(float left, float top, float right, float bottom) {
  glBegin(GL_QUADS);
  // The corners go round the edge; a crossing order would not give a rectangle.
  glVertex2f(left, top);
  glVertex2f(right, top);
  glVertex2f(right, bottom);
  glVertex2f(left, bottom);
  glEnd();
}

}  // namespace glsltest
