#include "ScopedFolders.h"

namespace testsupport {

ScopedFolders::ScopedFolders(std::string_view tag)
    : fRoot(tag),
      fData("CORVANTIS_DATA", fRoot.MakeFolder("data")),
      fConfig("XDG_CONFIG_HOME", fRoot.MakeFolder("config")) {}

void ScopedFolders::Write(const std::string& path, std::string_view contents) const { WriteFileBytes(path, contents); }

}  // namespace testsupport
