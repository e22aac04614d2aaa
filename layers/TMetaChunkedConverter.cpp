/*
 * Converts a catalogue into a chunked file whose chunks are grouped into larger meta chunks, with
 * one undivided block for each polar cap. InitMetaSize fixes the grid and must come before the
 * indices are allocated. SetupChunking writes the south cap and opens the first body block;
 * repeated DoNextChunk calls then convert one chunk each, row by row northwards, and finish with
 * the north cap. Every block starts with room for its own index, filled in once its chunks are
 * written, and is then recorded in the meta index.
 */
#include "layers/TMetaChunkedConverter.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/strings/LString.h"
#include "layers/MetaChunkedHeader.h"
#include "platform/LException.h"

TMetaChunkedConverter::TMetaChunkedConverter(LStream* source) : TChunkedConverter(source) {}

TMetaChunkedConverter::~TMetaChunkedConverter() = default;

void TMetaChunkedConverter::InitMetaSize(long capStrips, long raPerMeta, long stripsPerMeta) {
  // Caps may meet but not overlap. The check comes before any field is set, so a refused size
  // leaves the earlier grid as it was.
  if (capStrips < 0 || 2 * capStrips > fStrips || raPerMeta < 1 || raPerMeta > fRAChunks || stripsPerMeta < 1 ||
      stripsPerMeta > fStrips) {
    std::fprintf(stderr,
                 "Catalogue conversion: meta chunks of %ld strips by %ld chunks with %ld cap strips do not fit a "
                 "grid of %d by %d\n",
                 stripsPerMeta, raPerMeta, capStrips, int(fStrips), int(fRAChunks));
    Throw_(kNotReadyErr);
  }
  fCapStrips = capStrips;
  fRAPerMeta = static_cast<SInt16>(raPerMeta);
  fStripsPerMeta = static_cast<SInt16>(stripsPerMeta);
  // Both divisions round up, so a partial column or row still gets a meta chunk. With 360 chunks
  // by 180 strips, caps of 5 and meta chunks of 50 by 20, there are 409 / 50 = 8 columns and 189 /
  // 20 = 9 rows, hence 74 entries with the two caps. Caps that fill the grid give 0 rows.
  fMetaColumns = static_cast<SInt16>((fRAChunks + raPerMeta - 1) / raPerMeta);
  fMetaRows = static_cast<SInt16>((fStrips - 2 * capStrips + stripsPerMeta - 1) / stripsPerMeta);
  fMetaCount = long(fMetaRows) * fMetaColumns + 2;
  fMetaIndexSize = fMetaCount * kMetaEntryLength;
}

QDPoint TMetaChunkedConverter::Chunk2Meta(QDPoint chunk) {
  // A cap strip gives the same answer as the first body meta chunk, so callers must tell the caps
  // apart themselves, as GetMetaArrayOffset does.
  if (chunk.v < fCapStrips || chunk.v >= fStrips - fCapStrips) return QDPoint(0, 0);
  // Right ascension wraps round, negative values included: of 360 chunks, -1 becomes 359.
  const long r = ((chunk.h % fRAChunks) + fRAChunks) % fRAChunks;
  return QDPoint(static_cast<SInt16>((chunk.v - fCapStrips) / fStripsPerMeta), static_cast<SInt16>(r / fRAPerMeta));
}

QDPoint TMetaChunkedConverter::Meta2Chunk(QDPoint meta) {
  return QDPoint(static_cast<SInt16>(meta.v * fStripsPerMeta + fCapStrips), static_cast<SInt16>(meta.h * fRAPerMeta));
}

long TMetaChunkedConverter::GetMetaArrayOffset(QDPoint chunk) {
  if (chunk.v < fCapStrips) return kNorthCapEntry;
  if (chunk.v >= fStrips - fCapStrips) return kSouthCapEntry;
  const QDPoint meta = Chunk2Meta(chunk);
  // Body entries follow the two cap entries, row by row: with 8 columns, row 3 and column 5 give 2
  // + 24 + 5 = 31.
  return 2 + long(meta.v) * fMetaColumns + meta.h;
}

void TMetaChunkedConverter::UpdateMetaIndex(long entry, unsigned long start, long length) {
  if (entry < 0 || entry >= fMetaCount) Throw_(kNotReadyErr);
  unsigned char* bytes = fMetaIndex.data() + entry * kMetaEntryLength;
  std::fill(bytes, bytes + kMetaEntryLength, 0);
  // Byte 4 marks the entry as filled in; the start takes bytes 6 to 9 and the length bytes 10 to
  // 13, both big-endian. The other bytes stay 0.
  bytes[4] = 1;
  PutBigEndianU32(bytes + 6, static_cast<UInt32>(start));
  PutBigEndianU32(bytes + 10, static_cast<UInt32>(length));
}

