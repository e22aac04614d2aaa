/*
 * Converts VSOP87D series from JavaScript text into a binary index table and a stream of term
 * data. ParseVSOP87DSource has JsReader build a tree of JsValue, from which ReadCoordinate takes
 * the terms of L, B and R for each power of time. CheckVSOP87DTermCounts compares the result with
 * the published counts; neither of the other two steps calls it, so that is left to the caller.
 * MakeVSOP87Inputs then packs all eight planets in order. Parsing and checking report trouble by
 * returning false with a message, packing by throwing.
 */
#include "bodies/VSOP87DSource.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "bodies/PlanetTypes.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "platform/LException.h"

// The position in this list is the planet number used throughout, from 0 for Mercury to 7 for
// Neptune; the published counts and the index blocks follow the same order.
const char* const kVSOP87DSourceFileNames[kVSOP87Planets] = {
    "vsop87Dmercury.js", "vsop87Dvenus.js",  "vsop87Dearth.js",  "vsop87Dmars.js",
    "vsop87Djupiter.js", "vsop87Dsaturn.js", "vsop87Duranus.js", "vsop87Dneptune.js"};

int VSOP87DSeriesSet::TotalTerms() const {
  int total = 0;
  for (const auto& coordinate : fSeries)
    for (const auto& series : coordinate) total += int(series.size());
  return total;
}

namespace {

constexpr const char* kCoordinateNames[VSOP87DSeriesSet::kCoordinates] = {"L", "B", "R"};

// The term counts of the published VSOP87D files (Bretagnon & Francou 1988; the
// "*T**p n TERMS" headers of VSOP87D.mer ... VSOP87D.nep), [planet][L, B, R][power].
constexpr int kPublishedCounts[kVSOP87Planets][3][6] = {
    {{1380, 839, 395, 153, 28, 13}, {818, 494, 230, 53, 15, 10}, {1215, 711, 326, 119, 18, 10}},  // Mercury
    {{367, 215, 70, 9, 5, 5}, {210, 133, 59, 15, 5, 4}, {330, 180, 63, 7, 3, 2}},                 // Venus
    {{559, 341, 142, 22, 11, 5}, {184, 99, 49, 11, 5, 0}, {526, 292, 139, 27, 10, 3}},            // Earth
    {{1217, 686, 310, 129, 36, 15}, {441, 287, 130, 41, 11, 5}, {1118, 596, 313, 111, 28, 9}},    // Mars
    {{760, 369, 191, 109, 45, 10}, {249, 141, 81, 42, 12, 5}, {745, 381, 190, 98, 46, 9}},        // Jupiter
    {{1152, 642, 321, 148, 68, 27}, {500, 260, 111, 58, 26, 11}, {1205, 639, 342, 157, 64, 28}},  // Saturn
    {{947, 426, 151, 46, 7, 1}, {283, 154, 60, 16, 2, 0}, {1124, 514, 192, 55, 11, 0}},           // Uranus
    {{423, 183, 57, 15, 2, 1}, {172, 82, 25, 9, 1, 1}, {607, 250, 72, 22, 7, 0}},                 // Neptune
};

// ---- a reader of the JavaScript object-literal subset of the data files

struct JsMember;

// fKind tells which of the other fields holds the value. Arrays and objects own their children, so
// the whole tree goes away with its root.
struct JsValue {
  enum Kind { kNumber, kText, kArray, kObject } fKind = kNumber;
  double fNumber = 0.0;
  std::string fText;
  std::vector<JsValue> fItems;     // arrays
  std::vector<JsMember> fMembers;  // objects, in source order

  const JsValue* Member(std::string_view key) const;
};

// A named member of an object (a pair can't hold the value while its type is incomplete).
struct JsMember {
  std::string first;
  JsValue second;
};

// A linear search in source order, so the first of two members with the same name is the one
// found.
const JsValue* JsValue::Member(std::string_view key) const {
  for (const auto& [name, value] : fMembers)
    if (name == key) return &value;
  return nullptr;
}

// A recursive-descent reader with a single cursor, fAt. Each Read method starts at the first
// character of its item and, on success, leaves the cursor just behind it. After a failure the
// cursor still marks the place, from which Fail works out the line number.
class JsReader {
 public:
  // Only a view is kept, so the text must outlive the reader; the values read are copies.
  explicit JsReader(std::string_view text) : fText(text) {}

  // The object literal assigned by the module: the first '{' after the first '='.
  bool ReadModuleObject(JsValue& out, std::string& error) {
    const size_t equals = fText.find('=');
    if (equals == std::string_view::npos) return Fail("no assignment of the data object", error);
    fAt = equals + 1;
    // Nothing but blanks and comments may stand between '=' and '{'. Whatever follows the closing
    // brace of the object is not read.
    SkipBlanks();
    if (Peek() != '{') return Fail("the data object does not start with '{'", error);
    return ReadValue(out, error, 0);
  }

