#pragma once
// The equipment's default colours of new field-of-view indicators, one per kind of
// equipment. They travel with the preferences record.

#include "platform/MacTypes.h"

class TEquipment {
 public:
  static RGBColor sDefaultEyepieceIndicatorColour;
  static RGBColor sDefaultCCDIndicatorColour;
  static RGBColor sDefaultFinderscopeIndicatorColour;
  static RGBColor sDefaultUserIndicatorColour;
  static RGBColor sDefaultBinocularsIndicatorColour;

  // Puts the five colours back to their factory values.
  static void SetFactoryIndicatorColours();
};
