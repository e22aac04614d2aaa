/*
 * Holds a menu's items and translates between their positions and command numbers. Positions count
 * from 1, while 0 stands for the title in the calls that accept it. An item without a command of
 * its own gets a synthetic negative one packed from menu ID and position, which IndexFromCommand
 * can turn back into the position. Inserting or removing an item shifts those after it, so
 * positions and synthetic commands obtained earlier may then name other items.
 */
#include "framework/LMenu.h"

#include <algorithm>
#include <cctype>

#include "platform/LException.h"
#include "platform/Resources.h"

namespace {

std::string FromPString(ConstStr255Param text) {
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

}  // namespace

LMenu::LMenu(SInt16 menuID, ConstStr255Param title) : fMenuID(menuID), fTitle(FromPString(title)) {}

LMenu::LMenu(const MenuResource& resource) : fMenuID(resource.id), fTitle(resource.title) {
  for (const MenuItemResource& r : resource.items) {
    Item item;
    item.text = r.text;
    item.command = r.command;
    item.key = r.key;
    item.keyModifiers = r.keyModifiers;
    item.separator = r.separator;
    // A separator is never enabled, whatever the resource says; EnableItem keeps to the same rule.
    item.enabled = r.enabled && !r.separator;
    item.mark = r.marked ? checkMark : noMark;
    // Only the submenu's ID is known here; GetItemSubmenu returns null until SetItemSubmenu
    // supplies the menu itself.
    item.submenu = r.submenu;
    fItems.push_back(item);
  }
}

// Throws before anything is allocated when the resource is missing; otherwise the caller receives
// a newly allocated menu.
LMenu* LMenu::FromResource(SInt16 menuID) {
  MenuResource resource;
  if (!GetMenuResource(menuID, resource)) Throw_(resNotFound);
  return new LMenu(resource);
}

CommandT LMenu::SyntheticCommandFromIndex(SInt16 menuID, SInt16 index) {
  // The ID fills the high 16 bits and the position the low 16, then the sign is flipped: menu 128,
  // item 3 gives 8388608 + 3, so -8388611. The UInt16 casts stop sign extension from spilling into
  // the other half.
  return -((SInt32(UInt16(menuID)) << 16) | UInt16(index));
}

bool LMenu::IsSyntheticCommand(CommandT command, SInt16& menuID, SInt16& index) {
  if (command >= 0) return false;
  const UInt32 packed = UInt32(-command);
  menuID = SInt16(packed >> 16);
  index = SInt16(packed & 0xFFFF);
  return true;
}

CommandT LMenu::CommandFromIndex(SInt16 index) const {
  if (index == 0) return SyntheticCommandFromIndex(fMenuID, 0);
  if (!Valid(index)) return cmd_Nothing;
  const Item& item = fItems[std::size_t(index - 1)];
  if (item.separator) return cmd_Nothing;
  return item.command != cmd_Nothing ? item.command : SyntheticCommandFromIndex(fMenuID, index);
}

// Items' own commands are searched first and the first match wins; only then is the number
// unpacked as a synthetic command, which counts only if it carries this menu's ID. 0 means not
// found.
SInt16 LMenu::IndexFromCommand(CommandT command) const {
  for (std::size_t i = 0; i < fItems.size(); ++i) {
    if (fItems[i].command == command && command != cmd_Nothing) return SInt16(i + 1);
  }
  SInt16 menuID = 0, index = 0;
  if (IsSyntheticCommand(command, menuID, index) && menuID == fMenuID && Valid(index)) return index;
  return 0;
}

// The index is both cursor and result: start at 0 and pass it back unchanged to walk the menu.
// Separators and submenu items are passed over, disabled items are not. At the end both arguments
// keep their last values.
bool LMenu::FindNextCommand(SInt16& index, CommandT& command) const {
  for (SInt16 i = SInt16(std::max<SInt16>(index, 0) + 1); i <= CountItems(); ++i) {
    const Item& item = fItems[std::size_t(i - 1)];
    if (item.separator || item.submenu != 0) continue;
    index = i;
    command = CommandFromIndex(i);
    return true;
  }
  return false;
}

void LMenu::InsertCommand(ConstStr255Param text, CommandT command, SInt16 afterItem) {
  Item item;
  item.text = FromPString(text);
  item.command = command;
  // Clamping makes 0 or less insert at the front and a too large position append. With three
  // items, afterItem 1 makes the new item number 2.
  const std::size_t at = std::size_t(std::clamp<SInt16>(afterItem, 0, CountItems()));
  fItems.insert(fItems.begin() + std::ptrdiff_t(at), item);
}

void LMenu::InsertSeparator(SInt16 afterItem) {
  Item item;
  item.separator = true;
  item.enabled = false;
  const std::size_t at = std::size_t(std::clamp<SInt16>(afterItem, 0, CountItems()));
  fItems.insert(fItems.begin() + std::ptrdiff_t(at), item);
}

void LMenu::RemoveItem(SInt16 index) {
  if (Valid(index)) fItems.erase(fItems.begin() + (index - 1));
}

void LMenu::RemoveCommand(CommandT command) {
  if (const SInt16 index = IndexFromCommand(command); index != 0) RemoveItem(index);
}

// Any position without an item, not just 0, yields the title.
std::string LMenu::GetItemText(SInt16 index) const { return Valid(index) ? fItems[std::size_t(index - 1)].text : fTitle; }

void LMenu::SetItemText(SInt16 index, ConstStr255Param text) {
  if (Valid(index)) fItems[std::size_t(index - 1)].text = FromPString(text);
}

bool LMenu::IsSeparator(SInt16 index) const { return Valid(index) && fItems[std::size_t(index - 1)].separator; }

bool LMenu::IsItemEnabled(SInt16 index) const {
  if (index == 0) return fTitleEnabled;
  return Valid(index) && fItems[std::size_t(index - 1)].enabled;
}

void LMenu::EnableItem(SInt16 index) {
  if (index == 0) fTitleEnabled = true;
  else if (Valid(index) && !fItems[std::size_t(index - 1)].separator) fItems[std::size_t(index - 1)].enabled = true;
}

void LMenu::DisableItem(SInt16 index) {
  if (index == 0) fTitleEnabled = false;
  else if (Valid(index)) fItems[std::size_t(index - 1)].enabled = false;
}

UInt16 LMenu::GetItemMark(SInt16 index) const { return Valid(index) ? fItems[std::size_t(index - 1)].mark : UInt16(0); }

void LMenu::SetItemMark(SInt16 index, UInt16 mark) {
  if (Valid(index)) fItems[std::size_t(index - 1)].mark = mark;
}

char LMenu::GetItemKey(SInt16 index) const { return Valid(index) ? fItems[std::size_t(index - 1)].key : char(0); }

UInt16 LMenu::GetItemKeyModifiers(SInt16 index) const {
  return Valid(index) ? fItems[std::size_t(index - 1)].keyModifiers : UInt16(0);
}

void LMenu::SetItemKey(SInt16 index, char key, UInt16 modifiers) {
  if (!Valid(index)) return;
  fItems[std::size_t(index - 1)].key = char(std::toupper(static_cast<unsigned char>(key)));
  fItems[std::size_t(index - 1)].keyModifiers = modifiers;
}

SInt16 LMenu::GetSubmenuID(SInt16 index) const { return Valid(index) ? fItems[std::size_t(index - 1)].submenu : SInt16(0); }

void LMenu::SetItemSubmenu(SInt16 index, LMenu* submenu) {
  if (!Valid(index)) {
    delete submenu;  // taken over, even when there is no such item
    return;
  }
  Item& item = fItems[std::size_t(index - 1)];
  // The item owns its submenu, so a previous one is released here; the ID is kept in step because
  // FindNextCommand tests only that.
  item.submenuMenu.reset(submenu);
  item.submenu = submenu != nullptr ? submenu->GetMenuID() : SInt16(0);
}

LMenu* LMenu::GetItemSubmenu(SInt16 index) const {
  return Valid(index) ? fItems[std::size_t(index - 1)].submenuMenu.get() : nullptr;
}

// Letter case is ignored in the key passed in, but the modifiers must match exactly. Disabled
// items are found as well, so the caller has to check IsItemEnabled.
SInt16 LMenu::FindKeyEquivalent(char key, UInt16 modifiers) const {
  const char upper = char(std::toupper(static_cast<unsigned char>(key)));
  for (std::size_t i = 0; i < fItems.size(); ++i) {
    if (fItems[i].key != 0 && fItems[i].key == upper && fItems[i].keyModifiers == modifiers) return SInt16(i + 1);
  }
  return 0;
}
