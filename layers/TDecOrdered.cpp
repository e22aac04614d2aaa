/*
 * Reads a text sorted by rising declination into strip buffers and serves them chunk by chunk.
 * Strip 0 is the northernmost, so strip numbers fall as the source advances. InitChunkSize sets
 * the starting capacity, AllocateBuffers then makes the buffers, and GetDataForChunk fills a group
 * of strips at a time through ReadDecStrip. Derived classes supply the line conversion and the
 * sorting. The source is read forwards only, so groups have to be requested from south to north.
 */
#include "layers/TDecOrdered.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "platform/Handles.h"
#include "platform/LException.h"

namespace {
}

TDecOrdered::TDecOrdered(LStream* source, long recordSize, long recordOffset, long estimatedCount)
    : TMetaChunkedConverter(source),
      fEstimatedCount(estimatedCount),
      fRecordSize(recordSize),
      fRecordOffset(std::max<long>(recordOffset, sizeof(SInt32))) {}

TDecOrdered::~TDecOrdered() {
  for (Handle& buffer : fStripBuffers) {
    if (buffer != nullptr) DisposeHandle(buffer);
    buffer = nullptr;
  }
}

void TDecOrdered::InitChunkSize(long raChunks, long strips, short limit) {
  TMetaChunkedConverter::InitChunkSize(raChunks, strips, limit);
  // Five times the average strip plus a reserve: 1000 objects in 20 strips give 50 * 5 + 400 = 650
  // records. This is only a starting size, as GrowStripBuffer enlarges a fuller strip.
  fStripCapacity = (std::max<long>(fEstimatedCount, 0) / strips) * 5 + 400;
}

// Returns false when the geometry needs too many buffers, but throws when memory runs out. Buffers
// that already exist are kept and only have their count reset.
bool TDecOrdered::AllocateBuffers() {
  const long needed = std::max<long>(fStripsPerMeta, fCapStrips);
  if (fStripsPerMeta >= kStripBuffers || needed > kStripBuffers || fRecordSize < 1) {
    std::fprintf(stderr, "Catalogue conversion: %ld strips at a time are more than the strip buffers hold\n", needed);
    return false;
  }
  for (long i = 0; i < needed; ++i) {
    Handle& buffer = fStripBuffers[static_cast<std::size_t>(i)];
    if (buffer == nullptr) {
      buffer = NewHandle(static_cast<Size>(fRecordOffset + fStripCapacity * fRecordSize));
      if (buffer == nullptr) Throw_(kNotReadyErr);
      fBufferCapacities[static_cast<std::size_t>(i)] = fStripCapacity;
    }
    SetRecordCount(reinterpret_cast<unsigned char*>(*buffer), 0);
  }
  return true;
}

SInt32 TDecOrdered::GetRecordCount(unsigned char const* buffer) {
  SInt32 count;
  std::memcpy(&count, buffer, sizeof count);
  return count;
}

void TDecOrdered::SetRecordCount(unsigned char* buffer, SInt32 count) { std::memcpy(buffer, &count, sizeof count); }

// Doubles the capacity, so 650 becomes 1300. On failure the recorded capacity stays as it was.
bool TDecOrdered::GrowStripBuffer(int buffer) {
  const std::size_t i = static_cast<std::size_t>(buffer);
  const long capacity = std::max<long>(fBufferCapacities[i] * 2, 16);
  if (!SetHandleSize(fStripBuffers[i], static_cast<Size>(fRecordOffset + capacity * fRecordSize))) return false;
  fBufferCapacities[i] = capacity;
  return true;
}

// The sign comes separately because zero degrees cannot carry it: 0, 30, 0 with '-' gives -0.5.
double TDecOrdered::ToDecimalDegrees(long degrees, long minutes, long seconds, char sign) {
  const double value = ((seconds / 60.0) + minutes) / 60.0 + degrees;
  return sign == '-' ? -value : value;
}

