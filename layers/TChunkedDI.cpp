/*
 * Gives access to the chunks of a catalogue through their index entries. The constructors check
 * the grid before the trigonometric tables are computed from it, and a format-1000 file also gets
 * its whole index loaded and checked. DoCallback asks the virtual GetChunkInfo where a chunk's
 * records lie and passes them to the layer's action; choosing the chunks is left to derived
 * classes. The tables are lent out as plain pointers, so borrowers depend on this object's
 * lifetime.
 */
#include "layers/TChunkedDI.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "layers/ChunkedHeader.h"
#include "platform/LException.h"
#include "projection/LookupTables.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"

namespace {


// The alert of a failed table allocation: string list 10030, item 3, one button (item 25).
constexpr short kAlertStrings = 10030;
constexpr short kNoMemoryText = 3;
constexpr short kOKButton = 25;

}  // namespace

TChunkedDI::TChunkedDI(LStream* stream, ChunkedHeader* header) {
  if (stream == nullptr || header == nullptr) Throw_(err_NilPointer);
  fIndexFormat = header->fIndexFormat;
  fDecStrips = header->fDecStrips;
  fRAChunks = header->fRAChunks;
  fFileLength = stream->GetLength();

  if (fFileLength < ChunkedHeader::kLength) RefuseFile("the file is shorter than its header");
  if (fIndexFormat != ChunkedHeader::kIndexFormat1000 && fIndexFormat != ChunkedHeader::kIndexFormat2000) {
    RefuseFile("unknown chunk index format " + std::to_string(fIndexFormat));
  }
  if (fDecStrips < 1 || fRAChunks < 1) {
    RefuseFile("a grid of " + std::to_string(fDecStrips) + " strips by " + std::to_string(fRAChunks) + " chunks");
  }

  if (fIndexFormat == ChunkedHeader::kIndexFormat1000) {
    fBrightestMagnitude = kFormat1000Brightest;
    fDimmestMagnitude = kFormat1000Dimmest;
    // The sizes are computed in 64 bits, so that large header values cannot wrap round and slip
    // through the comparison. A grid of 180 strips by 360 chunks needs 518400 bytes.
    const long long needed = static_cast<long long>(fDecStrips) * fRAChunks * kIndexEntryLength;
    const long long offset = header->fIndexOffset;
    const long long size = header->fIndexSize;
    if (offset < 0 || size < needed || offset + size > fFileLength) {
      RefuseFile("the chunk index (" + std::to_string(size) + " bytes at " + std::to_string(offset) +
                 ") does not fit the grid or the file of " + std::to_string(fFileLength) + " bytes");
    }
    // An index larger than the grid needs is accepted, but only the needed part is read.
    fChunkIndex = LoadIndex(stream, static_cast<long>(needed), static_cast<long>(offset));
    // Each entry is decoded once here, because both fields are signed in this format and a
    // negative offset would place records before their block.
    for (long entry = 0; entry < needed / kIndexEntryLength; ++entry) {
      long recordsOffset = 0, length = 0;
      short magnitude = 0;
      DecodeIndexEntry(fChunkIndex.get() + entry * kIndexEntryLength, fIndexFormat, recordsOffset, length, magnitude);
      // The records may lie in another file (one file per chunk); the block that holds them
      // is checked by whoever reads it, here only that the entry can describe one.
      if (recordsOffset < 0 || length < 0) {
        fChunkIndex.reset();
        RefuseFile("chunk index entry " + std::to_string(entry) + " has a negative offset or length");
      }
    }
  } else {
    // No index is loaded for format 2000, so fChunkIndex stays null and the GetChunkInfo of this
    // class answers nothing; a derived class has to supply the chunk positions.
    fBrightestMagnitude = header->fBrightestMagnitude;
    fDimmestMagnitude = header->fDimmestMagnitude;
  }
  // The grid has been checked by now; the table computation divides by both counts.
  MakeLookUpTable();
  fStream = stream;  // taken over only now that the file is accepted
}

