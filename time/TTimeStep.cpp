/*
 * Holds the speed of a flowing time as a multiplier, a unit value and a unit name, with a flag
 * that tells discrete from real-time. For a real-time step the three are set together from one
 * speed, and both arrows go back through that setter, so the unit changes when the speed crosses a
 * power of 1000. A discrete step keeps its unit and moves only the multiplier. Reading from a
 * value list takes the unit first, then the multiplier and flag; without a flag, the unit's name
 * and value decide the kind.
 */
#include "time/TTimeStep.h"

#include <algorithm>

#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// Caps each discrete multiplier, but a real-time one only on the largest unit; on the smaller
// units it can lie between 999 and 1000.
constexpr double kMaxMultiplier = 999.0;

struct RealtimeUnit {
  double factor;
  short nameItem;
};
// Largest first.
constexpr RealtimeUnit kRealtimeUnits[] = {
    {1000000000.0, 47}, {1000000.0, 46}, {1000.0, 45}, {1.0, 44}};

struct OldUnit {
  double value;
  short nameItem;
};
// Codes 1 to 8 of old stream records.
constexpr OldUnit kOldUnits[] = {
    {kSecondUnit, 6},       {kMinuteUnit, 7},        {kHourUnit, 8},
    {kSiderealDayUnit, 9},  {kDayUnit, 10},          {kSiderealMonthUnit, 12},
    {kLunarMonthUnit, 11},  {kYearUnit, 13},
};

// The names of discrete units as lists written before real-time steps existed spell them.
constexpr const char* kDiscreteUnitNames[] = {
    "seconds", "minutes",         "hours", "days (sidereal)", "days",
    "lunar months", "sidereal months", "years", "days (solar)",   "lunar month",
};

// An empty entry of the string list is skipped, since an empty unit name would otherwise match it
// and pass for a real-time speed.
bool IsRealtimeUnitName(const LStr255& name) {
  for (const RealtimeUnit& unit : kRealtimeUnits) {
    const LStr255 known(kTimeStrings, unit.nameItem);
    if (known.Length() > 0 && name.CompareTo(known) == 0) return true;
  }
  return false;
}

bool IsDiscreteUnitName(const LStr255& name) {
  for (const char* known : kDiscreteUnitNames) {
    if (name.CompareTo(known) == 0) return true;
  }
  for (const OldUnit& unit : kOldUnits) {
    const LStr255 known(kTimeStrings, unit.nameItem);
    if (known.Length() > 0 && name.CompareTo(known) == 0) return true;
  }
  return false;
}

// Exact comparison works here: the factors are whole numbers that a double holds exactly, and
// SetRealtime copies them from this table.
bool IsRealtimeFactor(double value) {
  for (const RealtimeUnit& unit : kRealtimeUnits) {
    if (value == unit.factor) return true;
  }
  return false;
}

enum class UnitKind { kUnknown, kDiscrete, kRealtime };

// The name is asked before the value because 1.0 is both one day and real-time speed 1. With value
// 1.0, "days" gives discrete and a user's own name gives unknown; with value 7.0 that same own
// name gives discrete.
UnitKind KindOfUnit(const LStr255& name, double value) {
  if (IsRealtimeUnitName(name)) return UnitKind::kRealtime;
  if (IsDiscreteUnitName(name) || !IsRealtimeFactor(value)) return UnitKind::kDiscrete;
  return UnitKind::kUnknown;
}

void ApplyKind(UnitKind kind, Boolean& realtime) {
  if (kind != UnitKind::kUnknown) realtime = kind == UnitKind::kRealtime;
}

}  // namespace

TTimeStep::TTimeStep() = default;

TTimeStep::TTimeStep(const TTimeStep& other)
    : TUnit(other), fRealtime(other.fRealtime), fMultiplier(other.fMultiplier) {}

TTimeStep& TTimeStep::operator=(const TTimeStep& other) {
  TUnit::operator=(other);
  fRealtime = other.fRealtime;
  fMultiplier = other.fMultiplier;
  return *this;
}

TTimeStep::~TTimeStep() = default;

TTimeStep* TTimeStep::Clone() const { return new TTimeStep(*this); }

bool TTimeStep::IsEqual(const TTimeStep& other) const {
  return fUnitValue == other.fUnitValue && fMultiplier == other.fMultiplier &&
         fUnitName.CompareTo(other.fUnitName) == 0;
}

