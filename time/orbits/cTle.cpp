/*
 * Cuts two 69-character lines into text fields by column and turns a field into a number only when
 * it is asked for. The constructor calls Initialize, which fills fField and ends with Validate;
 * that works through its tests in a fixed order and stops at the first problem, which Fail
 * records. The fields of a bad set stay in place, so a caller has to look at the error state
 * before it uses the values. Numbers come from getField, which keeps them in fCache by unit and
 * field.
 */
#include "time/orbits/cTle.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <span>

namespace {

// Columns counted from 1, inclusive; what a short line lacks is left out.
std::string Columns(const std::string& line, size_t first, size_t last) {
  // Short lines end here rather than in substr, which would throw for a start beyond the end; a
  // last column past the end is simply cut off.
  if (line.size() < first) return std::string();
  return line.substr(first - 1, last - first + 1);
}

std::string TrimLeft(const std::string& s) {
  const size_t p = s.find_first_not_of(' ');
  return p == std::string::npos ? std::string() : s.substr(p);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, then one or more digits.
bool IsWholeNumber(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!IsDigit(s[i])) return false;
  return true;
}

// A catalogue number: digits after blanks, or the Alpha-5 form of numbers above 99999
// (a letter other than I and O, then four digits).
bool IsCatalogNumber(const std::string& s) {
  // A0001 passes and I0001 does not. getField reads such a number as 0 because it starts with a
  // letter, so its text is the usable form.
  if (s.size() == 5 && s[0] >= 'A' && s[0] <= 'Z' && s[0] != 'I' && s[0] != 'O') {
    for (size_t i = 1; i < 5; ++i)
      if (!IsDigit(s[i])) return false;
    return true;
  }
  return IsWholeNumber(s);
}

// Blanks, an optional sign, digits with one decimal point (digits on at least one side).
bool IsDecimalNumber(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  int digits = 0, points = 0;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i]))
      ++digits;
    else if (s[i] == '.')
      ++points;
    else
      return false;
  }
  // ".00001234" has eight digits and one point and passes; "1234" has no point, and a blank after
  // the first digit has already failed above.
  return digits > 0 && points == 1;
}

// A mantissa and exponent such as " 12345-3", "-11606-4", " 00000+0".
bool IsExponentField(const std::string& s) {
  if (s.size() != 8) return false;
  if (s[0] != ' ' && s[0] != '-' && s[0] != '+') return false;
  for (size_t i = 1; i <= 5; ++i)
    if (!IsDigit(s[i])) return false;
  return (s[6] == '-' || s[6] == '+') && IsDigit(s[7]);
}

}  // namespace

cTle::cTle(const std::string& name, const std::string& line1, const std::string& line2)
    : fName(name), fLine1(line1), fLine2(line2) {
  Initialize();
}

cTle::cTle(const cTle& other) = default;
cTle& cTle::operator=(const cTle& other) = default;
cTle::~cTle() = default;

void cTle::Initialize() {
  if (!fField[kFieldCatalogNumber].empty()) return;

  fField[kFieldCatalogNumber] = Columns(fLine1, 3, 7);
  fField[kFieldDesignator] = Columns(fLine1, 10, 17);
  fField[kFieldElementSet] = TrimLeft(Columns(fLine1, 65, 68));
  fField[kFieldEpochYear] = Columns(fLine1, 19, 20);
  fField[kFieldEpochDay] = Columns(fLine1, 21, 32);
  fField[kFieldRevolutionNumber] = TrimLeft(Columns(fLine2, 64, 68));
  fField[kFieldInclination] = TrimLeft(Columns(fLine2, 9, 16));
  fField[kFieldNode] = TrimLeft(Columns(fLine2, 18, 25));
  // The columns hold only the digits after the decimal point: 0006703 becomes 0.0006703.
  fField[kFieldEccentricity] = "0." + Columns(fLine2, 27, 33);
  fField[kFieldArgumentOfPerigee] = TrimLeft(Columns(fLine2, 35, 42));
  fField[kFieldMeanAnomaly] = TrimLeft(Columns(fLine2, 44, 51));
  fField[kFieldMeanMotion] = TrimLeft(Columns(fLine2, 53, 63));
  // The first derivative is written as a sign (or blank) and a fraction without its 0.
  fField[kFieldMeanMotionDt] =
      std::string(Columns(fLine1, 34, 34) == "-" ? "-0" : "0") + Columns(fLine1, 35, 44);
  fField[kFieldMeanMotionDt2] = ExpToDecimal(Columns(fLine1, 45, 52));
  fField[kFieldDrag] = ExpToDecimal(Columns(fLine1, 54, 61));
  fField[kFieldEphemerisType] = Columns(fLine1, 63, 63);

  // Validation reads numbers through getField, so it has to follow the filling of the fields;
  // earlier reads would leave zeros in the cache.
  Validate();
}

