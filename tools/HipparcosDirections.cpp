/*
 * Walks the star file in two passes, the chunks first and then the separate block of fast-moving
 * stars, and hands the stars that have a HIP number to a callback. One Collector serves both
 * passes, so its set of numbers already seen spans them, and a record met in a chunk wins over a
 * later one with the same number. The direction map is built by a callback that copies the vector
 * out during its visit.
 */
#include "HipparcosDirections.h"

#include <memory>
#include <set>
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
  using Visit = std::function<void(long, const THTStar&, const LStr255&)>;
  Collector(TAuxillaryData* aux, const Visit& visit) : fAux(aux), fVisit(visit) {}
  void Collect(void* records, long length, TChunkedLayer*) { Add(static_cast<unsigned char const*>(records), length); }
  void Add(unsigned char const* bytes, long length) {
    // Takes whole records only: with records of 28 bytes, a length of 60 gives those at 0 and 28
    // and leaves the last 4 bytes.
    for (long at = 0; at + THTStar::kLength <= length; at += THTStar::kLength) {
      const THTStar& star = THTStar::At(bytes + at);
      LStr255 text;
      star.GetAuxillaryRecord(text, fAux);
      long hip = 0, tyc1, tyc2, tyc3;
      star.GetCatalogueNumbers(text, hip, tyc1, tyc2, tyc3);
      // Zero or less never enters the set; insert reports false for a number met before.
      if (hip <= 0 || !fSeen.insert(hip).second) continue;
      fVisit(hip, star, text);
    }
  }

 private:
  TAuxillaryData* fAux;
  // A reference, so the caller's function must outlive the collector.
  const Visit& fVisit;
  std::set<long> fSeen;
};

}  // namespace

void ForEachHipparcosStar(const std::string& starFile,
                          const std::function<void(long hip, const THTStar& star, const LStr255& text)>& visit) {
  auto stream = std::make_unique<LFileStream>(LFile(starFile));
  stream->OpenDataFork(fsRdPerm);
  THTHeader header(stream.get());
  // Taken before release() empties the unique_ptr, because the auxiliary data and the block below
  // still need the stream.
  LStream* file = stream.get();
  TMetaChunkedDI di(stream.release(), &header);
  TAuxillaryData aux(header.fAuxSize, header.fAuxOffset, file, 2);
  LookupTables tables;
  di.GetLookupTables(&tables);
  TChunker chunker(kJ2000Coordinates, di.GetNumberOfRAChunks(), di.GetNumberOfStrips(), &tables, &di);
  chunker.SelectAllChunks();
  Collector collector(&aux, visit);
  di.TraverseChunks(nullptr, &chunker, static_cast<ChunkAction>(&Collector::Collect), &collector);
  // The fast-moving stars are kept in a block of their own.
  if (header.fHighProperMotionSize > 0) {
    std::vector<unsigned char> block(std::size_t(header.fHighProperMotionSize));
    file->SetMarker(header.fHighProperMotionOffset, streamFrom_Start);
    file->ReadBlock(block.data(), long(block.size()));
    collector.Add(block.data(), long(block.size()));
  }
}

std::map<long, TCartesian> ReadHipparcosDirections(const std::string& starFile) {
  std::map<long, TCartesian> stars;
  ForEachHipparcosStar(starFile, [&](long hip, const THTStar& star, const LStr255&) {
    TCartesian u;
    star.GetXYZFloat(u);
    stars.emplace(hip, u);
  });
  return stars;
}
