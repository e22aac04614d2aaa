/*
 * Shows the era from the sign of the year and switches it by negating the local year, with steps,
 * keys and clicks all using that one change.
 */
#include "panels/time/TBCADField.h"

#include "foundation/system/TProduct.h"
#include "panels/time/TEditTimeView.h"

namespace {

constexpr short kEraTexts = 10021;
constexpr short kBCText = 1;
constexpr short kADText = 2;
constexpr char kHarborviewEdition = 'i';

}  // namespace

void TBCADField::GetTimeDescriptor(LStr255& out) const {
  const OstrelDateTimeRec* record = ShownRecord();
  if (record == nullptr) {
    out = LStr255();
    return;
  }
  out = LStr255(kEraTexts, record->year < 0 ? kBCText : kADText);
}

bool TBCADField::AddOne() {
  // Only the sign changes, so 44 becomes -44 and back again.
  if (OstrelDateTimeRec* local = LocalRecord()) local->year = -local->year;
  return true;
}

bool TBCADField::SubtractOne() { return AddOne(); }

bool TBCADField::DoKey(char character, bool) {
  OstrelDateTimeRec* local = LocalRecord();
  const char c = character >= 'a' && character <= 'z' ? char(character - 'a' + 'A') : character;
  const bool negative = local != nullptr && local->year < 0;
  // A missing record also leaves negative false, so the B case has to test the record itself; in
  // the A case negative already implies one.
  if ((c == 'A' && negative) || (c == 'B' && local != nullptr && !negative)) {
    local->year = -local->year;
    return true;
  }
  return false;
}

void TBCADField::TimeTrackerCallback(TTimeTracker*, short) {}

void TBCADField::ClickSelf(const SMouseDownEvent&) {
  const TProduct* product = TProduct::GetProduct(false);
  if ((product != nullptr && product->GetProductChar() == kHarborviewEdition) || fEditTimeView == nullptr) return;
  // The negated year is only in the local record until WriteCache commits it; reloading comes
  // before drawing.
  AddOne();
  fEditTimeView->WriteCache(true);
  fEditTimeView->LoadCache();
  fEditTimeView->ImmediatelyDrawChangedFields(false);
}