void cTle::Fail(eError error, const std::string& text) {
  if (fError != kNoError) return;  // the first problem is reported
  fError = error;
  fErrorText = text;
}

void cTle::Validate() {
  const std::string* lines[2] = {&fLine1, &fLine2};
  for (int n = 0; n < 2; ++n) {
    const std::string& line = *lines[n];
    const std::string which = "line " + std::to_string(n + 1);
    // The length is settled for both lines before the columns are tested, since the direct
    // indexing further down, up to line[68], relies on 69 characters.
    if (int(line.size()) != kLineLength) {
      Fail(kErrorLineLength, which + " has " + std::to_string(line.size()) +
                                 " characters, 69 expected");
      return;
    }
    if (line[0] != char('1' + n) || line[1] != ' ') {
      Fail(kErrorLineNumber, which + " does not begin with \"" + char('1' + n) + " \"");
      return;
    }
  }

  // Blanks between the fields: a character there means that the columns are shifted.
  static const size_t kBlanks1[] = {9, 18, 33, 44, 53, 62, 64};
  static const size_t kBlanks2[] = {8, 17, 26, 34, 43, 52};
  for (int n = 0; n < 2; ++n) {
    const std::string& line = *lines[n];
    for (size_t column : (n == 0 ? std::span<const size_t>(kBlanks1)
                                 : std::span<const size_t>(kBlanks2))) {
      if (line[column - 1] != ' ') {
        Fail(kErrorFieldFormat, "line " + std::to_string(n + 1) + ", column " +
                                    std::to_string(column) + ": a blank expected between " +
                                    "fields, found '" + line[column - 1] + "'");
        return;
      }
    }
  }

  struct Check {
    int line;
    size_t first, last;
    const char* what;
    enum { kCatalog, kDecimal, kExponent, kWholeOrBlank, kDigits } format;
  };
  // The numeric fields with the format each must have. The designator is not among them, so odd
  // text there does not by itself make a set invalid.
  static const Check kChecks[] = {
      {1, 3, 7, "catalogue number", Check::kCatalog},
      {1, 19, 20, "epoch year", Check::kDigits},
      {1, 21, 32, "epoch day", Check::kDecimal},
      {1, 34, 43, "first derivative of the mean motion", Check::kDecimal},
      {1, 45, 52, "second derivative of the mean motion", Check::kExponent},
      {1, 54, 61, "drag term", Check::kExponent},
      {1, 63, 63, "ephemeris type", Check::kWholeOrBlank},
      {1, 65, 68, "element set number", Check::kWholeOrBlank},
      {2, 3, 7, "catalogue number", Check::kCatalog},
      {2, 9, 16, "inclination", Check::kDecimal},
      {2, 18, 25, "right ascension of the node", Check::kDecimal},
      {2, 27, 33, "eccentricity", Check::kDigits},
      {2, 35, 42, "argument of perigee", Check::kDecimal},
      {2, 44, 51, "mean anomaly", Check::kDecimal},
      {2, 53, 63, "mean motion", Check::kDecimal},
      {2, 64, 68, "revolution number", Check::kWholeOrBlank},
  };
  for (const Check& c : kChecks) {
    const std::string text = Columns(*lines[c.line - 1], c.first, c.last);
    bool ok = false;
    switch (c.format) {
      case Check::kCatalog: ok = IsCatalogNumber(text); break;
      case Check::kDecimal: ok = IsDecimalNumber(text); break;
      case Check::kExponent: ok = IsExponentField(text); break;
      case Check::kWholeOrBlank:
        ok = TrimLeft(text).empty() || IsWholeNumber(text);
        break;
      // No blanks are allowed here: an epoch year " 8" fails, and so does an eccentricity with a
      // gap, whose value strtod would cut short at the gap.
      case Check::kDigits: {
        ok = true;
        for (char ch : text) ok = ok && IsDigit(ch);
        break;
      }
    }
    if (!ok) {
      Fail(kErrorFieldFormat, "line " + std::to_string(c.line) + ", columns " +
                                  std::to_string(c.first) + "-" + std::to_string(c.last) +
                                  " (" + c.what + "): \"" + text + "\" is not a number");
      return;
    }
  }

  struct Range {
    eField field;
    double low, high;
    bool lowOpen;
    const char* where;
  };
  // The epoch day goes up to 367.0 to cover all of day 366 of a leap year, whose times run from
  // 366.0 to just below 367. Mean motion excludes 0 because cOrbit divides by it.
  static const Range kRanges[] = {
      {kFieldEpochDay, 1.0, 367.0, false, "line 1, columns 21-32 (epoch day)"},
      {kFieldInclination, 0.0, 180.0, false, "line 2, columns 9-16 (inclination)"},
      {kFieldNode, 0.0, 360.0, false, "line 2, columns 18-25 (right ascension of the node)"},
      {kFieldArgumentOfPerigee, 0.0, 360.0, false,
       "line 2, columns 35-42 (argument of perigee)"},
      {kFieldMeanAnomaly, 0.0, 360.0, false, "line 2, columns 44-51 (mean anomaly)"},
      {kFieldMeanMotion, 0.0, 1e6, true, "line 2, columns 53-63 (mean motion)"},
  };
  for (const Range& r : kRanges) {
    const double v = getField(r.field, kUnitsNative);
    // The comparisons are negated so that a value that is no number counts as out of range.
    const bool below = r.lowOpen ? !(v > r.low) : !(v >= r.low);
    if (below || !(v <= r.high) || !std::isfinite(v)) {
      char text[160];
      std::snprintf(text, sizeof text, "%s: %s is outside %s%g to %g]", r.where,
                    fField[r.field].c_str(), r.lowOpen ? "(" : "[", r.low, r.high);
      Fail(kErrorValueRange, text);
      return;
    }
  }

  for (int n = 0; n < 2; ++n) {
    const std::string& line = *lines[n];
    // The checksum comes last, so a field that breaks its format or range is reported by its
    // columns rather than as a bare checksum mismatch.
    const int sum = CheckSum(line);
    if (line[68] != char('0' + sum)) {
      Fail(kErrorChecksum, "line " + std::to_string(n + 1) + ": checksum " +
                               std::to_string(sum) + " expected in column 69, found '" +
                               line[68] + "'");
      return;
    }
  }
}

