/*
 * Reads picture tiles with their sky corners from a JSON file by plain text search, and supplies
 * the geometry and pixel work for redrawing them. A sky direction goes through a Plane to flat
 * coordinates, InverseBilinear turns these into a position within a tile's four projected corners,
 * and Sample reads the colour at a pixel position. The corner order (0,0) (1,0) (1,1) (0,1) is
 * shared by the tiles and both bilinear functions, and has to stay the same in all of them.
 * FeatherEdges and Licence stand apart from that path.
 */
#include "tools/NebulaTextures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "foundation/geometry/MathUtilities.h"

namespace fs = std::filesystem;

namespace {

// Takes the raw text between the next two quotes after the key's colon, from the first place the
// quoted key occurs; nullopt when a piece is missing.
std::optional<std::string> StringAfter(const std::string& object, const std::string& key) {
  std::size_t at = object.find("\"" + key + "\"");
  if (at == std::string::npos) return std::nullopt;
  at = object.find(':', at);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t open = object.find('"', at);
  const std::size_t close = open == std::string::npos ? open : object.find('"', open + 1);
  if (close == std::string::npos) return std::nullopt;
  return object.substr(open + 1, close - open - 1);
}

// The numbers of the first polygon after the key: [[[a, b], [c, d], ...]].
std::vector<double> NumbersAfter(const std::string& object, const std::string& key) {
  std::vector<double> numbers;
  std::size_t at = object.find("\"" + key + "\"");
  if (at == std::string::npos) return numbers;
  at = object.find("[[[", at);
  const std::size_t end = at == std::string::npos ? at : object.find("]]", at);
  if (end == std::string::npos) return numbers;
  // The slice runs from behind "[[[" to the first "]]", so [[[10, 20], [11, 21]]] becomes the
  // numbers 10 20 11 21 once its brackets and commas are blanks.
  std::string text = object.substr(at + 3, end - at - 3);
  for (char& c : text)
    if (c == '[' || c == ']' || c == ',') c = ' ';
  std::istringstream in(text);
  double x;
  while (in >> x) numbers.push_back(x);
  return numbers;
}

}  // namespace

// The x axis points to RA 0, y to RA 90 and z to the north pole: RA 90, Dec 0 gives (0, 1, 0).
TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * kRadiansPerDegree, dec = decDegrees * kRadiansPerDegree;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}


std::vector<Tile> ReadTiles(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  std::vector<Tile> tiles;
  std::size_t at = text.find("\"subTiles\"");
  // A file that cannot be read leaves the text empty and so ends here too, with no tiles.
  if (at == std::string::npos) return tiles;
  at = text.find('[', at);
  // Each object of the array, by the depth of its braces.
  int depth = 0;
  std::size_t start = 0;
  bool inString = false;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    // Braces and brackets inside strings must not count towards the depth; a quote behind a
    // backslash does not end the string.
    if (c == '"' && text[i - 1] != '\\') inString = !inString;
    if (inString) continue;
    if (c == '{' && depth++ == 0) start = i;
    if (c == '}' && --depth == 0) {
      const std::string object = text.substr(start, i - start + 1);
      Tile tile;
      tile.file = StringAfter(object, "imageUrl").value_or("");
      tile.author = StringAfter(object, "short").value_or(StringAfter(object, "Short").value_or(""));
      tile.infoUrl = StringAfter(object, "infoUrl").value_or("");
      const std::vector<double> world = NumbersAfter(object, "worldCoords");
      const std::vector<double> texture = NumbersAfter(object, "textureCoords");
      // Only the plain form: one polygon of four corners at the texture's own corners.
      const std::vector<double> plain = {0, 0, 1, 0, 1, 1, 0, 1};
      // Comparing doubles exactly works because 0 and 1 are parsed without rounding. Tiles of
      // another form are still returned, with usable left false and no corners set.
      if (world.size() == 8 && texture == plain) {
        for (int k = 0; k < 4; ++k) tile.corners[std::size_t(k)] = Direction(world[2 * k], world[2 * k + 1]);
        tile.usable = true;
      }
      tiles.push_back(tile);
    }
    // Arrays inside a tile close at depth 1 or more, so a bracket at depth 0 is the end of the
    // list.
    if (c == ']' && depth == 0) break;
  }
  return tiles;
}

// Expects a unit vector, as Map takes its dot product with the centre for a cosine.
Plane::Plane(const TCartesian& c) : centre(c) {
  east = TCartesian(-c.y, c.x, 0.0);
  // At a pole the centre has no horizontal part and east would be zero; the y axis stands in,
  // which is east as seen from RA 0.
  if (east.GetLength() < 1e-12) east = TCartesian(0, 1, 0);
  east.Normalize();
  north.AssignCrossProduct(c, east);
}

bool Plane::Map(const TCartesian& v, double& x, double& y) const {
  // The cosine of the angle from the centre. Dividing by it projects onto the tangent plane: 45
  // degrees due east gives x = 1. Directions 90 degrees away or more have no image, and x and y
  // are then left untouched.
  const double d = v * centre;
  if (d <= 1e-6) return false;
  x = (v * east) / d;
  y = (v * north) / d;
  return true;
}


