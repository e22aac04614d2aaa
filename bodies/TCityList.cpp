/*
 * Reads a body's places from text files into a list, searches and changes it, and writes it back.
 * While loading, ReadRecordLine cuts the stream into lines, TCityItem parses them and AppendCity
 * stores the places. fCities owns the places and fDirections holds the unit vector at the same
 * index, so both must grow and shrink together. The name and nearest-place look-ups and AddNewCity
 * load the list first when needed. Adding or removing a place broadcasts through the body and sets
 * a changed flag, which tells WriteChangedFiles what to rewrite.
 */
#include "bodies/TCityList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "bodies/PlanetFolders.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityMessage.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfacePlace.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/Handles.h"
#include "platform/LException.h"

namespace {

constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;

std::string ToText(const LStr255& text) {
  return ToStdString(text);
}

void AssignText(LStr255& out, const std::string& text) {
  // The length goes into one byte: without the cap a text of 300 bytes would come out with length
  // 44 instead of 255.
  out.Assign(text.data(), UInt8(std::min<std::size_t>(text.size(), 255)));
}

TCartesian UnitVector(const TPolar& position) {
  // The radius is replaced by 1, so the caller's radius has no influence, even when it is 0.
  TCartesian v(TPolar(position.phi, position.theta, 1.0));
  v.Normalize();
  return v;
}

// After a line end byte, its partner of a CR LF or LF CR pair belongs to the same end.
void SkipLineEndPartner(LStream& stream, unsigned char end) {
  const SInt32 mark = stream.GetMarker();
  unsigned char next = 0;
  // The same byte twice is two line ends: after CR LF the LF is consumed, but after CR CR the
  // marker goes back so that the second CR still ends a blank line.
  if (stream.ReadData(&next, 1) != 1 || next == end || (next != kCR && next != kLF))
    stream.SetMarker(mark, streamFrom_Start);
}

// Moves past the rest of an over-long line and its end.
void SkipRestOfLine(LStream& stream) {
  unsigned char c = 0;
  // A last line without a line end simply runs out at the end of the stream.
  while (stream.ReadData(&c, 1) == 1) {
    if (c == kCR || c == kLF) {
      SkipLineEndPartner(stream, c);
      return;
    }
  }
}

}  // namespace

TCityList::TCityList(TStaticPlanet& body) : fBody(body) {}

TCityList::~TCityList() { DeleteAllCities(); }

void TCityList::DeleteAllCities() {
  while (!fCities.empty()) {
    delete fCities.back();
    fCities.pop_back();
  }
  fDirections.clear();
}

// Reading, writing and the country text of a new place all depend on this one answer, so a file is
// written with the columns it will be read with.
bool TCityList::IsFullForm() const { return fBody.GetPlanetID() == kEarthID; }

// ---- reading

void TCityList::LoadCityList() {
  DeleteAllCities();
  fSkippedLines = 0;
  fCitiesLoaded = 1;
  LFile file;
  if (GetCityRecordFile(file, false) == noErr) ReadBuiltInPlaces(file);
  if (GetCityRecordFile(file, true) == noErr) AddCityEntriesFromFile(file, true);
}

void TCityList::ReadBuiltInPlaces(LFile& file) {
  // The destructor clears the flag on every way out, also when opening the file throws; otherwise
  // the list would go on claiming to be reading its built-in places.
  struct Reading {
    bool& flag;
    explicit Reading(bool& f) : flag(f) { flag = true; }
    ~Reading() { flag = false; }
  } reading(fReadingBuiltIns);
  AddCityEntriesFromFile(file, false);
}

void TCityList::LoadIfNeeded() {
  if (!fCitiesLoaded) LoadCityList();
}

void TCityList::LoadCityListFrom(LFile& file) {
  DeleteAllCities();
  fSkippedLines = 0;
  fCitiesLoaded = 1;
  ReadBuiltInPlaces(file);
}

