/*
 * Edits, searches, compares and converts length-prefixed text: byte 0 of fStringPtr holds the
 * length and the characters follow from position 1. Editing methods work within that buffer,
 * limited by GetMaxLength(), and bytes past the length carry no meaning. Positions count from 1,
 * and 0 from a search means not found. Searches and CompareTo go through fCompareFunc, while ==
 * and < use CompareBytes. The static helpers do the same kind of work on raw strings, and the ISO
 * and Mac tables are filled on first use.
 */
#include "foundation/strings/LString.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

#include "foundation/strings/ReadLeadingNumber.h"
#include "foundation/strings/TStringListCache.h"
#include "foundation/system/TOstrelOS.h"
#include "platform/Resources.h"
#include "platform/TextUtils.h"

unsigned char LString::sISO2MacTable[256] = {};
unsigned char LString::sMac2ISOTable[256] = {};

namespace {

// The "%ld" text of a number, as a length and up to 20 characters.
int FormatLong(long number, char (&text)[32]) {
  const int n = std::snprintf(text, sizeof text, "%ld", number);
  return std::clamp(n, 0, int(sizeof text) - 1);
}

}  // namespace

LString::~LString() = default;

// ---------------------------------------------------------------- assignment

LString& LString::Assign(const LString& other) {
  if (&other != this) Assign(other.ConstTextPtr(), other.Length());
  return *this;
}

LString& LString::Assign(const char* cString) {
  return Assign(cString, cString ? CStringLength(cString) : UInt8(0));
}

LString& LString::Assign(ConstStringPtr pString) {
  if (pString == nullptr) {
    SetLengthByte(0);
    return *this;
  }
  return Assign(pString + 1, pString[0]);
}

LString& LString::Assign(const void* bytes, UInt8 count) {
  // Text beyond the capacity is dropped without notice, and null bytes empty the string.
  const UInt8 n = bytes ? UInt8(std::min<unsigned>(count, GetMaxLength())) : UInt8(0);
  // memmove because the source may be part of this string, as when a substring of itself is
  // assigned.
  if (n > 0) std::memmove(fStringPtr + 1, bytes, n);
  SetLengthByte(n);
  return *this;
}

LString& LString::Assign(const LString& source, UInt8 start, UInt8 count) {
  if (start == 0) start = 1;
  if (count == 0 || source.Length() < start) {
    SetLengthByte(0);
    return *this;
  }
  // Limits the count to what the source holds from start on: "Orion" with start 4 and count 9
  // gives min(9, 5 - 4 + 1) = 2, so "on".
  const UInt8 n = UInt8(std::min<unsigned>(count, source.Length() - start + 1u));
  return Assign(source.ConstTextPtr() + start - 1, n);
}

LString& LString::Assign(unsigned char c) { return Assign(&c, 1); }

LString& LString::Assign(long number) {
  char text[32];
  const int n = FormatLong(number, text);
  return Assign(text, UInt8(n));
}

LString& LString::Assign(UInt32 code) {
  // FourCharCodeToPStr writes five bytes without knowing the buffer's size, so a string with a
  // capacity of four or less stays unchanged.
  if (GetMaxLength() > 4) FourCharCodeToPStr(code, fStringPtr);
  return *this;
}

LString& LString::Assign(double value, signed char style, short digits) {
  decform format;
  format.style = style == FLOATDECIMAL ? FLOATDECIMAL : FIXEDDECIMAL;
  format.digits = std::max<short>(digits, 0);
  decimal number;
  num2dec(&format, value, &number);
  char text[kDecStrLength];
  dec2str(&format, &number, text);
  const char* start = text;
  while (*start == ' ') ++start;
  return Assign(start, UInt8(std::min<std::size_t>(std::strlen(start), 255)));
}

LString& LString::AssignBoolean(unsigned char value) { return Assign(value ? "Yes" : "No"); }

LString& LString::Assign(short list, short index) {
  Str255 text;
  // Starts empty, so a lookup that writes nothing gives an empty string.
  text[0] = 0;
  // An index above 0 picks an entry of a string list; otherwise list itself is the ID of a single
  // string resource.
  if (index > 0) {
    sStrxCache.GetIndString(text, list, index);
  } else {
    GetString(list, text);
  }
  return Assign(text);
}

