#pragma once
// Tiled surface-map folders for tests: the level list of an image folder (a value-list
// file "<base>_levels.txt" of keys and level descriptors) and its tile files.

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Writes "<folder>/<base>_levels.txt" holding the key and descriptor pairs (keys such as
// "Mars0", "Mars1"), making the folder when it is missing.
void WriteLevelList(const std::string& folder, const std::string& base,
                    const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace testsupport
