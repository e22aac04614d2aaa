/*
 * Builds one constant row of menu ids for each edition and puts a chosen row into force. The
 * constexpr builders compose the rows: Numbered fills five ids from a base, WithLayerMenus adds
 * the shared ones, and fields left unset stay kNoMenuID. InstallEditionMenuBar copies a row into
 * the MENU_ globals, finds the resource through the row's name, then builds the bar and adjusts
 * its Window and debug menus. On failure LMenuBar::sMenuBar goes back to the earlier bar, but the
 * globals are not rolled back.
 */
#include "app/EditionMenuBars.h"

#include <cstdlib>
#include <cstring>

#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "platform/LException.h"

namespace {

// The layer, option and settings menus that every edition with layer menus shares.
constexpr EditionMenuBar WithLayerMenus(EditionMenuBar bar) {
  // The row is passed by value, so the caller's copy is untouched; fields not set here, such as
  // columns and themes, keep what they had.
  bar.viewSolarSystem = 154;
  bar.viewStars = 155;
  bar.constellations = 164;
  bar.viewDeepSpace = 157;
  bar.viewOther = 158;
  bar.useOptions = 163;
  bar.settingsSolarSystem = 180;
  bar.settingsStars = 181;
  bar.settingsDeepSpace = 182;
  bar.settingsOther = 183;
  return bar;
}

// A bar whose menus are numbered from base: application, File, Edit, Go, View.
constexpr EditionMenuBar Numbered(SInt16 base, const char* name) {
  // A base of 1500 gives 1500 to 1504 in this fixed order; rows that lack one of the five menus
  // set their fields by hand, as MakeTessary does.
  EditionMenuBar bar;
  bar.apple = base;
  bar.file = SInt16(base + 1);
  bar.edit = SInt16(base + 2);
  bar.go = SInt16(base + 3);
  bar.view = SInt16(base + 4);
  bar.name = name;
  return bar;
}

constexpr EditionMenuBar MakeAmberline() {
  EditionMenuBar bar = WithLayerMenus(Numbered(1500, kAmberline_MenuIBIDName));
  // This id lies outside the row's own 1500 range: it is the same labels menu that MakeCobalt
  // names.
  bar.labels = 1615;
  bar.aboutPlugins = 153;
  bar.debug = 1511;
  return bar;
}

constexpr EditionMenuBar MakeCobalt() {
  EditionMenuBar bar = WithLayerMenus(Numbered(1600, kCobalt_MenuIBIDName));
  bar.columns = 170;
  bar.themes = 184;
  bar.labels = 1615;
  bar.aboutPlugins = 174;
  bar.debug = 1612;
  return bar;
}

constexpr EditionMenuBar MakeCobaltine() {
  EditionMenuBar bar = WithLayerMenus(Numbered(1900, kCobaltine_MenuIBIDName));
  bar.columns = 170;
  bar.themes = 184;
  bar.labels = 1915;
  bar.aboutPlugins = 174;
  bar.debug = 1912;
  bar.glimmerfeed = 1913;
  return bar;
}

constexpr EditionMenuBar MakeTessary() {
  EditionMenuBar bar;
  bar.apple = 1800;
  bar.file = 1801;
  bar.edit = 1802;
  // 1803, the place of Go in the usual numbering, is skipped, so go stays kNoMenuID.
  bar.view = 1804;
  // No layer menus, but View > Constellations, where the asterism groups are listed.
  bar.constellations = 164;
  bar.debug = 1811;
  bar.name = kTessary_MenuIBIDName;
  return bar;
}

constexpr EditionMenuBar MakeHarborview() {
  EditionMenuBar bar = WithLayerMenus(Numbered(2000, kHarborview_MenuIBIDName));
  bar.columns = 170;
  bar.labels = 2006;
  bar.aboutPlugins = 174;
  bar.debug = 2012;
  return bar;
}

constexpr EditionMenuBar MakeBeaconry() {
  EditionMenuBar bar = MakeCobalt();
  // The name copied from Cobalt's row stays, so this row also leads to resource 1600; only the
  // themes id differs.
  bar.themes = kNoMenuID;
  return bar;
}

constexpr EditionMenuBar MakeLumenvault() {
  EditionMenuBar bar;
  bar.apple = 2200;
  bar.file = 2201;
  // View is base + 2 here, not base + 4, because the row has no Edit or Go.
  bar.view = 2202;
  bar.constellations = 164;
  bar.debug = 2203;
  bar.debugForOperators = true;
  bar.name = kLumenvault_MenuIBIDName;
  return bar;
}

constexpr EditionMenuBar MakeDriftmark() {
  EditionMenuBar bar = WithLayerMenus(Numbered(1700, kDriftmark_MenuIBIDName));
  bar.columns = 170;
  bar.themes = 184;
  bar.labels = 1706;
  bar.aboutPlugins = 174;
  bar.debug = 1712;
  bar.debugForOperators = true;
  return bar;
}

// Both callers get the same ids; the name alone differs, and through it the resource: 2100 for
// Driftlet, 2150 for Driftdais.
constexpr EditionMenuBar MakeDriftlet(const char* name) {
  EditionMenuBar bar = WithLayerMenus(Numbered(2100, name));
  bar.columns = 170;
  bar.themes = 184;
  bar.labels = 2106;
  bar.aboutPlugins = 174;
  bar.debug = 2112;
  bar.debugForOperators = true;
  return bar;
}

struct NamedBar {
  const char* name;
  SInt16 resource;
};
constexpr NamedBar kBarResources[] = {
    {kAmberline_MenuIBIDName, 1500}, {kCobalt_MenuIBIDName, 1600},    {kCobaltine_MenuIBIDName, 1900},
    {kTessary_MenuIBIDName, 1800},   {kHarborview_MenuIBIDName, 2000}, {kLumenvault_MenuIBIDName, 2200},
    {kDriftmark_MenuIBIDName, 1700}, {kDriftlet_MenuIBIDName, 2100},   {kDriftdais_MenuIBIDName, 2150},
};

}  // namespace

