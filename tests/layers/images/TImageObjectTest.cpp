// The sky image object without a GL context: its corners against an independent spherical
// computation, its two record forms, the Messier data builder's record, its names and its
// keyboard editing.

#include "foundation/geometry/MathUtilities.h"
#include "layers/images/TImageObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/images/TImageLH.h"
#include "platform/EventLoop.h"
#include "render/UDrawingUtils.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"

namespace imageobjecttest {
using testsupport::ScratchFolder;

// Checks TImageObject's two descriptions of a picture, centre with size and angle on one side and
// four corners on the other, by converting back and forth and comparing with corners read from a
// fixture table. The same images then pass through the stream record and the value list, where the
// limits of each form set the tolerances. A fixture with a recording hook drives the keyboard
// editing and notes which presses ask for an undo step. The helpers here turn degrees into unit
// vectors and back, and measure angles finely enough for those checks. The last test looks up
// picture files through TImageLH.
TCartesian Direction(double raDegrees, double decDegrees) {
  return TCartesian(std::cos(decDegrees * kRadiansPerDegree) * std::cos(raDegrees * kRadiansPerDegree),
                    std::cos(decDegrees * kRadiansPerDegree) * std::sin(raDegrees * kRadiansPerDegree), std::sin(decDegrees * kRadiansPerDegree));
}

// Takes the angle from sine and cosine together: the cross product's length and the dot product
// carry the same factor |a||b|, which atan2 cancels, so the vectors need not be unit vectors. An
// arc cosine of the dot product would not do: near 1 it cannot tell angles below about 1.5e-8
// radians apart, and the tests ask for 1e-9.
double AngleBetween(const TCartesian& a, const TCartesian& b) {
  TCartesian cross;
  cross.AssignCrossProduct(a, b);
  return std::atan2(cross.GetLength(), a * b);
}

// Degrees in [0, 360). atan2 gives -180 to 180, so a direction at 300 degrees comes out as -60 and
// is lifted by 360.
double RA(const TCartesian& v) {
  const double ra = std::atan2(v.y, v.x) / kRadiansPerDegree;
  return ra < 0 ? ra + 360.0 : ra;
}
// Degrees from -90 to 90. Dividing by the length allows vectors of other lengths than 1, but not
// the zero vector.
double Dec(const TCartesian& v) { return std::asin(v.z / v.GetLength()) / kRadiansPerDegree; }

// tests/fixtures/layers/images/make_image_corners.py: the corners of seven pictures.
struct CornerCase {
  // The members stand in the order of the table's columns: these five, then RA and Dec in degrees
  // for each corner, then the half diagonal.
  double ra, dec, width, height, angle;  // degrees, arcminutes, degrees
  std::array<TCartesian, 4> corners;
  // In radians, unlike the sizes above; it is compared with GetHalfDiagonal without conversion.
  double halfDiagonal;
};

// Reads one case from each line of 14 numbers: five for the picture, eight for the corners, one
// for the half diagonal. A file that cannot be opened gives an empty vector, which the count of 7
// in the first test reports.
std::vector<CornerCase> ReadCornerCases() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/layers/images/image_corners.csv");
  std::vector<CornerCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // With the commas turned into spaces, the stream operator can read the columns one after
    // another.
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    CornerCase c;
    fields >> c.ra >> c.dec >> c.width >> c.height >> c.angle;
    for (auto& corner : c.corners) {
      double ra = 0, dec = 0;
      fields >> ra >> dec;
      corner = Direction(ra, dec);
    }
    fields >> c.halfDiagonal;
    // A column that is missing or not a number leaves the stream failed, and the whole row is
    // dropped rather than kept half filled.
    if (fields) cases.push_back(c);
  }
  return cases;
}

// The picture has number 7, magnitude 345 and a distance of 2.5e6, values the round-trip tests
// look for again. Sizes and angle are converted here from the table's units to radians.
TImageObject MakeImage(const CornerCase& c) {
  return TImageObject(Direction(c.ra, c.dec), c.width * kArcminute, c.height * kArcminute, c.angle * kRadiansPerDegree, 'Gxxx',
                      7, 345, 2.5e6, 0, LStr255("NGC 224"), LStr255("Andromeda Galaxy"), LStr255("M 31"));
}

