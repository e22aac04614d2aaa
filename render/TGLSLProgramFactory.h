#pragma once
// TGLSLProgramFactory: the one cache through which GLSL programs are made. A program is
// known by the names of its vertex and fragment shaders; the first request builds and links
// it (reading and compiling its sources), every later request gets the same program. A
// program that failed to build stays cached and reports itself not usable, so a broken
// shader is tried once a run; its reasons are in "Shader.log".
//
// The one instance is TSingleton<TGLSLProgramFactory>::fInstance: the first user that finds
// it null creates it; the application deletes it at shutdown, which deletes every program
// (with a GL context current).
//
// Main thread only.

#include <map>
#include <memory>
#include <string>

#include "foundation/system/TSingleton.h"

class TGLSLProgram;

class TGLSLProgramFactory : public TSingleton<TGLSLProgramFactory> {
 public:
  TGLSLProgramFactory();
  ~TGLSLProgramFactory() override;
  TGLSLProgramFactory(const TGLSLProgramFactory&) = delete;
  TGLSLProgramFactory& operator=(const TGLSLProgramFactory&) = delete;

  // The instance, created when there is none.
  static TGLSLProgramFactory* Get();

  // The program of the pair (fragment may be null: a program of the vertex shader alone);
  // never null.
  TGLSLProgram* GetInstance(const char* vertexName, const char* fragmentName);
  // The program whose two shaders share the name.
  TGLSLProgram* GetInstance(const char* name);
  // Forgets and deletes the program of the pair; the caller drops its own pointer to it.
  // The next request builds it anew.
  void RemoveInstance(const char* vertexName, const char* fragmentName);
  void RemoveInstance(const char* name);

  // Whether the pair has a program cached.
  bool HasInstance(const char* vertexName, const char* fragmentName) const;

 private:
  // vertex shader name -> fragment shader name ("" for none) -> program
  std::map<std::string, std::map<std::string, std::unique_ptr<TGLSLProgram>>> fPrograms;
};
