/*
 * Holds what the kinds of equipment share: the construction of an item, the default indicator
 * colours and the mapping from an object to its kind number. The defaults are static and can
 * change during the run, and an item copies its colour when made, so resetting them leaves
 * existing items as they are.
 */
#include "equipment/TEquipment.h"

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"

RGBColor TEquipment::sDefaultEyepieceIndicatorColour{0xDDDD, 0x0000, 0x0000};
RGBColor TEquipment::sDefaultCCDIndicatorColour{0xDDDD, 0x81B6, 0x387F};
RGBColor TEquipment::sDefaultFinderscopeIndicatorColour{0xDDDD, 0xA2F6, 0x7210};
RGBColor TEquipment::sDefaultUserIndicatorColour{0xDDDD, 0xD4D9, 0x33B0};
RGBColor TEquipment::sDefaultBinocularsIndicatorColour{0x96B0, 0x0000, 0x23AE};

// The label index is not the kind number: a Barlow lens passes 6 here, yet its kind is 3.
TEquipment::TEquipment(const LStr255& name, const RGBColor& indicatorColour, short labelIndex)
    : fName(name), fIndicatorColour(indicatorColour), fKindLabel(kEquipmentKindLabels, labelIndex) {}

// Repeats the initial values above, so a changed factory colour must be changed in both places.
void TEquipment::SetFactoryIndicatorColours() {
  sDefaultEyepieceIndicatorColour = {0xDDDD, 0x0000, 0x0000};
  sDefaultCCDIndicatorColour = {0xDDDD, 0x81B6, 0x387F};
  sDefaultFinderscopeIndicatorColour = {0xDDDD, 0xA2F6, 0x7210};
  sDefaultUserIndicatorColour = {0xDDDD, 0xD4D9, 0x33B0};
  sDefaultBinocularsIndicatorColour = {0x96B0, 0x0000, 0x23AE};
}

long TEquipment::GetEquipmentType(const TEquipment* item) {
  if (item == nullptr) return kEquipmentKindOther;
  if (dynamic_cast<const TTelescope*>(item)) return kEquipmentKindTelescope;
  if (dynamic_cast<const TEyepiece*>(item)) return kEquipmentKindEyepiece;
  if (dynamic_cast<const TBarlow*>(item)) return kEquipmentKindBarlow;
  if (dynamic_cast<const TFocalReducer*>(item)) return kEquipmentKindFocalReducer;
  if (dynamic_cast<const TBinoculars*>(item)) return kEquipmentKindBinoculars;
  // A TDSLR is also a TCCD, so the cast to TCCD succeeds for both and the inner cast tells them
  // apart.
  if (dynamic_cast<const TCCD*>(item)) return dynamic_cast<const TDSLR*>(item) ? kEquipmentKindDSLR : kEquipmentKindCCD;
  if (dynamic_cast<const TFinderscope*>(item)) return kEquipmentKindFinderscope;
  if (dynamic_cast<const TFilters*>(item)) return kEquipmentKindFilters;
  return kEquipmentKindOther;
}
