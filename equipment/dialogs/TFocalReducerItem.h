#pragma once
// The row of a focal reducer: its factor with 3 decimals and the factor's suffix ("0.630x").
// Reducers have no catalogue rows: the catalogue sheet lists them with this row.

#include "equipment/dialogs/TGenericEquipmentItem.h"

class TFocalReducer;

class TFocalReducerItem : public TGenericEquipmentItem {
 public:
  static constexpr DataBrowserPropertyID kFactorColumn = 'FoRe';

  TFocalReducerItem(TGenericEquipmentDialog* owner, TFocalReducer* reducer, bool showsCheckbox);
  TFocalReducer* GetFocalReducer() const { return fFocalReducer; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 private:
  TFocalReducer* fFocalReducer;  // the row's item
};
