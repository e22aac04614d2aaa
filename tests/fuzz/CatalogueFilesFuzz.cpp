// Feeds arbitrary bytes to the catalogue-file readers as a file of the data folder would
// reach them: the meta-chunked header and data interface (which must refuse what does not
// fit), every chunk's records, and for a Hipparcos/Tycho header its name block and the
// names its records point at.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/strings/LString.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/AuxillaryRecord2.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStar.h"
#include "platform/LException.h"

namespace {

// Reads every byte it is given and every name its records point at.
class Reader : public TChunkActionMixin {
 public:
  void Read(void* records, long length, TChunkedLayer*) {
    auto const* bytes = static_cast<unsigned char const*>(records);
    for (long at = 0; at + THTStar::kLength <= length; at += THTStar::kLength) {
      THTStar const& star = THTStar::At(bytes + at);
      fSum += static_cast<unsigned>(star.GetMagnitude()) + star.GetParallaxRaw();
      if (fAux != nullptr) {
        LStr255 text;
        star.GetAuxillaryRecord(text, fAux);
        long hip, tyc1, tyc2, tyc3;
        star.GetCatalogueNumbers(text, hip, tyc1, tyc2, tyc3);
        fSum += static_cast<unsigned>(hip);
      }
    }
    for (long at = 0; at < length; ++at) fSum += bytes[at];
  }
  TAuxillaryData* fAux = nullptr;
  unsigned fSum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  std::vector<unsigned char> file(data, data + size);
  auto* stream = new LDataStream(file.data(), static_cast<SInt32>(file.size()));
  THTHeader header(stream);
  TMetaChunkedDI* di = nullptr;
  try {
    di = new TMetaChunkedDI(stream, &header, false);
  } catch (LException const&) {
    delete stream;  // refused: the stream stays with the caller
    return 0;
  }
  Reader reader;
  TAuxillaryData aux(header.fAuxSize, header.fAuxOffset, stream, 2);
  if (header.fFileType == THTHeader::kFileType) {
    reader.fAux = &aux;
    aux.ResetToStart();
    for (int i = 0; i < 100000 && !aux.IsFinished(); ++i) {
      LStr255 text;
      AuxillaryRecord2 head;
      aux.NextRecord(text, head);
    }
  }
  const auto action = static_cast<ChunkAction>(&Reader::Read);
  for (long ra = 0; ra < di->GetNumberOfRAChunks(); ++ra) {
    for (long strip = 0; strip < di->GetNumberOfStrips(); ++strip) {
      char* block = di->LoadMetaChunk(di->WhichMetaChunk(ra, strip), nullptr);
      if (block == nullptr) continue;
      long offset = 0, length = 0;
      short magnitude = 0;
      di->GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      (reader.*action)(block + offset, length, nullptr);
    }
  }
  long bytesToFree = 1L << 30;
  di->HandleMemory(bytesToFree, 1);
  delete di;
  return reader.fSum == 0xFFFFFFFFu ? 1 : 0;
}
