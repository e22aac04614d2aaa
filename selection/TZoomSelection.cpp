#include "selection/TZoomSelection.h"

#include "foundation/geometry/MathUtilities.h"

TZoomSelection::TZoomSelection(double widthDegrees, double heightDegrees) : fWidth(widthDegrees), fHeight(heightDegrees) {}

bool TZoomSelection::AreEqual(const TSelection* other) const {
  const auto* zoom = dynamic_cast<const TZoomSelection*>(other);
  return zoom != nullptr && zoom->fWidth == fWidth && zoom->fHeight == fHeight;
}

void TZoomSelection::GetBestFieldOfView(TScene*, double& width, double& height) const {
  if (IsStandardField()) return;
  width = fWidth * kRadiansPerDegree;
  height = fHeight * kRadiansPerDegree;
}
