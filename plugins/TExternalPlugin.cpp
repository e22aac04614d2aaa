#include "plugins/TExternalPlugin.h"

#include <dlfcn.h>

#include <utility>

#include "plugins/TTelescopeServices.h"

TExternalPlugin::TExternalPlugin(std::string name, std::string libraryPath, void* library, CVDoOperation entry)
    : fName(std::move(name)), fLibraryPath(std::move(libraryPath)), fLibrary(library), fEntry(entry) {}

TExternalPlugin::~TExternalPlugin() {
  if (fEntry != nullptr) fEntry(kCVTerminateOp, nullptr);
  // Everything that may still call into the library goes before the library does.
  DeleteWindow();
  if (fLibrary != nullptr) dlclose(fLibrary);
}

std::int32_t TExternalPlugin::DoOperation(std::int32_t operation, void* record) {
  const std::int32_t result = fEntry != nullptr ? fEntry(operation, record) : 0;
  // A telescope that connected or disconnected: the telescope panels show it.
  if ((operation == kCVTelescopeCommand2Op || operation == kCVTelescopeCommand3Op) &&
      TTelescopeServices::sRefreshTelescopePanels != nullptr)
    TTelescopeServices::sRefreshTelescopePanels();
  return result;
}
