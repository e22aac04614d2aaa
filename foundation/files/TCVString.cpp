/*
 * Holds a byte text with its length and a trailing 0 byte, and searches, edits, folds and cuts it
 * up. Copying assignments go through AssignBuffer, which makes an exact-size copy; appends go
 * through InsertBuffer, which grows the array through Reserve once there is text. Find is the
 * common search under Contains, replacing, line lookup and records. Record reading is stateful:
 * SetRecordDelimiters comes first, GetFirstRecord then places the cursor and GetNextRecord moves
 * it on, while a new assignment to the buffer drops delimiters and cursor. A failed allocation of
 * the object's own arrays throws SInt32 -1.
 */
#include "foundation/files/TCVString.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"

namespace {

// Mac Roman: A-Z and each accented capital to its small letter; Æ, Ø, Œ and ∏ too.
constexpr std::array<UInt8, 256> MakeLowerCaseTable() {
  std::array<UInt8, 256> table{};
  // Start from identity, so that a byte without a small letter maps to itself.
  for (int i = 0; i < 256; ++i) table[i] = UInt8(i);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = UInt8(c + 32);
  // Above ASCII the distance between the two cases varies (0x80 to 0x8A is 10, 0x81 to 0x8C is
  // 11), so each pair is listed.
  constexpr UInt8 pairs[][2] = {
      {0x80, 0x8A}, {0x81, 0x8C}, {0x82, 0x8D}, {0x83, 0x8E}, {0x84, 0x96}, {0x85, 0x9A}, {0x86, 0x9F},
      {0xAE, 0xBE}, {0xAF, 0xBF}, {0xB8, 0xB9}, {0xCB, 0x88}, {0xCC, 0x8B}, {0xCD, 0x9B}, {0xCE, 0xCF},
      {0xD9, 0xD8}, {0xE5, 0x89}, {0xE6, 0x90}, {0xE7, 0x87}, {0xE8, 0x91}, {0xE9, 0x8F}, {0xEA, 0x92},
      {0xEB, 0x94}, {0xEC, 0x95}, {0xED, 0x93}, {0xEE, 0x97}, {0xEF, 0x99}, {0xF1, 0x98}, {0xF2, 0x9C},
      {0xF3, 0x9E}, {0xF4, 0x9D}};
  for (const auto& pair : pairs) table[pair[0]] = pair[1];
  return table;
}

constexpr std::array<UInt8, 256> sLowerCaseTable = MakeLowerCaseTable();

// Null stays null, which lets a missing record delimiter be told from an empty one. The caller
// frees the copy with delete[].
char* CopyCString(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t length = std::strlen(text);
  char* copy = new (std::nothrow) char[length + 1];
  if (copy == nullptr) throw SInt32(-1);
  std::memcpy(copy, text, length + 1);
  return copy;
}

// Both sides must have length readable bytes; callers check that first. The UInt8 casts keep bytes
// above 0x7F from becoming negative table indexes where char is signed.
bool BytesMatch(const char* a, const char* b, std::size_t length, bool caseSensitive) {
  if (caseSensitive) return std::memcmp(a, b, length) == 0;
  for (std::size_t i = 0; i < length; ++i)
    if (sLowerCaseTable[UInt8(a[i])] != sLowerCaseTable[UInt8(b[i])]) return false;
  return true;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

UInt8 TCVString::LowerCase(UInt8 byte) { return sLowerCaseTable[byte]; }

TCVString::TCVString() = default;

TCVString::TCVString(const char* text) { Assign(text); }

TCVString::TCVString(const LString& text) { Assign(text); }

TCVString::TCVString(SInt16 list, SInt16 index) { Assign(LStr255(list, index)); }

TCVString::TCVString(LFile& file) {
  file.OpenDataFork(1);
  unsigned long size = 0;
  Ptr data = nullptr;
  try {
    data = file.ReadDataForkAsPtr(size);
  } catch (...) {
    // Close the fork on the failure path too, then let the caller see the original exception.
    file.CloseDataFork();
    throw;
  }
  file.CloseDataFork();
  try {
    // A file read here holds an array even when empty: emptiness is judged by the length.
    Reserve(std::size_t(size) + 1);
    if (size > 0) std::memcpy(fBuffer, data, size);
    fLength = UInt32(size);
    fBuffer[fLength] = 0;
  } catch (...) {
    std::free(data);
    throw;
  }
  // The block from the file is released with free, unlike the object's own arrays, which use new[]
  // and delete[].
  std::free(data);
}

TCVString::TCVString(const TCVString& other) { AssignBuffer(other.fBuffer, other.fLength); }

// Takes over the array without copying. Delimiters, cursor and line ending stay behind, as with
// the other assignments.
TCVString::TCVString(TCVString&& other) noexcept
    : fBuffer(std::exchange(other.fBuffer, nullptr)),
      fLength(std::exchange(other.fLength, 0)),
      fLineEnding(kCR),
      fCapacity(std::exchange(other.fCapacity, 0)) {
  // The source's cursor may still point into the array that has just changed hands; clearing
  // resets it along with the delimiters.
  other.ClearBuffer();
}

TCVString& TCVString::operator=(const TCVString& other) {
  if (this != &other) AssignBuffer(other.fBuffer, other.fLength);
  return *this;
}

TCVString& TCVString::operator=(TCVString&& other) noexcept {
  if (this == &other) return *this;
  ClearBuffer();
  fBuffer = std::exchange(other.fBuffer, nullptr);
  fLength = std::exchange(other.fLength, 0);
  fCapacity = std::exchange(other.fCapacity, 0);
  other.ClearBuffer();
  return *this;
}

TCVString::~TCVString() { ClearBuffer(); }

void TCVString::ResetAfterAssignment() {
  delete[] fRecordStart;
  delete[] fRecordEnd;
  fRecordStart = fRecordEnd = nullptr;
  fRecordCursor = nullptr;
  fLineEnding = kCR;
}

// Makes room for needed bytes, the 0 byte included, and never shrinks. Capacity starts from at
// least 16 and doubles: from 6, a need of 40 goes 16, 32, 64. The text and fLength stay as they
// are.
void TCVString::Reserve(std::size_t needed) {
  if (needed <= fCapacity) return;
  std::size_t capacity = fCapacity < 16 ? 16 : fCapacity;
  while (capacity < needed) capacity *= 2;
  char* grown = new (std::nothrow) char[capacity];
  if (grown == nullptr) throw SInt32(-1);
  if (fBuffer != nullptr) std::memcpy(grown, fBuffer, std::size_t(fLength) + 1);
  else grown[0] = 0;
  // The record cursor points into the old array: carry it over.
  if (fRecordCursor != nullptr && fBuffer != nullptr) fRecordCursor = grown + (fRecordCursor - fBuffer);
  delete[] fBuffer;
  fBuffer = grown;
  fCapacity = capacity;
}

void TCVString::AssignBuffer(const void* data, UInt32 length) {
  if (data == nullptr || length == 0) {
    ClearBuffer();
    return;
  }
  // Copy first: the data may lie inside this buffer, and a failure keeps the old text.
  char* copy = new (std::nothrow) char[std::size_t(length) + 1];
  if (copy == nullptr) throw SInt32(-1);
  std::memcpy(copy, data, length);
  copy[length] = 0;
  // Only now, with the copy made, may the old state go; the reset also forgets the cursor into the
  // array deleted next.
  ResetAfterAssignment();
  delete[] fBuffer;
  fBuffer = copy;
  fLength = length;
  fCapacity = std::size_t(length) + 1;
}

void TCVString::Assign(const LString& text) { AssignBuffer(text.ConstTextPtr(), text.Length()); }
// Assigning a buffer to itself keeps the text but still resets delimiters, cursor and line ending;
// operator= on itself changes nothing.
void TCVString::Assign(const TCVString& text) {
  if (&text != this) AssignBuffer(text.fBuffer, text.fLength);
  else ResetAfterAssignment();
}
void TCVString::Assign(const char* text) { AssignBuffer(text, text != nullptr ? UInt32(std::strlen(text)) : 0); }

void TCVString::ClearBuffer() {
  delete[] fBuffer;
  fBuffer = nullptr;
  fLength = 0;
  fCapacity = 0;
  ResetAfterAssignment();
}

void TCVString::Get(LString& out) const {
  const std::size_t length = fBuffer != nullptr ? std::strlen(fBuffer) : 0;
  const std::size_t fits = length < out.GetMaxLength() ? length : out.GetMaxLength();
  out.Assign(fBuffer != nullptr ? fBuffer : "", UInt8(fits));
}

char* TCVString::GetCStringCopy() const {
  if (fLength == 0) return nullptr;
  char* copy = new (std::nothrow) char[std::size_t(fLength) + 1];
  if (copy == nullptr) throw SInt32(-1);
  std::memcpy(copy, fBuffer, std::size_t(fLength) + 1);
  return copy;
}

// Null or empty data returns before the mode is checked. An offset beyond the text is cut to its
// end, so it appends.
void TCVString::InsertBuffer(const void* data, UInt32 length, SInt32 insertionMode, UInt32 offset) {
  if (data == nullptr || length == 0) return;
  if (insertionMode != kInsertAtStart && insertionMode != kInsertAtOffset && insertionMode != kInsertAtEnd)
    throw SInt32(-1);
  if (fLength == 0) {
    // Appending to an empty buffer keeps its chosen line ending.
    const UInt8 ending = fLineEnding;
    // Only the line ending outlives this assignment; record delimiters set on an empty buffer are
    // dropped by it.
    AssignBuffer(data, length);
    fLineEnding = ending;
    return;
  }
  const std::size_t at = insertionMode == kInsertAtEnd     ? fLength
                         : insertionMode == kInsertAtStart ? 0
                                                           : (offset < fLength ? offset : fLength);
  // The data may lie inside this buffer, which growing frees.
  const bool inside = fBuffer != nullptr && static_cast<const char*>(data) >= fBuffer &&
                      static_cast<const char*>(data) < fBuffer + fCapacity;
  std::string held;
  // Hold a copy of such data: Reserve may delete the array under it, and the move below would
  // shift it even without growth. This is what lets a buffer be appended to itself.
  if (inside) {
    held.assign(static_cast<const char*>(data), length);
    data = held.data();
  }
  Reserve(std::size_t(fLength) + length + 1);
  // Opens the gap by moving the tail and its 0 byte. Inserting "XY" at 1 into "abcd" moves four
  // text and end bytes from 1 to 3, giving "aXYbcd".
  std::memmove(fBuffer + at + length, fBuffer + at, fLength - at + 1);
  std::memcpy(fBuffer + at, data, length);
  fLength += length;
}

void TCVString::Append(const TCVString& text) { Append(text.fBuffer, text.fLength); }
void TCVString::Append(const char* text) {
  if (text != nullptr) Append(text, UInt32(std::strlen(text)));
}
void TCVString::Append(const void* data, UInt32 length) { InsertBuffer(data, length, kInsertAtEnd); }

void TCVString::AppendLine(const TCVString& text) {
  Append(text);
  switch (fLineEnding) {
    case kNoLineEnding: break;
    case kCR: Append("\r"); break;
    case kCRLF: Append("\r\n"); break;
    default: Append("\n"); break;
  }
}

// A null text adds nothing but the line ending itself.
void TCVString::AppendLine(const char* text) {
  Append(text);
  switch (fLineEnding) {
    case kNoLineEnding: break;
    case kCR: Append("\r"); break;
    case kCRLF: Append("\r\n"); break;
    default: Append("\n"); break;
  }
}

// Tries each position from left to right. A from at or past the end gives -1, so callers may pass
// the position just behind a match without checking it.
long TCVString::Find(const char* text, std::size_t textLength, std::size_t from, bool caseSensitive) const {
  if (textLength == 0 || fLength < textLength) return -1;
  for (std::size_t at = from; at + textLength <= fLength; ++at)
    if (BytesMatch(fBuffer + at, text, textLength, caseSensitive)) return long(at);
  return -1;
}

bool TCVString::StartsWith(const char* text, bool caseSensitive) const {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length == 0 || fLength == 0 || length > fLength) return false;
  return BytesMatch(fBuffer, text, length, caseSensitive);
}

bool TCVString::EndsWith(const char* text, bool caseSensitive) const {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length == 0 || fLength == 0 || length > fLength) return false;
  return BytesMatch(fBuffer + fLength - length, text, length, caseSensitive);
}

