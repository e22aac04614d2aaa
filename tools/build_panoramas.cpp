// Builds the horizon panoramas of the data folder from the landscapes of the stellarium-data
// package: for each landscape, one band image (PNG) and its panorama description (a value
// list with the keys of string list 10161).
//
//   build_panoramas <landscapes folder> <output folder> <landscape>...
//   build_panoramas --light-dome <output folder>
//   build_panoramas --clouds <output folder>
//   build_panoramas --grass <pictures folder> <panoramas folder>
//
// The second form writes the light dome that the glows of distant towns are drawn with: a
// synthetic picture (no real source exists), an orange glow over 90 degrees of the horizon,
// brightest at its foot and in its middle, fading up to 30 degrees. The --clouds form writes
// the cloud panoramas the daylight sky can show: synthetic cloud decks of value noise (no
// packaged cloud photographs exist), from the horizon up to 50 degrees.
//
// The third form writes the animated grass: its two pictures (synthetic, no real source
// exists), a tileable ground of earth and short grass and a sheet of grass blades cut out by
// their alpha, and the description of the grass panorama (animated, no photograph).
//
// Two kinds of landscape are read. An "old_style" landscape is a ring of side images, each
// covering 360 / (nbside x nb_decor_repeat) degrees, stitched left to right into one band.
// Its images stand on a cylinder round the observer, and how their rows climb it is the
// landscape's own description (decor_angle_shift, decor_alt_angle, tan_mode, calibrated, and
// the part of each image its side uses): see SideRows. A "spherical" landscape is one
// equirectangular image from maptex_top down to maptex_bottom degrees (90 and -90 by
// default): its horizon band, 45 degrees tall, is cut out of it. The program draws every
// band linear in altitude, so each is resampled that way, to power-of-two sides (the
// program dices it into square tiles) no wider than 4096 pixels.
//
// Orientation: in both kinds the left edge of the image lies at the bearing 90 degrees plus
// the landscape's rotation (angle_rotatez, decor_angle_rotatez), and bearings grow to the
// right (north, east, south, west). The description places the band's centre at the
// longitude of the local horizon frame, which grows from the north towards the west.
// Panoramas of other bodies are named after the body, which picks them for its horizon.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TTexture.h"

