/*
 * Turns a TopoJSON text into coastlines and rasterises them onto the six faces of a cube around
 * the planet. Parser builds a tree of Values, DecodeTopoJsonArcs picks out the arcs that one
 * object names and turns them into degrees, and DrawOutlineFaces walks the resulting lines in
 * small steps, stamping a soft dot at each step. FaceOfDirection and DirectionOfFacePoint undo
 * each other because both read kFaces. The parser and the decoder report failure by throwing
 * std::runtime_error.
 */
#include "layers/guides/ContinentOutlineFaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <stdexcept>

#include "layers/allsky/TAllSkyImageTextureManager.h"

namespace continent_outlines {
namespace {

using Vec = std::array<double, 3>;

// The outward axis of a face and the directions in which s and t grow; the three are perpendicular
// unit vectors, which both mappings rely on.
struct FaceAxes {
  Vec centre, s, t;
};
// See the header for the layout; the shader holds the same table.
constexpr FaceAxes kFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec Normalised(const Vec& v) {
  const double n = std::sqrt(Dot(v, v));
  return {v[0] / n, v[1] / n, v[2] / n};
}

// A JSON value, enough of one for a TopoJSON topology.
struct Value {
  // The words true, false and null all leave a Value as kNull, since the decoder has no use for
  // them.
  enum Kind { kNull, kNumber, kString, kArray, kObject } kind = kNull;
  double number = 0.0;
  std::string text;
  std::vector<Value> items;
  std::map<std::string, Value> members;

  const Value* Member(const std::string& name) const {
    if (kind != kObject) return nullptr;
    auto it = members.find(name);
    return it == members.end() ? nullptr : &it->second;
  }
};

// Recursive descent over the text, with fAt as the one read position. The text is held by
// reference and must outlive the parser.
class Parser {
 public:
  explicit Parser(const std::string& text) : fText(text) {}

  Value Document() {
    Value v = Parse(0);
    SkipSpace();
    if (fAt != fText.size()) Fail("text after the document");
    return v;
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw std::runtime_error(std::string("TopoJSON: ") + what + " at byte " + std::to_string(fAt));
  }
  void SkipSpace() {
    while (fAt < fText.size() && (fText[fAt] == ' ' || fText[fAt] == '\n' || fText[fAt] == '\r' || fText[fAt] == '\t'))
      ++fAt;
  }
  // Skips white space and leaves fAt on the character returned; the end of the text throws, so
  // callers need no check of their own.
  char Peek() {
    SkipSpace();
    if (fAt >= fText.size()) Fail("unexpected end");
    return fText[fAt];
  }
  void Expect(char c) {
    if (Peek() != c) Fail("unexpected character");
    ++fAt;
  }
  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (fAt >= fText.size()) Fail("unterminated string");
      const char c = fText[fAt++];
      if (c == '"') return out;
      if (c == '\\') {
        if (fAt >= fText.size()) Fail("unterminated string");
        const char e = fText[fAt++];
        if (e == 'u') {
          if (fAt + 4 > fText.size()) Fail("short escape");
          fAt += 4;  // names only; the character is not needed
          out += '?';
        } else {
          out += e;
        }
      } else {
        out += c;
      }
    }
  }
  Value Parse(int depth) {
    // Bounds the recursion, so that deeply nested input throws instead of exhausting the stack.
    if (depth > 64) Fail("nesting too deep");
    Value v;
    const char c = Peek();
    if (c == '{') {
      ++fAt;
      v.kind = Value::kObject;
      if (Peek() == '}') { ++fAt; return v; }
      while (true) {
        std::string key = String();
        Expect(':');
        v.members[key] = Parse(depth + 1);
        // After a comma a new key must follow, so {"a":1,} throws in String.
        if (Peek() == ',') { ++fAt; continue; }
        Expect('}');
        return v;
      }
    }
    if (c == '[') {
      ++fAt;
      v.kind = Value::kArray;
      if (Peek() == ']') { ++fAt; return v; }
      while (true) {
        v.items.push_back(Parse(depth + 1));
        if (Peek() == ',') { ++fAt; continue; }
        Expect(']');
        return v;
      }
    }
    if (c == '"') {
      v.kind = Value::kString;
      v.text = String();
      return v;
    }
    if (fText.compare(fAt, 4, "null") == 0 || fText.compare(fAt, 4, "true") == 0) { fAt += 4; return v; }
    if (fText.compare(fAt, 5, "false") == 0) { fAt += 5; return v; }
    const char* begin = fText.c_str() + fAt;
    char* end = nullptr;
    v.number = std::strtod(begin, &end);
    // strtod also accepts infinities and NaN, which are refused here; an unmoved end means that no
    // number was found.
    if (end == begin || !std::isfinite(v.number)) Fail("not a value");
    fAt += std::size_t(end - begin);
    v.kind = Value::kNumber;
    return v;
  }

