#pragma once
// A two-line element set of an Earth satellite (the NORAD format: a title line and two
// lines of 69 characters), cut into its fields. The SGP4/SDP4 models read the fields as
// numbers through getField, which caches every value it has read.
//
// The lines are outside input. Parsing never throws: fields that a short line lacks are
// left empty, and the set's first problem (line length, line number, checksum, a field
// that is not a number of its format, a value out of its range) is kept as an error code
// with a message, so that a reader can skip one bad set and go on with the next.

#include <map>
#include <string>

class cTle {
 public:
  enum eField {
    kFieldCatalogNumber = 0,       // line 1, columns 3-7
    kFieldDesignator = 1,          // line 1, columns 10-17 (launch year, number, piece)
    kFieldElementSet = 2,          // line 1, columns 65-68
    kFieldEpochYear = 3,           // line 1, columns 19-20, two digits
    kFieldEpochDay = 4,            // line 1, columns 21-32, day of the year from 1.0
    kFieldRevolutionNumber = 5,    // line 2, columns 64-68
    kFieldInclination = 6,         // line 2, columns 9-16, degrees
    kFieldNode = 7,                // line 2, columns 18-25, degrees (right ascension)
    kFieldEccentricity = 8,        // line 2, columns 27-33 after "0."
    kFieldArgumentOfPerigee = 9,   // line 2, columns 35-42, degrees
    kFieldMeanAnomaly = 10,        // line 2, columns 44-51, degrees
    kFieldMeanMotion = 11,         // line 2, columns 53-63, revolutions per day
    kFieldMeanMotionDt = 12,       // line 1, columns 34-44: first derivative over 2
    kFieldMeanMotionDt2 = 13,      // line 1, columns 45-52: second derivative over 6
    kFieldDrag = 14,               // line 1, columns 54-61: B*, per Earth radius
    kFieldEphemerisType = 15,      // line 1, column 63
    kFieldCount = 16
  };
  // Radians change only the four angle fields (6, 7, 9, 10); the others are as written.
  enum eUnits { kUnitsRadians = 0, kUnitsDegrees = 1, kUnitsNative = 2 };

  enum eError {
    kNoError = 0,
    kErrorLineLength,    // a line is not 69 characters long
    kErrorLineNumber,    // line 1 does not begin with "1 " or line 2 with "2 "
    kErrorChecksum,      // column 69 is not the checksum of columns 1-68
    kErrorFieldFormat,   // a field is not a number of its format
    kErrorValueRange,    // a value lies outside its range
  };

  static constexpr int kLineLength = 69;

  cTle(const std::string& name, const std::string& line1, const std::string& line2);
  cTle(const cTle& other);
  cTle& operator=(const cTle& other);
  ~cTle();

  // Parses the fields, once: does nothing when the catalogue number is already there.
  void Initialize();

  // Without a text pointer: the field's value in the units asked for (0 for an empty or
  // non-numeric field). With one: the field's text, followed by its units text when
  // withUnits is set, is stored there and 0.0 returned.
  double getField(eField field, eUnits units = kUnitsNative, std::string* text = nullptr,
                  bool withUnits = false) const;
  static std::string getUnits(eField field);

  // The decimal text ("%.9f") of a mantissa-and-exponent field such as " 12345-3", whose
  // five digits carry an implied decimal point in front: 0.12345e-3.
  static std::string ExpToDecimal(const std::string& text);

  // The checksum digit of a line: over columns 1-68, each digit counts its value and each
  // '-' counts 1; the sum modulo 10.
  static int CheckSum(const std::string& line);

  const std::string& getName() const { return fName; }
  const std::string& getLine1() const { return fLine1; }
  const std::string& getLine2() const { return fLine2; }

  bool IsValid() const { return fError == kNoError; }
  eError GetError() const { return fError; }
  // For example "line 2, columns 53-63 (mean motion): "  0.0000000" is not above 0".
  const std::string& GetErrorText() const { return fErrorText; }

 private:
  void Validate();
  void Fail(eError error, const std::string& text);

  std::string fName;
  std::string fLine1;
  std::string fLine2;
  std::string fField[kFieldCount];
  mutable std::map<int, double> fCache;  // units * 100 + field -> value
  eError fError = kNoError;
  std::string fErrorText;
};
