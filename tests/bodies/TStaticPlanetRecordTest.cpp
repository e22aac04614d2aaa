// Body records: exact round trips, and damaged records refused without harm to the
// records around them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "BodiesTestFixture.h"
#include "bodies/PlanetRecords.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticUserPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LHandleStream.h"
#include "platform/LException.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

// Offsets within the body record.
constexpr SInt32 kNameField = 68;
// The name field is a length byte at 68 followed by 39 characters, 68 + 40 = 108, so the diameter
// begins directly behind it and an overlong name would overwrite it.
constexpr SInt32 kDiameter = 108;
// The four-character class of the element set takes bytes 176 to 179, the last of the 180-byte
// fixed part; the set's own data start at 180.
constexpr SInt32 kClassID = 176;

// Gives the bare record as WritePlanet produces it, without the tag and length that FramedFile
// puts in front.
std::vector<unsigned char> RecordOf(TStaticPlanet& body) {
  LHandleStream stream;
  body.WritePlanet(&stream, 0, 0);
  return StreamBytes(stream);
}

// A body with every stored field set to something recognisable.
std::unique_ptr<TStaticPlanet> MakeSampleBody(const char* name = "Sample") {
  // The parent is given by number alone; no parent body needs to exist for a record to be written
  // or read.
  auto body = std::make_unique<TStaticPlanet>(1234, 41);
  body->fMinLightTime = 1.25e-9;
  body->fOblateness = 0.0125;
  body->fMass = 3.5e-12;
  body->fPlanetType = kAsteroidType;
  // The channels all differ and one is 65535, the largest 16-bit value, so swapped channels or a
  // lost high byte would show in the comparison.
  body->fColour = {1, 2, 65535};
  body->fOrbitColour = {40000, 30000, 20000};
  body->SetEnglishName(LStr255(name));
  body->fRadius = 2.5e-6;
  body->fMagnitude = -123;
  body->fMeanMagnitude = 456;
  body->fPoleRA = 1.1;
  body->fPoleRARate = -0.01;
  body->fPoleDec = -0.3;
  body->fPoleDecRate = 0.02;
  body->fPrimeMeridian = 2.2;
  body->fRotationRate = 12345.678;
  body->fUpdateInterval = 0.125;
  body->fElements = std::make_unique<TSimpleSingleStageElements>(0.2, 2.5, 30.0, 40.0, 5.0, 2451000.5, 1.0);
  return body;
}

// The stream takes a non-const pointer, hence the copy of the const input. Copy and stream both
// end with this function, so the finished body must not depend on either. A refused record leaves
// as an exception from the constructor, and no body is returned.
std::unique_ptr<TStaticPlanet> ReadBody(const std::vector<unsigned char>& bytes) {
  std::vector<unsigned char> copy(bytes);
  LDataStream stream(copy.data(), SInt32(copy.size()));
  return std::make_unique<TStaticPlanet>(&stream);
}

