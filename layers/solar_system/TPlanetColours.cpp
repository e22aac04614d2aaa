/*
 * Holds the settings that turn a body's magnitude and own colour into a dot, and moves them to and
 * from the preference list. Current picks the application's object or a shared fallback, so
 * painters need no null check. Planets use the inherited curve with the user's settings, while the
 * Sun goes through a temporary copy.
 */
#include "layers/solar_system/TPlanetColours.h"

#include <algorithm>

#include "foundation/valuelists/TValueList.h"

TPlanetColours* gPlanetColours = nullptr;

TPlanetColours::TPlanetColours() { UseFactoryDefaults(); }

TPlanetColours& TPlanetColours::Current() {
  if (gPlanetColours != nullptr) return *gPlanetColours;
  // Made on first use and shared by later callers, who also see changes made to it.
  static TPlanetColours factory;
  return factory;
}

void TPlanetColours::UseFactoryDefaults() {
  // The base call comes first, so the values set below stand whatever it writes.
  TRenderableObjectOptions::UseFactoryDefaults();
  fColourSaturation = kFactorySaturation;
  fSunSizeFactor = 1.0;
}

void TPlanetColours::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  // A local byte takes the value, so fColoursOff changes only when the list reports the key as
  // found.
  unsigned char off = false;
  if (list->GetBoolean(kPreferenceStrings, kColoursOffKey, off)) fColoursOff = off != 0;
  list->GetDouble(kPreferenceStrings, kSaturationKey, fColourSaturation);
  list->GetDouble(kPreferenceStrings, kMinDiameterKey, fMinPixelDiameter);
  list->GetDouble(kPreferenceStrings, kMaxDiameterKey, fMaxPixelDiameter);
  list->GetDouble(kPreferenceStrings, kMagnitudeRangeKey, fMagnitudeRange);
  list->GetDouble(kPreferenceStrings, kCurveShapeKey, fCurveWeight);
  list->GetDouble(kPreferenceStrings, kSunSizeFactorKey, fSunSizeFactor);
  // A stored 1.4 becomes 1.0 here. The saturation is stored as read and clamped where DotColour
  // uses it.
  fCurveWeight = std::clamp(fCurveWeight, 0.0, 1.0);
}

void TPlanetColours::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  list->SetBoolean(kPreferenceStrings, kColoursOffKey, fColoursOff, false);
  list->SetDouble(kPreferenceStrings, kSaturationKey, fColourSaturation, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kMinDiameterKey, fMinPixelDiameter, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kMaxDiameterKey, fMaxPixelDiameter, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kMagnitudeRangeKey, fMagnitudeRange, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kCurveShapeKey, fCurveWeight, 1, 18, false);
  list->SetDouble(kPreferenceStrings, kSunSizeFactorKey, fSunSizeFactor, 1, 18, false);
}

double TPlanetColours::Magnitude2PixelDiameter(TScenePrintInfo const* scene, TOpenGLColour const* colour,
                                               double magnitude, double limitMagnitude, PlanetType type) {
  if (type != kSunType) return Magnitude2PixelDiameter(scene, colour, magnitude, limitMagnitude);
  // The Sun on the factory curve: a copy of the settings with the factory diameters and range.
  TPlanetColours sun(*this);
  // Changing the copy leaves the user's planet settings untouched.
  sun.fMinPixelDiameter = kDefaultMinPixelDiameter;
  sun.fMaxPixelDiameter = kDefaultMaxPixelDiameter;
  sun.fMagnitudeRange = kDefaultMagnitudeRange;
  // The factor multiplies the finished diameter: 9 pixels with a factor of 2 give 18.
  return sun.TRenderableObjectOptions::Magnitude2PixelDiameter(scene, colour, magnitude, limitMagnitude) *
         fSunSizeFactor;
}

RGBColor TPlanetColours::DotColour(RGBColor const& own) const {
  if (fColoursOff) return RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  // The clamp keeps the mix within 16 bits. At saturation 0.75 a component of 0 becomes 16384, and
  // 65535 stays 65535.
  const double white = 1.0 - std::clamp(fColourSaturation, 0.0, 1.0);
  auto mix = [white](UInt16 v) { return static_cast<UInt16>(v + (65535.0 - v) * white + 0.5); };
  return RGBColor{mix(own.red), mix(own.green), mix(own.blue)};
}