// Builds a key-down event with the character in the message. The UInt8 cast keeps a negative char
// from filling the higher bytes of the message with ones.
EventRecord Key(char key, UInt16 modifiers = 0) {
  EventRecord event;
  event.what = keyDown;
  event.message = UInt8(key);
  event.modifiers = modifiers;
  return event;
}

TEST(TImageObject, CornersCentreSizeAndRotationAgreeWithAnIndependentSphericalComputation) {
  const std::vector<CornerCase> cases = ReadCornerCases();
  ASSERT_EQ(cases.size(), 7u);
  // Sides under 0.05 rad are laid along the tangent, larger ones by their sine: a few
  // milliarcseconds apart, far below a pixel.
  constexpr double kTolerance = 3e-6;
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre " << c.ra << " " << c.dec);
    TImageObject image = MakeImage(c);
    // Made from zero corners, the image comes mirrored: corners 1 and 2, 3 and 4 exchanged.
    EXPECT_EQ(image.GetWinding(), TCartesian::kNegativeWinding);
    // Position k holds the table corner expected at image corner k + 1. GetCorner counts from 1
    // and the array from 0.
    const int mirrored[4] = {1, 0, 3, 2};
    for (int k = 0; k < 4; ++k) EXPECT_LT(AngleBetween(image.GetCorner(k + 1), c.corners[mirrored[k]]), kTolerance);

    // Lays the corners out again from centre, sizes and angle, now in the table's winding, so they
    // can be compared without the exchange.
    image.CanonicalDescriptionChanged(TCartesian::kPositiveWinding);
    EXPECT_EQ(image.GetWinding(), TCartesian::kPositiveWinding);
    for (int k = 0; k < 4; ++k) EXPECT_LT(AngleBetween(image.GetCorner(k + 1), c.corners[k]), kTolerance) << k + 1;
    EXPECT_NEAR(image.GetHalfDiagonal(), c.halfDiagonal, kTolerance);

    // Back from the corners: the centre, the sizes and the rotation.
    image.CornerPointChanged();
    EXPECT_LT(AngleBetween(image.GetCentre(), Direction(c.ra, c.dec)), kTolerance);
    EXPECT_NEAR(image.GetWidth(), c.width * kArcminute, kTolerance);
    EXPECT_NEAR(image.GetHeight(), c.height * kArcminute, kTolerance);
    // Angles that differ by a full turn are the same rotation. The remainder brings the difference
    // into -pi to pi, so 2 pi - 1e-7 against 0 counts as -1e-7.
    EXPECT_NEAR(std::remainder(image.GetAngle() - c.angle * kRadiansPerDegree, 2 * M_PI), 0.0, 1e-6);
    EXPECT_NEAR(image.GetHalfDiagonal(), c.halfDiagonal, kTolerance);
  }
}

TEST(TImageObject, SizesSurviveRepeatedReadingFromCorners) {
  // A large picture read back from its corners a hundred times keeps its size.
  TImageObject image(Direction(120, -60), 15 * kRadiansPerDegree, 10 * kRadiansPerDegree, 0.3, 'NDxx', 1, 1000, -1, 0, LStr255("A"),
                     LStr255(), LStr255());
  // Each round goes from corners to sizes and back to corners, so a mismatch between the two
  // directions would add up. Taking an angle of 7.5 degrees for its sine, for instance, loses 0.29
  // percent in a single round.
  for (int k = 0; k < 100; ++k) {
    image.CornerPointChanged();
    image.CanonicalDescriptionChanged(TCartesian::kNoWinding);
  }
  EXPECT_NEAR(image.GetWidth(), 15 * kRadiansPerDegree, 1e-9);
  EXPECT_NEAR(image.GetHeight(), 10 * kRadiansPerDegree, 1e-9);
}

