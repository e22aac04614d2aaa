#pragma once
// TGLSLObject: the common base of the GLSL shaders and programs, through which the program
// uses the OpenGL Shading Language by way of the ARB shader-object extensions. It holds one
// GL object handle and the text of the object's last status, writes the shader log
// "Shader.log" in the state folder (every entry begins with the local date and time; the
// log stops growing at its bound, render/TBoundedLog.h),
// and runs the one-time capability test that records the GL limits the programs are
// checked against.
//
// Main thread only, with a GL context current. Nothing here throws: failures leave a
// status text and a log line.

#include <string>

#include "platform/MacTypes.h"

class TGLSLObject {
 public:
  TGLSLObject() = default;
  TGLSLObject(const TGLSLObject&) = delete;
  TGLSLObject& operator=(const TGLSLObject&) = delete;

  virtual const char* ClassName() const;
  // Deletes the GL object unless GL already has it flagged for deletion.
  virtual ~TGLSLObject();

  // Whether the current context's GL can run GLSL programs. The test runs on the first call
  // only (it needs a context current), logs the graphics card and its limits, and fills the
  // limits below; later calls answer the stored result.
  static bool DoesHardwareSupportGLSL();

  // Refreshes the status: "OK", or when ok is false the object's GL information log (when
  // GL has one), which is then written to the log. Answers a copy of the status.
  std::string GetStatus(bool& ok);
  const std::string& GetStatusText() const { return fStatus; }

  // Appends one line (printf-style, at most 510 characters) to the log, creating the log
  // and its folder when missing.
  static void LogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Appends the status, one tab-indented line per non-empty line, under a header naming
  // the object; only when the log exists already.
  void LogStatus();
  // Deletes the log; the application does it once at start-up, so every run starts anew.
  static void ClearLog();
  // The log's path (empty when the state folder cannot be had).
  static std::string GetLogPath();

  UInt32 GetHandle() const { return fHandle; }

  // ---- Fields
  UInt32 fHandle = 0;   // GL object handle; 0 while no object exists
  std::string fStatus;  // "OK", a GL information log or a failure message

  // ---- What the capability test found (all false or 0 until it has run)
  static bool sGLSLSupportQueried;
  static bool sDriverSupportsGLSL;        // GL_ARB_shader_objects and GL_ARB_shading_language_100
  static bool sHardwareShadingSupported;  // GL_ARB_fragment_shader and GL_ARB_vertex_shader
  static bool sGLSLSupported;
  static bool sGLSLInitialized;
  static SInt32 sMaxCombinedTextureImageUnits;
  static SInt32 sMaxFragmentUniformComponents;
  static SInt32 sMaxTextureCoords;
  static SInt32 sMaxTextureImageUnits;
  static SInt32 sMaxTextureUnits;
  static SInt32 sMaxVaryingFloats;
  static SInt32 sMaxVertexAttribs;
  static SInt32 sMaxVertexTextureImageUnits;
  static SInt32 sMaxVertexUniformComponents;
  static SInt32 sMaxProgramInstructions;       // ARB vertex-program target
  static SInt32 sMaxAluInstructions;           // ARB fragment-program target, and below
  static SInt32 sMaxNativeAluInstructions;
  static SInt32 sMaxTextureInstructions;
  static SInt32 sMaxTextureIndirections;
  static SInt32 sMaxNativeTextureIndirections;

 protected:
  // The header of a status entry in the log.
  virtual std::string StatusLogHeader() const;
  // The date-and-time prefix of every log entry ("%x %X: " of the local time).
  static std::string LogTimePrefix();
  // Appends text as it stands to the log; with create, the log and its folder are made
  // when missing, else nothing is written to a missing log.
  static void AppendToLog(const std::string& text, bool create);
};
