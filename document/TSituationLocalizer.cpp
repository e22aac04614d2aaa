/*
 * Hands the conversions between coordinate frames over to the localizer given at construction, and
 * reports which frame its orientation uses.
 */
#include "document/TSituationLocalizer.h"

#include "projection/TLocalizer.h"

TSituationLocalizer::~TSituationLocalizer() = default;

void TSituationLocalizer::CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in,
                                                       TCartesian& out) {
  // The pointer is used unchecked in both conversions, so a localizer must be present by then.
  fLocalizer->CoordSystem2OrientationFloat(system, in, out);
}

void TSituationLocalizer::CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to,
                                                       TCartesian const& in, TCartesian& out) {
  fLocalizer->CoordSystem2CoordSystemFloat(from, to, in, out);
}

CoordinateSystemEnum TSituationLocalizer::GetOrientationSystem() {
  // Without a localizer the local frame is reported.
  return fLocalizer != nullptr ? fLocalizer->GetCoordinateSystemOfOrientation() : kLocalCoordinates;
}
