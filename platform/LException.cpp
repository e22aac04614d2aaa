/*
 * Formats an exception's code into the text buffer inside the object, so what() allocates nothing
 * and its pointer lasts only as long as the exception.
 */
#include "platform/LException.h"

#include <cctype>
#include <cstdio>

const char* LException::what() const noexcept {
  // Show a printable four-character code as 'abcd', anything else as a number.
  const UInt32 c = static_cast<UInt32>(fErrorCode);
  // Highest byte first: 'nilP' shows as letters, while -43 is 0xFFFFFFD5 and shows as a number.
  const char chars[4] = {char(c >> 24), char(c >> 16), char(c >> 8), char(c)};
  bool printable = true;
  for (char ch : chars) printable = printable && std::isprint(static_cast<unsigned char>(ch));
  if (printable && (c >> 24) != 0)
    std::snprintf(fText, sizeof fText, "LException '%c%c%c%c'", chars[0], chars[1], chars[2], chars[3]);
  else
    std::snprintf(fText, sizeof fText, "LException %ld", static_cast<long>(fErrorCode));
  return fText;
}

void Throw_(ExceptionCode code) { throw LException(code); }