bool TCVString::Contains(const char* text, bool caseSensitive) const {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length == 0 || fLength == 0) return false;
  return Find(text, length, 0, caseSensitive) >= 0;
}

// With valueOnly and unfold, the key "SUMMARY:" in "SUMMARY:Lun\r\n ch\r\n" gives "Lunch". An
// empty value still returns true, so the result, not out's length, tells whether the key was
// found. Because out is emptied before the search, it must be a different object from this one.
bool TCVString::GetLineWithString(const char* key, TCVString& out, bool valueOnly, bool unfold) const {
  out.ClearBuffer();
  const std::size_t keyLength = key != nullptr ? std::strlen(key) : 0;
  if (keyLength == 0 || fLength == 0 || fLength < keyLength) return false;
  const long found = Find(key, keyLength, 0, false);
  if (found < 0) return false;
  std::size_t start = std::size_t(found);
  if (valueOnly) {
    start += keyLength;
  } else {
    while (start > 0 && !IsLineEnd(fBuffer[start - 1])) --start;
  }
  // Scan from the key's first byte for the line's end; the part before the key (whole line)
  // belongs to the result as well.
  std::string result;
  std::size_t pieceStart = start;
  std::size_t at = std::size_t(found);
  if (at < start) at = start;
  while (at < fLength) {
    if (!IsLineEnd(fBuffer[at])) {
      ++at;
      continue;
    }
    std::size_t next = at + 1;
    // CR LF counts as one line end; otherwise the LF would hide the space or tab that marks a
    // continuation.
    if (fBuffer[at] == '\r' && next < fLength && fBuffer[next] == '\n') ++next;
    if (unfold && next < fLength && (fBuffer[next] == ' ' || fBuffer[next] == '\t')) {
      result.append(fBuffer + pieceStart, at - pieceStart);
      // Skips the line end and exactly one space or tab; further blanks belong to the text.
      at = pieceStart = next + 1;
      continue;
    }
    break;
  }
  result.append(fBuffer + pieceStart, at - pieceStart);
  out.AssignBuffer(result.data(), UInt32(result.size()));
  return true;
}

