#pragma once
// CRGBColor: a colour of 16 bits a component, laid out exactly as the platform's RGBColor,
// so that a CRGBColor can be handed to any call taking an RGBColor pointer; and the named
// colours that every part of the program uses.

#include "platform/MacTypes.h"

class CRGBColor {
 public:
  constexpr CRGBColor() : red(0), green(0), blue(0) {}
  constexpr CRGBColor(UInt16 inRed, UInt16 inGreen, UInt16 inBlue) : red(inRed), green(inGreen), blue(inBlue) {}

  // The colour itself, seen as an RGBColor (no copy): platform calls read or write it directly.
  operator RGBColor*() { return reinterpret_cast<RGBColor*>(this); }
  operator RGBColor const*() const { return reinterpret_cast<RGBColor const*>(this); }
  // A copy, made through gTemporaryRGB, which keeps the last colour converted this way.
  operator RGBColor() const;

  // Each component becomes its bitwise complement (65535 minus it), in place.
  static void InvertColour(RGBColor* colour);
  // Scales red, green and blue; each product is clamped to 0..65535 (NaN to the middle)
  // and truncated.
  void MultByFactor(double factor);

  bool operator!=(CRGBColor const& other) const;
  bool operator==(CRGBColor const& other) const { return !(*this != other); }

  UInt16 red;
  UInt16 green;
  UInt16 blue;

  // Scratch copy written by every conversion to an RGBColor value (main thread only).
  static RGBColor gTemporaryRGB;
};

static_assert(sizeof(CRGBColor) == sizeof(RGBColor), "CRGBColor must be layout-identical to RGBColor");

// ---- Named colours
inline constexpr CRGBColor gRGBBlack{0, 0, 0};
inline constexpr CRGBColor gRGBWhite{65535, 65535, 65535};
inline constexpr CRGBColor gRGBLtGray{49152, 49152, 49152};
inline constexpr CRGBColor gRGBGray{37000, 37000, 37000};
inline constexpr CRGBColor gRGBDkGray{20000, 20000, 20000};
inline constexpr CRGBColor gRGBRed{65535, 0, 0};
inline constexpr CRGBColor gRGBDarkRed{40959, 0, 0};
inline constexpr CRGBColor gRGBGreen{0, 65535, 0};
inline constexpr CRGBColor gRGBBlue{0, 0, 65535};
inline constexpr CRGBColor gRGBYellow{65535, 65535, 0};
inline constexpr CRGBColor gRGBCyan{0, 65535, 65535};
inline constexpr CRGBColor gRGBNightBackGray{4369, 4369, 4369};
inline constexpr CRGBColor gRGBBackGray{17476, 17476, 17476};
inline constexpr CRGBColor gRGBBackLight{39321, 39321, 26214};
inline constexpr CRGBColor gRGBBackLight2{0, 0, 0};
inline constexpr CRGBColor gRGBCoolBlueLED{10023, 42148, 65535};
inline constexpr CRGBColor gRGBCoolBlueLEDSelected{20046, 65535, 65535};
inline constexpr CRGBColor gRGBDefaultDarkBackground{15420, 15420, 15420};
inline constexpr CRGBColor kVeryDarkGrayInPalette{2730, 2730, 2730};
inline constexpr CRGBColor Colour_Edit{65535, 65535, 0};
inline constexpr CRGBColor Colour_EditSelected{65535, 0, 0};
inline constexpr CRGBColor kLightTree1{0, 30583, 0};
inline constexpr CRGBColor kLightTree2{0, 26214, 0};
inline constexpr CRGBColor kDarkTree1{0, 13107, 0};
inline constexpr CRGBColor kDarkTree2{0, 8738, 0};
inline constexpr CRGBColor kDarkTreeTrunk{5461, 5461, 5461};
inline constexpr CRGBColor kLightTreeTrunk{26214, 13107, 0};
inline constexpr CRGBColor kEarthHorizonColour{0, 17476, 0};
inline constexpr CRGBColor kEarthHorizonNight{0, 4369, 0};
inline constexpr CRGBColor kAlienHorizonsNight{4369, 4369, 4369};
inline constexpr CRGBColor kDarkCompColour{56797, 43690, 0};
inline constexpr CRGBColor kLightCompColour{56797, 43690, 0};
inline constexpr CRGBColor colour_DarkEye{30583, 0, 0};
inline constexpr CRGBColor colour_DarkEyeBright{56797, 0, 0};
inline constexpr CRGBColor colour_DarkEyeBack{8738, 0, 0};
inline constexpr CRGBColor kBackgroundGray{61166, 61166, 61166};
inline constexpr CRGBColor kFlowingColour{0, 56797, 0};
inline constexpr CRGBColor kTextLabelColour{51881, 51881, 51881};
inline constexpr CRGBColor kFieldHighlightColour{49858, 49858, 49858};
inline constexpr CRGBColor kEarthTwilight{13107, 26214, 39321};
// The sky at high noon on the Earth and on Mars, and the halo in darkness, are the sky model's
// (location/TPlanetLocation.h).
inline constexpr CRGBColor kContinents{26214, 13107, 0};
inline constexpr CRGBColor kPlanetNames{61166, 0, 0};
