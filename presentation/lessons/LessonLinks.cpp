/*
 * Reads the markers and tags of lesson links into one shared syntax object, then cuts links apart
 * with them. Searching is done on a lowered copy of the same length, so a position found there is
 * valid in the link as written. GetLessonLinkSyntax hands out a reference to the shared object, so
 * a reload also changes what earlier callers hold; nothing here locks it.
 */
#include "presentation/lessons/LessonLinks.h"

#include <algorithm>
#include <cctype>

#include "foundation/strings/LString.h"

namespace {

constexpr short kLinkStrings = 10153;
constexpr std::size_t kBrowserPrefixBytes = 255;

std::string Item(short index) {
  LStr255 text(kLinkStrings, index);
  // The text follows its length byte, hence the 1.
  return std::string(reinterpret_cast<const char*>(static_cast<ConstStringPtr>(text)) + 1, text.Length());
}

LessonLinkSyntax& Syntax() {
  static LessonLinkSyntax syntax;
  return syntax;
}

bool sLoaded = false;

}  // namespace

void LoadLessonLinkSyntax() {
  LessonLinkSyntax& s = Syntax();
  // Starts from an empty syntax, or a reload would add the prefixes a second time.
  s = LessonLinkSyntax();
  for (short item = 4; item <= 7; ++item) {
    std::string prefix = Item(item);
    // An empty prefix would match every link in IsBrowserLink. Prefixes are not converted here, so
    // the string list must hold them in upper case.
    if (!prefix.empty()) s.browserPrefixes.push_back(prefix);
  }
  s.start = LowerCasedLessonLink(Item(8));
  s.end = LowerCasedLessonLink(Item(9));
  s.command = LowerCasedLessonLink(Item(10));
  s.centreObject = LowerCasedLessonLink(Item(11));
  s.goToObject = LowerCasedLessonLink(Item(12));
  s.pageKey = LowerCasedLessonLink(Item(13));
  s.centreAltAz = LowerCasedLessonLink(Item(14));
  s.centreRaDec = LowerCasedLessonLink(Item(15));
  s.selectObject = LowerCasedLessonLink(Item(16));
  s.deselectObject = LowerCasedLessonLink(Item(17));
  s.setVerticalFOV = LowerCasedLessonLink(Item(18));
  s.incTextSize = LowerCasedLessonLink(Item(19));
  s.decTextSize = LowerCasedLessonLink(Item(20));
  s.setLatLong = LowerCasedLessonLink(Item(21));
  s.setJulianDate = LowerCasedLessonLink(Item(22));
  s.setLocalTime = LowerCasedLessonLink(Item(23));
  // Item 24 is not read; the numbering goes from 23 to 25.
  s.refresh = LowerCasedLessonLink(Item(25));
  s.toggleOrbit = LowerCasedLessonLink(Item(26));
  s.magnifyObject = LowerCasedLessonLink(Item(27));
  s.showMarkersOutlines = LowerCasedLessonLink(Item(28));
  sLoaded = true;
}

const LessonLinkSyntax& GetLessonLinkSyntax() {
  if (!sLoaded) LoadLessonLinkSyntax();
  return Syntax();
}

std::string LowerCasedLessonLink(const std::string& link) {
  std::string lower = link;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::vector<LessonCommand> FillCommandVector(const std::string& link, const LessonLinkSyntax& syntax) {
  std::vector<LessonCommand> commands;
  // An empty marker would be found at every position.
  if (syntax.start.empty()) return commands;
  const std::string lower = LowerCasedLessonLink(link);
  // Supposing the markers were "[" and "]", "go[a=1][b=2]" gives p 2, e 4 and q 6, so the tag is
  // "a=" and the argument "1"; the search from 3 then finds the next marker at 7, for "b=" and
  // "2".
  std::size_t p = lower.find(syntax.start);
  while (p != std::string::npos) {
    const std::size_t e = lower.find('=', p);
    if (e == std::string::npos) break;
    const std::size_t tagStart = p + syntax.start.size();
    // The "=" found may belong to the start marker itself; the length below would then wrap round,
    // being unsigned.
    if (e + 1 < tagStart) break;
    std::string tag = lower.substr(tagStart, e + 1 - tagStart);
    std::size_t q = syntax.end.empty() ? std::string::npos : lower.find(syntax.end, p);
    // Without an end marker the argument runs to the end of the link.
    if (q == std::string::npos) q = lower.size();
    // An end marker that comes before the "=" leaves the argument empty.
    std::string argument = q > e ? link.substr(e + 1, q - e - 1) : std::string();
    commands.emplace_back(std::move(tag), std::move(argument));
    // Moves on by one byte, not past the command, so a start marker inside an argument also begins
    // a command.
    p = lower.find(syntax.start, p + 1);
  }
  return commands;
}

bool FindLessonPagePath(const std::string& link, const LessonLinkSyntax& syntax, std::string& path) {
  if (syntax.start.empty() || syntax.pageKey.empty() || syntax.end.empty()) return false;
  const std::string lower = LowerCasedLessonLink(link);
  const std::string key = syntax.start + syntax.pageKey;
  const std::size_t at = lower.find(key);
  if (at == std::string::npos) return false;
  const std::size_t end = lower.find(syntax.end);
  if (end == std::string::npos) return false;
  const std::size_t from = at + key.size();
  // The end marker is the first in the whole link, so it may stand before the path; the rest of
  // the link is then taken, as end - from would wrap round.
  path = end >= from ? link.substr(from, end - from) : link.substr(from);
  return true;
}

bool IsBrowserLink(const std::string& link, const LessonLinkSyntax& syntax) {
  std::string upper = link.substr(0, kBrowserPrefixBytes);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // A search from the back limited to position 0 tests only the beginning of the link.
  return std::any_of(syntax.browserPrefixes.begin(), syntax.browserPrefixes.end(),
                     [&](const std::string& prefix) { return upper.rfind(prefix, 0) == 0; });
}
