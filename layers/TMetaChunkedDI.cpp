/*
 * Reads a catalogue file in blocks, each holding many chunks with an index of its own in the 2000
 * format, and hands every selected chunk to a drawing action. Construction checks the geometry,
 * loads the block index, tries to map the file and then checks the chunk entries, so that later
 * lookups can add offsets to a block's address. Drawing goes from a traversal to the caps and the
 * body, then through DrawMetaChunk to LoadMetaChunk and GetChunkInfo. The two passes and the
 * memory release share the visit state in fMetaIndex, so the first pass must run, or the states be
 * reset, before the second.
 */
#include "layers/TMetaChunkedDI.h"

#include <algorithm>
#include <string>

#include "foundation/files/LFileStream.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/MetaChunkedHeader.h"
#include "layers/TChunkedLayer.h"
#include "platform/FileMapping.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "projection/TChunkerBase.h"

UInt8 TMetaChunkedDI::sAllMetaDIsUsingFileMapping = 1;

namespace {

// Rounds the quotient up, for a of zero or more and b of at least 1: 10 by 4 gives 13 / 4 = 3, and
// 0 by 4 gives 3 / 4 = 0.
long CeilDiv(long a, long b) { return (a + b - 1) / b; }

// The % operator keeps the sign of the dividend, so a negative remainder is lifted by n: -1 with n
// = 24 becomes 23, the last chunk of the turn. The divisor n must be positive.
long PositiveModulo(long a, long n) {
  const long r = a % n;
  return r < 0 ? r + n : r;
}

}  // namespace

TMetaChunkedDI::TMetaChunkedDI(LStream* stream, MetaChunkedHeader* header, bool allowMapping)
    : TChunkedDI(stream, header) {
  // When a constructor throws, its own destructor does not run, so the handler below has to undo
  // the mapping itself. The stream is released before rethrowing because the base destructor does
  // run and would otherwise close a file that the caller still holds.
  try {
    if (fFileLength < MetaChunkedHeader::kLength) RefuseFile("the file is shorter than its meta-chunked header");
    // Runs before the geometry is copied and used, since the later lookups divide by these values
    // and index fMetaIndex with the results.
    CheckMetaGeometry(*header);
    fMetaRows = header->fMetaRows;
    fMetaColumns = header->fMetaColumns;
    fStripsPerMeta = header->fStripsPerMeta;
    fChunksPerMeta = header->fChunksPerMeta;
    fCapStrips = header->fCapStrips;
    // The count is 1 only for a single body meta chunk without caps, and the traversals take their
    // short path on that value. The index itself is sized by the entries below, not by this count.
    fMetaCount = fMetaRows * fMetaColumns + (fCapStrips > 0 ? 2 : 0);

    // The file's meta index always holds the two cap entries, whether or not there are caps.
    const long entries = static_cast<long>(fMetaRows) * fMetaColumns + 2;
    // The product and the sums are formed in 64 bits, so that large values in the header cannot
    // wrap round and pass the test. An index longer than needed is accepted, but only indexBytes
    // of it are read.
    const long long indexBytes = static_cast<long long>(entries) * MetaChunkedHeader::kMetaEntryLength;
    if (header->fMetaIndexOffset < 0 || header->fMetaIndexSize < indexBytes ||
        static_cast<long long>(header->fMetaIndexOffset) + header->fMetaIndexSize > fFileLength) {
      RefuseFile("the meta index (" + std::to_string(header->fMetaIndexSize) + " bytes at " +
                 std::to_string(header->fMetaIndexOffset) + ") does not fit " + std::to_string(entries) +
                 " meta chunks or the file of " + std::to_string(fFileLength) + " bytes");
    }
    std::unique_ptr<unsigned char[]> raw = LoadIndex(stream, static_cast<long>(indexBytes), header->fMetaIndexOffset);
    fMetaIndex.resize(static_cast<std::size_t>(entries));
    for (long m = 0; m < entries; ++m) {
      unsigned char const* bytes = raw.get() + m * MetaChunkedHeader::kMetaEntryLength;
      MetaEntry& entry = fMetaIndex[static_cast<std::size_t>(m)];
      // The offset and length words lie unaligned at bytes 6 and 10 of each entry.
      entry.fOffset = static_cast<SInt32>((UInt32(bytes[6]) << 24) | (UInt32(bytes[7]) << 16) |
                                          (UInt32(bytes[8]) << 8) | UInt32(bytes[9]));
      // Both words are stored with the high byte first: bytes 00 01 00 20 (hex) give 65568. The
      // length stays unsigned, while the offset is made signed, so one with its top bit set turns
      // negative and is refused below.
      entry.fLength = (UInt32(bytes[10]) << 24) | (UInt32(bytes[11]) << 16) | (UInt32(bytes[12]) << 8) |
                      UInt32(bytes[13]);
      // The value from the file only lasts until a block is allocated, when ReNewHandle sets it to
      // 0.
      entry.fInTemp = bytes[4];
      entry.fState = kNotVisited;
      if (entry.fOffset < 0 || static_cast<long long>(entry.fOffset) + entry.fLength > fFileLength) {
        RefuseFile("meta chunk " + std::to_string(m) + " (" + std::to_string(entry.fLength) + " bytes at " +
                   std::to_string(entry.fOffset) + ") lies outside the file");
      }
    }
    // Mapping comes after the entries have been checked against the file length and before the
    // block check, which reads each index through the mapping or, failing that, through the
    // stream.
    TryToMapFile(allowMapping);
    CheckMetaBlocks();
  } catch (...) {
    if (fFileMapped != 0) UnmapFile(fMappedAddress, fMappedLength);
    fFileMapped = 0;
    fMappedAddress = nullptr;
    ReleaseStream();  // the caller still holds the file and closes it
    throw;
  }
}

