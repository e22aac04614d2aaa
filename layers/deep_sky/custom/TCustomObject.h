#pragma once
// One object of a custom catalogue: the 36-byte record of the file's chunks, kept the same
// (big-endian) in memory and in a stored selection:
//   0 direction, three i32 (J2000 equatorial unit vector x 2147483647)
//   12 offset of the object's text in the auxiliary block (i32, -999 none)
//   16 catalogue number (i32, -999 none)
//   20 primary size, 24 secondary size, 28 position angle (f32, radians, -999 absent)
//   32 catalogue index (0 to 7: which prefix belongs to the number)
//   33 type index (0 to 49; any other value names no type)
//   34 magnitude (i16, hundredths, -9999 absent)
// The record comes from a file: its indexes are checked before they index a table.

#include <array>

#include "platform/MacTypes.h"

class LStr255;
class TCartesian;
class TCustomDI;
class TIntegerCartesian;

class TCustomObject {
 public:
  static constexpr long kLength = 36;
  static constexpr SInt32 kNoText = -999;
  static constexpr SInt32 kNoNumber = -999;
  static constexpr float kAbsent = -999.0f;
  static constexpr SInt16 kNoMagnitude = -9999;
  static constexpr int kCatalogues = 8;
  static constexpr int kTypes = 50;
  // String list 10001 item 5 designates an object without catalogue number.
  static constexpr SInt16 kNoNumberStrings = 10001;
  static constexpr SInt16 kNoNumberItem = 5;
  // Translation contexts (string list 10107): object names, layer (and prefix) names.
  static constexpr SInt16 kObjectNameContext = 54;
  static constexpr SInt16 kLayerNameContext = 55;

  TCustomObject() = default;
  // The record at `bytes` (36 bytes).
  explicit TCustomObject(void const* bytes);

  void SetXYZ(TIntegerCartesian const& position);
  TIntegerCartesian GetXYZ() const;
  // The unit vector (J2000 equatorial).
  void GetXYZFloat(TCartesian& out) const;
  SInt32 GetTextOffset() const;
  void SetTextOffset(SInt32 offset);
  SInt32 GetCatalogNumber() const;
  void SetCatalogNumber(SInt32 number);
  float GetPrimarySize() const;  // radians
  void SetPrimarySize(float radians);
  float GetSecondarySize() const;
  void SetSecondarySize(float radians);
  float GetPositionAngle() const;
  void SetPositionAngle(float radians);
  UInt8 GetCatalogIndex() const { return fBytes[32]; }
  void SetCatalogIndex(UInt8 index) { fBytes[32] = index; }
  UInt8 GetTypeIndex() const { return fBytes[33]; }
  void SetTypeIndex(UInt8 index) { fBytes[33] = index; }
  SInt16 GetMagnitude() const;  // hundredths
  void SetMagnitude(SInt16 hundredths);

  bool HasValidType() const { return GetTypeIndex() < kTypes; }
  bool HasValidCatalog() const { return GetCatalogIndex() < kCatalogues; }

  // The designation: the prefix of the catalogue index, a space when `space` is set, the
  // number; string list 10001 item 5 without a number. `display`, when given, receives the
  // same with the prefix translated (the display designation). A catalogue index outside 0
  // to 7 has no prefix.
  void GetNameFromCatalogNumber(LStr255& name, TCustomDI const* data, LStr255* display, bool space) const;
  // The angular width and height (radians) of the sky picture mapped onto the object: the
  // extent in RA (times cos Dec) and Dec of its size rectangle (an absent secondary size
  // taken as the primary, sizes not above `minimum` as it), times 1.5, each kept within 1
  // to 30 arcminutes.
  void GetCustomDSSImageSize(double minimum, double& width, double& height) const;
  // The first field of the object's text when it has one, otherwise the designation.
  void GetName(LStr255& name, TCustomDI* data) const;
  // The same, the first field translated as an object name, else the display designation.
  void GetNameForDisplay(LStr255& name, TCustomDI* data) const;

  unsigned char const* Bytes() const { return fBytes.data(); }
  unsigned char* Bytes() { return fBytes.data(); }
  bool operator==(TCustomObject const& other) const { return fBytes == other.fBytes; }

 private:
  float GetFloat(int at) const;
  void PutFloat(int at, float value);

  std::array<unsigned char, kLength> fBytes{};
};
