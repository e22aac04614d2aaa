// Shaders: finding and reading their sources, counting the resources they declare, and
// compiling them.

#include "render/TGLSLShader.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "GLSLTestFixture.h"
#include "tests/support/BuildFolders.h"

using glsltest::CountInLog;
using glsltest::GLSLTest;
using glsltest::ReadShaderLog;

namespace {

// Exercises TGLSLShader against a live GL context. Constructing a shader from a type and a base
// name already looks for the source and, if it loads, compiles it, so files and environment must
// be in place beforehand and the tests then read the outcome from fSource, fCompiled, fStatus and
// the shared log. Tests of the declaration counter instead name a file that does not exist, put
// their own text in fSource and call the parser directly. This constant is the text that each
// line-end variant must be reduced to.
constexpr const char* kSimpleFragment = "void main()\n{\n    gl_FragColor = vec4(1.0);\n}\n";

class ShaderTest : public GLSLTest {};

TEST_F(ShaderTest, EveryLineEndConventionReachesGLAsLineFeeds) {
  struct Case {
    const char* name;
    const char* source;
  };
  const Case cases[] = {
      {"UnixEnds", "void main()\n{\n    gl_FragColor = vec4(1.0);\n}\n"},
      {"ClassicMacEnds", "void main()\r{\r    gl_FragColor = vec4(1.0);\r}\r"},
      {"WindowsEnds", "void main()\r\n{\r\n    gl_FragColor = vec4(1.0);\r\n}\r\n"},
      {"MixedEnds", "void main()\r\n{\r    gl_FragColor = vec4(1.0);\n}\r\n"},
  };
  for (const Case& c : cases) {
    WriteFragmentShader(c.name, c.source);
    TGLSLShader shader(GL_FRAGMENT_SHADER_ARB, c.name);
    // An exact match means "\r\n" must become one line feed, not two, and a lone "\r" must become
    // one as well.
    EXPECT_EQ(shader.fSource, kSimpleFragment) << c.name;
    EXPECT_EQ(shader.fFolderPath, "/shaders/fragment") << c.name;
    EXPECT_TRUE(shader.fCompiled) << c.name << ": " << shader.fStatus;
    // What GL holds is what was handed over.
    GLint length = 0;
    glGetObjectParameterivARB(shader.fHandle, GL_OBJECT_SHADER_SOURCE_LENGTH_ARB, &length);
    // The reported length includes the terminating null, so comparing through c_str() drops it.
    // The one-byte minimum lets a zero length compare as an empty string.
    std::string held(std::size_t(length > 0 ? length : 1), '\0');
    glGetShaderSourceARB(shader.fHandle, length, nullptr, held.data());
    EXPECT_EQ(std::string(held.c_str()), kSimpleFragment) << c.name;
  }
}

TEST_F(ShaderTest, ResourceCountsFollowTheDeclarationsNotTheComponents) {
  struct Case {
    const char* what;
    bool vertex;
    const char* source;
    // Expected counts, in the order of the checks below. A sampler in a vertex shader appears
    // under both combinedUnits and vertexUnits.
    SInt32 varyings, combinedUnits, vertexAttributes, vertexUnits, fragmentUniforms;
  };
  // Each declaration adds one whatever its width: two vec3 uniforms give 2, not 6. A fragment
  // sampler is also a uniform, hence 1 in both combinedUnits and fragmentUniforms.
  const Case cases[] = {
      {"uniform sampler with a comment naming the type again", false,
       "uniform sampler2D tex; // a sampler2D here\n", 0, 1, 0, 0, 1},
      {"a commented-out line", false, "// uniform sampler2D tex;\n", 0, 0, 0, 0, 0},
      {"a preprocessor line naming varying", false, "#define varying attribute\n", 0, 0, 0, 0, 0},
      {"a block comment opening the line", false, "/* varying vec4 x; */\n", 0, 0, 0, 0, 0},
      {"the rectangle sampler counts as a sampler", false, "uniform sampler2DRect image;\n", 0, 1, 0, 0, 1},
      {"a four-float varying counts once", false, "varying vec4 colour;\n", 1, 0, 0, 0, 0},
      {"indented declarations", false, "\t  varying vec2 a;\n    uniform float b;\n", 1, 0, 0, 0, 1},
      {"semicolons separate later tokens", false, "uniform vec3 a;uniform vec3 b;\n", 0, 0, 0, 0, 2},
      {"vertex samplers count twice, attributes once", true,
       "attribute float size;\nuniform sampler2D heights;\nvarying vec3 n;\nvarying vec3 l;\n", 2, 1, 1, 1, 0},
      {"vertex uniforms are not counted", true, "uniform float scale;\n", 0, 0, 0, 0, 0},
      {"empty lines are skipped", true, "\n\n\nattribute vec3 a;\n\n", 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    TGLSLShader shader(c.vertex ? GL_VERTEX_SHADER_ARB : GL_FRAGMENT_SHADER_ARB, "NoSuchFile");
    shader.fSource = c.source;
    shader.ParseSourceForMaximums();
    EXPECT_EQ(shader.GetResourceCount(GL_MAX_VARYING_FLOATS_ARB), c.varyings) << c.what;
    EXPECT_EQ(shader.GetResourceCount(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB), c.combinedUnits) << c.what;
    EXPECT_EQ(shader.GetResourceCount(GL_MAX_VERTEX_ATTRIBS_ARB), c.vertexAttributes) << c.what;
    EXPECT_EQ(shader.GetResourceCount(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB), c.vertexUnits) << c.what;
    EXPECT_EQ(shader.GetResourceCount(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB), c.fragmentUniforms) << c.what;
    // Only the limits that apply to the kind of shader are entered.
    EXPECT_EQ(shader.fResourceCounts.count(GL_MAX_VERTEX_ATTRIBS_ARB), c.vertex ? 1u : 0u) << c.what;
    // Zero and absent differ here, which GetResourceCount cannot show. Coming after the reads
    // above, this also fails if reading a count inserts an entry.
    EXPECT_EQ(shader.fResourceCounts.count(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB), c.vertex ? 0u : 1u) << c.what;
  }
}

TEST_F(ShaderTest, AnEmptySourceCountsNothing) {
  TGLSLShader shader(GL_FRAGMENT_SHADER_ARB, "NoSuchFile");
  shader.fSource.clear();
  shader.ParseSourceForMaximums();
  // No entries at all, unlike a source holding just a comment, which still enters its limits with
  // zero counts.
  EXPECT_TRUE(shader.fResourceCounts.empty());
}

TEST_F(ShaderTest, AMissingSourceIsLoggedAndNotCompiled) {
  TGLSLShader shader(GL_FRAGMENT_SHADER_ARB, "Absent");
  EXPECT_FALSE(shader.fCompiled);
  EXPECT_TRUE(shader.fSource.empty());
  EXPECT_FALSE(shader.LoadSource());
  // One message comes from the constructor's attempt and one from the explicit call above.
  EXPECT_EQ(CountInLog("TGLSLShader::LoadSource(): Failed to load file; Absent.frag"), 2) << ReadShaderLog();
  EXPECT_EQ(CountInLog("CompileSource"), 0) << "a shader that did not load is not compiled";
}

TEST_F(ShaderTest, AShaderOfAnotherTypeLoadsNothingAndLogsNothing) {
  TGLSLShader shader(GL_FRAGMENT_SHADER_ARB, "NoSuchFile");
  // The constructor has already logged its own failed load, which would hide whether the next call
  // logs anything.
  TGLSLObject::ClearLog();
  shader.fShaderType = GL_GEOMETRY_SHADER_ARB;
  EXPECT_FALSE(shader.LoadSource());
  EXPECT_EQ(ReadShaderLog(), "");
}

TEST_F(ShaderTest, ABrokenSourceFailsToCompileWithTheCompilersMessageInTheLog) {
  WriteFragmentShader("Broken", "void main()\n{\n    gl_FragColor = vec4(1.0) +;\n}\n");
  TGLSLShader shader(GL_FRAGMENT_SHADER_ARB, "Broken");
  EXPECT_FALSE(shader.fCompiled);
  EXPECT_NE(shader.fStatus, "OK");
  EXPECT_FALSE(shader.fStatus.empty());
  const std::string log = ReadShaderLog();
  EXPECT_NE(log.find("TGLSLShader::LoadSource(): Successfully loaded file; Broken.frag"), std::string::npos) << log;
  EXPECT_NE(log.find("TGLSLShader::CompileSource(): Failed to compile Broken fragment shader."), std::string::npos)
      << log;
  EXPECT_NE(log.find("TGLSLShader::CompileSource(): Status: "), std::string::npos) << log;
  // The compiler's information log, under the shader's header, one tab-indented line each.
  const std::size_t header = log.find("fragment shader; Broken: \n\t");
  // The search below starts at this position, so the test has to stop if the header was not found.
  ASSERT_NE(header, std::string::npos) << log;
  // Just the first line is compared, because the log indents each line and a status of several
  // lines would not appear there verbatim.
  const std::string firstLine = shader.fStatus.substr(0, shader.fStatus.find('\n'));
  // Starting at the header keeps the earlier "Status: " message from satisfying the check.
  EXPECT_NE(log.find("\t" + firstLine + "\n", header), std::string::npos) << log;
}

TEST_F(ShaderTest, TheProgramsOwnShaderSourcesAllCompile) {
  // The data folder as shipped: every source in the checkout's data/shaders.
  const std::string shipped = testsupport::SourceFolder() + "/data";
  // Must precede the constructors below, which look for their sources under this folder; the final
  // 1 replaces a value already set.
  setenv("CORVANTIS_DATA", shipped.c_str(), 1);
  int compiled = 0;
  for (const auto& [folder, type, extension] :
       {std::tuple{"vertex", GL_VERTEX_SHADER_ARB, ".vert"}, std::tuple{"fragment", GL_FRAGMENT_SHADER_ARB, ".frag"}}) {
    const std::filesystem::path path = shipped + "/shaders/" + folder;
    if (!std::filesystem::is_directory(path)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.path().extension() != extension) continue;
      // The constructor takes the name without its extension, which it adds according to the type.
      const std::string name = entry.path().stem().string();
      TGLSLShader shader(type, name.c_str());
      EXPECT_TRUE(shader.fCompiled) << entry.path() << ": " << shader.fStatus;
      ++compiled;
    }
  }
  // Missing folders are skipped above, so without this minimum the test would pass having compiled
  // nothing.
  EXPECT_GE(compiled, 2) << "FixedFunc and PointSize at least";
}

}  // namespace
