/*
 * Asks the telescope for the eyepiece's field at each call, so the circle stores no size that
 * could go stale; without a telescope the field is 0 by 0.
 */
#include "layers/background/TEyepieceIndicator.h"

#include "equipment/TEyepiece.h"
#include "equipment/TTelescope.h"

TEyepieceIndicator::TEyepieceIndicator(TTelescope* telescope, TEyepiece* eyepiece)
    : TFocalPointBaseIndicator(telescope, eyepiece), fEyepiece(eyepiece) {}

void TEyepieceIndicator::GetFOV(double& width, double& height) const {
  width = height = fTelescope != nullptr ? fTelescope->GetFieldOfViewForEyepiece(fEyepiece) : 0.0;
}

void TEyepieceIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                    LStr255& secondName, unsigned char& shown) const {
  TFocalPointBaseIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  kind = kIndicatorDetailEyepiece;
  GetFOV(width, height);
}

void TEyepieceIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  TFocalPointBaseIndicator::CopyIndicatorSettings(other);
  // Must follow the base's pointers, or the name would come from one eyepiece and the field from
  // another.
  if (const auto* eyepiece = dynamic_cast<const TEyepieceIndicator*>(other)) fEyepiece = eyepiece->fEyepiece;
}
