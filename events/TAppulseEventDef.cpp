/*
 * Turns numbered entries of a value list into one appulse definition and words that definition for
 * display. Each field is looked up by a key built from the definition's number and a field word,
 * and reading stops at the first required field that fails. The description and the search both
 * use MeansEveryObject to tell a named second object from a whole type.
 */
#include "events/TAppulseEventDef.h"

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"

namespace {

// Item numbers in string list 10303; 7 is skipped because that item is the every-object word, not
// a field.
enum : SInt16 {
  kFirstNameItem = 2,
  kFirstTypeItem = 3,
  kSecondNameItem = 4,
  kSecondTypeItem = 5,
  kSeparationItem = 6,
  kEnabledItem = 8,
};
constexpr SInt16 kDescriptionItem = 2;
constexpr SInt16 kEveryObjectDescriptionItem = 4;

// The key of field `item` of definition n: the template with "@1" the number and "@2" the
// field word.
LStr255 Key(long n, SInt16 item) {
  LStr255 key(kAppulseKeyStrings, kAppulseKeyTemplateItem);
  key.ReplaceArg(1, LStr255(n));
  key.ReplaceArg(2, LStr255(kAppulseKeyStrings, item));
  return key;
}

// A required text: false when missing or empty.
bool ReadText(const TValueList* list, long n, SInt16 item, LStr255& out) {
  return list->Get(Key(n, item), out) && out.Length() > 0;
}

// A four-character code from a text of four characters.
bool ReadType(const TValueList* list, long n, SInt16 item, ObjectType& out) {
  LStr255 text;
  if (!ReadText(list, n, item, text) || text.Length() != 4) return false;
  // The first character takes the highest byte, so the text "sPxx" gives 0x73507878.
  const unsigned char* b = text.ConstTextPtr();
  out = (UInt32(b[0]) << 24) | (UInt32(b[1]) << 16) | (UInt32(b[2]) << 8) | UInt32(b[3]);
  return true;
}

}  // namespace

bool TAppulseEventDef::ReadFromValueList(const TValueList* list, long n) {
  if (list == nullptr) return false;
  if (!ReadText(list, n, kFirstNameItem, fFirstObjectName)) return false;
  if (!ReadType(list, n, kFirstTypeItem, fFirstObjectType)) return false;
  if (!ReadText(list, n, kSecondNameItem, fSecondObjectName)) return false;
  if (!ReadType(list, n, kSecondTypeItem, fSecondObjectType)) return false;
  double separation = 0.0;
  // Comparing the value with itself rejects a NaN, which would fail every later comparison with
  // the limit.
  if (list->GetDouble(Key(n, kSeparationItem), separation) && separation == separation) fMaxSeparation = separation;
  LStr255 enabled;
  // The test is for a prefix and minds case: "Yes" and "Yes please" enable, "yes" and "1" disable,
  // and empty text leaves the flag as it was.
  if (list->Get(Key(n, kEnabledItem), enabled) && enabled.Length() > 0)
    fEnabled = enabled.Length() >= 3 && enabled[1] == 'Y' && enabled[2] == 'e' && enabled[3] == 's';
  return true;
}

bool TAppulseEventDef::MeansEveryObject() const {
  const LStr255 every(kAppulseKeyStrings, kAppulseEveryObjectItem);
  // The match is byte for byte, so a different case names an ordinary object.
  return every.Length() == fSecondObjectName.Length() &&
         LString::CompareBytes(every.ConstTextPtr(), fSecondObjectName.ConstTextPtr(), every.Length(),
                               fSecondObjectName.Length()) == 0;
}

void TAppulseEventDef::GetEventDescription(LStr255& out) const {
  out.Assign(kAppulseStrings, kDescriptionItem);
  if (MeansEveryObject()) {
    LStr255 every(kAppulseStrings, kEveryObjectDescriptionItem);
    LStr255 typeName;
    TSelection::ObjectType2String(fSecondObjectType, typeName);
    every.ReplaceArg(1, typeName);
    out.ReplaceArg(1, every);
  } else {
    out.ReplaceArg(1, fSecondObjectName);
  }
  LStr255 angle;
  // The limit is held in degrees but the formatter is given radians.
  UStrings::Angle2StringAccurate(fMaxSeparation * kRadiansPerDegree, angle, 1, 1);
  out.ReplaceArg(2, angle);
  out.ReplaceArg(3, fFirstObjectName);
}
