#pragma once
// Folders of the build that made the running test: the test executables live in
// <build>/tests, the data folder the build makes in <build>/data and the unpacked source
// packages in <build>/sources.

#include <string>

namespace testsupport {

std::string BuildFolder();
// $CORVANTIS_DATA, else <build>/data.
std::string BuiltDataFolder();
// $CORVANTIS_SOURCES_DIR, else <build>/sources.
std::string SourcesFolder();

}  // namespace testsupport