// ---------------------------------------------------------------- appending and editing

LString& LString::Append(unsigned char c) {
  if (Length() < GetMaxLength()) {
    fStringPtr[Length() + 1] = c;
    SetLengthByte(UInt8(Length() + 1));
  }
  return *this;
}

LString& LString::Append(const void* bytes, UInt8 count) {
  if (bytes == nullptr) return *this;
  // With capacity 255 and length 250, ten new bytes give n = 5; the rest are lost.
  const unsigned n = std::min<unsigned>(count, GetMaxLength() - Length());
  if (n > 0) {
    std::memmove(fStringPtr + 1 + Length(), bytes, n);
    SetLengthByte(UInt8(Length() + n));
  }
  return *this;
}

LString& LString::Append(long number) {
  char text[32];
  const int n = FormatLong(number, text);
  return Append(text, UInt8(n));
}

LString& LString::Append(const char* cString) {
  return cString ? Append(cString, CStringLength(cString)) : *this;
}

LString& LString::Append(ConstStringPtr pString) {
  return pString ? Append(pString + 1, pString[0]) : *this;
}

LString& LString::AppendEOL() { return Append(static_cast<unsigned char>(13)); }

LString& LString::Insert(const void* bytes, UInt8 count, UInt8 position) {
  if (bytes == nullptr) return *this;
  const unsigned length = Length();
  // Position 0 inserts at the front, and a position past the end appends.
  unsigned pos = std::clamp<unsigned>(position, 1, length + 1);
  // When room runs short the inserted text is cut, not the existing tail.
  const unsigned n = std::min<unsigned>(count, GetMaxLength() - length);
  if (n == 0) return *this;
  unsigned char copy[256];  // the bytes may lie inside this string
  std::memcpy(copy, bytes, n);
  // Opens the gap: inserting "cd" at 3 in "abef" moves 4 - 3 + 1 = 2 bytes from 3 to 5, and the
  // copy then gives "abcdef".
  std::memmove(fStringPtr + pos + n, fStringPtr + pos, length - pos + 1);
  std::memcpy(fStringPtr + pos, copy, n);
  SetLengthByte(UInt8(length + n));
  return *this;
}

LString& LString::Remove(UInt8 start, UInt8 count) {
  const unsigned length = Length();
  if (start > length) return *this;
  if (start == 0) start = 1;
  const unsigned n = std::min<unsigned>(count, length - start + 1);
  if (n == 0) return *this;
  // Closes the gap: removing 2 from position 3 in "abcdef" moves 6 - 3 + 1 - 2 = 2 bytes down,
  // giving "abef".
  std::memmove(fStringPtr + start, fStringPtr + start + n, length - start + 1 - n);
  SetLengthByte(UInt8(length - n));
  return *this;
}

LString& LString::Replace(UInt8 start, UInt8 count, const void* bytes, UInt8 newCount) {
  unsigned char copy[256];  // the bytes may lie inside this string
  // The copy has to precede Remove, which shifts the bytes it may come from.
  if (bytes != nullptr && newCount > 0) std::memcpy(copy, bytes, newCount);
  // A start past the end removes nothing, and Insert then appends. Removing first also frees room
  // for the new text.
  if (start <= Length()) Remove(start, count);
  if (bytes != nullptr) Insert(copy, newCount, start);
  return *this;
}

LStr255 LString::operator()(UInt8 start, UInt8 count) const {
  LStr255 result;
  result.Assign(*this, start, count);
  return result;
}

LStr255 operator+(const LString& a, const LString& b) {
  LStr255 result(a);
  result.Append(b);
  return result;
}

// ---------------------------------------------------------------- searching

UInt8 LString::Find(const void* bytes, UInt8 count, UInt8 start) const {
  if (bytes == nullptr && count > 0) return 0;
  if (start == 0) start = 1;
  // The last position where count bytes still fit: length 5 and count 2 give 4. A pattern longer
  // than the text gives a value below 1, and the loop does not run.
  const int last = int(Length()) + 1 - int(count);
  for (int p = start; p <= last; ++p)
    if (fCompareFunc(fStringPtr + p, bytes, count, count) == 0) return UInt8(p);
  return 0;
}

