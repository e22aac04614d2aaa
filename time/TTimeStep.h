#pragma once
// How fast a flowing time moves: either a discrete step of multiplier x unit value days,
// taken once per frame, or a real-time speed of multiplier x unit value seconds of date per
// second of clock. The unit value is a length in days (seconds, minutes, hours, sidereal or
// solar days, lunar or sidereal months, years) or, for a real-time step, the speed factor
// 1, 1000, 1000000 or 1000000000.

#include "time/TUnit.h"

// Unit values of the discrete units, days.
constexpr double kSecondUnit = 1.1574074074074073e-5;     // 1/86400
constexpr double kMinuteUnit = 0.0006944444444444445;     // 1/1440
constexpr double kHourUnit = 0.041666666666666664;        // 1/24
constexpr double kSiderealDayUnit = 0.9972695601851852;   // 86164.09 s
constexpr double kDayUnit = 1.0;
constexpr double kLunarMonthUnit = 29.530588853;          // synodic month
constexpr double kSiderealMonthUnit = 27.3216605324;
constexpr double kYearUnit = 365.0;

// The unit names (string list 10021).
constexpr short kTimeStrings = 10021;

class TTimeStep : public TUnit {
 public:
  TTimeStep();  // unit value 0, empty name, discrete, multiplier 1
  TTimeStep(const TTimeStep& other);
  TTimeStep& operator=(const TTimeStep& other);
  ~TTimeStep() override;

  // Reads the unit under prefix/suffix, then the multiplier and the real-time flag under
  // their names + suffix (no prefix). Translates the unit name. True when anything was read.
  bool ReadFromValueList(TValueList* list, const LStr255& prefix, const LStr255& suffix) override;
  // The unit under prefix/suffix; the multiplier and the real-time flag under their names +
  // suffix, without the prefix. True.
  bool WriteToValueList(TValueList* list, const LStr255& prefix,
                        const LStr255& suffix) const override;
  virtual TTimeStep* Clone() const;  // the caller owns the copy

  // Unit values, multipliers and names equal; the real-time flag is not compared.
  bool IsEqual(const TTimeStep& other) const;

  // A real-time step of that speed (times the computer's clock), on the largest unit of
  // 1, 1000, 1000000 or 1000000000 that the speed reaches; the multiplier is at least 1 and
  // at most 999 on the largest unit.
  void SetRealtime(double speed);
  // The arrows of the time controls: ten per cent faster or slower in real time; otherwise
  // the multiplier moves by 1 below 20 (30 going down), by 10 below 200 (300), else by 100,
  // within 1 to 999.
  void IncrementMultiplier();
  void DecrementMultiplier();

  // The unit of a code of old stream records: 1 seconds, 2 minutes, 3 hours, 4 sidereal
  // days, 5 days, 6 sidereal months, 7 lunar months, 8 years, any other code minutes. Sets
  // the unit value and name and makes the step discrete; the multiplier is kept.
  void SetUnitFromOldCode(short code);
  // Makes the real-time flag agree with the unit, for records that carry a unit but no flag:
  // the name of a real-time speed makes the step real-time; the name of a discrete unit (in
  // the present language or as lists before real-time steps spelled it), or a unit value
  // that no real-time speed has (1, 1000, 1000000, 1000000000), makes it discrete. A unit
  // of neither kind, such as a user's own unit of one day, keeps the flag.
  void SetRealtimeFromUnit();
  // The application's factory step: 3 minutes, discrete.
  static TTimeStep FactoryDefault();

  // Length of one step: days for a discrete step, a speed for a real-time one.
  double GetStepLength() const { return fMultiplier * fUnitValue; }

  Boolean fRealtime = false;
  double fMultiplier = 1.0;
};