namespace {

constexpr SInt16 kPanoramaKeys = 10161;
constexpr int kMaxWidth = 4096;

using Ini = std::map<std::string, std::string>;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// "section/key" = value, comments (';', '#') dropped.
Ini ReadIni(const std::string& path) {
  Ini ini;
  std::ifstream in(path);
  std::string line, section;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    ini[section + "/" + Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return ini;
}

double Number(const Ini& ini, const std::string& key, double fallback) {
  const auto it = ini.find(key);
  return it == ini.end() || it->second.empty() ? fallback : std::stod(it->second);
}

struct Image {
  int width = 0, height = 0;
  std::vector<UInt8> bgra;  // top row first
  const UInt8* At(int x, int y) const { return &bgra[(size_t(y) * width + x) * 4]; }
};

bool Load(const std::string& path, Image& out) {
  TTexture texture;
  LFile file(path);
  texture.SetImageFile(file);
  if (!texture.Load(false) || texture.fImageBuffer == nullptr) return false;
  out.width = texture.fWidth;
  out.height = texture.fHeight;
  out.bgra.assign(texture.fImageBuffer.get(), texture.fImageBuffer.get() + size_t(out.width) * out.height * 4);
  return true;
}

bool Save(const std::string& path, const Image& image) {
  TTexture texture;
  texture.fWidth = image.width;
  texture.fHeight = image.height;
  texture.fImageBufferSize = UInt32(image.bgra.size());
  texture.fImageBuffer.reset(new UInt8[image.bgra.size()]);
  std::copy(image.bgra.begin(), image.bgra.end(), texture.fImageBuffer.get());
  texture.fFlags |= TTexture::kTextureImageRead;
  LFile file(path);
  return texture.Save(file);
}

// Bilinear sample at (u, v), 0..1 across and down; outside the image: transparent.
void Sample(const Image& image, double u, double v, UInt8* out) {
  if (v < 0.0 || v > 1.0) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  const double x = std::clamp(u * image.width - 0.5, 0.0, image.width - 1.0);
  const double y = std::clamp(v * image.height - 0.5, 0.0, image.height - 1.0);
  const int x0 = int(x), y0 = int(y);
  const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
  const double fx = x - x0, fy = y - y0;
  for (int c = 0; c < 4; ++c) {
    const double top = image.At(x0, y0)[c] * (1 - fx) + image.At(x1, y0)[c] * fx;
    const double bottom = image.At(x0, y1)[c] * (1 - fx) + image.At(x1, y1)[c] * fx;
    out[c] = UInt8(std::lround(top * (1 - fy) + bottom * fy));
  }
}

int PowerOfTwoAtMost(int n) {
  int p = 1;
  while (p * 2 <= n) p *= 2;
  return p;
}

int NearestPowerOfTwo(double n) {
  int p = 1;
  while (p * 2 <= n) p *= 2;
  return (n - p) > (2 * p - n) ? 2 * p : p;
}

struct Band {
  Image image;
  double top = 0.0, bottom = 0.0;  // degrees of altitude
  double rotation = 0.0;           // degrees: the left edge lies at bearing 90 + rotation
};

// The source sides (or the whole map) become a band of width x height pixels: column u of
// the band samples through `source(u, v, pixel)`.
template <class Source>
Image Resample(int width, int height, Source source) {
  Image band;
  band.width = width;
  band.height = height;
  band.bgra.resize(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) source((x + 0.5) / width, (y + 0.5) / height, &band.bgra[(size_t(y) * width + x) * 4]);
  return band;
}

// Where the rows of an old-style side lie. The side's image stands on a cylinder of radius
// 1 round the observer, its used part (the side's texture rectangle, t growing upwards from
// the image's bottom) running up the cylinder from height z0 to z0 + dz: a row at height z is
// seen at the altitude atan(z). The landscape says how z0 and dz follow from its angles:
//   tan_mode            z0 = tan(shift), dz = tan(alt)          (a cylindrical photograph)
//   neither             z0 = sin(shift), dz = sin(alt)          (the format's first reading)
//   calibrated          the rows are linear in altitude, from shift to shift + alt
//   calibrated tan_mode z0 = tan(shift), dz = tan(shift + alt) - z0
// These are the readings other planetariums give the same files (Stellarium's old-style
// landscapes), so the skyline stands where the photograph shows it.
struct SideRows {
  double shift = 0.0, alt = 0.0;  // degrees
  bool tanMode = false, calibrated = false;

  static double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
  static double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
  double HeightAt(double f) const {  // f: 0 at the used part's foot, 1 at its top
    if (calibrated && !tanMode) return std::tan(Radians(shift + f * alt));
    if (calibrated) return std::tan(Radians(shift)) + f * (std::tan(Radians(shift + alt)) - std::tan(Radians(shift)));
    if (tanMode) return std::tan(Radians(shift)) + f * std::tan(Radians(alt));
    return std::sin(Radians(shift)) + f * std::sin(Radians(alt));
  }
  double AltitudeAt(double f) const { return Degrees(std::atan(HeightAt(f))); }
  // The fraction of the used part seen at this altitude (degrees); outside 0..1 off it.
  double FractionAt(double altitude) const {
    if (calibrated && !tanMode) return (altitude - shift) / alt;
    const double bottom = HeightAt(0.0), top = HeightAt(1.0);
    return (std::tan(Radians(altitude)) - bottom) / (top - bottom);
  }
};

// "texN:left:bottom:right:top": the image and the part of it a side shows, as fractions of
// its width and of its height from the bottom.
struct Side {
  int image = -1;
  double left = 0.0, bottom = 0.0, right = 1.0, top = 1.0;
};

bool ReadSide(const std::string& text, Side& side) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t colon; (colon = text.find(':', from)) != std::string::npos; from = colon + 1)
    fields.push_back(text.substr(from, colon - from));
  fields.push_back(text.substr(from));
  if (fields.size() != 5 || fields[0].compare(0, 3, "tex") != 0) return false;
  try {
    side.image = std::stoi(fields[0].substr(3));
    side.left = std::stod(fields[1]);
    side.bottom = std::stod(fields[2]);
    side.right = std::stod(fields[3]);
    side.top = std::stod(fields[4]);
  } catch (const std::exception&) {
    return false;
  }
  return side.image >= 0 && side.top != side.bottom;
}

