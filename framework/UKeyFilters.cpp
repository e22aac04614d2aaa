#include "framework/UKeyFilters.h"

#include "platform/TextUtils.h"

bool UKeyFilters::PrintingCharField_TE(unsigned char c) { return c >= 32 && c != 127; }

bool UKeyFilters::IntegerField_TE(unsigned char c) { return c >= '0' && c <= '9'; }

bool UKeyFilters::AlphaNumericField_TE(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c < 0x80) return false;
  // Accented letters of Mac Roman: the Latin-1 letters, Latin Extended-A's and the ligatures
  // keep their Unicode letter ranges.
  const char32_t u = MacRomanToUnicode(c);
  return (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7) || u == 0x131;
}
