#pragma once
// TThemeManager: the interface's themes. A theme is a folder of interface pictures (dividers,
// group rows, pop-up and LCD background strips, LCD digits, tool icons, the choice button)
// with a value-list file that names it and gives its text colours (TTheme). The themes are
// read from the themes folder at start-up (Interface/Themes in the data folder, items 1 and
// 92 of string list 10174), listed in the themes menu, and the current theme's pictures are
// loaded; switching themes reloads them and redraws the document windows. The user's edits
// of a theme's colours are kept beside the preferences (Themes/<theme folder>/Theme.txt in
// the preferences folder) and read over the data folder's file, which is never written.
//
// The application is reached through hooks it installs (its stored theme setting, whether it
// has finished starting, redrawing its windows, the themes menu); night viewing is asked of
// the sky drawing services. Everything here is static and runs on the main thread.

#include <functional>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

class LFile;
class LStr255;
class TTheme;
class TUITexture;

class TThemeManager {
 public:
  using eThemeID = UInt8;
  enum eTextureID : SInt16 {
    kChoiceButtonTexture = 0,
    kHorizontalDivider = 3,
    kVerticalDivider = 4,
    kHorizontalDarkDivider = 5,
    kVerticalDarkDivider = 6,
    kGroupItemActive = 7,
    kGroupItemInactive = 8,
    kGroupItemSelected = 9,
    kContextualPopup = 11,
    kBackgroundLeftTexture = 12,
    kBackgroundMiddleTexture = 13,
    kBackgroundRightTexture = 14,
    kBackgroundRightPopupTexture = 15,
    kBackgroundRightPopupTextureNVMode = 16,
    kLargeLCDTexture = 17,
    kLargeLCDTextureRev = 18,
    kLargeLCDTextureNVMode = 19,
    kLargeLCDTextureRevNVMode = 20,
    kSmallLCDTexture = 21,
    kSmallLCDTextureRev = 22,
    kSmallLCDTextureNVMode = 23,
    kSmallLCDTextureRevNVMode = 24,
    kColonTexture = 25,
    kColonTextureNVMode = 26,
    kToolsTexture = 27,
    kToolsTextureNVMode = 28,
  };
  static constexpr SInt16 kFolderStrings = 10174;
  static constexpr SInt16 kThemesFolderItem = 92;
  static constexpr SInt16 kThemeFileItem = 93;
  static constexpr SInt32 kFirstThemeCommand = 6151;
  static constexpr SInt32 kMaxMenuThemes = 10;
  static constexpr SInt32 kTextureCount = 26;

  // What the theme manager asks of the application. Unset members answer: setting 0, not
  // ready, no redraw, no menu.
  struct Hooks {
    std::function<SInt16()> themeSetting;    // the stored theme setting
    std::function<bool()> applicationReady;  // the application object exists and has started
    std::function<void()> refreshDocumentWindows;
    // Inserts a command into the themes menu after the item numbered afterItem; false when
    // there is no menu bar or no themes menu.
    std::function<bool(const LStr255& text, SInt32 command, SInt16 afterItem)> insertThemeCommand;
  };
  static void SetHooks(Hooks hooks);

  // Start-up and shutdown.
  static void BuildThemesMenu(bool readThemes);
  static void StartupThemes();
  static void SetTheme(eThemeID id);
  static void ShutdownThemes();
  static void ReadThemesFromDisk();
  // Writes each theme edited since it was read or last written to its file of edits.
  static void WriteThemesToDisk();
  static SInt16 GetThemesCount();
  static eThemeID GetCurrentTheme() { return sCurrentThemeID; }
  static const TTheme* GetTheme(eThemeID id);

  // Textures. GetTexture answers the identifier's picture, loaded from the current theme when
  // it is not loaded yet, and puts its file name into fileName; null (fileName unchanged) for
  // an identifier that names no picture, and for a picture that failed to load.
  static TUITexture* GetTexture(SInt16 id, LStr255& fileName);
  // The file of name in the current theme's folder; false when there is no theme or the name
  // would reach outside the folder.
  static bool GetTextureFile(const LStr255& name, LFile& file);
  static void LoadAllTextures();
  static void DumpAllTextures();
  static void MixForegroundColorIntoUITextures();

  // Colours of the current theme (the night-vision forms while night viewing is on). With no
  // theme read they are the defaults of an empty theme.
  static void GetThemeButtonFontColour(RGBColor& colour);
  static void GetThemeSelectedButtonFontColour(RGBColor& colour);
  static void GetThemeDBGroupFontColour(RGBColor& colour);
  static void GetThemeSelectedFontColour(RGBColor& colour);
  static void GetThemeLabelFontColour(RGBColor& colour);
  static void GetThemeFontColour(RGBColor& colour);
  static bool OverrideBackground();
  static void GetThemeOverrideBGColour(RGBColor& colour);
  // Paints rect (port pixels, QuickDraw order) in the override background colour.
  static void SetBackground(const Rect* rect);
  static void SetFontAttributes(bool unused);

  // The preferences panel's edits of the current theme.
  static void SetThemeOverrideBGColour(const RGBColor& colour);
  static void SetOverrideBackground(bool on);
  static void SetThemeDBGroupFontColour(const RGBColor& colour);
  static void SetThemeFontColour(const RGBColor& colour);
  // Whether the current theme overrides, and its own font colour, whatever the edition.
  static bool GetOverrideBackgroundSetting();
  static void GetThemeOwnFontColour(RGBColor& colour);
  static void GetThemeOverrideBGColourSetting(RGBColor& colour);

  // Forgets the themes and the pictures (tests that change the data folder).
  static void Reset();
  // The themes folder (UTF-8 path); empty without a data folder.
  static std::string GetThemesFolderPath();

 private:
  static TTheme& Current();

  static std::vector<TTheme*> sThemesV;
  static eThemeID sCurrentThemeID;
  static bool sThemesInitialized;
};
