// Reading numbers, delimited fields and angles from text.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "platform/TextUtils.h"

namespace {

// Reads numbers, delimited fields and angles out of text. FindDouble picks the number out of a
// piece of text; String2Angle recognises the notation by its markers, cuts the text into up to
// three parts for FindDouble and returns radians. Longitude and latitude first cut off a
// hemisphere suffix, then multiply its sign into that angle. The field readers walk through the
// text with a 1-based position that the caller keeps between calls. Markers are stored in upper
// case, so text is converted before it is compared with them.
constexpr short kUnitWordsList = 10164;   // markers and hemisphere suffixes, upper case
constexpr short kSymbolsList = 10001;     // item 16: the degree sign
constexpr short kDegreeSignItem = 16;
constexpr short kHoursMarker = 26;
constexpr short kDegreeLetterMarker = 28;
constexpr short kMinuteLetterMarker = 30;
constexpr short kArcminuteMarker = 31;
constexpr short kSecondLetterMarker = 33;
constexpr short kArcsecondMarker = 34;

bool IsSingleByteDigit(const LStr255& text, unsigned i) {
  // Text indexes start at 1 but the byte offset starts at 0, hence i - 1. A byte that is part of a
  // two-byte character does not count, even if its value is that of a digit.
  return CharacterByteType(text.ConstTextPtr(), SInt16(i - 1), smCurrentScript) == smSingleByte &&
         std::isdigit(text[i]);
}

// True when the token is exactly the one character c.
bool IsToken(const LStr255& token, unsigned char c) { return token.Length() == 1 && token[1] == c; }

enum class AngleForm { kPlain, kDegreeSymbols, kDegreeLetters, kHourLetters };

}  // namespace

// Joins all digits of the text, wherever they stand, so "A12B3" gives 123. Without a digit it
// returns false and leaves number untouched.
bool UStrings::FindAnyNumber(const LStr255& text, long& number) {
  LStr255 digits;
  for (unsigned i = 1; i <= text.Length(); ++i)
    if (IsSingleByteDigit(text, i)) digits.Append(text[i]);
  if (digits.Length() == 0) return false;
  number = long(digits);
  return true;
}

// Gives 0 both for a text without digits and for a real zero; callers that must tell them apart
// need the other overload.
long UStrings::FindAnyNumber(const LStr255& text) {
  long number = 0;
  return FindAnyNumber(text, number) ? number : 0;
}

// Collects digits from the whole text and skips other characters, so "1,234.5 km" gives 1234.5. A
// minus counts only before anything else has been collected, and only the first point is kept. If
// nothing was collected, success becomes false and the result is 0.
double UStrings::FindDouble(const LStr255& text, unsigned char& success) {
  success = true;
  LStr255 collected;
  bool sawPoint = false;
  for (unsigned i = 1; i <= text.Length(); ++i) {
    const unsigned char c = text[i];
    if (IsSingleByteDigit(text, i)) {
      collected.Append(c);
    } else if (c == '-' && collected.Length() == 0) {
      collected.Append(c);
    } else if (c == '.' && !sawPoint) {
      collected.Append(c);
      sawPoint = true;
    }
  }
  const double value = collected.Length() ? double(collected) : std::nan("");
  if (std::isnan(value)) {
    success = false;
    return 0.0;
  }
  return value;
}

void UStrings::ReadDoubleFromSubstring(LStr255& work, const LStr255& source, long start, long count,
                                       double* value) {
  // Start and count are cut to 8 bits, so both must lie within 0 to 255.
  work.Assign(source, UInt8(start), UInt8(count));
  // NULs go first, because spaces in front of NUL padding only become trailing spaces once the
  // padding is gone.
  work.StripTrailingNULLs();
  work.StripTrailingSpaces();
  work.StripLeadingSpaces();
  // A blank field leaves the value as it was, so the caller can set a default beforehand.
  if (value != nullptr && work.Length() > 0) *value = double(work);
}

void UStrings::ExtractDelimitedField(const LStr255& text, char delimiter, long& position, LStr255& field,
                                     unsigned char trim) {
  const long length = text.Length();
  const long start = std::max(position, 1L);
  // A position beyond the text finds no delimiter; searching from its low 8 bits would
  // start over at the beginning.
  const long found = start <= length ? text.Find(&delimiter, 1, UInt8(start)) : 0;
  const long end = found ? found - 1 : length;
  if (start <= length && end >= start)
    field.Assign(text, UInt8(start), UInt8(end - start + 1));
  else
    field.Assign("");
  if (trim) {
    field.StripLeadingSpaces();
    field.StripTrailingSpaces();
  }
  // After the last field the position is set as if a delimiter stood just behind the text. That
  // keeps a final empty field distinct from the end: for "A," the calls leave 3, then 4, and
  // further calls stay at 4.
  position = found ? found + 1 : length + 2;
}

