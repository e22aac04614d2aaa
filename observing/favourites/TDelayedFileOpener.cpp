/*
 * Keeps one pending opener in sOnlyInstance and polls the clock until its delay has passed.
 * Openers are deleted by the next opener, by Cancel or ForgetRow, or by their own SpendTime, so
 * they must be made with new.
 */
#include "observing/favourites/TDelayedFileOpener.h"

#include "foundation/system/TTimer.h"
#include "observing/favourites/TGoFileItem.h"
#include "ui/browser/TDataBrowser.h"

TDelayedFileOpener* TDelayedFileOpener::sOnlyInstance = nullptr;

namespace {

TDelayedFileOpener::Clock sClock = nullptr;

double Now() { return sClock != nullptr ? sClock() : TTimer::Seconds(); }

}  // namespace

void TDelayedFileOpener::SetClock(Clock clock) { sClock = clock; }

TDelayedFileOpener::TDelayedFileOpener(TGoFileItem* row)
    : LPeriodical(false), fStart(Now()), fRow(row), fBrowser(row != nullptr ? row->GetDataBrowser() : nullptr) {
  delete sOnlyInstance;
  sOnlyInstance = this;
  StartIdling(kTickSeconds);
}

TDelayedFileOpener::~TDelayedFileOpener() {
  if (sOnlyInstance == this) sOnlyInstance = nullptr;
}

void TDelayedFileOpener::Cancel() { delete sOnlyInstance; }

void TDelayedFileOpener::ForgetRow(const TGoFileItem* row) {
  if (sOnlyInstance != nullptr && sOnlyInstance->fRow == row) delete sOnlyInstance;
}

void TDelayedFileOpener::SpendTime(const EventRecord&) {
  // With a tick every 0.2 seconds, the opening comes at about 0.6 seconds, the first tick past
  // 0.5.
  if (Now() - fStart <= kDelaySeconds) return;
  TGoFileItem* row = fRow;
  // Kept in locals because the members are gone after the delete below.
  const bool held = row != nullptr && fBrowser != nullptr && fBrowser->FindItem(row, true) != nullptr;
  // Gone before opening: opening may select rows and make a new opener.
  delete this;
  if (held) row->OpenFileWithUndo();
}
