/*
 * Builds the contextual menu from top to bottom (sky section, sorted item section, plug-in
 * additions) and later turns the chosen command number into an action. The constructor sorts the
 * close objects, the near-objects submenu encodes positions of that order in its commands, and
 * DoPopup decodes them against the same list. The list must therefore stay alive and unchanged
 * from construction until the command has been carried out. Submenus made here or adopted from
 * item builders are also recorded in fSubmenus.
 */
#include "scene/TContextPopupHelper.h"

#include <memory>

#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "layers/TLayer.h"
#include "platform/EventLoop.h"
#include "scene/TContextualMenuItemComparator.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "scene/TSceneViewServices.h"
#include "scene/TSelectionListTypeAndMagComparator.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TMenuBuilderMixin.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"

namespace {

constexpr char kHarborviewEdition = 'i';
// Must differ from the type of the first entry listed, or that entry's group would get no heading.
constexpr ObjectType kNoGroupYet = 'xxxx';

// The text of the list item with its first "*" replaced by the name.
LStr255 TextWithName(SInt16 item, const LStr255& name) {
  LStr255 text(TContextPopupHelper::kTextList, item);
  // Find answers a position counted from 1, with 0 for no star. A text such as "Select *" with the
  // name Vega becomes "Select Vega"; a star inside the name itself is not replaced again.
  if (const UInt8 star = text.Find('*'); star != 0) text.Replace(star, 1, name.ConstTextPtr(), name.Length());
  return text;
}

// Inserting after item CountItems() puts the new item last, so directly after this call
// CountItems() is its index. Callers rely on that to disable it, mark it or hang a submenu on it.
void AppendCommand(LMenu* menu, const LStr255& text, SInt32 command) {
  menu->InsertCommand(static_cast<ConstStringPtr>(text), command, menu->CountItems());
}

}  // namespace

TContextPopupHelper::TContextPopupHelper(SInt16 menuID, UInt8 flag, QDPoint point, TScene* scene, UInt8 outsideSky,
                                         TSelection* object, TSelectionList* closeObjects)
    : TPopupHelper(menuID, flag, nullptr),
      fScene(scene),
      fObject(object),
      fCloseObjects(closeObjects),
      fClickPoint(point),
      fOutsideSky(outsideSky != 0) {
  // Sorted before any menu is built, because the submenu groups neighbouring entries of one kind
  // and uses positions in this order as command numbers.
  if (fCloseObjects != nullptr) {
    TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
    fCloseObjects->SetComparator(new TSelectionListTypeAndMagComparator(situation), true);
    fCloseObjects->Sort();
  }
}

void TContextPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  if (!fSuppress && !fOutsideSky) BuildSkySection(menu);
  // Runs when suppressed too; its item array then stays empty and nothing is appended.
  BuildItemSection(menu);
  if (gPlugins != nullptr && !fSuppress) gPlugins->BuildContextualPopup(fObject, fScene, fOutsideSky ? 1 : 0, menu);
}

void TContextPopupHelper::BuildSkySection(LMenu* menu) {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  // Turned off only when a constellation item has been added and there are no close objects to
  // list.
  bool listObjects = true;
  if (fObject != nullptr && fObject->IsSelectable()) {
    LStr255 name;
    fObject->GetUserFormattedName(name, situation, true);
    const bool selected = situation != nullptr && situation->IsSelected(fObject);
    AppendCommand(menu, TextWithName(selected ? kDeselectItem : kSelectItem, name), kSelectCommand);
  } else if (fObject != nullptr && fObject->GetLayerID() != kConstellationLayerID) {
    // The constellation is a temporary selection, needed here only for its name and its selected
    // state, and is deleted at the end of this block. The menu keeps just the command number.
    if (std::unique_ptr<TSelection> constellation{FindConstellationOfObject()}) {
      LStr255 name;
      constellation->GetName(name, situation);
      const bool selected = situation != nullptr && situation->IsSelected(constellation.get());
      AppendCommand(menu, TextWithName(selected ? kDeselectConstellationItem : kSelectConstellationItem, name),
                    kConstellationCommand);
      listObjects = fCloseObjects != nullptr && fCloseObjects->GetCount() > 0;
    }
  }
  if (listObjects) BuildNearObjectsMenu(menu);
  // The separator divides this section from the items that follow; an empty menu gets none at its
  // top.
  if (menu->CountItems() > 0) menu->InsertSeparator(menu->CountItems());
}

