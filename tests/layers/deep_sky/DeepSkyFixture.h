#pragma once
// Helpers of the custom catalogue tests: a scratch data folder that the program's folder
// model names (also the temporary folder of the converter), with the registry's reader of
// custom catalogue files installed, alerts recorded, and a registry that is the
// application's while the fixture lives; catalogue texts converted into it.

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

class TCustomLH;
class TLHList;

namespace deep_sky_test {

// One header keyword line of a catalogue text, and one object line.
std::string Keyword(std::string const& keyword, std::vector<std::string> const& values);
std::string Line(std::vector<std::string> const& fields);

// A catalogue of four objects: NGC 224 (a galaxy with sizes and a web address), NGC 1976
// (type 1, an unknown type name), IC 434 (a magnitude, no text) and M 45 (no magnitude).
// Column 0 is "Names", column 1 "URL".
std::string SmallCatalogue(std::string const& name = "Deep Sky Test");

class DataFolder {
 public:
  DataFolder();
  ~DataFolder();
  DataFolder(DataFolder const&) = delete;
  DataFolder& operator=(DataFolder const&) = delete;

  // The text converted into <data>/<file>; its path.
  std::string Convert(std::string const& text, std::string const& file = "Deep Sky Test.cvdata") const;
  // The bytes of a file, and a file written from bytes.
  std::vector<unsigned char> Bytes(std::string const& path) const;
  void Write(std::string const& path, std::vector<unsigned char> const& bytes) const;
  std::string Path(std::string const& file) const { return fFolder.PathTo(file); }

  // The registry built from the data folder's files (the application's from then on).
  TLHList& Load();
  TLHList* Registry() const { return fRegistry.get(); }
  // The custom handler registered first, or null.
  TCustomLH* FirstCustomHandler() const;

  // Whether the edition loads custom databases (it does unless a test says otherwise).
  void AllowCustomDatabases(bool allow);

  static std::vector<std::string> sAlerts;

 private:
  testsupport::ScratchFolder fFolder;
  testsupport::ScopedEnv fCache;
  std::unique_ptr<TLHList> fRegistry;
  class Services;
  Services* fServices;  // installed; owned by the services slot
};

}  // namespace deep_sky_test