TMetaChunkedDI::~TMetaChunkedDI() {
  if (fFileMapped != 0) {
    UnmapFile(fMappedAddress, fMappedLength);
  } else {
    // Blocks exist only without a mapping, because LoadMetaChunk answers a mapped address before
    // it reaches the allocation.
    for (MetaEntry& entry : fMetaIndex) DisposeBlock(entry);
  }
}

void TMetaChunkedDI::CheckMetaGeometry(MetaChunkedHeader const& header) const {
  const long strips = fDecStrips;
  const long chunks = fRAChunks;
  // Caps that together exceed the grid would overlap and make the strip count in the row division
  // negative. Caps that exactly fill the grid are allowed and leave zero body rows.
  if (header.fCapStrips < 0 || 2L * header.fCapStrips > strips) {
    RefuseFile(std::to_string(header.fCapStrips) + " cap strips in " + std::to_string(strips) + " strips");
  }
  // Has to precede the divisions below, which would otherwise divide by zero.
  if (header.fStripsPerMeta < 1 || header.fChunksPerMeta < 1) {
    RefuseFile("meta chunks of " + std::to_string(header.fStripsPerMeta) + " strips by " +
               std::to_string(header.fChunksPerMeta) + " chunks");
  }
  // The rows and columns must be those that cover the grid, or the meta chunk of a chunk
  // would lie outside the meta index.
  const long rows = CeilDiv(strips - 2L * header.fCapStrips, header.fStripsPerMeta);
  // With 90 strips, caps of 5 and 7 strips per meta chunk, the rows come to (80 + 6) / 7 = 12, the
  // last holding only 3 strips. The columns are rounded up in the same way.
  const long columns = CeilDiv(chunks, header.fChunksPerMeta);
  if (header.fMetaRows != rows || header.fMetaColumns != columns) {
    RefuseFile(std::to_string(header.fMetaRows) + " x " + std::to_string(header.fMetaColumns) +
               " meta chunks for a grid that needs " + std::to_string(rows) + " x " + std::to_string(columns));
  }
}

// Gives the full height even for a last row that is cut short, because the index block keeps its
// full size. CheckMetaBlocks sizes the index with it and GetChunkInfo uses it as the stride
// between columns, so the two must agree.
long TMetaChunkedDI::RowsOfMetaChunk(long metaChunk) const {
  return metaChunk < kFirstBodyMetaChunk ? fCapStrips : fStripsPerMeta;
}

