#pragma once
// The data interface of a meta-chunked catalogue file: the chunks are grouped into meta
// chunks (two polar caps and a grid of body meta chunks), and a meta chunk is the unit that
// is brought into memory. The whole file is mapped read-only when it can be; otherwise
// meta chunks are read into memory blocks on demand and freed again under a memory budget.
//
// For drawing, the meta chunks that the chunker's selection touches are walked in two
// passes: first those already in memory (the others deferred and their bytes counted), then,
// after the layer has freed memory, the deferred ones. Each entry of the meta index keeps
// its visit state between the passes.
//
// The constructor checks the meta geometry, the meta index and the index at the start of
// every meta chunk against the file, and refuses a file that does not fit (see TChunkedDI).

#include <vector>

#include "foundation/geometry/VRect.h"
#include "layers/TChunkedDI.h"

class LFileStream;
class MetaChunkedHeader;

class TMetaChunkedDI : public TChunkedDI {
 public:
  // Visit states of the meta-index entries during a traversal.
  enum EVisitState : UInt16 {
    kVisitedSelected = 0,  // visited, and a selected chunk lay in it
    kVisitedEmpty = 1,     // visited, and no selected chunk lay in it
    kNotVisited = 2,       // not yet visited in this traversal
    kDeferred = 3,         // the first pass found its data not in memory; its length was counted
  };
  static constexpr long kNorthCap = 0;
  static constexpr long kSouthCap = 1;
  static constexpr long kFirstBodyMetaChunk = 2;
  static constexpr ExceptionCode kMemFullErr = -108;

  // Over the open catalogue file (owned once the constructor succeeds) and its header. The
  // file is mapped when `allowMapping` is set and the stream is a file stream with a path.
  TMetaChunkedDI(LStream* stream, MetaChunkedHeader* header, bool allowMapping = true);
  // Frees the memory blocks or unmaps the file; the base closes the file.
  ~TMetaChunkedDI() override;

