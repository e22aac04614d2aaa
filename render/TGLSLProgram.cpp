/*
 * Builds a GLSL program from a vertex and an optional fragment shader, switches it on and off
 * around drawing and feeds it uniforms and attributes. Init leads to Link, which runs Validate;
 * Activate needs both results and saves the drawer's line, point and polygon state for Deactivate
 * to restore. The first activation goes through a crash guard that marks a state file before and
 * after the driver call, so a later run can tell that an installation never returned. SetTested,
 * Disable and the guard settle whether the program may be used.
 */
#include "render/TGLSLProgram.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "foundation/files/LFile.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Folders.h"
#include "platform/GLContext.h"
#include "platform/LException.h"
#include "platform/Resources.h"
#include "platform/TextUtils.h"
#include "render/TGLSLShader.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr const char* kNoProgramObject =
    "glCreateProgramObjectARB() has not yet been called for this object. Call Init() first.";
constexpr const char* kShutdownSuffix = "_Shutdown";
// The state file's name when the application's file-name list lacks it.
constexpr const char* kBuiltInStateFileName = "Shader State";

// Where this holds, the state file is neither read nor written: activation skips the guard, and
// tests leave their result in the fields only.
bool IsLumenvault() {
  TProduct* product = TProduct::GetProduct(1);
  return product != nullptr && product->GetIsLumenvault();
}

// State-file keys are Pascal strings in Mac Roman, whose length byte allows 255 bytes at most; the
// rest of a longer key is cut off.
LStr255 Key(const std::string& text) {
  const std::string macRoman = UTF8ToMacRoman(text);
  return LStr255(macRoman.data(), UInt8(macRoman.size() > 255 ? 255 : macRoman.size()));
}

// The first byte of a Pascal string is its length, the text follows it.
std::string NameOf(const TValuePair* pair) {
  ConstStringPtr name = pair->GetName();
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// Needs at least one character before the suffix: "Blur_Shutdown" passes, "_Shutdown" alone does
// not. The scans at the end of the file recognise the guard's entries by this ending alone,
// whichever program they belong to.
bool IsShutdownKey(const std::string& name) {
  const std::size_t n = std::char_traits<char>::length(kShutdownSuffix);
  return name.size() > n && name.compare(name.size() - n, n, kShutdownSuffix) == 0;
}

}  // namespace

TGLSLProgram::TGLSLProgram() = default;

TGLSLProgram::~TGLSLProgram() {
  // Done here because the base destructor, which deletes the program object, runs only after this
  // body.
  fShaders.clear();  // each shader deletes its GL object
  if (!IsLumenvault() && !fName.empty() && fUsable) {
    LFile file;
    bool exists = false;
    if (LocateShaderStateFile(file)) {
      if (std::unique_ptr<TValueList> list = ReadStateFile(file, exists)) {
        // SetTested writes false under this key for a program that passed; a usable program turns
        // it to true when it is destroyed. The file is only updated here, never created.
        list->SetBoolean(Key(StateKey(kRetiredUsableKeyItem)), true, 0);
        list->WriteToFile(file);
      }
    }
  }
  fAttributeIndices.clear();
  fName.clear();
}

const char* TGLSLProgram::ClassName() const { return "TGLSLProgram"; }

std::string TGLSLProgram::StatusLogHeader() const { return "shader program: "; }

