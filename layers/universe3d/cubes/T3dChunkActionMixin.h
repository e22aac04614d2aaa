#pragma once
// The base of the objects that receive the cube-chunk store's per-chunk calls: the layer
// draws, outlines and searches chunks through it; the layer handler supplies the byte order
// of the records in the cache.

#include "platform/MacTypes.h"

class T3dChunkActionMixin {
 public:
  // The byte-order hook's commands: records just read from the cache (bring them into memory
  // order), records about to be written (bring them into the cache's big-endian order).
  enum EndianCommand : SInt32 { kAfterReading = 0, kBeforeWriting = 1 };

  virtual ~T3dChunkActionMixin();
};

// What a traversal calls on its target for each visible chunk that holds records, nearest
// first: the records, their count and the distance of the cube's centre from the viewer.
using T3dChunkAction = void (T3dChunkActionMixin::*)(const void* records, SInt32 count, double distance);
