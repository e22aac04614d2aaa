/*
 * Holds the reading and switching shared by the star rows: a subclass supplies the name item, the
 * key and ReadSwitch, and SetOptionOn passes the key and new value to SwitchViaValueList without
 * touching the field.
 */
#include "options/TStarMarkItem.h"

#include "layers/stars/TStarOptions.h"
#include "options/TStarGroup.h"

TStarMarkItem::TStarMarkItem(TSituation* situation, TStarOptions* options, SInt16 nameItem, SInt16 key)
    : TOptionObjectItem(TStarGroup::kStarRowsGroup, situation, options, 8000, true, false),
      fNameItem(nameItem),
      fKey(key) {}

TStarMarkItem::~TStarMarkItem() = default;

TStarOptions* TStarMarkItem::StarOptions() const { return static_cast<TStarOptions*>(fOptions); }

void TStarMarkItem::GetOptionName(LStr255& outName) const { outName = LStr255(kOptionNameStrings, fNameItem); }

bool TStarMarkItem::ParentIsOn() const {
  // A missing parent, or one that is not an option row, counts as on.
  const auto* parent = dynamic_cast<const TOptionItem*>(GetParent());
  return parent == nullptr || parent->GetOptionOn();
}

bool TStarMarkItem::GetOptionOn() const { return fOptions != nullptr && ReadSwitch(*StarOptions()); }

void TStarMarkItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{kStarKeyStrings, fKey, on}}, TStarOptions::kMarkSwitchItem);
}
