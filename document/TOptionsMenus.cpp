// The option set's commands as items of the view, settings and labels menus.

#include "document/TOptions.h"
#include "document/TOptionsToolkitServices.h"
#include "foundation/strings/LString.h"

namespace {

using EMenu = TOptionsToolkitServices::EMenu;

EMenu ViewMenuOf(SInt32 category) {
  switch (category) {
    case kCategorySolarSystem: return EMenu::kViewSolarSystem;
    case kCategoryStars: return EMenu::kViewStars;
    case kCategoryDeepSpace: return EMenu::kViewDeepSpace;
    case kCategoryConstellations: return EMenu::kConstellations;
    default: return EMenu::kViewOther;
  }
}

// Constellations have no case of their own here: category 5000 has its own view menu, but its
// settings commands fall to the default menu.
EMenu SettingsMenuOf(SInt32 category) {
  switch (category) {
    case kCategorySolarSystem: return EMenu::kSettingsSolarSystem;
    case kCategoryStars: return EMenu::kSettingsStars;
    case kCategoryDeepSpace: return EMenu::kSettingsDeepSpace;
    default: return EMenu::kSettingsOther;
  }
}

// The current item count serves as the insert position, which puts the new item after the last
// one.
void AppendItem(EMenu menu, const LStr255& text, SInt32 command) {
  TOptionsToolkitServices& menus = TOptionsToolkitServices::Get();
  menus.InsertMenuCommand(menu, text, command, menus.CountMenuItems(menu));
}

}  // namespace

// A caller can offer every category in turn, since a set answers only to its own. A command of 0
// means the set lacks it and adds no item.
bool TOptions::AddMenuItem(SInt32 category) {
  TOptionsToolkitServices& menus = TOptionsToolkitServices::Get();
  if (!menus.HasMenuBar() || category != fCategory) return false;
  LStr255 name;
  GetNameForDisplay(name);

  const SInt32 layerCommand = GetLayerCommand();
  const SInt32 settingsCommand = GetSettingsCommand();
  const SInt32 labelCommand = GetLabelCommand();
  if (layerCommand != 0) AppendItem(ViewMenuOf(category), name, layerCommand);
  if (settingsCommand != 0) {
    // The dots go on a copy because the label item below still needs the plain name.
    LStr255 text(name);
    text.Append("...");
    const EMenu menu = SettingsMenuOf(category);
    // Position 0 puts solar system settings at the front, so sets added in the order A, B are
    // listed B, A; the other settings menus keep the order of the calls.
    if (category == kCategorySolarSystem)
      menus.InsertMenuCommand(menu, text, settingsCommand, 0);
    else
      AppendItem(menu, text, settingsCommand);
  }
  if (labelCommand != 0) AppendItem(EMenu::kLabels, name, labelCommand);

  const bool any = layerCommand != 0 || settingsCommand != 0 || labelCommand != 0;
  if (any) menus.InvalMenuBar();
  return any;
}
