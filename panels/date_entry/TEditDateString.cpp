/*
 * Reduces the inherited number field to its lowest bit, which picks one of two fixed texts in
 * place of composed digits.
 */
#include "panels/date_entry/TEditDateString.h"

#include "foundation/system/TMessage.h"

TEditDateString::TEditDateString(const SPaneInfo& info, LCommander* superCommander, const LStr255& firstText,
                                 const LStr255& secondText, SInt32 value, SInt32 message)
    : TEditDateField(info, superCommander, 0, 1, 0, 2, true, 0), fFirstText(firstText), fSecondText(secondText) {
  fValue = value & 1;
  fMessage = message;
  fText = fValue == 0 ? fFirstText : fSecondText;
}

TEditDateString::~TEditDateString() = default;

void TEditDateString::SetValue(SInt32 value) {
  if ((value & 1) == fValue) return;
  fValue = value & 1;
  fText = fValue == 0 ? fFirstText : fSecondText;
  Refresh();
  if (fMessage != 0) BroadcastMessage(TMessage(fMessage, fValue, this));
}

// Adding one flips the lowest bit from either state: 0 becomes 1, and 1 becomes 2, which SetValue
// masks to 0.
void TEditDateString::AddOne() { SetValue(fValue + 1); }

void TEditDateString::SubtractOne() { SetValue(fValue + 1); }