UInt8 LString::ReverseFind(const void* bytes, UInt8 count, UInt8 start) const {
  if (bytes == nullptr && count > 0) return 0;
  // start is the highest position where a match may begin, lowered if the pattern would run past
  // the end; start 0 finds nothing.
  const int first = std::min(int(start), int(Length()) + 1 - int(count));
  for (int p = first; p >= 1; --p)
    if (fCompareFunc(fStringPtr + p, bytes, count, count) == 0) return UInt8(p);
  return 0;
}

// The roles are reversed here: this string is the pattern and bytes the block searched. The result
// is a position in the block, counted from 1.
unsigned long LString::FindWithin(const void* bytes, unsigned long length, unsigned long start) const {
  const unsigned long mine = Length();
  if (start == 0 || bytes == nullptr || mine > length) return 0;
  const auto* block = static_cast<const unsigned char*>(bytes);
  for (unsigned long p = start; p + mine <= length + 1; ++p)
    if (fCompareFunc(block + p - 1, fStringPtr + 1, UInt8(mine), UInt8(mine)) == 0) return p;
  return 0;
}

bool LString::BeginsWith(const void* bytes, UInt8 count) const {
  if (Length() < count || (bytes == nullptr && count > 0)) return false;
  return fCompareFunc(fStringPtr + 1, bytes, count, count) == 0;
}

bool LString::EndsWith(const void* bytes, UInt8 count) const {
  if (Length() < count || (bytes == nullptr && count > 0)) return false;
  return fCompareFunc(fStringPtr + 1 + Length() - count, bytes, count, count) == 0;
}

SInt16 LString::CompareTo(const void* bytes, UInt8 count) const {
  return fCompareFunc(fStringPtr + 1, bytes, Length(), bytes ? count : UInt8(0));
}

SInt16 LString::CompareTo(const char* cString) const {
  return CompareTo(cString, cString ? CStringLength(cString) : UInt8(0));
}

bool operator==(const LString& a, const LString& b) {
  // Compares the bytes themselves, not through fCompareFunc, so letter case counts here even where
  // searches ignore it.
  return LString::CompareBytes(a.ConstTextPtr(), b.ConstTextPtr(), a.Length(), b.Length()) == 0;
}

bool operator==(const LString& a, const char* b) {
  const UInt8 n = b ? LString::CStringLength(b) : UInt8(0);
  // CStringLength stops at 255, so the last test rejects a longer C string whose first 255
  // characters match.
  return LString::CompareBytes(a.ConstTextPtr(), b, a.Length(), n) == 0 && (b == nullptr || b[n] == 0);
}

bool operator<(const LString& a, const LString& b) {
  return LString::CompareBytes(a.ConstTextPtr(), b.ConstTextPtr(), a.Length(), b.Length()) < 0;
}

// ---------------------------------------------------------------- trimming and case

LString& LString::StripLeadingSpaces() {
  UInt8 n = 0;
  while (n < Length() && fStringPtr[n + 1] == ' ') ++n;
  return Remove(1, n);
}

LString& LString::StripTrailingSpaces() {
  UInt8 length = Length();
  while (length > 0 && fStringPtr[length] == ' ') --length;
  SetLengthByte(length);
  return *this;
}

LString& LString::StripTrailingWhiteSpace() {
  UInt8 length = Length();
  while (length > 0 && std::isspace(fStringPtr[length])) --length;
  SetLengthByte(length);
  return *this;
}

LString& LString::StripTrailingNULLs() {
  UInt8 length = Length();
  while (length > 0 && fStringPtr[length] == 0) --length;
  SetLengthByte(length);
  return *this;
}

LString& LString::StripAllOccurrences(unsigned char c) {
  // Compacts in place: kept does not pass i, so unread characters are not overwritten, and the
  // length byte changes after the loop that reads it.
  unsigned kept = 0;
  for (unsigned i = 1; i <= Length(); ++i)
    if (fStringPtr[i] != c) fStringPtr[++kept] = fStringPtr[i];
  SetLengthByte(UInt8(kept));
  return *this;
}

LString& LString::StripWin32SpecialCharacters() {
  if (const UInt8 p = Find("&", 1, 1)) Remove(p, 1);
  return *this;
}