void TTimeStep::SetRealtime(double speed) {
  fRealtime = true;
  for (const RealtimeUnit& unit : kRealtimeUnits) {
    // The row of factor 1 takes whatever the larger rows refused, even zero, negative or NaN, so
    // the loop always ends with all fields set. A speed of 2500000 fails 1000000000, stops at
    // 1000000 and gives multiplier 2.5.
    if (speed >= unit.factor || unit.factor == 1.0) {
      double multiplier = speed / unit.factor;
      if (unit.factor == 1.0) multiplier = std::max(multiplier, 1.0);
      // Only the top unit needs a cap: on the others a multiplier of 1000 would already have
      // matched the row above. A speed of 5000000000000 gives 5000, cut to 999.
      if (unit.factor == kRealtimeUnits[0].factor) multiplier = std::min(multiplier, kMaxMultiplier);
      // A NaN speed falls through every comparison: it makes the slowest real-time step.
      if (!(multiplier >= 1.0)) multiplier = 1.0;
      fMultiplier = multiplier;
      fUnitValue = unit.factor;
      fUnitName.Assign(kTimeStrings, unit.nameItem);
      return;
    }
  }
}

void TTimeStep::IncrementMultiplier() {
  if (fRealtime) {
    // The product is the present speed. 950 on unit 1 becomes about 1045, which SetRealtime stores
    // as 1.045 on unit 1000.
    SetRealtime(fMultiplier < 1.0 ? 1.0 : fMultiplier * fUnitValue * 1.1);
    return;
  }
  const double step = fMultiplier < 20.0 ? 1.0 : fMultiplier < 200.0 ? 10.0 : 100.0;
  fMultiplier = std::clamp(fMultiplier + step, 1.0, kMaxMultiplier);
}

void TTimeStep::DecrementMultiplier() {
  if (fRealtime) {
    SetRealtime(fMultiplier < 1.0 ? 1.0 : fMultiplier * fUnitValue / 1.1);
    return;
  }
  // The limits lie higher than on the way up so that the same values come back: 19, 20, 30 going
  // up and 30, 20, 19 going down.
  const double step = fMultiplier < 30.0 ? 1.0 : fMultiplier < 300.0 ? 10.0 : 100.0;
  fMultiplier = std::clamp(fMultiplier - step, 1.0, kMaxMultiplier);
}

void TTimeStep::SetUnitFromOldCode(short code) {
  // Codes count from 1 and rows from 0; row 1, the minute, serves codes outside the table.
  const OldUnit& unit = (code >= 1 && code <= 8) ? kOldUnits[code - 1] : kOldUnits[1];
  fUnitValue = unit.value;
  fUnitName.Assign(kTimeStrings, unit.nameItem);
  fRealtime = false;
}

void TTimeStep::SetRealtimeFromUnit() { ApplyKind(KindOfUnit(fUnitName, fUnitValue), fRealtime); }

TTimeStep TTimeStep::FactoryDefault() {
  TTimeStep step;
  step.SetUnitFromOldCode(2);
  step.fMultiplier = 3.0;
  return step;
}

bool TTimeStep::WriteToValueList(TValueList* list, const LStr255& prefix,
                                 const LStr255& suffix) const {
  if (list == nullptr) return false;
  TUnit::WriteToValueList(list, prefix, suffix);
  const LStr255 none;
  list->SetDouble(MakeTimeValueName(none, kMultiplierName, suffix), fMultiplier, 1, 18, false);
  list->SetBoolean(MakeTimeValueName(none, kRealtimeName, suffix), fRealtime, false);
  return true;
}

bool TTimeStep::ReadFromValueList(TValueList* list, const LStr255& prefix,
                                  const LStr255& suffix) {
  if (list == nullptr) return false;
  const bool unitFound = TUnit::ReadFromValueList(list, prefix, suffix);
  // The name is kept as the list spelled it, because the translation below overwrites fUnitName
  // and the check for a missing flag needs both spellings.
  const LStr255 writtenName(fUnitName);
  if (gUniversalTranslator != nullptr) {
    gUniversalTranslator->TranslateName(LStr255(kTimeValueListNames, kTimeUnitCategory),
                                        fUnitName, fUnitName);
  }
  const LStr255 none;
  const bool multiplierFound =
      list->GetDouble(MakeTimeValueName(none, kMultiplierName, suffix), fMultiplier);
  unsigned char realtime = fRealtime;
  const bool realtimeFound =
      list->GetBoolean(MakeTimeValueName(none, kRealtimeName, suffix), realtime);
  if (realtimeFound) {
    fRealtime = realtime != 0;
    // A real-time unit value is a speed factor of at least 1, so a length in days such as a
    // minute's 0.00069 is raised to 1.
    if (fRealtime && fUnitValue < 1.0) fUnitValue = 1.0;
    return true;
  }
  // A list without the flag (written before real-time steps existed, or by hand): the unit
  // says which kind of step it is, by its name as written or as translated.
  if (unitFound) {
    const UnitKind written = KindOfUnit(writtenName, fUnitValue);
    ApplyKind(written != UnitKind::kUnknown ? written : KindOfUnit(fUnitName, fUnitValue),
              fRealtime);
  }
  return unitFound || multiplierFound;
}