bool IniTrue(const Ini& ini, const std::string& key) {
  const auto it = ini.find(key);
  if (it == ini.end()) return false;
  std::string v = it->second;
  for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
  return v == "true" || v == "1" || v == "yes";
}

bool OldStyle(const std::string& folder, const Ini& ini, Band& band) {
  const int sides = int(Number(ini, "landscape/nbside", 0));
  const int repeats = std::max(1, int(Number(ini, "landscape/nb_decor_repeat", 1)));
  const int textures = int(Number(ini, "landscape/nbsidetex", 0));
  if (sides < 1 || textures < 1) return false;
  std::vector<Image> images(textures);
  std::vector<Side> ring(sides);
  int total = 0;
  for (int i = 0; i < sides; ++i) {
    const auto side = ini.find("landscape/side" + std::to_string(i));
    if (side == ini.end() || !ReadSide(side->second, ring[i]) || ring[i].image >= textures) return false;
    Image& image = images[ring[i].image];
    if (image.width == 0) {
      const auto file = ini.find("landscape/tex" + std::to_string(ring[i].image));
      if (file == ini.end() || !Load(folder + "/" + file->second, image)) return false;
    }
    total += int(std::lround(image.width * std::fabs(ring[i].right - ring[i].left)));
  }
  SideRows rows;
  rows.shift = Number(ini, "landscape/decor_angle_shift", 0.0);
  rows.alt = Number(ini, "landscape/decor_alt_angle", 0.0);
  rows.tanMode = IniTrue(ini, "landscape/tan_mode");
  rows.calibrated = IniTrue(ini, "landscape/calibrated");
  if (rows.alt <= 0.0) return false;
  band.bottom = rows.AltitudeAt(0.0);
  band.top = rows.AltitudeAt(1.0);
  band.rotation = Number(ini, "landscape/decor_angle_rotatez", 0.0);
  const int width = std::min(PowerOfTwoAtMost(total * repeats), kMaxWidth);
  const int height = std::max(1, std::min(NearestPowerOfTwo(width * (band.top - band.bottom) / 360.0), width));
  band.image = Resample(width, height, [&](double u, double v, UInt8* out) {
    const double s = std::fmod(u * sides * repeats, double(sides));
    const int i = std::min(int(s), sides - 1);
    const Side& side = ring[i];
    const double f = rows.FractionAt(band.top - v * (band.top - band.bottom));
    const double t = side.bottom + f * (side.top - side.bottom);  // from the image's bottom
    if (f < 0.0 || f > 1.0) {
      out[0] = out[1] = out[2] = out[3] = 0;
      return;
    }
    Sample(images[side.image], side.left + (s - i) * (side.right - side.left), 1.0 - t, out);
  });
  return true;
}

bool Spherical(const std::string& folder, const Ini& ini, Band& band) {
  const auto file = ini.find("landscape/maptex");
  Image map;
  if (file == ini.end() || !Load(folder + "/" + file->second, map)) return false;
  const double mapTop = Number(ini, "landscape/maptex_top", 90.0);
  const double mapBottom = Number(ini, "landscape/maptex_bottom", -90.0);
  // A band of 45 degrees: from the map's top edge when it is cropped near the horizon, else
  // centred on the horizon.
  band.top = mapTop < 45.0 ? mapTop : 22.5;
  band.bottom = band.top - 45.0;
  band.rotation = Number(ini, "landscape/angle_rotatez", 0.0);
  const int width = std::min(PowerOfTwoAtMost(map.width), kMaxWidth);
  band.image = Resample(width, width / 8, [&](double u, double v, UInt8* out) {
    const double altitude = band.top - v * (band.top - band.bottom);
    Sample(map, u, (mapTop - altitude) / (mapTop - mapBottom), out);
  });
  return true;
}

void Put(TValueList& list, SInt16 key, const std::string& value) { list.Set(LStr255(kPanoramaKeys, key), value, true); }

