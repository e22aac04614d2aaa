#pragma once
// The 16-byte star record of the guide-star catalogue, and the leading part of every
// Hipparcos/Tycho record (THTStar): a view on the record's bytes where they lie (a loaded
// chunk, a block, a copy), never constructed on its own. Big-endian, no padding:
//   0 x, 4 y, 8 z: the J2000 equatorial unit direction (x toward RA 0, z toward the north
//     pole), each component a signed 32-bit word in units of 2^-31;
//   12 packed word: bits 0-9 magnitude code, 10-13 object class, 14-27 star number within its
//     guide-star region, 31 suppressed (never drawn, printed, searched or found).
// Magnitude in hundredths from the code c: 3 (c - 128) + ((c - 128) >> 3), arithmetic
// shift; code 0 is -4.00, code 128 is 0.00, code 1023 is 27.96.

#include "platform/MacTypes.h"

class LStr255;
class TCartesian;
class TIntegerCartesian;
class TStarOptions;

class THubbleStar {
 public:
  static constexpr int kLength = 16;
  static constexpr int kRegions = 9537;
  static constexpr UInt32 kMagnitudeMask = 0x3FF;
  static constexpr UInt32 kSuppressedBit = 0x80000000u;

  // The record at `bytes` (any alignment).
  static THubbleStar const& At(void const* bytes) { return *static_cast<THubbleStar const*>(bytes); }
  static THubbleStar& At(void* bytes) { return *static_cast<THubbleStar*>(bytes); }

  SInt32 GetRawX() const;
  SInt32 GetRawY() const;
  SInt32 GetRawZ() const;
  UInt32 GetPackedWord() const;
  UInt16 GetMagnitudeCode() const { return static_cast<UInt16>(GetPackedWord() & kMagnitudeMask); }
  // Hundredths of a magnitude.
  SInt16 GetMagnitude() const { return MagnitudeFromCode(GetMagnitudeCode()); }
  // The star number within its guide-star region (bits 14-27).
  UInt16 GetNumber() const { return static_cast<UInt16>((GetPackedWord() >> 14) & 0x3FFF); }
  UInt8 GetObjectClass() const { return static_cast<UInt8>((GetPackedWord() >> 10) & 0xF); }
  bool IsSuppressed() const { return (GetPackedWord() & kSuppressedBit) != 0; }
  // The three words as they stand.
  void GetXYZ(TIntegerCartesian& out) const;
  // Each word times 2^-31.
  void GetXYZFloat(TCartesian& out) const;
  // True when the direction's length is off 1 by more than 0.06: the record was stored in the
  // other byte order. It only tells; the caller swaps.
  bool TestAndCorrectEndiannessHubble() const;
  // The guide-star region (1 to 9537) that holds the direction.
  long GetHubbleRegion() const;
  // The label by the options' label mode (best name without options): modes 1 and 4 the
  // guide-star name (string list 10060 item 1, the region, item 2, the star number), mode 7
  // the magnitude with two decimals, any other mode an empty name.
  void GetName(LStr255& name, TStarOptions const* options) const;

  // Writers, for the converters.
  // Each component of a unit vector times 2^31, rounded, within the 32-bit range.
  void SetXYZ(TCartesian const& direction);
  void SetPackedWord(UInt32 word);

  static SInt16 MagnitudeFromCode(UInt16 code);
  // The code whose magnitude lies nearest `hundredths` (the fainter of two equally near),
  // within 0 .. 1023.
  static UInt16 CodeFromMagnitude(long hundredths);
  // The guide-star region of a direction.
  static long HubbleRegionOf(TCartesian const& direction);
  // The sky rectangle of a region (declinations and longitudes in radians, J2000); false
  // for a number outside 1 to 9537.
  static bool BoundsOfHubbleRegion(long region, double& topDec, double& bottomDec, double& firstLon, double& lastLon);

 protected:
  unsigned char fBytes[kLength];
};
