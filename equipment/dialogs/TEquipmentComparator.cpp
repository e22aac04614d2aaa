/*
 * Orders equipment rows for a data browser and matches them against typed keys. Both comparisons
 * resolve a row to its item, read the sort column from the browser at the time of the call, and
 * ask the virtual Describe for a text, a number or nothing. A kind's override answers its own
 * columns and passes other columns, and items of another class, to the base, which knows only
 * 'Name'. The value's kind then picks the comparison, with row identity as the last resort for
 * sorting.
 */
#include "equipment/dialogs/TEquipmentComparator.h"

#include <cmath>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TGenericEquipmentItem.h"
#include "equipment/dialogs/UEquipmentTexts.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// Null gives null, and so does a row of another class, so callers test only the result.
const TGenericEquipmentItem* AsRow(const TDataBrowserItem* row) { return dynamic_cast<const TGenericEquipmentItem*>(row); }

// Only the sign of the byte comparison is passed on, so its magnitude never reaches a caller.
SInt32 Sign(SInt32 value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// The texts are taken by value because the upper-casing works in place; the caller's strings keep
// their case.
SInt32 CompareTexts(LStr255 one, LStr255 two) {
  one.ToUppercaseFasterANSIonly();
  two.ToUppercaseFasterANSIonly();
  return Sign(LString::CompareBytes(one.ConstTextPtr(), two.ConstTextPtr(), one.Length(), two.Length()));
}

// -1 when x - y < 0 or is not a number, else 1: equal numbers are never 0.
SInt32 CompareNumbers(double x, double y) {
  // For example 3 and 5 give -1, while 5 and 5 give 1. Two equal infinities subtract to
  // not-a-number and so give -1.
  const double difference = x - y;
  return difference < 0.0 || std::isnan(difference) ? -1 : 1;
}

// The newer row first; two rows are never equal this way.
SInt32 CompareIdentities(const TGenericEquipmentItem* one, const TGenericEquipmentItem* two) {
  // A row that is no equipment row counts as identity 0. With identities 7 and 9 the answer is 1,
  // which puts row 9 first.
  const UInt64 a = one != nullptr ? one->GetIdentity() : 0, b = two != nullptr ? two->GetIdentity() : 0;
  return b > a ? 1 : (b < a ? -1 : 0);
}

// An aperture of 100 gives 7.5 + 5 * log10(10) = 12.5, and 200 gives about 14.0. The guard keeps
// zero and negative values away from the logarithm; not-a-number fails the test too and answers
// 7.5.
double LimitingMagnitude(double aperture) { return aperture > 1.0 ? 7.5 + 5.0 * std::log10(aperture / 10.0) : 7.5; }

}  // namespace

// Only the member that the kind names is filled and the other keeps its default, so readers must
// look at the kind first.
TEquipmentComparator::Value TEquipmentComparator::Text(const LStr255& text) {
  Value value;
  value.kind = Value::kText;
  value.text = text;
  return value;
}

TEquipmentComparator::Value TEquipmentComparator::Number(double number) {
  Value value;
  value.kind = Value::kNumber;
  value.number = number;
  return value;
}

// Pairs whose values are not both texts or both numbers go by identity. That happens when
// different classes share a list: under 'Aper' a telescope has a number and an eyepiece has
// nothing.
SInt32 TEquipmentComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  const TGenericEquipmentItem* a = AsRow(one);
  const TGenericEquipmentItem* b = AsRow(two);
  const TEquipment* itemA = a != nullptr ? a->GetEquipment() : nullptr;
  const TEquipment* itemB = b != nullptr ? b->GetEquipment() : nullptr;
  // Describe takes a reference, so rows without an item have to be settled before it is called.
  if (itemA == nullptr || itemB == nullptr) return CompareIdentities(a, b);
  // Without a browser the column is 0, which Describe does not know, so the order falls back to
  // identity.
  const DataBrowserPropertyID column = fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0;
  // Sorting asks for raw values: as numbers 900 comes before 1200, while as display texts "1200"
  // would come first.
  const Value x = Describe(column, *itemA, false);
  const Value y = Describe(column, *itemB, false);
  if (x.kind == Value::kText && y.kind == Value::kText) {
    const SInt32 result = CompareTexts(x.text, y.text);
    return result != 0 ? result : CompareIdentities(a, b);
  }
  if (x.kind == Value::kNumber && y.kind == Value::kNumber) {
    // A value that is no number goes after every number, whichever way the numbers go.
    const bool nanX = std::isnan(x.number), nanY = std::isnan(y.number);
    // This has to come before CompareNumbers, which answers -1 for not-a-number on either side and
    // so would contradict itself when the rows are swapped.
    if (nanX || nanY) {
      const SInt32 after = nanX && nanY ? CompareIdentities(a, b) : (nanX ? 1 : -1);
      // The browser reverses the answer when descending, so it is negated in advance. If only x is
      // not a number, 1 is returned as -1 and turned back to 1, and the row stays last.
      return Descending() ? -after : after;
    }
    return CompareNumbers(x.number, y.number);
  }
  return CompareIdentities(a, b);
}

