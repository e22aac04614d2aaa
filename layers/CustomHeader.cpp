/*
 * Reads and writes the whole 4426-byte custom header, with offsets counted from the start of the
 * file. Reading is done in three steps by the constructors, base first: 86 bytes, then 18, then
 * the 4322 here, each going on where the stream's marker was left. Writing gathers all three parts
 * in one buffer and sends it as a single block. Texts are kept in their stored form, and the
 * accessors apply the length byte and check the index.
 */
#include "layers/CustomHeader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"

namespace {

// 4426 - 104 = 4322 bytes, the part that the base constructors do not read.
constexpr SInt32 kOwnBytes = CustomHeader::kLength - MetaChunkedHeader::kLength;

// Offsets from the file's first byte.
constexpr int kFlagAt = 104;
constexpr int kLayerIDAt = 106;
constexpr int kDrawingOrderAt = 110;
constexpr int kMagnitudeLimitAt = 114;
// The text blocks adjoin: 116 + 256 = 372, then eight 32-byte prefixes end at 628 and eight labels
// at 884.
constexpr int kDescriptionAt = 116;
constexpr int kPrefixesAt = 372;
constexpr int kLabelsAt = 628;
constexpr int kColoursAt = 884;
constexpr int kReservedWordsAt = 1184;  // three u16, read and discarded
constexpr int kTypeNamesAt = 1190;
constexpr int kOptionGroupAt = 2790;
constexpr int kReservedAt = 2794;
constexpr int kAuxSizeAt = 2802;
constexpr int kAuxOffsetAt = 2806;
constexpr int kDefaultSizeAt = 2810;
constexpr int kLargestSizeAt = 2818;
constexpr int kTypeTextsAt = 2826;
// 2826 + 50 x 32 = 4426 and, below, 884 + 6 x 50 = 1184. A changed type count or text size stops
// the build here; the offsets these two lines leave out must be kept in step by hand.
static_assert(kTypeTextsAt + CustomHeader::kTypes * CustomHeader::kShortTextBytes == CustomHeader::kLength);
static_assert(kColoursAt + 6 * CustomHeader::kTypes == kReservedWordsAt);

// Collects the bytes highest first, so the result does not depend on the host's byte order: 3F F0
// and six zero bytes give 1.0. The memcpy reinterprets the bits without converting the number.
double GetBigEndianDouble(unsigned char const* p) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void PutBigEndianDouble(unsigned char* p, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Runs from the last byte to the first because each turn takes the lowest eight bits left.
  for (int i = 7; i >= 0; --i) {
    p[i] = static_cast<unsigned char>(bits & 0xFF);
    bits >>= 8;
  }
}

// A text field: a length byte (cut to the field and to the longest text) and the characters,
// the rest cleared.
void PutText(unsigned char* field, int bytes, LStr255 const& text) {
  // One byte is kept for the length: 40 characters put into a 32-byte field are cut to 31.
  const int length = std::min<int>(text.Length(), bytes - 1);
  std::memset(field, 0, static_cast<std::size_t>(bytes));
  field[0] = static_cast<unsigned char>(length);
  std::memcpy(field + 1, text.ConstTextPtr(), static_cast<std::size_t>(length));
}

// The length byte can come from a file, so it is limited again here: a stored 200 in a 32-byte
// field yields 31 characters and never reaches into the next field.
void GetText(unsigned char const* field, int bytes, LStr255& text) {
  text.Assign(field + 1, static_cast<UInt8>(std::min<int>(field[0], bytes - 1)));
}

bool IsField(int index, int count) { return index >= 0 && index < count; }

}  // namespace

// Only a new header gets type 11 here; one read from a stream keeps the type found there, so a
// reader can still tell that the file is of another kind.
CustomHeader::CustomHeader() { fFileType = kFileType; }

CustomHeader::CustomHeader(LStream* stream) : MetaChunkedHeader(stream) {
  // Sized for the whole header so that the file offsets apply unchanged. The first 104 bytes stay
  // 0 and are not decoded, since the base constructors have already set those fields.
  std::vector<unsigned char> file(kLength, 0);
  if (stream != nullptr) stream->ReadData(file.data() + MetaChunkedHeader::kLength, kOwnBytes);
  unsigned char const* b = file.data();
  fFlag = b[kFlagAt];
  fLayerID = GetBigEndianS32(b + kLayerIDAt);
  fDrawingOrder = GetBigEndianS32(b + kDrawingOrderAt);
  fMagnitudeLimit = GetBigEndianS16(b + kMagnitudeLimitAt);
  // Text fields are copied whole, so bytes after the text survive reading and writing.
  std::memcpy(fDescription, b + kDescriptionAt, sizeof fDescription);
  std::memcpy(fFieldPrefixes, b + kPrefixesAt, sizeof fFieldPrefixes);
  std::memcpy(fFieldLabels, b + kLabelsAt, sizeof fFieldLabels);
  for (int k = 0; k < kTypes; ++k) {
    // Six bytes per type: for type 2 red lies at 884 + 12 = 896, green at 898 and blue at 900.
    fTypeColours[k].red = GetBigEndianU16(b + kColoursAt + 6 * k);
    fTypeColours[k].green = GetBigEndianU16(b + kColoursAt + 6 * k + 2);
    fTypeColours[k].blue = GetBigEndianU16(b + kColoursAt + 6 * k + 4);
  }
  std::memcpy(fTypeNames, b + kTypeNamesAt, sizeof fTypeNames);
  fOptionGroup = GetBigEndianU32(b + kOptionGroupAt);
  // The replacement is made in the field itself, so a header read with 0 is written back with
  // 4500.
  if (fOptionGroup == 0) fOptionGroup = kDefaultOptionGroup;
  fReserved1 = GetBigEndianU32(b + kReservedAt);
  fReserved2 = GetBigEndianU32(b + kReservedAt + 4);
  fAuxSize = GetBigEndianS32(b + kAuxSizeAt);
  fAuxOffset = GetBigEndianS32(b + kAuxOffsetAt);
  fDefaultSize = GetBigEndianDouble(b + kDefaultSizeAt);
  fLargestSize = GetBigEndianDouble(b + kLargestSizeAt);
  std::memcpy(fTypeTexts, b + kTypeTextsAt, sizeof fTypeTexts);
}

