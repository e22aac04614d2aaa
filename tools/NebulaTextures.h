#pragma once
// Stellarium's nebula textures (stellarium-data's nebulae/default with textures.json): the
// pictures and the four sky corners of each, turned onto other extents of the sky through the
// gnomonic plane of a centre, and the licences the package's copyright file gives their
// authors. Shared by the builders of the deep-sky pictures and of the Messier pictures.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "platform/Image.h"

struct Tile {
  std::string file, author, infoUrl;
  std::array<TCartesian, 4> corners;  // at texture points (0,0) (1,0) (1,1) (0,1), t upward
  bool usable = false;
};

// The J2000 unit vector of RA and Dec in degrees.
TCartesian Direction(double raDegrees, double decDegrees);
// The pictures of textures.json; only those of one polygon of four corners at the texture's
// own corners are usable.
std::vector<Tile> ReadTiles(const std::filesystem::path& path);

// The gnomonic plane of a centre: east and north coordinates.
struct Plane {
  TCartesian centre, east, north;
  explicit Plane(const TCartesian& c);
  bool Map(const TCartesian& v, double& x, double& y) const;
};

struct PlanePoint {
  double x = 0, y = 0;
};

// The bilinear point of a quadrilateral at (0,0) (1,0) (1,1) (0,1).
PlanePoint Bilinear(const std::array<PlanePoint, 4>& q, double s, double t);
// The (s, t) whose bilinear point is p, by Newton's method; false when it does not settle.
bool InverseBilinear(const std::array<PlanePoint, 4>& q, PlanePoint p, double& s, double& t);
// The picture's colour at a point (pixels from its top-left corner), bilinear.
void Sample(const RGBAImage& image, double x, double y, double out[4]);
// Fades the picture to nothing over the outer fraction of its width and of its height (each
// channel, alpha too, times a smooth ramp from 0 at the edge to 1), so that a picture cut out
// of a larger one shows no edge on the sky.
void FeatherEdges(RGBAImage& picture, double fraction);
// The licence of a picture as the package's copyright file gives it, by its author.
std::string Licence(const std::string& author);
