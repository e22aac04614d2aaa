#pragma once
// The Messier data builder: writes the 110 objects of the Messier catalogue, from a table
// compiled into the program, as a binary image list (the layout TImageLH reads: name
// "Messier", layer id 7500, one length-prefixed image record per object), so that the
// program's own Messier layer reads what it writes.
//
// Each table row gives the number, the other name (NGC number, "I" and the IC number, or
// "none"), the constellation code, RA hours and minutes, Dec degrees and minutes (both
// negative south), magnitude, two sizes in arcminutes, the Messier type position and the
// distance in thousands of light years.

#include <array>

#include "platform/MacTypes.h"

class LFile;

struct MessierRow {
  short number;
  const char* otherName;
  UInt8 constellation;
  double raHours, raMinutes, decDegrees, decMinutes;
  double magnitude, sizeA, sizeB;
  short type;
  double distance;  // thousands of light years
  short unused1, unused2;
};

class TMessierData {
 public:
  static constexpr int kObjects = 110;
  static const std::array<MessierRow, kObjects> kTable;

  // Asks for the file to save (default name "Messier") and writes it; nothing when the
  // user cancels. Command 9004.
  static void TurnTextFileIntoMessierData();
  // Writes the list to the file (created or replaced); false when it cannot.
  static bool WriteMessierData(const LFile& file);
};
