// The surface maps' level lists and level descriptors: the input read as the level list of
// a tiled image folder, the levels chosen for a range of on-screen sizes and their tiles
// looked for; and its first line taken as one level's descriptor.

#include <string>

#include "FuzzSupport.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TSegmentedImage.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string folder = fuzzsupport::ScratchFolder() + "/Moon";
  std::filesystem::create_directories(folder);
  const LStr255 listName = TMipMappedTiledImage::LevelListName(LStr255("Moon"));
  fuzzsupport::WriteFile(folder + "/" + std::string(reinterpret_cast<const char*>(listName.ConstTextPtr()), listName.Length()),
                         data, size);

  TMipMappedTiledImage image(LFile(folder), true, false, nullptr);
  for (float scale : {0.0f, 1.0f, 700.0f, 5000.0f, 1e9f})
    for (bool single : {false, true})
      if (TSegmentedImage* level = image.GetSegmentedImage(scale, single)) {
        level->SetChunkerSize(1024, 512);
        for (long row = 0; row <= level->GetRows() + 1 && row < 64; ++row)
          for (long column = 0; column <= level->GetColumns() + 1 && column < 64; ++column) {
            LFile tile;
            level->MakeFile(column, row, tile);
            level->LoadImage(column, row, false);
          }
        image.GetLikeSegmentedImage(level);
      }
  LFile file;
  image.GetFile(file);

  std::size_t line = 0;
  while (line < size && line < 255 && data[line] != '\n' && data[line] != '\r') ++line;
  LStr255 descriptor;
  descriptor.Assign(data, static_cast<UInt8>(line));
  TSegmentedImage level(LFile(folder + "/Moon0"), descriptor, false);
  level.SetChunkerSize(32, 16);
  level.LoadImage(1, 1, false);
  return 0;
}
