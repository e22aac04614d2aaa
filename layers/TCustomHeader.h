#pragma once
// The keyword lines at the top of a custom catalogue text, and the values they set. A
// custom catalogue is tab-delimited 8-bit text: header lines, whose first field begins with
// the header prefix (string list 10052, item 1) and whose second field is a keyword, then one
// line per object:
//   identifier, label field number (1-8), magnitude (empty: none), object type (0-49),
//   right ascension, declination (degrees, at the catalogue's epoch), free fields 0, 1, ... 8
// The keywords (string list 10052; compared ignoring case) and what follows them:
//   2 epoch (decimal year)      3 name             4 number of objects   5 magnitude limit
//   6 drawing order             7 type name (type number, text)          8 field label (field
//   number, text)               9 field prefix (field number, text)      10 type colour (type
//   number, red, green, blue from 0 to 1)          11 description (the rest of the line)
//   12 default size (arcminutes)  18 type text (type number, text)     24 layer setting
// A field label equal to item 13 (first size, arcminutes), 14 (second size) or 15 (angle,
// degrees) makes that free field an object's size or angle; items 16 and 17 are known labels
// that change nothing.
//
// A header line that cannot be taken throws the catalogue error of its value (the codes of
// TCustomConverter); a value that is no number where no range is given throws 500.

#include <string_view>
#include <vector>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class CustBinaryRec;
class LStream;

class TCustomHeader {
 public:
  static constexpr int kFields = 8;
  static constexpr int kTypes = 50;
  static constexpr int kSpecialFields = 5;  // first size, second size, angle, and two inert
  static constexpr long kMostHeaderLines = 999;

  // Catalogue errors (string list 10053 tells them).
  static constexpr ExceptionCode kUnknownKeywordErr = 500;
  static constexpr ExceptionCode kTooManyHeaderLinesErr = 501;
  static constexpr ExceptionCode kShortLineErr = 502;
  static constexpr ExceptionCode kDeclinationErr = 504;
  static constexpr ExceptionCode kColourTypeErr = 505;
  static constexpr ExceptionCode kMagnitudeErr = 506;
  static constexpr ExceptionCode kObjectTypeErr = 507;
  static constexpr ExceptionCode kEpochErr = 509;
  static constexpr ExceptionCode kDrawingOrderErr = 510;
  static constexpr ExceptionCode kLabelFieldErr = 511;
  static constexpr ExceptionCode kOrderErr = 512;
  static constexpr ExceptionCode kFieldNumberErr = 513;
  static constexpr ExceptionCode kDefaultSizeErr = 515;
  static constexpr ExceptionCode kNameLengthErr = 516;
  static constexpr ExceptionCode kPrefixLengthErr = 517;
  static constexpr ExceptionCode kTypeNameLengthErr = 518;
  static constexpr ExceptionCode kLabelLengthErr = 519;
  static constexpr ExceptionCode kTooManyRecordsErr = 522;
  static constexpr ExceptionCode kTypeTextErr = 524;
  static constexpr ExceptionCode kLayerSettingErr = 525;

  static constexpr double kArcminutes = 0.0002908882086657216;  // radians
  static constexpr double kDegrees = 0.017453292519943295;      // radians

  // The defaults; the stream (not owned) is read by ParseHeader.
  explicit TCustomHeader(LStream* source);

  // Reads the header lines from the stream's start, adding the lines read to `lineNumber`,
  // and leaves the stream at the first data line.
  void ParseHeader(long& lineNumber);
  // Takes one header line; `position` is its line number.
  void ReadInADatum(LStr255 const& line, long position);
  // Takes the size and angle fields out of the free fields (`rest`: line field 7 on) into the
  // record, leaving them empty.
  void LoadSpecialAuxillaryFields(LStr255& rest, CustBinaryRec* record) const;

  long GetHeaderLines() const { return fHeaderLines; }

  // ---- Reading the text
  // The tab-delimited fields of a line.
  static std::vector<std::string_view> SplitFields(LStr255 const& line);
  // Without leading and trailing spaces.
  static std::string_view Trim(std::string_view text);
  // The whole text as a finite decimal (a leading '+' allowed); false otherwise.
  static bool ParseDecimal(std::string_view text, double& value);
  // The whole text as an integer that fits 32 bits; false otherwise.
  static bool ParseInteger(std::string_view text, long& value);

  long fRecordCount = 1000;
  double fMagnitudeLimit = 12.0;
  LStr255 fName;
  LStr255 fDescription;
  SInt32 fDrawingOrder = 8000;
  SInt32 fSecondLayerSetting = 4500;
  double fEpoch = 2000.0;  // years
  LStr255 fFieldLabels[kFields];
  LStr255 fFieldPrefixes[kFields];
  RGBColor fTypeColours[kTypes];
  LStr255 fTypeNames[kTypes];
  LStr255 fTypeTexts[kTypes];
  double fDefaultSize = 0.0;       // arcminutes
  double fLargestFirstSize = 0.0;  // radians
  // The free-field number (1-8) of each special label, -1 when none.
  long fSpecialFields[kSpecialFields] = {-1, -1, -1, -1, -1};

 private:
  LStream* fSource;  // not owned
  long fHeaderLines = 0;
  LStr255 fPrefix;
  LStr255 fKeywords[25];  // string list 10052, by item
};
