#pragma once
// The test plug-ins (tests/plugins/bundles) as a test reads and steers them once the host
// loaded them: the operations each received, in order, and its answer to scene clicks.
// The library is named by the path the host loaded it from.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Empty when the library is not loaded.
std::vector<int> TestPluginOperations(const std::string& libraryPath);
// The request the plug-in hands back for a scene click (6: the click is taken).
void SetTestPluginClickReply(const std::string& libraryPath, std::int32_t request);

}  // namespace testsupport
