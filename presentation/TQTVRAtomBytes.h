#pragma once
// The data of one QuickTime VR atom, field by field as the file format lays it out:
// big-endian integers and IEEE single-precision floats.

#include <bit>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "platform/MacTypes.h"

class TQTVRAtomBytes {
 public:
  TQTVRAtomBytes& U16(UInt32 value) {
    const std::size_t at = fBytes.size();
    fBytes.resize(at + 2);
    PutBigEndianU16(fBytes.data() + at, UInt16(value));
    return *this;
  }
  TQTVRAtomBytes& U32(UInt32 value) {
    const std::size_t at = fBytes.size();
    fBytes.resize(at + 4);
    PutBigEndianU32(fBytes.data() + at, value);
    return *this;
  }
  TQTVRAtomBytes& Float(float value) { return U32(std::bit_cast<UInt32>(value)); }
  // The version every atom of QuickTime VR 2.0 begins with: major 2, minor 0.
  TQTVRAtomBytes& Version() { return U16(2).U16(0); }

  const std::vector<UInt8>& Bytes() const { return fBytes; }
  long Size() const { return long(fBytes.size()); }
  const void* Data() const { return fBytes.data(); }

 private:
  std::vector<UInt8> fBytes;
};