std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

}  // namespace

// The light dome: a gaussian across (sigma a sixth of the width) times a fall with height.
int WriteLightDome(const std::string& output) {
  std::error_code error;
  std::filesystem::create_directories(output, error);
  Image dome;
  dome.width = 512;
  dome.height = 128;
  dome.bgra.resize(size_t(dome.width) * dome.height * 4);
  for (int y = 0; y < dome.height; ++y)
    for (int x = 0; x < dome.width; ++x) {
      const double u = (x + 0.5) / dome.width - 0.5, up = 1.0 - (y + 0.5) / dome.height;
      const double g = std::exp(-u * u / (2.0 * (1.0 / 6.0) * (1.0 / 6.0))) * std::pow(1.0 - up, 3.0);
      UInt8* p = &dome.bgra[(size_t(y) * dome.width + x) * 4];
      p[0] = UInt8(std::lround(90.0 * g));   // blue
      p[1] = UInt8(std::lround(170.0 * g));  // green
      p[2] = UInt8(std::lround(255.0 * g));  // red
      p[3] = UInt8(std::lround(255.0 * g));
    }
  const std::string name = "Light Dome";
  if (!Save(output + "/" + name + ".png", dome)) return 1;
  TValueList description(static_cast<unsigned char>(0), 1L);
  Put(description, 1, name + ".png");
  Put(description, 10, name);
  Put(description, 3, Fixed(15.0));
  Put(description, 6, Fixed(90.0));
  Put(description, 7, Fixed(30.0));
  Put(description, 9, "3");  // added to the sky
  Put(description, 12, Fixed(20.0));
  Put(description, 13, Fixed(30.0));
  description.WriteToFile(LFile(output + "/" + name + ".txt"));
  std::printf("build_panoramas: %s: %d x %d, synthetic\n", name.c_str(), dome.width, dome.height);
  return 0;
}

// A value in 0..1 from a lattice point, the same for (x mod period, y mod period).
double Lattice(int x, int y, int period, unsigned seed) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Smooth value noise that tiles over `period` lattice cells.
double TiledNoise(double x, double y, int period, unsigned seed) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3.0 - 2.0 * fx), sy = fy * fy * (3.0 - 2.0 * fy);
  const double a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
  const double c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

void PutPixel(Image& image, int x, int y, double r, double g, double b, double a) {
  UInt8* p = &image.bgra[(size_t(y) * image.width + x) * 4];
  p[0] = UInt8(std::lround(std::clamp(b, 0.0, 1.0) * 255.0));
  p[1] = UInt8(std::lround(std::clamp(g, 0.0, 1.0) * 255.0));
  p[2] = UInt8(std::lround(std::clamp(r, 0.0, 1.0) * 255.0));
  p[3] = UInt8(std::lround(std::clamp(a, 0.0, 1.0) * 255.0));
}

// The ground: dark earth under a mat of short grass, tileable, opaque.
Image GrassGround() {
  Image ground;
  ground.width = ground.height = 256;
  ground.bgra.resize(size_t(ground.width) * ground.height * 4);
  for (int y = 0; y < ground.height; ++y)
    for (int x = 0; x < ground.width; ++x) {
      double n = 0.0, amplitude = 0.5;
      for (int octave = 0, cells = 8; octave < 4; ++octave, cells *= 2, amplitude *= 0.5)
        n += amplitude * TiledNoise(x * cells / 256.0, y * cells / 256.0, cells, 7u + unsigned(octave));
      const double fine = Lattice(x, y, 256, 99u);
      const double grass = std::clamp((n - 0.35) * 2.0, 0.0, 1.0);
      const double light = 0.75 + 0.35 * fine;
      PutPixel(ground, x, y, (0.20 * (1.0 - grass) + 0.16 * grass) * light,
               (0.15 * (1.0 - grass) + 0.36 * grass) * light, (0.08 * (1.0 - grass) + 0.07 * grass) * light, 1.0);
    }
  return ground;
}

