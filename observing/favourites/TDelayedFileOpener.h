#pragma once
// Opens a selected favourite document half a second after the selection, so that a double
// click or another selection can replace or cancel the single click's opening. At most one
// is pending; a new one, a double click, selecting a folder and the row's going cancel it.
// It checks every 0.2 seconds on the opener's clock, which tests replace.

#include "foundation/system/LPeriodical.h"

class TDataBrowser;
class TGoFileItem;

class TDelayedFileOpener : public LPeriodical {
 public:
  static constexpr double kDelaySeconds = 0.5;
  static constexpr double kTickSeconds = 0.2;

  // Replaces the pending opener and starts waiting for the row.
  explicit TDelayedFileOpener(TGoFileItem* row);
  ~TDelayedFileOpener() override;

  // After the delay: opens the row when its browser still holds it, then deletes itself.
  void SpendTime(const EventRecord& event) override;

  // Deletes the pending opener, if any.
  static void Cancel();
  // Cancels the pending opener when it is for this row.
  static void ForgetRow(const TGoFileItem* row);

  // Seconds on any steady scale; null restores the program's clock.
  using Clock = double (*)();
  static void SetClock(Clock clock);

  TGoFileItem* GetRow() const { return fRow; }

  static TDelayedFileOpener* sOnlyInstance;

 private:
  double fStart;           // seconds on the clock
  TGoFileItem* fRow;       // not owned
  TDataBrowser* fBrowser;  // not owned
};
