/*
 * Adds the 18 bytes of the meta division to the chunked header. The base part is read first and
 * written first, and both byte methods here count their offsets from byte 86 of the file.
 */
#include "layers/MetaChunkedHeader.h"

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"

namespace {
// 104 - 86 = 18: five 16-bit and two 32-bit fields.
constexpr SInt32 kMetaBytes = MetaChunkedHeader::kLength - ChunkedHeader::kLength;
}

MetaChunkedHeader::MetaChunkedHeader() = default;

MetaChunkedHeader::MetaChunkedHeader(LStream* stream) : ChunkedHeader(stream) {
  unsigned char bytes[kMetaBytes] = {};
  // Relies on the base constructor having moved the marker past the first 86 bytes.
  if (stream != nullptr) stream->ReadData(bytes, kMetaBytes);
  ReadMetaFromBytes(bytes);
}

MetaChunkedHeader::~MetaChunkedHeader() = default;

void MetaChunkedHeader::ReadMetaFromBytes(unsigned char const* bytes) {
  fStripsPerMeta = GetBigEndianS16(bytes + 0);
  fChunksPerMeta = GetBigEndianS16(bytes + 2);
  fCapStrips = GetBigEndianS16(bytes + 4);
  fMetaRows = GetBigEndianS16(bytes + 6);
  fMetaColumns = GetBigEndianS16(bytes + 8);
  // Offset 10 here is byte 96 of the file.
  fMetaIndexOffset = GetBigEndianS32(bytes + 10);
  fMetaIndexSize = GetBigEndianS32(bytes + 14);
}

void MetaChunkedHeader::WriteMetaToBytes(unsigned char* bytes) const {
  PutBigEndianS16(bytes + 0, fStripsPerMeta);
  PutBigEndianS16(bytes + 2, fChunksPerMeta);
  PutBigEndianS16(bytes + 4, fCapStrips);
  PutBigEndianS16(bytes + 6, fMetaRows);
  PutBigEndianS16(bytes + 8, fMetaColumns);
  PutBigEndianS32(bytes + 10, fMetaIndexOffset);
  PutBigEndianS32(bytes + 14, fMetaIndexSize);
}

void MetaChunkedHeader::WriteSelf(LStream* stream) {
  // Needs no clearing, because the two writers together set all 104 bytes.
  unsigned char bytes[kLength];
  WriteToBytes(bytes);
  WriteMetaToBytes(bytes + ChunkedHeader::kLength);
  stream->WriteBlock(bytes, kLength);
}
