/*
 * Keeps what GLSL shaders and programs share: the GL object handle, the status text, the shader
 * log and the one-time test of what the graphics card can do. The test fills static limits that
 * derived classes compare their needs with, so it has to run before those limits mean anything.
 * GetStatus pulls GL's information log into the status text and passes failures on to LogStatus.
 * LogInfo and LogStatus both end in AppendToLog, but only LogInfo may create the log file.
 */
#include "render/TGLSLObject.h"

#include <epoxy/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/Folders.h"
#include "platform/GLContext.h"
#include "render/TBoundedLog.h"

bool TGLSLObject::sGLSLSupportQueried = false;
bool TGLSLObject::sDriverSupportsGLSL = false;
bool TGLSLObject::sHardwareShadingSupported = false;
bool TGLSLObject::sGLSLSupported = false;
bool TGLSLObject::sGLSLInitialized = false;
SInt32 TGLSLObject::sMaxCombinedTextureImageUnits = 0;
SInt32 TGLSLObject::sMaxFragmentUniformComponents = 0;
SInt32 TGLSLObject::sMaxTextureCoords = 0;
SInt32 TGLSLObject::sMaxTextureImageUnits = 0;
SInt32 TGLSLObject::sMaxTextureUnits = 0;
SInt32 TGLSLObject::sMaxVaryingFloats = 0;
SInt32 TGLSLObject::sMaxVertexAttribs = 0;
SInt32 TGLSLObject::sMaxVertexTextureImageUnits = 0;
SInt32 TGLSLObject::sMaxVertexUniformComponents = 0;
SInt32 TGLSLObject::sMaxProgramInstructions = 0;
SInt32 TGLSLObject::sMaxAluInstructions = 0;
SInt32 TGLSLObject::sMaxNativeAluInstructions = 0;
SInt32 TGLSLObject::sMaxTextureInstructions = 0;
SInt32 TGLSLObject::sMaxTextureIndirections = 0;
SInt32 TGLSLObject::sMaxNativeTextureIndirections = 0;

namespace {

constexpr const char* kLogFileName = "Shader.log";
// Stops the log growing past its bound within a run.
TBoundedLog& ShaderLogBound() {
  static TBoundedLog bound;
  return bound;
}
constexpr std::size_t kMaxLogMessage = 510;  // characters of one formatted message

// glGetString answers null on failure; an empty string in its place makes every later search for
// an extension simply fail.
std::string GLText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Ties a GL query to the static it fills and to its name in the log, so that one loop serves all
// limits.
struct Limit {
  GLenum name;
  SInt32* value;
  const char* label;
};

}  // namespace

const char* TGLSLObject::ClassName() const { return "TGLSLObject"; }

TGLSLObject::~TGLSLObject() {
  // GL calls need a current context; without one the handle is just forgotten.
  if (fHandle != 0 && GLContext::GetCurrent() != nullptr) {
    GLint deleting = 0;
    // GL only flags a shader for deletion while it is attached to a program, so an object may
    // still exist although its deletion was already requested.
    glGetObjectParameterivARB(fHandle, GL_OBJECT_DELETE_STATUS_ARB, &deleting);
    if (deleting == 0) glDeleteObjectARB(fHandle);
  }
  fHandle = 0;
}

