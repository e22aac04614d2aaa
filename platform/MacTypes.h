#pragma once
// Base types of the platform the program was designed on, kept with their widths:
// a `long` of that platform is 32 bits, so data that is stored or sent uses SInt32/UInt32.

#include <cstdint>

using SInt8 = std::int8_t;
using UInt8 = std::uint8_t;
using SInt16 = std::int16_t;
using UInt16 = std::uint16_t;
using SInt32 = std::int32_t;
using UInt32 = std::uint32_t;
using SInt64 = std::int64_t;
using UInt64 = std::uint64_t;

using Boolean = unsigned char;
using Byte = unsigned char;
using Ptr = char*;
using Handle = char**;  // a relocatable block; see platform/Handles.h
using Size = long;

using OSErr = SInt16;
using OSStatus = SInt32;
using OSType = UInt32;  // a four-character code, first character in the high byte
using FourCharCode = UInt32;
using ResType = UInt32;
using ExceptionCode = SInt32;

using Str255 = unsigned char[256];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using ConstStr255Param = const unsigned char*;

// Status codes the program relies on.
constexpr OSErr noErr = 0;
constexpr OSErr eofErr = -39;     // end of file
constexpr OSErr fnfErr = -43;     // file not found
constexpr OSErr ioErr = -36;      // I/O error
constexpr OSErr fnOpnErr = -38;   // file not open
constexpr OSErr posErr = -40;     // position before the start of the file
constexpr OSErr dupFNErr = -48;   // duplicate file name
constexpr OSErr paramErr = -50;   // bad parameter
constexpr OSErr permErr = -54;    // permission error
constexpr OSErr wrPermErr = -61;  // write permission error
constexpr OSErr memFullErr = -108;
constexpr OSErr nilHandleErr = -109;
constexpr OSErr resNotFound = -192;
constexpr OSErr userCanceledErr = -128;
constexpr OSErr dirNFErr = -120;  // directory not found
constexpr OSErr dskFulErr = -34;
constexpr OSErr writErr = -20;   // writing failed

// Packs four characters into a code, the first in the most significant byte.
constexpr OSType FourCC(const char (&s)[5]) {
  return (OSType(UInt8(s[0])) << 24) | (OSType(UInt8(s[1])) << 16) |
         (OSType(UInt8(s[2])) << 8) | OSType(UInt8(s[3]));
}

// QuickDraw layouts: vertical before horizontal.
struct Point {
  SInt16 v = 0;
  SInt16 h = 0;
};

struct Rect {
  SInt16 top = 0;
  SInt16 left = 0;
  SInt16 bottom = 0;
  SInt16 right = 0;
};

// 16-bit-per-component colour.
struct RGBColor {
  UInt16 red = 0;
  UInt16 green = 0;
  UInt16 blue = 0;
};

inline bool operator==(const Point& a, const Point& b) { return a.v == b.v && a.h == b.h; }
inline bool operator==(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline bool operator==(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