  const std::string& fText;
  std::size_t fAt = 0;
};

// Gathers the arc indices of a geometry's "arcs" (any nesting: Polygon, MultiPolygon,
// LineString...) and of the geometries of a collection. ~i names arc i reversed.
void GatherArcs(const Value& geometry, std::set<long>& arcs) {
  std::function<void(const Value&)> walk = [&](const Value& v) {
    if (v.kind == Value::kNumber) {
      const long i = long(v.number);
      // Index -3 is ~2, so it is stored as 2; the set then keeps an arc shared by two polygons
      // once.
      arcs.insert(i < 0 ? ~i : i);
    } else if (v.kind == Value::kArray) {
      for (const auto& item : v.items) walk(item);
    }
  };
  if (const Value* a = geometry.Member("arcs")) walk(*a);
  if (const Value* g = geometry.Member("geometries"))
    for (const auto& item : g->items) GatherArcs(item, arcs);
}

void Plot(RGBAImage& image, double px, double py) {
  // Alpha 255 within half a texel of the line's centre, falling to 0 at 1.5 texels.
  const int x0 = int(std::floor(px - 1.5)), x1 = int(std::ceil(px + 1.5));
  const int y0 = int(std::floor(py - 1.5)), y1 = int(std::ceil(py + 1.5));
  // The box is cut to the image, so a dot near a face's edge does not spill onto the neighbouring
  // face.
  for (int y = std::max(y0, 0); y <= std::min(y1, image.height - 1); ++y) {
    for (int x = std::max(x0, 0); x <= std::min(x1, image.width - 1); ++x) {
      const double d = std::hypot(x + 0.5 - px, y + 0.5 - py);
      const double a = std::clamp(1.5 - d, 0.0, 1.0);
      UInt8& alpha = image.pixels[(std::size_t(y) * image.width + x) * 4 + 3];
      // At distance 1.0 the coverage is 0.5 and alpha 128. Taking the maximum keeps overlapping
      // dots from thinning a line or building it up.
      alpha = std::max(alpha, UInt8(std::lround(a * 255.0)));
    }
  }
}

}  // namespace

FacePoint FaceOfDirection(double x, double y, double z) {
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  int face;
  // The component of largest magnitude picks the face, with ties going to x, then y.
  if (ax >= ay && ax >= az) face = x >= 0 ? 0 : 2;
  else if (ay >= az) face = y >= 0 ? 1 : 3;
  else face = z >= 0 ? 4 : 5;
  const Vec d{x, y, z};
  const FaceAxes& f = kFaces[face];
  // c is the extent along the face's axis and is positive for any direction but zero, so dividing
  // by it makes the input's length irrelevant. For (1, 1, 0), face 0 gives s = 1 and t = 0.5.
  const double c = Dot(d, f.centre);
  return {face, 0.5 * (1.0 + Dot(d, f.s) / c), 0.5 * (1.0 + Dot(d, f.t) / c)};
}

Vec DirectionOfFacePoint(const FacePoint& point) {
  const FaceAxes& f = kFaces[point.face];
  // s and t are stretched to -1..1 across the face: s = 1, t = 0.5 on face 0 gives (1, 1, 0)
  // before normalising.
  const double a = 2.0 * point.s - 1.0, b = 2.0 * point.t - 1.0;
  return Normalised({f.centre[0] + a * f.s[0] + b * f.t[0], f.centre[1] + a * f.s[1] + b * f.t[1],
                     f.centre[2] + a * f.s[2] + b * f.t[2]});
}

