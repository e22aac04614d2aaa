#pragma once
// Child processes of a test: waiting for one that a test forked to do what ends a process (a
// kill at a file step, a start-up that exits), and starting the build's program in a process
// of its own, for what only a fresh process shows (a start that ends the process).

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Waits up to `seconds` for the child and gives its status; a child still running then is
// killed, and the answer is false.
bool WaitForChild(pid_t child, int& status, double seconds = 10.0);

// The build's program, <build>/app/corvantis.
std::string BuiltProgramPath();

// Starts the build's program with the arguments in this process's environment changed by
// `changes` (name and value; an empty value removes the variable), its standard output and
// error both written to the file `output`. The child's id, or -1 when it could not start.
pid_t StartBuiltProgram(const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& changes, const std::string& output);
// The same with the program at path (e.g. a link of the build's program in another folder).
pid_t StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                   const std::vector<std::pair<std::string, std::string>>& changes, const std::string& output);

}  // namespace testsupport
