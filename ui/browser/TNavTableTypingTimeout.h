#pragma once
// TNavTableTypingTimeout: the type-ahead of a data browser. Typed characters collect in a
// string; 60 ticks after the last one the whole string is searched for once
// (TDataBrowser::DoStringSelection), and the string starts afresh.

#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"

class TDataBrowser;

class TNavTableTypingTimeout : public LPeriodical {
 public:
  static constexpr UInt32 kTimeoutTicks = 60;
  static constexpr double kRepeatSeconds = 0.5;

  explicit TNavTableTypingTimeout(TDataBrowser* browser);

  // Appends the character; the deadline becomes now + the timeout.
  void AddChar(unsigned char c, UInt32 nowTicks);
  // Searches when the deadline has passed (event.when, ticks).
  void SpendTime(const EventRecord& event) override;
  // Searches now when a deadline is set.
  void DoNow();
  const LStr255& GetString() const { return fString; }
  UInt32 GetDeadline() const { return fDeadline; }

 private:
  void Search();

  TDataBrowser* fDataBrowser;
  LStr255 fString;
  UInt32 fTimeout = kTimeoutTicks;
  UInt32 fDeadline = 0;  // ticks; 0: none
};
