#pragma once
// The menu identifiers of the running edition's menu bar. The application sets those its
// edition has when it installs the menu bar; the others stay at kNoMenuID, and so does every
// one until then. The menu code of every subsystem fetches its menus through them
// (LMenuBar::FetchMenu), so a menu the edition lacks is simply not found.

#include "platform/MacTypes.h"

constexpr SInt16 kNoMenuID = 32767;

extern SInt16 MENU_Apple;
extern SInt16 MENU_File;
extern SInt16 MENU_Edit;
extern SInt16 MENU_Go;
extern SInt16 MENU_View;
extern SInt16 MENU_ViewSolarSystem;
extern SInt16 MENU_ViewStars;
extern SInt16 MENU_ViewDeepSpace;
extern SInt16 MENU_ViewOther;
extern SInt16 MENU_Glimmerfeed;
extern SInt16 MENU_Constellations;
extern SInt16 MENU_Settings;
extern SInt16 MENU_SettingsSolarSystem;
extern SInt16 MENU_SettingsStars;
extern SInt16 MENU_SettingsDeepSpace;
extern SInt16 MENU_SettingsOther;
extern SInt16 MENU_Labels;
extern SInt16 MENU_UseOptions;
extern SInt16 MENU_AboutPlugins;
extern SInt16 MENU_Debug;
extern SInt16 MENU_Columns;
extern SInt16 MENU_Themes;
// The standard Window menu every edition puts before Help (plug-ins add their windows' items).
extern SInt16 MENU_Window;

// Every identifier back to kNoMenuID (before an edition sets its own, and between tests).
void ResetMenuIDs();