void TMetaChunkedDI::CheckMetaBlocks() {
  // The bytes of a meta chunk's own index, from the mapping or read from the file.
  std::vector<unsigned char> scratch;
  // The caller must first have made sure that the entry is at least `bytes` long. Without a
  // mapping the answer points into scratch, so it holds only until the next call.
  auto indexOf = [&](MetaEntry const& entry, long bytes) -> unsigned char const* {
    if (fFileMapped != 0) return static_cast<unsigned char const*>(fMappedAddress) + entry.fOffset;
    scratch.resize(static_cast<std::size_t>(bytes));
    fStream->SetMarker(entry.fOffset, streamFrom_Start);
    fStream->ReadBlock(scratch.data(), static_cast<SInt32>(bytes));
    return scratch.data();
  };

  if (fIndexFormat != ChunkedHeader::kIndexFormat2000) {
    // Format 1000: the whole-file index gives offsets into the meta chunks.
    for (long ra = 0; ra < fRAChunks; ++ra) {
      for (long strip = 0; strip < fDecStrips; ++strip) {
        long offset = 0, length = 0;
        short magnitude = 0;
        TChunkedDI::GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
        const MetaEntry& entry = fMetaIndex[static_cast<std::size_t>(WhichMetaChunk(ra, strip))];
        // Offsets in this branch count from the start of the meta chunk, not of the file, so they
        // are compared with the length of the entry alone.
        if (static_cast<long long>(offset) + length > entry.fLength) {
          RefuseFile("chunk (" + std::to_string(ra) + ", " + std::to_string(strip) + ") lies outside its meta chunk");
        }
      }
    }
    return;
  }

  for (long m = 0; m < GetMetaEntryCount(); ++m) {
    if (m < kFirstBodyMetaChunk && fCapStrips == 0) continue;  // no caps: the entries stay empty
    const MetaEntry& entry = fMetaIndex[static_cast<std::size_t>(m)];
    // A cap has one index column for each RA chunk of the whole circle: 2 cap strips and 24 RA
    // chunks make 48 entries.
    const long columns = m < kFirstBodyMetaChunk ? fRAChunks : fChunksPerMeta;
    const long entries = RowsOfMetaChunk(m) * columns;
    const long bytes = entries * kIndexEntryLength;
    // Tested before the index is fetched, so that the entries read lie within the meta chunk,
    // which is already known to lie within the file.
    if (static_cast<long long>(entry.fLength) < bytes) {
      RefuseFile("meta chunk " + std::to_string(m) + " is shorter than its own index");
    }
    unsigned char const* index = indexOf(entry, bytes);
    for (long k = 0; k < entries; ++k) {
      long offset = 0, length = 0;
      short magnitude = 0;
      DecodeIndexEntry(index + k * kIndexEntryLength, fIndexFormat, offset, length, magnitude);
      // Covers the entries beyond a cut edge as well; an empty one, with offset and length 0,
      // passes. DrawMetaChunk adds the offset to the block's address without testing it again.
      if (offset < 0 || static_cast<long long>(offset) + length > entry.fLength) {
        RefuseFile("chunk entry " + std::to_string(k) + " of meta chunk " + std::to_string(m) +
                   " points outside the meta chunk");
      }
    }
  }
}

void TMetaChunkedDI::TryToMapFile(bool allowMapping) {
  fFileMapped = 0;
  fMappedAddress = nullptr;
  fMappedLength = 0;
  std::string path;
  auto* fileStream = dynamic_cast<LFileStream*>(fStream);
  // The path is filled in by the call and only then tested for being empty, so the order of these
  // conditions matters.
  if (allowMapping && fileStream != nullptr && fileStream->GetFileSystemPath(path) && !path.empty()) {
    void* address = nullptr;
    unsigned long length = 0;
    if (MapFile(path.c_str(), &address, &length) == 0 && address != nullptr) {
      // The offsets were checked against fFileLength, so a mapping shorter than that could be read
      // past its end.
      if (length >= static_cast<unsigned long>(fFileLength)) {
        fMappedAddress = address;
        fMappedLength = length;
        fFileMapped = 1;
        return;
      }
      UnmapFile(address, length);  // the file changed under the stream: read it through the stream
    }
  }
  // Reached whenever the file ends up unmapped, including when the caller did not allow mapping.
  sAllMetaDIsUsingFileMapping = 0;
}