void UStrings::ExtractTabDelimitedField(const LStr255& text, long& position, LStr255& field, unsigned char trim) {
  ExtractDelimitedField(text, '\t', position, field, trim);
}

void UStrings::ExtractCommaDelimitedField(const LStr255& text, long& position, LStr255& field,
                                          unsigned char trim) {
  ExtractDelimitedField(text, ',', position, field, trim);
}

bool UStrings::GetNthDelimitedField(const LStr255& text, long n, LStr255& field, long& start, long& span) {
  // A text of 255 characters can hold at most 256 fields, so 255 is the highest index, counted
  // from 0, that can exist.
  if (n < 0 || n > 255) return false;
  long position = 1;
  for (long i = 0; i <= n; ++i) {
    start = position;
    ExtractTabDelimitedField(text, position, field, false);
  }
  // The span includes the delimiter, real or assumed at the end. For "A", tab, "B", fields 0 and 1
  // each have span 2; field 2 starts at 5, the position no longer moves, and the span of 0 reports
  // that it does not exist.
  span = position - start;
  return span > 0;
}

// Arguments absent from the text come back empty, and anything after the fourth is ignored.
void UStrings::ParseStringForCommaSeparatedArgs(const LStr255& text, LStr255& first, LStr255& second,
                                                LStr255& third, LStr255& fourth) {
  long position = 1;
  ExtractCommaDelimitedField(text, position, first, true);
  ExtractCommaDelimitedField(text, position, second, true);
  ExtractCommaDelimitedField(text, position, third, true);
  ExtractCommaDelimitedField(text, position, fourth, true);
}

double UStrings::String2Angle(const LStr255& text, unsigned char& success, unsigned char degreesExpected) {
  success = true;
  LStr255 work(text);
  work.StripLeadingSpaces();
  work.StripTrailingSpaces();
  work.ToUppercaseFasterANSIonly();

  const LStr255 degreeSign(kSymbolsList, kDegreeSignItem);
  const LStr255 hours(kUnitWordsList, kHoursMarker);
  const LStr255 degreeLetter(kUnitWordsList, kDegreeLetterMarker);
  const LStr255 minuteLetter(kUnitWordsList, kMinuteLetterMarker);
  const LStr255 arcminute(kUnitWordsList, kArcminuteMarker);
  const LStr255 secondLetter(kUnitWordsList, kSecondLetterMarker);
  const LStr255 arcsecond(kUnitWordsList, kArcsecondMarker);

  // The first character that is a marker decides the form.
  AngleForm form = AngleForm::kPlain;
  // The loop stops at the first marker because form is then no longer plain. Minute and second
  // letters fit both degrees and hours, so degreesExpected settles them.
  for (unsigned i = 1; i <= work.Length() && form == AngleForm::kPlain; ++i) {
    const unsigned char c = work[i];
    if (IsToken(hours, c))
      form = AngleForm::kHourLetters;
    else if (IsToken(degreeSign, c) || IsToken(arcminute, c) || IsToken(arcsecond, c))
      form = AngleForm::kDegreeSymbols;
    else if (IsToken(degreeLetter, c))
      form = AngleForm::kDegreeLetters;
    else if (IsToken(minuteLetter, c) || IsToken(secondLetter, c))
      form = degreesExpected ? AngleForm::kDegreeLetters : AngleForm::kHourLetters;
  }

  // The sign is kept apart from the parts and applied at the end; otherwise "-0 30" would lose it,
  // as the minus belongs to a zero.
  bool negative = false;
  if (const UInt8 p = work.Find('-')) {
    work.Remove(p, 1);
    negative = true;
  }
  if (const UInt8 p = work.Find('+')) work.Remove(p, 1);

  double parts[3] = {0, 0, 0};
  unsigned char found[3] = {false, false, false};
  if (form == AngleForm::kPlain) {
    // The caller's own text, split at runs of spaces.
    long position = 1;
    LStr255 piece;
    int n = 0;
    while (n < 3 && position <= text.Length()) {
      ExtractDelimitedField(text, ' ', position, piece, false);
      // An empty piece comes from neighbouring spaces and takes no slot. The position has already
      // moved on, so the loop still ends.
      if (piece.Length() == 0) continue;
      parts[n] = FindDouble(piece, found[n]);
      ++n;
    }
  } else {
    const LStr255* separators[3];
    if (form == AngleForm::kDegreeSymbols) {
      separators[0] = &degreeSign;
      separators[1] = &arcminute;
      separators[2] = &arcsecond;
    } else {
      separators[0] = form == AngleForm::kDegreeLetters ? &degreeLetter : &hours;
      separators[1] = &minuteLetter;
      separators[2] = &secondLetter;
    }
    for (int k = 0; k < 3; ++k) {
      const LStr255& separator = *separators[k];
      const UInt8 p = separator.Length() ? work.Find(separator) : UInt8(0);
      if (p != 0) {
        parts[k] = FindDouble(work(1, UInt8(p - 1)), found[k]);
        // Drops everything up to and including the separator, so the next search sees only the
        // rest: with one-letter markers, "5H30M" gives 5 and leaves "30M". A separator that is
        // absent leaves its part at 0 and the text uncut.
        if (k < 2) work.Remove(1, UInt8(p + separator.Length() - 1));
      }
      if (k < 2) work.StripLeadingSpaces();
    }
  }

  // If no part held a number, the whole text is tried as one value. Only this call can turn
  // success to false.
  if (!found[0] && !found[1] && !found[2]) parts[0] = FindDouble(text, success);

  // In the plain form the first part is read from the caller's text and may still carry its minus,
  // so fabs keeps it from being counted twice: "-5 30" gives 5.5 here and -5.5 below.
  double sum = std::fabs(parts[0]) + parts[1] / 60.0 + parts[2] / 3600.0;
  // One hour is 15 degrees: "6 30" without degreesExpected is 6.5 hours, or 97.5 degrees. The last
  // line converts degrees to radians.
  if (form == AngleForm::kHourLetters || !degreesExpected) sum *= 15.0;
  if (negative) sum = -sum;
  return sum * 0.017453292519943295;
}

