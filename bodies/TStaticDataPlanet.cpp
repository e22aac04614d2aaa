#include "bodies/TStaticDataPlanet.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileHandleStream.h"
#include "platform/Handles.h"
#include "platform/LException.h"

namespace {

void ReverseBytes(unsigned char* p, int width) { std::reverse(p, p + width); }

// The data's range must lie within the file before a block of its length is made: a
// damaged length would otherwise ask for up to 2 GB only to fail the read. eofErr, as the
// read itself reports a range past the end; a fork whose size is unknown is left to it.
void RequireRangeInFile(const TFileHandleStream& data) {
  if (data.fFile == nullptr) return;
  long size = 0;
  if (GetEOF(data.fFile->GetDataForkRefNum(), &size) != noErr) return;
  if (long(data.fOffset) + long(data.fLength) > size) Throw_(eofErr);
}

}  // namespace

TStaticDataPlanet::TStaticDataPlanet(PlanetID planetID, PlanetID parentID) : TStaticPlanet(planetID, parentID) {}

TStaticDataPlanet::TStaticDataPlanet(LStream* stream, const LFile* dataFile) : TStaticPlanet(stream) {
  if (stream->GetLength() - stream->GetMarker() < 8) Throw_(err_ShortPlanetRecord);
  fDataOffset = stream->ReadInt32();
  fDataLength = stream->ReadInt32();
  if (fDataOffset < 0 || fDataLength < 0) Throw_(err_BadPlanetRecord);
  if (dataFile != nullptr) fDataStream = std::make_unique<TFileHandleStream>(dataFile, fDataOffset, fDataLength);
}

TStaticDataPlanet::~TStaticDataPlanet() = default;

void TStaticDataPlanet::WritePlanet(LStream* stream, SInt32 first, SInt32 second) {
  TStaticPlanet::WritePlanet(stream, first, second);
  stream->WriteInt32(fDataOffset);
  stream->WriteInt32(fDataLength);
  // The data now come from the file being written (the builder writes them there first).
  if (auto* file = dynamic_cast<LFileStream*>(stream)) {
    fDataStream = std::make_unique<TFileHandleStream>(file, fDataOffset, fDataLength);
    fDataConverted = false;
  }
}

Handle TStaticDataPlanet::GetDataHandle() {
  if (!fDataStream) return nullptr;
  if (!fDataConverted || fDataStream->fData == nullptr) {
    unsigned char loaded = false;
    if (fDataStream->fData == nullptr) RequireRangeInFile(*fDataStream);
    fDataStream->LoadData(loaded);
    DoEndianFlipping(fDataStream->fData);
    fDataConverted = true;
  }
  return fDataStream->fData;
}

void TStaticDataPlanet::ReadTermCounts(LStream* stream, SInt32 (&counts)[4], SInt32 rows) {
  if (stream->GetLength() - stream->GetMarker() < 16) Throw_(err_ShortPlanetRecord);
  for (SInt32& count : counts) {
    count = stream->ReadInt32();
    if (count < 0 || count > rows) Throw_(err_BadPlanetRecord);
  }
}

long TStaticDataPlanet::FlipRows(Handle data, long start, int rows, int shorts, int doubles) {
  const long rowBytes = 2L * shorts + 8L * doubles;
  const long size = GetHandleSize(data);
  long offset = start;
  if constexpr (std::endian::native == std::endian::big) return start + rowBytes * rows;
  for (int r = 0; r < rows && offset + rowBytes <= size; ++r) {
    auto* p = reinterpret_cast<unsigned char*>(*data) + offset;
    for (int i = 0; i < shorts; ++i, p += 2) ReverseBytes(p, 2);
    for (int i = 0; i < doubles; ++i, p += 8) ReverseBytes(p, 8);
    offset += rowBytes;
  }
  return start + rowBytes * rows;
}