OSErr TCityList::GetCityRecordFile(LFile& file, bool user) const {
  file.ClearPath();
  LStr255 fileName = fBody.GetEnglishName();
  // Without a name the file name would be the bare ending. The path is still empty here, which
  // WriteCityEntries takes as having nowhere to write.
  if (fileName.Length() == 0) return fnfErr;
  fileName += LStr255(kCityFileStrings, kCityFileEndingItem);
  const LStr255 folderName(kCityFileStrings, kCityFolderItem);
  LFile folder;
  GetProgramFolder(user ? kPreferencesFolder : kDataFolder, folderName, folder, user);
  if (folder.IsPathEmpty()) return fnfErr;
  // The body's name comes from data files and the user: it must stay one entry of the folder.
  file.SetPath(folder);
  file.AppendRelativePath(PathComponent(fileName));
  // A folder of that name does not count as the file. The path stays set even with fnfErr, so that
  // WriteCityEntries can create a file that does not exist yet.
  return file.FileOrFolderExists() && !file.RepresentsFolder() ? noErr : fnfErr;
}

void TCityList::AddCityEntriesFromFile(LFile& file, bool user) {
  LFileStream stream(file);
  stream.OpenDataFork(fsRdPerm);
  Handle data = nullptr;
  try {
    data = stream.ReadDataFork();
  } catch (const LException&) {
    data = nullptr;
  }
  if (data != nullptr) {
    LHandleStream memory(data);
    // Room for a place a line, so that the lists are not copied over and over as they grow.
    const auto* bytes = reinterpret_cast<const unsigned char*>(*data);
    const unsigned char* const stop = bytes + memory.GetLength();
    // memchr over the megabytes of a large list, rather than a byte at a time.
    const auto ends = [&](unsigned char end) {
      std::size_t count = 0;
      for (const unsigned char* at = bytes; at < stop; ++at) {
        at = static_cast<const unsigned char*>(std::memchr(at, end, std::size_t(stop - at)));
        if (at == nullptr) break;
        ++count;
      }
      return count;
    };
    // The larger count, not the sum: 1000 lines ended by CR LF hold 1000 of each byte and give
    // 1001, not 2001. The extra one is for a last line without an end. It is an estimate, as the
    // vectors still grow if it falls short.
    const std::size_t lines = std::max(ends(kCR), ends(kLF)) + 1;
    fCities.reserve(fCities.size() + lines);
    fDirections.reserve(fDirections.size() + lines);
    AddCityEntriesFromStream(memory, user);
  } else {
    // The failed read may have moved the marker, so reading restarts at the first byte.
    stream.SetMarker(0, streamFrom_Start);
    AddCityEntriesFromStream(stream, user);
  }
}

bool TCityList::ReadRecordLine(LStream& stream, LStr255& line, long& overlongLines) {
  while (!UFileUtilities::ReadLine(&stream, line)) {
    // ReadLine also fails on a line that is too long, so the marker decides whether the stream has
    // really ended.
    if (stream.GetMarker() >= stream.GetLength()) return false;
    // No line end within the first 255 bytes. A line of exactly 255 bytes has its end
    // right there; a longer one is passed over.
    const SInt32 mark = stream.GetMarker();
    unsigned char next = 0;
    stream.ReadData(&next, 1);
    if (next == kCR || next == kLF) {
      SkipLineEndPartner(stream, next);
      return true;
    }
    stream.SetMarker(mark, streamFrom_Start);
    SkipRestOfLine(stream);
    ++overlongLines;
  }
  return true;
}

void TCityList::AddCityEntriesFromStream(LStream& stream, bool user) {
  const bool fullForm = IsFullForm();
  LStr255 line;
  while (ReadRecordLine(stream, line, fSkippedLines)) {
    // The pointer frees the item when the line is rejected; release hands an accepted one to the
    // list. Parsing comes before AppendCity, so a time-zone rule that asks this list for a near
    // place cannot find the new place itself.
    auto city = std::make_unique<TCityItem>();
    if (city->ReadFromLineString(line, user, fullForm))
      AppendCity(city.release());
    else if (!UFileUtilities::IsLineBlank(line))
      ++fSkippedLines;
  }
}