// Accepts null arguments, which ReplaceString does not: a null replacement deletes the matches.
UInt32 TCVString::Replace(const char* find, const char* replacement, bool caseSensitive) {
  if (find == nullptr || *find == 0 || fLength == 0) return 0;
  return ReplaceString(find, replacement != nullptr ? replacement : "", caseSensitive);
}

UInt32 TCVString::ReplaceString(const char* find, const char* replacement, bool caseSensitive) {
  const std::size_t findLength = std::strlen(find);
  const std::size_t replacementLength = std::strlen(replacement);
  if (findLength == 0 || fLength == 0) return 0;
  UInt32 count = 0;
  // The first pass only counts, so that the result can be sized and a text without matches stays
  // untouched. Searching resumes behind each match in the old text: replacing "aa" by "b" in "aaa"
  // gives "ba" and returns 1.
  for (long at = Find(find, findLength, 0, caseSensitive); at >= 0;
       at = Find(find, findLength, std::size_t(at) + findLength, caseSensitive))
    ++count;
  if (count == 0) return 0;
  std::string text;
  text.reserve(std::size_t(fLength) + count * replacementLength - count * findLength);
  std::size_t from = 0;
  for (long at = Find(find, findLength, 0, caseSensitive); at >= 0;
       at = Find(find, findLength, std::size_t(at) + findLength, caseSensitive)) {
    text.append(fBuffer + from, std::size_t(at) - from);
    text.append(replacement, replacementLength);
    from = std::size_t(at) + findLength;
  }
  text.append(fBuffer + from, fLength - from);
  // Keeps the delimiters and line ending: an edit, not an assignment.
  const UInt8 ending = fLineEnding;
  char* start = fRecordStart;
  char* end = fRecordEnd;
  // Parked outside the object, the delimiters escape the delete[] in AssignBuffer's reset. The
  // cursor is not kept, so reading records has to restart with GetFirstRecord.
  fRecordStart = fRecordEnd = nullptr;
  try {
    AssignBuffer(text.data(), UInt32(text.size()));
  } catch (...) {
    fRecordStart = start;
    fRecordEnd = end;
    throw;
  }
  fRecordStart = start;
  fRecordEnd = end;
  fLineEnding = ending;
  return count;
}