// Blanks, letters, points and plus signs count nothing. The start "1 25544U" gives 1+2+5+5+4+4 =
// 21, so a line with no other digits or minus signs would have checksum 1. The loop stops before
// column 69, which holds the digit being checked.
int cTle::CheckSum(const std::string& line) {
  int sum = 0;
  for (size_t i = 0; i < line.size() && i < size_t(kLineLength - 1); ++i) {
    if (IsDigit(line[i]))
      sum += line[i] - '0';
    else if (line[i] == '-')
      sum += 1;
  }
  return sum % 10;
}

std::string cTle::ExpToDecimal(const std::string& text) {
  // The mantissa is read as a signed integer up to the exponent's sign and, being five
  // digits behind an implied decimal point, divided by 100000: " 01234-3" is 0.01234e-3.
  const long mantissa = std::strtol(Columns(text, 1, 6).c_str(), nullptr, 10);
  // Columns 7 and 8 hold the exponent with its sign. For " 12345-3" the mantissa is 12345 and the
  // exponent -3, giving 0.12345 * 0.001, written as 0.000123450.
  const long exponent = std::strtol(Columns(text, 7, 8).c_str(), nullptr, 10);
  const double value = double(mantissa) / 100000.0 * std::pow(10.0, double(exponent));
  char out[64];
  std::snprintf(out, sizeof out, "%.9f", value);
  return out;
}

std::string cTle::getUnits(eField field) {
  switch (field) {
    case kFieldInclination:
    case kFieldNode:
    case kFieldArgumentOfPerigee:
    case kFieldMeanAnomaly:
      return " degrees";
    case kFieldMeanMotion:
      return " revs / day";
    default:
      return std::string();
  }
}

double cTle::getField(eField field, eUnits units, std::string* text, bool withUnits) const {
  if (field < 0 || field >= kFieldCount) return 0.0;
  if (text != nullptr) {
    *text = fField[field];
    if (withUnits) *text += getUnits(field);
    return 0.0;
  }
  // Units take the hundreds and the field the rest: inclination in radians is key 6, as written
  // 206. With 16 fields the keys cannot collide.
  const int key = int(units) * 100 + int(field);
  const auto cached = fCache.find(key);
  if (cached != fCache.end()) return cached->second;

  double value = std::strtod(fField[field].c_str(), nullptr);
  if (units == kUnitsRadians &&
      (field == kFieldInclination || field == kFieldNode ||
       field == kFieldArgumentOfPerigee || field == kFieldMeanAnomaly))
    value *= std::numbers::pi / 180.0;
  // fCache is mutable, so even a const read may write to the map; threads that share one set need
  // a lock around it.
  fCache[key] = value;
  return value;
}
