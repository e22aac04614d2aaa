#pragma once
// A number with the name of its unit: the element of the user-editable lists of units (time
// steps, elevations, fields of view). The user-interface toolkit builds its unit lists and
// dialogs on this.

#include "foundation/strings/LString.h"

class TValueList;

class TUnit {
 public:
  TUnit();  // value 0, empty name
  TUnit(const TUnit& other);
  TUnit& operator=(const TUnit& other);
  virtual ~TUnit();

  // Reads the value from prefix + (10090, 4) + suffix and the name from prefix + (10090, 5)
  // + suffix; both are attempted, true only when both were found.
  virtual bool ReadFromValueList(TValueList* list, const LStr255& prefix, const LStr255& suffix);
  // Writes the value (fixed, 18 digits after the point) and the name under the same names;
  // true when both were stored.
  virtual bool WriteToValueList(TValueList* list, const LStr255& prefix,
                                const LStr255& suffix) const;

  double fUnitValue = 0.0;
  LStr255 fUnitName;
};

// The value-list names of the time objects (string list 10090).
constexpr short kTimeValueListNames = 10090;
constexpr short kJulianDateName = 1;
constexpr short kFlowStateName = 2;
constexpr short kMultiplierName = 3;
constexpr short kUnitValueName = 4;
constexpr short kUnitNameName = 5;
constexpr short kTimeStepPrefix = 7;
constexpr short kTimeUnitCategory = 13;
constexpr short kLocalTimeOfDayName = 15;
constexpr short kRealtimeName = 16;
constexpr short kLocalJulianDateName = 17;

// prefix + item of string list 10090 + suffix, cut to 255 bytes.
LStr255 MakeTimeValueName(const LStr255& prefix, short item, const LStr255& suffix);
