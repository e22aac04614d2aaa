/*
 * Orders delimited lines by their first field alone: both comparisons cut their two arguments with
 * the same helper and leave the ordering to TFindPanel::CompareStrings.
 */
#include "find/TDelimitedStringComparator.h"

#include "foundation/strings/LString.h"
#include "find/TFindPanel.h"

namespace {

// The part of a Pascal string before the delimiter.
LStr255 FirstField(const void* item, unsigned char delimiter) {
  const auto* p = static_cast<const unsigned char*>(item);
  if (p == nullptr) return LStr255();
  UInt8 length = p[0];
  for (unsigned i = 1; i <= p[0]; ++i)  // a UInt8 would wrap at 255
    if (p[i] == delimiter) {
      // For "Mars;4" cut at ';' the delimiter is found at i = 5, so length becomes 4; a leading
      // delimiter gives 0, an empty field.
      length = UInt8(i - 1);
      break;
    }
  LStr255 out;
  out.Assign(p + 1, length);
  return out;
}

}  // namespace

SInt32 TDelimitedStringComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  return TFindPanel::CompareStrings(FirstField(itemOne, fDelimiter), FirstField(itemTwo, fDelimiter));
}

SInt32 TDelimitedStringComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return TFindPanel::CompareStrings(FirstField(item, fDelimiter), FirstField(key, fDelimiter));
}
