// The user's time units in the preferences.

#include <memory>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/StoredCount.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TimeStepEdition.h"
#include "ui/fields/TUnitComparator.h"

namespace {

constexpr SInt16 kUnitCountName = 6;
constexpr SInt16 kUnitPrefix = 8;

struct BuiltInUnit {
  double days;
  SInt16 nameItem;  // string list 10021
  bool advanced;    // only with the advanced feature set
};

// In the order they are added; sorting puts the sidereal day before the solar day.
constexpr BuiltInUnit kBuiltInUnits[] = {
    {kSecondUnit, 6, false},        {kMinuteUnit, 7, false},       {kHourUnit, 8, false},
    {kDayUnit, 10, false},          {kSiderealDayUnit, 9, false},  {kSiderealMonthUnit, 12, true},
    {kLunarMonthUnit, 11, false},   {kYearUnit, 13, false},
};

bool HasUnit(const TTimeStep& unit) {
  for (ArrayIndexT n = 1; n <= ArrayIndexT(TTimeStepControl::sTimeUnitList.GetCount()); ++n) {
    TTimeStep* held = nullptr;
    if (TTimeStepControl::sTimeUnitList.FetchItemAt(n, held) && held != nullptr && held->IsEqual(unit)) return true;
  }
  return false;
}

}  // namespace

void TTimeStepControl::ClearTimeUnits() {
  TTimeStep* unit = nullptr;
  while (sTimeUnitList.RemoveLastItem(unit)) delete unit;
}

void TTimeStepControl::WriteTimeUnitsToValueList(TValueList* list) {
  if (list == nullptr) return;
  const SInt32 count = SInt32(sTimeUnitList.GetCount());
  list->SetInt32(kTimeValueListNames, kUnitCountName, count, false);
  const LStr255 prefix(kTimeValueListNames, kUnitPrefix);
  // The first unit carries the highest number.
  for (SInt32 i = 1; i <= count; ++i) {
    TTimeStep* unit = nullptr;
    if (!sTimeUnitList.FetchItemAt(i, unit) || unit == nullptr) continue;
    unit->WriteToValueList(list, prefix, LStr255(long(count - i + 1)));
  }
}

void TTimeStepControl::ReadTimeUnitsFromValueList(TValueList* list) {
  SInt32 count = 0;
  // A list that holds a unit count replaces the units: reading the same preferences again
  // (each change in the preferences window applies them all) gives the same units. The
  // count is the file's claim, bounded by what the list holds.
  if (list != nullptr && GetStoredCount(*list, kTimeValueListNames, kUnitCountName, count)) {
    ClearTimeUnits();
    const LStr255 prefix(kTimeValueListNames, kUnitPrefix);
    for (SInt32 n = count; n >= 1; --n) {
      auto unit = std::make_unique<TTimeStep>();
      // A unit is kept only when both its length and its name were read, and once: files
      // that earlier versions doubled at every change of the preferences hold each unit
      // many times over.
      if (unit->TUnit::ReadFromValueList(list, prefix, LStr255(long(n)))) {
        unit->ReadFromValueList(list, prefix, LStr255(long(n)));
        if (!HasUnit(*unit)) sTimeUnitList.AddItem(unit.release());
      }
    }
  }
  if (sTimeUnitList.GetCount() == 0) {
    const bool advanced = timestep::HasCobaltFeatures();
    for (const BuiltInUnit& builtIn : kBuiltInUnits) {
      if (builtIn.advanced && !advanced) continue;
      auto* unit = new TTimeStep;
      unit->fUnitValue = builtIn.days;
      unit->fUnitName = LStr255(kTimeStrings, builtIn.nameItem);
      sTimeUnitList.AddItem(unit);
    }
  }
  sTimeUnitList.SetComparator(&TUnitComparator::sTimeUnitComparator, false);
  sTimeUnitList.Sort();
}
