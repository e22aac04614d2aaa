#pragma once
// The 36-byte star record of the SAO catalogue, big-endian:
//    0 3 x i32 unit direction (J2000 equatorial) in units of 2^-31
//   12 i16 magnitude, hundredths          14 u8 spectral code      15 reserved
//   16 i16 a value in hundredths (shown)  18 reserved              20 i32 kept, not shown
//   24 i32 SAO number, -999 for none      28 u16 kept, not shown   30 i16 a whole number (shown)
//   32 i16, 34 i16 values in thousandths (shown)
// Spectral code: tens digit the class (1 O ... 9 C, 0 Wolf-Rayet), units digit the subclass;
// codes from 100 on are the peculiar classes.

#include <array>

#include "platform/MacTypes.h"

class LStr255;
class TCartesian;
class TValueList;

class TSAOStar {
 public:
  static constexpr int kLength = 36;
  static constexpr SInt32 kNoSAONumber = -999;

  std::array<unsigned char, kLength> fBytes{};

  SInt32 GetRawX() const;
  SInt32 GetRawY() const;
  SInt32 GetRawZ() const;
  void GetXYZFloat(TCartesian& out) const;
  SInt16 GetMagnitude() const;  // hundredths
  UInt8 GetSpectralCode() const { return fBytes[14]; }
  SInt16 GetShownHundredths() const;  // bytes 16-17
  SInt32 GetKeptValue() const;        // bytes 20-23
  SInt32 GetSAONumber() const;
  UInt16 GetKeptWord() const;        // bytes 28-29
  SInt16 GetWholeNumber() const;     // bytes 30-31
  SInt16 GetFirstThousandths() const;   // bytes 32-33
  SInt16 GetSecondThousandths() const;  // bytes 34-35

  void SetXYZ(TCartesian const& direction);
  void SetMagnitude(SInt16 hundredths);
  void SetSpectralCode(UInt8 code) { fBytes[14] = code; }
  void SetSAONumber(SInt32 number);

  // The two-character short code and, for the codes that have one, the long name (string
  // list 10043); the long name is left as passed otherwise.
  void GetSpectralClass(LStr255& shortCode, LStr255& longName) const;
  // The name by label mode (those of TStarOptions) from the auxiliary text (proper name,
  // Bayer, Flamsteed, constellation), the catalogue name or the magnitude; the
  // constellation from the full names (10056) or the abbreviations (10055). 1 when the
  // name is a Bayer designation (its Greek-letter code first), else 0.
  int GetNameFromAuxRecord(LStr255& name, SInt16 labelMode, LStr255 const& auxText, bool fullConstellation,
                           bool translate) const;

  // The fields under the keys of the numbered selection (string list 10107: 4 position,
  // 12 magnitude, 17 spectral code, 18, 5, 19 SAO number, 20, 21, 22, 23); the reserved
  // bytes are not stored. Reading: false, with the record untouched, when a field is
  // missing.
  void WriteToValueList(TValueList* list, long number) const;
  bool ReadFromValueList(TValueList const& list, long number);
};
