// The store in the cache file. The file carries no version, length or checksum of its own,
// so every count and size it gives is checked against the others and against the bytes the
// stream has left before anything is allocated or filled.

#include <cmath>
#include <cstring>

#include "foundation/files/LStream.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "platform/LException.h"

namespace {

// The most cubes per axis a store may claim (N^3 chunk entries of 4 bytes each must fit in
// the file anyway; this keeps N^3 inside 32 bits).
constexpr SInt32 kMostCubesPerAxis = 1024;
// The most magnitude bins a store may claim.
constexpr SInt32 kMostHistogramBins = 1 << 20;

SInt32 StoreBytesLeft(const LStream* stream) { return stream->GetLength() - stream->GetMarker(); }

void RequireInStore(bool condition) {
  if (!condition) Throw_(err_AssertFailed);
}

}  // namespace

void T3dDataInterface::WriteToStream(LStream* stream) const {
  ThrowIfNil_(stream);
  stream->WriteDouble(fCubeSize);
  stream->WriteInt32(fCubesPerAxis);
  stream->WriteInt32(fCoordinateSystem);
  stream->WriteInt32(fRecordCount * fRecordSize);
  stream->WriteInt32(fRecordSize);
  std::vector<std::byte> copy;
  for (SInt32 i = 0; i < fCubeCount; ++i) {
    const SInt32 count = fChunkCounts[static_cast<size_t>(i)];
    stream->WriteInt32(count);
    if (count == 0) continue;
    const std::byte* records = fChunkRecords[static_cast<size_t>(i)];
    copy.assign(records, records + static_cast<size_t>(count) * static_cast<size_t>(fRecordSize));
    if (fByteOrder != nullptr) fByteOrder(copy.data(), count, T3dChunkActionMixin::kBeforeWriting);
    stream->WriteBlock(copy.data(), static_cast<SInt32>(copy.size()));
  }
  stream->WriteInt32(fRecordCount);
  stream->WriteDouble(fHistogramLower);
  stream->WriteDouble(fHistogramUpper);
  stream->WriteInt32(static_cast<SInt32>(fHistogram.size()));
  stream->WriteDouble(fLargestDistance);
  for (SInt32 count : fHistogram) stream->WriteInt32(count);
}

void T3dDataInterface::ReadFromStream(LStream* stream, SInt32 expectedRecordSize) {
  ThrowIfNil_(stream);
  RequireInStore(StoreBytesLeft(stream) >= 8 + 4 * 4);
  const double cubeSize = stream->ReadDouble();
  const SInt32 n = stream->ReadInt32();
  const SInt32 system = stream->ReadInt32();
  const SInt32 totalBytes = stream->ReadInt32();
  const SInt32 recordSize = stream->ReadInt32();
  RequireInStore(std::isfinite(cubeSize) && cubeSize > 0.0 && std::isfinite(n * cubeSize));
  RequireInStore(n > 0 && n <= kMostCubesPerAxis);
  RequireInStore(system >= 0 && system <= kSuperGalacticCoordinates);
  RequireInStore(recordSize == expectedRecordSize && recordSize > 0);
  const SInt64 cubes = SInt64{n} * n * n;
  // Every chunk has its count (4 bytes), the records their bytes, and the tail its 32 bytes.
  const SInt64 left = StoreBytesLeft(stream);
  RequireInStore(totalBytes >= 0 && totalBytes % recordSize == 0);
  RequireInStore(cubes * 4 + SInt64{totalBytes} + 4 + 8 + 8 + 4 + 8 <= left);

  fCubeSize = cubeSize;
  fReciprocal = 1.0 / cubeSize;
  fCubesPerAxis = n;
  fCubeCount = static_cast<SInt32>(cubes);
  fHalfExtent = std::trunc(n * cubeSize / 2);
  fCoordinateSystem = static_cast<CoordinateSystemEnum>(system);
  fRecordSize = recordSize;
  fGrownChunks.clear();
  fBlock.assign(static_cast<size_t>(totalBytes), std::byte{0});
  Allocate();

  SInt64 used = 0;
  SInt64 records = 0;
  for (SInt32 i = 0; i < fCubeCount; ++i) {
    const SInt32 count = stream->ReadInt32();
    RequireInStore(count >= 0 && SInt64{count} * recordSize <= totalBytes - used);
    if (count == 0) continue;
    const SInt32 bytes = count * recordSize;
    std::byte* at = fBlock.data() + used;
    stream->ReadBlock(at, bytes);
    if (fByteOrder != nullptr) fByteOrder(at, count, T3dChunkActionMixin::kAfterReading);
    fChunkRecords[static_cast<size_t>(i)] = at;
    fChunkCounts[static_cast<size_t>(i)] = count;
    used += bytes;
    records += count;
  }
  RequireInStore(used == totalBytes);

  RequireInStore(StoreBytesLeft(stream) >= 4 + 8 + 8 + 4 + 8);
  fRecordCount = stream->ReadInt32();
  RequireInStore(fRecordCount == records);
  fHistogramLower = stream->ReadDouble();
  fHistogramUpper = stream->ReadDouble();
  const SInt32 bins = stream->ReadInt32();
  fLargestDistance = stream->ReadDouble();
  RequireInStore(std::isfinite(fHistogramLower) && std::isfinite(fHistogramUpper) && fHistogramLower < fHistogramUpper);
  RequireInStore(bins >= 0 && bins <= kMostHistogramBins && SInt64{bins} * 4 <= StoreBytesLeft(stream));
  fHistogram.assign(static_cast<size_t>(bins), 0);
  for (SInt32& count : fHistogram) count = stream->ReadInt32();
}
