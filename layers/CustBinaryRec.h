#pragma once
// One object of a custom catalogue while it is converted: 56 bytes in a strip buffer, of
// which the first 36 are the object record as the file holds it (big-endian, see
// CustomHeader.h) and the rest serve the conversion (host order):
//   36 declination (double, radians, J2000)   44 right ascension (double, radians, [0, 2 pi))
//   52 locator of the auxiliary record again (i32)
// A view on bytes at any address, like the star records.

#include <cstring>

#include "foundation/files/BigEndianBytes.h"
#include "platform/MacTypes.h"

class CustBinaryRec {
 public:
  static constexpr long kLength = 56;
  static constexpr long kFileLength = 36;
  static constexpr float kNotGiven = -999.0f;
  static constexpr SInt16 kNoMagnitude = -9999;

  static CustBinaryRec& At(void* bytes) { return *static_cast<CustBinaryRec*>(bytes); }
  static CustBinaryRec const& At(void const* bytes) { return *static_cast<CustBinaryRec const*>(bytes); }

  // Every byte 0, the sizes and the angle not given.
  void Clear() {
    std::memset(fBytes, 0, sizeof fBytes);
    SetFirstSize(kNotGiven);
    SetSecondSize(kNotGiven);
    SetAngle(kNotGiven);
  }

  void SetDirection(SInt32 x, SInt32 y, SInt32 z) {
    PutBigEndianS32(fBytes, x);
    PutBigEndianS32(fBytes + 4, y);
    PutBigEndianS32(fBytes + 8, z);
  }
  SInt32 GetX() const { return GetBigEndianS32(fBytes); }
  SInt32 GetY() const { return GetBigEndianS32(fBytes + 4); }
  SInt32 GetZ() const { return GetBigEndianS32(fBytes + 8); }
  // Both places that hold the locator.
  void SetLocator(SInt32 locator) {
    PutBigEndianS32(fBytes + 12, locator);
    std::memcpy(fBytes + 52, &locator, sizeof locator);
  }
  SInt32 GetLocator() const { return GetBigEndianS32(fBytes + 12); }
  void SetIdentifier(SInt32 id) { PutBigEndianS32(fBytes + 16, id); }
  SInt32 GetIdentifier() const { return GetBigEndianS32(fBytes + 16); }
  void SetFirstSize(float radians) { PutFloat(20, radians); }
  float GetFirstSize() const { return GetFloat(20); }
  void SetSecondSize(float radians) { PutFloat(24, radians); }
  float GetSecondSize() const { return GetFloat(24); }
  void SetAngle(float radians) { PutFloat(28, radians); }
  float GetAngle() const { return GetFloat(28); }
  void SetLabelField(UInt8 fieldLessOne) { fBytes[32] = fieldLessOne; }
  UInt8 GetLabelField() const { return fBytes[32]; }
  void SetType(UInt8 type) { fBytes[33] = type; }
  UInt8 GetType() const { return fBytes[33]; }
  void SetMagnitude(SInt16 hundredths) { PutBigEndianS16(fBytes + 34, hundredths); }
  SInt16 GetMagnitude() const { return GetBigEndianS16(fBytes + 34); }
  void SetDeclination(double radians) { std::memcpy(fBytes + 36, &radians, sizeof radians); }
  double GetDeclination() const { return GetDouble(36); }
  void SetRightAscension(double radians) { std::memcpy(fBytes + 44, &radians, sizeof radians); }
  double GetRightAscension() const { return GetDouble(44); }

  unsigned char const* Bytes() const { return fBytes; }

 private:
  void PutFloat(int at, float value) {
    UInt32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutBigEndianU32(fBytes + at, bits);
  }
  float GetFloat(int at) const {
    const UInt32 bits = GetBigEndianU32(fBytes + at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double GetDouble(int at) const {
    double value;
    std::memcpy(&value, fBytes + at, sizeof value);
    return value;
  }

  unsigned char fBytes[kLength];
};

static_assert(sizeof(CustBinaryRec) == CustBinaryRec::kLength, "a custom object in a strip buffer is 56 bytes");
static_assert(alignof(CustBinaryRec) == 1, "a custom object lies at any byte");