CustomHeader::~CustomHeader() = default;

bool CustomHeader::AuxBlockFits(SInt64 fileLength) const {
  // Without a block the offset means nothing and is not looked at.
  if (fAuxSize == 0) return true;
  // An offset below 4426, negative ones included, would place the block inside the header.
  if (fAuxSize < 0 || fAuxOffset < kLength) return false;
  // Widened before adding, as two 32-bit values can exceed that range: 2000000000 + 1000000000
  // must compare as 3000000000. A block that ends exactly at the end of the file fits.
  return static_cast<SInt64>(fAuxOffset) + fAuxSize <= fileLength;
}

// Uses the base classes' byte writers rather than their WriteSelf, which would send a block of its
// own. They fill bytes 0 to 85 and 86 to 103 of the shared buffer.
void CustomHeader::WriteSelf(LStream* stream) {
  std::vector<unsigned char> file(kLength, 0);
  unsigned char* b = file.data();
  WriteToBytes(b);
  WriteMetaToBytes(b + ChunkedHeader::kLength);
  b[kFlagAt] = fFlag;
  PutBigEndianS32(b + kLayerIDAt, fLayerID);
  PutBigEndianS32(b + kDrawingOrderAt, fDrawingOrder);
  PutBigEndianS16(b + kMagnitudeLimitAt, fMagnitudeLimit);
  std::memcpy(b + kDescriptionAt, fDescription, sizeof fDescription);
  std::memcpy(b + kPrefixesAt, fFieldPrefixes, sizeof fFieldPrefixes);
  std::memcpy(b + kLabelsAt, fFieldLabels, sizeof fFieldLabels);
  for (int k = 0; k < kTypes; ++k) {
    PutBigEndianU16(b + kColoursAt + 6 * k, fTypeColours[k].red);
    PutBigEndianU16(b + kColoursAt + 6 * k + 2, fTypeColours[k].green);
    PutBigEndianU16(b + kColoursAt + 6 * k + 4, fTypeColours[k].blue);
  }
  std::memcpy(b + kTypeNamesAt, fTypeNames, sizeof fTypeNames);
  PutBigEndianU32(b + kOptionGroupAt, fOptionGroup);
  // The pad byte, the reserved words at kReservedWordsAt and kReservedAt stay 0.
  PutBigEndianS32(b + kAuxSizeAt, fAuxSize);
  PutBigEndianS32(b + kAuxOffsetAt, fAuxOffset);
  PutBigEndianDouble(b + kDefaultSizeAt, fDefaultSize);
  PutBigEndianDouble(b + kLargestSizeAt, fLargestSize);
  std::memcpy(b + kTypeTextsAt, fTypeTexts, sizeof fTypeTexts);
  stream->WriteBlock(b, kLength);
}

// The 256-byte field holds 255 characters, the most an LStr255 can have, so no description is
// shortened.
void CustomHeader::SetDescription(LStr255 const& text) { PutText(fDescription, kDescriptionBytes, text); }
void CustomHeader::GetDescription(LStr255& text) const { GetText(fDescription, kDescriptionBytes, text); }

void CustomHeader::SetFieldPrefix(int field, LStr255 const& text) {
  // An index outside 0 to 7 is ignored without notice, since writing there would overrun the
  // array.
  if (IsField(field, kFields)) PutText(fFieldPrefixes[field], kShortTextBytes, text);
}
void CustomHeader::GetFieldPrefix(int field, LStr255& text) const {
  // A bad index gives the empty text, so the caller's string never keeps an earlier value.
  if (IsField(field, kFields)) GetText(fFieldPrefixes[field], kShortTextBytes, text); else text.Assign("");
}
void CustomHeader::SetFieldLabel(int field, LStr255 const& text) {
  if (IsField(field, kFields)) PutText(fFieldLabels[field], kShortTextBytes, text);
}
void CustomHeader::GetFieldLabel(int field, LStr255& text) const {
  if (IsField(field, kFields)) GetText(fFieldLabels[field], kShortTextBytes, text); else text.Assign("");
}
void CustomHeader::SetTypeName(int type, LStr255 const& text) {
  // Types run from 0 to 49; the same silent check as for the fields, with the larger count.
  if (IsField(type, kTypes)) PutText(fTypeNames[type], kShortTextBytes, text);
}
void CustomHeader::GetTypeName(int type, LStr255& text) const {
  if (IsField(type, kTypes)) GetText(fTypeNames[type], kShortTextBytes, text); else text.Assign("");
}
void CustomHeader::SetTypeText(int type, LStr255 const& text) {
  if (IsField(type, kTypes)) PutText(fTypeTexts[type], kShortTextBytes, text);
}
void CustomHeader::GetTypeText(int type, LStr255& text) const {
  if (IsField(type, kTypes)) GetText(fTypeTexts[type], kShortTextBytes, text); else text.Assign("");
}
