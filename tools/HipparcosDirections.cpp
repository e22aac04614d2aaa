#include "HipparcosDirections.h"

#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStar.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"

namespace {

class Collector : public TChunkActionMixin {
 public:
  Collector(TAuxillaryData* aux, std::map<long, TCartesian>& stars) : fAux(aux), fStars(stars) {}
  void Collect(void* records, long length, TChunkedLayer*) { Add(static_cast<unsigned char const*>(records), length); }
  void Add(unsigned char const* bytes, long length) {
    for (long at = 0; at + THTStar::kLength <= length; at += THTStar::kLength) {
      const THTStar& star = THTStar::At(bytes + at);
      LStr255 text;
      star.GetAuxillaryRecord(text, fAux);
      long hip = 0, tyc1, tyc2, tyc3;
      star.GetCatalogueNumbers(text, hip, tyc1, tyc2, tyc3);
      if (hip <= 0 || fStars.count(hip)) continue;
      TCartesian u;
      star.GetXYZFloat(u);
      fStars.emplace(hip, u);
    }
  }

 private:
  TAuxillaryData* fAux;
  std::map<long, TCartesian>& fStars;
};

}  // namespace

std::map<long, TCartesian> ReadHipparcosDirections(const std::string& starFile) {
  std::map<long, TCartesian> stars;
  auto stream = std::make_unique<LFileStream>(LFile(starFile));
  stream->OpenDataFork(fsRdPerm);
  THTHeader header(stream.get());
  LStream* file = stream.get();
  TMetaChunkedDI di(stream.release(), &header);
  TAuxillaryData aux(header.fAuxSize, header.fAuxOffset, file, 2);
  LookupTables tables;
  di.GetLookupTables(&tables);
  TChunker chunker(kJ2000Coordinates, di.GetNumberOfRAChunks(), di.GetNumberOfStrips(), &tables, &di);
  chunker.SelectAllChunks();
  Collector collector(&aux, stars);
  di.TraverseChunks(nullptr, &chunker, static_cast<ChunkAction>(&Collector::Collect), &collector);
  // The fast-moving stars are kept in a block of their own.
  if (header.fHighProperMotionSize > 0) {
    std::vector<unsigned char> block(std::size_t(header.fHighProperMotionSize));
    file->SetMarker(header.fHighProperMotionOffset, streamFrom_Start);
    file->ReadBlock(block.data(), long(block.size()));
    collector.Add(block.data(), long(block.size()));
  }
  return stars;
}
