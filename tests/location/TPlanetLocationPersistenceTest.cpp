// Surface locations in documents (every stream version) and in value lists: what is
// written reads back the same, and damaged or partial input is handled without harm.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LocationTestFixture.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "platform/LException.h"

namespace {

// Writes surface locations to memory streams and value lists, reads them back, and damages single
// fields to see what is refused. The stream reader takes its version from the services and not
// from an argument, so a test sets that version before it reads. A written record starts with a
// four-byte class identifier that the constructor does not read, which is why the marker is moved
// to 4 first. Streams hold angles in radians and value lists hold degrees. Bad stream data throws,
// while a bad value in a list counts as absent.
class PersistenceTest : public ::testing::Test {
 protected:
  // The fake services stand for a scenery file by its position in this list, counted from 1:
  // "Default" is 1 and "Alps" is 2. The casts to a scenery pointer below compare these numbers and
  // must never be followed.
  void SetUp() override { fServices->fSceneryFiles = {"Default", "Alps"}; }

  // Writes the location with the version and reads it back by the stream constructor.
  TPlanetLocation* RoundTrip(TPlanetLocation& original, long version, SInt32* recordBytes = nullptr) {
    // Writing gets the version as an argument, but the stream constructor asks the services for
    // it. If the two differ, the reader misplaces every field after the first change of layout.
    fServices->fVersion = version;
    LHandleStream stream;
    original.WriteSelf(&stream, version);
    // Takes off the class identifier and the name, leaving the location's own fields. Up to
    // version 20 the name fills a fixed 32 bytes; later it takes one length byte plus its
    // characters, so the 1 is right only for a location without a custom name.
    if (recordBytes) *recordBytes = stream.GetLength() - 4 - (version <= 20 ? 32 : 1);  // after the base
    stream.SetMarker(4, streamFrom_Start);
    auto copy = new TPlanetLocation(&stream);
    // Both markers agree only if the reader consumed exactly what was written. A field too few or
    // too many would shift everything stored after the location in a document.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    return copy;
  }

  ScopedServices fServices;
  StaticTree fTree;
};

}  // namespace

TEST_F(PersistenceTest, EveryStreamVersionReadsBackTheSamePlace) {
  struct Case {
    long version;
    SInt32 recordBytes;  // after the class identifier and the name
    bool scenery;
  };
  // The sums follow the record: body identifier, three doubles (24 bytes), zone, reserved word,
  // and one byte each for daylight saving and hover kind. That makes 31 bytes in version 2, 38
  // from version 3 and 43 from version 21, where the scenery name is added.
  const Case cases[] = {
      {2, 1 + 24 + 4 + 1 + 1, false},  // one-byte identifier, no reserved word
      {3, 4 + 24 + 4 + 4 + 1 + 1, false},
      {20, 4 + 24 + 4 + 4 + 1 + 1, false},
      {21, 4 + 24 + 4 + 4 + 1 + 1 + 5, true},  // a scenery name: "Alps" and its length
      {33, 4 + 24 + 4 + 4 + 1 + 1 + 5, true},
  };
  for (const Case& c : cases) {
    TPlanetLocation original(kEarthID);
    original.SetLongitude(-1.25, false, true, true);
    original.SetLatitude(0.75, true, true);
    original.SetElevation(1234.5, 0);
    // Minus three and a half hours, so a reader that kept only whole hours would be noticed.
    original.SetTimeZoneSeconds(-12600);
    original.SetDST(1);
    original.SetSceneryName(LStr255("Alps"));
    SInt32 bytes = 0;
    TPlanetLocation* copy = RoundTrip(original, c.version, &bytes);
    EXPECT_EQ(bytes, c.recordBytes) << c.version;
    EXPECT_EQ(copy->GetPlanetID(), kEarthID) << c.version;
    EXPECT_EQ(copy->GetLongitude(), -1.25);
    EXPECT_EQ(copy->GetLatitude(), 0.75);
    EXPECT_EQ(copy->GetElevation(), 1234.5);
    EXPECT_EQ(copy->GetTimeZoneSeconds(), -12600);
    EXPECT_TRUE(copy->GetDST());
    // Records before version 21 hold no scenery name, so the copy falls back to the default file,
    // number 1, although the original used "Alps".
    EXPECT_EQ(copy->GetSceneryFile(), reinterpret_cast<TSceneryFile*>(c.scenery ? 2 : 1)) << c.version;
    EXPECT_TRUE(copy->CompareLocationTo(&original)) << c.version;
    // A location that was just read belongs to no situation yet and starts out invalid.
    EXPECT_EQ(copy->GetSituation(), nullptr);
    EXPECT_TRUE(copy->IsInvalid());
    // The copy was made with new by the helper and is given up through Release, not deleted
    // directly.
    copy->Release();
  }
}

