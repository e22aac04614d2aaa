// Builds the pictures of the deep-sky catalogue in the data folder:
//
//   build_deep_sky_pictures <catalogue text> <stellarium nebulae folder> <data folder>
//
// 1. The object pictures: each picture of Stellarium's nebula textures (textures.json of
//    stellarium-data's nebulae/default, with the four sky corners of each picture) whose file
//    names a Messier, NGC or IC object of the catalogue ("m42.png", "ngc7000.png" or
//    "n7000.png", "ic434.png", with any suffix after the number) is turned onto the extent the sky draws
//    an object picture on: north up, east to the left, centred on the object, as wide and high
//    as the object's size rectangle times 1.5 (each side kept within 1' to 30'). It is written
//    as "Deep Sky Images/<thousands>/<designation>.png", the thousands of the catalogue number
//    naming the sub-folder, its edges faded out. Pictures of objects the catalogue lacks, of
//    no single object, or whose object lies outside the picture are left out and counted, and
//    so are those of Messier objects, which the Messier pictures show.
// 2. "Deep Sky Images/Picture credits.txt": each picture's object, source file, author and
//    licence, as textures.json and the package's copyright file give them.
// 3. The nine icon pictures "Deep Sky Icons/<n>.png" and the per-type pictures
//    "Deep Sky/Type <n>.png": synthetic, drawn here.
//
// The catalogue text is the one build_deep_sky writes: identifier, label field (1 NGC, 2 IC,
// 3 M), magnitude, type index, RA and Dec (J2000 degrees), designation, names and
// cross-identifiers, major and minor axis (arcminutes), position angle (degrees).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/TSphereRect.h"
#include "platform/Image.h"
#include "tools/NebulaTextures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictureSide = 256;  // pixels of the longer side of an object picture
// The outer part of each side over which a picture fades out.
constexpr double kFeather = 0.15;

struct CatalogueObject {
  long number = 0;
  std::string designation;
  TCartesian direction;
  double major = 0, minor = 0, angle = 0;  // radians; 0 none
  bool messier = false;                     // has a Messier number
};

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

double Number(const std::string& text) {
  try {
    return text.empty() ? 0.0 : std::stod(text);
  } catch (...) {
    return 0.0;
  }
}

// The catalogue by designation ("NGC 1976", "IC 434", "M 42" through the cross-identifiers).
std::map<std::string, CatalogueObject> ReadCatalogue(const fs::path& path) {
  std::map<std::string, CatalogueObject> objects;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() < 7) continue;
    CatalogueObject object;
    object.number = long(Number(f[0]));
    object.direction = Direction(Number(f[4]), Number(f[5]));
    object.designation = f[6];
    if (f.size() > 8) object.major = Number(f[8]) * kArcminute;
    if (f.size() > 9) object.minor = Number(f[9]) * kArcminute;
    if (f.size() > 10) object.angle = Number(f[10]) * kRadiansPerDegree;
    const std::string label = f[1];
    const std::string prefix = label == "1" ? "NGC " : label == "2" ? "IC " : "M ";
    // The designation as the program names the picture: prefix, a space, the number.
    object.designation = prefix + std::to_string(object.number);
    object.messier = label == "3";
    std::vector<std::string> messierNames;
    if (f.size() > 7)
      for (std::string name : Split(f[7], ',')) {
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        static const std::regex messier("M ([0-9]+)");
        std::smatch m;
        if (std::regex_match(name, m, messier)) messierNames.push_back("M " + std::to_string(std::stol(m[1])));
      }
    object.messier = object.messier || !messierNames.empty();
    objects.emplace(object.designation, object);
    for (const std::string& name : messierNames) objects.emplace(name, object);
  }
  return objects;
}

