#pragma once
// The interface pictures of the entry fields and the time displays: the current theme's LCD
// pictures (TThemeManager), by their theme texture identifier.

#include "platform/MacTypes.h"

class TUITexture;

namespace UFieldTextures {

// Theme textures: the LCD strip's background (left end, middle, right end, right end with the
// pop-up arrow, the same in night viewing), the large and small LCD digit strips (normal,
// keyboard target, and both in night viewing) and the LCD colon.
enum : SInt16 {
  kLCDLeft = 12,
  kLCDMiddle = 13,
  kLCDRight = 14,
  kLCDRightPopup = 15,
  kLCDRightPopupNight = 16,
  kLargeDigits = 17,
  kLargeDigitsTarget = 18,
  kLargeDigitsNight = 19,
  kLargeDigitsTargetNight = 20,
  kSmallDigits = 21,
  kSmallDigitsTarget = 22,
  kSmallDigitsNight = 23,
  kSmallDigitsTargetNight = 24,
  kLCDColon = 25,
  kLCDColonNight = 26,
};

// The picture of the identifier, or null when it names none or the picture is missing.
TUITexture* Get(SInt16 id);

}  // namespace UFieldTextures