TEST_F(PersistenceTest, StreamRecordsDropDaylightSavingOffTheEarthAndUnknownHoverKinds) {
  struct Case {
    PlanetID body;
    UInt8 dst;
    UInt8 hover;
    bool dstRead;
    HoverType hoverRead;
    bool nameKept;
  };
  const Case cases[] = {
      // The stored name is the stored place's own, whatever the body and hover kind.
      {6, 1, 0, false, kOnSurface, true},  // Mars keeps no daylight saving
      {kEarthID, 1, 7, true, kOnSurface, true},  // kind 7 is no kind
      {kEarthID, 0, 1, false, kHoverEquatorial, true},
  };
  for (const Case& c : cases) {
    fServices->fVersion = 33;
    LHandleStream stream;
    // The record is built by hand in the order the reader expects: name, body, elevation,
    // latitude, longitude, two four-byte words, daylight saving, hover kind, scenery name. It has
    // no class identifier in front, so reading starts at 0 here and not at 4.
    stream.WritePString(LStr255("Named"));
    stream.WriteInt32(c.body);
    stream.WriteDouble(100.0);
    stream.WriteDouble(0.1);
    stream.WriteDouble(0.2);
    stream.WriteInt32(0);
    stream.WriteInt32(0);
    stream.WriteUInt8(c.dst);
    stream.WriteUInt8(c.hover);
    stream.WritePString(LStr255(""));
    stream.SetMarker(0, streamFrom_Start);
    TPlanetLocation location(&stream);
    EXPECT_EQ(location.GetDST(), c.dstRead) << c.body;
    EXPECT_EQ(location.GetHoverType(), c.hoverRead);
    EXPECT_EQ(location.GetCustomLocationName().Length() > 0, c.nameKept);
  }
}

TEST_F(PersistenceTest, TheStreamConstructorKeepsTheElevationButARefreshConstrainsIt) {
  TPlanetLocation original(kEarthID);
  original.SetElevation(1.0, 0);
  fServices->fVersion = 33;
  LHandleStream stream;
  original.WriteSelf(&stream, 33);
  // Patch the stored elevation to 0.2 m (below the surface minimum of 1 m).
  stream.SetMarker(4 + 1 + 4, streamFrom_Start);
  stream.WriteDouble(0.2);
  stream.SetMarker(4, streamFrom_Start);
  TPlanetLocation read(&stream);
  EXPECT_EQ(read.GetElevation(), 0.2);

  stream.SetMarker(4, streamFrom_Start);
  // Starts on the Moon so that the change of body to the Earth can be seen after the refresh.
  TPlanetLocation refreshed(kMoonID);
  MessageRecorder recorder;
  refreshed.AddListener(&recorder);
  refreshed.RefreshFromStream(&stream);
  EXPECT_EQ(refreshed.GetElevation(), 1.0);
  EXPECT_EQ(refreshed.GetPlanetID(), kEarthID);
  EXPECT_TRUE(refreshed.IsInvalid());
  // Only the last two messages are fixed: position first, elevation last. Others may come before
  // them, so the test counts from the end.
  ASSERT_GE(recorder.fMessages.size(), 2u);
  EXPECT_EQ(recorder.fMessages[recorder.fMessages.size() - 2], msg_LocationLatLongChanged);
  EXPECT_EQ(recorder.fMessages.back(), msg_LocationElevationChanged);
}

