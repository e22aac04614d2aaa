// Builds the data folder's galaxy data set "Galaxies_3D", named after the catalogue it draws:
// its parameter file (string list 10131 item 3 after the name) with the 40 parameter sets of
// the types -10 to 29, and the galaxy pictures by type and resolution (item 8, the type's prefix, the side: 16 to 256
// pixels). The Sc and Scd types take Stellarium's pictures of M74 and M101 and the round
// ellipticals its picture of M89, each cut to the square around its centre (both spirals
// are seen nearly face-on); every other type's pictures are synthetic.
//
//   build_galaxy_data <stellarium nebulae folder> <Galaxies folder>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/galaxy_surface/TGalacticDrawingData.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "platform/Image.h"
#include "tools/GalaxyPictures.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataSet = "Galaxies_3D";

struct Photograph {
  int type;
  const char* file;
};
constexpr Photograph kPhotographs[] = {{5, "m74.png"}, {6, "m101-vasey.png"}, {-5, "m89.png"}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_galaxy_data <stellarium nebulae folder> <Galaxies folder>\n");
    return 2;
  }
  const fs::path nebulae = argv[1];
  const fs::path out = argv[2];
  fs::create_directories(out);

  TValueList list(false, 2);
  for (int slot = 0; slot < TGalacticDrawingData::kSlots; ++slot) {
    const int type = slot - 10;
    TGalacticParameterSet set(nullptr, type, LStr255(kDataSet));
    if (TGalacticParameterSet::IsElliptical(type)) {
      // A whole flattened ellipsoid, as thick as the picture shows, seen whole.
      set.fBulgeFraction = 1.0;
      set.fDiscHeightFraction = type == -4 ? 0.5 : 0.8;
      set.fCentralAreaFraction = 1.0;
    } else if (type <= 0) {
      set.fBulgeFraction = 0.5;  // lenticulars: a large bulge
    } else {
      set.fBulgeFraction = std::max(0.1, 0.4 - 0.03 * type);  // later types, smaller bulges
    }
    set.WriteToValueList(&list);
  }
  const fs::path parameters = out / (std::string(kDataSet) + " Parameters.txt");
  fs::remove(parameters);
  list.WriteToFile(LFile(parameters.string()));
  if (!fs::exists(parameters)) {
    std::fprintf(stderr, "build_galaxy_data: cannot write %s\n", parameters.c_str());
    return 1;
  }

  int pictures = 0;
  for (int type = -6; type <= 10; ++type) {
    RGBAImage photo;
    for (const Photograph& p : kPhotographs) {
      if (p.type != type) continue;
      std::string error;
      if (!ReadPNG((nebulae / p.file).string(), photo, &error)) {
        std::fprintf(stderr, "build_galaxy_data: %s: %s\n", p.file, error.c_str());
        return 1;
      }
    }
    for (int side = 16; side <= 256; side *= 2) {
      const RGBAImage image = photo.IsEmpty() ? galaxypictures::Synthetic(galaxypictures::LookOfType(type), side)
                                              : galaxypictures::FromPhotograph(photo, side);
      const fs::path file = out / ("Galaxy_" + std::to_string(type) + "_" + std::to_string(side) + ".png");
      if (!WritePNG(file.string(), image)) {
        std::fprintf(stderr, "build_galaxy_data: cannot write %s\n", file.c_str());
        return 1;
      }
      ++pictures;
    }
  }
  std::printf("build_galaxy_data: 40 parameter sets, %d pictures\n", pictures);
  return 0;
}
