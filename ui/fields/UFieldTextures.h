#pragma once
// The interface pictures of the entry fields and the time displays, by their item in the
// interface string list (10174): loaded on first use, loaded again when the window scale
// changes (so the @2x set follows it), kept until ReleaseTextures.

#include "platform/MacTypes.h"

class TUITexture;

namespace UFieldTextures {

// Items of string list 10174: the LCD strip's background (left end, middle, right end,
// right end with the pop-up arrow, the same in night viewing), the large and small LCD digit
// strips (normal, keyboard target, and both in night viewing) and the LCD colon.
enum : SInt16 {
  kLCDLeft = 63,
  kLCDMiddle = 64,
  kLCDRight = 65,
  kLCDRightPopup = 66,
  kLCDRightPopupNight = 73,
  kLargeDigits = 74,
  kLargeDigitsTarget = 75,
  kLargeDigitsNight = 76,
  kLargeDigitsTargetNight = 77,
  kSmallDigits = 78,
  kSmallDigitsTarget = 79,
  kSmallDigitsNight = 80,
  kSmallDigitsTargetNight = 81,
  kLCDColon = 82,
  kLCDColonNight = 83,
};

// The picture of the item, or null when the item names none or the picture is missing.
TUITexture* Get(SInt16 item);
// Forgets the loaded pictures (tests that change the data folder).
void ReleaseTextures();

}  // namespace UFieldTextures
