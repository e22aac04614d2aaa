#pragma once
// The bytes of an 8-bit string as a std::string (Mac Roman, unchanged), for comparing what
// the program wrote with a literal.

#include <string>

#include "foundation/strings/LStringBytes.h"

class TCVString;

inline std::string Text(const LString& s) { return ToStdString(s); }
// A Pascal string: its length byte, then its bytes.
inline std::string Text(ConstStringPtr pascal) { return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]); }
std::string Text(const TCVString& s);

// The text of a Mac Roman string in UTF-8, for comparing with a literal that holds a degree
// sign or an ellipsis.
std::string Utf8Text(const LString& s);
