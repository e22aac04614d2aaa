/*
 * Turns a shader name into a compiled GL shader object. The constructor creates the object and
 * runs LoadSource, which builds the path, normalises line ends, hands the text to GL and tallies
 * the declared resources; CompileSource follows only when loading succeeded. During construction a
 * missing file or a failed compile is logged and leaves fCompiled false. The GL handle is made
 * only in the constructor, so a later LoadSource and CompileSource, in that order, put new text
 * into the same object.
 */
#include "render/TGLSLShader.h"

#include <epoxy/gl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "platform/Folders.h"
#include "platform/GLContext.h"
#include "platform/LException.h"
#include "platform/Resources.h"
#include "platform/TextUtils.h"

namespace {

// The texts of the shader string list, used when the resources lack the list.
const char* BuiltInShaderListText(SInt16 item) {
  // The numbers are those of the item enums in TGLSLShader and TGLSLProgram and must stay in step
  // with them. Items 8 to 12 end keys of the state file, so a changed text no longer finds records
  // written under the old one.
  switch (item) {
    case 1: return "shaders";
    case 2: return "vertex";
    case 3: return "fragment";
    case 4: return ".vert";
    case 5: return ".frag";
    case 8: return "_RetiredUsable";
    case 9: return "_Startup";
    case 10: return "_Shutdown";
    case 11: return "_TestSeconds";
    case 12: return "_TestPassed";
    default: return "";
  }
}

// The tokens of one source line: the first ends at a space or tab, later ones are also
// separated by semicolons (so "vec4;" and "vec4" are the same token, but a first token keeps
// its semicolon). Delimiters in a row give no empty tokens.
std::vector<std::string> SplitLine(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  const char* delimiters = " \t";
  while (at < line.size()) {
    at = line.find_first_not_of(delimiters, at);
    if (at == std::string::npos) break;
    std::size_t end = line.find_first_of(delimiters, at);
    if (end == std::string::npos) end = line.size();
    tokens.push_back(line.substr(at, end - at));
    at = end;
    delimiters = " \t;";
  }
  return tokens;
}

bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string TGLSLShader::GetShaderListText(SInt16 item) {
  unsigned char text[256] = {0};
  // GetIndString fills a Pascal string: byte 0 holds the length, at most 255, and the characters
  // follow. Length 0, for an absent or empty item, selects the built-in text.
  GetIndString(text, kShaderStringList, item);
  if (text[0] == 0) return BuiltInShaderListText(item);
  return MacRomanToUTF8(text + 1, text[0]);
}

TGLSLShader::TGLSLShader(UInt32 shaderType, const char* name) : fShaderType(shaderType), fName(name ? name : "") {
  // With a handle of 0 the source is still read and counted, but it is neither handed to GL nor
  // compiled, and the shader ends up as not compiled.
  if (GLContext::GetCurrent() != nullptr) fHandle = UInt32(glCreateShaderObjectARB(shaderType));
  if (fHandle == 0) LogInfo("%s::%s(): glCreateShaderObjectARB() failed.", "TGLSLShader", "TGLSLShader");
  fCompiled = false;
  if (LoadSource()) CompileSource();
}

TGLSLShader::~TGLSLShader() = default;

const char* TGLSLShader::ClassName() const { return "TGLSLShader"; }

bool TGLSLShader::IsVertexShader() const { return fShaderType == GL_VERTEX_SHADER_ARB; }

bool TGLSLShader::IsFragmentShader() const { return fShaderType == GL_FRAGMENT_SHADER_ARB; }

std::string TGLSLShader::GetFileName() const {
  return fName + GetShaderListText(IsVertexShader() ? kVertexExtensionItem : kFragmentExtensionItem);
}

std::string TGLSLShader::GetSourcePath() const {
  const std::string data = GetDataFolderPath();
  if (data.empty() || fFolderPath.empty()) return {};
  return data + fFolderPath + "/" + GetFileName();
}

std::string TGLSLShader::StatusLogHeader() const {
  return std::string(IsVertexShader() ? "vertex" : "fragment") + " shader; " + fName + ": ";
}

bool TGLSLShader::LoadSource() {
  if (!IsVertexShader() && !IsFragmentShader()) return false;
  // With the built-in texts a vertex shader gets "/shaders/vertex". The starting slash also keeps
  // folder.back() valid when the list text is empty.
  std::string folder = "/" + GetShaderListText(kShaderFolderItem);
  if (folder.back() != '/') folder += '/';
  folder += GetShaderListText(IsVertexShader() ? kVertexFolderItem : kFragmentFolderItem);
  // GetSourcePath answers an empty path while fFolderPath is empty, so the field has to be set
  // before the call below.
  fFolderPath = folder;
  const std::string fileName = GetFileName();

  const std::string path = GetSourcePath();
  std::unique_ptr<char[]> text;
  if (!path.empty()) {
    LFile file(path);
    if (file.FileOrFolderExists() && !file.RepresentsFolder()) {
      try {
        text.reset(file.LoadIntoCString());
      } catch (const LException&) {
        // A read that throws ends like a missing file: text is null and the load fails with a log
        // line.
        text.reset();
      }
    }
  }
  if (text == nullptr) {
    LogInfo("%s::%s(): Failed to load file; %s", ClassName(), "LoadSource", fileName.c_str());
    return false;
  }

  // Carriage return plus line feed, then lone carriage returns, become line feeds.
  std::string source;
  const char* p = text.get();
  const std::size_t n = std::strlen(p);
  source.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == '\r') {
      // The carriage return is dropped and the next pass copies the line feed: "a\r\nb\rc" becomes
      // "a\nb\nc".
      if (i + 1 < n && p[i + 1] == '\n') continue;
      source += '\n';
    } else {
      source += p[i];
    }
  }
  fSource = std::move(source);
  text.reset();

  if (fHandle != 0) {
    const GLcharARB* strings[1] = {fSource.c_str()};
    const GLint lengths[1] = {GLint(fSource.size())};
    // GL copies the text during this call, so fSource may be replaced later.
    glShaderSourceARB(fHandle, 1, strings, lengths);
  }
  ParseSourceForMaximums();
  bool ok = true;
  GetStatus(ok);
  LogInfo("%s::%s(): Successfully loaded file; %s", ClassName(), "LoadSource", fileName.c_str());
  return true;
}

