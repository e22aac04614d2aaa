#pragma once
// The editions' menu bars: which menus each edition has (the ids its menu code fetches
// through the MENU_ globals) and the menu-bar resource that shows them. An edition's
// InstallMenuBar sets the globals from its row and puts up the bar.
//
// The menu bars live in resources/menubars, named here by the edition names the bars are
// known by; the menus they list live in resources/menus.

#include "framework/MenuIDs.h"
#include "platform/MacTypes.h"

// The file the menu bars once came from, and the names of the bars in it.
inline constexpr const char* kMacintoshMenusNibFilename = "MacMenus";
inline constexpr const char* kAmberline_MenuIBIDName = "Amberline";
inline constexpr const char* kCobalt_MenuIBIDName = "Cobalt";
inline constexpr const char* kCobaltine_MenuIBIDName = "Cobaltine";
inline constexpr const char* kTessary_MenuIBIDName = "Tessary";
inline constexpr const char* kDriftmark_MenuIBIDName = "Driftmark";
inline constexpr const char* kDriftlet_MenuIBIDName = "Driftlet";
inline constexpr const char* kDriftdais_MenuIBIDName = "Driftdais";
inline constexpr const char* kLumenvault_MenuIBIDName = "Lumenvault";
inline constexpr const char* kHarborview_MenuIBIDName = "Harborview";

// The Help menu every bar ends with; the application appends its help items.
constexpr SInt16 kHelpMenuID = 32100;
// The standard Window menu, put by the program in every bar just before Help: its fixed
// items from its resource, then the plug-ins' windows and the open windows (TWindowMenu).
constexpr SInt16 kWindowMenuID = 32090;

struct EditionMenuBar {
  SInt16 apple = kNoMenuID, file = kNoMenuID, edit = kNoMenuID, go = kNoMenuID, view = kNoMenuID;
  SInt16 viewSolarSystem = kNoMenuID, viewStars = kNoMenuID, constellations = kNoMenuID, viewDeepSpace = kNoMenuID,
         viewOther = kNoMenuID, useOptions = kNoMenuID, columns = kNoMenuID, themes = kNoMenuID;
  SInt16 settingsSolarSystem = kNoMenuID, settingsStars = kNoMenuID, settingsDeepSpace = kNoMenuID,
         settingsOther = kNoMenuID;
  SInt16 labels = kNoMenuID, aboutPlugins = kNoMenuID, debug = kNoMenuID, glimmerfeed = kNoMenuID;
  // The debug menu shows without the developer switch (the dome editions' operators need it).
  bool debugForOperators = false;
  const char* name = "";  // the menu bar's name (one of the k..._MenuIBIDName)
};

// The rows of the editions (Beaconry installs Cobalt's bar without the themes; Lumendais
// Lumenvault's; Driftdais Driftlet's ids under its own bar).
extern const EditionMenuBar kAmberlineMenuBar;
extern const EditionMenuBar kCobaltMenuBar;
extern const EditionMenuBar kCobaltineMenuBar;
extern const EditionMenuBar kTessaryMenuBar;
extern const EditionMenuBar kHarborviewMenuBar;
extern const EditionMenuBar kBeaconryMenuBar;
extern const EditionMenuBar kLumenvaultMenuBar;
extern const EditionMenuBar kDriftmarkMenuBar;
extern const EditionMenuBar kDriftletMenuBar;
extern const EditionMenuBar kDriftdaisMenuBar;

// The developer switch of the debug menu: "1" shows it in every edition.
inline constexpr const char* kDeveloperMenuVariable = "CORVANTIS_DEVELOPER_MENU";
bool IsDeveloperMenuSwitchedOn();

// The menu-bar resource of a bar's name; 0 for a name no bar has.
SInt16 MenuBarResourceOfName(const char* name);

// Sets every MENU_ global from the row (MENU_Settings stays unset), makes the bar of the
// row's name the current menu bar (LMenuBar::sMenuBar, replacing one that is current), the
// debug menu left out unless the row keeps it for operators or the developer switch is on. The
// caller (the application) owns the bar. Throws
// LException(resNotFound) when the bar or one of its menus is missing; the globals are set
// all the same.
void InstallEditionMenuBar(const EditionMenuBar& bar);