// A const at namespace scope is private to its file by default; the extern declarations in the
// included header are what let other files link to these rows.
const EditionMenuBar kAmberlineMenuBar = MakeAmberline();
const EditionMenuBar kCobaltMenuBar = MakeCobalt();
const EditionMenuBar kCobaltineMenuBar = MakeCobaltine();
const EditionMenuBar kTessaryMenuBar = MakeTessary();
const EditionMenuBar kHarborviewMenuBar = MakeHarborview();
const EditionMenuBar kBeaconryMenuBar = MakeBeaconry();
const EditionMenuBar kLumenvaultMenuBar = MakeLumenvault();
const EditionMenuBar kDriftmarkMenuBar = MakeDriftmark();
const EditionMenuBar kDriftletMenuBar = MakeDriftlet(kDriftlet_MenuIBIDName);
const EditionMenuBar kDriftdaisMenuBar = MakeDriftlet(kDriftdais_MenuIBIDName);

bool IsDeveloperMenuSwitchedOn() {
  const char* value = std::getenv(kDeveloperMenuVariable);
  // Only the exact text "1" counts: an unset variable, or a value such as "true", leaves the
  // switch off.
  return value != nullptr && std::strcmp(value, "1") == 0;
}

SInt16 MenuBarResourceOfName(const char* name) {
  if (name == nullptr) return 0;
  for (const NamedBar& bar : kBarResources) {
    if (std::strcmp(bar.name, name) == 0) return bar.resource;
  }
  return 0;
}

void InstallEditionMenuBar(const EditionMenuBar& bar) {
  ResetMenuIDs();
  MENU_Apple = bar.apple;
  MENU_File = bar.file;
  MENU_Edit = bar.edit;
  MENU_Go = bar.go;
  MENU_View = bar.view;
  MENU_ViewSolarSystem = bar.viewSolarSystem;
  MENU_ViewStars = bar.viewStars;
  MENU_Constellations = bar.constellations;
  MENU_ViewDeepSpace = bar.viewDeepSpace;
  MENU_ViewOther = bar.viewOther;
  MENU_UseOptions = bar.useOptions;
  MENU_Columns = bar.columns;
  MENU_Themes = bar.themes;
  MENU_SettingsSolarSystem = bar.settingsSolarSystem;
  MENU_SettingsStars = bar.settingsStars;
  MENU_SettingsDeepSpace = bar.settingsDeepSpace;
  MENU_SettingsOther = bar.settingsOther;
  MENU_Labels = bar.labels;
  MENU_AboutPlugins = bar.aboutPlugins;
  MENU_Debug = bar.debug;
  MENU_Glimmerfeed = bar.glimmerfeed;

  const SInt16 resource = MenuBarResourceOfName(bar.name);
  // Thrown before sMenuBar is touched, so the current bar stays in place.
  if (resource == 0) Throw_(resNotFound);
  // The new bar takes the place of the current one.
  LMenuBar* previous = LMenuBar::sMenuBar;
  LMenuBar::sMenuBar = nullptr;
  try {
    auto* menuBar = new LMenuBar(resource);
    LMenuBar::sMenuBar = menuBar;
    // The standard Window menu closes the edition's own menus, before Help.
    // Its fixed items come from its resource when there is one.
    LMenu* windows = nullptr;
    // A failure to load this resource is caught here, so it does not reach the outer handler and
    // undo the whole bar.
    try {
      windows = LMenu::FromResource(kWindowMenuID);
    } catch (...) {
      windows = new LMenu(kWindowMenuID, LStr255("Window"));
    }
    menuBar->InstallMenu(windows, menuBar->FetchMenu(kHelpMenuID) != nullptr ? kHelpMenuID : 0);
    MENU_Window = kWindowMenuID;
    // The developers' menu (data builders, switches, floaters) is no user's: it shows under
    // the developer switch, and in the dome editions, whose operators use its render-machine
    // and network-log items.
    if (LMenu* debug = bar.debug != kNoMenuID ? menuBar->FetchMenu(bar.debug) : nullptr;
        debug != nullptr && !bar.debugForOperators && !IsDeveloperMenuSwitchedOn()) {
      // Removed before it is deleted, so that the bar is not left holding a freed menu. MENU_Debug
      // keeps its id, so code that fetches the menu by it must allow for null.
      menuBar->RemoveMenu(debug);
      delete debug;
    }
  } catch (...) {
    // A failure in any step of the try block ends here, so sMenuBar is not left null or on a
    // half-finished bar.
    LMenuBar::sMenuBar = previous;
    throw;
  }
}
