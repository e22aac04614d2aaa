#pragma once
// The Moon's libration from PyEphem at full moons over a cycle of its pole
// (tests/fixtures/bodies/lunar_libration.csv, made by make_lunar_libration.py there), and
// the sub-viewer point of a body's orientation to compare with it.

#include <vector>

class TCartesian;
class TMatrix;

namespace testsupport {

// Degrees. The zenith place is where the Moon stands overhead, on the line from the
// Earth's centre to the Moon; the libration is the selenographic latitude and east
// longitude of the sub-Earth point.
struct LunarLibration {
  double fJulianDateUT = 0.0;
  double fZenithLatitude = 0.0;
  double fZenithLongitude = 0.0;
  double fLatitude = 0.0;
  double fLongitude = 0.0;
};
std::vector<LunarLibration> LoadLunarLibrationReference();

// The body-fixed latitude and east longitude (degrees, longitude in (-180, 180]) of the
// point of a body below a viewer: toBody turns the equatorial frame of date to the
// body's, bodyToViewer points from the body's centre to the viewer in the equatorial frame.
struct SubPoint {
  double fLatitude = 0.0;
  double fLongitude = 0.0;
};
SubPoint SubViewerPoint(const TMatrix& toBody, const TCartesian& bodyToViewer);

}  // namespace testsupport