// ---- writing

void TCityList::WriteCityEntriesToFile(LStream& stream, bool user) const {
  const UInt8 wanted = user ? 1 : 0;
  // Each body's files are written in the form they are read in.
  const bool fullForm = IsFullForm();
  for (const TCityItem* city : fCities) {
    if (city->fIsUserCity != wanted) continue;
    LStr255 line;
    city->WriteToLineString(line, fullForm);
    stream.WriteBlock(line.ConstTextPtr(), line.Length());
  }
}

void TCityList::WriteCityEntries(bool user) {
  LFile file;
  // The result is ignored on purpose: a missing file is normal before the first save, and the path
  // alone matters.
  GetCityRecordFile(file, user);
  if (file.IsPathEmpty()) Throw_(fnfErr);
  LHandleStream bytes;
  WriteCityEntriesToFile(bytes, user);
  Handle data = bytes.GetDataHandle();
  const long count = bytes.GetLength();
  // With no places left an empty file is still saved, or removed places would come back at the
  // next load. The flag below is cleared after the save, so a throw leaves it set and the change
  // is not forgotten.
  ThrowIfOSErr_(UFileUtilities::SafeSaveData(file, count > 0 && data ? *data : "", count));
  if (user)
    fUserCitiesChanged = 0;
  else
    fBuiltInCitiesChanged = 0;
}

void TCityList::WriteChangedFiles() {
  // If this throws, the built-in file is not attempted and its flag stays set.
  if (fUserCitiesChanged) WriteCityEntries(true);
  if (fBuiltInCitiesChanged) WriteCityEntries(false);
}

// ---- changes

void TCityList::AppendCity(TCityItem* city) {
  if (city == nullptr) return;
  fCities.push_back(city);
  fDirections.push_back(UnitVector(city->fPosition));
}

void TCityList::AddNewCity(const LStr255& name, const LStr255& country, const LStr255& province,
                           const LStr255& type, const TSurfacePlace* location) {
  if (location == nullptr || location->GetStaticPlanet() != &fBody) return;
  // The user's file is rewritten from the list: the places already in it must be there.
  LoadIfNeeded();

  const TPolar position = location->GetSurfacePosition();
  auto city = new TCityItem;
  city->fPosition = TPolar(position.phi, position.theta, 1.0);
  city->fName = ToText(name);
  city->fCountry = ToText(IsFullForm() ? country : type);
  city->fTimeZone = float(location->GetTimeZoneSeconds());
  city->fProvince = ToText(province);
  city->fType = ToText(type);
  city->fIsUserCity = 1;
  // The place is listed before the message goes out, so a listener can already find it.
  AppendCity(city);
  fBody.BroadcastMessage(TCityMessage(msg_CityAdded, city, &fBody));
  fUserCitiesChanged = 1;
}

void TCityList::RemoveCityFromList(TCityItem* city) {
  // The pointer is compared with the listed ones before anything is read through it.
  if (city == nullptr || std::find(fCities.begin(), fCities.end(), city) == fCities.end()) return;
  // Sent while the place is still listed and alive, so listeners can read it and drop their
  // pointers to it.
  fBody.BroadcastMessage(TCityMessage(msg_CityRemoving, city, &fBody));
  if (city->fIsUserCity)
    fUserCitiesChanged = 1;
  else
    fBuiltInCitiesChanged = 1;
  // A listener may have changed the list while the message went round.
  const auto found = std::find(fCities.begin(), fCities.end(), city);
  if (found == fCities.end()) return;
  // The directions go first, because erasing from fCities invalidates the iterator that gives the
  // index.
  fDirections.erase(fDirections.begin() + (found - fCities.begin()));
  fCities.erase(found);
  delete city;
}