// The right ascension wraps, the strip does not. With 20 strips, caps of 2, 24 RA chunks and meta
// chunks of 4 strips by 6 chunks there are 4 columns; chunk (31, 9) wraps to 7, falls in column 1
// and row (9 - 2) / 4 = 1, and gives 2 + 1 + 1 x 4 = 7.
long TMetaChunkedDI::WhichMetaChunk(long ra, long strip) const {
  if (strip < fCapStrips) return kNorthCap;
  if (strip >= fDecStrips - fCapStrips) return kSouthCap;
  const long r = PositiveModulo(ra, fRAChunks);
  return kFirstBodyMetaChunk + r / fChunksPerMeta + ((strip - fCapStrips) / fStripsPerMeta) * fMetaColumns;
}

// Finds the entry in the index at the head of the chunk's meta chunk, loading that block if
// necessary. The outputs are left untouched when the strip is off the grid or the block cannot be
// loaded, so callers set them to 0 beforehand.
void TMetaChunkedDI::GetChunkInfo(long ra, long strip, TChunkedLayer* layer, long& offset, long& length,
                                  short& magnitude) {
  if (fIndexFormat == ChunkedHeader::kIndexFormat1000) {
    TChunkedDI::GetChunkInfo(PositiveModulo(ra, fRAChunks), strip, layer, offset, length, magnitude);
    return;
  }
  if (strip < 0 || strip >= fDecStrips) return;
  const long r = PositiveModulo(ra, fRAChunks);
  long metaChunk, localRow, localColumn;
  if (strip < fCapStrips) {
    metaChunk = kNorthCap;
    localRow = strip;
    // The strip that touches the pole is looked up in column 0 whatever the right ascension, so
    // all its positions lead to the same entry. The last strip of the south cap is treated alike.
    localColumn = strip == 0 ? 0 : r;
  } else if (strip >= fDecStrips - fCapStrips) {
    metaChunk = kSouthCap;
    localRow = strip - (fDecStrips - fCapStrips);
    localColumn = strip == fDecStrips - 1 ? 0 : r;
  } else {
    const long row = (strip - fCapStrips) / fStripsPerMeta;
    const long column = r / fChunksPerMeta;
    metaChunk = kFirstBodyMetaChunk + column + row * fMetaColumns;
    localRow = (strip - fCapStrips) - row * fStripsPerMeta;
    localColumn = r - column * fChunksPerMeta;
  }
  char* data = LoadMetaChunk(metaChunk, layer);
  if (data == nullptr) return;
  // Strips run fastest within a column. With 4 strips per meta chunk and 6 chunks across, strip 9
  // and RA chunk 7 under caps of 2 have local row 3 and local column 1, hence entry 1 x 4 + 3 = 7.
  const long entry = localColumn * RowsOfMetaChunk(metaChunk) + localRow;
  DecodeIndexEntry(reinterpret_cast<unsigned char*>(data) + entry * kIndexEntryLength, fIndexFormat, offset, length,
                   magnitude);
}

bool TMetaChunkedDI::IsMetaChunkResident(long metaChunk) const {
  return fFileMapped != 0 || HasBlockWithData(fMetaIndex[static_cast<std::size_t>(metaChunk)]);
}

// Clearing the pointer marks the meta chunk as not in memory, so the next request reads it again.
// A null block is accepted, and the visit state is left as it was.
void TMetaChunkedDI::DisposeBlock(MetaEntry& entry) {
  if (entry.fBlock != nullptr) DisposeHandle(entry.fBlock);
  entry.fBlock = nullptr;
}

void TMetaChunkedDI::ReNewHandle(Handle& handle, unsigned char& inTemp, unsigned long size) {
  // This platform has one allocator: every block comes from the application heap.
  inTemp = 0;
  if (handle == nullptr) {
    handle = NewHandle(static_cast<Size>(size));
    if (handle == nullptr) Throw_(MemError() != noErr ? MemError() : kMemFullErr);
    return;
  }
  // A handle whose data pointer is null still needs its memory back, even if the recorded size
  // were to match. The block's old contents do not matter, as LoadMetaChunk reads the whole meta
  // chunk afterwards.
  if (*handle == nullptr || static_cast<unsigned long>(GetHandleSize(handle)) != size) {
    if (!SetHandleSize(handle, static_cast<Size>(size))) Throw_(MemError() != noErr ? MemError() : kMemFullErr);
  }
}

