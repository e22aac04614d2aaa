#include "equipment/TTelescope.h"

#include <cmath>

#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"

std::vector<std::unique_ptr<TTelescope>> TTelescope::sTelescopes;
std::vector<std::unique_ptr<TEyepiece>> TEyepiece::sEyepieces;
std::vector<std::unique_ptr<TFinderscope>> TFinderscope::sFinderscopes;
std::vector<std::unique_ptr<TBinoculars>> TBinoculars::sBinoculars;

double TTelescope::GetFocalLength(double aperture, double focalRatio, LStr255&) const { return aperture * focalRatio; }

double TTelescope::GetFieldOfViewForEyepiece(const TEyepiece* eyepiece) const {
  if (eyepiece == nullptr || !(eyepiece->GetFocalLength() > 0.0)) return 0.0;
  const double focalLength = GetEffectiveFocalLength(eyepiece->GetFocalLengthFactor());
  if (!(focalLength > 0.0)) return 0.0;
  const double magnification = focalLength / eyepiece->GetFocalLength();
  return eyepiece->GetApparentField() / magnification;
}

void TTelescope::GetFieldOfViewForCCD(const TCCD* camera, double& width, double& height, unsigned char guideChip) const {
  width = 0.0;
  height = 0.0;
  if (camera == nullptr) return;
  if (guideChip != 0 && !camera->HasGuideChip()) return;
  const double focalLength = GetEffectiveFocalLength(camera->GetFocalLengthFactor());
  if (!(focalLength > 0.0)) return;
  const double w = guideChip != 0 ? camera->GetGuideChipWidth() : camera->GetChipWidth();
  const double h = guideChip != 0 ? camera->GetGuideChipHeight() : camera->GetChipHeight();
  width = 2.0 * std::atan(w / (2.0 * focalLength));
  height = 2.0 * std::atan(h / (2.0 * focalLength));
}
