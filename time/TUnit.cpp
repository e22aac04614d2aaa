/*
 * Carries a number and the name of its unit to and from a value list. Reading and writing build
 * the entry names with the same function, so a pair written under a prefix and suffix is found
 * again under the same two.
 */
#include "time/TUnit.h"

#include "foundation/valuelists/TValueList.h"

namespace {

// The setters answer whether they replaced an entry; an entry that is new counts as stored too.
template <typename Write>
bool Stored(TValueList* list, const LStr255& name, Write write) {
  // Must be asked before the write, as afterwards a new entry looks like an old one. New entry:
  // replaced is false, had is false and the entry is now found, so true. Old entry left
  // unreplaced: had is true, so false.
  const bool had = list->FindPair(name) != nullptr;
  const bool replaced = write();
  return replaced || (!had && list->FindPair(name) != nullptr);
}

}  // namespace

LStr255 MakeTimeValueName(const LStr255& prefix, short item, const LStr255& suffix) {
  LStr255 name(prefix);
  name.Append(LStr255(kTimeValueListNames, item));
  name.Append(suffix);
  return name;
}

TUnit::TUnit() = default;

TUnit::TUnit(const TUnit& other) : fUnitValue(other.fUnitValue), fUnitName(other.fUnitName) {}

TUnit& TUnit::operator=(const TUnit& other) {
  fUnitValue = other.fUnitValue;
  fUnitName = other.fUnitName;
  return *this;
}

TUnit::~TUnit() = default;

bool TUnit::ReadFromValueList(TValueList* list, const LStr255& prefix, const LStr255& suffix) {
  if (list == nullptr) return false;
  const bool valueFound =
      list->GetDouble(MakeTimeValueName(prefix, kUnitValueName, suffix), fUnitValue);
  const bool nameFound = list->Get(MakeTimeValueName(prefix, kUnitNameName, suffix), fUnitName);
  return valueFound && nameFound;
}

bool TUnit::WriteToValueList(TValueList* list, const LStr255& prefix,
                             const LStr255& suffix) const {
  if (list == nullptr) return false;
  const LStr255 valueName = MakeTimeValueName(prefix, kUnitValueName, suffix);
  const LStr255 nameName = MakeTimeValueName(prefix, kUnitNameName, suffix);
  const bool valueStored = Stored(list, valueName, [&] {
    return list->SetDouble(valueName, fUnitValue, 1, 18, false);
  });
  const bool nameStored =
      Stored(list, nameName, [&] { return list->Set(nameName, fUnitName, false); });
  // Both writes have run by now, so a value that was not stored does not keep the name from being
  // written.
  return valueStored && nameStored;
}
