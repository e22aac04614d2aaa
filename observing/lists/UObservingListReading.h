#pragma once
// Reading an observing list's value list: its name and its objects, the first stored under
// the count N and the last under 1. The count is bounded by what the list holds; a missing,
// zero or negative count reads no objects; an object that cannot be made again is dropped
// and the others keep their order. An object a hand-written list names (the TSelection
// named key, the name before any ";") is asked of the lookup, which may find none.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/strings/LString.h"

class TSelection;
class TValueList;

namespace ObservingListReading {

using NameLookup = std::function<TSelection*(const LStr255& name)>;

// The list's name (unchanged when the list holds none).
void ReadName(const TValueList& list, LStr255& name);
// The list's name (unchanged when the list holds none) and its objects, appended to objects.
void Read(const TValueList& list, LStr255& name, std::vector<std::unique_ptr<TSelection>>& objects,
          const NameLookup& lookup);

}  // namespace ObservingListReading
