#pragma once
// Waiting for a child process that a test forked to do what ends a process (a kill at a file
// step, a start-up that exits).

#include <sys/types.h>

namespace testsupport {

// Waits up to ten seconds for the child and gives its status; a child still running then is
// killed, and the answer is false.
bool WaitForChild(pid_t child, int& status);

}  // namespace testsupport
