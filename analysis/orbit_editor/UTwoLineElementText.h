#pragma once
// Two-line element sets as text: the two 69-column lines written from an element set, each
// with its checksum in column 69, and the first complete pair found in pasted text.
//
// Line 1: catalogue number (3-7), "xxxxxxxx" (10-17), epoch year modulo 100 (19-20, a
// blank before a single digit), epoch day of the year (21-32, blanks before a day below
// 100), decay rate in revolutions per day squared (34-43), "xxxxxxxx" (45-52 and 54-61),
// "0" (63), element set number (65-68). Line 2: catalogue number (3-7), inclination (9-16),
// node (18-25), eccentricity without its "0." (27-33), argument of perigee (35-42), mean
// anomaly (44-51), degrees; mean motion in revolutions per day (53-63), revolution number
// at epoch (64-68). Angles, eccentricity and mean motion are those at the set's own epoch.

#include <string_view>

class LStr255;
class TKeplerianElements;

class UTwoLineElementText {
 public:
  // Writes both lines from the element set, checksums included.
  static void FillInNASATwoLines(TKeplerianElements& elements, LStr255& line1, LStr255& line2);
  // Column 69 becomes the sum, modulo 10, of the digits of columns 1 to 68, each '-'
  // counting 1. A line shorter than 69 columns is padded with blanks first.
  static void AddCheckSumToNASALine(LStr255& line);
  // The first line of exactly 69 characters beginning with '1', and after it the first such
  // line beginning with '2'; each line has its leading blanks and trailing blanks and NULs
  // removed first (lines end at CR, LF, CR LF or LF CR; a line keeps at most 255
  // characters). False, the lines untouched, when no complete pair is found.
  static bool FindTwoLinesInText(std::string_view text, LStr255& line1, LStr255& line2);

  // Places a number's text in the field of width columns ending at column last: shorter
  // text right-aligned, longer text cut to the width after rounding at the field's last
  // digit, so that a value that went through the element set's units (radians per century,
  // Julian centuries) and came back a unit short in its sixteenth digit is written with
  // the digits it was given.
  static void PlaceNumber(LStr255& line, double value, int first, int last);
  static void PlaceWhole(LStr255& line, long value, int first, int last);
};
