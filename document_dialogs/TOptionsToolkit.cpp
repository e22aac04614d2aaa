/*
 * Lets option code work with panes, settings dialogs and menus through the TOptionsToolkitServices
 * interface, without knowing the concrete control classes. Install must run first, since it
 * registers the object that answers the calls. Pane calls downcast the pane they are given and do
 * nothing, or return a neutral value, when it is of another kind. Menu calls turn an EMenu value
 * into a menu of the current menu bar afresh each time, so they follow a change of bar and
 * tolerate a missing one.
 */
#include "document_dialogs/TOptionsToolkit.h"

#include <set>

#include "document_dialogs/TOptionsDialog.h"
#include "foundation/strings/LString.h"
#include "framework/LCheckBox.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "selection/TSpotSelection.h"
#include "ui/sliders/TClusteredCheckBox.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The menu's identifier in the running edition (kNoMenuID for a menu it lacks).
SInt16 MenuIDOf(TOptionsToolkitServices::EMenu menu) {
  using EMenu = TOptionsToolkitServices::EMenu;
  switch (menu) {
    case EMenu::kView: return MENU_View;
    case EMenu::kViewSolarSystem: return MENU_ViewSolarSystem;
    case EMenu::kViewStars: return MENU_ViewStars;
    case EMenu::kViewDeepSpace: return MENU_ViewDeepSpace;
    case EMenu::kViewOther: return MENU_ViewOther;
    case EMenu::kConstellations: return MENU_Constellations;
    case EMenu::kSettings: return MENU_Settings;
    case EMenu::kSettingsSolarSystem: return MENU_SettingsSolarSystem;
    case EMenu::kSettingsStars: return MENU_SettingsStars;
    case EMenu::kSettingsDeepSpace: return MENU_SettingsDeepSpace;
    case EMenu::kSettingsOther: return MENU_SettingsOther;
    case EMenu::kLabels: return MENU_Labels;
    case EMenu::kUseOptions: return MENU_UseOptions;
  }
  // The switch has no default case, so a value outside the list also ends up here.
  return kNoMenuID;
}

// Null without a menu bar or when the bar gives no menu for the identifier; each caller below
// tests for it.
LMenu* MenuOf(TOptionsToolkitServices::EMenu menu) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  return bar != nullptr ? bar->FetchMenu(MenuIDOf(menu)) : nullptr;
}

// Whether an item of the menu, or of a submenu below it, sends the command (an item that opens
// a submenu sends nothing).
bool MenuSends(const LMenuBar& bar, const LMenu* menu, SInt32 command, std::set<const LMenu*>& seen) {
  // A menu reached a second time is skipped, which also ends the recursion if submenus form a
  // loop. False is right then, because a match on the first visit would already have ended the
  // whole search.
  if (menu == nullptr || !seen.insert(menu).second) return false;
  // Items are numbered from 1, so the count itself is the last valid index.
  for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
    if (menu->GetSubmenuID(item) == 0) {
      if (menu->CommandFromIndex(item) == command) return true;
      continue;
    }
    const LMenu* submenu = menu->GetItemSubmenu(item);
    // A submenu may be attached to its item or known only by its identifier; the second kind is
    // looked up in the bar. If that gives null too, the recursive call returns false.
    if (submenu == nullptr) submenu = bar.FetchMenu(menu->GetSubmenuID(item));
    if (MenuSends(bar, submenu, command, seen)) return true;
  }
  return false;
}

}  // namespace

void TOptionsToolkit::Install() {
  // The function-local static is built on the first call and lasts until the program exits, so the
  // registered pointer stays valid and a repeated Install registers the same object.
  static TOptionsToolkit sToolkit;
  TOptionsToolkitServices::Set(&sToolkit);
}

// ---------------------------------------------------------------- panes

bool TOptionsToolkit::IsPaneOfKind(const LPane* pane, EPaneKind kind) {
  // A null pane gives false for each kind, since dynamic_cast of null is null.
  switch (kind) {
    case EPaneKind::kControl: return dynamic_cast<const LControl*>(pane) != nullptr;
    case EPaneKind::kCheckBox: return dynamic_cast<const LCheckBox*>(pane) != nullptr;
    case EPaneKind::kColourSwatch: return dynamic_cast<const TColourSwatchControl*>(pane) != nullptr;
    case EPaneKind::kSlider: return dynamic_cast<const TNeoSlider*>(pane) != nullptr;
    // A range slider is a TNeoSlider with a left knob, so such a pane answers true to both kSlider
    // and kRangeSlider.
    case EPaneKind::kRangeSlider: {
      const auto* slider = dynamic_cast<const TNeoSlider*>(pane);
      return slider != nullptr && slider->HasLeftKnob();
    }
    case EPaneKind::kClusteredCheckBox: return dynamic_cast<const TClusteredCheckBox*>(pane) != nullptr;
  }
  return false;
}

RGBColor TOptionsToolkit::GetSwatchColour(const LPane* swatch) {
  const auto* control = dynamic_cast<const TColourSwatchControl*>(swatch);
  // A pane that is no swatch control gets the base class's answer.
  return control != nullptr ? control->GetSwatchColor() : TOptionsToolkitServices::GetSwatchColour(swatch);
}

void TOptionsToolkit::SetSwatchColour(LPane* swatch, const RGBColor& colour) {
  if (auto* control = dynamic_cast<TColourSwatchControl*>(swatch)) control->SetSwatchColor(colour);
}