// The blades: seven tapering blades rooted along the bottom row, leaning a little; alpha
// 255 on a blade and 0 between them (the pixel buffer keeps alpha above 0.99 only).
Image GrassBlades() {
  Image blades;
  blades.width = 256;
  blades.height = 128;
  blades.bgra.assign(size_t(blades.width) * blades.height * 4, 0);
  struct Blade {
    double root, lean, width, height, shade;
  };
  constexpr Blade kBlades[] = {{0.08, 0.05, 0.060, 0.85, 0.95}, {0.22, -0.08, 0.070, 1.00, 0.80},
                               {0.36, 0.10, 0.055, 0.70, 1.00}, {0.50, -0.04, 0.075, 0.95, 0.85},
                               {0.64, 0.07, 0.060, 0.80, 0.90}, {0.78, -0.10, 0.065, 0.98, 0.75},
                               {0.92, 0.03, 0.055, 0.75, 1.00}};
  for (int y = 0; y < blades.height; ++y)
    for (int x = 0; x < blades.width; ++x) {
      const double u = (x + 0.5) / blades.width, up = 1.0 - (y + 0.5) / blades.height;  // 0 root, 1 top
      for (const Blade& b : kBlades) {
        if (up > b.height) continue;
        const double along = up / b.height;
        // The blade bends as it rises: its middle line moves by lean times the square of
        // the height; its width narrows to a point.
        const double centre = b.root + b.lean * along * along;
        const double half = 0.5 * b.width * (1.0 - along);
        if (std::fabs(u - centre) > half) continue;
        const double edge = std::fabs(u - centre) / std::max(half, 1e-6);
        const double shade = b.shade * (0.55 + 0.45 * along) * (1.0 - 0.25 * edge);
        PutPixel(blades, x, y, 0.22 * shade, 0.55 * shade, 0.12 * shade, 1.0);
        break;
      }
    }
  return blades;
}

int WriteGrass(const std::string& pictures, const std::string& panoramas) {
  std::error_code error;
  std::filesystem::create_directories(pictures, error);
  std::filesystem::create_directories(panoramas, error);
  if (!Save(pictures + "/Grass_Ground.png", GrassGround()) || !Save(pictures + "/Grass_Blades.png", GrassBlades())) {
    std::fprintf(stderr, "build_panoramas: cannot write the grass pictures in %s\n", pictures.c_str());
    return 1;
  }
  // The band shows the far edge of the field near the horizon and the blades' tips above it.
  TValueList description(static_cast<unsigned char>(0), 1L);
  Put(description, 1, "Grass.png");
  Put(description, 10, "Grass");
  Put(description, 3, Fixed(-11.0));
  Put(description, 6, Fixed(360.0));
  Put(description, 7, Fixed(40.0));
  Put(description, 9, "4");   // alpha blending: the sky shows above the blades
  Put(description, 17, "Yes");  // animated: drawn every frame, no photograph
  description.WriteToFile(LFile(panoramas + "/Grass.txt"));
  std::printf("build_panoramas: Grass: ground 256 x 256, blades 256 x 128, synthetic\n");
  return 0;
}

// A cloud deck round the whole sky from the horizon up to 50 degrees: fractal value noise
// that tiles across the seam, thresholded by `cover` (0..1 of the sky) into soft-edged
// white clouds, grey on their undersides, thinning out towards the band's top.
Image CloudDeck(double cover, unsigned seed) {
  Image clouds;
  clouds.width = 1024;
  clouds.height = 128;
  clouds.bgra.resize(size_t(clouds.width) * clouds.height * 4);
  for (int y = 0; y < clouds.height; ++y)
    for (int x = 0; x < clouds.width; ++x) {
      // A pixel spans about 0.35 degrees across and 0.39 up; the noise runs 2.5 times
      // faster upwards, so that clouds come out wider than tall, as far clouds are seen.
      double n = 0.0, amplitude = 0.5;
      for (int octave = 0, cells = 24; octave < 5; ++octave, cells *= 2, amplitude *= 0.5)
        n += amplitude * TiledNoise(x * cells / double(clouds.width), y * cells * 2.5 * 1.1 / clouds.width, cells,
                                    seed + unsigned(octave));
      const double up = 1.0 - (y + 0.5) / clouds.height;
      const double density = std::clamp((n - (1.0 - cover)) * 4.0, 0.0, 1.0) * (1.0 - up * up);
      const double shade = 0.72 + 0.28 * std::clamp(n * 1.4 - 0.2, 0.0, 1.0);
      PutPixel(clouds, x, y, shade, shade, shade * 1.02, density);
    }
  return clouds;
}

