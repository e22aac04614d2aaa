#pragma once
// The continent outlines as six cube-face images fixed to the planet, and the land
// coastlines they are drawn from.
//
// Planet-fixed frame: x toward latitude 0, longitude 0; y toward latitude 0, longitude 90° E;
// z toward the north pole. Faces: 0 +x, 1 +y, 2 -x, 3 -y (the equator faces, centred on
// longitudes 0°, 90° E, 180°, 90° W), 4 +z (north), 5 -z (south). On a face, s runs 0..1
// left to right and t 0..1 bottom to top of the image: on the equator faces s runs east and
// t north; on the north face s runs along +y and t along -x, on the south face s along +y and
// t along +x. The "ContinentOutlines" fragment shader maps directions the same way.

#include <array>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace continent_outlines {

struct FacePoint {
  int face = 0;    // 0..5
  double s = 0.0;  // 0..1, left to right
  double t = 0.0;  // 0..1, bottom to top
};

// The face and the point on it that a planet-fixed direction (not necessarily unit) meets.
FacePoint FaceOfDirection(double x, double y, double z);
// The unit planet-fixed direction through (s, t) of a face.
std::array<double, 3> DirectionOfFacePoint(const FacePoint& point);
// The unit planet-fixed direction of a longitude and latitude (degrees, east and north positive).
std::array<double, 3> DirectionOfLonLat(double longitudeDegrees, double latitudeDegrees);

// A coastline: longitude and latitude pairs in degrees.
using Line = std::vector<std::array<double, 2>>;

// The arcs of the TopoJSON object `objectName` ("land" in world-atlas's land files), with
// quantised, delta-encoded positions decoded through the topology's transform. Each arc the
// object names is returned once, whichever way it is named. Malformed text, a missing object
// or an arc index out of range throws std::runtime_error saying why.
std::vector<Line> DecodeTopoJsonArcs(const std::string& text, const std::string& objectName);

// The six faces, each size x size RGBA: white, alpha 255 on the lines and 0 elsewhere. Lines
// follow great circles between their points; they are about 1.5 texels wide.
std::array<RGBAImage, 6> DrawOutlineFaces(const std::vector<Line>& lines, int size);

// The file name of face f: the all-sky tile name of the face at one tile per side, "C01F<f>T0000".
std::string FaceTileName(int face);

}  // namespace continent_outlines
