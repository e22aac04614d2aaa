/*
 * Builds a GLSL program on the first request for a pair of shader names and hands back the same
 * pointer on later requests. The nested map owns the programs, so a pointer given out stays valid
 * until RemoveInstance or the destructor erases its entry. A null name and an empty one are the
 * same key throughout.
 */
#include "render/TGLSLProgramFactory.h"

#include "render/TGLSLProgram.h"

TGLSLProgramFactory::TGLSLProgramFactory() = default;

TGLSLProgramFactory::~TGLSLProgramFactory() {
  for (auto& [vertex, programs] : fPrograms) programs.clear();
  fPrograms.clear();
  if (fInstance == this) fInstance = nullptr;
}

TGLSLProgramFactory* TGLSLProgramFactory::Get() {
  if (fInstance == nullptr) fInstance = new TGLSLProgramFactory;
  return fInstance;
}

TGLSLProgram* TGLSLProgramFactory::GetInstance(const char* vertexName, const char* fragmentName) {
  const std::string vertex = vertexName != nullptr ? vertexName : "";
  const std::string fragment = fragmentName != nullptr ? fragmentName : "";
  // operator[] inserts an empty entry for a new pair, so null here means not yet built.
  std::unique_ptr<TGLSLProgram>& entry = fPrograms[vertex][fragment];
  if (entry == nullptr) {
    entry = std::make_unique<TGLSLProgram>();
    // Kept whatever Init answers: a program that failed reports itself not usable.
    entry->Init(vertexName, fragmentName);
  }
  return entry.get();
}

TGLSLProgram* TGLSLProgramFactory::GetInstance(const char* name) { return GetInstance(name, name); }

void TGLSLProgramFactory::RemoveInstance(const char* vertexName, const char* fragmentName) {
  const auto outer = fPrograms.find(vertexName != nullptr ? vertexName : "");
  if (outer == fPrograms.end()) return;
  outer->second.erase(fragmentName != nullptr ? fragmentName : "");
}

void TGLSLProgramFactory::RemoveInstance(const char* name) { RemoveInstance(name, name); }

// Looks up with find, because operator[] would add entries for pairs nobody requested.
bool TGLSLProgramFactory::HasInstance(const char* vertexName, const char* fragmentName) const {
  const auto outer = fPrograms.find(vertexName != nullptr ? vertexName : "");
  if (outer == fPrograms.end()) return false;
  const auto inner = outer->second.find(fragmentName != nullptr ? fragmentName : "");
  return inner != outer->second.end() && inner->second != nullptr;
}
