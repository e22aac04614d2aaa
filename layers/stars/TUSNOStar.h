#pragma once
// The USNO star records.
//
// Raw record (12 bytes, big-endian; the zone files' ".cat" records and the chunk files'):
//   0 right ascension in 0.01 arcsecond (0 to 129,599,999), 4 south polar distance
//   (declination + 90 degrees) in 0.01 arcsecond, 8 the packed magnitudes in decimal
//   digits: the last three the red magnitude in tenths, the three before them the blue.
// Memory record (16 bytes, this machine's order; a loaded chunk): the J2000 equatorial unit
// direction as three floats, then the packed word unchanged.
//
// Magnitude of a packed word in hundredths: the mean of blue and red when both are measured
// (a value above 250, 25.0 mag, is not measured), the one alone otherwise, 2200 (22.00)
// for neither.
//
// Names are made from the position: "USNO J" then the RA as hhmmsss (tenths of a second)
// and the declination as a sign and ddmmss ("USNO J0000000-000000"); the prefix is string
// list 10171 item 3.

#include <cstddef>

#include "platform/MacTypes.h"

class LStr255;
class TCartesian;
class TStarOptions;
class TValueList;

struct TRAW_UNSOStar {
  static constexpr std::size_t kLength = 12;
  // 0.01 arcsecond in radians.
  static constexpr double kUnit = 4.84813681109536e-08;

  static UInt32 RA(unsigned char const* record);
  static UInt32 PolarDistance(unsigned char const* record);
  static UInt32 PackedWord(unsigned char const* record);
  // Radians, J2000: RA in [0, 2 pi), declination from -pi/2.
  static double RARadians(unsigned char const* record) { return RA(record) * kUnit; }
  static double DecRadians(unsigned char const* record);
  static void Write(unsigned char* record, UInt32 ra, UInt32 polarDistance, UInt32 packed);
};

struct TUSNOStar {
  static constexpr short kNameStrings = 10171;
  static constexpr short kNamePrefixItem = 3;
  static constexpr SInt32 kNoMagnitude = 2200;
  static constexpr UInt32 kUnmeasured = 250;  // tenths: above it a colour was not measured

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  UInt32 fPackedWord = 0;

  static UInt32 BlueTenths(UInt32 word) { return (word % 1000000) / 1000; }
  static UInt32 RedTenths(UInt32 word) { return word % 1000; }
  // Hundredths of a magnitude.
  static SInt32 MagnitudeOf(UInt32 word);
  SInt32 GetMagnitude() const { return MagnitudeOf(fPackedWord); }
  // The colour index blue - red in thousandths, when both colours were measured.
  static bool ColourIndexOf(UInt32 word, SInt32& thousandths);

  void GetXYZ(TCartesian& out) const;
  // The selection key of the record (also the label key of a drawn star):
  // x 10^8 + y 10^5 + y 10^3 as an unsigned 32-bit value.
  UInt32 GetKey() const;
  // With options in label mode 7 the magnitude with two decimals; otherwise the name from
  // the position.
  void GetName(LStr255& name, TStarOptions const* options) const;

  // RA and declination in radians.
  static void CoordinatesToName(double ra, double dec, LStr255& name);
  // The position a name encodes (blanks anywhere are ignored); false when it is no name of
  // this catalogue.
  static bool NameToCoordinates(LStr255 const& name, double& ra, double& dec);

  // The direction as a Cartesian of doubles under (10107, 4) and the packed word under
  // (10107, 25); reading back false when one is missing.
  void WriteToValueList(TValueList* list, long number) const;
  bool ReadFromValueList(TValueList const& list, long number);
};
static_assert(sizeof(TUSNOStar) == 16);
