/*
 * Builds a pop-up menu of one device's Barlow lenses and focal reducers and applies the entry
 * picked. BuildPopup gives a lens the command of its range's base plus its 1-based place in the
 * device's list, and DoPopup subtracts the base to find the lens again, so the list must keep its
 * order between the two calls. The choice itself lives in the device: the helper holds a pointer
 * to it and reads the lens in use afresh whenever the menu is built.
 */
#include "equipment/dialogs/TAccessoryPopupHelper.h"

#include "equipment/TBarlow.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/TFocalReducer.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "framework/LMenu.h"
#include "equipment/dialogs/TEquipmentDialog.h"

namespace {
constexpr SInt16 kMenuID = 131;
constexpr SInt16 kStrings = 10280;
enum : SInt16 {
  kFactorSuffixItem = 4,
  kBarlowHeadingItem = 26,
  kReducerHeadingItem = 27,
  kAddBarlowItem = 28,
  kAddReducerItem = 29,
  kNoAccessoryItem = 30,
  kBarlowEntryItem = 31,
  kReducerEntryItem = 32,
};
constexpr UInt16 kCheckMark = 18;

// "@1" the lens's name, "@2" its factor with the places and the factor suffix.
LStr255 LensText(SInt16 item, const LStr255& name, double factor, short places) {
  LStr255 text(kStrings, item);
  LStr255 number;
  number.Assign(factor, 1, places);
  number += LStr255(kStrings, kFactorSuffixItem);
  text.ReplaceArg(1, name);
  text.ReplaceArg(2, number);
  UStrings::AddMenuIndentToString(text);
  return text;
}

// The new entry goes after the last one, so right after this call CountItems() is its position.
// BuildPopup relies on that to mark or disable the entry it has just added.
void Append(LMenu* menu, const LStr255& text, SInt32 command) { menu->InsertCommand(text, command, menu->CountItems()); }

void AppendIndented(LMenu* menu, SInt16 item, SInt32 command) {
  LStr255 text(kStrings, item);
  UStrings::AddMenuIndentToString(text);
  Append(menu, text, command);
}
}  // namespace

TAccessoryPopupHelper::TAccessoryPopupHelper(TFocalPointBase* device, unsigned char offerAdd)
    : TPopupHelper(kMenuID, 0, nullptr), fFocalPointBase(device), fOfferAdd(offerAdd) {}

void TAccessoryPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || fFocalPointBase == nullptr) return;
  const TFocalPointBase& device = *fFocalPointBase;
  Append(menu, LStr255(kStrings, kNoAccessoryItem), kNoAccessory);
  // "None" is marked only when both kinds of lens are absent.
  if (device.GetBarlow() == nullptr && device.GetFocalReducer() == nullptr)
    menu->SetItemMark(menu->CountItems(), kCheckMark);
  menu->InsertSeparator(menu->CountItems());
  Append(menu, LStr255(kStrings, kBarlowHeadingItem), kBarlowHeading);
  // The heading is a label, so it is disabled. Its command, 1100, lies outside both lens ranges
  // and DoPopup would return false for it.
  menu->DisableItem(menu->CountItems());
  long index = 0;
  for (const auto& barlow : device.GetBarlows()) {
    ++index;
    Append(menu, LensText(kBarlowEntryItem, barlow->GetName(), barlow->GetFactor(), 1), SInt32(kFirstBarlow + index));
    // The lens in use is found by address, not by name, so two lenses with the same name and
    // factor are not both marked.
    if (barlow.get() == device.GetBarlow()) menu->SetItemMark(menu->CountItems(), kCheckMark);
  }
  if (fOfferAdd) AppendIndented(menu, kAddBarlowItem, kAddBarlow);
  menu->InsertSeparator(menu->CountItems());
  Append(menu, LStr255(kStrings, kReducerHeadingItem), kReducerHeading);
  menu->DisableItem(menu->CountItems());
  index = 0;
  for (const auto& reducer : device.GetFocalReducers()) {
    ++index;
    // Reducers show two decimals where Barlow lenses show one: a factor of 0.63 would otherwise
    // read 0.6.
    Append(menu, LensText(kReducerEntryItem, reducer->GetName(), reducer->GetFactor(), 2),
           SInt32(kFirstReducer + index));
    if (reducer.get() == device.GetFocalReducer()) menu->SetItemMark(menu->CountItems(), kCheckMark);
  }
  if (fOfferAdd) AppendIndented(menu, kAddReducerItem, kAddReducer);
}

// False does not mean that nothing changed: "none" takes out both lenses and still returns false.
bool TAccessoryPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  // The add entries are handled before the null check because they need no device.
  if (command == kAddBarlow || command == kAddReducer) {
    OpenEquipmentDialog(command == kAddBarlow ? kEquipmentKindBarlow : kEquipmentKindFocalReducer, nullptr);
    return false;
  }
  if (fFocalPointBase == nullptr) return false;
  TFocalPointBase& device = *fFocalPointBase;
  if (command == kNoAccessory) {
    device.SetBarlow(nullptr);
    device.SetFocalReducer(nullptr);
    return false;
  }
  if (command >= kFirstBarlow && command <= kLastBarlow) {
    const long index = command - kFirstBarlow;  // 1-based
    // Command 2002 gives index 2 and so element 1. Being in the command range is not enough: 2000
    // gives index 0, and 2003 gives index 3, which a list of two lenses does not have.
    if (index < 1 || index > long(device.GetBarlows().size())) return false;
    device.SetBarlow(device.GetBarlows()[std::size_t(index - 1)].get());
    device.SetFocalReducer(nullptr);
    return true;
  }
  if (command >= kFirstReducer && command <= kLastReducer) {
    const long index = command - kFirstReducer;  // 1-based
    // The base here is 2501, so 2502 is element 0 and 2501 itself gives index 0 and is refused.
    if (index < 1 || index > long(device.GetFocalReducers().size())) return false;
    device.SetFocalReducer(device.GetFocalReducers()[std::size_t(index - 1)].get());
    device.SetBarlow(nullptr);
    return true;
  }
  return false;
}