TEST_F(PersistenceTest, DamagedRecordsThrowAndMakeNothing) {
  fServices->fVersion = 33;
  TPlanetLocation original(kEarthID);
  LHandleStream whole;
  original.WriteSelf(&whole, 33);
  // In this layout the elevation starts at byte 9, the latitude at 17, the longitude at 25 and the
  // scenery name at 43. So 5 ends before the body identifier, 12 inside the elevation, 30 inside
  // the longitude and 44 just after the length byte of the scenery name.
  for (SInt32 cut : {5, 12, 30, 44}) {  // cut inside the record
    LHandleStream stream;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(cut));
    whole.SetMarker(0, streamFrom_Start);
    whole.ReadBlock(bytes.data(), cut);
    stream.WriteBlock(bytes.data(), cut);
    stream.SetMarker(4, streamFrom_Start);
    EXPECT_ANY_THROW(TPlanetLocation location(&stream)) << cut;
  }

  LHandleStream nan;
  original.WriteSelf(&nan, 33);
  nan.SetMarker(4 + 1 + 4 + 8, streamFrom_Start);  // the latitude
  nan.WriteDouble(std::numeric_limits<double>::quiet_NaN());
  nan.SetMarker(4, streamFrom_Start);
  // Catches the exception by hand because the error code matters too: a value that is not a number
  // must be reported as a bad record, not as a failure of the stream.
  try {
    TPlanetLocation location(&nan);
    FAIL() << "a record that is no number was read";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_BadLocationRecord);
  }

  // A refresh from a damaged record leaves the location as it was.
  TPlanetLocation kept(6);
  kept.SetLatitude(0.3, true, true);
  nan.SetMarker(4, streamFrom_Start);
  EXPECT_ANY_THROW(kept.RefreshFromStream(&nan));
  EXPECT_EQ(kept.GetLatitude(), 0.3);
  EXPECT_EQ(kept.GetPlanetID(), 6);
}

TEST_F(PersistenceTest, AStreamLatitudeBeyondThePolesIsRefusedAndAPoleIsRead) {
  ScopedFolders folders;  // naming a place reads the user's places folder: never the real one
  // 1e25 rad once reached the name of the place, whose degrees no integer can hold.
  struct Case {
    double latitude;  // radians
    bool read;
  };
  // The bound is a quarter turn and includes the poles themselves: both signs of
  // 1.5707963267948966 are read, while -1.6, just beyond the south pole, is refused like the huge
  // value.
  const Case cases[] = {{1e25, false}, {-1.6, false}, {1.5707963267948966, true}, {-1.5707963267948966, true}};
  for (const Case& c : cases) {
    fServices->fVersion = 33;
    TPlanetLocation original(kEarthID);
    LHandleStream stream;
    original.WriteSelf(&stream, 33);
    stream.SetMarker(4 + 1 + 4 + 8, streamFrom_Start);  // the latitude
    stream.WriteDouble(c.latitude);
    stream.SetMarker(4, streamFrom_Start);
    if (c.read) {
      TPlanetLocation location(&stream);
      EXPECT_EQ(location.GetLatitude(), c.latitude);
      LStr255 name;
      // Asking for the name as well shows that a latitude exactly at a pole can be turned into
      // text.
      location.GetLocationName(name, 0);
      EXPECT_GT(name.Length(), 0);
    } else {
      try {
        TPlanetLocation location(&stream);
        FAIL() << "latitude " << c.latitude << " was read";
      } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_BadLocationRecord);
      }
    }
  }
}

// ---------------------------------------------------------------- value lists

