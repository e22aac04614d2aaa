/*
 * Has Python decode the file and send its lines back with zero bytes between them, then splits
 * them here. The environment variable must stay set until the child has started, which the scoped
 * object ensures.
 */
#include "tests/support/PythonText.h"

#include <sys/wait.h>

#include <cstdio>

#include "tests/support/ScopedEnv.h"

namespace testsupport {

std::optional<std::vector<std::string>> PythonReadsUTF8Lines(const std::string& path) {
  // The path travels in the environment, so that no character of it reaches the shell.
  ScopedEnv file("CORVANTIS_PYTHON_TEXT", path);
  const char* command =
      "python3 -c \"import os, sys\n"
      "t = open(os.environ['CORVANTIS_PYTHON_TEXT'], encoding='utf-8', errors='strict', newline='').read()\n"
      "sys.exit(3) if '\\r' in t else sys.stdout.buffer.write('\\0'.join(t.split('\\n')).encode('utf-8'))\" "
      "2>/dev/null";
  FILE* pipe = popen(command, "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  // A carriage return exits with 3, and a decoding error or a missing Python also gives a nonzero
  // status.
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  // Starting with one line makes an empty file give one empty entry.
  std::vector<std::string> lines(1);
  for (char c : out) {
    if (c == '\0')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

}  // namespace testsupport
