#pragma once
// TCVString: the program's growable text buffer (Mac Roman bytes), as far as the status rows
// of the data browsers read it: its text and its length.
// STAND-IN: the events and calendars subsystem owns the full class and replaces this one.

#include <string>

#include "platform/MacTypes.h"

class TCVString {
 public:
  TCVString() = default;
  explicit TCVString(const char* text) : fText(text != nullptr ? text : "") {}
  void Append(const char* text) { fText += text; }
  const char* GetTextPtr() const { return fText.c_str(); }
  UInt32 GetLength() const { return UInt32(fText.size()); }

 private:
  std::string fText;
};