// A row without an item, or a column without a key value, answers 0, the same as an equal text.
// Number columns never answer 0: a row of 25 against the key "25" gives 1.
SInt32 TEquipmentComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const TGenericEquipmentItem* r = AsRow(row);
  const TEquipment* item = r != nullptr ? r->GetEquipment() : nullptr;
  if (item == nullptr) return 0;
  LStr255 upperKey(key);
  upperKey.ToUppercaseFasterANSIonly();
  const DataBrowserPropertyID column = fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0;
  const Value x = Describe(column, *item, true);
  switch (x.kind) {
    case Value::kText:
      return CompareTexts(x.text, upperKey);
    case Value::kNumber:
      return CompareNumbers(x.number, UEquipmentTexts::ReadNumber(upperKey));
    default:
      return 0;
  }
}

// The flag is unnamed because a name is the same text for sorting and for typing. The empty braces
// give a value of kind kNone.
TEquipmentComparator::Value TEquipmentComparator::Describe(DataBrowserPropertyID column, const TEquipment& item,
                                                          bool) const {
  if (column == 'Name') return Text(item.GetName());
  return {};
}

// The cast decides by the item's class, not by the page shown, so an eyepiece row among telescopes
// still sorts by its name.
TEquipmentComparator::Value TTelescopeItemComparator::Describe(DataBrowserPropertyID column, const TEquipment& item,
                                                              bool forKey) const {
  const auto* scope = dynamic_cast<const TTelescope*>(&item);
  if (scope == nullptr) return TEquipmentComparator::Describe(column, item, forKey);
  const double aperture = scope->GetAperture(), ratio = scope->GetFocalRatio();
  // The calculators fill this text and return the number in one call; forKey only picks which of
  // the two is used.
  LStr255 text;
  switch (column) {
    case 'TTyp':
      return Text(scope->GetTelescopeType());
    case 'Aper':
      return Number(aperture);
    case 'FocR':
      return Number(ratio);
    case 'FocL': {
      const double value = TTelescope::GetFocalLength(aperture, ratio, text);
      return forKey ? Text(text) : Number(value);
    }
    case 'Dawe': {
      const double value = TTelescope::GetDawesLimit(aperture, ratio, text);
      return forKey ? Text(text) : Number(value);
    }
    case 'MagR': {
      const double value = TTelescope::GetMagnitudeRange(aperture, ratio, text);
      return forKey ? Text(text) : Number(value);
    }
    // Typing is matched against one decimal: an aperture of 200 is found as 14.0.
    case 'LimM': {
      const double value = LimitingMagnitude(aperture);
      return forKey ? Text(UEquipmentTexts::Fixed(value, 1)) : Number(value);
    }
    // Typed keys get no value here, so CompareRowToKey answers 0 for this column.
    case 'Moun':
      return forKey ? Value{} : Number(scope->AlignsFramesWithEquator() ? 1.0 : 0.0);
    default:
      return TEquipmentComparator::Describe(column, item, forKey);
  }
}