int WriteClouds(const std::string& output) {
  std::error_code error;
  std::filesystem::create_directories(output, error);
  struct Deck {
    const char* name;
    double cover;
    unsigned seed;
  };
  for (const Deck& deck : {Deck{"Fair Weather Cumulus", 0.35, 31u}, Deck{"Broken Clouds", 0.6, 57u}}) {
    const std::string name = deck.name;
    const Image clouds = CloudDeck(deck.cover, deck.seed);
    if (!Save(output + "/" + name + ".png", clouds)) {
      std::fprintf(stderr, "build_panoramas: cannot write %s in %s\n", name.c_str(), output.c_str());
      return 1;
    }
    TValueList description(static_cast<unsigned char>(0), 1L);
    Put(description, 1, name + ".png");
    Put(description, 10, name);
    Put(description, 3, Fixed(25.0));
    Put(description, 6, Fixed(360.0));
    Put(description, 7, Fixed(50.0));
    Put(description, 9, "4");  // alpha blending: the sky shows between the clouds
    description.WriteToFile(LFile(output + "/" + name + ".txt"));
    std::printf("build_panoramas: %s: %d x %d, synthetic\n", name.c_str(), clouds.width, clouds.height);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--light-dome") return WriteLightDome(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--clouds") return WriteClouds(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--grass") return WriteGrass(argv[2], argv[3]);
  if (argc < 4) {
    std::fprintf(stderr, "usage: build_panoramas <landscapes folder> <output folder> <landscape>...\n");
    return 2;
  }
  const std::string landscapes = argv[1], output = argv[2];
  std::error_code error;
  std::filesystem::create_directories(output, error);
  int failures = 0;
  for (int a = 3; a < argc; ++a) {
    const std::string folder = landscapes + "/" + argv[a];
    const Ini ini = ReadIni(folder + "/landscape.ini");
    const std::string type = ini.count("landscape/type") ? ini.at("landscape/type") : "";
    Band band;
    const bool made = type == "old_style" ? OldStyle(folder, ini, band) : type == "spherical" && Spherical(folder, ini, band);
    if (!made) {
      std::fprintf(stderr, "build_panoramas: %s: cannot read its %s landscape\n", argv[a], type.c_str());
      ++failures;
      continue;
    }
    const std::string planet = ini.count("location/planet") ? ini.at("location/planet") : "Earth";
    const std::string name = planet == "Earth" ? ini.at("landscape/name") : planet;
    const std::string image = name + ".png";
    if (!Save(output + "/" + image, band.image)) {
      std::fprintf(stderr, "build_panoramas: %s: cannot write %s\n", argv[a], image.c_str());
      ++failures;
      continue;
    }
    // The program cuts a panorama into tiles once and keeps them beside its picture; tiles of
    // an earlier picture would be shown in place of this one.
    std::filesystem::remove_all(output + "/" + image + "_Cache", error);
    // The centre of the band lies 180 degrees right of its left edge: bearing 270 +
    // rotation, which is the longitude 90 - rotation of the local horizon frame.
    const double longitude = std::remainder(90.0 - band.rotation, 360.0);
    TValueList description(static_cast<unsigned char>(0), 1L);
    Put(description, 1, image);
    Put(description, 10, name);
    Put(description, 2, Fixed(longitude));
    Put(description, 3, Fixed((band.top + band.bottom) / 2.0));
    Put(description, 6, Fixed(360.0));
    Put(description, 7, Fixed(band.top - band.bottom));
    Put(description, 9, "4");  // alpha blending: the sky shows through the picture
    description.WriteToFile(LFile(output + "/" + name + ".txt"));
    std::printf("build_panoramas: %s: %d x %d, %.2f to %.2f degrees, centre at longitude %.2f\n", name.c_str(),
                band.image.width, band.image.height, band.bottom, band.top, longitude);
  }
  return failures == 0 ? 0 : 1;
}
