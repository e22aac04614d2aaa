#pragma once
// The named places of one body: cities on the Earth, named surface features elsewhere.
// The description of the body owns its list; the list is read lazily from two city record
// files and the changed part is written back when the body goes.
//
// City record files: "<English name><item 2 of string list 5001>" in the folder named by
// item 1, once in the data folder (the built-in places) and once in the preferences folder
// (the user's). Plain Mac Roman text, one place a line of at most 255 bytes, columns
// separated by tabs, lines ended by a carriage return (a line feed or either pair is read
// too). The Earth's lines are in the full form, other bodies' in the short form (see
// TCityItem::ReadFromLineString). Files are outside input: a line that holds no place is
// skipped and counted, and reading goes on after it.
//
// Order: built-in places first, then the user's, then places added while running, each in
// file order. Positions of listed places are not changed in place: the list keeps their
// directions for the nearest-place search.

#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "platform/MacTypes.h"

class LFile;
class LStr255;
class LStream;
class TCityItem;
class TStaticPlanet;
class TSurfacePlace;

constexpr SInt16 kCityFileStrings = 5001;
constexpr SInt16 kCityFolderItem = 1;     // the folder of the city record files
constexpr SInt16 kCityFileEndingItem = 2;  // what follows the body's name in a file name

class TCityList {
 public:
  // The list of the body (which outlives it); empty and not loaded.
  explicit TCityList(TStaticPlanet& body);
  TCityList(const TCityList&) = delete;
  TCityList& operator=(const TCityList&) = delete;
  // Deletes the places from the last. Writes nothing: the body calls WriteChangedFiles
  // first, where a failure can still be reported.
  ~TCityList();

  // ---- reading
  // Empties the list and reads the built-in file, then the user's. The list counts as
  // loaded from the start, so that a failed read is not retried and a lookup made while
  // the lines are read sees the places read so far (never reading the files again).
  void LoadCityList();
  // LoadCityList when the list has not been loaded yet.
  void LoadIfNeeded();
  // Empties the list and reads one file as its built-in part, without looking at the data
  // or preferences folders (tools that build the data folder).
  void LoadCityListFrom(LFile& file);
  // The path of the user's or the built-in file; noErr when it exists, fnfErr otherwise.
  // For the user's file the folder is made when missing.
  OSErr GetCityRecordFile(LFile& file, bool user) const;
  // Appends one place per line of the file. The whole file is read into memory; when that
  // fails the lines are read from the opened file. Throws LException when the file cannot
  // be opened.
  void AddCityEntriesFromFile(LFile& file, bool user);
  // Appends one place per line from the stream's marker to its end.
  void AddCityEntriesFromStream(LStream& stream, bool user);
  // Lines read by the loads since the list was last emptied that held no place (blank
  // lines aside), lines longer than 255 bytes included.
  long GetSkippedLineCount() const { return fSkippedLines; }
  // The next line of a text data file (the line reader of UFileUtilities), where a line
  // longer than 255 bytes is passed over to its end and counted in overlongLines instead
  // of ending the reading. False at the end of the stream.
  static bool ReadRecordLine(LStream& stream, LStr255& line, long& overlongLines);

  // ---- writing
  // The lines of the places whose user flag equals user, in list order: the full form on
  // the Earth, the short form elsewhere.
  void WriteCityEntriesToFile(LStream& stream, bool user) const;
  // Rewrites the user's or the built-in file safely (a temporary file exchanged with the
  // old one). Throws LException when the file cannot be written.
  void WriteCityEntries(bool user);
  // Writes the user's file, then the built-in one, each when its part changed.
  void WriteChangedFiles();

  // ---- changes
  // Appends a place made elsewhere and takes it over; no message, nothing marked changed.
  void AppendCity(TCityItem* city);
  // Adds a user place where the observer stands, when the observer stands on this body.
  // On a body other than the Earth the type text is also the country text. Broadcasts
  // msg_CityAdded through the body afterwards.
  void AddNewCity(const LStr255& name, const LStr255& country, const LStr255& province, const LStr255& type,
                  const TSurfacePlace* location);
  // Broadcasts msg_CityRemoving through the body, then removes the place and deletes it.
  // A place that is not in the list is left alone.
  void RemoveCityFromList(TCityItem* city);

  // ---- queries (the first three load the list when needed)
  // The first place whose name and country equal the key's byte for byte, and with
  // comparePosition whose position equals the key's too; null when none.
  TCityItem* GetMatchingCityFromList(const TCityItem& key, bool comparePosition);
  // The place nearest to the position (longitude east, latitude, radians; the radius is
  // ignored); the earlier place on a tie; null when the list is empty or every place is a
  // quarter circle or more away.
  TCityItem* GetNearestCityInList(const TPolar& where);
  // The nearest place with its data: the distance over the surface (km, from the body's
  // radius), the position angle of the position seen from the place (radians, north
  // through east), the place's zone (seconds) and unit vector. False when nothing is found:
  // the texts are then empty and distance and zone 0, direction and vector untouched.
  bool GetNearestCity(const TPolar& where, LStr255& name, LStr255& country, double& distanceKm, double& direction,
                      double& timeZoneSeconds, TCartesian& cityVector, LStr255& panorama);
  // Latitude and longitude (radians) of the place of that name and country, compared
  // byte for byte; false, with the outputs untouched, when there is none.
  bool GetCityLatLong(const LStr255& name, const LStr255& country, double& latitude, double& longitude);
  // Postal codes are looked up by the postal-code files of the location subsystem: false,
  // outputs untouched.
  bool PostalCodeLookUp(const LStr255& code, const LStr255& country, double& latitude, double& longitude,
                        LStr255& name) const;

  const std::vector<TCityItem*>& GetCities() const { return fCities; }
  bool IsLoaded() const { return fCitiesLoaded != 0; }
  // True while the built-in file is being read: the time-zone rule then does not ask this
  // list for a near place (see TPlanetLocation::LatLong2Timezone).
  bool IsReadingBuiltInPlaces() const { return fReadingBuiltIns; }
  bool HasBuiltInChanges() const { return fBuiltInCitiesChanged != 0; }
  bool HasUserChanges() const { return fUserCitiesChanged != 0; }
  TStaticPlanet& GetBody() const { return fBody; }

 private:
  void DeleteAllCities();
  // AddCityEntriesFromFile for the built-in file, with fReadingBuiltIns set meanwhile.
  void ReadBuiltInPlaces(LFile& file);
  bool IsFullForm() const;

  TStaticPlanet& fBody;
  std::vector<TCityItem*> fCities;  // owned, in list order
  // The unit vector of each place, in step with fCities: the nearest-place search walks
  // these instead of turning every position into a vector again.
  std::vector<TCartesian> fDirections;
  UInt8 fCitiesLoaded = 0;
  UInt8 fBuiltInCitiesChanged = 0;
  UInt8 fUserCitiesChanged = 0;
  long fSkippedLines = 0;
  bool fReadingBuiltIns = false;
};
