// The USNO raw catalogue: the input split in two, the first part read as a zone's
// accelerator file (zone0075.acc) and the second as its star file (zone0075.cat), the
// accelerator table loaded from them, the records of every entry read, and a chunk built
// and loaded back; the input as a whole is also converted as a chunk file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "layers/ChunkedHeader.h"
#include "layers/stars/TUSNOAccelerator.h"
#include "layers/stars/TUSNOChunkedDI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput || size < 1) return 0;
  const std::size_t split = std::min<std::size_t>(size, data[0] * 16u);
  const std::filesystem::path raw = fuzzsupport::ScratchFolder() + "/unsoa";
  std::filesystem::create_directories(raw);
  fuzzsupport::WriteFile((raw / "zone0075.acc").string(), data + 1, split > 0 ? split - 1 : 0);
  fuzzsupport::WriteFile((raw / "zone0075.cat").string(), data + split, size - split);

  TUSNOChunkedDI::LoadRawAcceleratorTables(raw);
  std::vector<unsigned char> records;
  for (TUSNOAccelerator const& entry : TUSNOChunkedDI::GetRawAcceleratorTable()) entry.LoadStars(raw, records);

  ChunkedHeader header;
  header.fIndexFormat = ChunkedHeader::kIndexFormat2000;
  header.fDecStrips = 48;
  header.fRAChunks = 96;
  header.fBrightestMagnitude = -500;
  header.fDimmestMagnitude = 2300;
  TUSNOChunkedDI di(fuzzsupport::ScratchFolder() + "/USNO", "U", &header, true);
  char path[TFileChunkedDI::kPathCapacity];
  di.GetChunkPathName(0, 45, path, sizeof path);
  std::filesystem::remove(path);
  di.MakeDataFile(0, 45, path, raw);  // zone 75 lies in strips 44 to 46
  di.LoadFileIntoPointer(0, 45, records);

  std::vector<unsigned char> whole(data, data + size);
  di.ConvertFromFileRepresentation(whole);
  return 0;
}
