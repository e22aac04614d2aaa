// Builds the Messier images of the data folder:
//
//   build_messier_data <stellarium nebulae folder> <data folder>
//
// 1. "Messier.cvdata": the program's Messier data builder (command 9004) run headless, its
//    save panel answered with that file. The list is then read back by the image handler, as
//    the program reads it at start.
// 2. "Messier Images/M<n>.png": for each image, Stellarium's picture of the object
//    (textures.json of stellarium-data's nebulae/default, with the four sky corners of each
//    picture; "m42.png", "m1dumont.png", "m101-vasey.png" ...), else the smallest picture
//    whose extent holds the image's centre and that is no other Messier object's own picture
//    (M32 and M110 lie in M31's, M43 in M42's: those are drawn already), turned onto
//    the image's own four corners, its edges faded out. Images without a picture are counted
//    and left without.
// 3. "Messier Images/DefaultImage.png": the soft glow the layer draws for images too small
//    for their own pictures.
// 4. "Messier Images/Picture credits.txt": each picture's source, author and licence.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFilePanelServices.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TMessierData.h"
#include "platform/Image.h"
#include "tools/NebulaTextures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictureSide = 512;  // pixels of the longer side of a picture
// The outer part of each side over which a picture fades out.
constexpr double kFeather = 0.15;
constexpr int kDefaultSide = 64;

// The save panel, answered with one path.
class AnsweringPanels : public TFilePanelServices {
 public:
  explicit AnsweringPanels(std::string path) : fPath(std::move(path)) {}
  PanelAnswer RunModalPanel(const PanelRequest& request) override {
    PanelAnswer answer;
    answer.status = 0;
    answer.confirmed = request.kind == kSaveFilePanel;
    if (answer.confirmed) answer.chosen.push_back(fPath);
    return answer;
  }

 private:
  std::string fPath;
};

bool WriteDefaultPicture(const fs::path& path) {
  RGBAImage image;
  image.width = image.height = kDefaultSide;
  image.pixels.resize(std::size_t(kDefaultSide) * kDefaultSide * 4);
  for (int y = 0; y < kDefaultSide; ++y)
    for (int x = 0; x < kDefaultSide; ++x) {
      const double dx = (x + 0.5) / kDefaultSide - 0.5, dy = (y + 0.5) / kDefaultSide - 0.5;
      const double l = std::exp(-(dx * dx + dy * dy) / (2 * 0.12 * 0.12));
      UInt8* p = &image.pixels[(std::size_t(y) * kDefaultSide + x) * 4];
      p[0] = p[1] = p[2] = p[3] = UInt8(std::lround(255 * l));
    }
  return WritePNG(path.string(), image);
}

// The quad of a tile in the plane; false when a corner is behind it.
bool QuadOf(const Tile& tile, const Plane& plane, std::array<PlanePoint, 4>& quad) {
  bool mapped = true;
  for (int k = 0; k < 4; ++k)
    mapped = plane.Map(tile.corners[std::size_t(k)], quad[std::size_t(k)].x, quad[std::size_t(k)].y) && mapped;
  return mapped;
}

bool Holds(const std::array<PlanePoint, 4>& quad, PlanePoint p) {
  double s = 0, t = 0;
  if (!InverseBilinear(quad, p, s, t) || s < 0 || s > 1 || t < 0 || t > 1) return false;
  // The search can stop without settling (a picture far off, seen at a grazing angle): the
  // point must be where (s, t) puts it.
  const PlanePoint back = Bilinear(quad, s, t);
  return std::hypot(back.x - p.x, back.y - p.y) < 1e-9;
}

