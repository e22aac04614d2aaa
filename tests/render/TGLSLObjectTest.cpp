// The capability test and the shader log.

#include "render/TGLSLObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "GLSLTestFixture.h"

using glsltest::GLSLTest;
using glsltest::ReadShaderLog;

namespace {

// Checks the query for shader support and the shader log. The query asks GL once, keeps the answer
// and the limits in static members, and answers from them afterwards. LogInfo adds dated entries
// to a file of bounded size, LogStatus adds an object's status only if that file exists, and
// ClearLog deletes it. The statics and the log outlive a single object, so tests reset them where
// they need a known start.
class GLSLObjectTest : public GLSLTest {};

TEST_F(GLSLObjectTest, TheCapabilityTestFindsGLSLAndRecordsTheLimitsOnce) {
  // Mesa's llvmpipe offers the ARB shader objects, the vertex and fragment shaders, and the
  // ARB assembly programs whose limits are read as well. The test runs afresh: another test
  // of this process may have run it already, and then it would answer without logging.
  TGLSLObject::sGLSLSupportQueried = false;
  ASSERT_TRUE(TGLSLObject::DoesHardwareSupportGLSL()) << ReadShaderLog();
  EXPECT_TRUE(TGLSLObject::sDriverSupportsGLSL);
  EXPECT_TRUE(TGLSLObject::sHardwareShadingSupported);
  EXPECT_TRUE(TGLSLObject::sGLSLInitialized);
  // A limit left at zero was never read. The vertex texture units are not in this list, since
  // hardware without vertex texturing has none and zero is then a valid answer.
  for (SInt32 limit : {TGLSLObject::sMaxCombinedTextureImageUnits, TGLSLObject::sMaxFragmentUniformComponents,
                       TGLSLObject::sMaxTextureCoords, TGLSLObject::sMaxTextureImageUnits, TGLSLObject::sMaxTextureUnits,
                       TGLSLObject::sMaxVaryingFloats, TGLSLObject::sMaxVertexAttribs,
                       TGLSLObject::sMaxVertexUniformComponents, TGLSLObject::sMaxProgramInstructions,
                       TGLSLObject::sMaxAluInstructions, TGLSLObject::sMaxTextureIndirections}) {
    EXPECT_GT(limit, 0);
  }
  const std::string log = ReadShaderLog();
  for (const char* line : {"TGLSLObject::DoesHardwareSupportGLSL(): Graphics card manufacturer: ",
                           "TGLSLObject::DoesHardwareSupportGLSL(): Hardware supports shading.\n\n",
                           "TGLSLObject::DoesHardwareSupportGLSL(): GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS: ",
                           "TGLSLObject::DoesHardwareSupportGLSL(): GL_MAX_PROGRAM_NATIVE_TEX_INDIRECTIONS_ARB: ",
                           "TGLSLObject::DoesHardwareSupportGLSL(): Driver supports OpenGL Shading Language."}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // A second call answers from what the first recorded and logs nothing.
  TGLSLObject::ClearLog();
  EXPECT_TRUE(TGLSLObject::DoesHardwareSupportGLSL());
  EXPECT_EQ(ReadShaderLog(), "");
}

TEST_F(GLSLObjectTest, EveryLogEntryBeginsWithTheLocalDateAndTime) {
  TGLSLObject::LogInfo("%s::%s(): %d", "TGLSLObject", "Check", 42);
  // strftime's "%x %X" in the C locale: mm/dd/yy hh:mm:ss.
  const std::regex entry(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d: TGLSLObject::Check\(\): 42\n)");
  // regex_match has to fit the whole log, so a second entry or anything before the date fails the
  // test as well.
  EXPECT_TRUE(std::regex_match(ReadShaderLog(), entry)) << ReadShaderLog();
}

TEST_F(GLSLObjectTest, LongMessagesAreCutTo510Characters) {
  const std::string longText(2000, 'x');
  TGLSLObject::LogInfo("%s", longText.c_str());
  const std::string log = ReadShaderLog();
  const std::size_t colon = log.find(": ");
  ASSERT_NE(colon, std::string::npos);
  // The colons inside the time are followed by digits, so the first colon with a space ends the
  // date and time. Taking off everything up to there, the two separator characters and the closing
  // newline leaves the message: 510 of the 2000 characters.
  EXPECT_EQ(log.size() - (colon + 2) - 1, 510u);
}

TEST_F(GLSLObjectTest, TheLogLivesInTheStateFolderAndStopsGrowingAtItsBound) {
  EXPECT_EQ(TGLSLObject::GetLogPath(), std::string(std::getenv("XDG_STATE_HOME")) + "/corvantis/Shader.log");
  const std::string message(500, 'm');
  // Each message has 505 characters before its date is added, so 2500 of them make over 1.26
  // million, well past the bound of 1,048,576.
  for (int i = 0; i < 2500; ++i) TGLSLObject::LogInfo("%04d %s", i, message.c_str());
  const std::string log = ReadShaderLog();
  EXPECT_LE(log.size(), 1024u * 1024u);
  EXPECT_GT(log.size(), 1000u * 1024u) << "filled up to the bound";
  EXPECT_NE(log.find(": 0000 m"), std::string::npos) << "the first lines are kept";
  const std::size_t cut = log.find("The log was cut here");
  ASSERT_NE(cut, std::string::npos);
  // The first newline after the cut message is the log's last character, so the remaining LogInfo
  // calls added nothing behind it.
  EXPECT_EQ(log.find('\n', cut), log.size() - 1) << "the cut line is the last";
  // Deleting the full log makes room again, so the next entry is accepted.
  TGLSLObject::ClearLog();
  TGLSLObject::LogInfo("after the next start");
  EXPECT_NE(ReadShaderLog().find("after the next start"), std::string::npos);
}

TEST_F(GLSLObjectTest, TheStatusIsLoggedOnlyIntoAnExistingLogAndClearLogDeletesIt) {
  struct Probe : TGLSLObject {};
  Probe probe;
  probe.fStatus = "first line\n\nsecond line\n";
  TGLSLObject::ClearLog();
  probe.LogStatus();
  EXPECT_FALSE(std::ifstream(TGLSLObject::GetLogPath()).good()) << "LogStatus must not create the log";

  TGLSLObject::LogInfo("start");
  probe.LogStatus();
  const std::string log = ReadShaderLog();
  // The blank line of the status is dropped and each remaining line is indented by a tab.
  EXPECT_NE(log.find("TGLSLObject: \n\tfirst line\n\tsecond line\n"), std::string::npos) << log;

  TGLSLObject::ClearLog();
  EXPECT_FALSE(std::ifstream(TGLSLObject::GetLogPath()).good());
}

TEST_F(GLSLObjectTest, AGoodStatusIsOKAndABadOneWithoutAnInformationLogKeepsOK) {
  struct Probe : TGLSLObject {};
  Probe probe;  // no GL object: nothing to ask GL for
  bool ok = true;
  EXPECT_EQ(probe.GetStatus(ok), "OK");
  ok = false;
  // Without a GL object there is no information log to fetch, so the text stays OK even for a
  // failure. Callers have to go by the flag and not by this text.
  EXPECT_EQ(probe.GetStatus(ok), "OK");
  EXPECT_FALSE(ok) << "the flag is only read";
}

}  // namespace
