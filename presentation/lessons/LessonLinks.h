#pragma once
// The grammar of lesson links: what a link in a lesson page asks of the program. A link may
// carry sky commands, each written as the start marker, a tag that ends with "=", an
// argument and the end marker, after any text; it may name a lesson page in the local-page
// form (the start marker and the page key, the path, the end marker); or it may be an
// address for the user's browser. The markers, tags and browser prefixes are the texts of
// string list 10153, read once (LoadLessonLinkSyntax); tags and markers are lower case and
// links are matched on a lower-cased copy, while arguments and paths are taken from the
// link as written (same places: the copy is lowered byte by byte).
//
// Pure text: no sky, no files.

#include <string>
#include <utility>
#include <vector>

struct LessonLinkSyntax {
  std::string start;            // item 8
  std::string end;              // item 9
  std::string pageKey;          // item 13: follows the start marker in the local-page form
  std::vector<std::string> browserPrefixes;  // items 4 to 7, upper case; empty items left out
  // The command tags, items 10 to 28 as the table of tags names them (each ends with "=").
  std::string command, centreObject, goToObject, centreAltAz, centreRaDec, selectObject, deselectObject,
      setVerticalFOV, incTextSize, decTextSize, setLatLong, setJulianDate, setLocalTime, refresh, toggleOrbit,
      magnifyObject, showMarkersOutlines;
};

// The syntax of string list 10153 (loaded on the first call).
const LessonLinkSyntax& GetLessonLinkSyntax();
// Loads the syntax from string list 10153 again (tests after changing the strings).
void LoadLessonLinkSyntax();

// The longest link considered, in bytes.
constexpr std::size_t kLongestLessonLink = 2047;

// One command of a link: its tag (with the "="), and its argument as the link wrote it.
using LessonCommand = std::pair<std::string, std::string>;

// The commands of the link, in order; none for a link without a start marker or whose
// first start marker has no "=" after it.
std::vector<LessonCommand> FillCommandVector(const std::string& link, const LessonLinkSyntax& syntax);

// The path of the local-page form, or false when the link has none (no start marker with
// the page key, or no end marker at all).
bool FindLessonPagePath(const std::string& link, const LessonLinkSyntax& syntax, std::string& path);

// Whether the link (upper-cased, its first 255 bytes) begins with one of the browser
// prefixes.
bool IsBrowserLink(const std::string& link, const LessonLinkSyntax& syntax);

// The text lower-cased byte by byte (ASCII letters only).
std::string LowerCasedLessonLink(const std::string& link);