// ---- textures.json: the sub-tiles, each an object of the top-level "subTiles" array.
// The extent the sky draws an object picture on (as TCustomObject::GetCustomDSSImageSize).
void PictureExtent(const CatalogueObject& object, double minimum, double& width, double& height) {
  double a = object.major > minimum ? object.major : minimum;
  double b = object.minor > 0 ? object.minor : a;
  if (!(b > minimum)) b = minimum;
  const TSphereRect rect(object.direction, b, a, object.angle);
  double lowPhi = 1e9, highPhi = -1e9, lowTheta = 1e9, highTheta = -1e9;
  for (int k = 0; k < 4; ++k) {
    const TPolar corner(rect.GetCorner(k));
    lowPhi = std::min(lowPhi, corner.phi);
    highPhi = std::max(highPhi, corner.phi);
    lowTheta = std::min(lowTheta, corner.theta);
    highTheta = std::max(highTheta, corner.theta);
  }
  const double delta = TPolar(object.direction).theta;
  width = std::clamp((highPhi - lowPhi) * std::cos(delta) * 1.5, kArcminute, 30 * kArcminute);
  height = std::clamp((highTheta - lowTheta) * 1.5, kArcminute, 30 * kArcminute);
}

// ---- synthetic pictures
struct Canvas {
  int side;
  std::vector<double> light;  // 0..1 per pixel
  explicit Canvas(int s) : side(s), light(std::size_t(s) * s, 0.0) {}
  // A soft shape: f(x, y) gives the light at a point (pixels from the centre), sampled 4x4.
  template <typename F>
  void Paint(F f) {
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        double sum = 0;
        for (int j = 0; j < 4; ++j)
          for (int i = 0; i < 4; ++i)
            sum += f(x + (i + 0.5) / 4 - side / 2.0, y + (j + 0.5) / 4 - side / 2.0);
        double& l = light[std::size_t(y) * side + x];
        l = std::min(1.0, l + sum / 16);
      }
  }
  bool Write(const fs::path& path, double red, double green, double blue) const {
    RGBAImage image;
    image.width = image.height = side;
    image.pixels.resize(std::size_t(side) * side * 4);
    for (std::size_t k = 0; k < light.size(); ++k) {
      const double l = light[k];
      image.pixels[4 * k] = UInt8(std::lround(255 * l * red));
      image.pixels[4 * k + 1] = UInt8(std::lround(255 * l * green));
      image.pixels[4 * k + 2] = UInt8(std::lround(255 * l * blue));
      image.pixels[4 * k + 3] = UInt8(std::lround(255 * l));
    }
    return WritePNG(path.string(), image);
  }
};

auto Disc(double cx, double cy, double r) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= r ? 1.0 : 0.0; };
}
auto Ring(double r, double w) {
  return [=](double x, double y) { return std::fabs(std::hypot(x, y) - r) <= w / 2 ? 1.0 : 0.0; };
}
auto Bar(double x0, double y0, double x1, double y1, double w) {
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    const double u = std::clamp(((x - x0) * dx + (y - y0) * dy) / l2, 0.0, 1.0);
    return std::hypot(x - x0 - u * dx, y - y0 - u * dy) <= w / 2 ? 1.0 : 0.0;
  };
}
auto Glow(double sx, double sy, double turn, double peak) {
  return [=](double x, double y) {
    const double u = x * std::cos(turn) + y * std::sin(turn), v = -x * std::sin(turn) + y * std::cos(turn);
    return peak * std::exp(-(u * u / (2 * sx * sx) + v * v / (2 * sy * sy)));
  };
}

