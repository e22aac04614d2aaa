#include "equipment/TEquipment.h"

RGBColor TEquipment::sDefaultEyepieceIndicatorColour{0xDDDD, 0x0000, 0x0000};
RGBColor TEquipment::sDefaultCCDIndicatorColour{0xDDDD, 0x81B6, 0x387F};
RGBColor TEquipment::sDefaultFinderscopeIndicatorColour{0xDDDD, 0xA2F6, 0x7210};
RGBColor TEquipment::sDefaultUserIndicatorColour{0xDDDD, 0xD4D9, 0x33B0};
RGBColor TEquipment::sDefaultBinocularsIndicatorColour{0x96B0, 0x0000, 0x23AE};

void TEquipment::SetFactoryIndicatorColours() {
  sDefaultEyepieceIndicatorColour = {0xDDDD, 0x0000, 0x0000};
  sDefaultCCDIndicatorColour = {0xDDDD, 0x81B6, 0x387F};
  sDefaultFinderscopeIndicatorColour = {0xDDDD, 0xA2F6, 0x7210};
  sDefaultUserIndicatorColour = {0xDDDD, 0xD4D9, 0x33B0};
  sDefaultBinocularsIndicatorColour = {0x96B0, 0x0000, 0x23AE};
}