LString& LString::CondenseSpaces() {
  unsigned kept = 0;
  for (unsigned i = 1; i <= Length(); ++i) {
    const unsigned char c = fStringPtr[i];
    // A space is kept just after a kept non-space, so leading spaces vanish and runs shrink to
    // one: "  a  b " becomes "a b " here, and the next step drops the last space.
    if (c != ' ' || (kept > 0 && fStringPtr[kept] != ' ')) fStringPtr[++kept] = c;
  }
  if (kept > 0 && fStringPtr[kept] == ' ') --kept;
  // The condensed text ends at its first NUL.
  const void* nul = std::memchr(fStringPtr + 1, 0, kept);
  if (nul) kept = unsigned(static_cast<const unsigned char*>(nul) - (fStringPtr + 1));
  SetLengthByte(UInt8(kept));
  return *this;
}

LString& LString::ToUppercase() {
  UpperString(fStringPtr, false);
  return *this;
}

LString& LString::ToUppercaseFasterANSIonly() {
  for (unsigned i = 1; i <= Length(); ++i) fStringPtr[i] = UInt8(std::toupper(fStringPtr[i]));
  return *this;
}

LString& LString::ToLowercaseFasterANSIonly() {
  for (unsigned i = 1; i <= Length(); ++i) fStringPtr[i] = UInt8(std::tolower(fStringPtr[i]));
  return *this;
}

// Joins the words and capitalises each one: "ring nebula" becomes "RingNebula", and "NGC core"
// becomes "NgcCore", since later letters are lowered.
LString& LString::ToCamelcaseFasterANSIonly() {
  bool startOfWord = true;
  unsigned kept = 0;
  for (unsigned i = 1; i <= Length(); ++i) {
    const unsigned char c = fStringPtr[i];
    if (c == ' ') {
      startOfWord = true;
    } else if (startOfWord) {
      fStringPtr[++kept] = UInt8(std::toupper(c));
      startOfWord = false;
    } else {
      fStringPtr[++kept] = UInt8(std::tolower(c));
    }
  }
  SetLengthByte(UInt8(kept));
  return *this;
}

bool LString::IsAllDigits() const {
  if (Length() == 0) return false;
  for (unsigned i = 1; i <= Length(); ++i) {
    // A byte that looks like a digit may be half of a two-byte character, so its type is checked
    // first. The offset counts from 0, hence i - 1.
    if (CharacterByteType(fStringPtr + 1, SInt16(i - 1), smCurrentScript) != smSingleByte) return false;
    if (!std::isdigit(fStringPtr[i])) return false;
  }
  return true;
}

LString& LString::ISO2Mac() {
  TranslateISO2Mac(fStringPtr + 1, Length());
  return *this;
}

// ---------------------------------------------------------------- replacement and encoding

LString& LString::ReplaceAllOccurrences(ConstStringPtr searchText, ConstStringPtr replacementText) {
  if (searchText == nullptr) return *this;
  // Copies, since either may be this string itself.
  Str255 search, replacement;
  CopyPStr(searchText, search, sizeof search);
  // A null replacement is copied as an empty string, so a match is then deleted.
  CopyPStr(replacementText, replacement, sizeof replacement);
  const int replacementLength = replacement[0];
  const unsigned char* replacementBytes = replacement + 1;
  int p = Find(search + 1, search[0], 1);
  // Searching goes on one position after the start of the last match, and stops once
  // the replacement could no longer fit.
  while (p != 0 && p < 255 - replacementLength) {
    Replace(UInt8(p), search[0], replacementBytes, UInt8(replacementLength));
    p = Find(search + 1, search[0], UInt8(p + 1));
  }
  return *this;
}

LString& LString::ReplaceCharacterEverywhere(unsigned char c, ConstStringPtr replacementText) {
  Str255 replacement;  // a copy, since it may be this string itself
  CopyPStr(replacementText, replacement, sizeof replacement);
  const int replacementLength = replacement[0];
  const unsigned char* replacementBytes = replacement + 1;
  int p = Find(&c, 1, 1);
  while (p != 0 && p < 255 - replacementLength) {
    // A percent sign that already introduces "%25" is not encoded again.
    const bool encodedPercent =
        c == '%' && p + 2 <= Length() && fStringPtr[p + 1] == '2' && fStringPtr[p + 2] == '5';
    // "50%" becomes "50%25", while "50%25" is left as it is. "%20" still becomes "%2520".
    if (!encodedPercent) Replace(UInt8(p), 1, replacementBytes, UInt8(replacementLength));
    p = Find(&c, 1, UInt8(p + 1));
  }
  return *this;
}