bool TGLSLObject::DoesHardwareSupportGLSL() {
  if (sGLSLSupportQueried) return sGLSLSupported && sGLSLInitialized;
  // Without a current context GL cannot be asked; the test waits for a call that has one.
  if (GLContext::GetCurrent() == nullptr) return false;
  // Set before the queries, so a negative result is final too: later calls answer from the stored
  // flags and never ask GL again, even after a change of context.
  sGLSLSupportQueried = true;
  const char* const me = "DoesHardwareSupportGLSL";

  LogInfo("TGLSLObject::%s(): Graphics card manufacturer: %s", me, GLText(GL_VENDOR).c_str());
  LogInfo("TGLSLObject::%s(): Graphics card model: %s\n", me, GLText(GL_RENDERER).c_str());

  const std::string extensions = GLText(GL_EXTENSIONS);
  const bool shaderObjects = Contains(extensions, "GL_ARB_shader_objects");
  const bool shadingLanguage = Contains(extensions, "GL_ARB_shading_language_100");
  const bool fragmentShader = Contains(extensions, "GL_ARB_fragment_shader");
  const bool vertexShader = Contains(extensions, "GL_ARB_vertex_shader");
  // Two verdicts are kept apart: the driver must offer the API and the language, the hardware must
  // run both shader stages. GLSL counts as supported only when both hold.
  sDriverSupportsGLSL = shaderObjects && shadingLanguage;

  if (!fragmentShader) {
    sHardwareShadingSupported = false;
    LogInfo("TGLSLObject::%s(): Hardware does not support fragment shaders.", me);
    if (!vertexShader) LogInfo("TGLSLObject::%s(): Hardware does not support vertex shaders.", me);
  } else {
    sHardwareShadingSupported = vertexShader;
    if (!vertexShader) {
      LogInfo("TGLSLObject::%s(): Hardware does not support vertex shaders.", me);
    } else {
      LogInfo("TGLSLObject::%s(): Hardware supports shading.\n", me);
      const Limit limits[] = {
          {GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB, &sMaxCombinedTextureImageUnits, "GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS"},
          {GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB, &sMaxFragmentUniformComponents, "GL_MAX_FRAGMENT_UNIFORM_COMPONENTS"},
          {GL_MAX_TEXTURE_COORDS_ARB, &sMaxTextureCoords, "GL_MAX_TEXTURE_COORDS"},
          {GL_MAX_TEXTURE_IMAGE_UNITS_ARB, &sMaxTextureImageUnits, "GL_MAX_TEXTURE_IMAGE_UNITS"},
          {GL_MAX_TEXTURE_UNITS, &sMaxTextureUnits, "GL_MAX_TEXTURE_UNITS"},
          {GL_MAX_VARYING_FLOATS_ARB, &sMaxVaryingFloats, "GL_MAX_VARYING_FLOATS"},
          {GL_MAX_VERTEX_ATTRIBS_ARB, &sMaxVertexAttribs, "GL_MAX_VERTEX_ATTRIBS"},
          {GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB, &sMaxVertexTextureImageUnits, "GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS"},
          {GL_MAX_VERTEX_UNIFORM_COMPONENTS_ARB, &sMaxVertexUniformComponents, "GL_MAX_VERTEX_UNIFORM_COMPONENTS"},
      };
      const std::size_t count = sizeof(limits) / sizeof(limits[0]);
      for (std::size_t i = 0; i < count; ++i) {
        // GL leaves the variable alone when it rejects a query, so an unknown limit is stored as 0
        // and not as garbage.
        GLint value = 0;
        glGetIntegerv(limits[i].name, &value);
        *limits[i].value = SInt32(value);
        // The last entry's format ends in a newline of its own; with the one LogInfo adds, this
        // leaves a blank line after the block.
        LogInfo(i + 1 == count ? "TGLSLObject::%s(): %s: %d\n" : "TGLSLObject::%s(): %s: %d", me, limits[i].label,
                int(value));
      }

      // Assembly-program limits are read per target, so the target has to travel with the limit.
      struct ProgramLimit {
        GLenum target;
        Limit limit;
      };
      const ProgramLimit programLimits[] = {
          {GL_VERTEX_PROGRAM_ARB, {GL_MAX_PROGRAM_INSTRUCTIONS_ARB, &sMaxProgramInstructions, "GL_MAX_PROGRAM_INSTRUCTIONS_ARB"}},
          {GL_FRAGMENT_PROGRAM_ARB, {GL_MAX_PROGRAM_ALU_INSTRUCTIONS_ARB, &sMaxAluInstructions, "GL_MAX_PROGRAM_ALU_INSTRUCTIONS_ARB"}},
          {GL_FRAGMENT_PROGRAM_ARB,
           {GL_MAX_PROGRAM_NATIVE_ALU_INSTRUCTIONS_ARB, &sMaxNativeAluInstructions, "GL_MAX_PROGRAM_NATIVE_ALU_INSTRUCTIONS_ARB"}},
          {GL_FRAGMENT_PROGRAM_ARB, {GL_MAX_PROGRAM_TEX_INSTRUCTIONS_ARB, &sMaxTextureInstructions, "GL_MAX_PROGRAM_TEX_INSTRUCTIONS_ARB"}},
          {GL_FRAGMENT_PROGRAM_ARB, {GL_MAX_PROGRAM_TEX_INDIRECTIONS_ARB, &sMaxTextureIndirections, "GL_MAX_PROGRAM_TEX_INDIRECTIONS_ARB"}},
          {GL_FRAGMENT_PROGRAM_ARB,
           {GL_MAX_PROGRAM_NATIVE_TEX_INDIRECTIONS_ARB, &sMaxNativeTextureIndirections, "GL_MAX_PROGRAM_NATIVE_TEX_INDIRECTIONS_ARB"}},
      };
      // The assembly-program limits exist only with the ARB program extensions; without
      // them the entry point is missing and the limits stay 0.
      const bool vertexPrograms = Contains(extensions, "GL_ARB_vertex_program");
      const bool fragmentPrograms = Contains(extensions, "GL_ARB_fragment_program");
      const std::size_t programCount = sizeof(programLimits) / sizeof(programLimits[0]);
      for (std::size_t i = 0; i < programCount; ++i) {
        const ProgramLimit& p = programLimits[i];
        GLint value = 0;
        // Each limit depends on the extension of its own target: with GL_ARB_vertex_program alone,
        // only the instruction limit of the vertex target is queried and the five fragment limits
        // are logged as 0.
        const bool available = p.target == GL_VERTEX_PROGRAM_ARB ? vertexPrograms : fragmentPrograms;
        if (available) glGetProgramivARB(p.target, p.limit.name, &value);
        *p.limit.value = SInt32(value);
        LogInfo(i + 1 == programCount ? "TGLSLObject::%s(): %s: %d\n" : "TGLSLObject::%s(): %s: %d", me,
                p.limit.label, int(value));
      }
    }
  }

  if (!sDriverSupportsGLSL) {
    if (!shaderObjects) LogInfo("TGLSLObject::%s(): Driver does not support standard shading API.", me);
    if (!shadingLanguage) LogInfo("TGLSLObject::%s(): Driver does not support GLSL shading API.", me);
  } else {
    LogInfo("TGLSLObject::%s(): Driver supports OpenGL Shading Language.", me);
  }

  sGLSLSupported = sDriverSupportsGLSL && sHardwareShadingSupported;
  if (sGLSLSupported) sGLSLInitialized = true;
  return sGLSLSupported && sGLSLInitialized;
}