void TContextPopupHelper::BuildNearObjectsMenu(LMenu* menu) {
  if (TProduct::GetProduct(true)->GetProductChar() == kHarborviewEdition) return;
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  auto* submenu = new LMenu(kNearObjectsMenuID, nullptr);
  // Recorded at once and taken out again below if no entry was added.
  fSubmenus.push_back(submenu);
  ObjectType groupType = kNoGroupYet;
  int groupCount = 0;
  int taken = 0;
  const UInt32 count = fCloseObjects != nullptr ? fCloseObjects->GetCount() : 0;
  // Positions count from 1 and advance over null and left-out entries as well, so they are places
  // in the list and not in the submenu.
  for (UInt32 position = 1; position <= count; ++position) {
    TSelection* entry = (*fCloseObjects)[ArrayIndexT(position)];
    if (entry == nullptr) continue;
    if (entry->GetObjectTypeID() != groupType) {
      // A new kind: its name as a heading that cannot be chosen.
      if (submenu->CountItems() > 0) submenu->InsertSeparator(submenu->CountItems());
      LStr255 kind;
      entry->GetObjectType(kind);
      // Command 0 together with the disabling below keeps the heading from being chosen; the entry
      // that caused it is still added further down, as the first of its kind.
      AppendCommand(submenu, kind, 0);
      submenu->DisableItem(submenu->CountItems());
      groupType = entry->GetObjectTypeID();
      groupCount = 1;
    } else if (groupCount < kEntriesOfAKind) {
      ++groupCount;
    } else {
      continue;  // the eleventh and later of a kind are left out, keeping their positions
    }
    LStr255 name;
    entry->GetUserFormattedName(name, situation, true);
    const bool selected = situation != nullptr && situation->IsSelected(entry);
    LStr255 text = TextWithName(selected ? kSelectedEntryItem : kEntryItem, name);
    UStrings::AddMenuIndentToString(text);
    // Position 15 becomes command 12415, from which DoPopup gets back 15 and fetches the same
    // entry.
    AppendCommand(submenu, text, kFirstNearObjectCommand + SInt32(position));
    ++taken;
  }
  if (taken > 0) {
    AppendCommand(menu, LStr255(kTextList, kNearObjectsItem), 0);
    menu->SetItemSubmenu(menu->CountItems(), submenu);  // it goes with the main menu
  } else {
    // Nothing in the loop adds to fSubmenus, so the last element is still this submenu. It must
    // leave the list before it is deleted, or a dangling pointer would remain there.
    fSubmenus.pop_back();
    delete submenu;
  }
}

void TContextPopupHelper::BuildItemSection(LMenu* menu) {
  // Holds the collected items, which this method owns: the object and the plug-ins add them, and
  // the last loop deletes them.
  TArray<TContextualMenuItem*> items;
  if (!fSuppress && fObject != nullptr) fObject->BuildContextualPopup(fScene, fClickPoint, items, fOutsideSky ? 1 : 0);
  if (gPlugins != nullptr && !fSuppress)
    gPlugins->BuildContextualPopupEx(fScene, fClickPoint, items, fOutsideSky ? 1 : 0, fObject, this);
  items.SetComparator(&TContextualMenuItemComparator::sSingleInstance, false);
  items.Sort();

  bool first = true;
  SInt32 group = 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
    TContextualMenuItem* item = nullptr;
    if (!items.FetchItemAt(i, item) || item == nullptr) continue;
    // Integer division gives the group: orders 1000 to 1999 fall into group 1, and 2000 starts
    // group 2 and with it a separator.
    const SInt32 itemGroup = item->fOrder / 1000;
    if (!first && itemGroup != group) menu->InsertSeparator(menu->CountItems());
    first = false;
    group = itemGroup;
    // A builder that answers false keeps its item from being appended here. After true, the title,
    // command, mark and enabled state are applied as for a plain item.
    if (item->fBuilder != nullptr && !item->fBuilder->BuildHierarchicalMenu(menu, this, item)) continue;
    AppendCommand(menu, item->fTitle, item->fCommand);
    const SInt16 index = menu->CountItems();
    if (item->fMark != 0) menu->SetItemMark(index, item->fMark);
    if (item->fEnabled == 0) menu->DisableItem(index);
  }
  // Deleting waits until the menu is complete, since the loop above and the builders read the
  // items. Skipped items are deleted here as well.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
    TContextualMenuItem* item = nullptr;
    if (items.FetchItemAt(i, item)) delete item;
  }
}

