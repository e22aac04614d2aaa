#pragma once
// The header of a meta-chunked catalogue file (104 bytes): the chunked header, then the
// second division of the sky into meta chunks, the blocks that are brought into memory as
// one. Catalogue headers that extend it follow it directly at byte 104.
//
// Bytes after the chunked header: 86 strips per meta chunk (i16), 88 chunks per meta
// chunk (i16), 90 cap strips (i16), 92 meta rows (i16), 94 meta columns (i16), 96 meta
// index offset (i32), 100 meta index size (i32).
//
// The meta index holds 2 + rows x columns entries of 16 bytes: the north cap (strips 0 to
// cap - 1), the south cap (the last cap strips), then the body meta chunk (row, column) as
// entry 2 + column + row x columns. Each entry: 4 bytes reserved, byte 4 written 1, byte 5
// reserved, the block's file offset at byte 6 (i32) and its length at byte 10 (u32),
// 2 bytes written 0. Each block begins with the 8-byte index entries of its own chunks.

#include "layers/ChunkedHeader.h"

class MetaChunkedHeader : public ChunkedHeader {
 public:
  static constexpr SInt32 kLength = 104;
  static constexpr SInt32 kMetaEntryLength = 16;

  MetaChunkedHeader();
  // The 104 bytes from the stream's marker; missing bytes read as 0.
  explicit MetaChunkedHeader(LStream* stream);
  ~MetaChunkedHeader() override;

  void WriteSelf(LStream* stream) override;

  SInt16 fStripsPerMeta = 0;
  SInt16 fChunksPerMeta = 0;
  SInt16 fCapStrips = 0;  // strips in each polar cap; 0: no caps
  SInt16 fMetaRows = 0;
  SInt16 fMetaColumns = 0;
  SInt32 fMetaIndexOffset = 0;  // bytes from the start of the file
  SInt32 fMetaIndexSize = 0;    // bytes

 protected:
  void ReadMetaFromBytes(unsigned char const* bytes);  // the 18 bytes after the chunked header
  void WriteMetaToBytes(unsigned char* bytes) const;
};
