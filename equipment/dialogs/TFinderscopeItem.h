#pragma once
// The row of a finder: its kind's name (string list 10186) and its field in degrees with 1
// decimal. Finders have no catalogue rows: the catalogue sheet lists them with this row.

#include "equipment/dialogs/TGenericEquipmentItem.h"

class TFinderscope;

class TFinderscopeItem : public TGenericEquipmentItem {
 public:
  static constexpr DataBrowserPropertyID kKindColumn = 'fKin', kFieldColumn = 'fovC';

  TFinderscopeItem(TGenericEquipmentDialog* owner, TFinderscope* finder, bool showsCheckbox);
  TFinderscope* GetFinderscope() const { return fFinderscope; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 private:
  TFinderscope* fFinderscope;  // the row's item
};