bool TContextPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  // The plug-ins are offered the command first.
  if (gPlugins != nullptr && gPlugins->DoContextualPopup(fObject, fScene, fOutsideSky ? 1 : 0, 0, command)) return true;
  // The unsigned conversion lets one comparison catch both ends of the range: 12415 gives 15,
  // while 1000 gives 4294955896, far above 299, and so goes to the object.
  const UInt32 index = UInt32(command - kFirstNearObjectCommand);
  if (index > UInt32(kNearObjectCommandRange) || fCloseObjects == nullptr || fCloseObjects->GetCount() == 0) {
    if (fObject == nullptr) return true;
    if (fScene != nullptr) LCommander::SwitchTarget(fScene);
    if (!fObject->DoContextualPopup(fScene, command)) {
      // Selecting and deselecting, for objects whose kind does not carry them out itself.
      const bool shift = (GetCurrentKeyModifiers() & shiftKey) != 0;
      // Only these two commands fall back to the view services; another command that the object
      // declines has no effect, yet the answer is still true.
      if (command == kSelectCommand || command == 1001)
        TSceneViewServices::Get().DoContextualCommand(fScene, fObject, command, shift);
    }
    return true;
  }
  if (index == 0 || situation == nullptr) return true;
  TSelection* entry = (*fCloseObjects)[ArrayIndexT(index)];
  if (entry == nullptr) return true;
  const bool selected = situation->IsSelected(entry);
  const bool shift = (GetCurrentKeyModifiers() & shiftKey) != 0;
  // The second argument is the entry's present state; the third is true only for an unselected
  // entry chosen without Shift.
  situation->SetSelectedViaValueList(entry, selected, !selected && !shift);
  return true;
}

TSelection* TContextPopupHelper::FindConstellationOfObject() const {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (situation == nullptr || fObject == nullptr) return nullptr;
  TCartesian centre;
  if (!fObject->GetCentreFloat(situation, centre)) return nullptr;
  return ConstellationAt(fScene, centre);
}

TSelection* TContextPopupHelper::ConstellationAt(TScene* scene, const TCartesian& centre) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr) return nullptr;
  TLayer* layer = situation->FindLayer(kConstellationLayerID);
  if (layer == nullptr) return nullptr;
  // The constellation layer answers the constellation under a window point; the direction,
  // projected, is such a point (the menu is opened on objects in view).
  FPoint where;
  if (!scene->CoordSphere2Window(kJ2000Coordinates, centre, where)) return nullptr;
  // Held in a unique_ptr so that the return for an empty name deletes it; release() at the end
  // hands it to the caller.
  std::unique_ptr<TSelection> constellation(layer->GetClosest(scene, where, 0.0, 0));
  if (!constellation) return nullptr;
  LStr255 name;
  constellation->GetName(name, situation);
  if (name.Length() == 0) return nullptr;  // outside every constellation
  return constellation.release();
}

void TContextPopupHelper::AdoptSubmenu(LMenu* parent, LMenu* submenu, const LStr255& title) {
  if (submenu == nullptr) return;
  // The submenu is taken over in this case too: without a parent it is deleted, and the caller
  // must not use it again.
  if (parent == nullptr) {
    delete submenu;
    return;
  }
  parent->InsertCommand(static_cast<ConstStringPtr>(title), cmd_Nothing, parent->CountItems());
  parent->SetItemSubmenu(parent->CountItems(), submenu);
  AddSubmenu(submenu);
}

// The new menu belongs to the caller until it is passed on, for instance to AdoptSubmenu.
LMenu* TContextPopupHelper::MakeSubmenu(SInt16 menuID, const LStr255& title) {
  return new LMenu(menuID, static_cast<ConstStringPtr>(title));
}

void TContextPopupHelper::AppendItem(LMenu* menu, const LStr255& text, SInt32 command, bool enabled) {
  if (menu == nullptr) return;
  AppendCommand(menu, text, command);
  if (!enabled) menu->DisableItem(menu->CountItems());
}

void TContextPopupHelper::AppendSeparator(LMenu* menu) {
  if (menu != nullptr) menu->InsertSeparator(menu->CountItems());
}