TEST_F(PersistenceTest, ValueListsReadBackTheSamePlace) {
  TPlanetLocation original(kEarthID);
  original.SetLongitude(2.5, false, true, true);
  original.SetLatitude(0.5, true, true);
  original.SetElevation(88.25, 0);
  original.SetTimeZoneSeconds(36000);
  original.SetDST(1);
  original.SetHoverType(kHoverOrbital);
  original.SetSceneryName(LStr255("Alps"));
  original.SetCustomLocationName(LStr255("Base camp"));
  TValueList list(1, 2);
  original.WriteToValueList(&list);

  SInt32 type = 0;
  ASSERT_TRUE(list.GetInt32(LocationKey(kKeyPlanetType), type));
  EXPECT_EQ(type, kPlanetType);
  LStr255 text;
  ASSERT_TRUE(list.Get(LocationKey(kKeyPlanetName), text));
  EXPECT_EQ(Text(text), "Earth");
  // Besides the exact hover kind the list carries a plain yes or no for hovering, which the reader
  // uses when the kind is absent.
  ASSERT_TRUE(list.Get(LocationKey(kKeyHovering), text));
  EXPECT_EQ(Text(text), "Yes");

  // Starts on another body with none of the values set, so what is compared below must have come
  // from the list.
  TPlanetLocation copy(6);
  ASSERT_TRUE(copy.CanUpdateFromValueList(&list));
  ASSERT_TRUE(copy.ReadFromValueList(&list));
  EXPECT_EQ(copy.GetPlanetID(), kEarthID);
  // The angles go through degrees and back, so they are compared within a tiny tolerance;
  // elevation and zone seconds must match exactly.
  EXPECT_NEAR(copy.GetLatitude(), 0.5, 1e-15);
  EXPECT_NEAR(copy.GetLongitude(), 2.5, 1e-15);
  EXPECT_EQ(copy.GetElevation(), 88.25);
  EXPECT_EQ(copy.GetTimeZoneSeconds(), 36000);
  EXPECT_TRUE(copy.GetDST());
  EXPECT_EQ(copy.GetHoverType(), kHoverOrbital);
  EXPECT_EQ(copy.GetSceneryFile(), reinterpret_cast<TSceneryFile*>(2));
  // Another body, position and hover kind are read, and the stored name with them.
  EXPECT_EQ(Text(copy.GetCustomLocationName()), "Base camp");
  EXPECT_TRUE(copy.IsInvalid());

  // The zone's name travels with the list; a list without one, or with anything but a
  // zone name, names none.
  EXPECT_FALSE(list.Get(LocationKey(kKeyTimeZoneName), text));
  original.SetTimeZoneName("Australia/Sydney");
  original.WriteToValueList(&list);
  ASSERT_TRUE(list.Get(LocationKey(kKeyTimeZoneName), text));
  EXPECT_EQ(Text(text), "Australia/Sydney");
  TPlanetLocation zoned(kEarthID);
  zoned.ReadFromValueList(&list);
  EXPECT_EQ(zoned.GetTimeZoneName(), "Australia/Sydney");
  // A text shaped like a file path is refused, and the location is left with no zone name.
  list.Set(LocationKey(kKeyTimeZoneName), LStr255("../Sydney"), 0);
  TPlanetLocation refused(kEarthID);
  refused.ReadFromValueList(&list);
  EXPECT_EQ(refused.GetTimeZoneName(), "");

  // A list that moves the place without naming it leaves the old name behind.
  TValueList unnamed(1, 2);
  unnamed.SetDouble(LocationKey(kKeyLatitude), 10.0, 1, 18, 0);
  unnamed.SetDouble(LocationKey(kKeyLongitude), 20.0, 1, 18, 0);
  copy.ReadFromValueList(&unnamed);
  EXPECT_NEAR(copy.GetLatitude(), 10.0 * kRadiansPerDegree, 1e-12);
  EXPECT_EQ(copy.GetCustomLocationName().Length(), 0);
}

TEST_F(PersistenceTest, AStoredNameSurvivesARefreshFromAStream) {
  // The refresh below changes body, elevation and hover kind in one go, and the stored name has to
  // outlast all of these changes.
  TPlanetLocation original(6);
  original.SetElevation(1e8, 0);  // high enough to hover over Mars
  original.SetHoverType(kHoverEquatorial);
  original.SetCustomLocationName(LStr255("Olympus"));
  fServices->fVersion = 33;
  LHandleStream stream;
  original.WriteSelf(&stream, 33);
  stream.SetMarker(4, streamFrom_Start);
  TPlanetLocation refreshed(kEarthID);
  refreshed.RefreshFromStream(&stream);
  EXPECT_EQ(refreshed.GetPlanetID(), 6);
  EXPECT_EQ(refreshed.GetHoverType(), kHoverEquatorial);
  EXPECT_EQ(Text(refreshed.GetCustomLocationName()), "Olympus");
}

