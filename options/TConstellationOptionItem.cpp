/*
 * Drives a constellation row from three values fixed at construction: a name item, a key and a
 * pointer to a member of the option set. Reading goes directly through the member, while writing
 * goes by key through the set's value list. Key and member must therefore belong to the same
 * switch, or the row would show one setting and change another.
 */
#include "options/TConstellationOptionItem.h"

#include "layers/constellations/TConstellationOptions.h"

TConstellationOptionItem::TConstellationOptionItem(SInt32 rowGroup, TSituation* situation,
                                                   TConstellationOptions* options, bool hasSettings, SInt16 nameItem,
                                                   SInt16 key, Switch field)
    : TOptionObjectItem(rowGroup, situation, options, 8000, hasSettings, false),
      fNameItem(nameItem),
      fKey(key),
      fSwitch(field) {}

TConstellationOptionItem::~TConstellationOptionItem() = default;

TConstellationOptions* TConstellationOptionItem::ConstellationOptions() const {
  return static_cast<TConstellationOptions*>(fOptions);
}

void TConstellationOptionItem::GetOptionName(LStr255& outName) const {
  outName = LStr255(kOptionNameStrings, fNameItem);
}

void TConstellationOptionItem::GetItemNameForDisplay(LStr255& outName) const {
  TOptionItem::GetItemNameForDisplay(outName);
}

// The second test is needed for rows built without a member, such as the names row: going through
// a null member pointer is undefined.
bool TConstellationOptionItem::GetOptionOn() const {
  return fOptions != nullptr && fSwitch != nullptr && (ConstellationOptions()->*fSwitch).GetBoolean();
}

void TConstellationOptionItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{kConstellationKeyStrings, fKey, on}},
                               TConstellationOptions::kSwitchUndoItem);
}
