#pragma once
// Length-prefixed 8-bit strings: a length byte followed by up to 255 characters in the
// native character set (Mac Roman), no terminating NUL. Positions are 1-based, counts
// and positions are unsigned 8-bit, and nothing ever throws: whatever does not fit in
// the capacity is dropped silently.
//
// Overloads for numbers (LStr255 constructors, Assign, Append):
//   short, unsigned short, int, long       decimal text ("%ld")
//   UInt32 (OSType), unsigned long         a four-character code, most significant byte first
//   char, unsigned char                    one character
// Multi-character literals such as 'TEXT' are of type int and so give decimal text;
// pass an OSType variable (or FourCC("TEXT")) for the four-character form.
// A string converts implicitly to its length-prefixed bytes and to double and long, so an
// overload set that mixes numbers and pointers needs an LString form to take a string.

#include <concepts>

#include "platform/MacTypes.h"

class LStr255;

class LString {
 public:
  // Compares (bytes A, bytes B, length A, length B): negative, 0 or positive.
  using CompareFunc = SInt16 (*)(const void*, const void*, UInt8, UInt8);

  virtual ~LString();

  // ---- access
  UInt8 Length() const { return fStringPtr[0]; }
  UInt16 GetMaxLength() const { return UInt16(fMaxBytes - 1); }
  unsigned char* TextPtr() { return fStringPtr + 1; }
  const unsigned char* TextPtr() const { return fStringPtr + 1; }
  const unsigned char* ConstTextPtr() const { return fStringPtr + 1; }
  // The whole length-prefixed string (length byte first).
  operator StringPtr() { return fStringPtr; }
  operator ConstStringPtr() const { return fStringPtr; }
  // Index 0 is the length byte, 1 the first character.
  template <std::integral I>
  unsigned char& operator[](I index) { return fStringPtr[index]; }
  template <std::integral I>
  const unsigned char& operator[](I index) const { return fStringPtr[index]; }

  CompareFunc GetCompareFunc() const { return fCompareFunc; }
  void SetCompareFunc(CompareFunc func) { fCompareFunc = func ? func : &CompareBytes; }

  // ---- assignment (each truncates to the capacity and returns *this)
  LString& operator=(const LString& other) { return Assign(other); }
  LString& operator=(const char* cString) { return Assign(cString); }
  LString& operator=(ConstStringPtr pString) { return Assign(pString); }

  LString& Assign(const LString& other);
  LString& Assign(const char* cString);
  LString& Assign(ConstStringPtr pString);
  LString& Assign(const void* bytes, UInt8 count);
  // The substring of source from start (1-based) for count characters.
  LString& Assign(const LString& source, UInt8 start, UInt8 count);
  LString& Assign(unsigned char c);
  LString& Assign(char c) { return Assign(static_cast<unsigned char>(c)); }
  LString& Assign(long number);
  LString& Assign(int number) { return Assign(static_cast<long>(number)); }
  // A four-character code as four characters; unchanged when the capacity is 4 or less.
  LString& Assign(UInt32 code);
  LString& Assign(unsigned long code) { return Assign(static_cast<UInt32>(code)); }
  // style 1: fixed, digits places after the point; style 0: floating, digits significant
  // digits in exponent form. Negative digits count as 0. Leading spaces are removed.
  LString& Assign(double value, signed char style, short digits);
  LString& AssignBoolean(unsigned char value);  // "Yes" or "No"
  // Item index of string list list; for index <= 0 the single string resource list.
  LString& Assign(short list, short index);

  // ---- appending and editing
  LString& Append(unsigned char c);
  LString& Append(char c) { return Append(static_cast<unsigned char>(c)); }
  LString& Append(const void* bytes, UInt8 count);
  LString& Append(long number);
  LString& Append(int number) { return Append(static_cast<long>(number)); }
  LString& Append(const LString& other) { return Append(other.ConstTextPtr(), other.Length()); }
  LString& Append(const char* cString);
  LString& Append(ConstStringPtr pString);
  LString& AppendEOL();  // a carriage return (13)

