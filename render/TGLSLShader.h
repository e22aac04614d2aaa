#pragma once
// TGLSLShader: one vertex or fragment shader of a GLSL program. It finds its source file by
// name in the data folder's shader folder, reads it (any line-end convention; GL receives
// line feeds only), counts the resources the source declares so that its program can be
// checked against the hardware's limits, and compiles it. Made and owned by TGLSLProgram.
//
// Main thread only, with a GL context current.

#include <map>
#include <string>

#include "render/TGLSLObject.h"

class TGLSLShader : public TGLSLObject {
 public:
  // String list of the shader files and of the shader state file's keys.
  static constexpr SInt16 kShaderStringList = 13003;
  enum : SInt16 {
    kShaderFolderItem = 1,        // folder of the data folder holding the sources
    kVertexFolderItem = 2,        // its sub-folder of vertex shaders
    kFragmentFolderItem = 3,      // its sub-folder of fragment shaders
    kVertexExtensionItem = 4,     // file extension of vertex shaders, with the dot
    kFragmentExtensionItem = 5,   // file extension of fragment shaders
  };
  // Item of list kShaderStringList as text (UTF-8); the built-in text when the list lacks it.
  static std::string GetShaderListText(SInt16 item);

  // Creates the GL shader object of the type (GL_VERTEX_SHADER_ARB or
  // GL_FRAGMENT_SHADER_ARB), loads the source of that name and compiles it.
  TGLSLShader(UInt32 shaderType, const char* name);
  ~TGLSLShader() override;
  const char* ClassName() const override;

  // Reads the source file and hands it to GL; false (logged) when it is missing or
  // unreadable, or for a shader type other than vertex or fragment.
  bool LoadSource();
  // Compiles the source handed to GL; answers and records whether it compiled.
  bool CompileSource();
  // Counts the declarations of the source by GL limit: varyings and 2D samplers for every
  // shader, attributes and samplers for vertex shaders, uniforms for fragment shaders.
  // Declarations are counted, not components.
  void ParseSourceForMaximums();

  bool IsVertexShader() const;
  bool IsFragmentShader() const;
  // The source file's path (empty when the data folder cannot be found).
  std::string GetSourcePath() const;
  // The count recorded for a GL limit; 0 when none was recorded.
  SInt32 GetResourceCount(UInt32 limit) const;

  // ---- Fields
  bool fCompiled = false;
  UInt32 fShaderType = 0;
  std::string fName;        // the file name without extension
  std::string fFolderPath;  // relative folder path of the last load, e.g. "/shaders/vertex"
  std::string fSource;      // normalised source as last loaded
  std::map<UInt32, SInt32> fResourceCounts;  // GL limit enum -> declarations

 protected:
  std::string StatusLogHeader() const override;

 private:
  // The file name with its extension.
  std::string GetFileName() const;
};
