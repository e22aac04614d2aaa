// Builds the scenery folder (string list 10068 item 2):
//   build_sceneries <landscapes folder of stellarium-data> <scenery folder>
// Geneva.txt: the polygonal horizon of landscapes/geneva/horizon_Geneve.txt (Patrick
// Chevalley's horizon of Geneva, azimuth from the north through the east and altitude in
// degrees, joined by straight lines) as one smooth skyline profile at 12 km, sampled every
// half degree, each height d·tan(altitude) in metres above the observer; azimuths turned to
// this program's, which grow from the north towards the west. Its colours are those of the
// landscape's ground_color, a fifth as bright at night. A few trees, a house and a cloud
// stand in it: synthetic silhouettes drawn here (Oak.png, Poplar.png, House.png, Cloud.png).
// Default.txt: the empty default scenery of landscapes/zero (the mathematical horizon): the
// far horizon alone, in zero's ground colour.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGenevaDistance = 12000.0;  // metres
constexpr double kSampleStep = 0.5;          // degrees: above the reader's 0.33 merge distance
constexpr double kDegree = 0.017453292519943295;

struct Vertex {
  double azimuth, altitude;  // degrees, the source's azimuth (north through east)
};

bool ReadPolygon(const fs::path& path, std::vector<Vertex>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream fields(line);
    Vertex v{};
    if (fields >> v.azimuth >> v.altitude) out.push_back(v);
  }
  std::stable_sort(out.begin(), out.end(), [](const Vertex& a, const Vertex& b) { return a.azimuth < b.azimuth; });
  return !out.empty();
}

// The polygon's altitude at a source azimuth: straight lines between the vertices, closed
// across the north.
double Altitude(const std::vector<Vertex>& polygon, double azimuth) {
  azimuth = std::fmod(std::fmod(azimuth, 360.0) + 360.0, 360.0);
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& a = polygon[i];
    Vertex b = i + 1 < polygon.size() ? polygon[i + 1] : polygon.front();
    if (i + 1 == polygon.size()) b.azimuth += 360.0;
    double x = azimuth;
    if (i + 1 == polygon.size() && x < a.azimuth) x += 360.0;
    if (x >= a.azimuth && x <= b.azimuth)
      return b.azimuth > a.azimuth ? a.altitude + (b.altitude - a.altitude) * (x - a.azimuth) / (b.azimuth - a.azimuth)
                                   : b.altitude;
  }
  // Before the first vertex: the closing line from the last.
  const Vertex& last = polygon.back();
  const Vertex& first = polygon.front();
  const double span = first.azimuth + 360.0 - last.azimuth;
  return span > 0.0 ? last.altitude + (first.altitude - last.altitude) * (azimuth + 360.0 - last.azimuth) / span
                    : first.altitude;
}

// "r, g, b" of a colour given as fractions.
std::string Colour(double r, double g, double b, double scale = 1.0) {
  const auto c = [&](double f) { return std::to_string(std::lround(std::clamp(f * scale, 0.0, 1.0) * 65535.0)); };
  return c(r) + ", " + c(g) + ", " + c(b);
}

bool ReadGroundColour(const fs::path& ini, double rgb[3]) {
  std::ifstream in(ini);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("ground_color", 0) != 0) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string values = line.substr(equals + 1);
    std::replace(values.begin(), values.end(), ',', ' ');
    std::istringstream fields(values);
    if (fields >> rgb[0] >> rgb[1] >> rgb[2]) return true;
  }
  return false;
}

bool WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\r';
  return bool(out);
}

// ---- synthetic silhouettes (straight alpha; the pixel's coverage antialiases the edge)

struct Canvas {
  RGBAImage image;
  Canvas(int width, int height) {
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * height * 4, 0);
  }
  template <class Shape>
  void Paint(Shape coverage, UInt8 r, UInt8 g, UInt8 b) {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const double a = std::clamp(coverage(x + 0.5, y + 0.5), 0.0, 1.0);
        if (a <= 0.0) continue;
        UInt8* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
        const double keep = 1.0 - a;
        p[0] = UInt8(std::lround(p[0] * keep + r * a));
        p[1] = UInt8(std::lround(p[1] * keep + g * a));
        p[2] = UInt8(std::lround(p[2] * keep + b * a));
        p[3] = UInt8(std::lround(std::max<double>(p[3], a * 255.0)));
      }
  }
};

double Disc(double x, double y, double cx, double cy, double rx, double ry) {
  const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
  return (1.0 - d) * std::min(rx, ry) + 0.5;
}

double Box(double x, double y, double left, double top, double right, double bottom) {
  return std::min({x - left, right - x, y - top, bottom - y}) + 0.5;
}

// Leaves: a lumpy crown of discs, a little lighter at the top left.
void Crown(Canvas& c, double cx, double cy, double rx, double ry, unsigned seed) {
  for (int k = 0; k < 9; ++k) {
    const double a = k * 2.399963 + seed;  // the golden angle spreads the lumps
    const double d = (k == 0 ? 0.0 : 0.55);
    const double lx = cx + std::cos(a) * rx * d, ly = cy + std::sin(a) * ry * d;
    const UInt8 shade = UInt8(50 + (k * 37 + seed * 11) % 30);
    c.Paint([&](double x, double y) { return Disc(x, y, lx, ly, rx * 0.5, ry * 0.5); }, 20, shade, 18);
  }
}