TEST(TImageObject, StreamRecordRoundTripsEveryField) {
  const CornerCase c = ReadCornerCases().at(1);
  TImageObject image = MakeImage(c);
  image.SetBestFieldOfView(2.5 * kRadiansPerDegree);
  image.SetTransparency(40);
  image.SetLoadAsync(false);
  LHandleStream stream;
  // The record comes to 112 bytes. Each of the five vectors takes 12, and each name takes a length
  // byte and its characters, so "NGC 224" needs 8; other names would change the total.
  image.WriteToStream(&stream);
  // Five vectors, the field, type, constellation, number, magnitude, distance, three names,
  // transparency, spare and the asynchronous flag.
  EXPECT_EQ(stream.GetLength(), 60 + 4 + 1 + 1 + 4 + 2 + 4 + (1 + 7) + (1 + 16) + (1 + 4) + 1 + 4 + 1);

  // Writing left the marker at the end of the record, so it has to go back before reading.
  stream.SetMarker(0, streamFrom_Start);
  TImageObject read;
  read.ReadFromStream(&stream);
  for (int k = 1; k <= 4; ++k) EXPECT_LT(AngleBetween(read.GetCorner(k), image.GetCorner(k)), 1e-9);
  EXPECT_LT(AngleBetween(read.GetCentre(), image.GetCentre()), 1e-9);
  // Sizes and angle are not among the record's fields; they have to be found again from the
  // vectors. Small errors in the corners weigh more in an angle than in a position, hence the
  // looser bounds here.
  EXPECT_NEAR(read.GetWidth(), image.GetWidth(), 1e-8);
  EXPECT_NEAR(read.GetHeight(), image.GetHeight(), 1e-8);
  EXPECT_NEAR(read.GetAngle(), image.GetAngle(), 1e-7);
  EXPECT_NEAR(read.GetBestFieldOfView(), 2.5 * kRadiansPerDegree, 1e-9);
  EXPECT_EQ(read.GetObjectType(), UInt32('Gxxx'));
  EXPECT_EQ(read.GetConstellation(), image.GetConstellation());
  EXPECT_EQ(read.GetNumber(), 7);
  EXPECT_EQ(read.GetMagnitude(), 345);
  // The distance has 4 bytes in the record, so it is compared at single precision.
  EXPECT_FLOAT_EQ(float(read.GetDistance()), 2.5e6f);
  EXPECT_EQ(ToStdString(read.GetCatalogName()), "NGC 224");
  EXPECT_EQ(ToStdString(read.GetCommonName()), "Andromeda Galaxy");
  EXPECT_EQ(ToStdString(read.GetOtherName()), "M 31");
  EXPECT_EQ(read.GetTransparency(), 40);
  EXPECT_EQ(read.GetSpare(), 0);
  EXPECT_FALSE(read.GetLoadAsync());
  // Reading must use up exactly what was written; a field too few or too many would put the next
  // record of a list out of step.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

TEST(TImageObject, StreamTypeBytesOutsideTheMessierTableReadAsAnyType) {
  struct Case {
    UInt32 written;
    UInt32 read;
  } const cases[] = {{'Gxxx', 'Gxxx'}, {'KGxx', 'KGxx'}, {'OQxx', 'OQxx'}, {'ONxx', 'ONxx'},
                     {'GSSb', 'xxxx'},  // written as the low byte 'b', which is no position
                     {'xxxx', 'xxxx'}};
  // The record has one byte for the type, so a four-character code survives only if that byte
  // leads back to it. Codes that do not come back read as 'xxxx'.
  for (const Case& c : cases) {
    TImageObject image(Direction(10, 10), kRadiansPerDegree, c.written, 5, 1, 0, -1, LStr255("X"), LStr255(), LStr255());
    LHandleStream stream;
    image.WriteToStream(&stream);
    stream.SetMarker(0, streamFrom_Start);
    TImageObject read;
    read.ReadFromStream(&stream);
    EXPECT_EQ(read.GetObjectType(), c.read) << std::hex << c.written;
  }
}

TEST(TImageObject, ValueListRoundTripsGeometryAppearanceAndNames) {
  const CornerCase c = ReadCornerCases().at(3);
  for (bool mirrored : {false, true}) {
    TImageObject image = MakeImage(c);
    image.CanonicalDescriptionChanged(mirrored ? TCartesian::kNegativeWinding : TCartesian::kPositiveWinding);
    image.SetBestFieldOfView(30 * kArcminute);
    image.SetTransparency(51);  // 0.8 opaque, which reads back as 50.99...
    TValueList list(false, 2);
    image.WriteToValueList(&list);
    LStr255 key;
    unsigned char flag = 0;
    // The label uses 7, the image's own number, which WriteToValueList takes for its keys.
    EXPECT_EQ(list.GetBoolean(TImageObject::CreateLabel(7, TImageObject::kMirroredField, key), flag), mirrored);

    TImageObject read;
    // Reads from the keys of image 7 but gives the image number 3, as a list does when it closes
    // the gaps left by skipped images.
    ASSERT_TRUE(read.ReadFromValueList(&list, 7, 3, nullptr));
    EXPECT_EQ(read.GetNumber(), 3);
    EXPECT_EQ(read.GetWinding(), image.GetWinding());
    for (int k = 1; k <= 4; ++k) EXPECT_LT(AngleBetween(read.GetCorner(k), image.GetCorner(k)), 1e-9) << k;
    EXPECT_NEAR(read.GetWidth(), image.GetWidth(), 1e-10);
    EXPECT_NEAR(read.GetHeight(), image.GetHeight(), 1e-10);
    EXPECT_NEAR(read.GetAngle(), image.GetAngle(), 1e-10);
    EXPECT_EQ(read.GetMagnitude(), 345);
    EXPECT_NEAR(read.GetBestFieldOfView(), 30 * kArcminute, 1e-12);
    // 51 of 255 is 0.2, stored as an opacity of 0.8. On the way back the value falls just short of
    // 51, so cutting off the fraction instead of rounding would give 50.
    EXPECT_EQ(read.GetTransparency(), 51);
    EXPECT_FLOAT_EQ(float(read.GetDistance()), 2.5e6f);
    EXPECT_EQ(read.GetObjectType(), UInt32('Gxxx'));
    EXPECT_EQ(ToStdString(read.GetCatalogName()), "NGC 224");
    EXPECT_EQ(ToStdString(read.GetCommonName()), "Andromeda Galaxy");
    EXPECT_EQ(ToStdString(read.GetOtherName()), "M 31");
  }
}

TEST(TImageObject, MagnitudesAndTransparenciesKeepTheirValueThroughManySaves) {
  for (short magnitude : {29, -146, 57, 1000})
    for (UInt8 transparency : {0, 1, 51, 128, 254, 255}) {
      // These magnitudes, in hundredths, include values that decimals do not hold exactly: 0.29 *
      // 100 comes to 28.999999999999996 in double precision, which would turn 29 into 28 if the
      // fraction were cut off. The transparencies take in both ends of the byte.
      TImageObject image(Direction(30, 20), kRadiansPerDegree, 'KOxx', 5, 2, magnitude, 10, LStr255("X"), LStr255(), LStr255());
      image.SetTransparency(transparency);
      for (int save = 0; save < 3; ++save) {
        // A new list for each save while the image is kept, so that a loss of one unit in a save
        // would add up over the three rounds.
        TValueList list(false, 2);
        image.WriteToValueList(&list);
        ASSERT_TRUE(image.ReadFromValueList(&list, 2, 2, nullptr));
      }
      EXPECT_EQ(image.GetMagnitude(), magnitude);
      EXPECT_EQ(image.GetTransparency(), transparency);
    }
}

TEST(TImageObject, ValueListImagesWithoutPositionOrSizeAreSkippedAndMissingFieldsTakeDefaults) {
  TImageObject image(Direction(30, 20), kRadiansPerDegree, 'KOxx', 5, 2, 500, 1.0, LStr255("NGC 1"), LStr255(), LStr255());
  TValueList full(false, 2);
  image.WriteToValueList(&full);
  LStr255 key;
  for (short missing : {TImageObject::kPositionField, TImageObject::kSizeField}) {
    // Works on a copy, so that the deletion leaves the full list whole for the next field and for
    // the checks after the loop.
    TValueList list(&full);
    list.DeleteEntry(TImageObject::CreateLabel(2, missing, key));
    TImageObject read;
    EXPECT_FALSE(read.ReadFromValueList(&list, 2, 2, nullptr)) << missing;
  }
  // Without appearance, name and type: magnitude none, automatic field, opaque; the name and
  // type from the older combined field; a distance of exactly 1 reads as none.
  TValueList list(&full);
  list.DeleteEntry(TImageObject::CreateLabel(2, TImageObject::kAppearanceField, key));
  list.DeleteEntry(TImageObject::CreateLabel(2, TImageObject::kNameField, key));
  list.DeleteEntry(TImageObject::CreateLabel(2, TImageObject::kTypeField, key));
  // One text carries both values: the name before the comma and the type in words after it, here
  // "M 45" and "Open Cluster", which becomes 'KOxx'.
  list.Set(TImageObject::CreateLabel(2, TImageObject::kNameTypeField, key), LStr255("M 45, Open Cluster"), false);
  TImageObject read;
  ASSERT_TRUE(read.ReadFromValueList(&list, 2, 9, nullptr));
  EXPECT_EQ(read.GetMagnitude(), TImageObject::kNoMagnitude);
  EXPECT_EQ(read.GetBestFieldOfView(), TImageObject::kAutomaticFieldOfView);
  EXPECT_EQ(read.GetTransparency(), 0);
  EXPECT_EQ(read.GetDistance(), -1.0);
  EXPECT_EQ(ToStdString(read.GetCatalogName()), "M 45");
  EXPECT_EQ(read.GetObjectType(), UInt32('KOxx'));
}

TEST(TImageObject, KeysCarryTheImageNumberInThePattern) {
  LStr255 key;
  // The number is padded with zeros to four digits, so 7 becomes 0007 while 1234 fills the field.
  EXPECT_EQ(ToStdString(TImageObject::CreateLabel(7, TImageObject::kPositionField, key)), "Image0007_Position");
  EXPECT_EQ(ToStdString(TImageObject::CreateLabel(1234, TImageObject::kTypeField, key)), "Image1234_Type");
}

TEST(TImageObject, TheBuilderRecordPlacesTheObjectAndCutsNamesToThirtyCharacters) {
  TImageObject image;
  LHandleStream stream;
  // M 31: 0h 42.7m, +41 16', 3.4 mag, 178' x 63', a galaxy (position 7), 2500 kly.
  image.WriteToStream(31, "NGC 224 and a long remark beyond thirty characters", 0, 0, 42.7, 41, 16, 3.4, 178, 63,
                      7, 2500, 0, 0, &stream);
  // 42.7 minutes of right ascension are 42.7 / 60 hours, and at 15 degrees an hour that makes
  // 10.675 degrees. The declination is 41 + 16 / 60, about 41.267 degrees.
  EXPECT_LT(AngleBetween(image.GetCentre(), Direction(42.7 / 60 * 15, 41 + 16 / 60.0)), 1e-9);
  // The image takes half the extent given to the builder: 178 arcminutes become a width of 89, and
  // 63 a height of 31.5.
  EXPECT_NEAR(image.GetWidth(), 178 * kArcminute * 0.5, 1e-9);
  EXPECT_NEAR(image.GetHeight(), 63 * kArcminute * 0.5, 1e-9);
  EXPECT_EQ(image.GetWinding(), TCartesian::kPositiveWinding);
  EXPECT_EQ(image.GetObjectType(), UInt32('Gxxx'));
  // Magnitudes are kept as whole hundredths, so 3.4 becomes 340. The distance goes from thousands
  // of light years to light years, 2500 to 2.5e6.
  EXPECT_EQ(image.GetMagnitude(), 340);
  EXPECT_FLOAT_EQ(float(image.GetDistance()), 2.5e6f);
  EXPECT_EQ(ToStdString(image.GetCatalogName()), "M31");
  // The cut falls inside the word "beyond", after the thirtieth character, with no regard for word
  // ends.
  EXPECT_EQ(ToStdString(image.GetOtherName()), "NGC 224 and a long remark beyo");
  EXPECT_GT(stream.GetLength(), 0);
  // A southern declination comes with negative minutes too.
  image.WriteToStream(7, "NGC 6475", 0, 17, 53.9, -34, -47, 3.3, 80, 80, 2, 1, 0, 0, &stream);
  // Degrees and minutes are simply added, so both need the sign: -34 and -47 give -34.783, where
  // +47 would give -33.217.
  EXPECT_NEAR(Dec(image.GetCentre()), -(34 + 47 / 60.0), 1e-9);
  EXPECT_EQ(image.GetObjectType(), UInt32('KOxx'));
}

TEST(TImageObject, MessierNamesFollowTheFourSwitches) {
  TImageObject image(Direction(0, 0), kRadiansPerDegree, 'Gxxx', 5, 1, 0, -1, LStr255("M 31"), LStr255("Andromeda Galaxy"),
                     LStr255());
  struct Case {
    bool catalog, common, commonFirst;
    const char* expected;
  } const cases[] = {{true, true, false, "M 31 (Andromeda Galaxy)"},
                     {true, true, true, "Andromeda Galaxy (M 31)"},
                     {true, false, false, "M 31"},
                     {false, true, false, "Andromeda Galaxy"},
                     {false, false, false, "untouched"}};
  for (const Case& c : cases) {
    // Given a text beforehand to show that with both names switched off the string is left as the
    // caller passed it, not emptied.
    LStr255 name("untouched");
    image.GetMessierName(name, c.catalog, c.common, c.commonFirst, true);
    EXPECT_EQ(ToStdString(name), c.expected);
  }
  TImageObject unnamed(Direction(0, 0), kRadiansPerDegree, 'Gxxx', 5, 1, 0, -1, LStr255("M 32"), LStr255(), LStr255());
  LStr255 name;
  // With no common name the catalogue name stands alone, without empty brackets, even when the
  // common name is asked to come first.
  unnamed.GetMessierName(name, true, true, true, true);
  EXPECT_EQ(ToStdString(name), "M 32");
  EXPECT_EQ(TImageObject::MessierString2ObjectType(LStr255("Planetary Nebula")), UInt32('NPxx'));
  // A type text that is not known gives 'xxxx', the code for any type.
  EXPECT_EQ(TImageObject::MessierString2ObjectType(LStr255("Comet")), UInt32('xxxx'));
}

// Sends key presses to one image and records the undo item each press posts through the
// sPostEditAction hook. The hook is static, so it is removed in TearDown and does not go on
// recording in later tests.
class TImageObjectKeys : public testing::Test {
 protected:
  void SetUp() override {
    // The vector is static and shared by the tests of this fixture, so what an earlier one posted
    // must go first. Being static also lets the lambda below reach it without a capture.
    sPosted.clear();
    TImageObject::sPostEditAction = [](TImageObject*, const std::array<TCartesian, 4>&, const TCartesian&, UInt8,
                                       short undoItem) { sPosted.push_back(undoItem); };
  }
  void TearDown() override { TImageObject::sPostEditAction = nullptr; }
  static inline std::vector<short> sPosted;
  // 2000 pixels per radian; the image's half diagonal is then about 25 pixels.
  static constexpr double kScale = 2000.0;
  TImageObject fImage{Direction(83.8, -5.4), 1.0 * kRadiansPerDegree, 'NDxx', 5, 42, 400, 1340, LStr255("M 42"), LStr255(),
                      LStr255()};
};

TEST_F(TImageObjectKeys, EachKeyStepsByItsFactorAndTheOptionKeyByAFifth) {
  // The step grows as the picture gets smaller on the screen. At about 24.7 pixels of half
  // diagonal k is 30.4, so one press of S widens the picture by 0.004 * 30.4, about 12 percent.
  const double k = 750.0 / (kScale * fImage.GetHalfDiagonal());
  const double width = fImage.GetWidth(), height = fImage.GetHeight(), angle = fImage.GetAngle();
  ASSERT_TRUE(fImage.HandleKeyPress(Key('s'), kScale, 800));
  EXPECT_NEAR(fImage.GetWidth(), width * (1 + 0.004 * k), 1e-12);
  EXPECT_NEAR(fImage.GetHeight(), height, 1e-12);

  // Computed anew because the last press changed the half diagonal, and with it the step. The
  // option key divides the step by 5.
  const double k2 = 750.0 / (kScale * fImage.GetHalfDiagonal()) / 5;
  const double width2 = fImage.GetWidth();
  ASSERT_TRUE(fImage.HandleKeyPress(Key('U', optionKey), kScale, 800));
  EXPECT_NEAR(fImage.GetWidth(), width2 * (1 - 0.004 * k2), 1e-12);

  // Taken after the option press, so from the new size. Turning leaves the half diagonal alone,
  // and the T and R presses below therefore share this step of about 7.2 degrees.
  const double k3 = 750.0 / (kScale * fImage.GetHalfDiagonal());
  ASSERT_TRUE(fImage.HandleKeyPress(Key('T'), kScale, 800));
  EXPECT_NEAR(fImage.GetAngle(), angle + 0.25 * kRadiansPerDegree * k3, 1e-9);
  ASSERT_TRUE(fImage.HandleKeyPress(Key('r'), kScale, 800));
  ASSERT_TRUE(fImage.HandleKeyPress(Key('r'), kScale, 800));
  // The first R undoes the T and the second goes as far below the start. From a start at 0 that is
  // about -7.2 degrees, which is kept as 352.8.
  EXPECT_GT(fImage.GetAngle(), M_PI);  // reduced into [0, 2 pi)
  EXPECT_LT(fImage.GetAngle(), 2 * M_PI);
}

TEST_F(TImageObjectKeys, ArrowsMoveWestEastNorthAndSouthKeepingTheShape) {
  const TCartesian start = fImage.GetCentre();
  const double width = fImage.GetWidth();
  ASSERT_TRUE(fImage.HandleKeyPress(Key(29), kScale, 800));  // right: west, smaller RA
  EXPECT_LT(RA(fImage.GetCentre()), RA(start));
  // Dec is in degrees, so 1e-3 allows 3.6 arcseconds: a step to the west may shift the declination
  // slightly. The step north below follows the meridian and keeps the right ascension to 1e-9.
  EXPECT_NEAR(Dec(fImage.GetCentre()), Dec(start), 1e-3);
  ASSERT_TRUE(fImage.HandleKeyPress(Key(28), kScale, 800));  // left: back
  EXPECT_LT(AngleBetween(fImage.GetCentre(), start), 1e-9);
  ASSERT_TRUE(fImage.HandleKeyPress(Key(30), kScale, 800));  // up: north
  EXPECT_GT(Dec(fImage.GetCentre()), Dec(start));
  EXPECT_NEAR(RA(fImage.GetCentre()), RA(start), 1e-9);
  // Down, which takes back the step up.
  ASSERT_TRUE(fImage.HandleKeyPress(Key(31), kScale, 800));
  EXPECT_LT(AngleBetween(fImage.GetCentre(), start), 1e-9);
  EXPECT_NEAR(fImage.GetWidth(), width, 1e-12);
}

TEST_F(TImageObjectKeys, ARunOfOneKeyIsOneUndoStepAndThePictureKeyNone) {
  for (char key : {'I', 'I', 'I', 'H', 'H', 'D', 'P'}) EXPECT_TRUE(fImage.HandleKeyPress(Key(key), kScale, 800));
  EXPECT_EQ(sPosted, (std::vector<short>{2, 6, 3}));
  // P: the field of view of the view, 800 pixels at 2000 a radian.
  EXPECT_NEAR(fImage.GetBestFieldOfView(), 0.4, 1e-12);
  // H twice puts the picture back as made.
  EXPECT_EQ(fImage.GetWinding(), TCartesian::kNegativeWinding);
  // V exchanges the winding as H does and posts the same item 6.
  EXPECT_TRUE(fImage.HandleKeyPress(Key('V'), kScale, 800));
  EXPECT_EQ(fImage.GetWinding(), TCartesian::kPositiveWinding);
  // Another key is not handled, but breaks the run.
  EXPECT_FALSE(fImage.HandleKeyPress(Key('q'), kScale, 800));
  // The key is noted in upper case even though it was not handled; this is what makes the next V a
  // new run.
  EXPECT_EQ(fImage.GetLastKey(), 'Q');
  EXPECT_TRUE(fImage.HandleKeyPress(Key('V'), kScale, 800));
  EXPECT_EQ(sPosted.back(), 6);
  // Three items from the first loop and one for each V. Without the Q between them the two V
  // presses would be one run and the total 4.
  EXPECT_EQ(sPosted.size(), 5u);
}

TEST(TImageLH, PictureNamesAreFileNamesInsideTheImageFolder) {
  ScratchFolder folder;
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // lookup. Its text is no picture, and the lookup still succeeds: the name is checked here, not
  // the contents.
  std::ofstream(folder.String() + "/M 42.png") << "not really a picture";
  std::ofstream(folder.String() + "/secret.png") << "outside";
  std::filesystem::create_directories(folder.String() + "/images");
  TImageLH handler(nullptr, LFile(folder.String() + "/list.txt"));
  handler.SetImageFolderPath(folder.String());
  LFile file;
  // The name comes without an extension and the lookup finds "M 42.png" for it; 0 means no error,
  // and -43 below is the Mac OS code for a file not found.
  EXPECT_EQ(handler.GetPictureFile(LStr255("M 42"), file), 0);
  std::string path;
  file.GetFileSystemPath(path);
  EXPECT_EQ(path, folder.String() + "/M 42.png");
  EXPECT_EQ(handler.GetPictureFile(LStr255("M 43"), file), -43);
  // Moving the image folder one level down puts secret.png just outside it, so "../secret.png" now
  // names a file that exists and must still be reported as not found.
  handler.SetImageFolderPath(folder.String() + "/images");
  for (const char* name : {"../secret", "../secret.png", "/etc/passwd", "..", ""})
    EXPECT_EQ(handler.GetPictureFile(LStr255(name), file), -43) << name;
}

}  // namespace imageobjecttest