// The eight standard icons in the shapes the sky draws them (unit s = 1.5 pixels), and a
// ninth: a small cross. White: the sky tints them with the marker colour.
bool WriteIcons(const fs::path& folder) {
  fs::create_directories(folder);
  constexpr double s = 1.5, line = 0.9;
  bool ok = true;
  for (int n = 0; n < 9; ++n) {
    Canvas c(16);
    switch (n) {
      case 0:
        c.Paint(Disc(0, 0, s / 2 + 0.3));
        for (double dx : {-2.0, 2.0})
          for (double dy : {-2.0, 2.0}) c.Paint(Disc(dx * s, dy * s, s / 2));
        break;
      case 1: {
        const double ring[8][2] = {{0, -3}, {2, -2}, {3, 0}, {2, 2}, {0, 3}, {-2, 2}, {-3, 0}, {-2, -2}};
        for (auto const& d : ring) c.Paint(Disc(d[0] * s, d[1] * s, s / 2));
        break;
      }
      case 2:
        c.Paint(Disc(0, 0, s));
        c.Paint(Ring(2 * s, line));
        break;
      case 3:
        c.Paint(Bar(-1.75 * s, 0, 1.75 * s, 0, line));
        c.Paint(Bar(0, -1.75 * s, 0, 1.75 * s, line));
        break;
      case 4:
        c.Paint(Ring(1.5 * s, line));
        c.Paint(Bar(-2.5 * s, 0, -4.3 * s, 0, line));
        c.Paint(Bar(2.5 * s, 0, 4.3 * s, 0, line));
        c.Paint(Bar(0, -2.5 * s, 0, -4.3 * s, line));
        c.Paint(Bar(0, 2.5 * s, 0, 4.3 * s, line));
        break;
      case 5: {
        const double h[7][2] = {{-2, 0}, {-1, -1}, {1, -1}, {2, 0}, {1, 1}, {-1, 1}, {-2, 0}};
        for (int k = 0; k < 6; ++k) c.Paint(Bar(h[k][0] * s, h[k][1] * s, h[k + 1][0] * s, h[k + 1][1] * s, line));
        break;
      }
      case 6:
        c.Paint(Bar(-2.5 * s, 0, 2.5 * s, 0, line));
        c.Paint(Bar(0, -2.5 * s, 0, 2.5 * s, line));
        break;
      case 7:
        c.Paint(Disc(0, 0, s / 2 + 0.2));
        break;
      default:
        c.Paint(Bar(-1.5 * s, -1.5 * s, 1.5 * s, 1.5 * s, line));
        c.Paint(Bar(-1.5 * s, 1.5 * s, 1.5 * s, -1.5 * s, line));
        break;
    }
    ok = c.Write(folder / (std::to_string(n) + ".png"), 1, 1, 1) && ok;
  }
  return ok;
}

