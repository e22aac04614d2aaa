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
// What a test plug-in kept (tests/plugins/bundles/TestPlugin.c): 0 the status and 1 the
// reference cv_GetTopDocumentRef gave at the last new scene, 2 the document of the last gaze
// record, 3 whether the last drop had an object (-1: no drop yet), 4 the finds it answered.
enum TestPluginValueIndex { kTopDocumentStatus, kTopDocument, kGazeDocument, kDropHadTarget, kFindsAnswered };
std::int32_t TestPluginValue(const std::string& libraryPath, TestPluginValueIndex which);
// The request the plug-in hands back for a scene click (6: the click is taken).
void SetTestPluginClickReply(const std::string& libraryPath, std::int32_t request);

}  // namespace testsupport