// Without a stream or an index, fStream and fChunkIndex stay null and the file length stays 0.
TChunkedDI::TChunkedDI(ChunkedHeader* header) {
  if (header == nullptr) Throw_(err_NilPointer);
  fIndexFormat = header->fIndexFormat;
  fDecStrips = header->fDecStrips;
  fRAChunks = header->fRAChunks;
  if (fIndexFormat == ChunkedHeader::kIndexFormat1000)
    RefuseFile("a catalogue of chunk files cannot have a whole-file chunk index");
  if (fDecStrips < 1 || fRAChunks < 1)
    RefuseFile("a grid of " + std::to_string(fDecStrips) + " strips by " + std::to_string(fRAChunks) + " chunks");
  fBrightestMagnitude = header->fBrightestMagnitude;
  fDimmestMagnitude = header->fDimmestMagnitude;
  MakeLookUpTable();
}

// Deleting is harmless when there is no stream, as with the header-only constructor or after
// ReleaseStream.
TChunkedDI::~TChunkedDI() { delete fStream; }

void TChunkedDI::RefuseFile(std::string const& why) {
  std::fprintf(stderr, "Catalogue file refused: %s\n", why.c_str());
  Throw_(kDamagedFileErr);
}

void TChunkedDI::HandleMemory(long&, unsigned char) {}
void TChunkedDI::CacheData() {}
void TChunkedDI::UnCacheData() {}

void TChunkedDI::ExpandChunkPickingArea(TViewScene* scene, VRect& area) {
  if (scene == nullptr || scene->GetProjector() == nullptr) return;
  const double chunkWidth = 2.0 * kPi / fRAChunks;  // radians
  // With 36 chunks a chunk is about 0.1745 radians wide; at 2000 pixels per radian a tenth of that
  // is 34.9, so each side moves out by 34 pixels.
  const SInt32 grow = static_cast<SInt32>(0.1 * chunkWidth * scene->GetProjector()->GetPixelsPerRadian());
  area.top -= grow;
  area.left -= grow;
  area.bottom += grow;
  area.right += grow;
}

// A null action makes DoCallback return without calling anything, so a derived class overrides
// just those it supports.
ChunkAction TChunkedDI::GetSearchChunk() { return nullptr; }
ChunkAction TChunkedDI::GetPrintChunk() { return nullptr; }
ChunkAction TChunkedDI::GetDrawChunk() { return nullptr; }
ChunkAction TChunkedDI::GetDrawChunkAA() { return nullptr; }

std::unique_ptr<unsigned char[]> TChunkedDI::LoadIndex(LStream* stream, long size, long offset) {
  // A negative size is taken as 0, since converted to an unsigned type it would ask for an
  // enormous block.
  std::unique_ptr<unsigned char[]> block(new unsigned char[static_cast<std::size_t>(size > 0 ? size : 0)]);
  // An LException from positioning or reading leaves with the block freed by its owner.
  stream->SetMarker(static_cast<SInt32>(offset), streamFrom_Start);
  // The returned block is raw big-endian data; DecodeIndexEntry interprets it.
  stream->ReadBlock(block.get(), static_cast<SInt32>(size));
  return block;
}

// Both formats keep the offset in the last 4 bytes and differ in the first 4.
bool TChunkedDI::DecodeIndexEntry(unsigned char const* entry, SInt32 format, long& offset, long& length,
                                  short& magnitude) {
  if (format == ChunkedHeader::kIndexFormat1000) {
    magnitude = GetBigEndianS16(entry);
    // A signed 16-bit length limits a chunk of this format to 32767 bytes.
    length = GetBigEndianS16(entry + 2);
    offset = GetBigEndianS32(entry + 4);
    return true;
  }
  if (format == ChunkedHeader::kIndexFormat2000) {
    const UInt32 packed = GetBigEndianU32(entry);
    // The reverse of the packing in TChunkedConverter::UpdateChunkIndex. The word 574620648 gives
    // length 1000 in its lower 22 bits and code 137 above them, hence magnitude 148.
    length = static_cast<long>(packed & 0x3FFFFF);
    magnitude = static_cast<short>(4 * static_cast<long>(packed >> 22) - 400);
    offset = GetBigEndianS32(entry + 4);
    return true;
  }
  return false;
}