// Turns the outcome of a read into a value that can be compared: the code of the LException, or 0
// when the record was accepted. An exception of another type is not caught and fails the test.
ExceptionCode ReadError(std::vector<unsigned char> bytes) {
  try {
    ReadBody(bytes);
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

TEST(TStaticPlanetRecord, RoundTripGivesTheSameDescriptionAndTheSameBytes) {
  auto body = MakeSampleBody();
  const auto bytes = RecordOf(*body);
  // The fixed part, the simple element set (91 bytes) and the closing reserved word.
  EXPECT_EQ(bytes.size(), 180u + 91u + 4u);

  auto copy = ReadBody(bytes);
  EXPECT_EQ(copy->GetPlanetID(), 1234);
  EXPECT_EQ(copy->GetParentID(), 41);
  EXPECT_EQ(copy->fPlanetType, kAsteroidType);
  EXPECT_EQ(copy->fColour, body->fColour);
  EXPECT_EQ(copy->fOrbitColour, body->fOrbitColour);
  EXPECT_EQ(copy->GetEnglishName(), LStr255("Sample"));
  // Exact comparison is right even though the radius is doubled for the file and halved again on
  // reading: a factor of two changes only the exponent of a binary double.
  EXPECT_EQ(copy->fRadius, body->fRadius);
  EXPECT_EQ(copy->fMagnitude, -123);
  EXPECT_EQ(copy->fMeanMagnitude, 456);
  EXPECT_EQ(copy->fPoleRA, 1.1);
  EXPECT_EQ(copy->fPoleDecRate, 0.02);
  EXPECT_EQ(copy->fRotationRate, 12345.678);
  EXPECT_EQ(copy->fUpdateInterval, 0.125);
  // A fatal check, because the lines below dereference the element set.
  ASSERT_TRUE(copy->fElements);
  EXPECT_EQ(copy->fElements->GetClassID(), FourCC("KSSS"));
  EXPECT_EQ(copy->fElements->GetMeanDistance(), body->fElements->GetMeanDistance());
  // Writing the copy again covers the stored fields that have no check of their own above, such as
  // the mass and the oblateness: a value lost in reading would come out as different bytes.
  EXPECT_EQ(RecordOf(*copy), bytes);

  // Read-back state: the extent is the radius, nothing to save, not hidden.
  EXPECT_EQ(copy->fFamilyExtent, copy->fRadius);
  EXPECT_FALSE(copy->fNeedsSaving);
  EXPECT_FALSE(copy->fHidden);
  EXPECT_EQ(copy->fMaxAngularVelocity, body->fElements->GetMaxAngularVelocity());
}

TEST(TStaticPlanetRecord, TheRadiusIsStoredAsTheDiameter) {
  auto body = MakeSampleBody();
  const auto bytes = RecordOf(*body);
  LDataStream stream(const_cast<unsigned char*>(bytes.data()), SInt32(bytes.size()));
  stream.SetMarker(kDiameter, streamFrom_Start);
  EXPECT_EQ(stream.ReadDouble(), 5e-6);
}

TEST(TStaticPlanetRecord, ALongNameIsCutToTheFieldAndNothingSpills) {
  const std::string longName(60, 'N');
  auto body = MakeSampleBody(longName.c_str());
  const auto bytes = RecordOf(*body);
  // Of the 60 letters 39 are kept, since one of the field's 40 bytes holds the length. The
  // unchanged record size and the intact radius and magnitude below show that the other 21 went
  // nowhere.
  EXPECT_EQ(bytes[kNameField], 39);
  EXPECT_EQ(bytes.size(), 180u + 91u + 4u);
  auto copy = ReadBody(bytes);
  EXPECT_EQ(copy->GetEnglishName(), LStr255(longName.substr(0, 39).c_str()));
  EXPECT_EQ(copy->fRadius, body->fRadius);
  EXPECT_EQ(copy->fMagnitude, -123);
}

TEST(TStaticPlanetRecord, ALengthByteBeyondTheFieldIsHeldToTheField) {
  auto body = MakeSampleBody("Vesta");
  auto bytes = RecordOf(*body);
  bytes[kNameField] = 200;  // claims bytes that belong to the diameter and magnitudes
  auto copy = ReadBody(bytes);
  // The claimed 200 is reduced to 39, not to the five letters of the name: the reader cannot tell
  // where the text really ends. Only the first five characters are therefore compared.
  ASSERT_EQ(copy->GetEnglishName().Length(), 39);
  EXPECT_EQ(std::memcmp(copy->GetEnglishName().ConstTextPtr(), "Vesta", 5), 0);
  EXPECT_EQ(copy->fRadius, body->fRadius);
  EXPECT_EQ(copy->fMagnitude, -123);
}

TEST(TStaticPlanetRecord, ShortRecordsAreRefused) {
  // The whole record has 180 + 91 + 4 = 275 bytes. A length of 179 cuts the last byte of the class
  // identifier, 180 keeps the identifier but nothing of the set, 270 stops one byte before the
  // set's end at 271, and 274 lacks one byte of the closing word.
  const auto bytes = RecordOf(*MakeSampleBody());
  // Inside the fixed part, at the class identifier, inside the element set, and missing
  // only the closing word.
  for (std::size_t length : {0u, 8u, 100u, 179u, 180u, 200u, 270u, 274u}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(ReadError(std::vector<unsigned char>(bytes.begin(), bytes.begin() + length)), err_ShortPlanetRecord);
  }
  // The uncut record must pass, which ties the refusals above to the length alone.
  EXPECT_EQ(ReadError(bytes), 0);
}

TEST(TStaticPlanetRecord, AnUnknownElementSetClassIsRefused) {
  auto bytes = RecordOf(*MakeSampleBody());
  // Overwriting the four letters in place keeps the record's length, so the reader has to report a
  // bad record here, not a short one.
  std::memcpy(&bytes[kClassID], "KXYZ", 4);
  EXPECT_EQ(ReadError(bytes), err_BadPlanetRecord);
}

TEST(TStaticPlanetRecord, ADescriptionWithoutElementSetStillWritesAReadableRecord) {
  TStaticPlanet body(77, 1);
  // No element set is assigned to this body, yet its record must be readable: the copy comes back
  // with a set of class KEPL instead of a null pointer.
  auto copy = ReadBody(RecordOf(body));
  ASSERT_TRUE(copy->fElements);
  EXPECT_EQ(copy->fElements->GetClassID(), FourCC("KEPL"));
}

// ---- framed records of a data file

std::vector<unsigned char> FramedFile(std::vector<std::pair<SInt8, std::vector<unsigned char>>> records,
                                      std::optional<SInt32> count = std::nullopt) {
  // Layout: a four-byte count, then for each record a one-byte tag, a four-byte length and the
  // record itself, so the first record's bytes start at 4 + 5 = 9. Passing a count lets a test
  // contradict the number of records really present.
  LHandleStream stream;
  stream.WriteInt32(count.value_or(SInt32(records.size())));
  for (auto& [tag, bytes] : records) {
    stream.WriteInt8(tag);
    stream.WriteInt32(SInt32(bytes.size()));
    stream.WriteBlock(bytes.data(), SInt32(bytes.size()));
  }
  return StreamBytes(stream);
}

// The bodies come back as plain pointers that the caller must delete; what went wrong is added to
// the list of problems and not thrown.
std::vector<TStaticPlanet*> ReadFile(std::vector<unsigned char> bytes, std::vector<TPlanetRecordProblem>& problems) {
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  return ReadPlanetRecords(&stream, nullptr, &problems);
}

TEST(PlanetRecords, ADamagedRecordIsLeftOutAndTheNextOnesAreRead) {
  const auto good1 = RecordOf(*MakeSampleBody("First"));
  auto bad = RecordOf(*MakeSampleBody("Broken"));
  bad.resize(150);  // cut inside the fixed part; the frame's length says 150
  auto badClass = RecordOf(*MakeSampleBody("BadSet"));
  std::memcpy(&badClass[kClassID], "????", 4);
  const auto good2 = RecordOf(*MakeSampleBody("Second"));
  // Tag 42 belongs to no known kind. Its frame still tells the length, so the reader can step over
  // these 12 bytes to the next record, and it reports no problem for them.
  const std::vector<unsigned char> unknownKind(12, 0xAB);

  std::vector<TPlanetRecordProblem> problems;
  auto planets = ReadFile(FramedFile({{0, good1}, {0, bad}, {42, unknownKind}, {9, badClass}, {9, good2}}), problems);
  ASSERT_EQ(planets.size(), 2u);
  EXPECT_EQ(planets[0]->GetEnglishName(), LStr255("First"));
  EXPECT_EQ(planets[1]->GetEnglishName(), LStr255("Second"));
  EXPECT_NE(dynamic_cast<TStaticUserPlanet*>(planets[1]), nullptr);
  EXPECT_TRUE(static_cast<TStaticUserPlanet*>(planets[1])->fReadFromFile);
  EXPECT_TRUE(planets[1]->fIsUserDefined);
  ASSERT_EQ(problems.size(), 2u);
  // Record numbers start at 1 and count every frame, also the skipped one: the bad class stands in
  // the fourth frame and is reported as 4, not 3.
  EXPECT_EQ(problems[0].fRecordNumber, 2);
  EXPECT_EQ(problems[0].fError, err_ShortPlanetRecord);
  EXPECT_EQ(problems[1].fRecordNumber, 4);
  EXPECT_EQ(problems[1].fError, err_BadPlanetRecord);
  for (auto* p : planets) delete p;
}

TEST(PlanetRecords, ImpossibleCountsAndLengthsStopTheReadingWithANote) {
  const auto good = RecordOf(*MakeSampleBody());
  struct Case {
    const char* what;
    std::vector<unsigned char> file;
    std::size_t planets;
    ExceptionCode error;
  };
  auto lengthTooLong = FramedFile({{0, good}, {0, good}});
  // The index passes the count (4), the first frame (5 + 275), the second tag (1) and three bytes
  // of the big-endian length to reach its lowest byte, 288. The length 275 is 0x0113, so adding 50
  // to 0x13 carries nothing and gives 325.
  lengthTooLong[4 + 5 + good.size() + 1 + 3] += 50;  // the second record claims 50 more bytes than remain
  auto negativeLength = FramedFile({{0, good}, {0, good}});
  // This is the highest byte of the same length field; setting its top bit makes the signed length
  // negative.
  negativeLength[4 + 5 + good.size() + 1] = 0x80;
  const Case cases[] = {
      {"more records counted than present", FramedFile({{0, good}}, 3), 1, err_ShortPlanetRecord},
      {"negative record count", FramedFile({{0, good}}, -5), 0, err_BadPlanetRecord},
      {"length past the end", lengthTooLong, 1, err_ShortPlanetRecord},
      {"negative length", negativeLength, 1, err_ShortPlanetRecord},
      {"no count at all", {0, 0}, 0, err_ShortPlanetRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TPlanetRecordProblem> problems;
    auto planets = ReadFile(c.file, problems);
    EXPECT_EQ(planets.size(), c.planets);
    // One note only, because reading stops at the first impossible value: a count of 3 with one
    // record present gives one problem, not one for each missing record.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].fError, c.error);
    for (auto* p : planets) delete p;
  }
}

// ---- the data-defined kinds

TEST(PlanetRecords, VSOP87IndexAndStopTermsRoundTrip) {
  TStaticVSOP87Planet mars(6, 1);
  mars.fElements = std::make_unique<TKeplerianElements>();
  mars.fDataOffset = 1000;
  mars.fDataLength = 24 * 600;
  SInt32 first = 0;
  for (int c = 0; c < 3; ++c) {
    for (int p = 0; p < 6; ++p) {
      // Each pair holds the first term and the number of terms, and the series are packed end to
      // end: 0 and 10, 10 and 11, 21 and 12, up to 279 terms in all. That fits the 600 terms of 24
      // bytes declared above.
      mars.fSeriesIndex[c][p][0] = first;
      mars.fSeriesIndex[c][p][1] = 10 + 3 * c + p;
      first += 10 + 3 * c + p;
      for (int span = 0; span < 3; ++span) {
        // The remainder keeps each stop term at 9 or less, below the smallest series count of 10;
        // a stop term above its series' count would be refused on reading.
        for (int level = 0; level < 5; ++level) mars.fStopTerms[c][span][level][p] = (c + span + level + p) % 10;
      }
    }
  }
  LHandleStream stream;
  WritePlanetRecord(&stream, GetPlanetClassTag(mars), mars);
  // The record's length field counts the bytes after it; the extension is 8 + 36 x 4 +
  // 270 x 4 bytes long.
  const auto bytes = StreamBytes(stream);
  EXPECT_EQ(bytes[0], 7);
  const SInt32 length = (bytes[1] << 24) | (bytes[2] << 16) | (bytes[3] << 8) | bytes[4];
  EXPECT_EQ(length, SInt32(bytes.size()) - 5);
  // 180 fixed bytes, 9 for the Keplerian set, 4 for the closing word and the extension make 1425.
  // The 36 is 3 x 6 x 2 index values, the 270 is 3 x 3 x 5 x 6 stop terms.
  EXPECT_EQ(length, 180 + 9 + 4 + 8 + 36 * 4 + 270 * 4);

  // The constructor expects the bare record, so the tag and the length, 1 + 4 bytes, are passed
  // over.
  stream.SetMarker(5, streamFrom_Start);
  TStaticVSOP87Planet copy(&stream, nullptr);
  EXPECT_EQ(std::memcmp(copy.fSeriesIndex, mars.fSeriesIndex, sizeof mars.fSeriesIndex), 0);
  EXPECT_EQ(std::memcmp(copy.fStopTerms, mars.fStopTerms, sizeof mars.fStopTerms), 0);
  EXPECT_EQ(copy.fDataOffset, 1000);
  EXPECT_EQ(copy.fDataLength, 24 * 600);
}

TEST(PlanetRecords, DataKindsWithImpossibleCountsAreRefused) {
  auto vsopRecord = [](auto damage) {
    TStaticVSOP87Planet body(2, 1);
    body.fElements = std::make_unique<TKeplerianElements>();
    body.fDataLength = 24 * 100;
    // The two series fill the data exactly: terms 0 to 59 and 60 to 99, together the 100 terms of
    // 24 bytes. One term more in the second is already out of range, as the case with 41 shows.
    body.fSeriesIndex[0][0][1] = 60;
    body.fSeriesIndex[1][0][0] = 60;
    body.fSeriesIndex[1][0][1] = 40;
    body.fStopTerms[0][0][4][0] = 60;
    damage(body);
    LHandleStream stream;
    body.WritePlanet(&stream, 0, 0);
    return StreamBytes(stream);
  };
  auto readVSOP = [](std::vector<unsigned char> bytes) -> ExceptionCode {
    LDataStream stream(bytes.data(), SInt32(bytes.size()));
    try {
      TStaticVSOP87Planet body(&stream, nullptr);
    } catch (const LException& e) {
      return e.GetErrorCode();
    }
    return 0;
  };
  using V = TStaticVSOP87Planet;
  EXPECT_EQ(readVSOP(vsopRecord([](V&) {})), 0);
  EXPECT_EQ(readVSOP(vsopRecord([](V& b) { b.fSeriesIndex[1][0][1] = 41; })), err_BadPlanetRecord);  // past the data
  EXPECT_EQ(readVSOP(vsopRecord([](V& b) { b.fSeriesIndex[2][5][1] = -1; })), err_BadPlanetRecord);
  // This series is empty, but a negative start is refused all the same.
  EXPECT_EQ(readVSOP(vsopRecord([](V& b) { b.fSeriesIndex[2][5][0] = -3; })), err_BadPlanetRecord);
  EXPECT_EQ(readVSOP(vsopRecord([](V& b) { b.fStopTerms[0][0][4][0] = 61; })), err_BadPlanetRecord);  // > count
  EXPECT_EQ(readVSOP(vsopRecord([](V& b) { b.fDataLength = -24; })), err_BadPlanetRecord);
  auto cut = vsopRecord([](V&) {});
  cut.resize(cut.size() - 4);
  EXPECT_EQ(readVSOP(cut), err_ShortPlanetRecord);

  // The Moon's term counts must lie within its 60 rows.
  TStaticChaprontPlanet moon(5, 4);
  moon.fElements = std::make_unique<TKeplerianElements>();
  LHandleStream stream;
  moon.WritePlanet(&stream, 0, 0);
  auto bytes = StreamBytes(stream);
  // Besides checking the default of 60, this establishes that the last byte of the record is the
  // low byte of a term count, which the next step raises to 61, one past the limit.
  EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 4, bytes.end()), (std::vector<unsigned char>{0, 0, 0, 60}));
  bytes.back() = 61;
  LDataStream damaged(bytes.data(), SInt32(bytes.size()));
  EXPECT_THROW(TStaticChaprontPlanet(&damaged, nullptr), LException);
}

TEST(PlanetRecords, TheMoonAndPlutoWriteTheirTermCounts) {
  TStaticGoffinPlanet pluto(37, 1);
  pluto.FillAsPluto(4321);
  LHandleStream stream;
  pluto.WritePlanet(&stream, 0, 0);
  stream.SetMarker(0, streamFrom_Start);
  TStaticGoffinPlanet copy(&stream, nullptr);
  EXPECT_EQ(copy.fTermCounts[0], 6);
  EXPECT_EQ(copy.fTermCounts[1], 14);
  EXPECT_EQ(copy.fTermCounts[2], 22);
  EXPECT_EQ(copy.fTermCounts[3], 43);
  EXPECT_EQ(copy.fDataOffset, 4321);
  EXPECT_EQ(copy.fDataLength, 2322);
  // This kind gives no copy of itself, so a caller of Clone must be ready for null.
  EXPECT_EQ(copy.Clone(), nullptr);
}

}  // namespace
