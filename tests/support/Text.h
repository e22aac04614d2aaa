#pragma once
// The bytes of an 8-bit string as a std::string (Mac Roman, unchanged), for comparing what
// the program wrote with a literal.

#include <string>

#include "foundation/strings/LStringBytes.h"

inline std::string Text(const LString& s) { return ToStdString(s); }