// A refused request is not reported, so callers must set the outputs beforehand, as DoCallback
// does.
void TChunkedDI::GetChunkInfo(long ra, long strip, TChunkedLayer*, long& offset, long& length, short& magnitude) {
  if (fChunkIndex == nullptr || ra < 0 || ra >= fRAChunks || strip < 0 || strip >= fDecStrips) return;
  // All strips of one right-ascension chunk lie together: with 180 strips, chunk 10 and strip 45
  // give entry 1845.
  const long entry = ra * fDecStrips + strip;
  DecodeIndexEntry(fChunkIndex.get() + entry * kIndexEntryLength, fIndexFormat, offset, length, magnitude);
}

void TChunkedDI::DoCallback(TChunkActionMixin* target, ChunkAction action, long ra, long strip, char* base,
                            TChunkedLayer* layer) {
  if (base == nullptr || target == nullptr || action == nullptr) return;
  // The zeros matter: when GetChunkInfo leaves them untouched, the action still runs, with the
  // base address and a length of 0.
  long offset = 0, length = 0;
  short magnitude = 0;
  GetChunkInfo(ra, strip, layer, offset, length, magnitude);
  (target->*action)(base + offset, length, layer);
}

void TChunkedDI::GetLookupTables(LookupTables* tables) const {
  tables->fCosRA = fRACosines.data();
  tables->fSinRA = fRASines.data();
  // The tables are kept by polar angle, measured from the north pole, so sine and cosine change
  // places for declination. A boundary 30 degrees from the pole has declination 60, whose cosine
  // is 0.5, the sine of 30.
  tables->fCosDec = fPolarSines.data();
  tables->fSinDec = fPolarCosines.data();
}

void TChunkedDI::MakeLookUpTable() {
  try {
    // One element more than there are chunks, so that the far boundary of the last chunk can be
    // read at i + 1 without wrapping round.
    fRACosines.resize(static_cast<std::size_t>(fRAChunks) + 1);
    fRASines.resize(static_cast<std::size_t>(fRAChunks) + 1);
    fPolarSines.resize(static_cast<std::size_t>(fDecStrips) + 1);
    fPolarCosines.resize(static_cast<std::size_t>(fDecStrips) + 1);
  } catch (std::bad_alloc const&) {
    UAskUser::AskUser(0, kAlertStrings, LStr255(kAlertStrings, kNoMemoryText), LStr255(), kOKButton,
                      UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
    // The program ends here because the object would be unusable without its tables.
    std::exit(1);
  }
  for (SInt32 i = 0; i <= fRAChunks; ++i) {
    // Multiplying by 2.0 first makes the whole expression floating point, so the division keeps
    // its fraction. With 360 chunks, i = 90 gives a quarter turn: cosine 0 and sine 1, to
    // rounding.
    const double angle = i * 2.0 * kPi / fRAChunks;
    fRACosines[static_cast<std::size_t>(i)] = std::cos(angle);
    fRASines[static_cast<std::size_t>(i)] = std::sin(angle);
  }
  for (SInt32 j = 0; j <= fDecStrips; ++j) {
    // Half a turn covers all strips from pole to pole: of 180 strips, j = 0 is the north pole, 90
    // the equator and 180 the south pole.
    const double angle = j * kPi / fDecStrips;
    fPolarSines[static_cast<std::size_t>(j)] = std::sin(angle);
    fPolarCosines[static_cast<std::size_t>(j)] = std::cos(angle);
  }
}
