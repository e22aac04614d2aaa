// Lesson links are outside input: whatever a page writes in a link, the grammar reads
// commands only from inside the link (no tag or argument reaches past its end), never more
// commands than start markers, and a local-page path that lies within the link.

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "presentation/lessons/LessonLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string link(reinterpret_cast<const char*>(data), size);
  LessonLinkSyntax syntax;
  syntax.start = "cv:";
  syntax.end = ";";
  syntax.pageKey = "page=";
  syntax.browserPrefixes = {"HTTP:", "HTTPS:", "MAILTO:"};
  const std::vector<LessonCommand> commands = FillCommandVector(link, syntax);
  std::size_t starts = 0;
  const std::string lower = LowerCasedLessonLink(link);
  for (std::size_t at = lower.find(syntax.start); at != std::string::npos; at = lower.find(syntax.start, at + 1)) ++starts;
  if (commands.size() > starts) std::abort();
  for (const LessonCommand& command : commands) {
    if (command.first.empty() || command.first.back() != '=') std::abort();
    if (command.first.size() + command.second.size() > size) std::abort();
  }
  std::string path;
  if (FindLessonPagePath(link, syntax, path) && path.size() > size) std::abort();
  IsBrowserLink(link, syntax);
  return 0;
}
