/*
 * Trims spaces from 255-character strings in place and finds space-bounded words, with 1-based
 * positions and 0 for none.
 */
#include "foundation/strings/TOstrelStr255.h"

void TOstrelStr255::StripTrailingSpaces(LStr255& text) { text.LString::StripTrailingSpaces(); }

UInt8 TOstrelStr255::StripLeadingSpaces(LStr255& text) {
  UInt8 n = 0;
  while (n < text.Length() && text[n + 1] == ' ') ++n;
  text.Remove(1, n);
  return n;
}

// Looking for "at" in "cat at" gives 0: position 2 fails and the later word is not tried.
UInt8 TOstrelStr255::FindWholeWord(const LString& text) const {
  const unsigned long p = FindWithin(text.ConstTextPtr(), text.Length(), 1);
  if (p == 0) return 0;
  const unsigned long end = p + Length();  // position just after the occurrence
  const bool startsWord = p == 1 || text[p - 1] == ' ';
  const bool endsWord = end > text.Length() || text[end] == ' ';
  return startsWord && endsWord ? UInt8(p) : 0;
}
