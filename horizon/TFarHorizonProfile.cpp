/*
 * Writes the far horizon's record as a keyword and two colours, without a distance, because the
 * distance is worked out from the drawer's body radius ratio at each call.
 */
#include "horizon/TFarHorizonProfile.h"

#include "horizon/SceneryText.h"
#include "horizon/T3DHorizonDrawer.h"

TFarHorizonProfile::TFarHorizonProfile(const RGBColor& day, const RGBColor& night)
    : THorizonProfile(kEarthDistance, day, night, false) {}

void TFarHorizonProfile::WriteToStream(LStream* stream) const {
  using namespace scenerytext;
  WriteLine(stream, Item(kFarColoursKeyword) + " : " + Colour(GetDayColour()) + " : " + Colour(GetNightColour()) + " : ");
  WriteLine(stream, "");
  WriteLine(stream, "");
}

double TFarHorizonProfile::GetDistance(const T3DHorizonDrawer* drawer) const {
  // Without a drawer the ratio is 1, giving 225 km; a ratio of 0.5 gives 112.5 km.
  const double ratio = drawer != nullptr ? drawer->GetBodyRadiusRatio() : 1.0;
  return kEarthDistance * ratio;
}
