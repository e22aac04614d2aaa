// The option set's commands as items of the view, settings and labels menus.

#include "document/TOptions.h"
#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"

namespace {

SInt16 ViewMenuOf(SInt32 category) {
  switch (category) {
    case kCategorySolarSystem: return MENU_ViewSolarSystem;
    case kCategoryStars: return MENU_ViewStars;
    case kCategoryDeepSpace: return MENU_ViewDeepSpace;
    case kCategoryConstellations: return MENU_Constellations;
    default: return MENU_ViewOther;
  }
}

SInt16 SettingsMenuOf(SInt32 category) {
  switch (category) {
    case kCategorySolarSystem: return MENU_SettingsSolarSystem;
    case kCategoryStars: return MENU_SettingsStars;
    case kCategoryDeepSpace: return MENU_SettingsDeepSpace;
    default: return MENU_SettingsOther;
  }
}

void AppendItem(LMenu* menu, const LStr255& text, SInt32 command) {
  if (menu != nullptr) menu->InsertCommand(text, command, menu->CountItems());
}

}  // namespace

bool TOptions::AddMenuItem(SInt32 category) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr || category != fCategory) return false;
  LStr255 name;
  GetNameForDisplay(name);

  const SInt32 layerCommand = GetLayerCommand();
  const SInt32 settingsCommand = GetSettingsCommand();
  const SInt32 labelCommand = GetLabelCommand();
  if (layerCommand != 0) AppendItem(bar->FetchMenu(ViewMenuOf(category)), name, layerCommand);
  if (settingsCommand != 0) {
    LStr255 text(name);
    text.Append("...");
    LMenu* menu = bar->FetchMenu(SettingsMenuOf(category));
    if (category == kCategorySolarSystem && menu != nullptr)
      menu->InsertCommand(text, settingsCommand, 0);
    else
      AppendItem(menu, text, settingsCommand);
  }
  if (labelCommand != 0) AppendItem(bar->FetchMenu(MENU_Labels), name, labelCommand);

  const bool any = layerCommand != 0 || settingsCommand != 0 || labelCommand != 0;
  if (any) bar->InvalMenuBar();
  return any;
}