void TMetaChunkedConverter::SetupChunking(LFile* destination) {
  TChunkedConverter::SetupChunking(destination);
  ConvertSouthMetaCap();
  // With no body rows between the caps, the first DoNextChunk goes straight to the north cap.
  fBodyDone = fMetaRows < 1 || fMetaColumns < 1;
  if (fBodyDone) return;
  fMetaRow = static_cast<SInt16>(fMetaRows - 1);
  fMetaColumn = 0;
  BeginMetaChunk();
}

void TMetaChunkedConverter::BeginMetaChunk() {
  fMetaStart = OutputPosition();
  // Room is reserved for a full meta chunk even when the grid cuts it short, so each body index
  // has the same size.
  const std::vector<unsigned char> placeholder(static_cast<std::size_t>(fStripsPerMeta) * fRAPerMeta * kIndexEntryLength, 0);
  WriteOutput(placeholder.data(), static_cast<long>(placeholder.size()));
  const QDPoint first = Meta2Chunk(QDPoint(fMetaRow, fMetaColumn));
  fFirstStrip = first.v;
  fFirstRA = first.h;
  // A last row stops at the south cap, a last column at the end of the grid.
  fLastStrip = static_cast<SInt16>(std::min<long>(fFirstStrip + fStripsPerMeta - 1, fStrips - fCapStrips - 1));
  fLastRA = static_cast<SInt16>(std::min<long>(fFirstRA + fRAPerMeta - 1, fRAChunks - 1));
  fCurrentMetaEntry = GetMetaArrayOffset(first);
  fCurrentChunk = QDPoint(fLastStrip, fFirstRA);
}

void TMetaChunkedConverter::WriteBlockIndex(long blockStart, long firstStrip, long rows, long lastStrip, long firstRA,
                                            long columns, long lastRA) {
  const long end = OutputPosition();
  std::vector<unsigned char> entries(static_cast<std::size_t>(rows * columns * kIndexEntryLength), 0);
  for (long c = 0; c < columns; ++c) {
    for (long r = 0; r < rows; ++r) {
      const long ra = firstRA + c;
      const long strip = firstStrip + r;
      if (ra > lastRA || strip > lastStrip) continue;  // beyond the cut: left empty
      // The source index runs strip by strip within each chunk column of the whole grid, and the
      // block's index does the same within its own bounds. In a block of 20 rows, column 2 and row
      // 3 land at entry 43.
      const unsigned char* from = fChunkIndex.data() + (ra * fStrips + strip) * kIndexEntryLength;
      std::copy(from, from + kIndexEntryLength, entries.data() + (c * rows + r) * kIndexEntryLength);
    }
  }
  SetOutputPosition(blockStart);
  WriteOutput(entries.data(), static_cast<long>(entries.size()));
  // Output goes on after the block's data; without this the next write would overwrite the first
  // chunks.
  SetOutputPosition(end);
}

bool TMetaChunkedConverter::DoNextChunk() {
  if (fBodyDone) {
    ConvertNorthMetaCap();
    return true;
  }
  // A polar strip outside the caps keeps all its records in chunk 0; its other chunks stay empty.
  if (!IsPolarStrip(fCurrentChunk.v) || fCurrentChunk.h == 0) DoChunk(fCurrentChunk, fMetaStart);
  if (fPerChunkProgress) {
    ShowCaption("Chunking");
    AdvanceProgress(1);
  }
  // Chunks run eastwards along a strip, then the walk moves one strip north, back at the block's
  // first column.
  fCurrentChunk.h = static_cast<SInt16>(fCurrentChunk.h + 1);
  if (fCurrentChunk.h > fLastRA) {
    fCurrentChunk.h = fFirstRA;
    fCurrentChunk.v = static_cast<SInt16>(fCurrentChunk.v - 1);
    if (!fPerChunkProgress) AdvanceProgress(fRAPerMeta);
  }
  if (fCurrentChunk.v >= fFirstStrip) return false;

  // The meta chunk is complete: its index entries over the placeholder, then its meta entry.
  const long end = OutputPosition();
  // The end was taken before this call, so the recorded length covers the block's index and its
  // chunk data.
  WriteBlockIndex(fMetaStart, fFirstStrip, fStripsPerMeta, fLastStrip, fFirstRA, fRAPerMeta, fLastRA);
  UpdateMetaIndex(fCurrentMetaEntry, static_cast<unsigned long>(fMetaStart), end - fMetaStart);
  fMetaColumn = static_cast<SInt16>(fMetaColumn + 1);
  if (fMetaColumn >= fMetaColumns) {
    fMetaColumn = 0;
    fMetaRow = static_cast<SInt16>(fMetaRow - 1);
    if (fMetaRow < 0) {
      // The call that completes the last body block also writes the north cap, so true means that
      // all chunks are done.
      ConvertNorthMetaCap();
      return true;
    }
  }
  BeginMetaChunk();
  return false;
}

