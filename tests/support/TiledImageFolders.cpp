#include "tests/support/TiledImageFolders.h"

#include <filesystem>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace testsupport {

void WriteLevelList(const std::string& folder, const std::string& base,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
  std::filesystem::create_directories(folder);
  TValueList list(1, 2);
  for (auto const& [key, descriptor] : entries) list.Set(LStr255(key.c_str()), LStr255(descriptor.c_str()), 0);
  list.WriteToFile(LFile(folder + "/" + base + "_levels.txt"));
}

}  // namespace testsupport
