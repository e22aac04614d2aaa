#pragma once
// TCVString: the growable byte buffer of the calendar code. It holds whole calendar files,
// single records and single property values, and offers what reading and writing iCalendar
// text needs: records between two delimiters, the line that holds a keyword (with folded
// continuation lines joined), replacing, folding and appending lines. Keyword and delimiter
// searches ignore letter case through the Mac Roman lower-case table.
//
// The text is kept behind a 0 byte, so it also serves as a C string. The buffer grows by
// doubling its capacity; what a caller sees (text, length) is the same as with exact sizes.

#include <cstddef>

#include "platform/MacTypes.h"

class LFile;
class LString;

class TCVString {
 public:
  enum EInsertionMode : SInt32 { kInsertAtStart = 0, kInsertAtOffset = 1, kInsertAtEnd = 2 };
  enum ELineEnding : UInt8 { kNoLineEnding = 0, kCR = 1, kCRLF = 2, kLF = 3 };

  TCVString();
  TCVString(const char* text);
  explicit TCVString(const LString& text);
  TCVString(SInt16 list, SInt16 index);  // a string-list item
  // The whole data fork of the file; throws what LFile throws when it cannot be read.
  explicit TCVString(LFile& file);
  TCVString(const TCVString& other);
  TCVString(TCVString&& other) noexcept;
  TCVString& operator=(const TCVString& other);
  TCVString& operator=(TCVString&& other) noexcept;
  ~TCVString();

  // Every assignment resets the record delimiters and cursor and the line ending (CR).
  void AssignBuffer(const void* data, UInt32 length);
  void Assign(const LString& text);
  void Assign(const TCVString& text);
  void Assign(const char* text);
  void Assign(const void* data, UInt32 length) { AssignBuffer(data, length); }
  void ClearBuffer();
  // The text up to its first 0 byte, cut to the string's capacity.
  void Get(LString& out) const;
  // A new heap copy (free with delete[]) with its 0 byte; null when empty.
  char* GetCStringCopy() const;

  const char* GetTextPtr() const { return fBuffer != nullptr ? fBuffer : ""; }
  UInt32 GetLength() const { return fLength; }
  bool IsEmpty() const { return fLength == 0; }
  UInt8 GetLineEnding() const { return fLineEnding; }
  void SetLineEnding(UInt8 ending) { fLineEnding = ending; }

  // Growing. Modes other than the three throw -1 and change nothing.
  void InsertBuffer(const void* data, UInt32 length, SInt32 insertionMode, UInt32 offset = 0);
  void Append(const TCVString& text);
  void Append(const char* text);
  void Append(const void* data, UInt32 length);
  void AppendLine(const TCVString& text);
  void AppendLine(const char* text);

  // Searching; false when either side is empty or the text is longer than the buffer.
  bool StartsWith(const char* text, bool caseSensitive = false) const;
  bool EndsWith(const char* text, bool caseSensitive = false) const;
  bool Contains(const char* text, bool caseSensitive = false) const;
  // The line holding the first occurrence of key (anywhere, any case): the whole line, or
  // with valueOnly what follows the key; with unfold, continuation lines (a line end followed
  // by a space or tab) are joined. False, out empty, when the key is absent.
  bool GetLineWithString(const char* key, TCVString& out, bool valueOnly, bool unfold) const;

  // Editing: every occurrence, left to right without overlap; the number replaced.
  UInt32 Replace(const char* find, const char* replacement, bool caseSensitive);
  UInt32 ReplaceString(const char* find, const char* replacement, bool caseSensitive);
  // Folds the text: after every width bytes of a line the separator is inserted, and a
  // continuation line counts the separator's bytes after its last line break. The number
  // of separators inserted.
  UInt32 SplitBuffer(UInt32 width, const char* separator, UInt32 separatorLength);
  UInt32 LineSplit(UInt32 width, const char* separator);

  // Records between two delimiters (the start also ends a record without an end one).
  void SetRecordDelimiters(const char* start, const char* end);
  bool GetFirstRecord(TCVString* out);
  bool GetNextRecord(TCVString* out);

  // Mac Roman lower case of a byte.
  static UInt8 LowerCase(UInt8 byte);

 private:
  // Finds text at or after from (byte offsets); -1 when absent.
  long Find(const char* text, std::size_t textLength, std::size_t from, bool caseSensitive) const;
  void Reserve(std::size_t needed);
  void ResetAfterAssignment();

  char* fBuffer = nullptr;
  UInt32 fLength = 0;
  UInt8 fLineEnding = kCR;
  char* fRecordStart = nullptr;
  char* fRecordEnd = nullptr;
  const char* fRecordCursor = nullptr;
  std::size_t fCapacity = 0;  // bytes of fBuffer, the 0 byte included
};