// Callers pass the outcome in ok, which is read and not changed. The text starts as "OK" and is
// replaced only by a GL log that has some length, so success has to be judged by the caller's flag
// and not by the text.
std::string TGLSLObject::GetStatus(bool& ok) {
  fStatus = "OK";
  if (!ok) {
    if (fHandle != 0 && GLContext::GetCurrent() != nullptr) {
      GLint length = 0;
      glGetObjectParameterivARB(fHandle, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
      if (length > 0) {
        // GL's length counts the closing zero while written does not; the status is cut to
        // written, so no zero byte ends up inside the string.
        std::vector<GLcharARB> text(std::size_t(length) + 1, 0);
        GLsizei written = 0;
        glGetInfoLogARB(fHandle, length, &written, text.data());
        fStatus.assign(text.data(), std::size_t(written > 0 ? written : 0));
      }
    }
    LogStatus();
  }
  return fStatus;
}

// An empty path tells AppendToLog and ClearLog to do nothing.
std::string TGLSLObject::GetLogPath() {
  const std::string folder = GetStateFolderPath();
  if (folder.empty()) return {};
  return folder + "/" + kLogFileName;
}

std::string TGLSLObject::LogTimePrefix() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[128];
  const std::size_t n = std::strftime(text, sizeof(text), "%x %X: ", &local);
  // strftime answers 0 when the text does not fit, which gives an empty prefix.
  return std::string(text, n);
}

// The file is opened and closed for each entry, so what was logged has left the program's buffers
// before the next GL call is made.
void TGLSLObject::AppendToLog(const std::string& text, bool create) {
  const std::string path = GetLogPath();
  if (path.empty()) return;
  std::FILE* file = nullptr;
  if (create) {
    file = std::fopen(path.c_str(), "a");
  } else {
    // "r+" fails on a missing file where "a" would create it, but it starts at the beginning,
    // hence the seek to the end.
    file = std::fopen(path.c_str(), "r+");  // only an existing log
    if (file != nullptr) std::fseek(file, 0, SEEK_END);
  }
  if (file == nullptr) return;
  ShaderLogBound().Append(file, path, text);
  std::fclose(file);
}

void TGLSLObject::LogInfo(const char* format, ...) {
  char message[kMaxLogMessage + 1];
  std::va_list arguments;
  va_start(arguments, format);
  // vsnprintf cuts a longer message to fit and still ends it with a zero. The time prefix and the
  // final newline are added afterwards and do not count towards the 510 characters.
  const int n = std::vsnprintf(message, sizeof(message), format, arguments);
  va_end(arguments);
  if (n < 0) message[0] = 0;
  AppendToLog(LogTimePrefix() + message + "\n", true);
}

std::string TGLSLObject::StatusLogHeader() const { return std::string(ClassName()) + ": "; }

// Splits the status at newlines and skips empty pieces. For "a\n\nb" the pieces start at 0, 2 and
// 3; the one at 2 has no length, so two indented lines are written, "a" and "b".
void TGLSLObject::LogStatus() {
  std::string entry = LogTimePrefix() + StatusLogHeader() + "\n";
  std::size_t start = 0;
  while (start < fStatus.size()) {
    std::size_t end = fStatus.find('\n', start);
    if (end == std::string::npos) end = fStatus.size();
    if (end > start) entry += "\t" + fStatus.substr(start, end - start) + "\n";
    // Steps over the newline; after the last piece this lies past the end and stops the loop.
    start = end + 1;
  }
  AppendToLog(entry, false);
}

void TGLSLObject::ClearLog() {
  // The bound is reset along with the file, so a new log does not start under the old one's count.
  ShaderLogBound().Reset();
  const std::string path = GetLogPath();
  if (!path.empty()) std::remove(path.c_str());
}
