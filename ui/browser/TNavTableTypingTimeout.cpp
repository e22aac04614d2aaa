/*
 * Gathers typed characters and passes them to the browser as one search. SpendTime and DoNow both
 * lead to Search, and only while a deadline is set.
 */
#include "ui/browser/TNavTableTypingTimeout.h"

#include "ui/browser/TDataBrowser.h"

TNavTableTypingTimeout::TNavTableTypingTimeout(TDataBrowser* browser) : LPeriodical(false), fDataBrowser(browser) {}

void TNavTableTypingTimeout::AddChar(unsigned char c, UInt32 nowTicks) {
  fString.Append(&c, 1);
  fDeadline = nowTicks + fTimeout;
  // The UInt32 sum can wrap to exactly 0, as 0xFFFFFFC4 + 60 does.
  if (fDeadline == 0) fDeadline = 1;  // 0 means no deadline
  if (!IsRepeating()) StartRepeating(kRepeatSeconds);
}

void TNavTableTypingTimeout::SpendTime(const EventRecord& event) {
  if (fDeadline != 0 && event.when >= fDeadline) Search();
}

void TNavTableTypingTimeout::DoNow() {
  if (fDeadline != 0) Search();
}

void TNavTableTypingTimeout::Search() {
  // The string is copied: the search may type into the browser again.
  const LStr255 key(fString);
  fDeadline = 0;
  StopRepeating();
  fString = "";
  fDataBrowser->DoStringSelection(key);
}