TGLSLShader* TGLSLProgram::GetShader(bool vertex) const {
  for (const auto& [handle, shader] : fShaders) {
    if (shader->IsVertexShader() == vertex) return shader.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Building

bool TGLSLProgram::Init(const char* vertexName, const char* fragmentName) {
  // The name is the stem of every state-file key of this program, so it is set once and survives a
  // second Init. The fragment shader's name wins over the vertex shader's.
  if (fName.empty()) {
    const char* name = fragmentName != nullptr ? fragmentName : vertexName;
    fName = name != nullptr ? name : "";
  }
  auto vertex = std::make_unique<TGLSLShader>(GL_VERTEX_SHADER_ARB, vertexName);
  std::unique_ptr<TGLSLShader> fragment;
  if (fragmentName != nullptr) fragment = std::make_unique<TGLSLShader>(GL_FRAGMENT_SHADER_ARB, fragmentName);

  fInitialised = true;
  if (GLContext::GetCurrent() != nullptr) fHandle = UInt32(glCreateProgramObjectARB());
  if (fHandle == 0) {
    LogInfo("%s::%s(): glCreateProgramObjectARB() failed.", ClassName(), "Init");
    return false;
  }
  for (std::unique_ptr<TGLSLShader>* shader : {&vertex, &fragment}) {
    if (*shader == nullptr) continue;
    // A shader that failed to compile is kept but not attached; its presence in fShaders is what
    // makes Link refuse.
    if ((*shader)->fCompiled) glAttachObjectARB(fHandle, (*shader)->fHandle);
    // std::move is only a cast, so the handle for the key can still be read; the pointer is
    // emptied by the assignment itself.
    fShaders[(*shader)->fHandle] = std::move(*shader);
  }
  return Link();
}

// Answers whether linking worked, not whether the program may run: validation can fail while
// fLinked stays true, which is why Activate and IsUsable check both flags.
bool TGLSLProgram::Link() {
  fLinked = false;
  fValidated = false;
  // A new link may give attributes other locations, so the remembered ones are dropped and must be
  // declared again afterwards. GL also sets the program's uniforms back to zero on a successful
  // link.
  fAttributeIndices.clear();
  bool allCompiled = true;
  for (const auto& [handle, shader] : fShaders) allCompiled = allCompiled && shader->fCompiled;
  if (!allCompiled) {
    fStatus = fName + ": Not all shader objects are compiled in this shader program.";
    LogStatus();
  } else if (fHandle == 0) {
    fStatus = kNoProgramObject;
    LogStatus();
  } else {
    glLinkProgramARB(fHandle);
    GLint linked = 0;
    glGetObjectParameterivARB(fHandle, GL_OBJECT_LINK_STATUS_ARB, &linked);
    fLinked = linked == 1;
    if (fLinked) Validate();
    bool ok = fLinked;
    // A link that passed but whose validation failed keeps the validation's status.
    if (!fLinked || fValidated) GetStatus(ok);
  }
  if (fLinked) {
    LogInfo("%s::%s(): Successfully linked shader program.", ClassName(), "Link");
  } else {
    LogInfo("%s::%s(): Failed to link shader program.", ClassName(), "Link");
  }
  LogInfo("%s::%s(): Status: %s", ClassName(), "Link", fStatus.c_str());
  return fLinked;
}

// Passes in two stages: GL's own verdict, then a count of the resources the shaders use against
// the limits of the card. A failure in the second stage overwrites the "OK" that the first one
// left in the status.
bool TGLSLProgram::Validate() {
  fValidated = false;
  if (fHandle == 0) {
    fStatus = kNoProgramObject;
    return false;
  }
  // The limits below come from the capability test; a program checked before it ran
  // would be measured against limits of 0.
  if (!sGLSLSupportQueried) DoesHardwareSupportGLSL();
  glValidateProgramARB(fHandle);
  GLint validated = 0;
  glGetObjectParameterivARB(fHandle, GL_OBJECT_VALIDATE_STATUS_ARB, &validated);
  fValidated = validated == 1;
  bool ok = fValidated;
  GetStatus(ok);
  if (!fValidated) return false;

  // Texture units are summed over the shaders and varyings are not: with 4 and 6 units and 16 and
  // 12 varyings, the program needs 10 units and 16 varyings.
  SInt32 combinedUnits = 0, varyings = 0, vertexAttributes = 0, vertexUnits = 0, fragmentUniforms = 0;
  for (const auto& [handle, shader] : fShaders) {
    combinedUnits += shader->GetResourceCount(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB);
    // Varyings pass from one shader to the other: the larger side counts, not the sum.
    const SInt32 shaderVaryings = shader->GetResourceCount(GL_MAX_VARYING_FLOATS_ARB);
    if (shaderVaryings > varyings) varyings = shaderVaryings;
    if (shader->IsVertexShader()) {
      vertexAttributes += shader->GetResourceCount(GL_MAX_VERTEX_ATTRIBS_ARB);
      vertexUnits += shader->GetResourceCount(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB);
    }
    if (shader->IsFragmentShader()) fragmentUniforms += shader->GetResourceCount(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB);
  }
  // Using a limit up exactly is allowed; only going over it fails.
  if (combinedUnits > sMaxCombinedTextureImageUnits || varyings > sMaxVaryingFloats ||
      vertexAttributes > sMaxVertexAttribs || vertexUnits > sMaxVertexTextureImageUnits ||
      fragmentUniforms > sMaxFragmentUniformComponents) {
    fValidated = false;
    fStatus = "This shader is too complex for the graphics card!";
  }
  return fValidated;
}

// Compiles the shaders again and relinks. Attributes have to be declared and uniforms set anew,
// since Link drops both.
void TGLSLProgram::Reload() {
  if (fShaders.empty()) return;
  for (const auto& [handle, shader] : fShaders) {
    if (shader->LoadSource()) shader->CompileSource();
  }
  const bool linked = Link();
  // Link has already logged its detailed status, so the summary may replace it.
  fStatus = linked ? "Shader reloaded successfully." : "Shader reload failed.";
  LogStatus();
}

// ---------------------------------------------------------------------------------------
// Drawing

void TGLSLProgram::SaveAndResetDrawingState(TOpenGLDrawer* drawer) {
  // There is one set of saved values, so a second save before the restore would lose the original
  // state; Activate prevents that by returning early when the program is active.
  fSavedLineWidth = drawer->fLineWidth;
  fSavedLineSmooth = glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE;
  fSavedLineStipple = glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE;
  fSavedPointSmooth = glIsEnabled(GL_POINT_SMOOTH) == GL_TRUE;
  fSavedPolygonSmooth = glIsEnabled(GL_POLYGON_SMOOTH) == GL_TRUE;
  fSavedPolygonStipple = glIsEnabled(GL_POLYGON_STIPPLE) == GL_TRUE;
  drawer->StateSetLineWidth(1.0f);
  for (GLenum capability : {GL_LINE_SMOOTH, GL_LINE_STIPPLE, GL_POINT_SMOOTH, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE}) {
    glDisable(capability);
  }
}

void TGLSLProgram::RestoreDrawingState(TOpenGLDrawer* drawer) {
  drawer->StateSetLineWidth(fSavedLineWidth);
  const std::pair<GLenum, bool> saved[] = {{GL_LINE_SMOOTH, fSavedLineSmooth},
                                           {GL_LINE_STIPPLE, fSavedLineStipple},
                                           {GL_POINT_SMOOTH, fSavedPointSmooth},
                                           {GL_POLYGON_SMOOTH, fSavedPolygonSmooth},
                                           {GL_POLYGON_STIPPLE, fSavedPolygonStipple}};
  for (const auto& [capability, enabled] : saved) {
    if (enabled) {
      glEnable(capability);
    } else {
      glDisable(capability);
    }
  }
}

// The driver call the crash guard is built around. fActive follows it, so the flag is set only
// once the call has returned.
void TGLSLProgram::Install() {
  glUseProgramObjectARB(fHandle);
  fActive = true;
}

bool TGLSLProgram::Activate() {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return false;
  // A program that is not ready is never installed; the answer is then just the present state.
  if (!fLinked || !fValidated) return fActive;
  if (fActive) return true;

  SaveAndResetDrawingState(drawer);
  // Only the first activation is guarded, as the guard reads and writes a file, which would be too
  // slow for every drawing.
  if (fActivationCount == 0 && !IsLumenvault()) {
    if (InstallWithCrashGuard() == GuardResult::kRefused) {
      // Not installed: the drawing state goes back as it was, since no Deactivate follows.
      RestoreDrawingState(drawer);
      return false;
    }
  } else {
    Install();
  }
  // The count stops once a test result exists; until then IsTested uses it to tell when a test is
  // due.
  if (!fTested) ++fActivationCount;
  // Reached with fActive false when the guard skipped the installation; no Deactivate will do its
  // work then, so the state is restored here.
  if (!fActive) RestoreDrawingState(drawer);
  return fActive;
}

// Does nothing unless active, since the saved state is valid only after a successful Activate.
// Program 0 brings back fixed-function drawing.
void TGLSLProgram::Deactivate() {
  if (!fActive) return;
  glUseProgramObjectARB(0);
  fActive = false;
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) RestoreDrawingState(drawer);
}

// An untested program counts as usable; fUsable has a say only once fTested is set.
bool TGLSLProgram::IsUsable() const { return fLinked && fValidated && (!fTested || fUsable); }

// ---------------------------------------------------------------------------------------
// Uniforms and attributes

SInt32 TGLSLProgram::GetUniformVariableLocation(const char* name) {
  GLint location = -1;
  if (fHandle != 0 && name != nullptr) location = glGetUniformLocationARB(fHandle, name);
  // GL also answers -1 for a uniform that the shader declares but does not use. The setters then
  // skip the value, and the miss goes into the status but not into the log.
  if (location == -1) {
    fStatus = std::string("No such uniform variable named: ") + (name != nullptr ? name : "");
  } else {
    fStatus = "OK";
  }
  return SInt32(location);
}

// glUniform calls act on the program in use, so this and the other uniform setters need the
// program to be active.
void TGLSLProgram::SetUniformVariable(const char* name, int value) {
  const SInt32 location = GetUniformVariableLocation(name);
  if (location != -1) glUniform1iARB(location, value);
}

void TGLSLProgram::SetUniformVariable(const char* name, float value) {
  const SInt32 location = GetUniformVariableLocation(name);
  if (location != -1) glUniform1fARB(location, value);
}

void TGLSLProgram::SetUniformVariable(const char* name, TVector2Template<float> const& value) {
  const SInt32 location = GetUniformVariableLocation(name);
  if (location != -1) glUniform2fARB(location, value.x, value.y);
}

void TGLSLProgram::SetUniformVariable(const char* name, TVector3Template<float> const& value) {
  const SInt32 location = GetUniformVariableLocation(name);
  if (location != -1) glUniform3fARB(location, value.x, value.y, value.z);
}

void TGLSLProgram::SetUniformVariable(const char* name, TMatrix3Template<float> const& value, bool transpose) {
  const SInt32 location = GetUniformVariableLocation(name);
  // GL expects the nine values column by column; transpose is for matrices stored row by row.
  if (location != -1) glUniformMatrix3fvARB(location, 1, transpose ? GL_TRUE : GL_FALSE, value.m);
}

// The sampler receives the unit's number and not the texture's name: for unit 2 the texture is
// bound to GL_TEXTURE2 and the uniform is set to 2. That unit stays the active one, and the
// binding is made even when the uniform does not exist.
void TGLSLProgram::SetUniformSampler2D(const char* name, SInt32 unit, UInt32 texture) {
  glActiveTexture(GL_TEXTURE0 + GLenum(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
  const SInt32 location = GetUniformVariableLocation(name);
  if (location != -1) glUniform1iARB(location, unit);
}

SInt32 TGLSLProgram::GetVertexAttributeLocation(const char* name) {
  GLint location = -1;
  if (fHandle != 0 && name != nullptr) location = glGetAttribLocationARB(fHandle, name);
  if (location == -1) {
    fStatus = std::string("No such vertex attribute named: '") + (name != nullptr ? name : "") +
              "'. Is it actually used in your shader program?";
    LogStatus();
  } else {
    fStatus = "OK";
  }
  return SInt32(location);
}

// Must follow a successful Link, as the location comes from the linked program. A null name gets
// location -1 and returns before it could reach the map.
bool TGLSLProgram::DeclareVertexAttribute(const char* name) {
  const SInt32 location = GetVertexAttributeLocation(name);
  if (location == -1) return false;
  fAttributeIndices[name] = location;
  return true;
}

// Answers from the map without asking GL, so attributes can be set often while drawing. An
// undeclared name yields -1, which the setters ignore.
SInt32 TGLSLProgram::GetVertexAttributeIndexFromMap(const char* name) {
  const std::string key = name != nullptr ? name : "";
  const auto found = fAttributeIndices.find(key);
  if (found != fAttributeIndices.end()) return found->second;
  fStatus = "'" + key + "' not declared. Did you forget to call DeclareVertexAttribute()?";
  LogStatus();
  return -1;
}

void TGLSLProgram::SetVertexAttribute(const char* name, TVector3Template<float> const& value) {
  const SInt32 index = GetVertexAttributeIndexFromMap(name);
  if (index != -1) glVertexAttrib3fARB(GLuint(index), value.x, value.y, value.z);
}

void TGLSLProgram::SetVertexAttribute(const char* name, float value) {
  const SInt32 index = GetVertexAttributeIndexFromMap(name);
  if (index != -1) glVertexAttrib1fARB(GLuint(index), value);
}

// ---------------------------------------------------------------------------------------
// Usability test

bool TGLSLProgram::IsTested() const { return fTested || fActivationCount < kActivationsBeforeTest; }

void TGLSLProgram::SetTested(bool passed, double seconds) {
  fTestPassed = passed;
  fTestValue = seconds;
  fTested = true;
  // Passing is not enough: the test drawing must also take less than the limit, and exactly the
  // limit is too slow. The fields are set before any file work, so the verdict holds for this run
  // even if the file cannot be reached.
  fUsable = passed && seconds < kTestDrawLimitSeconds;
  if (IsLumenvault()) return;
  LFile file;
  if (!LocateShaderStateFile(file)) return;
  bool exists = false;
  std::unique_ptr<TValueList> list = ReadStateFile(file, exists);
  if (list == nullptr) return;
  // A program that passed but was too slow keeps this false, because the destructor writes true
  // only for a usable one.
  if (passed) list->SetBoolean(Key(StateKey(kRetiredUsableKeyItem)), false, 0);
  list->SetDouble(Key(StateKey(kTestSecondsKeyItem)), seconds, 1, 18, 0);
  list->SetBoolean(Key(StateKey(kTestPassedKeyItem)), passed, 0);
  list->WriteToFile(file);
}

// Leaves the same verdict as a refusal by the crash guard, but for this run only, since nothing is
// written to the state file.
void TGLSLProgram::Disable() {
  fTested = true;
  fUsable = false;
  fInitialised = true;
  fTestPassed = false;
  fTestValue = 1.0;
}

// Works in two calls around a test drawing. With compare false it picks random points and notes
// their colours; with compare true it reads the same points again and answers true at the first
// one that changed. False from the second call means that the drawing left no trace at these
// points.
bool TGLSLProgram::TestScreenPoints(TOpenGLDrawer* drawer, VRect const& rect,
                                    std::vector<TShaderTestScreenPoint>& points, bool compare) {
  if (!compare) {
    points.clear();
    const double width = double(rect.right - rect.left);
    const double height = double(rect.bottom - rect.top);
    constexpr double kRandomRange = 2147483647.0;
    for (int i = 0; i < kTestPointCount; ++i) {
      TShaderTestScreenPoint point;
      // Scales the random number to the width: with left 100, right 300 and a draw of 1073741823,
      // about half the range, the point lies at 199 after truncation.
      point.fHorizontal = SInt32(rect.left + width * double(std::rand()) / kRandomRange);
      point.fVertical = SInt32(rect.top + height * double(std::rand()) / kRandomRange);
      if (drawer != nullptr) drawer->GetPixel(point.fHorizontal, point.fVertical, point.fExpected);
      point.fRead = TOpenGLColour();
      points.push_back(point);
    }
    return false;
  }
  for (TShaderTestScreenPoint& point : points) {
    if (drawer != nullptr) drawer->GetPixel(point.fHorizontal, point.fVertical, point.fRead);
    const TOpenGLColour& a = point.fExpected;
    const TOpenGLColour& b = point.fRead;
    if (a.red != b.red || a.green != b.green || a.blue != b.blue || a.alpha != b.alpha) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Crash guard

std::string TGLSLProgram::StateKey(SInt16 item) const { return fName + TGLSLShader::GetShaderListText(item); }

bool TGLSLProgram::LocateShaderStateFile(LFile& file) {
  const std::string folder = GetPreferencesFolderPath();
  if (folder.empty()) return false;
  unsigned char text[256] = {0};
  // The length byte was zeroed above, so it stays 0 when nothing is delivered and the built-in
  // name is used.
  GetIndString(text, kStateFileNameList, kStateFileNameItem);
  const std::string name = text[0] != 0 ? MacRomanToUTF8(text + 1, text[0]) : std::string(kBuiltInStateFileName);
  file.SetPath(folder + "/" + name);
  return true;
}

// A null list has two meanings, told apart by exists: no file at all, or a file that could not be
// read. The crash guard creates a file only in the first case and so does not overwrite an
// unreadable one.
std::unique_ptr<TValueList> TGLSLProgram::ReadStateFile(LFile& file, bool& exists) {
  exists = file.FileOrFolderExists();
  if (!exists) return nullptr;
  try {
    return std::unique_ptr<TValueList>(TValueList::File2ValueList(file, true));
  } catch (const LException&) {
    return nullptr;
  }
}

// Writes the start mark before the driver call and the shutdown mark after it. If the process dies
// in between, the file keeps start true and shutdown false, and the next run refuses the program.
TGLSLProgram::GuardResult TGLSLProgram::InstallWithCrashGuard() {
  const LStr255 startKey = Key(StateKey(kStartupKeyItem));
  const LStr255 shutdownKey = Key(StateKey(kShutdownKeyItem));
  LFile file;
  if (!LocateShaderStateFile(file)) return GuardResult::kSkipped;
  bool exists = false;
  std::unique_ptr<TValueList> list = ReadStateFile(file, exists);
  if (!exists) {
    list = std::make_unique<TValueList>(1, 2);
    file.CreateFile();
    list->SetBoolean(startKey, true, 0);
    list->WriteToFile(file);
    Install();
    list->SetBoolean(shutdownKey, true, 0);
    list->WriteToFile(file);
    return GuardResult::kInstalled;
  }
  // Without a readable record the installation could not be guarded, so it is not attempted.
  if (list == nullptr) return GuardResult::kSkipped;

  unsigned char started = false;
  unsigned char cameBack = false;
  list->GetBoolean(startKey, started);
  list->GetBoolean(shutdownKey, cameBack);
  if (started && !cameBack) {
    // The installation of an earlier run never came back: the driver crashed or hung.
    fUsable = false;
    fTestPassed = false;
    fTested = true;
    fInitialised = true;
    fTestValue = 1.0;
    return GuardResult::kRefused;
  }
  list->SetBoolean(startKey, true, 0);
  // An earlier run left this true; unless it is cleared before the driver call, a crash now would
  // look like a completed installation.
  list->SetBoolean(shutdownKey, false, 0);
  // Has to reach the file before Install, since nothing after a crash could write it.
  list->WriteToFile(file);
  Install();
  list->SetBoolean(shutdownKey, true, 0);
  list->WriteToFile(file);
  return GuardResult::kInstalled;
}

// Looks at the entries of all programs in the file, not just this one's; a single shutdown mark
// that is not true is enough. A missing or unreadable file counts as nothing found.
bool TGLSLProgram::ScanForShadersNotShutdown() {
  if (IsLumenvault()) return false;
  LFile file;
  if (!LocateShaderStateFile(file)) return false;
  bool exists = false;
  std::unique_ptr<TValueList> list = ReadStateFile(file, exists);
  if (list == nullptr) return false;
  for (const TValuePair* pair : list->GetPairs()) {
    const std::string name = NameOf(pair);
    if (!IsShutdownKey(name)) continue;
    unsigned char value = false;
    LStr255 key;
    pair->GetLabel(key);
    list->GetBoolean(key, value);
    if (!value) return true;
  }
  return false;
}

void TGLSLProgram::MarkAllShadersAsShutdown() {
  if (IsLumenvault()) return;
  LFile file;
  if (!LocateShaderStateFile(file)) return;
  bool exists = false;
  std::unique_ptr<TValueList> list = ReadStateFile(file, exists);
  if (list == nullptr) return;
  // The keys are collected first because setting values could alter the list of pairs while it is
  // being walked.
  std::vector<LStr255> keys;
  for (const TValuePair* pair : list->GetPairs()) {
    if (!IsShutdownKey(NameOf(pair))) continue;
    LStr255 key;
    pair->GetLabel(key);
    keys.push_back(key);
  }
  // With every shutdown mark true the guard no longer sees an unfinished installation, so programs
  // it refused are tried again in a later run.
  for (const LStr255& key : keys) list->SetBoolean(key, true, 0);
  list->WriteToFile(file);
}
