#pragma once
// The updater archive: a zip file that holds one updater bundle (a folder named
// "<name>.app"). Its entries are read from the zip's central directory and checked before
// anything is unpacked: no absolute names, no ".." components, no backslashes, no links,
// nothing outside the one expected bundle. Then the system's unzip tool unpacks it into a
// fresh staging folder (started directly with its arguments, no shell), the staged tree is
// checked again for links, and the bundle is moved into place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace update_archive {

struct Entry {
  std::string name;
  bool isLink = false;
  bool isFolder = false;
};

// The central directory's entries; false (with why) for a file that is no zip this reader
// takes (ZIP64, a multi-disk archive, a directory that runs past the file).
bool ReadEntries(std::string_view zipBytes, std::vector<Entry>& entries, std::string& why);
// A name that may be unpacked: relative, no empty, "." or ".." component, no backslash, no
// control character.
bool IsSafeEntryName(std::string_view name);

// Runs a program from its argument vector (argv[0] is the program's path) and answers its
// exit status, or -1 when it could not run. Tests may put their own in place.
using Runner = int (*)(const std::vector<std::string>& argv);
int RunAndWait(const std::vector<std::string>& argv);
void SetUnzipTool(const std::string& path);  // "/usr/bin/unzip" unless set

// Unpacks archive (a path inside updatersFolder) and puts its bundle at
// updatersFolder/bundleName, replacing an older one. False, with why, and nothing in place,
// when an entry is refused, unzip fails, or the bundle is missing.
bool UnpackBundle(const std::string& archive, const std::string& updatersFolder, const std::string& bundleName,
                  std::string& why, Runner runner = &RunAndWait);

}  // namespace update_archive