// The address belongs to this object: it points into the mapping or into the entry's block, and in
// the second case it ends when HandleMemory or DumpSomeUnusedMemory disposes of that block.
char* TMetaChunkedDI::LoadMetaChunk(long metaChunk, TChunkedLayer* layer) {
  if (metaChunk < 0 || metaChunk >= GetMetaEntryCount()) return nullptr;
  MetaEntry& entry = fMetaIndex[static_cast<std::size_t>(metaChunk)];
  if (fFileMapped != 0) return static_cast<char*>(fMappedAddress) + entry.fOffset;
  if (HasBlockWithData(entry)) {
    // In the 2000 format GetChunkInfo comes through here too, so while drawing the layer is told
    // of a reuse for every chunk looked up, not once per meta chunk.
    if (layer != nullptr) layer->AddMetaChunkReused();
    return *entry.fBlock;
  }
  try {
    ReNewHandle(entry.fBlock, entry.fInTemp, entry.fLength);
    if (!HasBlockWithData(entry)) Throw_(kMemFullErr);
    fStream->SetMarker(entry.fOffset, streamFrom_Start);
    fStream->ReadBlock(*entry.fBlock, static_cast<SInt32>(entry.fLength));
    if (layer != nullptr) layer->AddMetaChunkLoaded(static_cast<long>(entry.fLength));
    return *entry.fBlock;
  } catch (LException const&) {
    // After a failed read the block is allocated but not properly filled; left in place it would
    // count as resident and be drawn from next time.
    DisposeBlock(entry);
    return nullptr;
  }
}

VRect TMetaChunkedDI::GetMetaChunkRect(long metaChunk) const {
  if (metaChunk == kNorthCap) return VRect(0, 0, fCapStrips, fRAChunks);
  if (metaChunk == kSouthCap) return VRect(fDecStrips - fCapStrips, 0, fDecStrips, fRAChunks);
  const long body = metaChunk - kFirstBodyMetaChunk;
  const long row = body / fMetaColumns;
  const long column = body - row * fMetaColumns;
  const SInt32 top = static_cast<SInt32>(row * fStripsPerMeta + fCapStrips);
  const SInt32 left = static_cast<SInt32>(column * fChunksPerMeta);
  // With 90 strips, caps of 5 and 7 strips per meta chunk, row 11 starts at strip 82 and would end
  // at 89, but is cut at 85, where the south cap begins.
  return VRect(top, left, std::min<SInt32>(top + fStripsPerMeta, fDecStrips - fCapStrips),
               std::min<SInt32>(left + fChunksPerMeta, fRAChunks));
}

void TMetaChunkedDI::GetMetaLimitRect(TChunkerBase* chunker, VRect& out) const {
  // The extent may span three turns of right ascension, so the resulting columns can exceed
  // fMetaColumns and are wrapped later by WalkBody. Cutting to the body first also keeps the
  // values non-negative for the divisions below.
  const VRect body(fCapStrips, 0, fDecStrips - fCapStrips, 3 * fRAChunks);
  VRect extent = chunker->GetChunkBounds() & body;
  if (extent.Empty()) {
    out = VRect();
    return;
  }
  extent.top -= fCapStrips;
  extent.bottom -= fCapStrips;
  out.left = extent.left / fChunksPerMeta;
  out.top = extent.top / fStripsPerMeta;
  // The far edges are exclusive and therefore rounded up: with 6 chunks per meta chunk, an extent
  // from 20 to 50 gives columns 3 up to, but not including, 9.
  out.right = static_cast<SInt32>(CeilDiv(extent.right, fChunksPerMeta));
  out.bottom = static_cast<SInt32>(CeilDiv(extent.bottom, fStripsPerMeta));
}

short TMetaChunkedDI::DrawMetaChunk(TChunkActionMixin* target, ChunkAction action, TChunkerBase* chunker,
                                    long metaChunk, VRect rect, TChunkedLayer* layer) {
  short found = 0;
  char* data = nullptr;
  for (long ra = rect.left; ra < rect.right; ++ra) {
    for (long strip = rect.top; strip < rect.bottom; ++strip) {
      // The test also clears the chunk, so each is handed over at most once. A chunk whose data
      // cannot be loaded has been cleared as well and still counts as found.
      if (!chunker->UnSetChunk(ra, strip)) continue;
      found = 1;
      // Loading waits for the first selected chunk, so a meta chunk without any is not read from
      // the file.
      if (data == nullptr) data = LoadMetaChunk(metaChunk, layer);  // tried again at the next chunk
      if (data == nullptr) continue;
      long offset = 0, length = 0;
      short magnitude = 0;
      GetChunkInfo(ra, strip, layer, offset, length, magnitude);
      if (target != nullptr && action != nullptr) (target->*action)(data + offset, length, layer);
    }
  }
  return found;
}

