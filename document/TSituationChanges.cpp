// The changes of a situation's selections and bodies as value lists: the readers of their
// entries in a change list, and the setters that build and execute such lists.

#include <algorithm>
#include <memory>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/StoredCount.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"

namespace {

constexpr SInt16 kClearSelectionsItem = 26;
// Change-list item of dome editions: how many selections the list names by their names.
constexpr SInt16 kNamedSelectionCountKey = 22;
constexpr SInt16 kAddSelectionItem = 64;
constexpr SInt16 kRemoveSelectionItem = 65;

bool Flag(const TValueList& list, SInt16 item) {
  unsigned char value = 0;
  return list.GetBoolean(kChangeKeys, item, value) && value != 0;
}

TValueList* NewChangeList() { return new TValueList(static_cast<unsigned char>(1), 2L); }

// The text of the item with its first "^1" (or "@1") replaced by the name.
LStr255 WithName(SInt16 list, SInt16 item, const LStr255& name) {
  LStr255 text(list, item);
  std::string bytes = ToStdString(text);
  const std::string named = ToStdString(name);
  for (const char* mark : {"^1", "@1"}) {
    const auto at = bytes.find(mark);
    if (at != std::string::npos) {
      bytes.replace(at, 2, named);
      break;
    }
  }
  return LStr255(bytes.substr(0, 255).c_str());
}

bool IsDomeEdition() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADomeProduct();
}

bool HourAnglesAllowed() {
  const TProduct* product = TProduct::GetProduct(true);
  return product == nullptr || product->AllowHourAngleDrawing();
}

}  // namespace

// Each numbered selection takes at least one entry of the list: the stored counts are bounded
// by the list's entries (GetStoredCount).
void TSituation::ReadSelectionsFromValueList(const TValueList& list) {
  if (Flag(list, kClearSelectionsKey)) SetSelected(nullptr);
  SInt32 count = 0;
  if (GetStoredCount(list, kChangeKeys, kSelectionCountKey, count)) {
    const bool remove = Flag(list, kRemoveSelectionsKey);
    // The first selection written carries the highest number and is read first.
    for (long k = count; k >= 1; --k) {
      std::unique_ptr<TSelection> made(TSelection::CreateSelection(&list, k));
      if (!made || !made->IsSelectable()) continue;
      if (remove)
        RemoveSelection(made.get(), false);
      else
        AddSelection(made.get(), true, false);
    }
  }
  // A dome's show names the objects it selects: the situation's layers find them.
  SInt32 named = 0;
  if (IsDomeEdition() && GetStoredCount(list, kChangeKeys, kNamedSelectionCountKey, named)) {
    for (long k = named; k >= 1; --k) {
      std::unique_ptr<TSelection> made(TSelection::CreateSelectionsByName(&list, k, this));
      if (!made || !made->IsSelectable()) continue;
      if (Flag(list, kRemoveSelectionsKey))
        RemoveSelection(made.get(), false);
      else
        AddSelection(made.get(), true, false);
    }
  }
  if (!HourAnglesAllowed()) return;
  if (Flag(list, kClearHourAnglesKey)) RemoveAllHourAngleSelections();
  SInt32 lines = 0;
  if (GetStoredCount(list, kChangeKeys, kHourAngleCountKey, lines)) {
    for (long k = lines; k >= 1; --k) {
      const bool remove = Flag(list, kRemoveHourAnglesKey);
      std::unique_ptr<TSelection> made(TSelection::CreateSelection(&list, kFirstHourAngleNumber - 1 + k));
      if (!made || !made->CanDisplayHourAngle()) continue;
      if (remove)
        RemoveHourAngleSelection(made.get());
      else
        AddHourAngleSelection(made.get());
    }
  }
}

void TSituation::ReadBodySwitchesFromValueList(const TValueList& list) {
  if (fPlanets == nullptr) return;
  // Lists of version 2 and later carry the body part only when they say so.
  const bool readBodies = list.fVersion <= 1 || Flag(list, kReadBodyPartKey);
  if (readBodies && Flag(list, kClearOrbitsAndPathsKey)) {
    fPlanets->SetOrbitImmediate(false, true, kAnyPlanetType);
    fPlanets->SetLocalPathImmediate(false, true, kAnyPlanetType);
    fPlanets->SetCelestialPathImmediate(false, true, kAnyPlanetType);
  }
  if (Flag(list, kClearShadowConesKey)) fPlanets->SetShadowConesImmediate(false, true);
}

void TSituation::SetSelectedViaValueList(TSelection* selection, bool remove, bool clear) {
  TValueList* list = NewChangeList();
  list->SetBoolean(kChangeKeys, kClearSelectionsKey, clear, 0);
  list->SetBoolean(kChangeKeys, kRemoveSelectionsKey, remove, 0);
  LStr255 redo(kRedoStrings, kClearSelectionsItem);
  LStr255 undo(kUndoStrings, kClearSelectionsItem);
  if (selection != nullptr) {
    list->SetInt32(kChangeKeys, kSelectionCountKey, 1, 0);
    selection->WriteToValueList(list, 1);
    LStr255 name;
    selection->GetName(name, this);
    const SInt16 item = remove ? kRemoveSelectionItem : kAddSelectionItem;
    redo = WithName(kRedoStrings, item, name);
    undo = WithName(kUndoStrings, item, name);
  }
  ExecuteValueListWithUndo(list, redo, undo, false, true);
}

void TSituation::SetDrawHourAngleViaValueList(TSelection* selection, bool on) {
  std::unique_ptr<TValueList> list(NewChangeList());
  list->SetBoolean(kChangeKeys, kClearHourAnglesKey, false, 0);
  list->SetBoolean(kChangeKeys, kRemoveHourAnglesKey, !on, 0);
  if (selection == nullptr || !selection->CanDisplayHourAngle()) return;
  list->SetInt32(kChangeKeys, kHourAngleCountKey, 1, 0);
  selection->WriteToValueList(list.get(), kFirstHourAngleNumber);
  TValueList* change = list.release();
  ExecuteValueList(change, true, false, true);
}

void TSituation::SetClearAllHourAngleSelectionsViaValueList() {
  TValueList* list = NewChangeList();
  list->SetBoolean(kChangeKeys, kClearHourAnglesKey, true, 0);
  list->SetInt32(kChangeKeys, kHourAngleCountKey, 0, 0);
  ExecuteValueList(list, true, false, true);
}