// ---- queries

TCityItem* TCityList::GetMatchingCityFromList(const TCityItem& key, bool comparePosition) {
  LoadIfNeeded();
  // Unlike in the nearest-place search the key's radius is kept here, so a key compared by
  // position should have radius 1, as places read from a file do.
  const TCartesian keyVector(key.fPosition);
  for (TCityItem* city : fCities) {
    if (city->fName != key.fName || city->fCountry != key.fCountry) continue;
    if (comparePosition && !TCartesian(city->fPosition).IsEqualTo(keyVector)) continue;
    return city;
  }
  return nullptr;
}

TCityItem* TCityList::GetNearestCityInList(const TPolar& where) {
  LoadIfNeeded();
  if (fCities.empty()) return nullptr;
  const TCartesian u = UnitVector(where);
  // The largest cosine of the angle wins; starting from 0 leaves out every place a
  // quarter circle or more away, and a strict comparison keeps the earlier place of a tie.
  double best = 0.0;
  // An index equal to the size means nothing found.
  std::size_t bestIndex = fCities.size();
  const TCartesian* directions = fDirections.data();
  const std::size_t count = fDirections.size();
  for (std::size_t i = 0; i < count; ++i) {
    // For unit vectors this is the cosine of the angle between them: a place 30 degrees away gives
    // 0.87 and beats one at 60 degrees with 0.5, while one at 95 degrees gives -0.09 and cannot
    // win.
    const double d = u.x * directions[i].x + u.y * directions[i].y + u.z * directions[i].z;
    if (d > best) {
      best = d;
      bestIndex = i;
    }
  }
  return bestIndex < count ? fCities[bestIndex] : nullptr;
}

bool TCityList::GetNearestCity(const TPolar& where, LStr255& name, LStr255& country, double& distanceKm,
                               double& direction, double& timeZoneSeconds, TCartesian& cityVector,
                               LStr255& panorama) {
  name.Assign("");
  country.Assign("");
  panorama.Assign("");
  distanceKm = 0.0;
  timeZoneSeconds = 0.0;
  const TCityItem* city = GetNearestCityInList(where);
  if (city == nullptr) return false;

  AssignText(name, city->fName);
  AssignText(country, city->fCountry);
  AssignText(panorama, city->fPanorama);
  timeZoneSeconds = city->fTimeZone;
  const TCartesian u = UnitVector(where);
  const TCartesian c = UnitVector(city->fPosition);
  cityVector = c;
  TCartesian cross;
  cross.AssignCrossProduct(u, c);
  // The cross product's length is the sine of the angle, which keeps its digits for close places
  // where a cosine is nearly 1. The arcsine suffices because the search returns places less than a
  // quarter circle away, and min keeps rounding above 1 from giving NaN. One degree gives 0.01745
  // radians, or about 111 km on a radius of 6378 km.
  distanceKm = std::asin(std::min(1.0, cross.GetLength())) * fBody.fRadius * kKilometresPerAU;
  direction = TCartesian::PositionAngle(c, u);
  return true;
}

bool TCityList::GetCityLatLong(const LStr255& name, const LStr255& country, double& latitude, double& longitude) {
  LoadIfNeeded();
  if (fCities.empty()) return false;
  TCityItem key;
  key.fPosition = TPolar(0.0, 0.0, 0.0);
  key.fName = ToText(name);
  key.fCountry = ToText(country);
  // The position is left out of the comparison, since it is what the caller wants to learn. Of
  // several places with this name and country the first in the list answers.
  const TCityItem* city = GetMatchingCityFromList(key, false);
  if (city == nullptr) return false;
  latitude = city->fPosition.theta;
  longitude = city->fPosition.phi;
  return true;
}

bool TCityList::PostalCodeLookUp(const LStr255&, const LStr255&, double&, double&, LStr255&) const { return false; }
