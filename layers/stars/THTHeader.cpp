/*
 * Converts the fixed-length extension behind the meta-chunked header between big-endian bytes and
 * fields. Reading and writing each go through a byte array of the same length and must agree on
 * every offset. The base class handles its part of the stream first, so the extension starts where
 * the base stopped.
 */
#include "layers/stars/THTHeader.h"

#include <bit>
#include <cstring>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"

namespace {

// 432 less the 104 bytes of the base header gives 328: 72 bytes of numbers and 256 reserved ones.
constexpr SInt32 kExtension = THTHeader::kLength - MetaChunkedHeader::kLength;

double GetDouble(unsigned char const* p) {
  // The high word comes first and is widened before the shift; the bytes 3F F0 followed by six
  // zeros give 1.0.
  const std::uint64_t bits = (std::uint64_t(GetBigEndianU32(p)) << 32) | GetBigEndianU32(p + 4);
  return std::bit_cast<double>(bits);
}

void PutDouble(unsigned char* p, double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  PutBigEndianU32(p, static_cast<UInt32>(bits >> 32));
  PutBigEndianU32(p + 4, static_cast<UInt32>(bits));
}

}  // namespace

THTHeader::THTHeader() { fFileType = kFileType; }

THTHeader::THTHeader(LStream* stream) : MetaChunkedHeader(stream) {
  // Zeroed so that the extension's fields come out as 0 when there is no stream.
  unsigned char bytes[kExtension] = {};
  if (stream != nullptr) stream->ReadData(bytes, kExtension);
  fAuxSize = GetBigEndianS32(bytes + 0);
  fAuxOffset = GetBigEndianS32(bytes + 4);
  f3DSize = GetBigEndianS32(bytes + 8);
  f3DOffset = GetBigEndianS32(bytes + 12);
  fMagnitudeValue = GetDouble(bytes + 16);
  fParallaxValue = GetDouble(bytes + 24);
  fHighProperMotionSize = GetBigEndianS32(bytes + 32);
  fHighProperMotionOffset = GetBigEndianS32(bytes + 36);
  fProperMotionSplit = GetDouble(bytes + 40);
  fMaximumProperMotion = GetDouble(bytes + 48);
  fReserved1 = GetBigEndianS32(bytes + 56);
  fReserved2 = GetBigEndianU32(bytes + 60);
  fReserved3 = GetDouble(bytes + 64);
  std::memcpy(fReserved4, bytes + 72, sizeof fReserved4);
}

THTHeader::~THTHeader() = default;

void THTHeader::WriteSelf(LStream* stream) {
  fReserved1 = 0;
  fReserved2 = 0;
  fReserved3 = 0.0;
  std::memset(fReserved4, 0, sizeof fReserved4);
  MetaChunkedHeader::WriteSelf(stream);
  // The reserved fields are not copied into the array, so bytes 56 to 327 go out as the zeros set
  // here.
  unsigned char bytes[kExtension] = {};
  PutBigEndianS32(bytes + 0, fAuxSize);
  PutBigEndianS32(bytes + 4, fAuxOffset);
  PutBigEndianS32(bytes + 8, f3DSize);
  PutBigEndianS32(bytes + 12, f3DOffset);
  PutDouble(bytes + 16, fMagnitudeValue);
  PutDouble(bytes + 24, fParallaxValue);
  PutBigEndianS32(bytes + 32, fHighProperMotionSize);
  PutBigEndianS32(bytes + 36, fHighProperMotionOffset);
  PutDouble(bytes + 40, fProperMotionSplit);
  PutDouble(bytes + 48, fMaximumProperMotion);
  stream->WriteBlock(bytes, kExtension);
}
