#pragma once
// The addresses and file names of the solar-weather images.
//
// An image's local file is named by its row ID, a dot and an extension taken from the last
// component of the image address's path (never its host, query or fragment), accepted only
// as 1 to 5 ASCII letters and digits, else kDefaultExtension, so that nothing an address
// holds can put a separator or a dot-dot into the file name.
//
// The observer's place reaches an image server only coarsely: longitude and latitude are
// each rounded to a multiple of 15 degrees before they fill an address's placeholders.
// Longitudes are east-positive, reduced to [0, 360) degrees; latitudes are offset by 90
// into [0, 180].

#include <string>

#include "platform/MacTypes.h"

class LStr255;

class USolarWeatherAddresses {
 public:
  // The extension of an image whose address names none that is acceptable.
  static constexpr const char* kDefaultExtension = "img";
  static constexpr int kMostExtensionLength = 5;
  // The observer's place, radians, used without a home location or when the user does not
  // want the place sent (about 286.5 degrees east, 45.5 degrees north after the offset).
  static constexpr double kNoPlaceLongitude = 5.0;
  static constexpr double kNoPlaceLatitude = 2.365;

  // The extension for an image address (Mac Roman or UTF-8 bytes; only ASCII letters and
  // digits are ever accepted).
  static std::string ImageExtension(const std::string& address);
  // "<id>.<extension>".
  static std::string ImageFileName(SInt32 rowID, const std::string& extension);

  // The multiple of 15 from 0 to 345 nearest to the longitude in degrees (no wrap-around:
  // 352.5 gives 345; on a tie the smaller). NaN gives 0.
  static SInt32 RoundedLongitude(double degrees);
  // The multiple of 15 from 0 to 180 nearest to the offset latitude in degrees (a tie: the
  // smaller).
  static SInt32 RoundedLatitude(double degrees);

  // The observer's place as the image addresses take it, from a home location's longitude
  // and latitude (radians; east-positive, north-positive): the longitude reduced to
  // [0, 2pi), the latitude plus pi/2.
  static void PlaceForAddresses(double longitude, double latitude, double& outLongitude, double& outLatitude);

  // Whether the address holds a placeholder of the observer's place.
  static bool NeedsPlace(const LStr255& address, const LStr255& longitudeKey, const LStr255& latitudeKey);

  // The address an image is downloaded from (Mac Roman), its placeholders filled, each once
  // and percent-encoded: the row ID, and the place (radians, as PlaceForAddresses gives it)
  // as rounded whole degrees. An empty image address takes defaultAddress.
  static void FillImageAddress(const LStr255& imageAddress, const LStr255& defaultAddress, SInt32 rowID,
                               double longitude, double latitude, const LStr255& longitudeKey,
                               const LStr255& latitudeKey, const LStr255& idKey, LStr255& outAddress);
};
