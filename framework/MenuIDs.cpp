/*
 * Defines the shared menu identifiers, which hold kNoMenuID from the very start because it is a
 * compile-time constant, and puts them back to it on request.
 */
#include "framework/MenuIDs.h"

#include <initializer_list>

SInt16 MENU_Apple = kNoMenuID;
SInt16 MENU_File = kNoMenuID;
SInt16 MENU_Edit = kNoMenuID;
SInt16 MENU_Go = kNoMenuID;
SInt16 MENU_View = kNoMenuID;
SInt16 MENU_ViewSolarSystem = kNoMenuID;
SInt16 MENU_ViewStars = kNoMenuID;
SInt16 MENU_ViewDeepSpace = kNoMenuID;
SInt16 MENU_ViewOther = kNoMenuID;
SInt16 MENU_Glimmerfeed = kNoMenuID;
SInt16 MENU_Constellations = kNoMenuID;
SInt16 MENU_Settings = kNoMenuID;
SInt16 MENU_SettingsSolarSystem = kNoMenuID;
SInt16 MENU_SettingsStars = kNoMenuID;
SInt16 MENU_SettingsDeepSpace = kNoMenuID;
SInt16 MENU_SettingsOther = kNoMenuID;
SInt16 MENU_Labels = kNoMenuID;
SInt16 MENU_UseOptions = kNoMenuID;
SInt16 MENU_AboutPlugins = kNoMenuID;
SInt16 MENU_Debug = kNoMenuID;
SInt16 MENU_Columns = kNoMenuID;
SInt16 MENU_Themes = kNoMenuID;
SInt16 MENU_Window = kNoMenuID;

void ResetMenuIDs() {
  // The list names every identifier defined above. A new one needs its definition, its extern
  // declaration and an entry here; without the entry it would keep its old value through a reset,
  // and a menu could be looked up by an identifier set earlier.
  for (SInt16* id : {&MENU_Apple, &MENU_File, &MENU_Edit, &MENU_Go, &MENU_View, &MENU_ViewSolarSystem, &MENU_ViewStars,
                     &MENU_ViewDeepSpace, &MENU_ViewOther, &MENU_Glimmerfeed, &MENU_Constellations, &MENU_Settings,
                     &MENU_SettingsSolarSystem, &MENU_SettingsStars, &MENU_SettingsDeepSpace, &MENU_SettingsOther,
                     &MENU_Labels, &MENU_UseOptions, &MENU_AboutPlugins, &MENU_Debug, &MENU_Columns, &MENU_Themes,
                     &MENU_Window})
    *id = kNoMenuID;
}
