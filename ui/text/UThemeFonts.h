#pragma once
// The appearance theme's fonts by their theme font ids: the name, size (pixels) and
// QuickDraw face bits that each stands for, after the Aqua theme's choices.

#include <string>

#include "platform/MacTypes.h"

using ThemeFontID = UInt16;

enum : ThemeFontID {
  kThemeSystemFont = 0,
  kThemeSmallSystemFont = 1,
  kThemeSmallEmphasizedSystemFont = 2,
  kThemeViewsFont = 3,
  kThemeEmphasizedSystemFont = 4,
  kThemeApplicationFont = 5,
  kThemeLabelFont = 6,
  kThemeMenuTitleFont = 100,
  kThemeMenuItemFont = 101,
  kThemeMenuItemMarkFont = 102,
  kThemeMenuItemCmdKeyFont = 103,
  kThemeWindowTitleFont = 104,
  kThemePushButtonFont = 105,
  kThemeUtilityWindowTitleFont = 106,
  kThemeAlertHeaderFont = 107,
  kThemeSystemFontDetail = 108,
  kThemeSystemFontDetailEmphasized = 109,
  kThemeCurrentPortFont = 200,  // the font of the port: the controls' own
};

// The theme font's name, size and face; paramErr (-50) for an id the theme does not have.
OSStatus GetThemeFont(ThemeFontID font, std::string& outName, SInt16& outSize, SInt16& outFace);
