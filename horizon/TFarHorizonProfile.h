#pragma once
// The far horizon of a scenery: a flat profile whose distance follows the size of the body
// (225 km on the Earth), drawn only when no profile of the scenery is nearer.

#include "horizon/THorizonProfile.h"

class TFarHorizonProfile : public THorizonProfile {
 public:
  static constexpr double kEarthDistance = 225000.0;  // metres
  static constexpr double kEarthRadiusAU = 4.2635232519425197e-05;

  TFarHorizonProfile(const RGBColor& day, const RGBColor& night);
  void WriteToStream(LStream* stream) const override;
  // 225 km scaled by the body's radius against the Earth's.
  double GetDistance(const T3DHorizonDrawer* drawer) const override;
};
