// Feeds arbitrary bytes to the catalogue-file readers as a file of the data folder would
// reach them: the meta-chunked header and data interface (which must refuse what does not
// fit), every chunk's records, and for a Hipparcos/Tycho header its name block and the
// names its records point at; for a custom catalogue header its texts, and the auxiliary
// texts its object records point at when its auxiliary block lies within the file, then the
// custom catalogue's data interface over the same bytes, every object's text and the
// selection made of every record, with its names and type.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/files/BigEndianBytes.h"
#include "layers/CustBinaryRec.h"
#include "layers/CustomHeader.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "selection/TSelection.h"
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

// The custom data interface over the file, as the registry makes it once the header passed
// its checks: every record of every chunk, its text and its selection's answers.
unsigned ReadCustomObjects(std::vector<unsigned char> const& file, CustomHeader& header) {
  if (file.size() < static_cast<std::size_t>(CustomHeader::kLength) || !header.AuxBlockFits(static_cast<SInt64>(file.size())))
    return 0;
  auto* stream = new LDataStream(const_cast<unsigned char*>(file.data()), static_cast<SInt32>(file.size()));
  std::unique_ptr<TCustomDI> di;
  try {
    di = std::make_unique<TCustomDI>(nullptr, stream, &header, nullptr, false);
  } catch (LException const&) {
    delete stream;  // refused: the stream stays with the caller
    return 0;
  }
  unsigned sum = 0;
  LStr255 text;
  for (long index = -1; index <= 256; ++index) {
    di->GetTypeName(index, text);
    di->GetCataloguePrefix(index, text);
    sum += text.Length() + static_cast<unsigned>(di->GetTypeCode(index));
  }
  for (long ra = 0; ra < di->GetNumberOfRAChunks(); ++ra) {
    for (long strip = 0; strip < di->GetNumberOfStrips(); ++strip) {
      long offset = 0, length = 0;
      short magnitude = 0;
      di->GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      char* block = length > 0 ? di->LoadMetaChunk(di->WhichMetaChunk(ra, strip), nullptr) : nullptr;
      if (block == nullptr) continue;
      for (long at = 0; at + TCustomObject::kLength <= length; at += TCustomObject::kLength) {
        TCustomObject const object(block + offset + at);
        di->GetObjectText(object, text);
        sum += text.Length();
        std::unique_ptr<TSelection> selection(di->CreateSelection(block + offset + at));
        selection->GetName(text, nullptr);
        sum += text.Length();
        selection->GetObjectType(text);
        sum += text.Length() + static_cast<unsigned>(selection->GetObjectTypeID());
        if (selection->GetCustomURL(text)) sum += text.Length();
      }
    }
  }
  return sum;
}

// A custom catalogue's header texts and, for every record, its auxiliary text when its
// locator lies in the block.
unsigned ReadCustom(std::vector<unsigned char> const& file) {
  LDataStream stream(const_cast<unsigned char*>(file.data()), static_cast<SInt32>(file.size()));
  CustomHeader header(&stream);
  unsigned sum = header.fOptionGroup;
  LStr255 text;
  header.GetDescription(text);
  sum += text.Length();
  for (int k = 0; k < CustomHeader::kFields; ++k) {
    header.GetFieldPrefix(k, text);
    sum += text.Length();
    header.GetFieldLabel(k, text);
    sum += text.Length();
  }
  for (int k = 0; k < CustomHeader::kTypes; ++k) {
    header.GetTypeName(k, text);
    sum += text.Length();
    header.GetTypeText(k, text);
    sum += text.Length();
  }
  if (!header.AuxBlockFits(static_cast<SInt64>(file.size()))) return sum;
  for (std::size_t at = CustomHeader::kLength; at + CustBinaryRec::kFileLength <= file.size(); at += CustBinaryRec::kFileLength) {
    unsigned char record[CustBinaryRec::kLength] = {};
    std::memcpy(record, file.data() + at, CustBinaryRec::kFileLength);
    const SInt32 locator = CustBinaryRec::At(record).GetLocator();
    if (locator < 0 || static_cast<SInt64>(locator) + 10 > header.fAuxSize) continue;
    unsigned char const* aux = file.data() + header.fAuxOffset + locator;
    const long length = std::min<long>(GetBigEndianU16(aux + 8), header.fAuxSize - locator - 10);
    for (long i = 0; i < length; ++i) sum += aux[10 + i];
  }
  return sum + ReadCustomObjects(file, header);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  std::vector<unsigned char> file(data, data + size);
  const unsigned custom = size > 0 && file[0] == CustomHeader::kFileType ? ReadCustom(file) : 0;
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
  return reader.fSum + custom == 0xFFFFFFFFu ? 1 : 0;
}
