/*
 * Looks up a number by name and answers with a value that can drive a loop over the same list,
 * writing a line to stderr when it had to lower the number.
 */
#include "foundation/valuelists/StoredCount.h"

#include <algorithm>
#include <cstdio>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

bool GetStoredCount(const TValueList& list, const LStr255& name, SInt32& count) {
  count = 0;
  SInt32 stored = 0;
  if (!list.GetInt32(name, stored)) return false;
  // In a list of 12 entries a stored 500 gives 12 and a stored -3 gives 0, both with the answer
  // true.
  count = SInt32(std::clamp<long>(stored, 0, list.GetNumberOfEntries()));
  // Worth a note: the file was damaged or written by hand.
  if (stored > count)
    std::fprintf(stderr, "The stored count %.*s of %ld is more than the list's %ld entries: no more are looked for\n",
                 int(name.Length()), reinterpret_cast<const char*>(name.ConstTextPtr()), long(stored),
                 list.GetNumberOfEntries());
  return true;
}

bool GetStoredCount(const TValueList& list, short stringList, short index, SInt32& count) {
  return GetStoredCount(list, LStr255(stringList, index), count);
}
