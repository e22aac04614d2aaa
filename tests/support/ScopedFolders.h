#pragma once
// The program's data folder and preferences folder, both in a scratch folder of the
// test's own for the life of the object: the program finds them through CORVANTIS_DATA
// (<scratch>/data) and XDG_CONFIG_HOME (<scratch>/config, its preferences in
// config/corvantis), whose old values come back afterwards.

#include <string>
#include <string_view>

#include "ScopedEnv.h"
#include "ScratchFolder.h"

namespace testsupport {

class ScopedFolders {
 public:
  explicit ScopedFolders(std::string_view tag = "folders");

  const ScratchFolder& Root() const { return fRoot; }
  std::string DataPath(std::string_view relative) const { return fRoot.PathTo("data/" + std::string(relative)); }
  std::string PreferencesPath(std::string_view relative) const {
    return fRoot.PathTo("config/corvantis/" + std::string(relative));
  }
  // Writes a file at a full path (making its folders).
  void Write(const std::string& path, std::string_view contents) const;
  // Puts the file (or folder, with everything in it) of that name from the built data
  // folder into this data folder (hard links where it can, copies otherwise); false when
  // the build has no such file.
  bool TakeBuiltDataFile(const std::string& name) const;
  // The build's data folder.
  const std::string& BuiltData() const { return fBuiltData; }

 private:
  std::string fBuiltData;  // the build's data folder, taken before CORVANTIS_DATA points here
  ScratchFolder fRoot;
  ScopedEnv fData;
  ScopedEnv fConfig;
};

}  // namespace testsupport
