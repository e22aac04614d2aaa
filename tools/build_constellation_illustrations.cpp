// Builds the constellation illustrations of the data folder from the western sky culture of
// stellarium-data: constellationsart.fab names, for each constellation, a picture and three
// of its pixels with the HIP numbers of the stars they must cover. The pictures are copied
// into "Constellation Illustrations/Western" and each anchor star's J2000 direction is taken
// from the program's star file, so the pictures meet the stars the star layer draws; the
// placement file there lists them by constellation number + 1 (the image layer's format,
// layers/images/TImageLH.h). The description "Constellation Illustrations.txt" beside the
// folder makes them an image layer of the illustrations.
//
//   build_constellation_illustrations <star file> <skyculture folder> <data folder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "HipparcosDirections.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Image.h"

namespace fs = std::filesystem;

namespace {

// Constellation numbers by abbreviation, the order of the constellation tables (Serpens 75).
const char* const kAbbreviations[89] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
    "Ser", "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};

int ConstellationNumber(const std::string& abbreviation) {
  for (int c = 0; c < 89; ++c)
    if (abbreviation == kAbbreviations[c]) return c;
  return -1;
}

constexpr short kDescriptionKeys = 10085;  // 1 kind, 2 id, 3 order, 4 count, 5 name, 6 name prefix
constexpr short kLayerTypeStrings = 10123;
constexpr short kIllustrationStrings = 10046;  // 2 folder, 4 the western set, 8 description, 9 name

std::string Text(short list, short item) {
  const LStr255 text(list, item);
  return ToStdString(text);
}

double Degrees(double radians) { return radians * 180.0 / M_PI; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_constellation_illustrations <star file> <skyculture folder> <data folder>\n");
    return 2;
  }
  try {
    const auto stars = ReadHipparcosDirections(argv[1]);
    const fs::path culture = argv[2], data = argv[3];
    const fs::path folder = data / Text(kIllustrationStrings, 2) / Text(kIllustrationStrings, 4);
    fs::create_directories(folder);
    std::ifstream in(culture / "constellationsart.fab");
    if (!in) throw std::runtime_error("cannot read " + (culture / "constellationsart.fab").string());
    std::ostringstream placement;
    placement << "# index file width height, then x y RA Dec (J2000 degrees) of three anchors\n";
    int written = 0;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string abbreviation, file;
      double x[3], y[3];
      long hip[3];
      if (!(fields >> abbreviation >> file)) continue;
      for (int k = 0; k < 3; ++k) fields >> x[k] >> y[k] >> hip[k];
      const int c = ConstellationNumber(abbreviation);
      if (!fields || c < 0 || file.find('/') != std::string::npos) {
        std::fprintf(stderr, "build_constellation_illustrations: line left out: %s\n", line.c_str());
        continue;
      }
      RGBAImage picture;
      std::string why;
      if (!ReadPNG((culture / file).string(), picture, &why)) {
        std::fprintf(stderr, "build_constellation_illustrations: %s: %s\n", file.c_str(), why.c_str());
        continue;
      }
      std::ostringstream entry;
      entry << c + 1 << ' ' << file << ' ' << picture.width << ' ' << picture.height;
      bool complete = true;
      for (int k = 0; k < 3; ++k) {
        const auto star = stars.find(hip[k]);
        if (star == stars.end()) {
          std::fprintf(stderr, "build_constellation_illustrations: %s: HIP %ld is not in the star file\n",
                       abbreviation.c_str(), hip[k]);
          complete = false;
          break;
        }
        const TCartesian& u = star->second;
        double ra = Degrees(std::atan2(u.y, u.x));
        if (ra < 0) ra += 360.0;
        const double dec = Degrees(std::asin(std::clamp(u.z / u.GetLength(), -1.0, 1.0)));
        char text[96];
        std::snprintf(text, sizeof text, "  %g %g %.7f %.7f", x[k], y[k], ra, dec);
        entry << text;
      }
      if (!complete) continue;
      fs::copy_file(culture / file, folder / file, fs::copy_options::overwrite_existing);
      placement << entry.str() << '\n';
      ++written;
    }
    std::ofstream(folder / "Placement.txt") << placement.str();

    TValueList description(static_cast<unsigned char>(0), 1L);
    description.Set(LStr255(kDescriptionKeys, 1), LStr255(kLayerTypeStrings, 1), true);
    description.Set(LStr255(kDescriptionKeys, 3), std::string("7650"), true);
    description.Set(LStr255(kDescriptionKeys, 4), std::to_string(written), true);
    description.Set(LStr255(kDescriptionKeys, 5), Text(kIllustrationStrings, 9), true);
    description.WriteToFile(LFile((data / Text(kIllustrationStrings, 8)).string()));
    std::printf("build_constellation_illustrations: %d illustrations placed\n", written);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "build_constellation_illustrations: %s\n", e.what());
    return 1;
  }
  return 0;
}
