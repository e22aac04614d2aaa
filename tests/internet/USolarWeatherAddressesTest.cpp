// The solar-weather images' file names and addresses: the extension comes from the last
// component of the address's path only and is 1 to 5 ASCII letters and digits, else the
// default; the observer's place is sent rounded to 15 degrees, the row ID and the place
// filled into their placeholders once each.

#include "foundation/geometry/MathUtilities.h"
#include "internet/USolarWeatherAddresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"

namespace {

const std::string kDefault = USolarWeatherAddresses::kDefaultExtension;

TEST(SolarWeatherAddresses, TheExtensionComesFromThePathsLastComponentAndIsShortAndAlphanumeric) {
  struct Case {
    const char* address;
    std::string extension;
  };
  const Case cases[] = {
      {"https://sdo.gsfc.nasa.gov/assets/img/latest/latest_512_0193.jpg", "jpg"},
      {"https://services.swpc.noaa.gov/images/animations/suvi/primary/195/latest.png", "png"},
      {"http://host.example/pictures/sun.jpeg?size=512#top", "jpeg"},
      {"http://host.example/tiff/sun.TIFF", "TIFF"},
      // A dot of the host never counts, with or without a path after it.
      {"http://host.example/img", kDefault},
      {"http://host.example", kDefault},
      {"http://host.example/", kDefault},
      {"http://images.host.example/latest", kDefault},
      // A dot of a folder, the query or the fragment does not count either.
      {"http://host.example/v1.2/latest", kDefault},
      {"http://host.example/latest?format=x.png", kDefault},
      {"http://host.example/latest#a.png", kDefault},
      // Nothing that could leave the folder or make an odd name.
      {"http://host.example/a/..", kDefault},
      {"http://host.example/picture.j/pg", kDefault},
      {"http://host.example/picture.", kDefault},
      {"http://host.example/picture.toolong", kDefault},
      {"http://host.example/picture.p%2Fg", kDefault},
      {"http://host.example/picture.p g", kDefault},
      {"http://host.example/picture.\xA5jp", kDefault},
      {"", kDefault},
      // An address without a scheme is all path.
      {"pictures/sun.gif", "gif"},
  };
  for (const Case& c : cases) EXPECT_EQ(USolarWeatherAddresses::ImageExtension(c.address), c.extension) << c.address;
  EXPECT_EQ(USolarWeatherAddresses::ImageFileName(203, "jpg"), "203.jpg");
}

TEST(SolarWeatherAddresses, LongitudesRoundToTheNearestFifteenWithoutWrappingTiesDown) {
  struct Case {
    double degrees;
    SInt32 rounded;
  };
  constexpr Case kCases[] = {{352.5, 345}, {7.5, 0}, {7.6, 15}, {0.0, 0}, {359.9, 345}, {22.5, 15},
                             {22.6, 30},   {180.0, 180}, {344.0, 345}, {-3.0, 0}};
  for (const Case& c : kCases) EXPECT_EQ(USolarWeatherAddresses::RoundedLongitude(c.degrees), c.rounded) << c.degrees;
  EXPECT_EQ(USolarWeatherAddresses::RoundedLongitude(std::nan("")), 0);
  // Offset latitudes (0 at the south pole) reach 180.
  EXPECT_EQ(USolarWeatherAddresses::RoundedLatitude(180.0), 180);
  EXPECT_EQ(USolarWeatherAddresses::RoundedLatitude(141.5), 135);
  EXPECT_EQ(USolarWeatherAddresses::RoundedLatitude(52.5), 45);
}

TEST(SolarWeatherAddresses, AHomeLocationIsReducedToAPositiveLongitudeAndAnOffsetLatitude) {
  double longitude = 0.0, latitude = 0.0;
  // 2.35 degrees west, 48.85 north (Paris, west-negative here as east-positive radians).
  USolarWeatherAddresses::PlaceForAddresses(-2.35 * kRadiansPerDegree, 48.85 * kRadiansPerDegree, longitude, latitude);
  EXPECT_NEAR(longitude / kRadiansPerDegree, 357.65, 1e-9);
  EXPECT_NEAR(latitude / kRadiansPerDegree, 138.85, 1e-9);
  USolarWeatherAddresses::PlaceForAddresses(2.0 * std::numbers::pi, 0.0, longitude, latitude);
  EXPECT_NEAR(longitude, 0.0, 1e-12);
}

TEST(SolarWeatherAddresses, PlaceholdersAreFilledOnceWithTheRoundedPlaceAndTheRowID) {
  const LStr255 lon("_lon_"), lat("_lat_"), id("_id_");
  LStr255 out;
  // 7.6 degrees east, 40 north: 15 and (130 -> 135).
  USolarWeatherAddresses::FillImageAddress(LStr255("https://x.example/a?lon=_lon_&lat=_lat_&row=_id_&again=_lon_"),
                                           LStr255("https://default.example/_id_"), 42, 7.6 * kRadiansPerDegree,
                                           130.0 * kRadiansPerDegree, lon, lat, id, out);
  EXPECT_EQ(ToStdString(out), "https://x.example/a?lon=15&lat=135&row=42&again=_lon_");
  // An empty address takes the default one.
  USolarWeatherAddresses::FillImageAddress(LStr255(), LStr255("https://default.example/_id_.png"), 7, 0.0, 0.0, lon, lat,
                                           id, out);
  EXPECT_EQ(ToStdString(out), "https://default.example/7.png");
  EXPECT_TRUE(USolarWeatherAddresses::NeedsPlace(LStr255("a_lat_"), lon, lat));
  EXPECT_FALSE(USolarWeatherAddresses::NeedsPlace(LStr255("a_id_"), lon, lat));
}

}  // namespace
