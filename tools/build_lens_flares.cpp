// Builds the lens flare of the Sun from no source: four translucent images (a soft glow, a
// ring, a disc and a hexagon, 128 x 128 RGBA, brightness in the colour channels for additive
// drawing) and the two definition files that place them, in the flare folder (the Planet
// Images folder, string list 10042 item 2); and the two coloured glows of a total solar
// eclipse, which are drawn in their own colours: the corona ("Corona", item 24), pearly
// streamers around the Moon's disc, and "flare2", the diamond ring's bead of sunlight; and
// the sunset glow around a low Sun ("Sunset", item 25):
//   build_lens_flares <Planet Images folder>
// "Lens Flare.txt" (item 21) strings images along the line from the Sun through the view's
// centre; "Sun Flare.txt" (item 4) is the glow around the Sun. Keys are "Flare" (item 22)
// and a number from 0; each value is one definition line: image, position, opacity,
// brightness, tint with sky, size, width fraction, fade along, fade with distance, red,
// green, blue.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Image.h"

namespace {

constexpr int kSize = 128;

// An image whose brightness at distance r (0 at the centre, 1 at the edge of the square's
// inscribed circle) and angle a is shape(r, a), 0..1.
// An image whose brightness at distance r (0 at the centre, 1 at the edge of the square's
// inscribed circle) and angle a is shape(r, a), 0..1, in a colour (red, green, blue 0..1).
bool WriteImage(const std::string& path, const std::function<double(double, double)>& shape,
                const double (&colour)[3] = {1.0, 1.0, 1.0}) {
  RGBAImage image;
  image.width = image.height = kSize;
  image.pixels.assign(std::size_t(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double dx = (x + 0.5) / (kSize / 2.0) - 1.0, dy = (y + 0.5) / (kSize / 2.0) - 1.0;
      const double v = std::clamp(shape(std::hypot(dx, dy), std::atan2(dy, dx)), 0.0, 1.0);
      UInt8* p = image.pixels.data() + (std::size_t(y) * kSize + x) * 4;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<UInt8>(std::lround(255.0 * v * colour[c]));
      p[3] = 255;
    }
  std::string error;
  if (WritePNG(path, image, &error)) return true;
  std::fprintf(stderr, "build_lens_flares: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

double Smooth(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// The sunset glow: an elliptic warm glow, its colour reddening with distance from the centre.
bool WriteSunset(const std::string& path) {
  RGBAImage image;
  image.width = image.height = kSize;
  image.pixels.assign(std::size_t(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double dx = (x + 0.5) / (kSize / 2.0) - 1.0, dy = (y + 0.5) / (kSize / 2.0) - 1.0;
      const double r = std::hypot(dx, dy);
      const double v = std::pow(std::max(0.0, 1.0 - r), 2.0) * 0.85;
      const double colour[3] = {1.0, 0.62 - 0.3 * std::min(r, 1.0), 0.25 - 0.2 * std::min(r, 1.0)};
      UInt8* p = image.pixels.data() + (std::size_t(y) * kSize + x) * 4;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<UInt8>(std::lround(255.0 * std::clamp(v * colour[c], 0.0, 1.0)));
      p[3] = 255;
    }
  std::string error;
  if (WritePNG(path, image, &error)) return true;
  std::fprintf(stderr, "build_lens_flares: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

void WriteDefinitions(const std::string& path, const std::vector<std::string>& lines) {
  TValueList list(1, 2);
  list.Set(LStr255("Origin"), LStr255("Made by Corvantis's build_lens_flares from no source"), 0);
  for (std::size_t i = 0; i < lines.size(); ++i)
    list.Set(LStr255(("Flare" + std::to_string(i)).c_str()), LStr255(lines[i].c_str()), 0);
  list.WriteToFile(LFile(path));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: build_lens_flares <Planet Images folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  const bool ok =
      WriteImage(folder + "/Flare Glow.png", [](double r, double) { return std::pow(std::max(0.0, 1.0 - r), 3.0); }) &&
      WriteImage(folder + "/Flare Ring.png",
                 [](double r, double) { return 0.8 * std::exp(-std::pow((r - 0.8) / 0.07, 2.0)); }) &&
      WriteImage(folder + "/Flare Disc.png",
                 [](double r, double) { return 0.5 * (1.0 - Smooth(0.85, 1.0, r)) * (0.6 + 0.4 * r); }) &&
      WriteImage(folder + "/Flare Hexagon.png", [](double r, double a) {
        // The distance to a regular hexagon's edge in the direction a.
        const double sector = std::fmod(std::fabs(a), M_PI / 3.0) - M_PI / 6.0;
        const double edge = std::cos(M_PI / 6.0) / std::cos(sector);
        return 0.45 * (1.0 - Smooth(0.9 * edge, edge, r));
      }) &&
      // The image spans 1.96 Sun radii from its centre: the Moon covers the inner half.
      WriteImage(
          folder + "/Corona.png",
          [](double r, double a) {
            const double inner = 0.5;
            if (r < inner) return 1.0;
            const double fall = std::pow(std::max(0.0, 1.0 - (r - inner) / (1.0 - inner)), 2.5);
            // Streamers: broad ones along the solar equator, finer ones all round.
            const double streamers = 0.75 + 0.25 * std::cos(2.0 * a) * std::cos(2.0 * a) + 0.1 * std::cos(14.0 * a);
            return fall * std::clamp(streamers, 0.0, 1.0) * std::exp(-3.0 * (r - inner));
          },
          {0.92, 0.95, 1.0}) &&
      WriteImage(
          folder + "/flare2.png",
          [](double r, double) { return std::pow(std::max(0.0, 1.0 - r), 6.0) + 0.35 * std::exp(-r * r / 0.02); },
          {1.0, 1.0, 0.97}) &&
      // The sunset glow ("Sunset", item 25), laid over 50 x 25 degrees of the sky around a
      // low Sun: brightest at the Sun, spreading along the horizon, orange to red outward.
      WriteSunset(folder + "/Sunset.png");
  if (!ok) return 1;
  WriteDefinitions(folder + "/Lens Flare.txt",
                   {"Flare Glow.png, 0, 1, 0.63, 1, 0.8, 1, 0, 1, 1, 0.9, 0.75",
                    "Flare Hexagon.png, 0.45, 1, 0.45, 1, 0.25, 1, 0, 1, 0.55, 0.75, 1",
                    "Flare Ring.png, 0.75, 1, 0.54, 1, 0.45, 1, 0, 1, 0.8, 0.6, 1",
                    "Flare Disc.png, 1.15, 1, 0.45, 1, 0.2, 1, 0, 1, 0.5, 1, 0.6",
                    "Flare Hexagon.png, 1.5, 1, 0.54, 1, 0.5, 1, 0, 1, 1, 0.65, 0.35",
                    "Flare Disc.png, 1.8, 1, 0.36, 1, 0.3, 1, 0, 1, 0.4, 0.6, 1",
                    "Flare Ring.png, 2.3, 1, 0.63, 1, 1.1, 1, 0, 1, 0.7, 1, 0.8",
                    "Flare Hexagon.png, 2.9, 1, 0.36, 1, 0.7, 1, 0, 1, 0.9, 0.5, 1"});
  WriteDefinitions(folder + "/Sun Flare.txt", {"Flare Glow.png, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0.95, 0.85"});
  return 0;
}
