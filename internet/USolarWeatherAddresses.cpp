/*
 * Turns solar-weather image addresses into download addresses and local file names, keeping no
 * state between calls. PlaceForAddresses must come before FillImageAddress, which takes the
 * already shifted place in radians, converts it to degrees, rounds it and lets UNetscape put it
 * into the address. NeedsPlace only looks for the place's keys, so it can be asked before a place
 * is worked out. ImageExtension and ImageFileName together give the local name.
 */
#include "internet/USolarWeatherAddresses.h"

#include <cmath>
#include <numbers>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "internet/UNetscape.h"

namespace {

bool IsAsciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The nearest multiple of 15 in [0, highest]; a tie goes to the smaller.
SInt32 NearestFifteen(double degrees, SInt32 highest) {
  // Infinities, like NaN, give 0. Finite values outside the range end at the nearer limit.
  if (!std::isfinite(degrees)) return 0;
  SInt32 best = 0;
  double bestDistance = std::fabs(degrees);
  for (SInt32 value = 15; value <= highest; value += 15) {
    const double distance = std::fabs(degrees - double(value));
    // The strict comparison over rising values settles ties: 22.5 is 7.5 away from both 15 and 30,
    // and 15 stays.
    if (distance < bestDistance) {
      best = value;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

std::string USolarWeatherAddresses::ImageExtension(const std::string& address) {
  // The path begins after the scheme's "//" and the host; the query and fragment end it.
  std::size_t start = 0;
  // Without a scheme the whole text up to a query or fragment counts as the path.
  if (const std::size_t scheme = address.find("://"); scheme != std::string::npos) {
    start = address.find('/', scheme + 3);
    if (start == std::string::npos) return kDefaultExtension;  // a host alone
  }
  std::size_t end = address.find_first_of("?#", start);
  if (end == std::string::npos) end = address.size();
  const std::string path = address.substr(start, end - start);
  const std::size_t slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  // The last dot decides, so "a.tar.gz" gives "gz", while "a." leaves an empty extension and takes
  // the default.
  const std::size_t dot = last.rfind('.');
  if (dot == std::string::npos) return kDefaultExtension;
  const std::string extension = last.substr(dot + 1);
  if (extension.empty() || extension.size() > std::size_t(kMostExtensionLength)) return kDefaultExtension;
  for (const char c : extension)
    if (!IsAsciiAlphanumeric(c)) return kDefaultExtension;
  return extension;
}

std::string USolarWeatherAddresses::ImageFileName(SInt32 rowID, const std::string& extension) {
  return std::to_string(rowID) + "." + extension;
}

SInt32 USolarWeatherAddresses::RoundedLongitude(double degrees) { return NearestFifteen(degrees, 345); }

SInt32 USolarWeatherAddresses::RoundedLatitude(double degrees) { return NearestFifteen(degrees, 180); }

void USolarWeatherAddresses::PlaceForAddresses(double longitude, double latitude, double& outLongitude,
                                               double& outLatitude) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  double reduced = std::fmod(longitude + kTwoPi, kTwoPi);
  // fmod keeps the sign of its first argument, so longitudes below -2pi are still negative here:
  // -7 gives about -0.717, then 5.566.
  if (reduced < 0.0) reduced += kTwoPi;
  outLongitude = reduced;
  outLatitude = latitude + std::numbers::pi / 2.0;
}

bool USolarWeatherAddresses::NeedsPlace(const LStr255& address, const LStr255& longitudeKey,
                                        const LStr255& latitudeKey) {
  const std::string text = ToStdString(address);
  auto holds = [&text](const LStr255& key) {
    // An empty key would be found in every text, so it counts as absent.
    return key.Length() > 0 && text.find(ToStdString(key)) != std::string::npos;
  };
  return holds(longitudeKey) || holds(latitudeKey);
}

void USolarWeatherAddresses::FillImageAddress(const LStr255& imageAddress, const LStr255& defaultAddress,
                                              SInt32 rowID, double longitude, double latitude,
                                              const LStr255& longitudeKey, const LStr255& latitudeKey,
                                              const LStr255& idKey, LStr255& outAddress) {
  outAddress = imageAddress.Length() > 0 ? imageAddress : defaultAddress;
  // With kNoPlaceLongitude and kNoPlaceLatitude, 5.0 and 2.365 radians are about 286.5 and 135.5
  // degrees and are sent as 285 and 135.
  const LStr255 longitudeText(long(RoundedLongitude(longitude * kDegreesPerRadian)));
  const LStr255 latitudeText(long(RoundedLatitude(latitude * kDegreesPerRadian)));
  UNetscape::RemoveReservedAndReplace(idKey, LStr255(long(rowID)), outAddress);
  UNetscape::RemoveReservedAndReplace(latitudeKey, latitudeText, outAddress);
  UNetscape::RemoveReservedAndReplace(longitudeKey, longitudeText, outAddress);
}
