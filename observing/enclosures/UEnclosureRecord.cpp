/*
 * Packs an enclosure record into bytes and reads one back. The two writers work out the exact size
 * first, allocate once, and let the Put helpers fill the buffer; each helper returns the address
 * after its last byte, so the calls chain. Reader goes the other way: each read tests Left()
 * before it touches a byte and moves fAt only on success. ReadHeader leaves the cursor after the
 * name, where the rest of the record begins.
 */
#include "observing/enclosures/UEnclosureRecord.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

namespace UEnclosureRecord {

namespace {

unsigned char* PutUInt32(unsigned char* at, UInt32 value) {
  at[0] = UInt8(value >> 24);
  at[1] = UInt8(value >> 16);
  at[2] = UInt8(value >> 8);
  at[3] = UInt8(value);
  return at + 4;
}

unsigned char* PutUInt16(unsigned char* at, UInt16 value) {
  at[0] = UInt8(value >> 8);
  at[1] = UInt8(value);
  return at + 2;
}

// No padding follows the text, so a name of 5 characters takes 6 bytes and the next field may
// start at an odd address. This is why numbers are written byte by byte.
unsigned char* PutPString(unsigned char* at, const LStr255& text) {
  at[0] = text.Length();
  std::memcpy(at + 1, text.ConstTextPtr(), text.Length());
  return at + 1 + text.Length();
}

unsigned char* PutHeader(unsigned char* at, const Header& header) {
  at = PutUInt32(at, header.type);
  at = PutUInt16(at, header.flags);
  // The version comes from kVersion, not from header.version, so a default Header with version 0
  // still gives a record that ReadHeader accepts.
  at = PutUInt16(at, UInt16(kVersion));
  at = PutUInt32(at, UInt32(header.layerID));
  return PutPString(at, header.referenceName);
}

}  // namespace

bool Reader::ReadUInt32(UInt32& out) {
  if (Left() < 4) return false;
  out = UInt32(fAt[0]) << 24 | UInt32(fAt[1]) << 16 | UInt32(fAt[2]) << 8 | fAt[3];
  fAt += 4;
  return true;
}

bool Reader::ReadUInt16(UInt16& out) {
  if (Left() < 2) return false;
  out = UInt16(UInt16(fAt[0]) << 8 | fAt[1]);
  fAt += 2;
  return true;
}

bool Reader::ReadDouble(double& out) {
  if (Left() < 8) return false;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | fAt[i];
  out = std::bit_cast<double>(bits);
  fAt += 8;
  return true;
}

bool Reader::ReadPString(LStr255& out) {
  // Left() is unsigned, so the test for one byte must come first: with nothing left, Left() - 1
  // would wrap to a huge number. With 5 bytes left, a length byte of up to 4 passes.
  if (Left() < 1 || Left() - 1 < fAt[0]) return false;
  out.Assign(fAt + 1, fAt[0]);
  fAt += 1 + fAt[0];
  return true;
}

bool ReadHeader(Reader& reader, Header& out) {
  UInt16 version = 0;
  if (!reader.ReadUInt32(out.type) || !reader.ReadUInt16(out.flags) || !reader.ReadUInt16(version)) return false;
  out.version = SInt16(version);
  if (out.version != kVersion) return false;
  UInt32 layer = 0;
  if (!reader.ReadUInt32(layer)) return false;
  out.layerID = SInt32(layer);
  return reader.ReadPString(out.referenceName);
}

std::unique_ptr<unsigned char[]> WriteLog(const Header& header, double date, long& size) {
  size = 0;
  // The fixed header fields take 12 bytes, the name's length byte 1 and the date 8, which makes
  // 21; a name of 5 characters gives 26.
  const long needed = 21 + header.referenceName.Length();
  std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[std::size_t(needed)]);
  if (!bytes) return nullptr;
  unsigned char* at = PutHeader(bytes.get(), header);
  const auto bits = std::bit_cast<std::uint64_t>(date);
  at = PutUInt32(at, UInt32(bits >> 32));
  PutUInt32(at, UInt32(bits));
  size = needed;
  return bytes;
}

std::unique_ptr<unsigned char[]> WriteText(const Header& header, const LStr255& name, const unsigned char* text,
                                           long textLength, long& size) {
  size = 0;
  if (text == nullptr || textLength < 0) return nullptr;
  // 12 bytes of fixed fields and two length bytes make 14. The text has no length of its own: it
  // runs to the end of the record.
  const long needed = 14 + header.referenceName.Length() + name.Length() + textLength;
  std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[std::size_t(needed)]);
  if (!bytes) return nullptr;
  unsigned char* at = PutHeader(bytes.get(), header);
  at = PutPString(at, name);
  if (textLength > 0) std::memcpy(at, text, std::size_t(textLength));
  size = needed;
  return bytes;
}

}  // namespace UEnclosureRecord
