/*
 * Shows which half of the day the local hour falls in and switches it. Steps and keys change only
 * the local record; a click also commits the change and redraws.
 */
#include "panels/time/TAMPMField.h"

#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/system/TProduct.h"
#include "panels/time/TEditTimeView.h"

namespace {

constexpr short kEraTexts = 10021;
constexpr short kUniversalTimeText = 3;
constexpr char kHarborviewEdition = 'i';

}  // namespace

void TAMPMField::GetTimeDescriptor(LStr255& out) const {
  if (fEditTimeView == nullptr) {
    out = LStr255();
    return;
  }
  if (IsUniversalMode()) {
    out = LStr255(kEraTexts, kUniversalTimeText);
    return;
  }
  const UInternationalDateAndTime& intl = UInternationalDateAndTime::Get();
  out = fEditTimeView->GetLocalDateTime().hour < 12 ? intl.fMorningString : intl.fEveningString;
}

bool TAMPMField::AddOne() {
  // Hour 9 becomes 21 and 21 becomes 9, so the hour stays within 0 to 23 and the date is
  // untouched.
  if (OstrelDateTimeRec* local = LocalRecord()) local->hour = SInt16(local->hour < 12 ? local->hour + 12 : local->hour - 12);
  return true;
}

bool TAMPMField::SubtractOne() { return AddOne(); }

bool TAMPMField::DoKey(char character, bool) {
  OstrelDateTimeRec* local = LocalRecord();
  const char c = character >= 'a' && character <= 'z' ? char(character - 'a' + 'A') : character;
  if (local == nullptr || (c != 'A' && c != 'P')) return false;
  const bool morning = local->hour < 12;
  // A letter naming the half already shown changes nothing and returns false.
  if ((c == 'P' && morning) || (c == 'A' && !morning)) {
    AddOne();
    return true;
  }
  return false;
}

void TAMPMField::TimeTrackerCallback(TTimeTracker*, short) {}

void TAMPMField::ClickSelf(const SMouseDownEvent&) {
  const TProduct* product = TProduct::GetProduct(false);
  if ((product != nullptr && product->GetProductChar() == kHarborviewEdition) || fEditTimeView == nullptr) return;
  AddOne();
  // The order matters: the changed record is written first, then read back, and the fields are
  // redrawn from the result.
  fEditTimeView->WriteCache(true);
  fEditTimeView->LoadCache();
  fEditTimeView->ImmediatelyDrawChangedFields(false);
}
