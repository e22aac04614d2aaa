/*
 * Converts the chunked header between its fields, its 86 big-endian bytes and its value-list
 * entries. ReadFromBytes and WriteToBytes use the same offsets and must change together; the
 * stream constructor and WriteSelf wrap them, and derived headers write their first 86 bytes
 * through WriteToBytes. The name stays in its stored form, a length byte and characters, which
 * SetName and GetName translate.
 */
#include "layers/ChunkedHeader.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// Keys of the value-list form: string list 10170, items 1 to 9.
constexpr short kHeaderKeys = 10170;
// Each value is an item number in the string list, counted up from 1, so a key inserted in the
// middle would shift those after it away from their items.
enum : short {
  kKeyFileType = 1,
  kKeyIndexFormat,
  kKeyBrightest,
  kKeyDimmest,
  kKeyStrips,
  kKeyChunks,
  kKeyIndexOffset,
  kKeyIndexSize,
  kKeyName,
};

// Value lists mark every entry with an option group; a header belongs to none, and is
// written with the mark of appearance values so that every list accepts it.
constexpr unsigned char kMark = 0;

}  // namespace

ChunkedHeader::ChunkedHeader() = default;

ChunkedHeader::ChunkedHeader(LStream* stream) {
  // Zeroed first, so a short read leaves 0 in the remaining fields and a null stream gives an
  // all-zero header.
  unsigned char bytes[kLength] = {};
  if (stream != nullptr) stream->ReadData(bytes, kLength);
  ReadFromBytes(bytes);
}

ChunkedHeader::~ChunkedHeader() = default;

void ChunkedHeader::ReadFromBytes(unsigned char const* bytes) {
  fFileType = bytes[0];
  fIndexFormat = GetBigEndianS32(bytes + 2);
  fBrightestMagnitude = GetBigEndianS16(bytes + 6);
  fDimmestMagnitude = GetBigEndianS16(bytes + 8);
  fDecStrips = GetBigEndianS16(bytes + 10);
  fRAChunks = GetBigEndianS16(bytes + 12);
  fIndexOffset = GetBigEndianS32(bytes + 14);
  fIndexSize = GetBigEndianS32(bytes + 18);
  // Copied raw, with an unchecked length byte and whatever follows the characters, so a name that
  // is read and written again keeps its 64 bytes.
  std::memcpy(fName, bytes + 22, kNameBytes);
}

// Sets all 86 bytes, the name ending at 22 + 64 = 86. WriteSelf relies on this, as it passes a
// buffer that was not cleared.
void ChunkedHeader::WriteToBytes(unsigned char* bytes) const {
  bytes[0] = fFileType;
  bytes[1] = 0;
  PutBigEndianS32(bytes + 2, fIndexFormat);
  PutBigEndianS16(bytes + 6, fBrightestMagnitude);
  PutBigEndianS16(bytes + 8, fDimmestMagnitude);
  PutBigEndianS16(bytes + 10, fDecStrips);
  PutBigEndianS16(bytes + 12, fRAChunks);
  PutBigEndianS32(bytes + 14, fIndexOffset);
  PutBigEndianS32(bytes + 18, fIndexSize);
  std::memcpy(bytes + 22, fName, kNameBytes);
}

void ChunkedHeader::WriteSelf(LStream* stream) {
  unsigned char bytes[kLength];
  WriteToBytes(bytes);
  stream->WriteBlock(bytes, kLength);
}

void ChunkedHeader::SetName(LStr255 const& name) {
  // Clearing first keeps the tail of a longer earlier name out of the file.
  std::memset(fName, 0, sizeof fName);
  const UInt8 length = std::min<UInt8>(name.Length(), kLongestName);
  fName[0] = length;
  std::memcpy(fName + 1, name.ConstTextPtr(), length);
}

void ChunkedHeader::GetName(LStr255& name) const {
  // The length byte may come straight from a file and be as high as 255; the limit of 63 keeps the
  // copy inside the 64 bytes of fName.
  name.Assign(fName + 1, std::min<UInt8>(fName[0], kLongestName));
}

void ChunkedHeader::WriteToValueList(TValueList* list) {
  list->SetUInt8(kHeaderKeys, kKeyFileType, fFileType, kMark);
  list->SetInt32(kHeaderKeys, kKeyIndexFormat, fIndexFormat, kMark);
  list->SetInt16(kHeaderKeys, kKeyBrightest, fBrightestMagnitude, kMark);
  list->SetInt16(kHeaderKeys, kKeyDimmest, fDimmestMagnitude, kMark);
  list->SetInt16(kHeaderKeys, kKeyStrips, fDecStrips, kMark);
  list->SetInt16(kHeaderKeys, kKeyChunks, fRAChunks, kMark);
  list->SetInt32(kHeaderKeys, kKeyIndexOffset, fIndexOffset, kMark);
  list->SetInt32(kHeaderKeys, kKeyIndexSize, fIndexSize, kMark);
  LStr255 name;
  GetName(name);
  list->Set(kHeaderKeys, kKeyName, name, kMark);
}

bool ChunkedHeader::ReadFromValueList(TValueList* list) {
  // Only this result is kept. A list holding just the file type returns true and leaves the
  // numbers as they were before the call, so a reused header would carry old values over.
  const bool hasType = list->GetUInt8(kHeaderKeys, kKeyFileType, fFileType);
  list->GetInt32(kHeaderKeys, kKeyIndexFormat, fIndexFormat);
  list->GetInt16(kHeaderKeys, kKeyBrightest, fBrightestMagnitude);
  list->GetInt16(kHeaderKeys, kKeyDimmest, fDimmestMagnitude);
  list->GetInt16(kHeaderKeys, kKeyStrips, fDecStrips);
  list->GetInt16(kHeaderKeys, kKeyChunks, fRAChunks);
  list->GetInt32(kHeaderKeys, kKeyIndexOffset, fIndexOffset);
  list->GetInt32(kHeaderKeys, kKeyIndexSize, fIndexSize);
  LStr255 name;
  list->Get(kHeaderKeys, kKeyName, name);  // stays empty when the entry is missing
  SetName(name);
  return hasType;
}
