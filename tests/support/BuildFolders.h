#pragma once
// Folders of the build that made the running test: the test executables live in
// <build>/tests, the data folder the build makes in <build>/data and the unpacked source
// packages in <build>/sources; the checkout it was configured from is named in
// <build>/tests/source-folder.txt.

#include <string>

#include "tests/support/BuildFolders.h"

namespace testsupport {

std::string BuildFolder();
// $CORVANTIS_DATA, else <build>/data.
std::string BuiltDataFolder();
// $CORVANTIS_SOURCES_DIR, else <build>/sources.
std::string SourcesFolder();
// $CORVANTIS_SOURCE_DIR, else the checkout the build was configured from: the project's
// own files (tests/fixtures, data, resources). Read at run time rather than compiled in, so
// that two checkouts compile the same test code.
std::string SourceFolder();
// A file the build made, by its path from the build folder (a test plug-in:
// "tests/libtest_plugin_api.so"), as a C string that stays valid for the run.
const char* BuiltFile(const char* relative);

}  // namespace testsupport
