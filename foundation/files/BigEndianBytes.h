#pragma once
// Big-endian integers read from and written to byte arrays in place, at any alignment: the
// stored records of the catalogue files are big-endian whatever the host's byte order.

#include <cstdint>

inline std::uint16_t GetBigEndianU16(unsigned char const* p) {
  return static_cast<std::uint16_t>((unsigned(p[0]) << 8) | unsigned(p[1]));
}
inline std::int16_t GetBigEndianS16(unsigned char const* p) { return static_cast<std::int16_t>(GetBigEndianU16(p)); }
inline std::uint32_t GetBigEndianU32(unsigned char const* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}
inline std::int32_t GetBigEndianS32(unsigned char const* p) { return static_cast<std::int32_t>(GetBigEndianU32(p)); }

inline void PutBigEndianU16(unsigned char* p, std::uint16_t value) {
  p[0] = static_cast<unsigned char>(value >> 8);
  p[1] = static_cast<unsigned char>(value);
}
inline void PutBigEndianU32(unsigned char* p, std::uint32_t value) {
  p[0] = static_cast<unsigned char>(value >> 24);
  p[1] = static_cast<unsigned char>(value >> 16);
  p[2] = static_cast<unsigned char>(value >> 8);
  p[3] = static_cast<unsigned char>(value);
}
inline void PutBigEndianS16(unsigned char* p, std::int16_t value) { PutBigEndianU16(p, static_cast<std::uint16_t>(value)); }
inline void PutBigEndianS32(unsigned char* p, std::int32_t value) { PutBigEndianU32(p, static_cast<std::uint32_t>(value)); }
