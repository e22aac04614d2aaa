// Builds the find panel's alias file: the common names of deep-sky objects from the
// stellarium-data package (nebulae/default/names.dat: a designation in the first 20
// columns, then the name as _("...")) and the proper names of stars that the IAU approved,
// from the same package's western sky culture (star_names.fab and reference.fab, by
// Hipparcos number; the star file carries the same names), one "name<delimiter>designation"
// line each, in Mac Roman (Greek letters spelled out, other letters Mac Roman lacks as their
// base letter), sorted into alias order by the find panel's own sort.
//   build_alias_file <names.dat> <star_names.fab> <reference.fab> <alias file> <delimiter>
// The delimiter is one character, or "\t" for a tab (as the string lists write it).
// A name that appears twice keeps its first designation; names without a catalogue
// designation (names.dat's own numbers), names with a character that has no Mac Roman form
// and lines that would exceed 255 bytes are left out.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/TextUtils.h"
#include "find/TFindPanel.h"
#include "tools/MacRomanText.h"
#include "tools/StellariumStarNames.h"

namespace {

constexpr std::size_t kLongestLine = 255;
constexpr std::size_t kDesignationColumns = 20;

std::string CollapseSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string AliasKey(const std::string& name) {
  LStr255 s;
  s.Assign(name.data(), static_cast<UInt8>(std::min(name.size(), kLongestLine)));
  std::string bytes = ToStdString(s);
  std::string key;
  for (char c : bytes)
    if (c != ' ') key.push_back(c);
  LStr255 upper;
  upper.Assign(key.data(), static_cast<UInt8>(key.size()));
  upper.ToUppercase();
  return ToStdString(upper);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string delimiterText = argc == 6 ? argv[5] : "";
  if (argc != 6 || (delimiterText.size() != 1 && delimiterText != "\\t")) {
    std::fprintf(stderr,
                 "usage: build_alias_file <names.dat> <star_names.fab> <reference.fab> <alias file> <delimiter>\n");
    return 2;
  }
  const std::string aliasFile = argv[4];
  const char delimiter = delimiterText == "\\t" ? '\t' : delimiterText[0];
  std::vector<std::pair<std::string, std::string>> entries;  // name, designation (Mac Roman)
  std::set<std::string> seen;                                 // alias keys
  std::size_t unwritable = 0;
  auto add = [&](const std::string& utf8, const std::string& designation) {
    std::string name;
    if (!TransliterateToMacRoman(utf8, name)) {
      ++unwritable;
      return;
    }
    if (name.empty() || designation.empty() || name.find(delimiter) != std::string::npos) return;
    if (name.size() + 1 + designation.size() > kLongestLine) return;
    if (!seen.insert(AliasKey(name)).second) return;
    entries.emplace_back(name, designation);
  };

  std::ifstream nebulae(argv[1], std::ios::binary);
  if (!nebulae) {
    std::fprintf(stderr, "build_alias_file: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string line;
  std::size_t deepSky = 0;
  while (std::getline(nebulae, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == ' ' || line.size() <= kDesignationColumns) continue;
    const std::string designation = CollapseSpaces(line.substr(0, kDesignationColumns));
    const std::size_t open = line.find("_(\"");
    const std::size_t close = open == std::string::npos ? open : line.find("\")", open + 3);
    if (designation.empty() || close == std::string::npos) continue;
    const std::size_t before = entries.size();
    add(line.substr(open + 3, close - open - 3), designation);
    deepSky += entries.size() - before;
  }

  IAUStarNames stars;
  std::string error;
  if (!ReadIAUStarNames(argv[2], argv[3], stars, error)) {
    std::fprintf(stderr, "build_alias_file: %s\n", error.c_str());
    return 1;
  }
  std::size_t starNames = 0;
  for (const auto& [hip, star] : stars.byHip) {
    const std::size_t before = entries.size();
    add(star.utf8, "HIP " + std::to_string(hip));
    starNames += entries.size() - before;
  }

  {
    std::ofstream out(aliasFile.c_str(), std::ios::binary | std::ios::trunc);
    for (const auto& [name, designation] : entries) out << name << delimiter << designation << '\r';
    if (!out) {
      std::fprintf(stderr, "build_alias_file: cannot write %s\n", aliasFile.c_str());
      return 1;
    }
  }
  LFile file{std::string(aliasFile.c_str())};
  if (!TFindPanel::SortFile(file, static_cast<unsigned char>(delimiter))) {
    std::fprintf(stderr, "build_alias_file: cannot sort %s\n", aliasFile.c_str());
    return 1;
  }
  std::printf("%s: %zu deep-sky names, %zu star names, %zu names without a Mac Roman form left out\n",
              aliasFile.c_str(), deepSky, starNames, unwritable);
  return 0;
}