// The comparisons include the edges, so an extent that merely touches the cap passes: with caps of
// 2, one starting at strip 2 still does. DrawMetaChunk then settles whether a chunk is really
// selected.
bool TMetaChunkedDI::PoleTest(long metaChunk, TChunkerBase* chunker) const {
  const VRect& extent = chunker->GetChunkBounds();
  const bool columns = extent.left <= 3 * fRAChunks && extent.right >= 0;
  if (metaChunk == kNorthCap) return columns && extent.top <= fCapStrips && extent.bottom >= 0;
  return columns && extent.top <= fDecStrips && extent.bottom >= fDecStrips - fCapStrips;
}

void TMetaChunkedDI::VisitCap(long metaChunk, bool firstPass, TChunkActionMixin* target, ChunkAction action,
                              TChunkerBase* chunker, TChunkedLayer* layer, long& bytesToLoad) {
  if (fCapStrips == 0 || !PoleTest(metaChunk, chunker)) return;
  MetaEntry& entry = fMetaIndex[static_cast<std::size_t>(metaChunk)];
  // The first pass takes only entries not yet visited. The second takes deferred ones and also
  // unvisited ones, since TraverseChunks runs it alone after a reset.
  if (firstPass) {
    if (entry.fState != kNotVisited) return;
    if (MustLoad(entry)) {
      entry.fState = kDeferred;
      bytesToLoad += static_cast<long>(entry.fLength);
      return;
    }
  } else if (entry.fState != kNotVisited && entry.fState != kDeferred) {
    return;
  }
  const short found = DrawMetaChunk(target, action, chunker, metaChunk, GetMetaChunkRect(metaChunk), layer);
  // HandleMemory goes by this state, so a meta chunk that had a selected chunk is spared unless
  // the release is aggressive.
  fMetaIndex[static_cast<std::size_t>(metaChunk)].fState = found != 0 ? kVisitedSelected : kVisitedEmpty;
}

void TMetaChunkedDI::TraverseCachedPoles(TChunkActionMixin* target, ChunkAction action, TChunkerBase* chunker,
                                         TChunkedLayer* layer, long& bytesToLoad) {
  VisitCap(kNorthCap, true, target, action, chunker, layer, bytesToLoad);
  VisitCap(kSouthCap, true, target, action, chunker, layer, bytesToLoad);
}

void TMetaChunkedDI::TraverseNonCachedPoles(TChunkActionMixin* target, ChunkAction action, TChunkerBase* chunker,
                                            TChunkedLayer* layer) {
  long unused = 0;
  VisitCap(kNorthCap, false, target, action, chunker, layer, unused);
  VisitCap(kSouthCap, false, target, action, chunker, layer, unused);
}

void TMetaChunkedDI::WalkBody(bool firstPass, TChunkActionMixin* target, ChunkAction action,
                              TChunkerBase* chunker, TChunkedLayer* layer, long& bytesToLoad) {
  if (fMetaColumns < 1) return;
  VRect limit;
  GetMetaLimitRect(chunker, limit);
  for (long c = limit.left; c < limit.right; ++c) {
    for (long r = limit.top; r < limit.bottom; ++r) {
      if (r < 0 || r >= fMetaRows) continue;
      // Columns of the second and third turn fold back onto the first: with 4 columns, column 9
      // becomes 1.
      const long metaChunk = kFirstBodyMetaChunk + PositiveModulo(c, fMetaColumns) + r * fMetaColumns;
      MetaEntry& entry = fMetaIndex[static_cast<std::size_t>(metaChunk)];
      // A meta chunk met again through the repeated right ascensions is skipped by its state.
      if (firstPass) {
        if (entry.fState != kNotVisited) continue;
        if (MustLoad(entry)) {
          entry.fState = kDeferred;
          bytesToLoad += static_cast<long>(entry.fLength);
          continue;
        }
      } else if (entry.fState != kNotVisited && entry.fState != kDeferred) {
        continue;
      }
      const short found = DrawMetaChunk(target, action, chunker, metaChunk, GetMetaChunkRect(metaChunk), layer);
      fMetaIndex[static_cast<std::size_t>(metaChunk)].fState = found != 0 ? kVisitedSelected : kVisitedEmpty;
    }
  }
}

