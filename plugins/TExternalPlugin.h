#pragma once
// A plug-in from a bundle of the plug-ins folder: its library's DoOperation, or none when the
// library did not load (it then answers every operation with 0).

#include <string>

#include "plugins/TPlugin.h"

class TExternalPlugin : public TPlugin {
 public:
  // Takes the handle of the loaded library (dlopen) and its entry; both may be null.
  TExternalPlugin(std::string name, std::string libraryPath, void* library, CVDoOperation entry);
  ~TExternalPlugin() override;  // operation 1, then the library is released

  std::int32_t DoOperation(std::int32_t operation, void* record) override;
  const std::string& GetName() const { return fName; }
  const std::string& GetLibraryPath() const { return fLibraryPath; }

 private:
  std::string fName;
  std::string fLibraryPath;
  void* fLibrary;
  CVDoOperation fEntry;
};