// Builds the folded text aside and assigns it only if something was inserted; that assignment
// resets delimiters and line ending. Width 5 with separator "\r\n " turns "abcdefghijk" into
// "abcde", " fghi" and " jk" and returns 2. Line ends already in the text count as ordinary bytes
// and do not restart the width.
UInt32 TCVString::SplitBuffer(UInt32 width, const char* separator, UInt32 separatorLength) {
  if (width == 0 || separator == nullptr || separatorLength == 0 || fLength == 0) return 0;
  UInt32 indent = 0;
  for (UInt32 i = separatorLength; i > 0; --i)
    if (IsLineEnd(separator[i - 1])) {
      indent = separatorLength - i;
      break;
    }
  // With indent at or above width, inLine would step past width and the equality test below would
  // not hold again.
  if (indent >= width) indent = width - 1;  // a line must still carry text
  std::string text;
  text.reserve(fLength + (fLength / width + 1) * separatorLength);
  UInt32 count = 0, inLine = 0;
  for (UInt32 i = 0; i < fLength; ++i) {
    // Tested before a byte is added, so a text that ends exactly at width gets no trailing
    // separator.
    if (inLine == width) {
      text.append(separator, separatorLength);
      ++count;
      inLine = indent;
    }
    text.push_back(fBuffer[i]);
    ++inLine;
  }
  if (count > 0) AssignBuffer(text.data(), UInt32(text.size()));
  return count;
}