 private:
  // Limits the recursion on malformed text. The numbers of a regular file sit at depth 4: module,
  // coordinate, power, row, number.
  static constexpr int kDeepest = 16;

  // Gives a null character at the end of the text, which matches none of the expected characters,
  // so the callers need no end test of their own.
  char Peek() const { return fAt < fText.size() ? fText[fAt] : '\0'; }

  bool Fail(const std::string& what, std::string& error) const {
    size_t line = 1;
    for (size_t i = 0; i < fAt && i < fText.size(); ++i)
      if (fText[i] == '\n') ++line;
    error = what + " (line " + std::to_string(line) + ")";
    return false;
  }

  void SkipBlanks() {
    while (fAt < fText.size()) {
      const char c = fText[fAt];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++fAt;
      } else if (fText.compare(fAt, 2, "//") == 0) {
        // The line feed itself is left for the next pass, which skips it as a blank. An unclosed
        // block comment runs to the end of the text.
        const size_t end = fText.find('\n', fAt);
        fAt = end == std::string_view::npos ? fText.size() : end;
      } else if (fText.compare(fAt, 2, "/*") == 0) {
        const size_t end = fText.find("*/", fAt + 2);
        fAt = end == std::string_view::npos ? fText.size() : end + 2;
      } else {
        return;
      }
    }
  }

  static bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  }

  bool ReadWord(std::string& out) {
    const size_t start = fAt;
    while (fAt < fText.size() && IsWordChar(fText[fAt])) ++fAt;
    out.assign(fText.substr(start, fAt - start));
    return !out.empty();
  }

  // The caller has already seen the quote. There are no escapes: a backslash is an ordinary
  // character and the next quote of the same sort ends the text.
  bool ReadQuoted(std::string& out, std::string& error) {
    const char quote = fText[fAt++];
    const size_t end = fText.find(quote, fAt);
    if (end == std::string_view::npos) return Fail("unterminated text", error);
    out.assign(fText.substr(fAt, end - fAt));
    fAt = end + 1;
    return true;
  }

  bool ReadNumber(JsValue& out, std::string& error) {
    const size_t start = fAt;
    if (Peek() == '+' || Peek() == '-') ++fAt;
    // NaN has to be accepted as a number, because rows of three NaN carry meaning in
    // ReadCoordinate.
    if (fText.compare(fAt, 3, "NaN") == 0) {
      fAt += 3;
      out.fKind = JsValue::kNumber;
      out.fNumber = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
    // A sign belongs to the number only right after an exponent letter: "1e-5" is one token, while
    // "1-5" stops after the 1 and the enclosing array then reports the missing comma.
    while (fAt < fText.size() && (std::strchr("0123456789.eE", fText[fAt]) != nullptr ||
                                  ((fText[fAt] == '+' || fText[fAt] == '-') && (fText[fAt - 1] == 'e' || fText[fAt - 1] == 'E'))))
      ++fAt;
    // strtod needs a terminated string, which a view does not give.
    const std::string token(fText.substr(start, fAt - start));
    char* end = nullptr;
    out.fKind = JsValue::kNumber;
    out.fNumber = std::strtod(token.c_str(), &end);
    // The whole token must be consumed, which rejects "1.2.3" or a lone sign. A number too large
    // becomes infinite here and is refused later by ReadCoordinate.
    if (token.empty() || end != token.c_str() + token.size()) return Fail("'" + token + "' is not a number", error);
    return true;
  }

  bool ReadValue(JsValue& out, std::string& error, int depth) {
    if (depth > kDeepest) return Fail("nested too deeply", error);
    SkipBlanks();
    const char c = Peek();
    if (c == '{') return ReadObject(out, error, depth);
    if (c == '[') return ReadArray(out, error, depth);
    if (c == '"' || c == '\'') {
      out.fKind = JsValue::kText;
      return ReadQuoted(out.fText, error);
    }
    // NaN is tested before the word case below, since its letters would otherwise make it a text.
    if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9') || fText.compare(fAt, 3, "NaN") == 0)
      return ReadNumber(out, error);
    if (IsWordChar(c)) {  // true, false, null and other names: kept as text
      out.fKind = JsValue::kText;
      return ReadWord(out.fText);
    }
    return Fail(c == '\0' ? std::string("the text ends inside the data object") : std::string("unexpected '") + c + "'",
                error);
  }

  bool ReadArray(JsValue& out, std::string& error, int depth) {
    out.fKind = JsValue::kArray;
    ++fAt;  // '['
    for (;;) {
      // The closing bracket is looked for again after each comma, so a trailing comma is allowed.
      // An empty element as in "[1,,2]" is an error.
      SkipBlanks();
      if (Peek() == ']') {
        ++fAt;
        return true;
      }
      // The element is added first and filled in place, which avoids copying whole subtrees.
      // Nested calls add only to their own lists, so the reference stays valid.
      out.fItems.emplace_back();
      if (!ReadValue(out.fItems.back(), error, depth + 1)) return false;
      SkipBlanks();
      if (Peek() == ',') {
        ++fAt;
      } else if (Peek() != ']') {
        return Fail("expected ',' or ']'", error);
      }
    }
  }

  bool ReadObject(JsValue& out, std::string& error, int depth) {
    out.fKind = JsValue::kObject;
    ++fAt;  // '{'
    for (;;) {
      SkipBlanks();
      if (Peek() == '}') {
        ++fAt;
        return true;
      }
      std::string key;
      if (Peek() == '"' || Peek() == '\'') {
        if (!ReadQuoted(key, error)) return false;
      } else if (!ReadWord(key)) {
        return Fail("expected a member name", error);
      }
      SkipBlanks();
      if (Peek() != ':') return Fail("expected ':' after '" + key + "'", error);
      ++fAt;
      // Repeated keys are kept as separate members; for powers, ReadCoordinate turns them into an
      // error.
      out.fMembers.push_back(JsMember{key, JsValue()});
      if (!ReadValue(out.fMembers.back().second, error, depth + 1)) return false;
      SkipBlanks();
      if (Peek() == ',') {
        ++fAt;
      } else if (Peek() != '}') {
        return Fail("expected ',' or '}'", error);
      }
    }
  }

  std::string_view fText;
  size_t fAt = 0;
};