// The pictures of the catalogue's types (index: Galaxy, Open Cluster, Globular Cluster,
// Diffuse Nebula, Planetary Nebula, Supernova Remnant, Asterism, Galaxy Cluster), soft
// shapes in the type's colour; the star-like types and unclassified objects have none.
bool WriteTypePictures(const fs::path& folder) {
  fs::create_directories(folder);
  struct Kind {
    double red, green, blue;
  } const colours[8] = {{1.0, 0.8, 0.7}, {1.0, 1.0, 0.75}, {1.0, 0.9, 0.65}, {0.7, 1.0, 0.8},
                        {0.7, 0.95, 1.0}, {0.95, 0.75, 1.0}, {0.9, 0.9, 0.9}, {1.0, 0.75, 0.85}};
  bool ok = true;
  for (int n = 0; n < 8; ++n) {
    Canvas c(24);
    switch (n) {
      case 0:  // a galaxy: an elongated glow with a bright core
        c.Paint(Glow(5.5, 2.2, 0.5, 0.75));
        c.Paint(Glow(1.3, 1.0, 0.5, 0.6));
        break;
      case 1: {  // an open cluster: scattered stars
        const double stars[9][3] = {{-6, -3, 1.1}, {-2, -7, 0.9}, {3, -5, 1.2}, {7, -1, 0.9}, {4, 4, 1.0},
                                    {-1, 7, 0.8},  {-6, 4, 1.0},  {0, 0, 1.3}, {-3, 1, 0.8}};
        for (auto const& st : stars)
          c.Paint([&](double x, double y) { return Glow(st[2] * 0.7, st[2] * 0.7, 0, 1.0)(x - st[0], y - st[1]); });
        break;
      }
      case 2:  // a globular cluster: a bright, concentrated ball
        c.Paint(Glow(3.5, 3.5, 0, 0.8));
        c.Paint(Glow(1.5, 1.5, 0, 0.6));
        break;
      case 3:  // a diffuse nebula: uneven cloud
        c.Paint(Glow(6.0, 3.5, 0.3, 0.45));
        c.Paint([](double x, double y) { return Glow(3.0, 2.5, 1.0, 0.35)(x - 3, y + 2); });
        c.Paint([](double x, double y) { return Glow(2.5, 3.0, 0.0, 0.3)(x + 4, y - 3); });
        break;
      case 4:  // a planetary nebula: a ring and its central star
        c.Paint([](double x, double y) { return 0.8 * std::exp(-std::pow(std::hypot(x, y) - 5.0, 2) / 3.0); });
        c.Paint(Glow(0.6, 0.6, 0, 1.0));
        break;
      case 5:  // a supernova remnant: a broken filament shell
        c.Paint([](double x, double y) {
          const double a = std::atan2(y, x);
          return (0.5 + 0.5 * std::sin(3 * a)) * 0.8 * std::exp(-std::pow(std::hypot(x, y) - 8.0, 2) / 2.0);
        });
        break;
      case 6: {  // an asterism: a few bright stars in a line
        for (double k : {-6.0, -1.5, 3.0, 7.0})
          c.Paint([k](double x, double y) { return Glow(0.9, 0.9, 0, 1.0)(x - k, y - 0.4 * k); });
        break;
      }
      default: {  // a galaxy cluster: small glows
        const double g[5][2] = {{-5, -4}, {4, -5}, {0, 1}, {-4, 6}, {6, 4}};
        for (auto const& p : g)
          c.Paint([&](double x, double y) { return Glow(1.8, 1.0, p[0] * 0.2, 0.8)(x - p[0], y - p[1]); });
        break;
      }
    }
    ok = c.Write(folder / ("Type " + std::to_string(n) + ".png"), colours[n].red, colours[n].green, colours[n].blue) &&
         ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_deep_sky_pictures <catalogue text> <stellarium nebulae folder> <data folder>\n");
    return 2;
  }
  const std::map<std::string, CatalogueObject> catalogue = ReadCatalogue(argv[1]);
  const fs::path nebulae = argv[2], data = argv[3];
  if (catalogue.empty()) {
    std::fprintf(stderr, "build_deep_sky_pictures: no objects in %s\n", argv[1]);
    return 1;
  }
  const std::vector<Tile> tiles = ReadTiles(nebulae / "textures.json");
  if (tiles.empty()) {
    std::fprintf(stderr, "build_deep_sky_pictures: no pictures in %s\n", (nebulae / "textures.json").c_str());
    return 1;
  }
  const fs::path images = data / "Deep Sky Images";
  fs::create_directories(images);
  // The pictures of an earlier build go: an object left out now must not keep its old one.
  for (const fs::directory_entry& entry : fs::directory_iterator(images)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && !name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
      for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
        if (file.is_regular_file() && file.path().extension() == ".png") fs::remove(file.path());
  }
  std::ofstream credits(images / "Picture credits.txt");
  credits << "# The object pictures of this folder: Stellarium's nebula textures (stellarium-data 0.22.2-1,\n"
          << "# nebulae/default), turned onto each object's picture extent. Object, source file, author,\n"
          << "# licence as the package's copyright file gives it, and the author's page when given.\n";

  static const std::regex named("(m|ngc|n|ic)([0-9]+)([^0-9].*)?\\.png", std::regex::icase);
  long kept = 0, notInCatalogue = 0, notAnObject = 0, unusable = 0, outside = 0, again = 0, messier = 0;
  std::map<std::string, bool> done;
  for (const Tile& tile : tiles) {
    std::smatch m;
    if (!std::regex_match(tile.file, m, named)) {
      ++notAnObject;
      continue;
    }
    std::string kind = m[1];
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (kind == "N") kind = "NGC";
    const std::string key = kind + " " + std::to_string(std::stol(m[2]));
    const auto found = catalogue.find(key);
    if (found == catalogue.end()) {
      ++notInCatalogue;
      continue;
    }
    const CatalogueObject& object = found->second;
    if (done.count(object.designation)) {
      ++again;
      continue;
    }
    // The Messier pictures show these objects whole: a second, smaller picture of the same
    // object would lie stacked on theirs.
    if (object.messier) {
      ++messier;
      continue;
    }
    RGBAImage source;
    // The picture's file is a plain name of the nebulae folder.
    if (!tile.usable || tile.file.find('/') != std::string::npos ||
        !ReadPNG((nebulae / tile.file).string(), source) || source.width < 2 || source.height < 2) {
      ++unusable;
      continue;
    }
    const Plane plane(object.direction);
    std::array<PlanePoint, 4> quad;
    bool mapped = true;
    for (int k = 0; k < 4; ++k)
      mapped = plane.Map(tile.corners[std::size_t(k)], quad[std::size_t(k)].x, quad[std::size_t(k)].y) && mapped;
    double s = 0, t = 0;
    if (!mapped || !InverseBilinear(quad, PlanePoint{0, 0}, s, t) || s < 0 || s > 1 || t < 0 || t > 1) {
      ++outside;
      continue;
    }
    double width = 0, height = 0;
    PictureExtent(object, 1.0 * kArcminute, width, height);
    const TSphereRect rect(object.direction, width, height, 0.0);
    // The drawn picture: top-left corner 0 (north-east), top-right 1, bottom-left 2,
    // bottom-right 3, straight between them on the screen.
    std::array<PlanePoint, 4> target;
    for (int k = 0; k < 4; ++k) plane.Map(rect.GetCorner(k), target[std::size_t(k)].x, target[std::size_t(k)].y);
    const std::array<PlanePoint, 4> drawn = {target[0], target[1], target[3], target[2]};
    const int w = width >= height ? kPictureSide : std::max(8, int(std::lround(kPictureSide * width / height)));
    const int h = height >= width ? kPictureSide : std::max(8, int(std::lround(kPictureSide * height / width)));
    RGBAImage picture;
    picture.width = w;
    picture.height = h;
    picture.pixels.assign(std::size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // (u, v) across and down the drawn picture; v down means t of the quad upward.
        const PlanePoint p = Bilinear(drawn, (x + 0.5) / w, (y + 0.5) / h);
        double ss = 0, tt = 0;
        if (!InverseBilinear(quad, p, ss, tt) || ss < 0 || ss > 1 || tt < 0 || tt > 1) continue;
        double rgba[4];
        Sample(source, ss * source.width, (1 - tt) * source.height, rgba);
        UInt8* out = &picture.pixels[(std::size_t(y) * w + x) * 4];
        for (int c = 0; c < 4; ++c) out[c] = UInt8(std::clamp(std::lround(rgba[c]), 0L, 255L));
      }
    FeatherEdges(picture, kFeather);
    const fs::path folder = images / std::to_string(object.number / 1000 * 1000);
    fs::create_directories(folder);
    if (!WritePNG((folder / (object.designation + ".png")).string(), picture)) {
      std::fprintf(stderr, "build_deep_sky_pictures: cannot write the picture of %s\n", object.designation.c_str());
      return 1;
    }
    done[object.designation] = true;
    ++kept;
    credits << object.designation << '\t' << tile.file << '\t' << (tile.author.empty() ? "Stellarium's authors" : tile.author)
            << '\t' << Licence(tile.author) << '\t' << tile.infoUrl << '\n';
  }
  if (!credits) {
    std::fprintf(stderr, "build_deep_sky_pictures: cannot write the picture credits\n");
    return 1;
  }
  if (!WriteIcons(data / "Deep Sky Icons") || !WriteTypePictures(data / "Deep Sky")) {
    std::fprintf(stderr, "build_deep_sky_pictures: cannot write the icon and type pictures\n");
    return 1;
  }
  std::printf(
      "build_deep_sky_pictures: %ld object pictures kept; left out: %ld of objects the catalogue lacks, %ld of no "
      "Messier, NGC or IC object, %ld unreadable or not of four plain corners, %ld with the object outside, %ld "
      "second pictures of an object, %ld of Messier objects (the Messier pictures show them)\n",
      kept, notInCatalogue, notAnObject, unusable, outside, again, messier);
  return 0;
}
