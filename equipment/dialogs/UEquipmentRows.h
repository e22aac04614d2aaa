#pragma once
// The row an item of equipment makes: the user's row of its kind (CreateBrowserItem), or its
// catalogue row (CreateBrowserItemDB), which only telescopes, eyepieces, cameras and
// binoculars have: the others answer null. The browser the row is inserted in owns it.
//
// CCD cameras and DSLRs share the camera rows; filters and plain items make the generic row.

class TDataBrowserItem;
class TEquipment;
class TGenericEquipmentDialog;
class TGenericEquipmentItem;

namespace UEquipmentRows {

TGenericEquipmentItem* CreateBrowserItem(TEquipment* item, TGenericEquipmentDialog* owner, bool showsCheckbox);
TGenericEquipmentItem* CreateBrowserItemDB(TEquipment* item, TGenericEquipmentDialog* owner, bool showsCheckbox);

// The item of an equipment row; null for any other row (or none).
TEquipment* EquipmentOf(const TDataBrowserItem* row);

}  // namespace UEquipmentRows
