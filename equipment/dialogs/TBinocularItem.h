#pragma once
// The rows of binoculars: field in degrees, power and aperture ("7 x 50.0"), the field at
// 1000 yards and the exit pupil. The catalogue's row gives the name, notes, the power alone
// ("7.0x"), the aperture ("50.0 mm") and the field at 1000 yards, and declines the rest.

#include "equipment/dialogs/TGenericEquipmentItem.h"

class TBinoculars;

class TBinocularItem : public TGenericEquipmentItem {
 public:
  static constexpr DataBrowserPropertyID kFieldColumn = 'fovC', kPowerApertureColumn = 'poAp', kApertureColumn = 'Aper',
                                         kFieldAt1000YardsColumn = 'FieF', kExitPupilColumn = 'Exit';

  TBinocularItem(TGenericEquipmentDialog* owner, TBinoculars* binoculars, bool showsCheckbox);
  TBinoculars* GetBinoculars() const { return fBinoculars; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;

 protected:
  TBinoculars* fBinoculars;  // the row's item
};

class TBinocularItemDB : public TBinocularItem {
 public:
  using TBinocularItem::TBinocularItem;
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
};