void TMetaChunkedDI::SetAllStates(UInt16 state) {
  for (MetaEntry& entry : fMetaIndex) entry.fState = state;
}

long TMetaChunkedDI::TraverseCachedChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                                          TChunkActionMixin* target) {
  if (action == nullptr || chunker == nullptr) return 0;
  // The short path draws at once, loading the block if needed, and reports nothing left to load;
  // the visit states are not consulted.
  if (fMetaCount == 1) {
    // One meta chunk and no caps: the whole file is that meta chunk.
    DrawMetaChunk(target, action, chunker, kFirstBodyMetaChunk, GetMetaChunkRect(kFirstBodyMetaChunk), layer);
    return 0;
  }
  // The reset belongs to the first pass alone, because the second reads the states that this one
  // leaves behind.
  SetAllStates(kNotVisited);
  long bytesToLoad = 0;
  TraverseCachedPoles(target, action, chunker, layer, bytesToLoad);
  WalkBody(true, target, action, chunker, layer, bytesToLoad);
  return bytesToLoad;
}

void TMetaChunkedDI::TraverseNonCachedChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                                             TChunkActionMixin* target) {
  if (action == nullptr || chunker == nullptr) return;
  if (fMetaCount == 1) {
    DrawMetaChunk(target, action, chunker, kFirstBodyMetaChunk, GetMetaChunkRect(kFirstBodyMetaChunk), layer);
    return;
  }
  long unused = 0;
  TraverseNonCachedPoles(target, action, chunker, layer);
  WalkBody(false, target, action, chunker, layer, unused);
}

void TMetaChunkedDI::TraverseChunks(TChunkedLayer* layer, TChunkerBase* chunker, ChunkAction action,
                                    TChunkActionMixin* target) {
  // With every state reset, the second pass on its own visits and loads whatever the selection
  // touches, without a count of bytes beforehand.
  SetAllStates(kNotVisited);
  TraverseNonCachedChunks(layer, chunker, action, target);
}

void TMetaChunkedDI::HandleMemory(long& bytesToFree, unsigned char aggressive) {
  if (fFileMapped != 0) {
    bytesToFree = -1;
    return;
  }
  if (bytesToFree > 0 && fMetaCount > 0) {
    for (MetaEntry& entry : fMetaIndex) {
      // The loop stops below 0, not at 0: a request for 100 bytes with blocks of 60, 40 and 30
      // goes to 40, 0 and -30, and so frees all three.
      if (bytesToFree < 0) break;
      if (!HasBlockWithData(entry)) continue;
      if (aggressive == 0 && entry.fState != kVisitedEmpty && entry.fState != kNotVisited) continue;
      bytesToFree -= static_cast<long>(entry.fLength);
      DisposeBlock(entry);
    }
  }
  DumpSomeUnusedMemory(aggressive);
}

void TMetaChunkedDI::DumpSomeUnusedMemory(unsigned char aggressive) {
  if (gVMOn == 0) return;
  unsigned long unused = 0;
  for (MetaEntry const& entry : fMetaIndex) {
    if ((entry.fState == kVisitedEmpty || entry.fState == kNotVisited) && HasBlockWithData(entry)) {
      unused += entry.fLength;
    }
  }
  const unsigned long physical = gPhysicalBytesOfRAM;
  // The drop is all or nothing. With 1500 MB of memory the limits are 60 MB when aggressive and
  // 100 MB otherwise, so 80 MB of unused blocks go only in the aggressive case.
  if ((aggressive != 0 && unused > physical / 25) || unused > physical / 15) {
    for (MetaEntry& entry : fMetaIndex) {
      if (entry.fState == kVisitedEmpty || entry.fState == kNotVisited) DisposeBlock(entry);
    }
  }
}

// Compares lengths only, never contents: files of 1000 and 1001 bytes count as the same, 1000 and
// 1002 do not. A missing stream on either side answers false.
bool TMetaChunkedDI::IsSameFile(LStream* other) const {
  if (other == nullptr || fStream == nullptr) return false;
  const long difference = static_cast<long>(other->GetLength()) - static_cast<long>(fStream->GetLength());
  return difference >= -1 && difference <= 1;
}
