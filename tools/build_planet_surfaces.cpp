// Builds the bodies' surface maps of the Planet Images folder from stellarium-data's
// planet textures (equirectangular maps, longitude -180 deg at the left edge, north at the
// top):
//   build_planet_surfaces <stellarium textures folder> <Planet Images folder>
// The Moon's 4096 x 2048 map becomes a tiled image folder "Moon" of three levels: one tile
// of 1024 x 512, two tiles of 1024 x 1024 and eight tiles of 1024 x 1024 (each level the
// map at twice the previous resolution), with its level list. The other bodies' maps are
// single images named like the body.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bodies/TMipMappedTiledImage.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Image.h"
#include "platform/ImageJPEG.h"

namespace fs = std::filesystem;

namespace {

bool ReadJPEG(const std::string& path, RGBAImage& image) {
  JPEGDecoder decoder;
  if (decoder.Open(path) != JPEGDecoder::kOK) return false;
  image.width = decoder.ImageWidth();
  image.height = decoder.ImageHeight();
  const std::size_t rowBytes = std::size_t(image.width) * 4;
  image.pixels.assign(rowBytes * image.height, 0);
  if (decoder.DecodeBGRA(image.pixels.data(), rowBytes, image.pixels.size()) != JPEGDecoder::kOK) return false;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) std::swap(image.pixels[i], image.pixels[i + 2]);
  return true;
}

// The image at half its width and height, each pixel the mean of four.
RGBAImage Halve(const RGBAImage& in) {
  RGBAImage out;
  out.width = in.width / 2;
  out.height = in.height / 2;
  out.pixels.resize(std::size_t(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int k = 0; k < 4; ++k) {
        const int sum = in.PixelAt(2 * x, 2 * y)[k] + in.PixelAt(2 * x + 1, 2 * y)[k] +
                        in.PixelAt(2 * x, 2 * y + 1)[k] + in.PixelAt(2 * x + 1, 2 * y + 1)[k];
        out.pixels[(std::size_t(y) * out.width + x) * 4 + k] = static_cast<UInt8>((sum + 2) / 4);
      }
  return out;
}

RGBAImage Crop(const RGBAImage& in, int left, int top, int width, int height) {
  RGBAImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    std::copy_n(in.PixelAt(left, top + y), std::size_t(width) * 4, out.pixels.data() + std::size_t(y) * width * 4);
  return out;
}

bool Write(const std::string& path, const RGBAImage& image) {
  std::string error;
  if (WritePNG(path, image, &error)) return true;
  std::fprintf(stderr, "build_planet_surfaces: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

struct Level {
  int columns, rows;
  double scaleLimit;  // on-screen size (pixels) up to which the level serves
};

// Cuts the map into levels of tiles: the last level is the map itself, each earlier one
// half the resolution of the next.
bool BuildTiledImage(const RGBAImage& map, const std::string& name, const std::vector<Level>& levels,
                     const std::string& folder) {
  const std::string imageFolder = folder + "/" + name;
  fs::create_directories(imageFolder);
  std::vector<RGBAImage> resolutions{map};
  for (std::size_t i = 1; i < levels.size(); ++i) resolutions.insert(resolutions.begin(), Halve(resolutions.front()));
  TValueList list(1, 2);
  double firstScale = 0.0;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const Level& level = levels[k];
    const RGBAImage& image = resolutions[k];
    const std::string key = name + std::to_string(k);
    char descriptor[128];
    std::snprintf(descriptor, sizeof descriptor, "%g, %g, 1, %d, %d, .png", firstScale, level.scaleLimit,
                  level.columns, level.rows);
    list.Set(LStr255(key.c_str()), LStr255(descriptor), 0);
    firstScale = level.scaleLimit;
    if (level.columns == 1 && level.rows == 1) {
      if (!Write(imageFolder + "/" + key + ".png", image)) return false;
      continue;
    }
    const std::string tiles = imageFolder + "/" + key;
    fs::create_directories(tiles);
    const int width = image.width / level.columns;
    const int height = image.height / level.rows;
    for (int r = 1; r <= level.rows; ++r)
      for (int c = 1; c <= level.columns; ++c) {
        const std::string file = tiles + "/" + key + "_" + std::to_string((r - 1) * level.columns + c) + ".png";
        if (!Write(file, Crop(image, (c - 1) * width, (r - 1) * height, width, height))) return false;
      }
  }
  const LStr255 listName = TMipMappedTiledImage::LevelListName(LStr255(name.c_str()));
  list.WriteToFile(LFile(imageFolder + "/" + std::string(reinterpret_cast<const char*>(listName.ConstTextPtr()),
                                                          listName.Length())));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_planet_surfaces <stellarium textures folder> <Planet Images folder>\n");
    return 2;
  }
  const std::string textures = argv[1];
  const std::string folder = argv[2];
  fs::create_directories(folder);

  RGBAImage moon;
  if (!ReadJPEG(textures + "/moon_4k.jpg", moon) || moon.width != 4096 || moon.height != 2048) {
    std::fprintf(stderr, "build_planet_surfaces: %s/moon_4k.jpg is not a 4096 x 2048 JPEG\n", textures.c_str());
    return 1;
  }
  if (!BuildTiledImage(moon, "Moon", {{1, 1, 512.0}, {2, 1, 1024.0}, {4, 2, 4096.0}}, folder)) return 1;

  // Single maps, as they are: the body's English name and the texture's file.
  const std::pair<const char*, const char*> singles[] = {
      {"Mercury", "mercury.png"}, {"Venus", "venus.png"}, {"Earth", "earth_cmap.png"}, {"Mars", "mars.png"},
      {"Jupiter", "jupiter.png"}, {"Saturn", "saturn.png"}, {"Io", "io.png"}, {"Europa", "europa.png"}};
  for (auto const& [body, file] : singles) {
    RGBAImage map;
    std::string error;
    if (!ReadPNG(textures + "/" + file, map, &error)) {
      std::fprintf(stderr, "build_planet_surfaces: %s/%s: %s\n", textures.c_str(), file, error.c_str());
      return 1;
    }
    if (!Write(folder + "/" + body + ".png", map)) return 1;
  }
  return 0;
}
