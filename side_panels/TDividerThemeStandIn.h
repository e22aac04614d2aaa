#pragma once
// STAND-IN for the divider textures of the rendering subsystem's theme manager (texture
// identifiers 3 to 6), beside the choice-button texture that ui/buttons/TThemeManagerStandIn
// serves: the pictures of the one default theme, read from the interface folder by name.
// To be folded into the theme manager.

#include "platform/MacTypes.h"

class TUITexture;

class TDividerThemeStandIn {
 public:
  enum : SInt16 {
    kLightHorizontalDivider = 3,
    kLightVerticalDivider = 4,
    kDarkHorizontalDivider = 5,
    kDarkVerticalDivider = 6,
  };
  // The texture of the identifier, loaded at the current window scale; none for another
  // identifier or when its picture is missing.
  static TUITexture* GetTexture(SInt16 id);
  // Forgets the loaded textures (tests that change the data folder).
  static void ReleaseTextures();
};
