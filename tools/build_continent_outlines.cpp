// Builds the continent outlines' six cube faces from the land coastlines of world-atlas
// (Natural Earth 1:50m, public domain): build_continent_outlines <land-50m.json> <folder>
// writes <folder>/C01/C01F<f>T0000.png, f = 0..5, each 1024 x 1024, white with the lines in
// alpha. The face layout is that of layers/guides/ContinentOutlineFaces.h.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "layers/guides/ContinentOutlineFaces.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_continent_outlines <land-50m.json> <output folder>\n");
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
    std::printf("build_continent_outlines: %zu coastline arcs drawn on 6 faces\n", lines.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "build_continent_outlines: %s\n", e.what());
    return 1;
  }
  return 0;
}
