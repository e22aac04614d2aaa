#pragma once
// The header of a Hipparcos/Tycho catalogue file (file type 10, 432 bytes): the meta-chunked
// header, then at byte 104 (big-endian)
//   104 auxiliary block size (i32; 0 or less: none)   108 auxiliary block offset (i32)
//   112 3D block size (i32)                           116 3D block offset (i32)
//   120 magnitude value (f64, magnitudes)             128 parallax value (f64, mas)
//   136 high-proper-motion block size (i32)           140 its offset (i32)
//   144 proper-motion split (f64, mas/yr)             152 maximum proper motion (f64, mas/yr)
//   160 reserved (i32), 164 reserved (u32), 168 reserved (f64), 176 256 reserved bytes.
// The 3D and high-proper-motion blocks are runs of 28-byte star records (THTStar), brightest
// first. The high-proper-motion block holds the stars whose proper-motion sum exceeds the
// split (they are also in their chunks); the two values at 120 and 128 are carried only.

#include "layers/MetaChunkedHeader.h"

class THTHeader : public MetaChunkedHeader {
 public:
  static constexpr SInt32 kLength = 432;
  static constexpr UInt8 kFileType = 10;

  THTHeader();
  explicit THTHeader(LStream* stream);
  ~THTHeader() override;

  // The reserved fields are cleared before they are written.
  void WriteSelf(LStream* stream) override;

  SInt32 fAuxSize = 0;
  SInt32 fAuxOffset = 0;
  SInt32 f3DSize = 0;
  SInt32 f3DOffset = 0;
  double fMagnitudeValue = 0.0;
  double fParallaxValue = 0.0;
  SInt32 fHighProperMotionSize = 0;
  SInt32 fHighProperMotionOffset = 0;
  double fProperMotionSplit = 0.0;
  double fMaximumProperMotion = 0.0;
  SInt32 fReserved1 = 0;
  UInt32 fReserved2 = 0;
  double fReserved3 = 0.0;
  unsigned char fReserved4[256] = {};
};