Vec DirectionOfLonLat(double longitudeDegrees, double latitudeDegrees) {
  const double lon = longitudeDegrees * std::numbers::pi / 180.0, lat = latitudeDegrees * std::numbers::pi / 180.0;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

std::vector<Line> DecodeTopoJsonArcs(const std::string& text, const std::string& objectName) {
  const Value topology = Parser(text).Document();
  const Value* objects = topology.Member("objects");
  const Value* object = objects ? objects->Member(objectName) : nullptr;
  if (!object) throw std::runtime_error("TopoJSON: no object \"" + objectName + "\"");
  const Value* arcs = topology.Member("arcs");
  if (!arcs || arcs->kind != Value::kArray) throw std::runtime_error("TopoJSON: no arcs");

  // Quantised topologies store positions as integer deltas scaled by the transform.
  double scale[2] = {1, 1}, translate[2] = {0, 0};
  bool quantised = false;
  if (const Value* transform = topology.Member("transform")) {
    const Value* sc = transform->Member("scale");
    const Value* tr = transform->Member("translate");
    if (!sc || !tr || sc->items.size() != 2 || tr->items.size() != 2)
      throw std::runtime_error("TopoJSON: transform without scale and translate");
    for (int i = 0; i < 2; ++i) {
      scale[i] = sc->items[i].number;
      translate[i] = tr->items[i].number;
    }
    quantised = true;
  }

  std::set<long> used;
  GatherArcs(*object, used);
  std::vector<Line> lines;
  for (long index : used) {
    if (index < 0 || std::size_t(index) >= arcs->items.size())
      throw std::runtime_error("TopoJSON: arc " + std::to_string(index) + " out of range");
    Line line;
    // The running sums start afresh for each arc. With scale 0.5 and translate -180, deltas 10 and
    // 3 give -175 and then -173.5.
    double qx = 0, qy = 0;
    for (const Value& position : arcs->items[std::size_t(index)].items) {
      if (position.items.size() < 2) throw std::runtime_error("TopoJSON: position without two numbers");
      if (quantised) {
        qx += position.items[0].number;
        qy += position.items[1].number;
        line.push_back({qx * scale[0] + translate[0], qy * scale[1] + translate[1]});
      } else {
        line.push_back({position.items[0].number, position.items[1].number});
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::array<RGBAImage, 6> DrawOutlineFaces(const std::vector<Line>& lines, int size) {
  std::array<RGBAImage, 6> faces;
  for (auto& face : faces) {
    face.width = face.height = size;
    face.pixels.assign(std::size_t(size) * size * 4, 0);
    // Plot changes alpha only, so the white has to be set here.
    for (std::size_t i = 0; i < face.pixels.size(); i += 4) face.pixels[i] = face.pixels[i + 1] = face.pixels[i + 2] = 255;
  }
  // Steps of a quarter texel at a face's corners, where a texel spans the least angle (a
  // third of its span at the centre).
  const double step = (std::numbers::pi / 2.0) / size / 12.0;
  auto plot = [&](const Vec& d) {
    const FacePoint p = FaceOfDirection(d[0], d[1], d[2]);
    Plot(faces[p.face], p.s * size, (1.0 - p.t) * size);  // image rows run top to bottom
  };
  for (const Line& line : lines) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const Vec a = DirectionOfLonLat(line[i][0], line[i][1]);
      const Vec b = DirectionOfLonLat(line[i + 1][0], line[i + 1][1]);
      // Rounding can carry the dot product of unit vectors just past 1, where acos gives NaN.
      const double angle = std::acos(std::clamp(Dot(a, b), -1.0, 1.0));
      // At size 256 the step is about 0.000511 radians, so a segment of one degree takes 35 steps.
      const int n = std::max(1, int(std::ceil(angle / step)));
      const double sinAngle = std::sin(angle);
      // The end point is left to the next segment or, after the last one, to the plot below the
      // loop.
      for (int k = 0; k < n; ++k) {
        const double f = double(k) / n;
        // Coincident or opposite ends leave no sine to divide by, so the start is plotted instead.
        if (sinAngle < 1e-12) { plot(a); continue; }
        // Spherical interpolation: halfway along 90 degrees both weights are about 0.7071, and the
        // sum is still of unit length.
        const double wa = std::sin((1 - f) * angle) / sinAngle, wb = std::sin(f * angle) / sinAngle;
        plot({wa * a[0] + wb * b[0], wa * a[1] + wb * b[1], wa * a[2] + wb * b[2]});
      }
    }
    if (!line.empty()) plot(DirectionOfLonLat(line.back()[0], line.back()[1]));
  }
  return faces;
}

std::string FaceTileName(int face) {
  // The all-sky pyramid's name of the face at one tile per side, copied out of its shared buffer.
  return TAllSkyImageTextureManager::GetTextureFileName(1, face, 0, 0);
}

}  // namespace continent_outlines