LString& LString::ReplaceAllOccurrences(unsigned char c, const char* replacement) {
  Str255 text;
  text[0] = 0;
  if (replacement) {
    text[0] = CStringLength(replacement);
    std::memcpy(text + 1, replacement, text[0]);
  }
  return ReplaceCharacterEverywhere(c, text);
}

LString& LString::ReplaceAllOccurrences(unsigned char c, ConstStringPtr replacement) {
  return ReplaceCharacterEverywhere(c, replacement);
}

LString& LString::EncodeUnsafeCharacters(unsigned char encodePercent) {
  // Percent goes first; later it would also hit the signs that the codes below bring in, turning
  // "%20" into "%2520".
  if (encodePercent) ReplaceAllOccurrences('%', "%25");
  static constexpr struct {
    unsigned char c;
    const char* code;
  } kUnsafe[] = {{' ', "%20"}, {'<', "%3C"}, {'>', "%3E"}, {'#', "%23"}, {'{', "%7B"},
                 {'}', "%7D"}, {'|', "%7C"}, {'\\', "%5C"}, {'^', "%5E"}, {'~', "%7E"},
                 {'[', "%5B"}, {']', "%5D"}, {'`', "%60"}};
  // No code contains a character of the table, so the order of the entries does not matter.
  for (const auto& u : kUnsafe) ReplaceAllOccurrences(u.c, u.code);
  return *this;
}

LString& LString::EncodeReservedCharacters() {
  static constexpr struct {
    unsigned char c;
    const char* code;
  } kReserved[] = {{';', "%3B"}, {'/', "%2F"}, {'?', "%3F"}, {':', "%3A"},
                   {'@', "%40"}, {'=', "%3D"}, {'&', "%26"}};
  for (const auto& r : kReserved) ReplaceAllOccurrences(r.c, r.code);
  return *this;
}

LString& LString::EncodeFileSystemCharacters() {
  ReplaceAllOccurrences(':', "-");
  ReplaceAllOccurrences('/', "-");
  ReplaceAllOccurrences('\\', "-");
  return *this;
}

LString& LString::DecodeURL() {
  if (const void* nul = std::memchr(fStringPtr + 1, 0, Length()))
    SetLengthByte(UInt8(static_cast<const unsigned char*>(nul) - (fStringPtr + 1)));
  return *this;
}

bool LString::ReplaceArg(short n, const LString& text) {
  char number[32];
  const int digits = FormatLong(n, number);
  unsigned char pattern[34];
  pattern[0] = '@';
  std::memcpy(pattern + 1, number, std::size_t(digits));
  const UInt8 p = Find(pattern, UInt8(digits + 1), 1);
  // Without the placeholder, "@2" for n = 2, the string stays unchanged. One call replaces the
  // first occurrence, so a repeated placeholder needs another call.
  if (p == 0) return false;
  const LStr255 copy(text);  // the text may be this string
  Replace(p, UInt8(digits + 1), copy.ConstTextPtr(), copy.Length());
  return true;
}

bool LString::ReplaceArg(short n, const char* text) { return ReplaceArg(n, LStr255(text)); }

// ---------------------------------------------------------------- conversions

LString::operator double() const {
  if (Length() == 0) return 0.0;
  // What sscanf's "%lf" reads (leading white space skipped, the longest number that starts
  // the text), without sscanf's stream set-up, which was most of a long list's reading time.
  // A text holding a zero byte ends there, as the C string it was read from did.
  std::string_view text(reinterpret_cast<const char*>(fStringPtr + 1), Length());
  text = text.substr(0, text.find('\0'));
  double value = 0.0;
  // Empty text reads as 0 but unreadable text as NaN, so a caller can tell a blank from bad input.
  if (!ReadLeadingNumber(text, value)) return std::numeric_limits<double>::quiet_NaN();
  return value;
}

