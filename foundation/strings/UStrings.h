#pragma once
// Static helpers that turn numbers, physical quantities and angles into the texts the user
// sees, and read numbers, delimited fields and angles back. Angles are radians at every
// interface. Unit names, symbols and templates come from string lists.

#include "platform/MacTypes.h"

class LStr255;

// Distance units: -1 automatic; 1 metres; 2 kilometres; 3 feet (parsing only); 4 miles;
// 5 parsecs; 6 megaparsecs; 7 light-years; 8 millions of light-years; 9 astronomical units.
using DistanceUnitT = SInt32;
// Mass units: 1 automatic; 2 millions of solar masses; 3 solar masses; 4 Jupiter masses;
// 5 Earth masses; 6 the unit of mass label 5 (Earth masses, below 0.0123 of them);
// 7 kilograms.
using MassUnitT = SInt32;
// What Angle2Label writes: 0 nothing; 1 right ascension; 2 declination; 3 altitude;
// 4 azimuth; 5 to 21 a fixed label; 22 and 23 an hour angle.
using AngleLabelType = SInt32;

constexpr DistanceUnitT kAutomaticDistanceUnit = -1;
constexpr MassUnitT kAutomaticMassUnit = 1;

class UStrings {
 public:
  // ---- text helpers
  static void AddMenuIndentToString(LStr255& text);  // four spaces in front
  // Lower-case hexadecimal, two digits a byte, high nibble first.
  static void Data2String(char* bytes, long count, LStr255& out);
  // The inverse; count is the room of the output on entry and the bytes written on return.
  static void String2Data(const LStr255& text, char* bytes, long& count);
  // The pasteboard's data of the type in a new block the caller disposes of; null if none.
  static Handle GetClipboardStuff(unsigned long type);

  // ---- numbers, distances, speeds, masses
  static long GetNumberOfDecimalPlaces(double value, long basePlaces);
  static void Float2ZoomFactor(double factor, LStr255& out, short unused);
  // Metres to text; returns the unit used.
  static DistanceUnitT Distance2String(double metres, long places, LStr255& out, DistanceUnitT unit,
                                       unsigned char withUnitLabel);
  // Text with an optional unit word to metres.
  static double String2Distance(const LStr255& text, unsigned char& success, DistanceUnitT defaultUnit);
  static void Speed2String(double auPerHour, LStr255& out, long places);
  static void Mass2String(double kilograms, long places, LStr255& out, MassUnitT unit);
  // A span in Julian centuries (36525 days) as a mission elapsed time.
  static void Float2NasaElapsedTime(double centuries, LStr255& out);

  // ---- angles and coordinates (the compact flag drops trailing parts that are zero)
  static void Float2HH_MM_SS(double angle, LStr255& out, unsigned char compact);
  static void HourAngle2String(double angle, LStr255& out, unsigned char compact);
  static void Float2HH_MM_MMM(double angle, LStr255& out, unsigned char compact);
  static void Float2DecimalHoursString(double angle, LStr255& out, short places);
  static void Float2DD_MM_SS(double angle, LStr255& out, unsigned char compact);
  static void Float2DD_MM_MMM(double angle, LStr255& out, unsigned char compact, short places);
  static void Float2DegreesString(double angle, LStr255& out, short places);
  // In the formats of the application's preferences; other format values leave out unchanged.
  static void RA2String(double angle, LStr255& out, unsigned char compact);
  static void Dec2String(double angle, LStr255& out, unsigned char compact);
  static void Altitude2String(double angle, LStr255& out, unsigned char compact, short places);
  static void Azimuth2String(double angle, LStr255& out, unsigned char compact);
  static void Longitude2String(double angle, LStr255& out, unsigned char compact, short places);
  static void Latitude2String(double angle, LStr255& out, unsigned char compact, short places);
  // Only the largest non-zero unit: "3°", "12 arcminutes".
  static void Angle2String(double angle, LStr255& out, unsigned char useSymbols);
  static void Angle2StringAccurate(double angle, LStr255& out, long places, unsigned char useSymbols);
  static void Angle2Label(AngleLabelType kind, double angle, LStr255& out, unsigned char compact);
  // Template with "@1" compass point, "@2" azimuth, "@3" and "@4" altitude.
  static void AltAzTemplate2String(double azimuth, double altitude, const LStr255& templ, LStr255& out);
  static void AzimuthToCompassDirection(double azimuth, LStr255& out, unsigned char fromList10128);
  // The widest text of the current format, for measuring label widths.
  static void RA2StringMax(LStr255& out);
  static void Dec2StringMax(LStr255& out);

  // ---- parsing
  static bool FindAnyNumber(const LStr255& text, long& number);
  static long FindAnyNumber(const LStr255& text);
  static double FindDouble(const LStr255& text, unsigned char& success);
  static void ReadDoubleFromSubstring(LStr255& work, const LStr255& source, long start, long count,
                                      double* value);
  // position is 1-based and moves past the field's delimiter.
  static void ExtractDelimitedField(const LStr255& text, char delimiter, long& position, LStr255& field,
                                    unsigned char trim);
  static void ExtractTabDelimitedField(const LStr255& text, long& position, LStr255& field,
                                       unsigned char trim);
  static void ExtractCommaDelimitedField(const LStr255& text, long& position, LStr255& field,
                                         unsigned char trim);
  static bool GetNthDelimitedField(const LStr255& text, long n, LStr255& field, long& start, long& span);
  static void ParseStringForCommaSeparatedArgs(const LStr255& text, LStr255& first, LStr255& second,
                                               LStr255& third, LStr255& fourth);
  static double String2Angle(const LStr255& text, unsigned char& success, unsigned char degreesExpected);
  static double String2Longitude(const LStr255& text, unsigned char& success);
  static double String2Latitude(const LStr255& text, unsigned char& success);
};

// A tidy 1, 2, 5 or 10 times a power of ten near value, for graph axis ticks.
double NiceNum(double value, unsigned char lower);

// Copies count bytes with overlap allowed.
void CVBlockMoveData(const void* source, void* destination, long count);
// Copies a length-prefixed string, length byte first.
void pstrcpy(unsigned char* destination, const unsigned char* source);
// a to z become upper case; any other value is returned unchanged.
int ToUpper(int c);
// A new block (TOstrelOS::malloc, released with free) holding the first block then the second.
void* PtrAndPtr(void* first, unsigned long firstSize, void* second, unsigned long secondSize);
// Free memory in bytes; with the flag, an estimate beyond the application's heap.
unsigned long FreeMemoryAvailable(unsigned char beyondApplicationHeap);
