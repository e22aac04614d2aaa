// The body's information line and its draw-time record for plug-ins.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bodies/BodyInfo.h"
#include "plugins/api/CorvantisPlugin.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "tests/support/Text.h"

TEST(BodyInfo, FieldsInOrderEachFollowedByTheSeparator) {
  const LStr255 name("Mars");
  BodyInfoFields f;
  f.fName = name;
  f.fRightAscension = 123.4567891;
  f.fDeclination = -5.25;
  f.fMagnitude = -1.234;
  f.fDistance = 0.523456789;
  f.fDiameter = 0.3;
  f.fIllumination = 98.76;
  f.fX = 1.0;
  f.fY = -0.5;
  f.fZ = 0.02;
  unsigned char text[256];
  FormatBodyInfo(f, LStr255("|"), text);
  // Each field has its own number of decimals and is rounded: the magnitude -1.234 becomes -1.23
  // and the illumination 98.76 becomes 98.8. The separator also follows the last field.
  EXPECT_EQ(Text(text), "Mars|123.456789|-5.250000|-1.23|0.52345679|0.300|98.8|1.0000000|-0.5000000|0.0200000|");
}

TEST(BodyInfo, LongTextIsCutAt255) {
  const LStr255 name(std::string(200, 'x').c_str());
  BodyInfoFields f;
  f.fName = name;
  unsigned char text[256];
  std::memset(text, 0xEE, sizeof text);
  FormatBodyInfo(f, LStr255("\t"), text);
  // Byte 0 holds the length. The name and its tab take 201 characters, which leaves 54 for the
  // numbers.
  EXPECT_EQ(text[0], 255);
  EXPECT_EQ(Text(text).substr(0, 201), std::string(200, 'x') + "\t");
}

TEST(DrawTimeRecord, FieldsAtTheirOffsets) {
  PDrawTimeObject record;
  record.colourIndex = 77;  // the fields not filled are left as they were
  FillDrawTimeRecord(record, TCartesian(0.6, 0.8, 0.0), 5, 'sMxx', 32767, 0.00257, 123.9f, -45.6f, 4242, 17.8);
  // The record is read by byte offset, so a moved or resized field fails here even if the code
  // using its name still compiles.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  double direction[3];
  std::memcpy(direction, bytes, sizeof direction);
  EXPECT_EQ(direction[1], 0.8);
  // Copying with memcpy avoids reading an integer through a pointer of another type.
  auto int32At = [&](int offset) {
    SInt32 v;
    std::memcpy(&v, bytes + offset, 4);
    return v;
  };
  auto int16At = [&](int offset) {
    SInt16 v;
    std::memcpy(&v, bytes + offset, 2);
    return v;
  };
  EXPECT_EQ(int32At(24), 5);
  EXPECT_EQ(int32At(28), 10000);
  EXPECT_EQ(int32At(36), 5);
  EXPECT_EQ(UInt32(int32At(40)), UInt32('PlId'));
  EXPECT_EQ(UInt32(int32At(44)), UInt32('sMxx'));
  EXPECT_EQ(int32At(48), 32767);  // not computed since the viewer vector changed
  EXPECT_EQ(int32At(52), 77);
  EXPECT_EQ(int32At(60), 25);     // 0.00257 AU in 1e-4 AU, truncated
  EXPECT_EQ(int16At(64), 123);
  // Truncated toward zero: rounding down would give -46.
  EXPECT_EQ(int16At(66), -45);
  EXPECT_EQ(int32At(76), 4242);
  // Half of 17.8 is 8.9, and its fraction is dropped.
  EXPECT_EQ(int32At(80), 8);
  // A body 0.00004 AU away hands a distance of 0.
  FillDrawTimeRecord(record, TCartesian(0, 0, 1), 5, 'sMxx', 100, 0.00004, 0, 0, 0, 0);
  // 0.00004 AU is 0.4 of the 1e-4 AU unit, which truncates to 0.
  EXPECT_EQ(record.distance, 0);
}