void TMetaChunkedConverter::ConvertCap(bool north) {
  const long blockStart = OutputPosition();
  const std::vector<unsigned char> placeholder(static_cast<std::size_t>(fRAChunks * fCapStrips * kIndexEntryLength), 0);
  WriteOutput(placeholder.data(), static_cast<long>(placeholder.size()));
  // Without cap strips the block is empty, yet its meta entry is still written below, with length
  // 0.
  if (fCapStrips != 0) {
    ShowCaption(north ? "North Cap" : "South Cap");
    const long polar = north ? 0 : fStrips - 1;
    // South: the polar strip first, then northwards to the cap's edge; north: from the cap's
    // edge northwards, the polar strip last. Strips are thus asked for from south to north.
    const long first = north ? fCapStrips - 1 : fStrips - 2;
    const long last = north ? 1 : fStrips - fCapStrips;
    if (!north) {
      DoChunk(QDPoint(static_cast<SInt16>(polar), 0), blockStart);
      AdvanceProgress(1);
    }
    for (long strip = first; strip >= last; --strip) {
      for (long ra = 0; ra < fRAChunks; ++ra) {
        DoChunk(QDPoint(static_cast<SInt16>(strip), static_cast<SInt16>(ra)), blockStart);
        if (fPerChunkProgress) AdvanceProgress(1);
      }
      if (!fPerChunkProgress) AdvanceProgress(fRAChunks);
    }
    if (north) {
      DoChunk(QDPoint(static_cast<SInt16>(polar), 0), blockStart);
      AdvanceProgress(1);
    }
  }
  const long end = OutputPosition();
  const long firstStrip = north ? 0 : fStrips - fCapStrips;
  WriteBlockIndex(blockStart, firstStrip, fCapStrips, firstStrip + fCapStrips - 1, 0, fRAChunks, fRAChunks - 1);
  UpdateMetaIndex(north ? kNorthCapEntry : kSouthCapEntry, static_cast<unsigned long>(blockStart), end - blockStart);
}

void TMetaChunkedConverter::ConvertSouthMetaCap() { ConvertCap(false); }

void TMetaChunkedConverter::ConvertNorthMetaCap() { ConvertCap(true); }

void TMetaChunkedConverter::AllocateIndices() {
  TChunkedConverter::AllocateIndices();
  try {
    // The size comes from InitMetaSize. A failed allocation is turned into the same error that the
    // size checks throw.
    fMetaIndex.assign(static_cast<std::size_t>(fMetaIndexSize), 0);
  } catch (std::bad_alloc const&) {
    Throw_(kNotReadyErr);
  }
}

void TMetaChunkedConverter::WriteIndices() {
  TChunkedConverter::WriteIndices();
  // Noted before the write, and needed by SetupHeader, which must therefore run after this method.
  fMetaIndexOffset = OutputPosition();
  WriteOutput(fMetaIndex.data(), fMetaIndexSize);
}

// MetaHeader casts the stored header to this type without a check, so an override must return a
// MetaChunkedHeader or a class derived from it.
ChunkedHeader* TMetaChunkedConverter::HeaderConstructor() { return new MetaChunkedHeader; }

MetaChunkedHeader* TMetaChunkedConverter::MetaHeader() const { return static_cast<MetaChunkedHeader*>(fHeader.get()); }

void TMetaChunkedConverter::SetupHeader() {
  TChunkedConverter::SetupHeader();
  MetaChunkedHeader* header = MetaHeader();
  header->SetName(LStr255("Meta Data"));
  header->fStripsPerMeta = fStripsPerMeta;
  header->fChunksPerMeta = fRAPerMeta;
  header->fCapStrips = static_cast<SInt16>(fCapStrips);
  header->fMetaRows = fMetaRows;
  header->fMetaColumns = fMetaColumns;
  header->fMetaIndexOffset = static_cast<SInt32>(fMetaIndexOffset);
  header->fMetaIndexSize = static_cast<SInt32>(fMetaIndexSize);
}