namespace {

// Removes a hemisphere suffix from the end of text; true when one was there.
bool RemoveSuffix(LStr255& text, const LStr255& token) {
  if (token.Length() == 0 || !text.EndsWith(token)) return false;
  // EndsWith has confirmed the suffix, so the last occurrence is the one at the end, and a count
  // of 255 covers whatever follows from there.
  text.Remove(text.ReverseFind(token), 255);
  return true;
}

bool RemoveLastCharacterOf(LStr255& text, const LStr255& token) {
  // Compares only last characters, so a stored token of several characters, such as a space and N,
  // still matches "45N". The length checks come first because the indexes depend on them.
  if (token.Length() == 0 || text.Length() == 0 || text[text.Length()] != token[token.Length()]) return false;
  text.Remove(text.Length(), 1);
  return true;
}

// Tests the word, the letter and the letter's last character of each hemisphere in turn.
double StripHemisphere(LStr255& text, short firstWord, short firstLetter, double firstSign, short secondWord,
                       short secondLetter) {
  const LStr255 word1(kUnitWordsList, firstWord), letter1(kUnitWordsList, firstLetter);
  const LStr255 word2(kUnitWordsList, secondWord), letter2(kUnitWordsList, secondLetter);
  // Each test cuts the text when it succeeds, and the short-circuit stops there, so at most one
  // suffix is removed.
  if (RemoveSuffix(text, word1) || RemoveSuffix(text, letter1) || RemoveLastCharacterOf(text, letter1))
    return firstSign;
  if (RemoveSuffix(text, word2) || RemoveSuffix(text, letter2) || RemoveLastCharacterOf(text, letter2))
    return -firstSign;
  return -firstSign;  // no suffix: the second hemisphere's sign
}

LStr255 PrepareCoordinate(const LStr255& text) {
  LStr255 work(text);
  work.ToUppercaseFasterANSIonly();
  // Trailing spaces must go before the suffix tests, which look at the very end of the text.
  work.StripTrailingSpaces();
  work.StripLeadingSpaces();
  return work;
}

}  // namespace

// Longitudes are positive towards the west: "W" and "WEST" give +1, "E" and "EAST" -1.
double UStrings::String2Longitude(const LStr255& text, unsigned char& success) {
  LStr255 work = PrepareCoordinate(text);
  // The suffix is removed before the angle is read, since a hemisphere letter that is also a
  // marker would change the form. "10W" gives +10 degrees in radians, "10" without a suffix -10,
  // and a minus in the text reverses either.
  const double sign = StripHemisphere(work, 20, 16, 1.0, 19, 15);
  return sign * String2Angle(work, success, true);
}

// Works like the longitude, but items 22 and 18 give -1, while items 21 and 17 or no suffix give
// +1, so a bare "45" stays positive.
double UStrings::String2Latitude(const LStr255& text, unsigned char& success) {
  LStr255 work = PrepareCoordinate(text);
  const double sign = StripHemisphere(work, 22, 18, -1.0, 21, 17);
  return sign * String2Angle(work, success, true);
}
