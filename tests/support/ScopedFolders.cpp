/*
 * Sets up scratch data and preferences folders, points the environment at them and fills the data
 * folder from the build on request.
 */
#include "ScopedFolders.h"

#include <filesystem>
#include <system_error>

#include "BuildFolders.h"

namespace testsupport {

// Members are built in declaration order, so the root exists before its subfolders are made; in
// reverse, the variables are restored before the root goes.
ScopedFolders::ScopedFolders(std::string_view tag)
    : fBuiltData(BuiltDataFolder()),
      fRoot(tag),
      fData("CORVANTIS_DATA", fRoot.MakeFolder("data")),
      fConfig("XDG_CONFIG_HOME", fRoot.MakeFolder("config")) {}

void ScopedFolders::Write(const std::string& path, std::string_view contents) const { WriteFileBytes(path, contents); }

bool ScopedFolders::TakeBuiltDataFile(const std::string& name) const {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(fBuiltData) / name;
  if (!fs::exists(built)) return false;
  const fs::path here = DataPath(name);
  fs::create_directories(here.parent_path());
  if (fs::is_directory(built)) {
    // A folder: its tree, each file hard-linked where it can be.
    std::error_code notLinked;
    // A linked file shares its contents with the build's, so changing it in place changes both.
    fs::copy(built, here, fs::copy_options::recursive | fs::copy_options::create_hard_links, notLinked);
    // The failed attempt may have left some files behind, hence the overwriting.
    if (notLinked) fs::copy(built, here, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return true;
  }
  std::error_code notLinked;
  fs::create_hard_link(built, here, notLinked);
  if (notLinked) fs::copy_file(built, here, fs::copy_options::overwrite_existing);
  return true;
}

}  // namespace testsupport
