#pragma once
// The toolbar's lists of named values read from the preferences (fields of view, elevations).

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/strings/LString.h"
#include "time/TUnit.h"

// Whether the list already holds an entry of the same value and name.
inline bool Holds(const std::vector<std::unique_ptr<TUnit>>& list, const TUnit& unit) {
  return std::any_of(list.begin(), list.end(), [&](const std::unique_ptr<TUnit>& held) {
    return held->fUnitValue == unit.fUnitValue && held->fUnitName.CompareTo(unit.fUnitName) == 0;
  });
}
