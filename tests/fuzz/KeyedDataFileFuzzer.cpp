// The keyed data file: the container opened on the input, and each record its table names
// read through the stream it hands out. One record is then written, so that closing saves
// a complete new file, which must open again and hold the record.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TKeyedDataFile.h"
#include "platform/LException.h"

namespace {

SInt32 BigEndianAt(const std::uint8_t* data, std::size_t at) {
  return SInt32(UInt32(data[at]) << 24 | UInt32(data[at + 1]) << 16 | UInt32(data[at + 2]) << 8 | data[at + 3]);
}

constexpr SInt32 kWrittenKey1 = 'fuzz';
constexpr SInt32 kWrittenKey2 = -7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string path = fuzzsupport::WriteScratchFile("Keyed.dat", data, size);
  try {
    TKeyedDataFile container{LFile(path)};
    // The keys of the entries the input's table holds, as far as the input goes.
    for (std::size_t at = 20; at + 28 <= size && at < 20 + 28 * 64; at += 28) {
      const SInt32 key1 = BigEndianAt(data, at), key2 = BigEndianAt(data, at + 4);
      SInt32 offset = 0, length = 0;
      LStream* stream = container.GetStreamForRead(key1, key2, offset, length);
      if (stream == nullptr) continue;
      stream->SetMarker(offset, streamFrom_Start);
      std::vector<char> record(std::size_t(std::clamp<SInt32>(length, 0, 1 << 16)));
      stream->ReadData(record.data(), SInt32(record.size()));
      SInt32 value = 0;
      container.GetInt32(key1, key2, value);
    }
    container.GetStreamForWrite(kWrittenKey1, kWrittenKey2)->WriteInt32(0x01020304);
  } catch (const LException&) {
    return 0;  // a damaged table is refused
  }
  try {
    TKeyedDataFile saved{LFile(path)};
    SInt32 value = 0;
    if (!saved.GetInt32(kWrittenKey1, kWrittenKey2, value) || value != 0x01020304) std::abort();
  } catch (const LException&) {
    std::abort();  // the file just saved does not open
  }
  return 0;
}