TEST_F(PersistenceTest, WithoutAZoneTheZoneFollowsThePosition) {
  TValueList list(1, 2);
  list.Set(LocationKey(kKeyPlanetName), LStr255("Earth"), 0);
  list.SetDouble(LocationKey(kKeyLatitude), 10.0, 1, 18, 0);
  list.SetDouble(LocationKey(kKeyLongitude), -75.0, 1, 18, 0);
  TPlanetLocation location(kEarthID);
  location.ReadFromValueList(&list);
  // The zone is taken from the longitude at 15 degrees an hour: -75 / 15 is -5 hours, or -18000
  // seconds.
  EXPECT_EQ(location.GetTimeZoneSeconds(), -18000);
  // An explicit zone wins even though the longitude changes in the same read; -80 degrees lies far
  // from a zone one hour east of Greenwich.
  list.SetInt32(LocationKey(kKeyTimeZone), 3600, 0);
  list.SetDouble(LocationKey(kKeyLongitude), -80.0, 1, 18, 0);
  location.ReadFromValueList(&list);
  EXPECT_EQ(location.GetTimeZoneSeconds(), 3600);
}

TEST_F(PersistenceTest, ACityNameAloneMovesTheObserverToTheCity) {
  ScopedFolders folders;
  // Two cities share the name, so the result shows which country was used for the search.
  folders.Write(folders.DataPath("cities.txt"),
                "Springfield\tUnited States\t39.8\t-89.65\t-6\rSpringfield\tAustralia\t-27.65\t152.9\t10\r");
  TCityList& cities = *fTree.Find(kEarthID)->GetCityList();
  LFile file(folders.DataPath("cities.txt"));
  cities.LoadCityListFrom(file);

  TValueList list(1, 2);
  list.Set(LocationKey(kKeyLookUpCity), LStr255("Springfield"), 0);
  TPlanetLocation location(kEarthID);
  // No country is given, and the city in the United States is chosen.
  location.ReadFromValueList(&list);  // the default country
  EXPECT_NEAR(location.GetLatitude() * 57.29577951308232, 39.8, 1e-9);
  EXPECT_NEAR(location.GetLongitude() * 57.29577951308232, -89.65, 1e-9);
  list.Set(LocationKey(kKeyLookUpCountry), LStr255("Australia"), 0);
  location.ReadFromValueList(&list);
  EXPECT_NEAR(location.GetLatitude() * 57.29577951308232, -27.65, 1e-9);
  // The country key still says Australia, but it holds no such city. The failed search must leave
  // the observer at the Australian Springfield and not reset the position.
  list.Set(LocationKey(kKeyLookUpCity), LStr255("Shelbyville"), 0);  // not listed: nothing moves
  location.ReadFromValueList(&list);
  EXPECT_NEAR(location.GetLatitude() * 57.29577951308232, -27.65, 1e-9);

  TValueList postal(1, 2);
  postal.Set(LocationKey(kKeyLookUpPostalCode), LStr255("62701"), 0);
  location.ReadFromValueList(&postal);  // postal codes are not found here: nothing moves
  EXPECT_NEAR(location.GetLatitude() * 57.29577951308232, -27.65, 1e-9);
}