  LString& operator+=(const LString& other) { return Append(other); }
  LString& operator+=(const char* cString) { return Append(cString); }
  LString& operator+=(ConstStringPtr pString) { return Append(pString); }
  LString& operator+=(char c) { return Append(c); }
  LString& operator+=(unsigned char c) { return Append(c); }

  LString& Insert(const void* bytes, UInt8 count, UInt8 position);
  LString& Insert(const LString& other, UInt8 position) {
    return Insert(other.ConstTextPtr(), other.Length(), position);
  }
  LString& Remove(UInt8 start, UInt8 count);
  LString& Replace(UInt8 start, UInt8 count, const void* bytes, UInt8 newCount);

  // Substring from start (0 counts as 1) for count characters.
  LStr255 operator()(UInt8 start, UInt8 count) const;

  // ---- searching (through the comparator)
  UInt8 Find(const void* bytes, UInt8 count, UInt8 start = 1) const;
  UInt8 Find(const LString& other, UInt8 start = 1) const {
    return Find(other.ConstTextPtr(), other.Length(), start);
  }
  UInt8 Find(char c, UInt8 start = 1) const { return Find(&c, 1, start); }
  UInt8 ReverseFind(const void* bytes, UInt8 count, UInt8 start = 255) const;
  UInt8 ReverseFind(const LString& other, UInt8 start = 255) const {
    return ReverseFind(other.ConstTextPtr(), other.Length(), start);
  }
  UInt8 ReverseFind(char c, UInt8 start = 255) const { return ReverseFind(&c, 1, start); }
  // Where this whole string occurs in the block (1-based, at or after start); 0 if nowhere.
  unsigned long FindWithin(const void* bytes, unsigned long length, unsigned long start) const;
  bool BeginsWith(const void* bytes, UInt8 count) const;
  bool BeginsWith(const LString& other) const { return BeginsWith(other.ConstTextPtr(), other.Length()); }
  bool BeginsWith(char c) const { return BeginsWith(&c, 1); }
  bool EndsWith(const void* bytes, UInt8 count) const;
  bool EndsWith(const LString& other) const { return EndsWith(other.ConstTextPtr(), other.Length()); }
  bool EndsWith(char c) const { return EndsWith(&c, 1); }

  // ---- comparison through this string's comparator
  SInt16 CompareTo(const void* bytes, UInt8 count) const;
  SInt16 CompareTo(const LString& other) const { return CompareTo(other.ConstTextPtr(), other.Length()); }
  SInt16 CompareTo(const char* cString) const;

  // ---- trimming, case and clean-up (in place)
  LString& StripLeadingSpaces();
  LString& StripTrailingSpaces();
  LString& StripTrailingWhiteSpace();
  LString& StripTrailingNULLs();
  LString& StripAllOccurrences(unsigned char c);
  LString& StripWin32SpecialCharacters();  // the first "&" only
  LString& CondenseSpaces();
  LString& ToUppercase();  // letters lose their diacritical marks
  LString& ToUppercaseFasterANSIonly();
  LString& ToLowercaseFasterANSIonly();
  LString& ToCamelcaseFasterANSIonly();  // "hello big world" -> "HelloBigWorld"
  bool IsAllDigits() const;
  LString& ISO2Mac();

  // ---- replacement and URL / file-name encoding
  // Search string and replacement are length-prefixed (an LStr255 converts to one).
  LString& ReplaceAllOccurrences(ConstStringPtr search, ConstStringPtr replacement);
  LString& ReplaceAllOccurrences(const LString& search, const LString& replacement) {
    return ReplaceAllOccurrences(static_cast<ConstStringPtr>(search), static_cast<ConstStringPtr>(replacement));
  }
  LString& ReplaceAllOccurrences(unsigned char c, const char* replacement);
  LString& ReplaceAllOccurrences(unsigned char c, ConstStringPtr replacement);
  LString& EncodeUnsafeCharacters(unsigned char encodePercent);
  LString& EncodeReservedCharacters();
  LString& EncodeFileSystemCharacters();
  LString& DecodeURL();  // only cuts the string at its first NUL

  // Replaces the first "@n" by text; false (string unchanged) when there is none.
  bool ReplaceArg(short n, const LString& text);
  bool ReplaceArg(short n, const char* text);

