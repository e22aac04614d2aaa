#pragma once
// TFocalPointBaseItem: the common row of eyepieces and cameras, which carry a Barlow lens or
// a focal reducer. Its accessory cell ('Adap') shows a popup arrow and the lens in use (the
// Barlow lens before the reducer, else the word for none); a click in it, or a right-click
// on a row in view, pops up the device's accessory menu (without the entries that open the
// equipment dialog) 4 pixels below the cell's (or the row's) top-left corner.

#include "equipment/dialogs/TGenericEquipmentItem.h"

class TFocalPointBase;

class TFocalPointBaseItem : public TGenericEquipmentItem {
 public:
  static constexpr DataBrowserPropertyID kAccessoryColumn = 'Adap';

  TFocalPointBaseItem(TGenericEquipmentDialog* owner, TFocalPointBase* device, bool showsCheckbox);
  TFocalPointBase* GetFocalPoint() const { return fFocalPointBase; }
  // The text of the accessory cell.
  LStr255 GetAccessoryText() const;

  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& cell) override;
  SInt32 TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) override;
  void DoRightClickItem(Point localPoint, UInt16 modifiers) override;

 protected:
  // The accessory menu at a point of the browser's local coordinates.
  void PopUpAccessories(Point where);

  TFocalPointBase* fFocalPointBase;  // the row's item
};