std::string SeriesName(int coordinate, int power) {
  return std::string(kCoordinateNames[coordinate]) + std::to_string(power);
}

// One coordinate's powers. A row of three NaN ends the current power: the rows after it
// belong to the next one.
bool ReadCoordinate(const JsValue& object, int coordinate, VSOP87DSeriesSet& out, std::string& error) {
  if (object.fKind != JsValue::kObject) {
    error = std::string(kCoordinateNames[coordinate]) + " is not an object of powers";
    return false;
  }
  std::vector<std::pair<int, const JsValue*>> powers;
  for (const auto& [key, value] : object.fMembers) {
    char* end = nullptr;
    // The key must be a number to its last character. "05" also reads as 5, and next to a "5" it
    // counts as given twice.
    const long power = std::strtol(key.c_str(), &end, 10);
    if (key.empty() || *end != '\0' || power < 0 || power >= VSOP87DSeriesSet::kPowers) {
      error = std::string(kCoordinateNames[coordinate]) + ": '" + key + "' is not a power from 0 to 5";
      return false;
    }
    if (value.fKind != JsValue::kArray) {
      error = SeriesName(coordinate, int(power)) + " is not an array of terms";
      return false;
    }
    powers.emplace_back(int(power), &value);
  }
  // Powers are handled upwards, the direction in which NaN rows carry an array on into the next
  // power.
  std::sort(powers.begin(), powers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // Marks a power as taken, whether by its own key or by a NaN row. If key "3" holds 15 rows, a
  // NaN row and 7 more, power 3 gets 15 terms and power 4 gets 7; a separate key "4" is then an
  // error.
  bool filled[VSOP87DSeriesSet::kPowers] = {};
  for (const auto& [given, rows] : powers) {
    int power = given;
    if (filled[power]) {
      error = SeriesName(coordinate, power) + " is given twice";
      return false;
    }
    filled[power] = true;
    int rowNumber = 0;
    for (const JsValue& row : rows->fItems) {
      ++rowNumber;
      // Uses the key's power and counts NaN rows too, so the message matches the place in the
      // source even after a carry.
      const std::string where = SeriesName(coordinate, given) + " row " + std::to_string(rowNumber);
      if (row.fKind != JsValue::kArray || row.fItems.size() != 3 ||
          std::any_of(row.fItems.begin(), row.fItems.end(), [](const JsValue& v) { return v.fKind != JsValue::kNumber; })) {
        error = where + " is not a row of three numbers";
        return false;
      }
      const double a = row.fItems[0].fNumber, b = row.fItems[1].fNumber, c = row.fItems[2].fNumber;
      if (std::isnan(a) && std::isnan(b) && std::isnan(c)) {
        // The lost header of the next power.
        if (++power >= VSOP87DSeriesSet::kPowers) {
          error = where + ": a NaN row would start a power beyond 5";
          return false;
        }
        if (filled[power]) {
          error = SeriesName(coordinate, power) + " is given twice";
          return false;
        }
        filled[power] = true;
        continue;
      }
      // A row with only one or two NaN is no separator and is refused here, as are infinite
      // numbers.
      if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
        error = where + " has a number that is not finite";
        return false;
      }
      if (a < 0.0) {
        error = where + " has a negative amplitude";
        return false;
      }
      out.fSeries[coordinate][power].push_back({a, b, c});
    }
  }
  // Largest amplitude first, with equal ones left in source order. The checks above keep NaN out,
  // which the comparison needs for a consistent order, and negative amplitudes too, so the order
  // is also one of magnitude.
  for (auto& series : out.fSeries[coordinate])
    std::stable_sort(series.begin(), series.end(),
                     [](const VSOP87DTerm& x, const VSOP87DTerm& y) { return x.fA > y.fA; });
  return true;
}

