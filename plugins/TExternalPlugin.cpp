#include "plugins/TExternalPlugin.h"

#include <dlfcn.h>

#include <utility>

TExternalPlugin::TExternalPlugin(std::string name, std::string libraryPath, void* library, CVDoOperation entry)
    : fName(std::move(name)), fLibraryPath(std::move(libraryPath)), fLibrary(library), fEntry(entry) {}

TExternalPlugin::~TExternalPlugin() {
  if (fEntry != nullptr) fEntry(kCVTerminateOp, nullptr);
  if (fLibrary != nullptr) dlclose(fLibrary);
}

std::int32_t TExternalPlugin::DoOperation(std::int32_t operation, void* record) {
  return fEntry != nullptr ? fEntry(operation, record) : 0;
}
