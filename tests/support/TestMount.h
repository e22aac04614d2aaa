#pragma once
// The telescope tests' devices (tests/plugins/bundles/TestMount.c) as a test reads and steers
// them once loaded: the mount, the focuser and the camera. Each library is named by the path
// it was loaded from; nothing happens (and reads give -999) while it is not loaded.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// What TestMountState reports.
enum TestMountIndex {
  kMountConnected, kMountFollowing, kMountParked, kMountRA, kMountDec, kMountSlewRA, kMountSlewDec, kMountSyncRA,
  kMountSyncDec, kMountMotionDirection, kMountMotionRate, kFocuserPosition, kMountSlewDocument, kMountTicksLeft,
  kFocuserCompensating, kMountLastReport
};

std::vector<int> TestMountOperations(const std::string& libraryPath);
double TestMountState(const std::string& libraryPath, TestMountIndex which);
// Idle ticks before a slew takes effect (0: at once).
void TestMountSetDelay(const std::string& libraryPath, std::int32_t ticks);
void TestMountSetPosition(const std::string& libraryPath, double rightAscension, double declination);
// Whether a connect (0) or a disconnect (1) succeeds.
void TestMountSetWorks(const std::string& libraryPath, std::int32_t which, bool works);
// Back to a fresh device: disconnected, no place, an empty log.
void TestMountReset(const std::string& libraryPath);

}  // namespace testsupport