  // Every selected chunk, loading meta chunks as needed.
  void TraverseChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                      TChunkActionMixin* target) override;
  // With the file mapped: bytesToFree becomes -1, so that later interfaces of the layer free
  // nothing. Otherwise frees meta chunks not drawn in this frame (all of them when
  // aggressive) until bytesToFree drops below 0, then DumpSomeUnusedMemory.
  void HandleMemory(long& bytesToFree, unsigned char aggressive) override;
  void GetChunkInfo(long ra, long strip, TChunkedLayer* layer, long& offset, long& length,
                    short& magnitude) override;

  // First pass: draws the selected chunks of the meta chunks in memory; answers the bytes
  // of the selected meta chunks still to load.
  virtual long TraverseCachedChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                                    TChunkActionMixin* target);
  // Second pass: the meta chunks not drawn by the first, loaded as needed.
  virtual void TraverseNonCachedChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                                       TChunkActionMixin* target);
  // While virtual memory is on: drops every resident meta chunk not drawn in this frame once
  // they hold more than a fifteenth of physical memory (a twenty-fifth when aggressive).
  virtual void DumpSomeUnusedMemory(unsigned char aggressive);

  // The meta chunk that holds chunk (ra, strip): 0 north cap, 1 south cap, else 2 + column
  // + row x columns.
  long WhichMetaChunk(long ra, long strip) const;
  // The address of the meta chunk's data; null when its memory cannot be had or reading it
  // fails (the next request tries again).
  char* LoadMetaChunk(long metaChunk, TChunkedLayer* layer);
  // (Re)allocates a meta chunk's block of `size` bytes; throws the memory manager's status
  // when none can be had. `inTemp` tells which allocator holds the block.
  static void ReNewHandle(Handle& handle, unsigned char& inTemp, unsigned long size);
  // The range of body meta chunks (columns left .. right, rows top .. bottom, exclusive)
  // that the chunker's selected extent touches.
  void GetMetaLimitRect(TChunkerBase* chunker, VRect& out) const;
  // The action on every selected chunk of the rectangle (chunk units) that lies in the meta
  // chunk, clearing each in the chunker; 1 when a selected chunk lay in it, else 0.
  short DrawMetaChunk(TChunkActionMixin* target, ChunkAction action, TChunkerBase* chunker, long metaChunk,
                      VRect rect, TChunkedLayer* layer);
  void TraverseCachedPoles(TChunkActionMixin* target, ChunkAction action, TChunkerBase* chunker,
                           TChunkedLayer* layer, long& bytesToLoad);
  void TraverseNonCachedPoles(TChunkActionMixin* target, ChunkAction action, TChunkerBase* chunker,
                              TChunkedLayer* layer);
  // True when the other file's length differs from this one's by at most one byte.
  bool IsSameFile(LStream* other) const;

  // The rectangle of chunks (top strip, left chunk, bottom, right; exclusive) that a meta
  // chunk covers, cut to the grid: a last row or column that reaches past the grid, or a
  // last row that reaches into the south cap, stops there.
  VRect GetMetaChunkRect(long metaChunk) const;

  bool IsFileMapped() const { return fFileMapped != 0; }
  // Meta rows x meta columns, plus 2 when the file has caps.
  long GetMetaCount() const { return fMetaCount; }
  // The entries of the file's meta index: the two caps always included.
  long GetMetaEntryCount() const { return static_cast<long>(fMetaIndex.size()); }
  UInt16 GetVisitState(long metaChunk) const { return fMetaIndex[static_cast<std::size_t>(metaChunk)].fState; }
  bool IsMetaChunkResident(long metaChunk) const;
  UInt32 GetMetaChunkLength(long metaChunk) const {
    return fMetaIndex[static_cast<std::size_t>(metaChunk)].fLength;
  }
  SInt32 GetCapStrips() const { return fCapStrips; }
  SInt32 GetStripsPerMeta() const { return fStripsPerMeta; }
  SInt32 GetChunksPerMeta() const { return fChunksPerMeta; }
  SInt32 GetMetaRows() const { return fMetaRows; }
  SInt32 GetMetaColumns() const { return fMetaColumns; }

  // Cleared for the rest of the run as soon as one interface cannot map its file; the
  // chunked layers' memory budget applies only while it is clear.
  static UInt8 sAllMetaDIsUsingFileMapping;

 protected:
  struct MetaEntry {
    Handle fBlock = nullptr;  // the meta chunk in memory, or null
    UInt8 fInTemp = 1;        // which allocator holds the block
    SInt32 fOffset = 0;       // bytes from the start of the file
    UInt32 fLength = 0;       // bytes
    UInt16 fState = kNotVisited;
  };

  void SetAllStates(UInt16 state);
  bool HasBlockWithData(MetaEntry const& entry) const { return entry.fBlock != nullptr && *entry.fBlock != nullptr; }
  // Not mapped, and the meta chunk's block is missing: the first pass defers it.
  bool MustLoad(MetaEntry const& entry) const { return fFileMapped == 0 && !HasBlockWithData(entry); }
  void DisposeBlock(MetaEntry& entry);
  // Whether the chunker's selected extent meets a cap's strips and the wrapped columns.
  bool PoleTest(long metaChunk, TChunkerBase* chunker) const;
  void VisitCap(long metaChunk, bool firstPass, TChunkActionMixin* target, ChunkAction action,
                TChunkerBase* chunker, TChunkedLayer* layer, long& bytesToLoad);
  void WalkBody(bool firstPass, TChunkActionMixin* target, ChunkAction action, TChunkerBase* chunker,
                TChunkedLayer* layer, long& bytesToLoad);
  // Rows of chunk entries at the start of a meta chunk: the cap strips for the caps, else
  // the strips per meta chunk.
  long RowsOfMetaChunk(long metaChunk) const;
  void CheckMetaGeometry(MetaChunkedHeader const& header) const;
  void CheckMetaBlocks();
  void TryToMapFile(bool allowMapping);

  UInt8 fReserved = 0;
  std::vector<MetaEntry> fMetaIndex;
  SInt32 fMetaRows = 0;
  SInt32 fMetaColumns = 0;
  SInt32 fStripsPerMeta = 0;
  SInt32 fChunksPerMeta = 0;
  SInt32 fCapStrips = 0;
  SInt32 fMetaCount = 0;
  UInt8 fFileMapped = 0;
  void* fMappedAddress = nullptr;
  unsigned long fMappedLength = 0;
};