// The last part counts tenths of a second, 600 to the minute: 10, 30, 300 gives 10 + 30.5 / 60,
// about 10.508.
double TDecOrdered::SpecialToDecimalDegrees(long degrees, long minutes, long tenths, char sign) {
  const double value = ((tenths / 600.0) + minutes) / 60.0 + degrees;
  return sign == '-' ? -value : value;
}

void TDecOrdered::ReadDecStrip(int buffer, long strip) {
  const std::size_t i = static_cast<std::size_t>(buffer);
  // The strip's northern edge; the northernmost strip takes everything left, the pole too.
  const double boundary = strip == 0 ? kHalfPi + 1.0 : kHalfPi - strip * fStripHeight;
  SInt32 count = 0;
  for (;;) {
    const SInt32 position = fSource->GetMarker();
    LStr255 line;
    long consumed = 0;
    if (!UFileUtilities::ReadLineFromStream(fSource, line, consumed)) {
      fSource->SetMarker(position, streamFrom_Start);
      break;
    }
    fLineNumber += consumed;
    // Room is made before the conversion because Text2Binary writes straight into the next slot.
    if (count >= fBufferCapacities[i] && !GrowStripBuffer(buffer)) {
      std::fprintf(stderr, "Catalogue conversion: no memory for more than %d records in strip %ld\n", int(count), strip);
      Throw_(kNotReadyErr);
    }
    // Fetched again for each line, since resizing a handle can move its block.
    unsigned char* data = reinterpret_cast<unsigned char*>(*fStripBuffers[i]);
    if (!Text2Binary(boundary, line, GetRecord(data, count))) {
      // The refused line belongs to a later strip; the marker and the line number both go back so
      // that the next read takes it again and counts it once.
      fLineNumber -= consumed;
      fSource->SetMarker(position, streamFrom_Start);
      break;
    }
    ++count;
  }
  SetRecordCount(reinterpret_cast<unsigned char*>(*fStripBuffers[i]), count);
}

// The result points into a strip buffer that reading a later group overwrites. The first request
// for a group should be its southernmost strip, because reading starts there.
unsigned char* TDecOrdered::GetDataForChunk(QDPoint chunk) {
  const long s = chunk.v;
  if (s < fFirstCachedStrip) {
    // The group: from s northwards to the first strip of s's cap or meta row. For rows that
    // tile the strips between the caps that is a cap's or a meta row's whole strips; a last
    // row cut at the south cap reads only its own, so that the next row is read whole.
    long first;
    if (s < fCapStrips) {
      first = 0;
    } else if (s >= fStrips - fCapStrips) {
      first = fStrips - fCapStrips;
    } else {
      // With 20 strips, caps of 2 and rows of 4, strip 9 gives 2 + (7 / 4) * 4 = 6, so strips 9,
      // 8, 7 and 6 go into buffers 0 to 3.
      first = fCapStrips + ((s - fCapStrips) / fStripsPerMeta) * fStripsPerMeta;
    }
    const long n = std::clamp<long>(s - first + 1, 1, kStripBuffers);
    ShowCaption("Reading");
    for (long i = 0; i < n; ++i) {
      if (fStripBuffers[static_cast<std::size_t>(i)] == nullptr) Throw_(kNotReadyErr);
      ReadDecStrip(static_cast<int>(i), s - i);
    }
    ShowCaption("Sorting");
    for (long i = 0; i < n; ++i) SortDecStrip(reinterpret_cast<unsigned char*>(*fStripBuffers[static_cast<std::size_t>(i)]));
    fFirstCachedStrip = s - (n - 1);
    fLastCachedStrip = s;
    return reinterpret_cast<unsigned char*>(*fStripBuffers[0]);
  }
  if (s <= fLastCachedStrip) {
    // Buffer 0 holds the southernmost strip of the group: with strips 6 to 9 cached, strip 7 is in
    // buffer 2.
    return reinterpret_cast<unsigned char*>(*fStripBuffers[static_cast<std::size_t>(fLastCachedStrip - s)]);
  }
  // A strip north of the group read last has been passed in the source: the geometry asked
  // for it twice.
  std::fprintf(stderr, "Catalogue conversion: strip %ld was asked for after the source had passed it\n", s);
  Throw_(kNotReadyErr);
}