LString::operator long() const {
  if (Length() == 0) return 0;
  char text[256];
  CopyToCString(text);
  long value = 0;
  // Unreadable text gives 0 here, unlike the conversion to double; "12abc" gives 12, because
  // sscanf stops at the first character that does not fit.
  if (std::sscanf(text, "%ld", &value) != 1) return 0;
  return value;
}

// The buffer needs Length() + 1 bytes, at most 256; a null buffer is handed back untouched.
char* LString::CopyToCString(char* buffer) const {
  if (buffer == nullptr) return buffer;
  std::memcpy(buffer, fStringPtr + 1, Length());
  buffer[Length()] = 0;
  return buffer;
}

UInt32 LString::MakeKey() const {
  UInt32 key = 87654321u;
  for (UInt32 i = 1; i <= Length(); ++i) {
    // Weighting by position makes the order count: "ab" adds 97^2 + 196^2 x 2 = 86241, "ba" 98^2 +
    // 194^2 x 2 = 84876. Sums past 32 bits wrap, which unsigned arithmetic defines.
    const UInt32 term = fStringPtr[i] * i;
    key += term * term * i;
  }
  return key;
}

// ---------------------------------------------------------------- raw length-prefixed strings

void LString::CopyPStr(ConstStringPtr source, StringPtr destination, short destinationSize) {
  if (destination == nullptr || destinationSize < 1) return;
  if (source == nullptr) {
    destination[0] = 0;
    return;
  }
  // destinationSize includes the length byte: size 5 and a source of nine characters give min(10,
  // 5) = 5 bytes, so four characters are kept.
  const int bytes = std::min<int>(source[0] + 1, destinationSize);
  std::memmove(destination + 1, source + 1, std::size_t(bytes - 1));
  destination[0] = UInt8(bytes - 1);
}

void LString::AppendPStr(StringPtr destination, ConstStringPtr source, short destinationSize) {
  if (destination == nullptr || source == nullptr) return;
  // Room is the size less the length byte, at most 255, less what is there: size 32 holding 28
  // leaves 3. The outer max covers a destination already over the limit.
  const int room = std::max(0, std::min(255, destinationSize - 1) - destination[0]);
  const int n = std::min<int>(source[0], room);
  std::memmove(destination + 1 + destination[0], source + 1, std::size_t(n));
  destination[0] = UInt8(destination[0] + n);
}

UInt8 LString::CStringLength(const char* cString) {
  if (cString == nullptr) return 0;
  // Stops at 255 even if the text goes on, so that the result fits a length byte.
  unsigned n = 0;
  while (n < 255 && cString[n] != 0) ++n;
  return UInt8(n);
}

unsigned char* LString::MakePString(ConstStringPtr source) {
  const unsigned length = source ? source[0] : 0;
  // The caller owns the array and frees it with delete[]. A null source gives an empty string; a
  // null result means that the allocation failed.
  auto* copy = new (std::nothrow) unsigned char[length + 1];
  if (copy == nullptr) return nullptr;
  copy[0] = UInt8(length);
  if (length > 0) std::memcpy(copy + 1, source + 1, length);
  return copy;
}

char* LString::MakeCString(ConstStringPtr source) {
  const unsigned length = source ? source[0] : 0;
  auto* copy = new (std::nothrow) char[length + 1];
  if (copy == nullptr) return nullptr;
  if (length > 0) std::memcpy(copy, source + 1, length);
  copy[length] = 0;
  return copy;
}

void LString::MallocString(ConstStringPtr source, unsigned char*& bytes, unsigned long& length) {
  // The copy carries no length byte, so length goes out separately. It is set even if the
  // allocation fails, so callers have to test bytes.
  length = source ? source[0] : 0;
  bytes = static_cast<unsigned char*>(gOS.malloc(length));
  if (bytes != nullptr && length > 0) std::memcpy(bytes, source + 1, length);
}

StringPtr LString::NumToString(long number, StringPtr out) {
  if (out == nullptr) return out;
  char text[32];
  const int n = FormatLong(number, text);
  out[0] = UInt8(n);
  std::memcpy(out + 1, text, std::size_t(n));
  return out;
}

