/*
 * Works out the size, text and angle of a camera's frame from a telescope and a camera, neither of
 * which may be present. GetFOV asks the telescope for the chip's field, and the text and the
 * details are both built on its answer. FrameSystem picks the coordinate system in which the frame
 * is placed.
 */
#include "layers/background/TCCDIndicator.h"

#include "equipment/TCCD.h"
#include "equipment/TTelescope.h"
#include "foundation/strings/UStrings.h"

// While this is null, AdjustMouseSelf takes the event's point unchanged.
TCCDIndicator::GlobalToSceneProc TCCDIndicator::sGlobalToScene = nullptr;

TCCDIndicator::TCCDIndicator(TTelescope* telescope, TCCD* camera)
    : TFocalPointBaseIndicator(telescope, camera), fCCD(camera) {}

void TCCDIndicator::GetFOV(double& width, double& height) const {
  // Zeroed first, so that a missing telescope gives a field of 0 by 0.
  width = height = 0.0;
  if (fTelescope != nullptr) fTelescope->GetFieldOfViewForCCD(fCCD, width, height, false);
}

void TCCDIndicator::GetFOVString(LStr255& out) const {
  double width = 0.0;
  double height = 0.0;
  GetFOV(width, height);
  LStr255 widthText;
  LStr255 heightText;
  UStrings::Angle2StringAccurate(width, widthText, 0, true);
  UStrings::Angle2StringAccurate(height, heightText, 0, true);
  out = LStr255(kIndicatorFieldStrings, kCameraFieldItem);
  out.ReplaceArg(1, widthText);
  out.ReplaceArg(2, heightText);
}

void TCCDIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                               LStr255& secondName, unsigned char& shown) const {
  // Called first so that the camera's own kind, size and angle replace whatever the base put
  // there.
  TFocalPointBaseIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  kind = kIndicatorDetailCamera;
  GetFOV(width, height);
  angle = fCCD != nullptr ? fCCD->GetRotationAngle() : 0.0;
}

void TCCDIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  TFocalPointBaseIndicator::CopyIndicatorSettings(other);
  if (const auto* camera = dynamic_cast<const TCCDIndicator*>(other)) fCCD = camera->fCCD;
}

CoordinateSystemEnum TCCDIndicator::FrameSystem() const {
  // Without a telescope the frame falls back to the horizon system.
  return fTelescope != nullptr && fTelescope->AlignsFramesWithEquator() ? kJNowCoordinates : kLocalCoordinates;
}
