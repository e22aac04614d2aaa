// The shader state file: the crash guard's record of the shader programs, kept in the
// preferences folder as a value list. The input is that file; the scan for programs that
// did not come back and the marking of every program as finished read it (the marking
// writes it again, and the scan must then find every program finished).

#include <cstdlib>

#include "FuzzSupport.h"
#include "foundation/files/LFile.h"
#include "render/TGLSLProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  fuzzsupport::ScratchFolder();  // the preferences folder
  LFile file;
  if (!TGLSLProgram::LocateShaderStateFile(file)) std::abort();
  std::string path;
  file.GetFileSystemPath(path);
  fuzzsupport::WriteFile(path, data, size);
  TGLSLProgram::ScanForShadersNotShutdown();
  TGLSLProgram::MarkAllShadersAsShutdown();
  if (TGLSLProgram::ScanForShadersNotShutdown()) std::abort();  // a program still marked as running
  return 0;
}