void LString::PStrToFourCharCode(ConstStringPtr text, UInt32& code) {
  if (text == nullptr) {
    code = 0;
    return;
  }
  // Reads four characters whatever the length byte says, so the storage needs five bytes. The
  // first becomes the highest byte: "ABCD" gives 0x41424344.
  code = (UInt32(text[1]) << 24) | (UInt32(text[2]) << 16) | (UInt32(text[3]) << 8) | UInt32(text[4]);
}

StringPtr LString::FourCharCodeToPStr(UInt32 code, StringPtr out) {
  if (out == nullptr) return out;
  out[0] = 4;
  // Highest byte first, the reverse of PStrToFourCharCode and independent of the machine's byte
  // order.
  out[1] = UInt8(code >> 24);
  out[2] = UInt8(code >> 16);
  out[3] = UInt8(code >> 8);
  out[4] = UInt8(code);
  return out;
}

void LString::TranslateISO2Mac(unsigned char* bytes, long count) {
  if (bytes == nullptr) return;
  EnsureTranslationTables();
  for (long i = 0; i < count; ++i) bytes[i] = sISO2MacTable[bytes[i]];
}

void LString::TranslateWindowsOrUnixLineEndsToMac(unsigned char* bytes, long count) {
  if (bytes == nullptr || count < 1) return;
  for (long i = 0; i < count - 1; ++i) {
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') {
      // The pair becomes a space and a carriage return, so the text keeps its length and nothing
      // has to shift.
      bytes[i] = ' ';
      bytes[i + 1] = '\r';
      // Skips the carriage return just written; in CR LF LF it would otherwise pair with the last
      // LF and one line end would be lost.
      ++i;
    } else if (bytes[i] == '\n') {
      bytes[i] = '\r';
    }
  }
  // The loop looks one byte ahead and so stops before the last byte, which is handled here.
  if (bytes[count - 1] == '\n') bytes[count - 1] = '\r';
}

namespace {
std::once_flag sTranslationTablesOnce;
}

void LString::LoadTranslationTables() {
  // Start from the mapping itself, so that a missing resource never leaves a table of
  // zeros that would wipe every translated byte; the resources, when there, take over.
  std::memset(sISO2MacTable, '?', 256);
  for (int mac = 0; mac < 256; ++mac) {
    const char32_t u = MacRomanToUnicode(static_cast<unsigned char>(mac));
    // Mac characters beyond U+00FF have no ISO byte and become '?'. The next line stores the
    // inverse pair: Mac 0x8E is U+00E9, so entry 0xE9 becomes 0x8E.
    sMac2ISOTable[mac] = u < 256 ? static_cast<unsigned char>(u) : '?';
    if (u < 256) sISO2MacTable[u] = static_cast<unsigned char>(mac);
  }
  std::vector<UInt8> table;
  // A resource shorter than 256 bytes is ignored and the computed table stays. The two tables are
  // replaced independently.
  if (GetResourceData('TrAn', 128, table) && table.size() >= 256)
    std::memcpy(sISO2MacTable, table.data(), 256);
  if (GetResourceData('TrAn', 129, table) && table.size() >= 256)
    std::memcpy(sMac2ISOTable, table.data(), 256);
}

void LString::EnsureTranslationTables() {
  // call_once lets one thread fill the tables while others wait. A nonzero entry means that they
  // are already filled, and they are then kept.
  std::call_once(sTranslationTablesOnce, [] {
    bool loaded = false;
    for (unsigned char b : sISO2MacTable) loaded = loaded || b != 0;
    if (!loaded) LoadTranslationTables();
  });
}

// ---------------------------------------------------------------- comparators

SInt16 LString::CompareBytes(const void* a, const void* b, UInt8 lengthA, UInt8 lengthB) {
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  const unsigned n = std::min(lengthA, lengthB);
  for (unsigned i = 0; i < n; ++i)
    if (pa[i] != pb[i]) return pa[i] > pb[i] ? 1 : -1;
  // With a common beginning the shorter text comes first: "NGC" before "NGC 1".
  if (lengthA == lengthB) return 0;
  return lengthA > lengthB ? 1 : -1;
}

