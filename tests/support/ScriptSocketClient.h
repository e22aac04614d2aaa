#pragma once
// A script of the running program, as another process of the user sends it: one command line
// to the program's script socket and its one reply line.

#include <string>

namespace testsupport {

// The reply line to the command (without its line end), or "" when the socket does not
// answer within the seconds.
std::string AskScriptSocket(const std::string& socketPath, const std::string& line, double seconds = 20.0);

}  // namespace testsupport
