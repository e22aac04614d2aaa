/*
 * Builds a table of star names backed by IAU references, then merges it into a table of
 * designations. ReadIAUStarNames first collects the keys of the references that IsIAUReference
 * accepts, and only then reads the star names, since each name is judged by whether its reference
 * list holds one of those keys. UseIAUProperNames works on the finished table and opens no file,
 * so it belongs after a successful read. Both tables are keyed by HIP number, which joins them.
 */
#include "tools/StellariumStarNames.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include "tools/MacRomanText.h"

namespace {

// Empty parts between separators are kept, so field positions hold: "a||b" gives three parts. A
// separator at the very end adds no empty part, and an empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::string Trimmed(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

// The host of an http or https address, lower case; empty for anything else.
std::string Host(const std::string& address) {
  std::string lower;
  for (char c : address) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const char* scheme : {"http://", "https://"}) {
    if (lower.rfind(scheme, 0) != 0) continue;
    const std::size_t start = std::string(scheme).size();
    return lower.substr(start, lower.find_first_of("/:?#", start) - start);
  }
  return "";
}

bool IsIAUReference(const std::string& description, const std::string& address) {
  // "IAU" as a word of its own, or a prefix such as "IAU100": never inside another word.
  for (std::size_t at = description.find("IAU"); at != std::string::npos; at = description.find("IAU", at + 1))
    if (at == 0 || !std::isalpha(static_cast<unsigned char>(description[at - 1]))) return true;
  const std::string host = Host(address);
  return host == "iau.org" || (host.size() > 8 && host.compare(host.size() - 8, 8, ".iau.org") == 0);
}

}  // namespace

bool ReadIAUStarNames(const std::string& starNamesPath, const std::string& referencesPath, IAUStarNames& names,
                      std::string& error) {
  // Cleared before any file is opened, so a false return leaves no star in it.
  names = IAUStarNames();
  std::ifstream references(referencesPath, std::ios::binary);
  if (!references) {
    error = "cannot read " + referencesPath;
    return false;
  }
  std::set<std::string> authorities;
  for (std::string line; std::getline(references, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = Split(line, '|');
    if (fields.size() < 2) continue;
    if (IsIAUReference(fields[1], fields.size() > 2 ? Trimmed(fields[2]) : "")) authorities.insert(Trimmed(fields[0]));
  }
  if (authorities.empty()) {
    error = referencesPath + ": no reference is the IAU's";
    return false;
  }

  std::ifstream in(starNamesPath, std::ios::binary);
  if (!in) {
    error = "cannot read " + starNamesPath;
    return false;
  }
  std::set<std::string> taken;
  std::string constellation;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '#') {
      // "# Andromeda (And)": the section's constellation.
      const std::size_t open = line.rfind('('), close = line.rfind(')');
      // Exactly three characters must stand between the last parentheses; any other comment line
      // leaves the current constellation in force.
      if (open != std::string::npos && close == open + 4) constellation = line.substr(open + 1, 3);
      continue;
    }
    const std::size_t bar = line.find('|');
    const std::size_t quote = line.find("_(\"", bar == std::string::npos ? 0 : bar);
    // A missing opening mark passes its npos on to `end`, so the next test catches both failures.
    const std::size_t end = quote == std::string::npos ? quote : line.find("\")", quote + 3);
    if (bar == std::string::npos || end == std::string::npos) continue;
    const long hip = std::atol(Trimmed(line.substr(0, bar)).c_str());
    // For 677|_("Alpheratz") 1,2 the quote is at 4 and the end at 16: the name starts at 7 and is
    // 16 - 4 - 3 = 9 long.
    const std::string name = line.substr(quote + 3, end - quote - 3);
    if (hip <= 0 || name.empty()) continue;
    bool approved = false;
    for (const std::string& reference : Split(line.substr(end + 2), ','))
      approved = approved || authorities.count(Trimmed(reference)) != 0;
    if (!approved) continue;
    // Tested before the name is entered in `taken`, so a star's rejected second name stays free
    // for another star.
    if (names.byHip.count(hip) != 0) {
      ++names.secondNames;
      continue;
    }
    if (!taken.insert(name).second) {
      ++names.secondStars;
      continue;
    }
    names.byHip[hip] = {name, constellation};
  }
  if (names.byHip.empty()) {
    error = starNamesPath + ": no star name has an IAU reference";
    return false;
  }
  return true;
}

int UseIAUProperNames(const IAUStarNames& iau, std::map<long, CelestialStarName>& names) {
  // Clearing comes first, so a star whose IAU name cannot be written ends with no proper name
  // rather than its old one.
  for (auto& [hip, name] : names) name.proper.clear();
  int unwritable = 0;
  for (const auto& [hip, star] : iau.byHip) {
    std::string proper;
    if (!TransliterateToMacRoman(star.utf8, proper) || proper.empty()) {
      ++unwritable;
      continue;
    }
    // Creates an empty entry when the star had none; its constellation is then filled in below.
    CelestialStarName& name = names[hip];
    name.proper = proper;
    if (name.constellation.empty()) name.constellation = star.constellation;
  }
  // A star left with no name and no designation has no entry.
  for (auto it = names.begin(); it != names.end();)
    it = it->second.proper.empty() && it->second.bayer.empty() && it->second.flamsteed.empty() ? names.erase(it) : std::next(it);
  return unwritable;
}
