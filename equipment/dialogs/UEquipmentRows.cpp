/*
 * Picks the row class for an item from the item's run-time class, trying one dynamic_cast after
 * another, and gets the item back from a row. The two creating functions take the same arguments
 * but differ at the end of the chain: one falls back to the generic row, the other to null. A new
 * kind of equipment needs its test in the first and, if the catalogue lists it, in the second.
 */
#include "equipment/dialogs/UEquipmentRows.h"

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TBarlowItem.h"
#include "equipment/dialogs/TBinocularItem.h"
#include "equipment/dialogs/TCCDItem.h"
#include "equipment/dialogs/TEyepieceItem.h"
#include "equipment/dialogs/TFinderscopeItem.h"
#include "equipment/dialogs/TFocalReducerItem.h"
#include "equipment/dialogs/TTelescopeItem.h"

namespace UEquipmentRows {

// The first cast that succeeds decides, so a class derived from another tested here must be tested
// before its base.
TGenericEquipmentItem* CreateBrowserItem(TEquipment* item, TGenericEquipmentDialog* owner, bool checkbox) {
  if (item == nullptr) return nullptr;
  if (auto* scope = dynamic_cast<TTelescope*>(item)) return new TTelescopeItem(owner, scope, checkbox);
  if (auto* eyepiece = dynamic_cast<TEyepiece*>(item)) return new TEyepieceItem(owner, eyepiece, checkbox);
  if (auto* camera = dynamic_cast<TCCD*>(item)) return new TCCDItem(owner, camera, checkbox);
  if (auto* barlow = dynamic_cast<TBarlow*>(item)) return new TBarlowItem(owner, barlow, checkbox);
  if (auto* reducer = dynamic_cast<TFocalReducer*>(item)) return new TFocalReducerItem(owner, reducer, checkbox);
  if (auto* finder = dynamic_cast<TFinderscope*>(item)) return new TFinderscopeItem(owner, finder, checkbox);
  if (auto* pair = dynamic_cast<TBinoculars*>(item)) return new TBinocularItem(owner, pair, checkbox);
  // Reached by items of no kind tested above, so a non-null item always gets a row.
  return new TGenericEquipmentItem(owner, item, checkbox);
}

// Null also means a kind without a catalogue row, such as a Barlow lens, so callers must check the
// result before using it.
TGenericEquipmentItem* CreateBrowserItemDB(TEquipment* item, TGenericEquipmentDialog* owner, bool checkbox) {
  if (item == nullptr) return nullptr;
  if (auto* scope = dynamic_cast<TTelescope*>(item)) return new TTelescopeItemDB(owner, scope, checkbox);
  if (auto* eyepiece = dynamic_cast<TEyepiece*>(item)) return new TEyepieceItemDB(owner, eyepiece, checkbox);
  if (auto* camera = dynamic_cast<TCCD*>(item)) return new TCCDItemDB(owner, camera, checkbox);
  if (auto* pair = dynamic_cast<TBinoculars*>(item)) return new TBinocularItemDB(owner, pair, checkbox);
  return nullptr;
}

// A dynamic_cast of a null pointer gives null, so no separate test of row is needed.
TEquipment* EquipmentOf(const TDataBrowserItem* row) {
  const auto* equipmentRow = dynamic_cast<const TGenericEquipmentItem*>(row);
  return equipmentRow != nullptr ? equipmentRow->GetEquipment() : nullptr;
}

}  // namespace UEquipmentRows
