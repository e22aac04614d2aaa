/*
 * Keeps one plain function pointer and calls it on each change notice.
 */
#include "observing/log/ULogsChanged.h"

namespace ULogsChanged {

namespace {
Listener sListener = nullptr;
}  // namespace

// Replaces any earlier listener; null switches the notices off.
void SetListener(Listener listener) { sListener = listener; }

void LogsChanged() {
  if (sListener != nullptr) sListener();
}

}  // namespace ULogsChanged
