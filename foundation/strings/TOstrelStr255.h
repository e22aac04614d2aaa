#pragma once
// A 255-character string with trimming and whole-word search, as members and as static
// operations on any LStr255.

#include "foundation/strings/LString.h"

class TOstrelStr255 : public LStr255 {
 public:
  using LStr255::LStr255;
  TOstrelStr255() = default;
  TOstrelStr255(const TOstrelStr255& other) : LStr255(other) {}
  using LStr255::operator=;
  TOstrelStr255& operator=(const TOstrelStr255& other) {
    Assign(other);
    return *this;
  }

  void StripTrailingSpaces() { StripTrailingSpaces(*this); }
  void StripLeadingSpaces() { StripLeadingSpaces(*this); }
  static void StripTrailingSpaces(LStr255& text);
  // Returns how many spaces it removed.
  static UInt8 StripLeadingSpaces(LStr255& text);

  // This string is the word: its position in text when that first occurrence stands
  // between spaces or the ends of the text; 0 otherwise.
  UInt8 FindWholeWord(const LString& text) const;
};
