#pragma once
// The data interface of a chunked catalogue file: it knows the file's division of the sky
// into declination strips and right-ascension chunks, its chunk index and magnitude range,
// and hands the records of one chunk at a time to an action of a layer. The meta-chunked
// interface (TMetaChunkedDI) and the catalogue interfaces derive from it.
//
// Chunk (ra, strip): strip 0 touches the north pole, strip fDecStrips - 1 the south pole;
// chunk ra of a strip spans right ascensions ra 2 pi / fRAChunks to (ra + 1) 2 pi /
// fRAChunks (J2000 equatorial, radians). The strips nearest the poles hold all their records
// in chunk 0.
//
// A file is outside input: the constructor compares the header's counts and the chunk index
// with the file's length and refuses a file that does not fit (the reason goes to the
// standard error stream, the class library's exception kDamagedFileErr to the caller, who
// keeps the stream and closes it).

#include <memory>
#include <string>
#include <vector>

#include "layers/TChunkActionMixin.h"
#include "platform/MacTypes.h"

class ChunkedHeader;
class LStream;
class TChunkerBase;
class TViewScene;
struct LookupTables;
struct VRect;

class TChunkedDI : public TChunkActionMixin {
 public:
  // The exception that refuses a damaged or lying catalogue file.
  static constexpr ExceptionCode kDamagedFileErr = 'dmgC';
  // The magnitude range of a format-1000 file, whatever its header says (hundredths).
  static constexpr SInt16 kFormat1000Brightest = -9999;
  static constexpr SInt16 kFormat1000Dimmest = 32767;
  static constexpr long kIndexEntryLength = 8;

  // Keeps the stream (owned from here on, when the constructor succeeds) and the grid of the
  // header. A format-1000 file has its whole-file chunk index loaded here.
  TChunkedDI(LStream* stream, ChunkedHeader* header);
  // A catalogue without a file of its own (one file per chunk): the grid and magnitude range
  // of the header, no stream and no index. A format-1000 header (whose index lies in the
  // catalogue file) or a grid without strips or chunks refuses the description
  // (kDamagedFileErr).
  explicit TChunkedDI(ChunkedHeader* header);
  // Frees the chunk index and the tables and deletes the stream, which closes the file.
  ~TChunkedDI() override;

  TChunkedDI(TChunkedDI const&) = delete;
  TChunkedDI& operator=(TChunkedDI const&) = delete;

  // Calls the action on the target for every chunk that the chunker selected.
  virtual void TraverseChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                              TChunkActionMixin* target) = 0;
  // Frees memory held for chunks; `bytesToFree` passes from interface to interface. Nothing here.
  virtual void HandleMemory(long& bytesToFree, unsigned char aggressive);
  // Around the layer's work on this interface's chunks in one frame. Nothing here.
  virtual void CacheData();
  virtual void UnCacheData();
  // Widens a selection rectangle (window pixels) on every side by a tenth of a chunk's width
  // at the scene's scale, truncated to whole pixels; nothing without a scene.
  virtual void ExpandChunkPickingArea(TViewScene* scene, VRect& area);
  // The per-chunk actions of the catalogue: null here (no action).
  virtual ChunkAction GetSearchChunk();
  virtual ChunkAction GetPrintChunk();
  virtual ChunkAction GetDrawChunk();
  virtual ChunkAction GetDrawChunkAA();
  // `size` bytes read from byte `offset` of the stream into a new block owned by the caller.
  // An error of the class library while positioning or reading frees the block and is
  // thrown again.
  virtual std::unique_ptr<unsigned char[]> LoadIndex(LStream* stream, long size, long offset);
  // The byte offset of the chunk's records (from the start of the block that holds them),
  // their length in bytes and the chunk's brightest magnitude (hundredths). A chunk outside
  // the grid, or an index format other than 1000 and 2000, leaves the outputs untouched.
  virtual void GetChunkInfo(long ra, long strip, TChunkedLayer* layer, long& offset, long& length,
                            short& magnitude);

  // With a base address: the action on the target with the chunk's records (base + offset),
  // their length and the layer.
  void DoCallback(TChunkActionMixin* target, ChunkAction action, long ra, long strip, char* base,
                  TChunkedLayer* layer);
  // The four tables, lent to the chunkers (which do not own them).
  void GetLookupTables(LookupTables* tables) const;
  // Computes the four tables; a failed allocation stops the program with an alert.
  void MakeLookUpTable();

  // One 8-byte chunk-index entry decoded by index format; false for another format.
  static bool DecodeIndexEntry(unsigned char const* entry, SInt32 format, long& offset, long& length,
                               short& magnitude);

  SInt16 GetBrightestMagnitude() const { return fBrightestMagnitude; }
  SInt16 GetDimmestMagnitude() const { return fDimmestMagnitude; }
  SInt32 GetIndexFormat() const { return fIndexFormat; }
  SInt32 GetNumberOfStrips() const { return fDecStrips; }
  SInt32 GetNumberOfRAChunks() const { return fRAChunks; }
  LStream* GetStream() const { return fStream; }

 protected:
  // Logs why the file is refused and throws kDamagedFileErr.
  [[noreturn]] static void RefuseFile(std::string const& why);
  // A derived constructor that refuses the file gives the stream back before it throws, so
  // that the caller, who still holds it, closes it.
  void ReleaseStream() { fStream = nullptr; }

  // cos and sin of the chunk boundaries in right ascension (i 2 pi / chunks, i = 0 ..
  // chunks) and of the polar angles of the strip boundaries (j pi / strips, j = 0 .. strips):
  // the polar sines are the cosines of declination, the polar cosines its sines.
  std::vector<double> fRACosines;
  std::vector<double> fRASines;
  std::vector<double> fPolarSines;
  std::vector<double> fPolarCosines;
  SInt16 fBrightestMagnitude = kFormat1000Brightest;
  SInt16 fDimmestMagnitude = kFormat1000Dimmest;
  std::unique_ptr<unsigned char[]> fChunkIndex;  // the whole-file index (format 1000), else null
  LStream* fStream = nullptr;                    // owned: the open catalogue file
  SInt32 fIndexFormat = 0;
  SInt32 fDecStrips = 0;
  SInt32 fRAChunks = 0;
  SInt32 fFileLength = 0;  // bytes, when the file was opened
};
