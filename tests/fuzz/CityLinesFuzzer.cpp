// The city record lines: the input read as a city file of the Earth (the full form) and of
// another body (the short form), with the line reader that passes over long lines, and the
// places read then searched by position and name and written out again.

#include <vector>

#include "FuzzSupport.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "platform/LException.h"

namespace {

void ReadAsCityFile(const std::uint8_t* data, std::size_t size, bool earth) {
  std::vector<std::uint8_t> bytes(data, data + size);
  TStaticPlanet body(earth ? kEarthID : 499, kSunID);
  body.SetEnglishName(LStr255(earth ? "Earth" : "Mars"));
  body.SetRadius((earth ? 6378.14 : 3396.19) * kAUPerKilometre);
  // Read as the body's file, which marks the list loaded: the searches below must look
  // through the input's places, not load the data folder's list (or an empty one) first.
  TCityList list(body);
  LFile file(fuzzsupport::WriteScratchFile("Cities.txt", data, size));
  list.LoadCityListFrom(file);

  // The line reader on its own, from the start.
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  LStr255 line;
  long overlong = 0;
  while (TCityList::ReadRecordLine(stream, line, overlong)) {
    TCityItem item;
    item.ReadFromLineString(line, true, earth);
  }

  for (int i = 0; i < 8; ++i) {
    const TPolar where(double(i) * 0.9 - 3.0, double(i) * 0.4 - 1.5, 1.0);
    list.GetNearestCityInList(where);
    LStr255 name, country, panorama;
    double distance = 0.0, direction = 0.0, zone = 0.0;
    TCartesian vector;
    list.GetNearestCity(where, name, country, distance, direction, zone, vector, panorama);
  }
  if (!list.GetCities().empty()) {
    const TCityItem& first = *list.GetCities().front();
    double latitude = 0.0, longitude = 0.0;
    list.GetCityLatLong(LStr255(first.fName.c_str()), LStr255(first.fCountry.c_str()), latitude, longitude);
  }
  LHandleStream written;
  list.WriteCityEntriesToFile(written, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  fuzzsupport::ScratchFolder();  // the preferences folder, should anything be written
  ReadAsCityFile(data, size, true);
  ReadAsCityFile(data, size, false);
  return 0;
}
