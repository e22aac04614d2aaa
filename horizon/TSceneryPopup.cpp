/*
 * Shows the shared scenery menu and translates between its item numbers and scenery names.
 */
#include "horizon/TSceneryPopup.h"

#include "framework/LMenu.h"
#include "framework/URegistrar.h"
#include "horizon/UScenery.h"

TSceneryPopup::TSceneryPopup(LStream* stream) : LPopupButton(stream) {
  // The menu is attached only during construction, so gScenery has to exist before the layout
  // creates the button.
  if (gScenery != nullptr) SetMenu(gScenery->GetMenu(), false);
}

TSceneryPopup::TSceneryPopup(const SPaneInfo& info, MessageT valueMessage) : LPopupButton(info, valueMessage, 0) {
  if (gScenery != nullptr) SetMenu(gScenery->GetMenu(), false);
}

void TSceneryPopup::RegisterClass() { URegistrar::RegisterClass<TSceneryPopup>(class_ID); }

void TSceneryPopup::GetSelectedSceneryName(LStr255& out) const {
  Str255 text;
  GetMenuItemText(SInt16(GetValue()), text);
  out = LStr255(static_cast<ConstStringPtr>(text));
}

void TSceneryPopup::SetSelectedSceneryName(const LStr255& name) {
  // Menu items count from 1. The upper bound is inclusive, and returning at the first match leaves
  // later duplicates unreachable by name.
  for (SInt16 item = 1; item <= CountMenuItems(); ++item) {
    Str255 text;
    GetMenuItemText(item, text);
    if (LStr255(static_cast<ConstStringPtr>(text)) == name) {
      SetValue(item);
      return;
    }
  }
}