TEST_F(PersistenceTest, TheOldHoveringFlagAndMissingKeys) {
  TPlanetLocation location(kEarthID);
  location.SetLatitude(0.25, true, true);
  location.SetSceneryName(LStr255("Alps"));
  TValueList list(1, 2);
  // Lists may carry only this yes or no and no hover kind: 0 means on the surface, and 1, set
  // further down, is read as equatorial hovering.
  list.SetBoolean(LocationKey(kKeyHovering), 0, 0);
  location.ReadFromValueList(&list);
  EXPECT_EQ(location.GetHoverType(), kOnSurface);
  EXPECT_EQ(location.GetLatitude(), 0.25);  // missing keys leave the place
  // Scenery differs from the position here: a list without a scenery key sets the default file
  // again, although "Alps" was chosen before.
  EXPECT_EQ(location.GetSceneryFile(), reinterpret_cast<TSceneryFile*>(1));  // but not the scenery
  list.SetBoolean(LocationKey(kKeyHovering), 1, 0);
  location.ReadFromValueList(&list);
  EXPECT_EQ(location.GetHoverType(), kHoverEquatorial);
  // 0x102 is 258, whose low eight bits are 2, the orbital kind. The yes-or-no flag is still 1 in
  // the list, so this also shows that the hover kind takes precedence over it.
  list.SetInt32(LocationKey(kKeyHoverType), 0x102, 0);  // the low eight bits
  location.ReadFromValueList(&list);
  EXPECT_EQ(location.GetHoverType(), kHoverOrbital);
}

TEST_F(PersistenceTest, BodiesAreFoundByNameAndTypeAndUnknownOnesChangeNothing) {
  TValueList list(1, 2);
  TPlanetLocation location(kEarthID);
  list.Set(LocationKey(kKeyPlanetName), LStr255("Mars"), 0);
  // The type only helps to choose the body. When name and type do not fit together the name
  // decides, so Mars is still found.
  list.SetInt32(LocationKey(kKeyPlanetType), kAsteroidType, 0);  // a wrong type: found by name alone
  list.SetBoolean(LocationKey(kKeyDST), 1, 0);
  location.ReadFromValueList(&list);
  EXPECT_EQ(location.GetPlanetID(), 6);
  EXPECT_FALSE(location.GetDST());  // not on the Earth
  // An unknown name leaves the body alone. The location stays on Mars from the read before and
  // does not fall back to the Earth.
  list.Set(LocationKey(kKeyPlanetName), LStr255("Vulcan"), 0);
  location.ReadFromValueList(&list);
  EXPECT_EQ(location.GetPlanetID(), 6);
}

TEST_F(PersistenceTest, DamagedNumbersInAValueListCountAsMissing) {
  TPlanetLocation location(kEarthID);
  location.SetLatitude(0.25, true, true);
  location.SetLongitude(0.5, false, true, true);
  location.SetElevation(50.0, 0);
  TValueList list(1, 2);
  // Latitude and longitude count as one pair. The longitude of 10 degrees is valid, but it is
  // dropped with the unreadable latitude, since taking half a position would put the observer
  // somewhere neither place means.
  list.Set(LocationKey(kKeyLatitude), LStr255("north-ish"), 0);
  list.SetDouble(LocationKey(kKeyLongitude), 10.0, 1, 18, 0);
  list.Set(LocationKey(kKeyElevation), LStr255("high"), 0);
  location.ReadFromValueList(&list);
  EXPECT_EQ(location.GetLatitude(), 0.25);
  EXPECT_EQ(location.GetLongitude(), 0.5);
  EXPECT_EQ(location.GetElevation(), 50.0);
  // A null list is answered with false, so callers can pass one without checking first.
  EXPECT_FALSE(location.ReadFromValueList(nullptr));
}

TEST_F(PersistenceTest, AValueListLatitudeBeyondThePolesCountsAsMissing) {
  ScopedFolders folders;  // naming a place reads the user's places folder: never the real one
  struct Case {
    const char* latitude;  // degrees, as the list holds it
    double read;           // radians
  };
  // The limit of 90 degrees includes the pole. Refused values leave the starting latitude of 0.25,
  // while -45 degrees becomes about -0.785 radians.
  const Case cases[] = {
      {"46666666666666666666666666", 0.25},  // once reached the name of the place unchecked
      {"-90.5", 0.25},
      {"90.000000000000000000", 1.5707963267948966},
      {"-45", -0.7853981633974483},
  };
  for (const Case& c : cases) {
    TPlanetLocation location(kEarthID);
    location.SetLatitude(0.25, true, true);
    location.SetLongitude(0.5, false, true, true);
    TValueList list(1, 2);
    list.Set(LocationKey(kKeyLatitude), LStr255(c.latitude), 0);
    list.SetDouble(LocationKey(kKeyLongitude), 10.0, 1, 18, 0);
    location.ReadFromValueList(&list);
    EXPECT_NEAR(location.GetLatitude(), c.read, 1e-15) << c.latitude;
    // When the latitude is refused the longitude keeps its start of 0.5; otherwise the 10 degrees
    // from the list arrive as about 0.1745 radians.
    EXPECT_NEAR(location.GetLongitude(), c.read == 0.25 ? 0.5 : 0.17453292519943295, 1e-15) << c.latitude;
    LStr255 name;
    location.GetLocationName(name, 0);
    EXPECT_GT(name.Length(), 0);
  }
}

