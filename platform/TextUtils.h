#pragma once
// Text services over the native 8-bit character set (Mac Roman): conversion to and from
// UTF-8 at the platform boundary, case mapping, collation, and the decimal conversion
// that turns a double into its displayed text.

#include <string>
#include <string_view>

#include "platform/MacTypes.h"

// ---- character set
// Mac Roman bytes to UTF-8. Every byte has a Unicode counterpart (0xDB is the euro sign,
// 0xF0 the private-use U+F8FF).
std::string MacRomanToUTF8(const void* bytes, std::size_t count);
std::string MacRomanToUTF8(std::string_view macRoman);
// UTF-8 to Mac Roman. Characters without a Mac Roman form become '?'; a byte that does
// not begin a valid UTF-8 sequence is read as ISO 8859-1.
std::string UTF8ToMacRoman(std::string_view utf8);
// The Unicode code point of a Mac Roman byte.
char32_t MacRomanToUnicode(unsigned char c);
// UTF-8 to Mac Roman keeping only what Mac Roman holds: a character without a Mac Roman
// form, and a byte that does not begin a valid UTF-8 sequence, is left out and counted in
// *dropped (when given). For text that the user typed or pasted, which is refused, not guessed.
std::string UTF8ToMacRomanDropping(std::string_view utf8, std::size_t* dropped);

// ---- script services (only the Roman script exists here)
using ScriptCode = SInt16;
constexpr ScriptCode smRoman = 0;
constexpr ScriptCode smSystemScript = -1;
constexpr ScriptCode smCurrentScript = -2;

// Results of CharacterByteType.
constexpr SInt16 smSingleByte = 0;
constexpr SInt16 smFirstByte = -1;
constexpr SInt16 smLastByte = 1;
constexpr SInt16 smMiddleByte = 2;

// Every Mac Roman character is a single byte.
SInt16 CharacterByteType(const void* text, SInt16 offset, ScriptCode script);

// Upper-cases letters in place, keeping their diacritical marks (e -> E, é -> É).
void UppercaseText(void* text, SInt16 length, ScriptCode script);
// Upper-cases a length-prefixed string in place; with diacSensitive false the letters
// also lose their diacritical marks (é -> E, ø -> O).
void UpperString(StringPtr text, Boolean diacSensitive);

// Localised text order of the Roman script: letters compare without regard to case and
// diacritical marks first (ligatures such as Æ and ß as their letter pairs), then marks,
// then case (upper before lower), then bytes. Negative, 0 or positive. The sorting-rules
// handle is accepted for the calling form and ignored.
SInt16 CompareText(const void* a, const void* b, SInt16 lengthA, SInt16 lengthB,
                   Handle sortingRules = nullptr);

// ---- decimal conversion
constexpr char FLOATDECIMAL = 0;  // digits significant digits, exponent form
constexpr char FIXEDDECIMAL = 1;  // digits places after the decimal point

struct decform {
  char style = FIXEDDECIMAL;
  SInt16 digits = 0;
};

// A decimal number: value = (sgn ? -1 : 1) * sig * 10^exp, sig an integer written as
// decimal digits. sig "N" marks a NaN, "I" an infinity.
struct decimal {
  char sgn = 0;
  SInt16 exp = 0;
  struct {
    UInt16 length = 0;
    unsigned char text[416] = {};
  } sig;
};

constexpr int kDecStrLength = 512;  // room dec2str needs for its text and NUL

// Correctly rounded (to nearest) decimal form of a double under the format.
void num2dec(const decform* format, double value, decimal* out);
// The text of a decimal under the format into out (kDecStrLength bytes):
// fixed "-12.50", "2000"; floating "1.25e+3", "-3.5e-7", "0e+0"; "NAN", "INF", "-INF".
void dec2str(const decform* format, const decimal* number, char* out);