UInt32 TCVString::LineSplit(UInt32 width, const char* separator) {
  return SplitBuffer(width, separator, separator != nullptr ? UInt32(std::strlen(separator)) : 0);
}

void TCVString::SetRecordDelimiters(const char* start, const char* end) {
  // Both copies exist before the old delimiters are freed, so a failure leaves the old pair in
  // force.
  char* startCopy = CopyCString(start);
  char* endCopy = nullptr;
  try {
    endCopy = CopyCString(end);
  } catch (...) {
    delete[] startCopy;
    throw;
  }
  delete[] fRecordStart;
  delete[] fRecordEnd;
  fRecordStart = startCopy;
  fRecordEnd = endCopy;
}

bool TCVString::GetFirstRecord(TCVString* out) {
  if (out == nullptr || (fRecordStart == nullptr && fRecordEnd == nullptr)) return false;
  fRecordCursor = fBuffer;
  return GetNextRecord(out);
}

// Finds the next start delimiter at or after the cursor and copies from there through the end
// delimiter, both included. With "<" and ">", "x<a>y<b" yields "<a>", then "<b", since a record
// without an end runs to the end of the buffer, then false. Assigning to out resets its own record
// state, which is why out may not be this object.
bool TCVString::GetNextRecord(TCVString* out) {
  if (out == nullptr || out == this) return false;
  out->ClearBuffer();
  if (fRecordCursor == nullptr || fBuffer == nullptr || fRecordStart == nullptr) return false;
  const std::size_t cursor = std::size_t(fRecordCursor - fBuffer);
  if (cursor >= fLength) return false;
  const std::size_t startLength = std::strlen(fRecordStart);
  const char* endDelimiter = fRecordEnd != nullptr ? fRecordEnd : fRecordStart;
  const std::size_t endLength = std::strlen(endDelimiter);
  if (startLength == 0 || fLength < startLength) return false;
  const long start = Find(fRecordStart, startLength, cursor, false);
  if (start < 0) return false;
  const std::size_t behindStart = std::size_t(start) + startLength;
  long end = -1;
  if (behindStart < fLength && fLength >= endLength) end = Find(endDelimiter, endLength, behindStart, false);
  std::size_t recordEnd = fLength;
  if (end >= 0) recordEnd = std::size_t(end) + endLength;
  out->AssignBuffer(fBuffer + start, UInt32(recordEnd - std::size_t(start)));
  // The cursor moves only after the copy has succeeded, and continues behind the end delimiter.
  fRecordCursor = fBuffer + recordEnd;
  return true;
}
