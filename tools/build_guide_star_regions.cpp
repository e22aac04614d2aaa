// Writes the guide-star region file of the data folder: the sky rectangle of each of the
// 9537 regions, from the region scheme itself.
//   build_guide_star_regions <output file>

#include <cstdio>

#include "layers/stars/THubbleFinderHelper.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: build_guide_star_regions <output file>\n");
    return 2;
  }
  if (!THubbleFinderHelper::WriteRegionFile(argv[1])) {
    std::fprintf(stderr, "build_guide_star_regions: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
