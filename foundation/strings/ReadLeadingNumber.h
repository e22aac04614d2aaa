#pragma once
// The number that begins a text, read as the C library's strtod reads it in the "C" locale
// (the program never sets another): leading white space skipped, then the longest prefix that
// is a decimal or hexadecimal number, an infinity or a NaN. The text need not end after it.

#include <string_view>

// True with the value when the text begins with a number; false, with out untouched, when it
// does not. Numbers beyond a double's range read as strtod reads them (an infinity or zero).
bool ReadLeadingNumber(std::string_view text, double& out);
