#pragma once
// The header of a custom catalogue file (file type 11): a meta-chunked header followed by
// what a custom layer needs to draw and describe its objects. 4426 bytes, big-endian, text
// fields as a length byte and the characters (bytes after the text are carried as they are).
//
// Bytes after the meta-chunked header (offsets from the file's first byte):
//   104 flag (u8, written 0)        105 filler (written 0)
//   106 layer identifier (i32)      110 drawing order (i32)
//   114 magnitude limit (i16, hundredths)
//   116 description (256 bytes)
//   372 + 32k field prefix k, 628 + 32k field label k (k = 0..7; at most 31 characters)
//   884 + 6k colour of object type k (red, green, blue u16; k = 0..49)
//   1184 three reserved u16 (written 0, read and discarded)
//   1190 + 32k name of object type k (k = 0..49)
//   2790 option group (u32; a stored 0 reads as 4500)
//   2794 two reserved u32 (written 0)
//   2802 auxiliary block size (i32)               2806 auxiliary block offset (i32)
//   2810 default object size (double, radians)    2818 largest object size (double, radians)
//   2826 + 32k text of object type k (k = 0..49)
//
// The object records that follow (36 bytes each, big-endian): the J2000 direction as three
// i32 (unit vector x 2147483647), the locator of the auxiliary record (i32, -999 none), the
// identifier (i32), first size, second size and angle (floats, radians; -999 not given),
// the label field number - 1 (u8), the object type (u8) and the magnitude (i16, hundredths;
// -9999 not given).
//
// Reading takes the fields as they stand: bytes past the end of a short stream read as 0, and
// the text getters never read past a field whatever its length byte says. Whether the
// auxiliary block lies within the file is for the file's reader to check (AuxBlockFits).

#include "layers/MetaChunkedHeader.h"

class CustomHeader : public MetaChunkedHeader {
 public:
  static constexpr SInt32 kLength = 4426;
  static constexpr UInt32 kDefaultOptionGroup = 4500;
  static constexpr UInt8 kFileType = 11;
  static constexpr int kFields = 8;
  static constexpr int kTypes = 50;
  static constexpr int kShortTextBytes = 32;  // a length byte and at most 31 characters
  static constexpr int kDescriptionBytes = 256;

  CustomHeader();
  // The 4426 bytes from the stream's marker.
  explicit CustomHeader(LStream* stream);
  ~CustomHeader() override;

  void WriteSelf(LStream* stream) override;

  // True when the auxiliary block (or its absence) lies within a file of fileLength bytes,
  // after the header.
  bool AuxBlockFits(SInt64 fileLength) const;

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
  UInt32 fOptionGroup = kDefaultOptionGroup;
  UInt32 fReserved1 = 0;  // read, never used, written 0
  UInt32 fReserved2 = 0;
  SInt32 fAuxSize = 0;        // bytes
  SInt32 fAuxOffset = 0;      // bytes from the start of the file
  double fDefaultSize = 0.0;  // radians
  double fLargestSize = 0.0;  // radians
  unsigned char fTypeTexts[kTypes][kShortTextBytes] = {};
};