  // ---- conversions
  operator double() const;  // 0 when empty, NaN when not a number
  operator long() const;    // 0 when empty
  char* CopyToCString(char* buffer) const;  // buffer holds Length() + 1 bytes
  UInt32 MakeKey() const;

  // ---- static helpers on raw length-prefixed strings
  static void CopyPStr(ConstStringPtr source, StringPtr destination, short destinationSize);
  static void AppendPStr(StringPtr destination, ConstStringPtr source, short destinationSize);
  static UInt8 CStringLength(const char* cString);
  // Heap copies (array new; the caller frees with delete[]); null when allocation fails.
  static unsigned char* MakePString(ConstStringPtr source);
  static char* MakeCString(ConstStringPtr source);
  // Copies the characters (no length byte, no NUL) into a block from TOstrelOS::malloc.
  static void MallocString(ConstStringPtr source, unsigned char*& bytes, unsigned long& length);
  static StringPtr NumToString(long number, StringPtr out);
  static void PStrToFourCharCode(ConstStringPtr text, UInt32& code);
  static StringPtr FourCharCodeToPStr(UInt32 code, StringPtr out);
  static void TranslateISO2Mac(unsigned char* bytes, long count);
  static void TranslateWindowsOrUnixLineEndsToMac(unsigned char* bytes, long count);
  static void LoadTranslationTables();
  // Loads the tables unless the start-up already has; called before every translation.
  static void EnsureTranslationTables();

  // Comparators.
  static SInt16 CompareBytes(const void* a, const void* b, UInt8 lengthA, UInt8 lengthB);
  static SInt16 CompareIgnoringCase(const void* a, const void* b, UInt8 lengthA, UInt8 lengthB);
  static SInt16 ToolboxCompareText(const void* a, const void* b, UInt8 lengthA, UInt8 lengthB);
  static SInt16 CompareWhileKeepingNumbersInOrder(const void* a, const void* b, UInt8 lengthA,
                                                  UInt8 lengthB);

  // ISO 8859-1 -> Mac Roman and back (index: source byte); zero until loaded.
  static unsigned char sISO2MacTable[256];
  static unsigned char sMac2ISOTable[256];

 protected:
  LString(UInt16 capacity, StringPtr storage) : fStringPtr(storage), fMaxBytes(capacity) {}
  LString(const LString&) = delete;  // a subclass supplies storage and copies the text

  void SetLengthByte(UInt8 length) { fStringPtr[0] = length; }

 private:
  LString& ReplaceCharacterEverywhere(unsigned char c, ConstStringPtr replacement);

  StringPtr fStringPtr;
  CompareFunc fCompareFunc = &CompareBytes;
  UInt16 fMaxBytes;  // size of the storage including the length byte
};

// Equality and order by bytes (not through a string's comparator).
bool operator==(const LString& a, const LString& b);
bool operator==(const LString& a, const char* b);
bool operator<(const LString& a, const LString& b);
inline bool operator!=(const LString& a, const LString& b) { return !(a == b); }
inline bool operator!=(const LString& a, const char* b) { return !(a == b); }

class LStr255 : public LString {
 public:
  LStr255() : LString(sizeof(fStorage), fStorage) { fStorage[0] = 0; }
  LStr255(const char* cString);
  LStr255(ConstStringPtr pString);
  LStr255(const LString& other);
  LStr255(const LStr255& other);
  LStr255(const void* bytes, UInt8 count);
  LStr255(unsigned char c);
  LStr255(char c);
  LStr255(short number);
  LStr255(unsigned short number);
  LStr255(int number);
  LStr255(long number);
  LStr255(UInt32 code);          // four-character code
  LStr255(unsigned long code);   // four-character code (the low 32 bits)
  LStr255(double value, signed char style, short digits);
  LStr255(short list, short index);
  ~LStr255() override;

  using LString::operator=;
  LStr255& operator=(const LStr255& other) {
    Assign(other);
    return *this;
  }

 private:
  unsigned char fStorage[256];
};

LStr255 operator+(const LString& a, const LString& b);
