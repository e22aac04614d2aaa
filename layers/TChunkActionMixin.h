#pragma once
// The common base through which the chunked data interfaces call back into layers: a
// per-chunk action is a member function of a TChunkActionMixin-derived object, taking the
// chunk's record block, the block's length in bytes and the layer that asked. The record
// layouts (and so the record sizes by which an action steps through a block) belong to the
// catalogues.

class TChunkedLayer;

class TChunkActionMixin {
 public:
  virtual ~TChunkActionMixin();
};

// An action on the records of one chunk: (records, length in bytes, layer).
using ChunkAction = void (TChunkActionMixin::*)(void* records, long length, TChunkedLayer* layer);