void TGLSLShader::ParseSourceForMaximums() {
  fResourceCounts.clear();
  if (fSource.empty()) return;
  fResourceCounts[GL_MAX_VARYING_FLOATS_ARB] = 0;
  fResourceCounts[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB] = 0;
  const bool vertex = IsVertexShader();
  const bool fragment = IsFragmentShader();
  if (vertex) {
    fResourceCounts[GL_MAX_VERTEX_ATTRIBS_ARB] = 0;
    fResourceCounts[GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB] = 0;
  }
  if (fragment) fResourceCounts[GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB] = 0;

  std::size_t start = 0;
  while (start < fSource.size()) {
    std::size_t end = fSource.find('\n', start);
    if (end == std::string::npos) end = fSource.size();
    const std::string line = fSource.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    // In a fragment shader "uniform sampler2D map;" splits into uniform, sampler2D and map, adding
    // one uniform and one combined texture unit; in a vertex shader the same line adds one
    // combined and one vertex texture unit.
    for (const std::string& token : SplitLine(line)) {
      // A comment or a preprocessor line: nothing after it on this line counts.
      if (BeginsWith(token, "#") || BeginsWith(token, "//") || BeginsWith(token, "/*")) break;
      const bool sampler = BeginsWith(token, "sampler2D");  // also sampler2DRect and the like
      if (token == "varying") ++fResourceCounts[GL_MAX_VARYING_FLOATS_ARB];
      if (sampler) ++fResourceCounts[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB];
      if (vertex) {
        if (token == "attribute") ++fResourceCounts[GL_MAX_VERTEX_ATTRIBS_ARB];
        if (sampler) ++fResourceCounts[GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB];
      }
      if (fragment && token == "uniform") ++fResourceCounts[GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB];
    }
  }
}

SInt32 TGLSLShader::GetResourceCount(UInt32 limit) const {
  const auto found = fResourceCounts.find(limit);
  return found != fResourceCounts.end() ? found->second : 0;
}

bool TGLSLShader::CompileSource() {
  GLint compiled = 0;
  if (fHandle != 0 && GLContext::GetCurrent() != nullptr) {
    glCompileShaderARB(fHandle);
    glGetObjectParameterivARB(fHandle, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
  }
  // compiled stays 0 when there is no handle or no context, so that case counts as a failed
  // compile.
  fCompiled = compiled == 1;
  bool ok = fCompiled;
  GetStatus(ok);
  const char* kind = IsVertexShader() ? "vertex" : "fragment";
  if (fCompiled) {
    LogInfo("%s::%s(): Successfully compiled %s %s shader.", ClassName(), "CompileSource", fName.c_str(), kind);
  } else {
    LogInfo("%s::%s(): Failed to compile %s %s shader.", ClassName(), "CompileSource", fName.c_str(), kind);
  }
  LogInfo("%s::%s(): Status: %s", ClassName(), "CompileSource", fStatus.c_str());
  return fCompiled;
}
