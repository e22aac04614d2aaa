/*
 * Supplies the angular size of a binoculars' field to the indicator code, which asks for it
 * through GetFOV. GetDetails reuses that value, and without binoculars both sides are 0.
 */
#include "layers/background/TBinocularsIndicator.h"

#include "equipment/TBinoculars.h"

TBinocularsIndicator::TBinocularsIndicator(TBinoculars* binoculars)
    : TEquipmentIndicator(binoculars), fBinoculars(binoculars) {}

void TBinocularsIndicator::GetFOV(double& width, double& height) const {
  width = height = fBinoculars != nullptr ? fBinoculars->GetFieldOfView() : 0.0;
}

void TBinocularsIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                      LStr255& secondName, unsigned char& shown) const {
  // The base call comes first because it is handed the same outputs; the kind and size set below
  // must win.
  TEquipmentIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  kind = kIndicatorDetailBinoculars;
  GetFOV(width, height);
}

void TBinocularsIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  TEquipmentIndicator::CopyIndicatorSettings(other);
  // An indicator of another kind fails the cast and leaves the present binoculars in place.
  if (const auto* binoculars = dynamic_cast<const TBinocularsIndicator*>(other)) fBinoculars = binoculars->fBinoculars;
}
