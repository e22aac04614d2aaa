// Builds the all-sky image's tile pyramid from stellarium-data's textures/milkyway.png (Axel
// Mellinger's all-sky Milky Way panorama): build_allsky_tiles <milkyway.png> <folder>
// <layer file> writes <folder>/C<nn>/C<nn>F<f>T<xx><yy>.jpg, 256 x 256 each, for 1, 2 and 4
// tiles per side, then the layer file through which the program's layer registry makes the
// all-sky handler, naming the tiles' folder (the output folder's own name) and extension. At
// about 5.7 pixels a degree the picture has no detail for finer tiles; the program draws
// those with these as substitutes. The cube's faces and tile names are those of
// layers/allsky/TCubeFaceTile.h and layers/allsky/TAllSkyImageTextureManager.h.
//
// The picture's frame was found by test (tests/fixtures/allsky/milky_way_frame.py): a
// 2:1 map of right ascension and declination in J2000, north at the top, its column
// (((kColumnAtZeroRA - ra) mod 360) / 360) of the width, right ascension growing to the left
// as the sky is seen from inside. Right ascension 0 lies a quarter of the width from the left
// edge, as Stellarium maps the same picture; the peaks of M31, the SMC and the Pleiades lie
// within 0.4 degrees of that (the Milky Way band alone, being wide and uneven, had put it
// 3.9 degrees off, and every object of the picture that far from its place).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "layers/allsky/TCubeFaceTile.h"
#include "platform/Image.h"
#include "platform/ImageJPEG.h"

namespace {

constexpr int kTileSize = 256;
constexpr int kLevels[] = {1, 2, 4};
constexpr int kJPEGQuality = 90;
// Degrees of right ascension at the picture's left edge.
constexpr double kColumnAtZeroRA = 90.0;

// Bilinear sample of the picture at the J2000 direction; columns wrap, rows stop at the poles.
void Sample(const RGBAImage& image, const TCartesian& direction, UInt8* argb) {
  const TPolar polar(direction);
  const double ra = polar.phi * kDegreesPerRadian;
  const double dec = polar.theta * kDegreesPerRadian;
  double fraction = (kColumnAtZeroRA - ra) / 360.0;
  fraction -= std::floor(fraction);
  const double column = fraction * image.width - 0.5;
  const double row = std::clamp((90.0 - dec) / 180.0 * image.height - 0.5, 0.0, image.height - 1.0);
  const int c0 = int(std::floor(column));
  const int r0 = int(std::floor(row));
  const double fc = column - c0;
  const double fr = row - r0;
  const int c1 = c0 + 1;
  const int r1 = std::min(r0 + 1, image.height - 1);
  auto wrap = [&](int c) { return ((c % image.width) + image.width) % image.width; };
  argb[0] = 255;
  for (int k = 0; k < 3; ++k) {
    const double top = image.PixelAt(wrap(c0), r0)[k] * (1 - fc) + image.PixelAt(wrap(c1), r0)[k] * fc;
    const double bottom = image.PixelAt(wrap(c0), r1)[k] * (1 - fc) + image.PixelAt(wrap(c1), r1)[k] * fc;
    argb[k + 1] = UInt8(std::lround(std::clamp(top * (1 - fr) + bottom * fr, 0.0, 255.0)));
  }
}

void WriteTile(const RGBAImage& image, const std::filesystem::path& folder, int n, int face, int x, int y) {
  std::vector<UInt8> argb(std::size_t(kTileSize) * kTileSize * 4);
  for (int j = 0; j < kTileSize; ++j)
    for (int i = 0; i < kTileSize; ++i) {
      const double u = (x + (i + 0.5) / kTileSize) / n;
      const double v = (y + (j + 0.5) / kTileSize) / n;
      Sample(image, cube_faces::FacePointDirection(face, 2 * u - 1, 1 - 2 * v),
             argb.data() + (std::size_t(j) * kTileSize + i) * 4);
    }
  std::vector<UInt8> jpeg;
  if (!EncodeARGBAsJPEG(argb.data(), kTileSize, kTileSize, kTileSize * 4, kJPEGQuality, jpeg))
    throw std::runtime_error("cannot compress a tile");
  const std::string name = TAllSkyImageTextureManager::GetTextureFileName(n, face, x, y);
  const std::filesystem::path level = folder / name.substr(0, 3);
  std::filesystem::create_directories(level);
  const std::filesystem::path path = level / (name + ".jpg");
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The layer file's keys: string list 10085 item 1 (the layer type, whose value is string
// list 10123 item 3) and string list 10139 items 3 to 5 (name, folder, extension).
constexpr SInt16 kLayerFileKeyStrings = 10085;
constexpr SInt16 kLayerTypeStrings = 10123;
constexpr SInt16 kAllSkyKeyStrings = 10139;

void WriteLayerFile(const std::string& path, const std::string& folderName) {
  TValueList description(static_cast<unsigned char>(0), 1L);
  description.Set(LStr255(kLayerFileKeyStrings, 1), LStr255(kLayerTypeStrings, 3), true);
  description.Set(LStr255(kAllSkyKeyStrings, 3), std::string("All-Sky Image"), true);
  description.Set(LStr255(kAllSkyKeyStrings, 4), folderName, true);
  description.Set(LStr255(kAllSkyKeyStrings, 5), std::string("jpg"), true);
  description.WriteToFile(LFile(path));
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_allsky_tiles <milkyway.png> <output folder> <layer file>\n");
    return 2;
  }
  try {
    RGBAImage image;
    std::string error;
    if (!ReadPNG(argv[1], image, &error)) throw std::runtime_error(std::string(argv[1]) + ": " + error);
    if (image.width != 2 * image.height) throw std::runtime_error(std::string(argv[1]) + ": not a 2:1 sky map");
    const std::filesystem::path folder(argv[2]);
    int written = 0;
    for (int n : kLevels)
      for (int face = 0; face < 6; ++face)
        for (int x = 0; x < n; ++x)
          for (int y = 0; y < n; ++y, ++written) WriteTile(image, folder, n, face, x, y);
    WriteLayerFile(argv[3], folder.filename().string());
    std::printf("build_allsky_tiles: %d tiles of %d pixels\n", written, kTileSize);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "build_allsky_tiles: %s\n", e.what());
    return 1;
  }
  return 0;
}