bool TOptionsToolkit::GetMessageColour(const TMessage& message, RGBColor& outColour) {
  const auto* colour = dynamic_cast<const TColourMessage*>(&message);
  // The pointer form of the cast gives null for another message instead of throwing; outColour is
  // then left untouched.
  if (colour == nullptr) return false;
  outColour = colour->GetColour();
  return true;
}

double TOptionsToolkit::GetSliderValue(const LPane* slider) {
  const auto* neo = dynamic_cast<const TNeoSlider*>(slider);
  // The right knob carries the value of a slider with one knob and the upper end of a range. The
  // 0.0 for another pane looks like a real zero, so test the kind first where that matters.
  return neo != nullptr ? neo->GetRightValue() : 0.0;
}

void TOptionsToolkit::SetSliderValue(LPane* slider, double value) {
  if (auto* neo = dynamic_cast<TNeoSlider*>(slider)) neo->SetRightValue(value, true);
}

double TOptionsToolkit::GetSliderLeftValue(const LPane* slider) {
  const auto* neo = dynamic_cast<const TNeoSlider*>(slider);
  return neo != nullptr && neo->HasLeftKnob() ? neo->GetLeftValue() : 0.0;
}

void TOptionsToolkit::SetSliderLeftValue(LPane* slider, double value) {
  auto* neo = dynamic_cast<TNeoSlider*>(slider);
  // A slider without a left knob ignores the call, matching the 0.0 that GetSliderLeftValue
  // reports for it.
  if (neo != nullptr && neo->HasLeftKnob()) neo->SetLeftValue(value, true);
}

// ---------------------------------------------------------------- settings dialogs

LWindow* TOptionsToolkit::MakeSettingsDialog(SInt16 dialogID, TSituation* situation, SInt32 optionsID) {
  // Can be null: CreateOptionsDialog catches a layout failure and returns null, so the caller must
  // test the result.
  return TOptionsDialog::CreateOptionsDialog(dialogID, situation, optionsID);
}

bool TOptionsToolkit::IsSettingsDialog(const LWindow* window) {
  return dynamic_cast<const TOptionsDialog*>(window) != nullptr;
}

void TOptionsToolkit::SetSheetParent(LWindow* dialog, LWindow* parent) {
  // The cast is to LDialogBox, not TOptionsDialog, so other dialog boxes accept a parent as well;
  // other windows are left alone.
  if (auto* box = dynamic_cast<LDialogBox*>(dialog)) box->SetSheetParent(parent);
}

// ---------------------------------------------------------------- menus

bool TOptionsToolkit::HasMenuBar() { return LMenuBar::GetCurrentMenuBar() != nullptr; }

bool TOptionsToolkit::HasMenu(EMenu menu) { return MenuOf(menu) != nullptr; }

SInt16 TOptionsToolkit::CountMenuItems(EMenu menu) {
  const LMenu* found = MenuOf(menu);
  // With 0 for a missing menu, a loop from item 1 to the count simply does not run.
  return found != nullptr ? found->CountItems() : 0;
}

void TOptionsToolkit::InsertMenuCommand(EMenu menu, const LStr255& text, SInt32 command, SInt16 afterItem) {
  if (LMenu* found = MenuOf(menu)) found->InsertCommand(text, command, afterItem);
}

void TOptionsToolkit::InsertMenuSeparator(EMenu menu, SInt16 afterItem) {
  if (LMenu* found = MenuOf(menu)) found->InsertSeparator(afterItem);
}

void TOptionsToolkit::RemoveMenuItem(EMenu menu, SInt16 item) {
  // Removing an item renumbers those after it, so several are best removed from the last one
  // backwards, as TGoMenu does.
  if (LMenu* found = MenuOf(menu)) found->RemoveItem(item);
}

SInt32 TOptionsToolkit::GetMenuItemCommand(EMenu menu, SInt16 item) {
  const LMenu* found = MenuOf(menu);
  return found != nullptr ? found->CommandFromIndex(item) : 0;
}

SInt16 TOptionsToolkit::GetMenuItemOfCommand(EMenu menu, SInt32 command) {
  const LMenu* found = MenuOf(menu);
  // Items start at 1, so the 0 for a missing menu cannot be mistaken for an item.
  return found != nullptr ? found->IndexFromCommand(command) : 0;
}

bool TOptionsToolkit::IsMenuSeparator(EMenu menu, SInt16 item) {
  const LMenu* found = MenuOf(menu);
  return found != nullptr && found->IsSeparator(item);
}

std::string TOptionsToolkit::GetMenuItemText(EMenu menu, SInt16 item) {
  const LMenu* found = MenuOf(menu);
  return found != nullptr ? found->GetItemText(item) : std::string();
}

void TOptionsToolkit::InvalMenuBar() {
  // The insert and remove methods above do not call this, so it belongs after a batch of changes.
  if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->InvalMenuBar();
}

// ---------------------------------------------------------------- ways in

bool TOptionsToolkit::GivesAWayIn(SInt32 command) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr || IsKeyCommand(command) || TSpotSelection::ContextualMenuOffers(command)) return true;
  // With the layer menus (and the options panel where there is one) an option set's command
  // has its item, unless it is one of the switches only the sky's contextual menu lists.
  if (HasMenu(EMenu::kViewSolarSystem) && !TSpotSelection::IsSkySwitch(command)) return true;
  // One set serves the whole loop, so a submenu that is also listed in the bar is searched once.
  std::set<const LMenu*> seen;
  for (const LMenu* menu : bar->GetMenus())
    if (MenuSends(*bar, menu, command, seen)) return true;
  return false;
}
