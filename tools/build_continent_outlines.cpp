// Builds the continent outlines' six cube faces from the land coastlines of world-atlas
// (Natural Earth 1:50m, public domain): build_continent_outlines <land-50m.json> <folder>
// writes <folder>/C01/C01F<f>T0000.png, f = 0..5, each 1024 x 1024, white with the lines in
// alpha. The face layout is that of layers/guides/ContinentOutlineFaces.h. Given a third
// argument, it then writes the layer file there: the value list through which the program's
// layer registry makes the outlines' handler, naming the faces' folder (the output folder's
// own name) and their extension.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/guides/ContinentOutlineFaces.h"

namespace {

// The layer file's keys: string list 10085 item 1 (the layer type, whose value is string
// list 10123 item 4) and string list 10144 items 3 to 5 (name, folder, extension).
constexpr SInt16 kLayerFileKeyStrings = 10085;
constexpr SInt16 kLayerTypeStrings = 10123;
constexpr SInt16 kContinentOutlinesKeyStrings = 10144;

void WriteLayerFile(const std::string& path, const std::string& folderName) {
  TValueList description(static_cast<unsigned char>(0), 1L);
  description.Set(LStr255(kLayerFileKeyStrings, 1), LStr255(kLayerTypeStrings, 4), true);
  description.Set(LStr255(kContinentOutlinesKeyStrings, 3), std::string("Continent Outlines"), true);
  description.Set(LStr255(kContinentOutlinesKeyStrings, 4), folderName, true);
  description.Set(LStr255(kContinentOutlinesKeyStrings, 5), std::string("png"), true);
  description.WriteToFile(LFile(path));
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: build_continent_outlines <land-50m.json> <output folder> [<layer file>]\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    const auto lines = continent_outlines::DecodeTopoJsonArcs(text.str(), "land");
    const auto faces = continent_outlines::DrawOutlineFaces(lines, 1024);
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / "C01";
    std::filesystem::create_directories(folder);
    for (int f = 0; f < 6; ++f) {
      const std::string path = (folder / (continent_outlines::FaceTileName(f) + ".png")).string();
      std::string error;
      if (!WritePNG(path, faces[std::size_t(f)], &error)) throw std::runtime_error(path + ": " + error);
    }
    if (argc == 4) WriteLayerFile(argv[3], std::filesystem::path(argv[2]).filename().string());
    std::printf("build_continent_outlines: %zu coastline arcs drawn on 6 faces\n", lines.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "build_continent_outlines: %s\n", e.what());
    return 1;
  }
  return 0;
}
