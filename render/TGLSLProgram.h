#pragma once
// TGLSLProgram: a vertex shader and an optional fragment shader linked into one GLSL
// program. It checks the program against the limits the capability test recorded, installs
// it around drawing (saving and restoring the line width and the line, point and polygon
// smoothing and stipple enables, which a program ignores), sets uniforms and vertex
// attributes by name, and reloads its sources on request.
//
// Programs come only from TGLSLProgramFactory. Around them stand two protections against
// drivers that cannot run them:
// - the usability test: a program may link and validate and still draw nothing, wrongly or
//   far too slowly, so its users measure it once in real drawing (TestScreenPoints,
//   SetTested) and it reports itself unusable from then on when it failed;
// - the crash guard: the first installation of a program in a run is recorded in the shader
//   state file of the preferences folder, before ("<name>_Startup") and after
//   ("<name>_Shutdown"). A driver that crashes or hangs while installing leaves the record
//   unfinished, and the next run refuses the program and, at start-up, asks the user.
// The render-machine edition neither reads nor writes the state file.
//
// Main thread only, with the GL context of the drawing layer's current drawer current.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/TGLSLObject.h"
#include "render/TOpenGLColour.h"
#include "render/TVector3Template.h"

class LFile;
class TGLSLShader;
class TOpenGLDrawer;
class TValueList;
struct VRect;

// One sampled pixel of the usability test: window position (pixels, vertical downward),
// the colour before the test drawing and the colour read after it.
struct TShaderTestScreenPoint {
  SInt32 fVertical = 0;
  SInt32 fHorizontal = 0;
  TOpenGLColour fExpected;
  TOpenGLColour fRead;
};

class TGLSLProgram : public TGLSLObject {
 public:
  // Items of the shader string list that end the program's keys in the state file.
  enum : SInt16 {
    kRetiredUsableKeyItem = 8,  // boolean: a usable program was destroyed (false after a passed test)
    kStartupKeyItem = 9,        // boolean: installation attempted
    kShutdownKeyItem = 10,      // boolean: installation came back; the text ends with "_Shutdown"
    kTestSecondsKeyItem = 11,   // double: drawing time of the test, seconds
    kTestPassedKeyItem = 12,    // boolean: the test passed
  };
  // String list and item of the state file's name.
  static constexpr SInt16 kStateFileNameList = 5000;
  static constexpr SInt16 kStateFileNameItem = 16;

  // A first drawing slower than this (seconds) makes users disable the program.
  static constexpr double kFirstDrawLimitSeconds = 2.0;
  // A test drawing must take less than this (seconds) for the program to be usable.
  static constexpr double kTestDrawLimitSeconds = 0.05;
  // Activations before the usability test is due.
  static constexpr SInt32 kActivationsBeforeTest = 5;
  static constexpr int kTestPointCount = 50;

  TGLSLProgram();
  ~TGLSLProgram() override;
  const char* ClassName() const override;

  // ---- Building
  // Names the program (the fragment shader's name, else the vertex shader's, unless it has
  // a name), makes and compiles the shaders (fragment may be null), creates the program
  // object, attaches the compiled shaders and links. Answers whether it linked.
  bool Init(const char* vertexName, const char* fragmentName);
  // Links (and validates) the program; empties the declared attributes.
  bool Link();
  // Validates the program with GL and against the recorded hardware limits.
  bool Validate();
  // Reads, compiles and links every shader again; a developer aid.
  void Reload();

  // ---- Drawing
  // Installs the program; false when there is no current drawer, the program did not link
  // or validate, or the crash guard refuses it.
  bool Activate();
  // Uninstalls the program and restores what Activate saved.
  void Deactivate();
  // Linked and validated, and not yet tested or tested usable.
  bool IsUsable() const;
  bool IsActive() const { return fActive; }
  bool IsInitialised() const { return fInitialised; }
  // How many times the program was installed.
  SInt32 GetActivationCount() const { return fActivationCount; }

  // ---- Uniforms (looked up on every call; nothing is set for an unknown name)
  SInt32 GetUniformVariableLocation(const char* name);
  void SetUniformVariable(const char* name, int value);
  void SetUniformVariable(const char* name, float value);
  void SetUniformVariable(const char* name, TVector2Template<float> const& value);
  void SetUniformVariable(const char* name, TVector3Template<float> const& value);
  void SetUniformVariable(const char* name, TMatrix3Template<float> const& value, bool transpose);
  // Binds the 2D texture to the texture unit and points the sampler at that unit.
  void SetUniformSampler2D(const char* name, SInt32 unit, UInt32 texture);

  // ---- Vertex attributes (declare each once after every link, then set per vertex)
  bool DeclareVertexAttribute(const char* name);
  SInt32 GetVertexAttributeLocation(const char* name);
  SInt32 GetVertexAttributeIndexFromMap(const char* name);
  void SetVertexAttribute(const char* name, TVector3Template<float> const& value);
  void SetVertexAttribute(const char* name, float value);

  // ---- Usability test
  // The test is done, or not yet due (fewer than five activations).
  bool IsTested() const;
  // Records a test: usable when it passed and the drawing took less than 0.05 seconds.
  void SetTested(bool passed, double seconds);
  // Records the program as unusable without a test.
  void Disable();
  // compare false: samples 50 random pixels of the rectangle (window pixels) through the
  // drawer into points, answering false. compare true: reads them again and answers whether
  // any changed.
  bool TestScreenPoints(TOpenGLDrawer* drawer, VRect const& rect, std::vector<TShaderTestScreenPoint>& points,
                        bool compare);

  // ---- Crash guard
  // Marks every program's installation as finished, so that all are tried again.
  static void MarkAllShadersAsShutdown();
  // Whether the state file records an installation that did not come back.
  static bool ScanForShadersNotShutdown();
  // The state file (whether or not it exists); false when the preferences folder cannot
  // be had.
  static bool LocateShaderStateFile(LFile& file);
  // The program's key for an item of the shader string list.
  std::string StateKey(SInt16 item) const;

  const std::string& GetName() const { return fName; }
  TGLSLShader* GetShader(bool vertex) const;

  // ---- Fields
  std::string fName;
  std::map<UInt32, std::unique_ptr<TGLSLShader>> fShaders;  // by GL handle; owned
  bool fLinked = false;
  bool fValidated = false;
  bool fActive = false;
  bool fInitialised = false;
  std::map<std::string, SInt32> fAttributeIndices;
  SInt32 fActivationCount = 0;
  bool fUsable = false;
  bool fTestPassed = false;
  double fTestValue = 0.0;  // seconds
  bool fTested = false;
  float fSavedLineWidth = 0.0f;
  bool fSavedLineSmooth = false;
  bool fSavedLineStipple = false;
  bool fSavedPointSmooth = false;
  bool fSavedPolygonSmooth = false;
  bool fSavedPolygonStipple = false;

 protected:
  std::string StatusLogHeader() const override;

 private:
  // What the first-use guard did: installed the program, refused it for an earlier crash,
  // or skipped the installation this time (unreadable state file).
  enum class GuardResult { kInstalled, kRefused, kSkipped };
  GuardResult InstallWithCrashGuard();
  void Install();
  void SaveAndResetDrawingState(TOpenGLDrawer* drawer);
  void RestoreDrawingState(TOpenGLDrawer* drawer);
  // The state file read as a value list: null when it is missing or does not read
  // (exists tells which).
  static std::unique_ptr<TValueList> ReadStateFile(LFile& file, bool& exists);
};
