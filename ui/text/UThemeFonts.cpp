/*
 * Looks up a theme font id in a constant table and hands back the name, size and face of its row.
 * MakeThemeATSUIStyle builds its style from these values.
 */
#include "ui/text/UThemeFonts.h"

#include "framework/UControlAppearance.h"
#include "platform/Fonts.h"

namespace {

struct ThemeFont {
  ThemeFontID id;
  const char* name;
  SInt16 size;
  SInt16 face;
};

// The search compares ids and does not use positions, so rows may stand in any order, but of two
// rows with the same id only the first would be found. A new ThemeFontID needs a row here, or
// GetThemeFont answers paramErr for it.
constexpr ThemeFont kThemeFonts[] = {
    {kThemeSystemFont, "Lucida Grande", 13, 0},
    {kThemeSmallSystemFont, "Lucida Grande", 11, 0},
    {kThemeSmallEmphasizedSystemFont, "Lucida Grande", 11, kFontStyleBold},
    {kThemeViewsFont, "Lucida Grande", 12, 0},
    {kThemeEmphasizedSystemFont, "Lucida Grande", 13, kFontStyleBold},
    {kThemeApplicationFont, "Lucida Grande", 13, 0},
    {kThemeLabelFont, "Lucida Grande", 10, 0},
    {kThemeMenuTitleFont, "Lucida Grande", 14, 0},
    {kThemeMenuItemFont, "Lucida Grande", 14, 0},
    {kThemeMenuItemMarkFont, "Lucida Grande", 14, 0},
    {kThemeMenuItemCmdKeyFont, "Lucida Grande", 14, 0},
    {kThemeWindowTitleFont, "Lucida Grande", 13, kFontStyleBold},
    {kThemePushButtonFont, "Lucida Grande", 13, 0},
    {kThemeUtilityWindowTitleFont, "Lucida Grande", 11, kFontStyleBold},
    {kThemeAlertHeaderFont, "Lucida Grande", 13, kFontStyleBold},
    {kThemeSystemFontDetail, "Lucida Grande", 10, 0},
    {kThemeSystemFontDetailEmphasized, "Lucida Grande", 10, kFontStyleBold},
    // The controls draw in Geneva at their own size.
    {kThemeCurrentPortFont, "Geneva", UControlAppearance::kTextSize, 0},
};

}  // namespace

// The three outputs are written together on a match and left as they were on paramErr.
OSStatus GetThemeFont(ThemeFontID font, std::string& outName, SInt16& outSize, SInt16& outFace) {
  for (const ThemeFont& f : kThemeFonts) {
    if (f.id == font) {
      outName = f.name;
      outSize = f.size;
      outFace = f.face;
      return noErr;
    }
  }
  return paramErr;
}
