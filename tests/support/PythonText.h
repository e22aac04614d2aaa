#pragma once
// A text file as another program reads it: Python 3 opens it as strict UTF-8 without
// newline translation and hands back its lines, split at LF. Text the program writes for
// other programs (exports) is checked through it.

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The file's lines as Python decodes them (UTF-8; the part after the last LF is the last
// entry, empty when the file ends with LF); nullopt when Python cannot decode the file as
// UTF-8, finds a carriage return in it, or cannot run.
std::optional<std::vector<std::string>> PythonReadsUTF8Lines(const std::string& path);

}  // namespace testsupport
