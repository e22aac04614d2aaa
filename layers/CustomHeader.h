#pragma once
// The header of a custom catalogue file (file type 11): a meta-chunked header followed by
// what a custom layer needs to draw and describe its objects. 4420 bytes, big-endian, text
// fields as a length byte and the characters.
//
// Bytes after the meta-chunked header (offsets from the file's first byte):
//   104 flag (u8, written 0)        105 filler (written 0)
//   106 layer identifier (i32)      110 drawing order (i32)
//   114 magnitude limit (i16, hundredths)
//   116 description (256 bytes)
//   372 + 32k field prefix k, 628 + 32k field label k (k = 0..7; at most 31 characters)
//   884 + 6k colour of object type k (red, green, blue u16; k = 0..49)
//   1184 + 32k name of object type k (k = 0..49)
//   2784 second layer setting (i32, 500..5000)   2788 two reserved words (written 0)
//   2796 auxiliary block size (i32)               2800 auxiliary block offset (i32)
//   2804 default object size (double, radians)    2812 largest object size (double, radians)
//   2820 + 32k text of object type k (k = 0..49)
//
// The object records that follow (36 bytes each, big-endian): the J2000 direction as three
// i32 (unit vector x 2147483647), the locator of the auxiliary record (i32, -999 none), the
// identifier (i32), first size, second size and angle (floats, radians; -999 not given),
// the label field number - 1 (u8), the object type (u8) and the magnitude (i16, hundredths;
// -9999 not given).
//
// Reading checks nothing: bytes past the end of a short stream read as 0.

#include "layers/MetaChunkedHeader.h"

class CustomHeader : public MetaChunkedHeader {
 public:
  static constexpr SInt32 kLength = 4420;
  static constexpr UInt8 kFileType = 11;
  static constexpr int kFields = 8;
  static constexpr int kTypes = 50;
  static constexpr int kShortTextBytes = 32;  // a length byte and at most 31 characters
  static constexpr int kDescriptionBytes = 256;

  CustomHeader();
  // The 4420 bytes from the stream's marker.
  explicit CustomHeader(LStream* stream);
  ~CustomHeader() override;

  void WriteSelf(LStream* stream) override;

  // Texts are cut to what their field holds (31 characters, 255 for the description).
  void SetDescription(LStr255 const& text);
  void GetDescription(LStr255& text) const;
  void SetFieldPrefix(int field, LStr255 const& text);
  void GetFieldPrefix(int field, LStr255& text) const;
  void SetFieldLabel(int field, LStr255 const& text);
  void GetFieldLabel(int field, LStr255& text) const;
  void SetTypeName(int type, LStr255 const& text);
  void GetTypeName(int type, LStr255& text) const;
  void SetTypeText(int type, LStr255 const& text);
  void GetTypeText(int type, LStr255& text) const;

  UInt8 fFlag = 0;
  SInt32 fLayerID = 0;
  SInt32 fDrawingOrder = 0;
  SInt16 fMagnitudeLimit = 0;  // hundredths of a magnitude
  unsigned char fDescription[kDescriptionBytes] = {};
  unsigned char fFieldPrefixes[kFields][kShortTextBytes] = {};
  unsigned char fFieldLabels[kFields][kShortTextBytes] = {};
  RGBColor fTypeColours[kTypes] = {};
  unsigned char fTypeNames[kTypes][kShortTextBytes] = {};
  SInt32 fSecondLayerSetting = 0;
  SInt32 fAuxSize = 0;        // bytes
  SInt32 fAuxOffset = 0;      // bytes from the start of the file
  double fDefaultSize = 0.0;  // radians
  double fLargestSize = 0.0;  // radians
  unsigned char fTypeTexts[kTypes][kShortTextBytes] = {};
};