TEquipmentComparator::Value TEyepieceItemComparator::Describe(DataBrowserPropertyID column, const TEquipment& item,
                                                             bool forKey) const {
  const auto* eyepiece = dynamic_cast<const TEyepiece*>(&item);
  if (eyepiece == nullptr) return TEquipmentComparator::Describe(column, item, forKey);
  switch (column) {
    case 'EyeT':
      return Text(eyepiece->GetEyepieceType());
    case 'BarS':
      return Text(eyepiece->GetBarrelSize());
    case 'FocL':
      return Number(eyepiece->GetFocalLength());
    // A field of 0.8727 radians is matched as 50. Sorting can stay in radians because a constant
    // factor does not change the order.
    case 'AppF':
      // Typed in degrees, as the column shows it.
      return Number(forKey ? eyepiece->GetApparentField() * kDegreesPerRadian
                           : eyepiece->GetApparentField());
    default:
      return TEquipmentComparator::Describe(column, item, forKey);
  }
}

// One test covers both an item of another class and a column other than the factor; either goes to
// the base.
TEquipmentComparator::Value TBarlowItemComparator::Describe(DataBrowserPropertyID column, const TEquipment& item,
                                                           bool forKey) const {
  const auto* barlow = dynamic_cast<const TBarlow*>(&item);
  if (barlow != nullptr && column == 'Magn') return Number(barlow->GetFactor());
  return TEquipmentComparator::Describe(column, item, forKey);
}

TEquipmentComparator::Value TFocalReducerItemComparator::Describe(DataBrowserPropertyID column, const TEquipment& item,
                                                                 bool forKey) const {
  const auto* reducer = dynamic_cast<const TFocalReducer*>(&item);
  if (reducer != nullptr && column == 'FoRe') return Number(reducer->GetFactor());
  return TEquipmentComparator::Describe(column, item, forKey);
}

TEquipmentComparator::Value TFinderscopeItemComparator::Describe(DataBrowserPropertyID column, const TEquipment& item,
                                                                bool forKey) const {
  const auto* finder = dynamic_cast<const TFinderscope*>(&item);
  if (finder != nullptr && column == 'fovC')
    return Number(forKey ? finder->GetFieldOfView() * kDegreesPerRadian : finder->GetFieldOfView());
  return TEquipmentComparator::Describe(column, item, forKey);
}

TEquipmentComparator::Value TBinocularItemComparator::Describe(DataBrowserPropertyID column, const TEquipment& item,
                                                              bool forKey) const {
  const auto* pair = dynamic_cast<const TBinoculars*>(&item);
  if (pair == nullptr) return TEquipmentComparator::Describe(column, item, forKey);
  LStr255 text;
  switch (column) {
    case 'fovC':
      return Number(forKey ? pair->GetFieldOfView() * kDegreesPerRadian : pair->GetFieldOfView());
    // Only the power counts here, so 10x42 and 10x50 compare as equal numbers.
    case 'poAp':
      return Number(pair->GetPower());
    case 'Exit': {
      const double value = TBinoculars::GetExitPupil(pair->GetPower(), pair->GetAperture(), text);
      return forKey ? Text(text) : Number(value);
    }
    case 'FieF': {
      const double value = TBinoculars::GetFieldAt1000Yards(pair->GetFieldOfView(), text);
      return forKey ? Text(text) : Number(value);
    }
    default:
      return TEquipmentComparator::Describe(column, item, forKey);
  }
}

// Serves the CCD page and the DSLR page alike; an item that is no TCCD can still be sorted by
// name.
TEquipmentComparator::Value TCCDItemComparator::Describe(DataBrowserPropertyID column, const TEquipment& item,
                                                        bool forKey) const {
  const auto* camera = dynamic_cast<const TCCD*>(&item);
  if (camera == nullptr) return TEquipmentComparator::Describe(column, item, forKey);
  switch (column) {
    case 'CoBW':
      return forKey ? Value{} : Number(camera->IsColour() ? 1.0 : 0.0);
    // The width alone stands for the chip, and likewise for the pixel below; heights do not affect
    // the order.
    case 'imAr':
      return Number(camera->GetChipWidth());
    case 'piAr':
      return Number(camera->GetPixelWidth());
    default:
      return TEquipmentComparator::Describe(column, item, forKey);
  }
}