Canvas Oak() {
  Canvas c(128, 128);
  c.Paint([](double x, double y) { return Box(x, y, 58, 70, 70, 128); }, 45, 32, 22);
  Crown(c, 64, 52, 56, 46, 3);
  return c;
}

Canvas Poplar() {
  Canvas c(64, 192);
  c.Paint([](double x, double y) { return Box(x, y, 28, 150, 36, 192); }, 50, 36, 24);
  c.Paint([](double x, double y) { return Disc(x, y, 32, 84, 26, 80); }, 28, 64, 24);
  return c;
}

Canvas House() {
  Canvas c(192, 128);
  c.Paint([](double x, double y) { return Box(x, y, 24, 56, 168, 128); }, 150, 135, 115);
  // The roof: a triangle over the walls.
  c.Paint([](double x, double y) { return std::min(y - (60 - (96 - std::fabs(x - 96)) * 0.5), 60 - y) + 0.5; }, 120,
          40, 30);
  c.Paint([](double x, double y) { return Box(x, y, 50, 76, 78, 100); }, 230, 200, 110);
  c.Paint([](double x, double y) { return Box(x, y, 114, 76, 142, 100); }, 230, 200, 110);
  c.Paint([](double x, double y) { return Box(x, y, 84, 92, 108, 128); }, 70, 45, 30);
  return c;
}

Canvas Cloud() {
  Canvas c(256, 128);
  const double lumps[][4] = {{70, 80, 50, 34}, {128, 64, 64, 46}, {186, 80, 52, 34}, {110, 92, 80, 30}};
  for (const auto& l : lumps) c.Paint([&](double x, double y) { return Disc(x, y, l[0], l[1], l[2], l[3]) / 12.0; },
                                      235, 235, 240);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_sceneries <landscapes folder> <scenery folder>\n");
    return 2;
  }
  const fs::path landscapes = argv[1];
  const fs::path out = argv[2];
  std::error_code error;
  fs::create_directories(out, error);

  std::vector<Vertex> polygon;
  if (!ReadPolygon(landscapes / "geneva" / "horizon_Geneve.txt", polygon)) {
    std::fprintf(stderr, "build_sceneries: no horizon in %s\n", (landscapes / "geneva").c_str());
    return 1;
  }
  double ground[3] = {0.15, 0.45, 0.45};
  ReadGroundColour(landscapes / "geneva" / "landscape.ini", ground);
  std::vector<std::string> geneva = {"Corvantis scenery", ""};
  geneva.push_back("Far Horizon : " + Colour(ground[0], ground[1], ground[2]) + " : " +
                   Colour(ground[0], ground[1], ground[2], 0.2) + " : ");
  geneva.insert(geneva.end(), {"", "", "", ""});
  char number[64];
  std::snprintf(number, sizeof number, "%.0f", kGenevaDistance);
  geneva.push_back("Profile : " + Colour(ground[0], ground[1], ground[2]) + " : " +
                   Colour(ground[0], ground[1], ground[2], 0.2) + " : " + number + " : true");
  for (double azimuth = 0.0; azimuth < 360.0; azimuth += kSampleStep) {
    // This program's azimuth grows towards the west: the source's is 360 less it.
    const double altitude = Altitude(polygon, 360.0 - azimuth);
    std::snprintf(number, sizeof number, "Point : %.1f, %.3f", azimuth, kGenevaDistance * std::tan(altitude * kDegree));
    geneva.push_back(number);
  }
  geneva.insert(geneva.end(), {"", ""});
  // Trees and a house near the observer (shadows), the Salève behind them; a cloud.
  geneva.insert(geneva.end(), {"Picture : Poplar.png, 222, 150, 24, 0, 1", "Picture : Oak.png, 236, 80, 11, 0, 1",
                               "Picture : House.png, 250, 200, 9, 0, 1", "Picture : Oak.png, 300, 120, 12, 0, 1",
                               "Picture : Cloud.png, 215, 4000, 500, 1200, 2"});
  if (!WriteLines(out / "Geneva.txt", geneva)) return 1;

  double zero[3] = {0.15, 0.45, 0.05};
  if (!fs::exists(landscapes / "zero" / "zero_horizon.txt")) {
    std::fprintf(stderr, "build_sceneries: no zero horizon in %s\n", (landscapes / "zero").c_str());
    return 1;
  }
  ReadGroundColour(landscapes / "zero" / "landscape.ini", zero);
  if (!WriteLines(out / "Default.txt", {"Corvantis scenery", "",
                                        "Far Horizon : " + Colour(zero[0], zero[1], zero[2]) + " : " +
                                            Colour(zero[0], zero[1], zero[2], 0.2) + " : "}))
    return 1;

  const struct {
    const char* name;
    Canvas canvas;
  } pictures[] = {{"Oak.png", Oak()}, {"Poplar.png", Poplar()}, {"House.png", House()}, {"Cloud.png", Cloud()}};
  for (const auto& picture : pictures) {
    std::string why;
    if (!WritePNG((out / picture.name).string(), picture.canvas.image, &why)) {
      std::fprintf(stderr, "build_sceneries: %s: %s\n", picture.name, why.c_str());
      return 1;
    }
  }
  return 0;
}
