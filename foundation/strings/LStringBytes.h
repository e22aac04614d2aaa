#pragma once
// The bytes of an 8-bit string as a std::string, unchanged: Mac Roman, not UTF-8 (the
// conversion to UTF-8 belongs to the platform boundary). For keys, file names and
// comparisons that standard code reads.

#include <string>

#include "foundation/strings/LString.h"

inline std::string ToStdString(const LString& s) {
  return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length());
}
