#pragma once
// Builds the Earth's built-in city file from a gazetteer of populated places: the larger
// places are taken (by the gazetteer's rank columns), their country and province codes
// become names, the gazetteer's diacritic marks are removed and every place gets the time
// zone of the nearest place of the Earth's current city list.
//
// Inputs are comma-separated Mac Roman text files, one record a line (no quoting: every
// comma separates; spaces around a field are removed, and text fields also lose their
// double quotes):
//   country names   code, name
//   province names  (ignored), name, division code, country code
//   gazetteer       (ignored), name, rank A, country code, division code, (ignored),
//                   rank B, rank C, rank D, (ignored), longitude, latitude
// A diacritic mark is "@" and the character after it ("S@~ao Paulo" is Sao Paulo).
// Coordinates are degrees, east and north positive, as plain numbers (written to the city
// file as they stand) or as angle texts with a hemisphere letter (written as decimal
// degrees, so that the file and the zone lookup agree on the place).
//
// The output is the full form of the city record files (TCityList.h), seven columns each
// followed by a tab: name, country, latitude, longitude, zone in hours (one decimal, two
// for a quarter-hour zone, which one decimal would put three minutes off: Nepal's 5.75 read
// back as 5.8), province, rank B (the place's type).
//
// The developer command of the location dialog asks for the files in panels and calls
// these; the data folder's builder calls them from the command line.

#include "platform/MacTypes.h"

class LFile;
class LStr255;
class LStream;
class TCityList;
class TValueList;

class TGazetteerConverter {
 public:
  struct Counts {
    long placesRead = 0;    // gazetteer lines read (blank ones aside)
    long placesTaken = 0;   // lines written
    long linesSkipped = 0;  // lines longer than 255 bytes, taken places without a position
  };

  static constexpr const char* kDefaultOutputName = "Earth.txt";

  // The country-name file as a new list (code to name) that the caller owns. Throws
  // LException when the file cannot be opened.
  static TValueList* LoadCountryNames(LFile& file);
  // The province-name file as a new list (country code then division code, to name).
  static TValueList* LoadProvinceNames(LFile& file);
  // The same from the stream's marker to its end, into a list that allows additions; a
  // later line replaces the value of an earlier one of the same key.
  static void ReadCountryNames(LStream& stream, TValueList& list);
  // Lines with fewer than four fields are passed over.
  static void ReadProvinceNames(LStream& stream, TValueList& list);

  // Removes every "@" together with the character after it.
  static void ConvertDiacritics(LStr255& text);
  // Whether a place of that country with those ranks goes into the city file: every place
  // of the United States and Canada with B >= 0; elsewhere B > 19, or B <= 19 (not 0) with
  // A > 2, or B = 0 with A > 2, C > 2 or D in 1 ... 3.
  static bool IsPlaceTaken(const LStr255& countryCode, long a, long b, long c, long d);

  // Converts the gazetteer from its stream's marker to its end, writing the taken places
  // at the output's marker. The zones come from earthCities (0.0 when it finds no place,
  // which the city file's reader takes as "derive it from the position").
  static Counts ConvertCIALocations(LStream& gazetteer, const TValueList& countries, const TValueList& provinces,
                                    TCityList& earthCities, LStream& output);
  // The same from a file into a file (created when missing, emptied when it exists). The
  // gazetteer is read into memory whole, or from the file when that fails. Throws
  // LException when a file cannot be opened or created.
  static Counts ConvertCIALocations(LFile& gazetteer, const TValueList& countries, const TValueList& provinces,
                                    TCityList& earthCities, LFile& output);
};