PlanePoint Bilinear(const std::array<PlanePoint, 4>& q, double s, double t) {
  // q: at (0,0) (1,0) (1,1) (0,1).
  return {(1 - s) * (1 - t) * q[0].x + s * (1 - t) * q[1].x + s * t * q[2].x + (1 - s) * t * q[3].x,
          (1 - s) * (1 - t) * q[0].y + s * (1 - t) * q[1].y + s * t * q[2].y + (1 - s) * t * q[3].y};
}

// The (s, t) whose bilinear point is p, by Newton's method; false when it does not settle.
bool InverseBilinear(const std::array<PlanePoint, 4>& q, PlanePoint p, double& s, double& t) {
  // Starts from the middle. For the unit square and p = (0.25, 0.75) the first step lands on the
  // answer and the second round finds no error left.
  s = t = 0.5;
  for (int k = 0; k < 30; ++k) {
    const PlanePoint f = Bilinear(q, s, t);
    const double ex = f.x - p.x, ey = f.y - p.y;
    // The partial derivatives of the bilinear point by s and t; their determinant vanishes where
    // the quadrilateral is degenerate.
    const double dxs = (1 - t) * (q[1].x - q[0].x) + t * (q[2].x - q[3].x);
    const double dys = (1 - t) * (q[1].y - q[0].y) + t * (q[2].y - q[3].y);
    const double dxt = (1 - s) * (q[3].x - q[0].x) + s * (q[2].x - q[1].x);
    const double dyt = (1 - s) * (q[3].y - q[0].y) + s * (q[2].y - q[1].y);
    const double det = dxs * dyt - dxt * dys;
    if (std::fabs(det) < 1e-30) return false;
    // Cramer's rule for the 2 by 2 system. The error tested below was measured before this step,
    // so the result is one step better than the test demands.
    s -= (ex * dyt - ey * dxt) / det;
    t -= (dxs * ey - dys * ex) / det;
    if (std::fabs(ex) + std::fabs(ey) < 1e-14) return true;
  }
  // Neither value is clamped: a point outside the quadrilateral gives s or t outside 0 to 1, which
  // the caller has to test.
  return std::isfinite(s) && std::isfinite(t);
}

void Sample(const RGBAImage& image, double x, double y, double out[4]) {
  // Pixel centres lie at half units: x = 0.5 is pixel 0 alone, x = 1.0 an even mix of pixels 0 and
  // 1. Clamping repeats the border pixels beyond the edge; the picture needs at least one pixel
  // for the bounds to be in order.
  x = std::clamp(x - 0.5, 0.0, double(image.width - 1));
  y = std::clamp(y - 0.5, 0.0, double(image.height - 1));
  const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
  const double fx = x - x0, fy = y - y0;
  for (int c = 0; c < 4; ++c) {
    auto at = [&](int px, int py) { return double(image.pixels[(std::size_t(py) * image.width + px) * 4 + c]); };
    out[c] = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x1, y0)) + fy * ((1 - fx) * at(x0, y1) + fx * at(x1, y1));
  }
}

void FeatherEdges(RGBAImage& picture, double fraction) {
  // Written as a negation so that a NaN fraction is turned away as well.
  if (picture.width <= 0 || picture.height <= 0 || !(fraction > 0)) return;
  auto ramp = [fraction](double at) {
    // With a fraction of 0.1, column 4 of 100 lies at 0.045, giving r = 0.45 and a factor of about
    // 0.425.
    const double r = std::clamp(std::min(at, 1.0 - at) / fraction, 0.0, 1.0);
    return r * r * (3.0 - 2.0 * r);
  };
  for (int y = 0; y < picture.height; ++y) {
    const double fy = ramp((y + 0.5) / picture.height);
    for (int x = 0; x < picture.width; ++x) {
      // The two ramps multiply, so corners fade faster than the sides.
      const double f = fy * ramp((x + 0.5) / picture.width);
      if (f >= 1.0) continue;
      UInt8* pixel = &picture.pixels[(std::size_t(y) * picture.width + x) * 4];
      for (int c = 0; c < 4; ++c) pixel[c] = UInt8(std::lround(pixel[c] * f));
    }
  }
}

// The licence of a picture as the package's copyright file gives it, by its author.
std::string Licence(const std::string& author) {
  struct Entry {
    const char* author;
    const char* licence;
  } const entries[] = {
      {"Grasslands", "free use as long as credited (Tim Hunter and James McGaha, Grasslands Observatory)"},
      {"Hunter", "free use as long as credited (Tim Hunter and James McGaha, Grasslands Observatory)"},
      {"Perez", "free use; attribute the source in a commercial setting (Herm Perez)"},
      {"Kuznetsov", "Creative Commons Attribution 3.0 Unported"},
      {"Bryzgalov", "Creative Commons Attribution 3.0 Unported"},
      {"Zotti", "Creative Commons Attribution 3.0 Unported"},
  };
  // The first entry whose name occurs anywhere in the author text decides, with case respected; an
  // empty author falls through to the package's licence.
  for (const Entry& e : entries)
    if (author.find(e.author) != std::string::npos) return e.licence;
  return "no licence of its own in the copyright file: the package's GPL-2.0-or-later";
}

