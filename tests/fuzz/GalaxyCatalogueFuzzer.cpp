// Feeds arbitrary bytes to the 3D galaxy catalogue's two readers. The first byte chooses:
// even, the rest is a catalogue text read by the layer handler (every line a galaxy or
// skipped, never an error); odd, the rest is a cache file, which either reads back whole or
// is refused with 'asrt'. Whatever reads is written as a cache again, read back, and must
// come back byte for byte; every galaxy's names record must be found.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "platform/LException.h"

namespace {

std::vector<std::byte> CacheOf(const T3dLayerHandler& handler) {
  LHandleStream out;
  handler.WriteToStream(&out);
  std::vector<std::byte> bytes(static_cast<size_t>(out.GetLength()));
  out.SetMarker(0, streamFrom_Start);
  out.ReadBlock(bytes.data(), out.GetLength());
  return bytes;
}

// Every galaxy's name in every format.
void NameEveryGalaxy(const T3dLayerHandler& handler) {
  const T3dDataInterface* store = handler.GetDataInterface();
  for (SInt32 i = 0; i < store->GetCubeCount(); ++i) {
    const auto* records = reinterpret_cast<const T3dObject*>(store->GetChunkRecords(i));
    for (SInt32 k = 0; k < store->GetChunkCount(i); ++k) {
      for (UInt8 format = 0; format < 3; ++format) {
        LStr255 name;
        UInt8 used = format;
        records[k].GetGalaxyName(handler.GetNamesStream(), name, used, false);
      }
    }
  }
}

// The cache of a handler read back into a new one, and written again the same.
void RoundTrip(const T3dLayerHandler& handler) {
  const std::vector<std::byte> first = CacheOf(handler);
  T3dLayerHandler::ResetForTesting();
  T3dLayerHandler::s3dLayerH = nullptr;
  T3dLayerHandler again(nullptr);
  LDataStream in(const_cast<std::byte*>(first.data()), static_cast<SInt32>(first.size()));
  again.ReadFromStream(&in);  // a cache the handler wrote must read
  if (CacheOf(again) != first) std::abort();
  NameEveryGalaxy(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  static const std::string folder = [] {
    const std::string scratch = fuzzsupport::ScratchFolder();
    setenv("CORVANTIS_DATA", scratch.c_str(), 1);
    if (chdir(scratch.c_str()) != 0) std::abort();  // the axis-ratio statistics are written here
    return scratch;
  }();
  T3dLayerHandler::ResetForTesting();
  T3dLayerHandler::s3dLayerH = nullptr;

  if ((data[0] & 1) == 0) {
    const std::string path = fuzzsupport::WriteScratchFile("Fuzz_3D.txt", data + 1, size - 1);
    auto handler = std::make_unique<T3dLayerHandler>(nullptr);
    LFileStream stream{LFile(path)};
    stream.OpenDataFork(fsRdPerm);
    handler->LoadFromTextFile(&stream);  // never throws: a line is a galaxy or is skipped
    if (handler->GetDataInterface() == nullptr) return 0;
    NameEveryGalaxy(*handler);
    RoundTrip(*handler);
    return 0;
  }

  std::vector<unsigned char> bytes(data + 1, data + size);
  T3dLayerHandler handler(nullptr);
  LDataStream in(bytes.data(), static_cast<SInt32>(bytes.size()));
  try {
    handler.ReadFromStream(&in);
  } catch (const LException& e) {
    if (e.GetErrorCode() != err_AssertFailed) std::abort();  // a refusal of any other kind: a fault
    return 0;
  }
  NameEveryGalaxy(handler);
  RoundTrip(handler);
  return 0;
}
