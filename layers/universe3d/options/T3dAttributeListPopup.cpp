/*
 * A popup menu of catalogue attributes whose check marks show, and whose choices edit, one of the
 * state lists in a T3dObjectArrayFilter. The pane ID decides both which table of T3dLayerHandler
 * fills the menu and which list is edited. Attach stores the filter, builds the items and marks
 * them; a click refreshes the marks, shows the menu and passes the choice to Choose, which changes
 * the list and broadcasts. Menu item n belongs to fEntries[n - 1], so the two must grow and be
 * cleared together.
 */
#include "layers/universe3d/options/T3dAttributeListPopup.h"

#include <algorithm>

#include "document/TStateList.h"
#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "framework/URegistrar.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/catalogue/TTullyAttributeArray.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/options/T3dObjectArrayFilter.h"

namespace {

constexpr UInt16 kCheckMark = 18;
// The template that joins a filament's name and proper name (string list 10131 item 5).
constexpr SInt16 kAttributeStrings = 10131;
constexpr SInt16 kCombinedNameItem = 5;

}  // namespace

T3dAttributeListPopup::T3dAttributeListPopup(LStream* stream) : LPopupButton(stream) {}

void T3dAttributeListPopup::RegisterClass() { URegistrar::RegisterClass<T3dAttributeListPopup>(class_ID); }

// Returns a pointer into the attached filter, or null without a filter or for an unknown pane. The
// three filament panes share one list, so a change in one alters the marks due in the others.
TStateList* T3dAttributeListPopup::EditedList() const {
  if (fFilter == nullptr) return nullptr;
  switch (GetPaneID()) {
    case kGroupsPane: return &fFilter->fGroupList;
    case kTypesPane: return &fFilter->fTypeList;
    case kFilamentsPane:
    case kFilamentsByNamePane:
    case kFamiliesPane: return &fFilter->fFilamentList;
    default: return nullptr;
  }
}

void T3dAttributeListPopup::Attach(T3dObjectArrayFilter* filter) {
  fFilter = filter;
  Fill();
  ShowMarks();
}

void T3dAttributeListPopup::Fill() {
  DeleteAllMenuItems();
  fEntries.clear();
  auto add = [this](const TTullyAttribute& attribute, bool combine, const TTullyAttribute* family, bool indent) {
    LStr255 name;
    attribute.GetAttributeName(name, combine, kAttributeStrings, kCombinedNameItem);
    // Leaves before both the menu and fEntries are touched, so a nameless attribute can't put
    // their numbering out of step.
    if (name.Length() == 0) return;
    if (indent) {
      LStr255 indented("    ");
      indented.Append(name);
      name = indented;
    }
    AppendMenu(name);
    // The family pointer refers to an attribute this popup does not own, which must stay alive as
    // long as the entry.
    fEntries.push_back({attribute.GetIndex(), family});
  };
  switch (GetPaneID()) {
    case kFilamentsPane:
      for (const TTullyAttribute* a : T3dLayerHandler::sFilamentInfo)
        if (a != nullptr) add(*a, true, nullptr, false);
      break;
    case kFilamentsByNamePane:
      for (const TTullyAttribute* a : T3dLayerHandler::sFilamentByNameInfo)
        if (a != nullptr) add(*a, false, nullptr, false);
      break;
    case kGroupsPane:
      for (const TTullyAttribute* a : T3dLayerHandler::sGroupInfo)
        if (a != nullptr) add(*a, false, nullptr, false);
      break;
    case kTypesPane:
      for (const TTullyAttribute* a : T3dLayerHandler::sTypeInfo)
        if (a != nullptr) add(*a, false, nullptr, false);
      break;
    case kFamiliesPane:
      // Each family, then its member filaments (entries of members that match no filament
      // are empty).
      for (const TTullyAttribute* a : T3dLayerHandler::sFamilyInfo) {
        if (a == nullptr) continue;
        // An attribute with members is a family and is stored with its own pointer; one without is
        // a filament, indented and toggled by its index. ShowMarks and Choose therefore use
        // GetMembers without a null test when family is set.
        if (a->GetMembers() != nullptr)
          add(*a, false, a, false);
        else
          add(*a, true, nullptr, true);
      }
      break;
    default: break;
  }
  // Menu values count from 1, so 0 stands for an empty menu.
  fValue = fEntries.empty() ? 0 : 1;
}

void T3dAttributeListPopup::ShowMarks() {
  const TStateList* list = EditedList();
  LMenu* menu = GetMenu();
  if (list == nullptr || menu == nullptr) return;
  for (std::size_t i = 0; i < fEntries.size(); ++i) {
    const Entry& entry = fEntries[i];
    bool on = false;
    if (entry.family != nullptr) {
      // A family is checked while every one of its filaments is highlighted.
      const std::vector<SInt32>& members = entry.family->GetMembers()->GetOnList();
      // The empty test is needed because all_of is true for an empty range, which would check a
      // family without members.
      on = !members.empty() &&
           std::all_of(members.begin(), members.end(), [list](SInt32 r) { return list->IsReferenceOn(r); });
    } else {
      on = list->IsReferenceOn(entry.reference);
    }
    menu->SetItemMark(SInt16(i + 1), on ? kCheckMark : 0);
  }
}

// A family replaces the whole selection, and choosing it again gives the same result. A single
// entry is toggled beside the others: with 3 and 5 on, choosing 5 leaves 3, and choosing 7 gives
// 3, 5 and 7.
void T3dAttributeListPopup::Choose(SInt16 item) {
  TStateList* list = EditedList();
  if (list == nullptr || item < 1 || item > SInt16(fEntries.size())) return;
  const Entry& entry = fEntries[std::size_t(item - 1)];
  if (entry.family != nullptr) {
    // The family's filaments become the highlighted ones.
    list->SetToAllOff();
    for (SInt32 member : entry.family->GetMembers()->GetOnList()) list->AddToOnList(member, false);
  } else if (list->IsReferenceOn(entry.reference)) {
    list->ToggleSingleReference(entry.reference);  // off; the others stay
  } else {
    list->AddToOnList(entry.reference, false);  // on beside the others
  }
  ShowMarks();
  fValue = item;
  Refresh();
  BroadcastValueMessage();
}

void T3dAttributeListPopup::ClickSelf(const SMouseDownEvent&) {
  if (CountMenuItems() == 0) return;
  ShowMarks();  // another panel may have changed the same list
  const SInt16 item = PopUpMenu();
  // A result outside the menu's range changes nothing and sends no message.
  if (item >= 1 && item <= CountMenuItems()) Choose(item);
}