SInt16 LString::CompareIgnoringCase(const void* a, const void* b, UInt8 lengthA, UInt8 lengthB) {
  // Lengths are UInt8, so 255 bytes hold either text; the copies keep the inputs unchanged.
  unsigned char upperA[255], upperB[255];
  if (lengthA > 0) std::memcpy(upperA, a, lengthA);
  if (lengthB > 0) std::memcpy(upperB, b, lengthB);
  UppercaseText(upperA, lengthA, smSystemScript);
  UppercaseText(upperB, lengthB, smSystemScript);
  return CompareBytes(upperA, upperB, lengthA, lengthB);
}

SInt16 LString::ToolboxCompareText(const void* a, const void* b, UInt8 lengthA, UInt8 lengthB) {
  return ::CompareText(a, b, lengthA, lengthB, nullptr);
}

namespace {

// One token of the natural order: a single non-digit character (its byte value) or a
// number whose value starts from its first digit's character code, so that numbers sort
// after every single character and longer numbers after shorter ones.
double NextNaturalToken(const unsigned char*& p, const unsigned char* end) {
  // The digit '7' has code 55, so "7" gives 55 x 10 + 7 = 557, and "12" gives 49, 491, then 4912.
  // Even "0" gives 480, above the highest byte value, 255.
  double value = *p;
  if (!std::isdigit(*p)) {
    ++p;
    return value;
  }
  bool sawPoint = false;
  while (p < end) {
    const unsigned char c = *p++;
    if (std::isdigit(c)) {
      if (sawPoint)
        value += (c - '0') / 10.0;
      else
        value = value * 10.0 + (c - '0');
    } else if (c == '.') {
      sawPoint = true;
    } else {
      break;  // the character that ends a number is consumed unread
    }
  }
  return value;
}

}  // namespace

SInt16 LString::CompareWhileKeepingNumbersInOrder(const void* a, const void* b, UInt8 lengthA, UInt8 lengthB) {
  // Empty texts are settled first because NextNaturalToken reads a byte before it looks at the
  // end.
  if (lengthA == 0) return lengthB == 0 ? 0 : -1;
  if (lengthB == 0) return 1;
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  const unsigned char* endA = pa + lengthA;
  const unsigned char* endB = pb + lengthB;
  while (true) {
    const double va = NextNaturalToken(pa, endA);
    const double vb = NextNaturalToken(pb, endB);
    // For "M7" and "M31" the M tokens tie at 77, then 557 is below 5131, so M7 comes first.
    if (va != vb) return va > vb ? 1 : -1;
    const bool doneA = pa >= endA, doneB = pb >= endB;
    if (doneA) return doneB ? 0 : -1;
    if (doneB) return 1;
  }
}

// ---------------------------------------------------------------- LStr255

LStr255::LStr255(const char* cString) : LStr255() { Assign(cString); }
// These constructors delegate to the default one, so the string is set up before Assign writes to
// it.
LStr255::LStr255(ConstStringPtr pString) : LStr255() { Assign(pString); }
LStr255::LStr255(const LString& other) : LStr255() { Assign(other); }
LStr255::LStr255(const LStr255& other) : LStr255() { Assign(other); }
LStr255::LStr255(const void* bytes, UInt8 count) : LStr255() { Assign(bytes, count); }
LStr255::LStr255(unsigned char c) : LStr255() { Assign(c); }
LStr255::LStr255(char c) : LStr255() { Assign(c); }
// The cast to long selects the overload that writes decimal text.
LStr255::LStr255(short number) : LStr255() { Assign(long(number)); }
LStr255::LStr255(unsigned short number) : LStr255() { Assign(long(number)); }
LStr255::LStr255(int number) : LStr255() { Assign(long(number)); }
LStr255::LStr255(long number) : LStr255() { Assign(number); }
// A UInt32 is taken as a character code, not a number: 0x41424344 gives "ABCD", where an int would
// give digits.
LStr255::LStr255(UInt32 code) : LStr255() { Assign(code); }
LStr255::LStr255(unsigned long code) : LStr255() { Assign(UInt32(code)); }
LStr255::LStr255(double value, signed char style, short digits) : LStr255() { Assign(value, style, digits); }
LStr255::LStr255(short list, short index) : LStr255() { Assign(list, index); }
LStr255::~LStr255() = default;