TEST_F(PersistenceTest, AHugeLongitudeIsBroughtWithinOneTurnExactly) {
  // 3.3e42 degrees once stayed about 4e40 degrees after the plain reduction and reached the
  // name of the place unchecked; the expected angles are the exact remainders of a turn.
  struct Case {
    const char* longitude;  // degrees, as the list holds it
    double read;            // radians
  };
  // Longitudes are brought to within half a turn either way: 350 degrees becomes -10, about
  // -0.1745 radians, and -75.5 stays as it is. For the huge values std::remainder gives the exact
  // remainder, which repeated or rounded subtraction would miss.
  const Case cases[] = {
      {"3.3e42", std::remainder(3.3e42, 360.0) * 0.017453292519943295},
      {"-7.5e300", std::remainder(-7.5e300, 360.0) * 0.017453292519943295},
      {"-75.5", -75.5 * 0.017453292519943295},
      {"350", -0.17453292519943295},
  };
  for (const Case& c : cases) {
    TPlanetLocation location(kEarthID);
    TValueList list(1, 2);
    // The longitude is only taken together with a readable latitude, so the list needs one even
    // though the test does not look at it.
    list.SetDouble(LocationKey(kKeyLatitude), 10.0, 1, 18, 0);
    list.Set(LocationKey(kKeyLongitude), LStr255(c.longitude), 0);
    location.ReadFromValueList(&list);
    EXPECT_NEAR(location.GetLongitude(), c.read, 1e-12) << c.longitude;
    EXPECT_LE(std::fabs(location.GetLongitude()), 3.141592653589793) << c.longitude;
  }

  fServices->fVersion = 33;
  TPlanetLocation original(kEarthID);
  LHandleStream stream;
  original.WriteSelf(&stream, 33);
  // Skips identifier, empty name, body, elevation and latitude to reach the longitude at byte 25.
  stream.SetMarker(4 + 1 + 4 + 8 + 8, streamFrom_Start);  // the longitude
  stream.WriteDouble(1e300);
  stream.SetMarker(4, streamFrom_Start);
  TPlanetLocation read(&stream);
  // The stream holds radians, so here the remainder is taken by a full turn of two pi and not by
  // 360. Unlike a latitude beyond the poles, an oversized longitude is reduced and not refused.
  EXPECT_NEAR(read.GetLongitude(), std::remainder(1e300, 2.0 * 3.141592653589793), 1e-12);
  EXPECT_LE(std::fabs(read.GetLongitude()), 3.141592653589793);
}

TEST_F(PersistenceTest, OnlyPlanetKindsOrListsWithoutAKindUpdateAPlanetLocation) {
  TPlanetLocation location(kEarthID);
  TValueList list(1, 2);
  // A list that names no location kind is accepted, so lists holding only a few place keys can
  // still update a planet location.
  EXPECT_TRUE(location.CanUpdateFromValueList(&list));
  list.Set(LocationKey(kKeyLocationKind), LocationKey(kKindStationary), 0);
  EXPECT_FALSE(location.CanUpdateFromValueList(&list));
  list.Set(LocationKey(kKeyLocationKind), LocationKey(kKindPlanet), 0);
  EXPECT_TRUE(location.CanUpdateFromValueList(&list));
  EXPECT_FALSE(location.CanUpdateFromValueList(nullptr));
}
