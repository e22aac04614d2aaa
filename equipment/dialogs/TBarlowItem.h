#pragma once
// The row of a Barlow lens: its factor with 1 decimal and the factor's suffix ("2.0x").
// Barlow lenses have no catalogue rows: the catalogue sheet lists them with this row.

#include "equipment/dialogs/TGenericEquipmentItem.h"

class TBarlow;

class TBarlowItem : public TGenericEquipmentItem {
 public:
  static constexpr DataBrowserPropertyID kFactorColumn = 'Magn';

  TBarlowItem(TGenericEquipmentDialog* owner, TBarlow* barlow, bool showsCheckbox);
  TBarlow* GetBarlow() const { return fBarlow; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 private:
  TBarlow* fBarlow;  // the row's item
};
