/*
 * Builds typed values, strings, records and bulk copies on two overridable transfers, GetBytes and
 * PutBytes, plus a marker and a length. Numbers are stored big-endian whatever the host's byte
 * order. Each read continues where the last one stopped, so the order of calls in the record
 * readers is the stored layout. Errors surface differently by layer: typed reads drop the status
 * and give zero bytes for what is missing, typed writes return it, and the block calls throw.
 */
#include "foundation/files/LStream.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/LException.h"

namespace {

// Decodes `width` big-endian bytes into an unsigned value.
UInt64 DecodeBigEndian(const unsigned char* bytes, int width) {
  UInt64 value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | bytes[i];
  return value;
}

void EncodeBigEndian(UInt64 value, unsigned char* bytes, int width) {
  for (int i = width - 1; i >= 0; --i) {
    bytes[i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

// Keeps a marker within 0 to length. Positions arrive as 64-bit sums, so a large offset cannot
// overflow before it is clamped.
SInt32 ClampToStream(SInt64 position, SInt32 length) {
  if (position < 0) return 0;
  if (position > length) return length;
  return static_cast<SInt32>(position);
}

}  // namespace

LStream::~LStream() = default;

void LStream::SetMarker(SInt32 offset, EStreamFrom from) {
  SInt64 position = fMarker;
  switch (from) {
    case streamFrom_Start:
      position = offset;
      break;
    case streamFrom_End:
      // The offset counts back from the end here: with length 100, an offset of 10 gives 90, and a
      // negative offset is clamped to 100.
      position = SInt64(fLength) - offset;
      break;
    case streamFrom_Marker:
      position = SInt64(fMarker) + offset;
      break;
  }
  fMarker = ClampToStream(position, fLength);
}

SInt32 LStream::GetMarker() const { return fMarker; }

void LStream::SetLength(SInt32 length) {
  fLength = std::max<SInt32>(length, 0);
  // Shrinking pulls the marker back, which keeps length minus marker from going negative.
  if (fMarker > fLength) fMarker = fLength;
}

SInt32 LStream::GetLength() const { return fLength; }

// The base holds no bytes, so both transfers fail with a count of 0 until a derived stream
// overrides them.
ExceptionCode LStream::PutBytes(const void*, SInt32& count) {
  count = 0;
  return kStreamWriteErr;
}

ExceptionCode LStream::GetBytes(void*, SInt32& count) {
  count = 0;
  return kStreamReadErr;
}

SInt32 LStream::ReadData(void* buffer, SInt32 count) {
  // The status is dropped on purpose of the signature: GetBytes rewrites the local count, and that
  // count is the only sign of a short read.
  GetBytes(buffer, count);
  return count;
}

SInt32 LStream::WriteData(const void* buffer, SInt32 count) {
  PutBytes(buffer, count);
  return count;
}

// ---------------------------------------------------------------------------------------
// Typed values

namespace {

// Reads up to `width` bytes into a zeroed buffer so that a short read leaves the low
// bytes zero, then decodes them.
UInt64 ReadTyped(LStream& stream, int width) {
  unsigned char bytes[8] = {};
  stream.ReadData(bytes, width);
  // If only the bytes 12 34 (hex) are left for a 4-byte value, the result is 0x12340000.
  return DecodeBigEndian(bytes, width);
}

ExceptionCode WriteTyped(LStream& stream, UInt64 value, int width) {
  unsigned char bytes[8];
  EncodeBigEndian(value, bytes, width);
  // PutBytes overwrites its count, so it gets a local; the caller sees the status but not how many
  // bytes went out.
  SInt32 count = width;
  return stream.PutBytes(bytes, count);
}

}  // namespace

SInt8 LStream::ReadInt8() { return static_cast<SInt8>(ReadTyped(*this, 1)); }
UInt8 LStream::ReadUInt8() { return static_cast<UInt8>(ReadTyped(*this, 1)); }
// The unsigned cast result is reinterpreted as two's complement: bytes FF FE decode to 0xFFFE and
// come back as -2.
SInt16 LStream::ReadInt16() { return static_cast<SInt16>(ReadTyped(*this, 2)); }
UInt16 LStream::ReadUInt16() { return static_cast<UInt16>(ReadTyped(*this, 2)); }
SInt32 LStream::ReadInt32() { return static_cast<SInt32>(ReadTyped(*this, 4)); }
UInt32 LStream::ReadUInt32() { return static_cast<UInt32>(ReadTyped(*this, 4)); }
bool LStream::ReadBoolean() { return ReadTyped(*this, 1) != 0; }

double LStream::ReadFloat() {
  // Four bytes are stored, so the bits must be taken as a float first and only then widened to the
  // double that is returned.
  return std::bit_cast<float>(static_cast<UInt32>(ReadTyped(*this, 4)));
}

double LStream::ReadDouble() { return std::bit_cast<double>(ReadTyped(*this, 8)); }

ExceptionCode LStream::WriteInt8(SInt8 value) { return WriteTyped(*this, UInt8(value), 1); }
ExceptionCode LStream::WriteUInt8(UInt8 value) { return WriteTyped(*this, value, 1); }
ExceptionCode LStream::WriteInt16(SInt16 value) { return WriteTyped(*this, UInt16(value), 2); }
ExceptionCode LStream::WriteUInt16(UInt16 value) { return WriteTyped(*this, value, 2); }
ExceptionCode LStream::WriteInt32(SInt32 value) { return WriteTyped(*this, UInt32(value), 4); }
ExceptionCode LStream::WriteUInt32(UInt32 value) { return WriteTyped(*this, value, 4); }
ExceptionCode LStream::WriteBoolean(bool value) { return WriteTyped(*this, value ? 1 : 0, 1); }

ExceptionCode LStream::WriteFloat(double value) {
  // Narrowing to float comes before the bits are taken, so precision beyond a float is lost in the
  // stream.
  return WriteTyped(*this, std::bit_cast<UInt32>(static_cast<float>(value)), 4);
}

ExceptionCode LStream::WriteDouble(double value) {
  return WriteTyped(*this, std::bit_cast<UInt64>(value), 8);
}

double ReadDouble(LStream* stream) { return stream->ReadDouble(); }

void WriteDouble(LStream* stream, double value) { stream->WriteDouble(value); }

// ---------------------------------------------------------------------------------------
// Blocks and strings

void LStream::ReadBlock(void* buffer, SInt32 count) {
  // The count is a local copy, so a caller learns of a short transfer only through the exception.
  ThrowIfOSErr_(GetBytes(buffer, count));
}

void LStream::WriteBlock(const void* buffer, SInt32 count) {
  ThrowIfOSErr_(PutBytes(buffer, count));
}

SInt32 LStream::ReadPString(unsigned char* destination) {
  // The length byte is read first and decides how much follows, so the destination needs room for
  // up to 256 bytes. A length of 5 returns 6, the bytes taken from the stream.
  SInt32 count = 1;
  ExceptionCode err = GetBytes(destination, count);
  if (err == noErr) {
    count = destination[0];
    err = GetBytes(destination + 1, count);
  }
  if (err != noErr) {
    destination[0] = 0;  // never leave a length that claims bytes that were not read
    Throw_(err);
  }
  return destination[0] + 1;
}

SInt32 LStream::WritePString(const unsigned char* source) {
  SInt32 count = source[0] + 1;
  // Length byte and text already lie side by side, so one transfer writes both.
  ThrowIfOSErr_(PutBytes(source, count));
  return source[0] + 1;
}

unsigned char* LStream::MakePString() {
  const UInt8 length = ReadUInt8();
  auto* text = new unsigned char[length + 1]();
  // The length byte is set to what was really read, so a truncated stream gives a shorter string,
  // and an exhausted one an empty string. The caller owns the array and releases it with delete[].
  text[0] = static_cast<unsigned char>(ReadData(text + 1, length));
  return text;
}

SInt32 LStream::ReadSTLString(std::string& text) {
  unsigned char lengthBytes[4];
  ReadBlock(lengthBytes, 4);
  const auto length = static_cast<SInt32>(DecodeBigEndian(lengthBytes, 4));
  // Check the stored length against what is there before allocating for it.
  if (length < 0 || length > GetLength() - GetMarker()) Throw_(kStreamReadErr);
  // Reading into a temporary leaves the caller's text untouched if the read throws.
  std::string bytes(static_cast<size_t>(length), '\0');
  ReadBlock(bytes.data(), length);
  text.assign(bytes.c_str());  // the string ends at the first zero byte
  // Counts the stored bytes, not the resulting text: a stored length of 5 holding "ab", a zero and
  // "cd" gives the text "ab" but returns 9.
  return 4 + length;
}

SInt32 LStream::WriteSTLString(const std::string& text) {
  const auto length = static_cast<SInt32>(text.size());
  unsigned char lengthBytes[4];
  // The size goes out as four bytes without a terminator: "abc" becomes 00 00 00 03 61 62 63 and
  // returns 7.
  EncodeBigEndian(UInt32(length), lengthBytes, 4);
  WriteBlock(lengthBytes, 4);
  WriteBlock(text.data(), length);
  return 4 + length;
}

void LStream::ReadColour(RGBColor& colour) {
  colour.red = ReadUInt16();
  colour.green = ReadUInt16();
  colour.blue = ReadUInt16();
}

ExceptionCode LStream::WriteColour(const RGBColor& colour) {
  // Packing all three channels first gives one transfer and one status for the six bytes.
  unsigned char bytes[6];
  EncodeBigEndian(colour.red, bytes, 2);
  EncodeBigEndian(colour.green, bytes + 2, 2);
  EncodeBigEndian(colour.blue, bytes + 4, 2);
  SInt32 count = 6;
  return PutBytes(bytes, count);
}

void LStream::ReadPoint(Point& point) {
  // The vertical coordinate is stored first; swapping these reads would swap the axes.
  point.v = ReadInt16();
  point.h = ReadInt16();
}

// Takes 30 bytes in this exact order: 8 for the ID and size, 6 one-byte flags, then four 4-byte
// values. Reordering or resizing a read shifts every field after it.
void LStream::ReadPaneInfo(SPaneInfo& info) {
  info.paneID = ReadInt32();
  info.width = ReadInt16();
  info.height = ReadInt16();
  info.visible = ReadBoolean();
  info.enabled = ReadBoolean();
  info.bindLeft = ReadBoolean();
  info.bindTop = ReadBoolean();
  info.bindRight = ReadBoolean();
  info.bindBottom = ReadBoolean();
  info.left = ReadInt32();
  info.top = ReadInt32();
  info.userCon = ReadInt32();
  info.superView = ReadInt32();
}

void LStream::ReadScrollerViewInfo(SScrollerViewInfo& info) {
  info.leftIndent = ReadInt16();
  info.topIndent = ReadInt16();
  info.rightIndent = ReadInt16();
  info.bottomIndent = ReadInt16();
  info.scrollingViewID = ReadInt32();
}

void LStream::ReadControlInfo(SControlInfo& info) {
  info.valueMessage = ReadInt32();
  info.value = ReadInt32();
  info.minValue = ReadInt32();
  info.maxValue = ReadInt32();
}

void LStream::ReadViewInfo(SViewInfo& info) {
  info.imageWidth = ReadInt32();
  info.imageHeight = ReadInt32();
  info.scrollPosH = ReadInt32();
  info.scrollPosV = ReadInt32();
  info.scrollUnitH = ReadInt32();
  info.scrollUnitV = ReadInt32();
  // The last field is 2 bytes, unlike the six 4-byte values before it, so the record takes 26
  // bytes.
  info.reconcileOverhang = ReadInt16();
}

// ---------------------------------------------------------------------------------------
// Bulk copies

ExceptionCode LStream::AddBytesFromStream(LStream* source, SInt32 count) {
  if (source == nullptr) return paramErr;
  constexpr SInt32 kChunk = 4096;
  // Limits the copy to what the source has left; a zero or negative count copies nothing and
  // succeeds. With count 10000 and 9000 bytes left, the chunks are 4096, 4096 and 808.
  SInt32 left = std::min(count, source->GetLength() - source->GetMarker());
  unsigned char chunk[kChunk];
  while (left > 0) {
    SInt32 moved = source->ReadData(chunk, std::min(kChunk, left));
    // A source that delivers nothing despite its stated length would otherwise loop forever.
    if (moved <= 0) break;
    SInt32 written = moved;
    const ExceptionCode err = PutBytes(chunk, written);
    // A destination that cannot take the bytes is a failure, not a short success.
    if (err != noErr) return err;
    left -= moved;
  }
  return noErr;
}

namespace {

// Reads `length` bytes from the marker into a zeroed malloc block of `blockSize` bytes
// (at least `length`) and puts the marker back; null when the block cannot be had.
void* ReadIntoZeroedBlock(LStream& stream, SInt32 length, size_t blockSize) {
  // Zeroing means that bytes the read does not fill are defined, and it supplies the terminator
  // for the null-terminated variant.
  void* block = std::calloc(blockSize, 1);
  if (block == nullptr) return nullptr;
  const SInt32 marker = stream.GetMarker();
  stream.ReadData(block, length);
  stream.SetMarker(marker, streamFrom_Start);
  return block;
}

}  // namespace

void* LStream::ReadAllDataIntoNewBlock(SInt32& size) {
  const SInt32 length = GetLength();
  // An empty stream still asks for one byte, so null means a failed allocation and not an empty
  // stream. The caller releases the block with free.
  void* block =
      ReadIntoZeroedBlock(*this, length, static_cast<size_t>(std::max<SInt32>(length, 1)));
  size = block != nullptr ? length : 0;
  return block;
}

char* LStream::ReadAllDataIntoNullTerminatedBlock(SInt32& size) {
  const SInt32 length = GetLength();
  auto* block =
      static_cast<char*>(ReadIntoZeroedBlock(*this, length, static_cast<size_t>(length) + 1));
  // The size includes the terminator: a 5-byte stream reports 6, an empty one 1, and a failed
  // allocation 0.
  size = block != nullptr ? length + 1 : 0;
  return block;
}

// ---------------------------------------------------------------------------------------
// Byte order of foreign data

double LStream::EndianD64_LtoN(double value) {
  // The swap is unconditional and works on the integer bit pattern, since arithmetic on the double
  // could not reorder its bytes.
  return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<UInt64>(value)));
}

float LStream::EndianF32_LtoN(float value) {
  // For example, the bit pattern 0x0000803F becomes 0x3F800000, which is 1.0.
  return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<UInt32>(value)));
}
