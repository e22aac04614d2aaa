/*
 * Runs the checking script on the calendar file and groups its output by the text before each
 * line's first tab, keeping the printed order within a group. The map is empty when the pipe
 * cannot be opened.
 */
#include "tests/support/OutsideCalendarReaders.h"

#include <cstdio>

#include "tests/support/BuildFolders.h"

namespace testsupport {

std::map<std::string, std::vector<std::string>> ReadWithOutsideCalendarReaders(const std::string& path) {
  const std::string command =
      std::string("/usr/bin/python3 ") + SourceFolder() + "/tests/events/calendar/check_ics.py '" + path + "'";
  std::map<std::string, std::vector<std::string>> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  std::string output;
  char buffer[4096];
  while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
  pclose(pipe);
  std::size_t from = 0;
  for (std::size_t at = output.find('\n'); at != std::string::npos; at = output.find('\n', from)) {
    const std::string line = output.substr(from, at - from);
    from = at + 1;
    const std::size_t tab = line.find('\t');
    // "form\tx" adds "x" under "form"; a line without a tab becomes a key with an empty entry.
    lines[line.substr(0, tab)].push_back(tab == std::string::npos ? std::string() : line.substr(tab + 1));
  }
  return lines;
}

}  // namespace testsupport