double Area(const std::array<PlanePoint, 4>& q) {
  double a = 0;
  for (int k = 0; k < 4; ++k) {
    const PlanePoint& p = q[std::size_t(k)];
    const PlanePoint& n = q[std::size_t((k + 1) % 4)];
    a += p.x * n.y - n.x * p.y;
  }
  return std::fabs(a) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_messier_data <stellarium nebulae folder> <data folder>\n");
    return 2;
  }
  const fs::path nebulae = argv[1], data = argv[2];
  fs::create_directories(data);
  const fs::path listPath = data / "Messier.cvdata";

  // 1. The builder, as command 9004 runs it.
  AnsweringPanels panels(listPath.string());
  TFilePanelServices::Install(&panels);
  TMessierData::TurnTextFileIntoMessierData();
  TFilePanelServices::Install(nullptr);
  std::unique_ptr<TImageLH> handler;
  try {
    auto* stream = new LFileStream(LFile(listPath.string()));
    stream->OpenDataFork(fsRdPerm);
    if (stream->ReadUInt8() != TImageLH::kImageListFileKind) {
      delete stream;
      std::fprintf(stderr, "build_messier_data: %s is not an image list\n", listPath.c_str());
      return 1;
    }
    handler = std::make_unique<TImageLH>(stream);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "build_messier_data: %s does not read back: %s\n", listPath.c_str(), error.what());
    return 1;
  }
  if (handler->CountImageObjects() != TMessierData::kObjects) {
    std::fprintf(stderr, "build_messier_data: %ld images read back, not %d\n", handler->CountImageObjects(),
                 TMessierData::kObjects);
    return 1;
  }

  // 2. The pictures.
  const std::vector<Tile> tiles = ReadTiles(nebulae / "textures.json");
  if (tiles.empty()) {
    std::fprintf(stderr, "build_messier_data: no pictures in %s\n", (nebulae / "textures.json").c_str());
    return 1;
  }
  const fs::path images = data / "Messier Images";
  fs::create_directories(images);
  std::ofstream credits(images / "Picture credits.txt");
  credits << "# The pictures of the Messier images: Stellarium's nebula textures (stellarium-data 0.22.2-1,\n"
          << "# nebulae/default), turned onto each image's corners. Image, source file, author, licence as\n"
          << "# the package's copyright file gives it, and the author's page when given.\n";
  static const std::regex named("m([0-9]+)([^0-9].*)?\\.png", std::regex::icase);
  long kept = 0, without = 0, borrowed = 0;
  for (long n = 1; n <= handler->CountImageObjects(); ++n) {
    const TImageObject* image = handler->FindImageObject(n);
    const TCartesian centre = image->GetCentre();
    const Plane plane(centre);
    const Tile* chosen = nullptr;
    std::array<PlanePoint, 4> quad{};
    for (const Tile& tile : tiles) {
      std::smatch m;
      if (!tile.usable || !std::regex_match(tile.file, m, named) || std::stol(m[1]) != n) continue;
      if (QuadOf(tile, plane, quad) && Holds(quad, PlanePoint{0, 0})) chosen = &tile;
      break;
    }
    if (chosen == nullptr) {
      double smallest = 1e300;
      for (const Tile& tile : tiles) {
        std::array<PlanePoint, 4> q{};
        // Another Messier object's own picture is drawn as that object's image already, and
        // shows this one in it: a piece of it drawn again would lie on it as a bright patch.
        std::smatch other;
        if (std::regex_match(tile.file, other, named)) continue;
        if (!tile.usable || !QuadOf(tile, plane, q) || !Holds(q, PlanePoint{0, 0}) || Area(q) >= smallest) continue;
        smallest = Area(q);
        chosen = &tile;
        quad = q;
      }
      if (chosen != nullptr) ++borrowed;
    }
    RGBAImage source;
    if (chosen == nullptr || chosen->file.find('/') != std::string::npos ||
        !ReadPNG((nebulae / chosen->file).string(), source) || source.width < 2 || source.height < 2) {
      // Nor does it keep the picture of an earlier build.
      std::error_code ignored;
      fs::remove(images / ("M" + std::to_string(n) + ".png"), ignored);
      ++without;
      continue;
    }
    // The image's corners: 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right.
    std::array<PlanePoint, 4> target{};
    for (int k = 0; k < 4; ++k) {
      TCartesian corner = image->GetCorner(k + 1);
      corner.Normalize();
      plane.Map(corner, target[std::size_t(k)].x, target[std::size_t(k)].y);
    }
    const std::array<PlanePoint, 4> drawn = {target[0], target[1], target[3], target[2]};
    const double width = image->GetWidth(), height = image->GetHeight();
    const int w = width >= height ? kPictureSide : std::max(8, int(std::lround(kPictureSide * width / height)));
    const int h = height >= width ? kPictureSide : std::max(8, int(std::lround(kPictureSide * height / width)));
    RGBAImage picture;
    picture.width = w;
    picture.height = h;
    picture.pixels.assign(std::size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const PlanePoint p = Bilinear(drawn, (x + 0.5) / w, (y + 0.5) / h);
        double s = 0, t = 0;
        if (!InverseBilinear(quad, p, s, t) || s < 0 || s > 1 || t < 0 || t > 1) continue;
        double rgba[4];
        Sample(source, s * source.width, (1 - t) * source.height, rgba);
        UInt8* out = &picture.pixels[(std::size_t(y) * w + x) * 4];
        for (int c = 0; c < 4; ++c) out[c] = UInt8(std::clamp(std::lround(rgba[c]), 0L, 255L));
      }
    FeatherEdges(picture, kFeather);
    const std::string name = "M" + std::to_string(n);
    if (!WritePNG((images / (name + ".png")).string(), picture)) {
      std::fprintf(stderr, "build_messier_data: cannot write the picture of %s\n", name.c_str());
      return 1;
    }
    ++kept;
    credits << name << '\t' << chosen->file << '\t' << (chosen->author.empty() ? "Stellarium's authors" : chosen->author)
            << '\t' << Licence(chosen->author) << '\t' << chosen->infoUrl << '\n';
  }
  if (!credits || !WriteDefaultPicture(images / "DefaultImage.png")) {
    std::fprintf(stderr, "build_messier_data: cannot write the credits or the default picture\n");
    return 1;
  }
  handler.reset();
  std::printf("build_messier_data: %ld Messier pictures (%ld from a neighbour's picture), %ld images without one\n",
              kept, borrowed, without);
  return 0;
}
