#pragma once
// STAND-IN for the rendering subsystem's theme manager, with only what the buttons ask of it:
// the choice-button texture (identifier 0, its file name item 29 of string list 10174) and
// the colours of button titles. There is one theme, the default one.

#include "platform/MacTypes.h"

class LStr255;
class TUITexture;

class TThemeManager {
 public:
  enum eTextureID : SInt16 { kChoiceButtonTexture = 0 };
  static constexpr SInt16 kChoiceButtonNameItem = 29;

  // The theme's texture of the identifier (its name filled from string list 10174), or null
  // when the identifier names none or its picture cannot be found.
  static TUITexture* GetTexture(SInt16 id, LStr255& fileName);
  static void GetThemeButtonFontColour(RGBColor& colour);
  static void GetThemeSelectedButtonFontColour(RGBColor& colour);
  // Forgets the loaded textures (tests that change the data folder).
  static void ReleaseTextures();
};