// Appends eight bytes, highest first, whatever the byte order of the machine: 1.0 becomes 3F F0
// and six zero bytes.
void PutBigEndianDouble(std::vector<UInt8>& bytes, double value) {
  const auto bits = std::bit_cast<UInt64>(value);
  for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(UInt8(bits >> shift));
}

// Writes the high byte first: 300 becomes 01 2C. The caller has made sure that the value lies
// between 0 and 32767.
void PutBigEndianInt16(unsigned char* at, long value) {
  at[0] = UInt8((value >> 8) & 0xFF);
  at[1] = UInt8(value & 0xFF);
}

}  // namespace

// The result is emptied first, but after a failure it may hold the coordinates read so far and
// must not be used. All three coordinates are required, while an absent power just stays empty;
// other members of the module are ignored.
bool ParseVSOP87DSource(std::string_view text, VSOP87DSeriesSet& out, std::string& error) {
  out = VSOP87DSeriesSet();
  JsValue module;
  JsReader reader(text);
  if (!reader.ReadModuleObject(module, error)) return false;
  for (int c = 0; c < VSOP87DSeriesSet::kCoordinates; ++c) {
    const JsValue* coordinate = module.Member(kCoordinateNames[c]);
    if (coordinate == nullptr) {
      error = std::string("the coordinate ") + kCoordinateNames[c] + " is missing";
      return false;
    }
    if (!ReadCoordinate(*coordinate, c, out, error)) return false;
  }
  return true;
}

// Counts must match exactly, and the first difference ends the check. An empty series passes only
// where the published count is 0, as for power 5 of the Earth's B.
bool CheckVSOP87DTermCounts(int planet, const VSOP87DSeriesSet& series, std::string& error) {
  if (planet < 0 || planet >= kVSOP87Planets) {
    error = "no planet number " + std::to_string(planet);
    return false;
  }
  for (int c = 0; c < VSOP87DSeriesSet::kCoordinates; ++c) {
    for (int p = 0; p < VSOP87DSeriesSet::kPowers; ++p) {
      if (series.Count(c, p) != kPublishedCounts[planet][c][p]) {
        error = SeriesName(c, p) + " has " + std::to_string(series.Count(c, p)) + " terms; VSOP87D has " +
                std::to_string(kPublishedCounts[planet][c][p]);
        return false;
      }
    }
  }
  return true;
}

// Each planet's block has 3 coordinates x 6 powers x 4 bytes = 72 bytes, and the block before
// Mercury's keeps its initial state. Venus (1), B, power 2 thus lies at 72 * 2 + 4 * (6 + 2) =
// 176. A throw leaves both outputs partly filled.
void MakeVSOP87Inputs(const VSOP87DSeriesSet (&planets)[kVSOP87Planets], PlanetIndicies& indices,
                      std::vector<UInt8>& termData) {
  indices = PlanetIndicies();
  termData.clear();
  // Counts terms, not bytes, and runs on across all planets; a term takes 24 bytes of termData.
  // With the published counts Mercury's L0 starts at 0, L1 at 1380 and L2 at 2219, and the total
  // of 31577 stays within the 16-bit limit.
  long first = 0;
  for (int planet = 0; planet < kVSOP87Planets; ++planet) {
    unsigned char* block = indices.fBytes + 72 * (planet + 1);
    for (int c = 0; c < VSOP87DSeriesSet::kCoordinates; ++c) {
      for (int p = 0; p < VSOP87DSeriesSet::kPowers; ++p) {
        const auto& series = planets[planet].fSeries[c][p];
        const long count = long(series.size());
        // Both fields are signed 16-bit in the index table.
        if (first > 32767 || count > 32767 || first + count > 32767) Throw_(err_BadPlanetRecord);
        unsigned char* pair = block + 4 * (6 * c + p);
        // An empty series still gets its pair: the running position and a count of 0.
        PutBigEndianInt16(pair, first);
        PutBigEndianInt16(pair + 2, count);
        for (const VSOP87DTerm& term : series) {
          PutBigEndianDouble(termData, term.fA);
          PutBigEndianDouble(termData, term.fB);
          PutBigEndianDouble(termData, term.fC);
        }
        // Advances only after the terms are written, so that the start stored in the pair matches
        // their place in termData.
        first += count;
      }
    }
  }
}
