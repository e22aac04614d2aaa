// Asterism group files: the record, number and name forms of a line end, lines and asterisms
// dropped for bad ends, numbering that stops at the first gap, and a group written and read
// back through the value list's text form unchanged.

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/constellations/TAsterismGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// A 28-byte record of a star at (ra, dec) degrees, J2000, with a marker byte at the end.
TAsterismPoint::Record RecordAt(double ra, double dec, unsigned char marker) {
  TAsterismPoint::Record record{};
  const double v[3] = {std::cos(dec * kRadiansPerDegree) * std::cos(ra * kRadiansPerDegree), std::cos(dec * kRadiansPerDegree) * std::sin(ra * kRadiansPerDegree),
                       std::sin(dec * kRadiansPerDegree)};
  for (int k = 0; k < 3; ++k) {
    const auto word = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::llround(v[k] * 2147483647.0)));
    for (int b = 0; b < 4; ++b) record[4 * k + b] = static_cast<unsigned char>(word >> (24 - 8 * b));
  }
  record[27] = marker;
  return record;
}

std::string Hex(const TAsterismPoint::Record& record) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : record) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

std::string End(double ra, double dec, unsigned char marker, const std::string& name) {
  return "Rec=" + Hex(RecordAt(ra, dec, marker)) + " " + name;
}

void Set(TValueList& list, const std::string& key, const std::string& value) {
  list.Set(LStr255(key.c_str()), value, 1);
}

std::string Name(const TAsterism& a) { return a.EnglishName(); }

// Vega, Deneb, Altair: the Summer Triangle.
const std::string kVega = End(279.2347, 38.7837, 1, "Vega");
const std::string kDeneb = End(310.3580, 45.2803, 2, "Deneb");
const std::string kAltair = End(297.6958, 8.8683, 3, "Altair");

TEST(AsterismGroup, ReadsRecordEndsAndDropsBadLinesOnly) {
  TValueList list(1, 2);
  Set(list, "GroupName", "Test figures");
  Set(list, "1Name", "Summer Triangle");
  Set(list, "1Constellation", "100");
  Set(list, "1Line1", "Stars, " + kVega + ", " + kDeneb);
  // A record one byte short, then one with a digit that is not hexadecimal: no look-up
  // finds those names, so both lines go.
  Set(list, "1Line2", "Stars, " + kDeneb + ", Rec=" + Hex(RecordAt(297.6958, 8.8683, 3)).substr(2) + " Altair");
  Set(list, "1Line3", "Stars, " + kDeneb + ", Rec=" + std::string(55, '0') + "g Altair");
  Set(list, "1Line4", "Stars, " + kAltair + ", " + kVega);
  Set(list, "1Line5", "no commas at all");
  Set(list, "1Line6", "Stars, " + kAltair + ", " + kDeneb);
  Set(list, "1Line8", "Stars, " + kAltair + ", " + kVega);  // after the gap at 7: not read
  Set(list, "2Name", "Lyra");
  Set(list, "2Constellation", "51");
  Set(list, "2Line1", "Stars, " + kVega + ", " + End(281.0, 37.6, 4, "zeta Lyrae"));
  // Asterism 3 has a name but no valid line: dropped. Asterism 5 follows a gap: not read.
  Set(list, "3Name", "Broken");
  Set(list, "3Line1", "Stars, Vega, Deneb");
  Set(list, "4Name", "After the broken one");
  Set(list, "4Line1", "Stars, " + kVega + ", " + kAltair);
  Set(list, "6Name", "Never read");
  Set(list, "6Line1", "Stars, " + kVega + ", " + kAltair);

  TAsterismGroup group;
  group.ReadFromValueList(&list);
  EXPECT_EQ(ToStdString(group.fName), "Test figures");
  ASSERT_EQ(group.GetAsterisms().size(), 3u);
  const TAsterism& triangle = *group.GetAsterisms()[0];
  EXPECT_EQ(Name(triangle), "Summer Triangle");
  EXPECT_EQ(triangle.CommonName(), "Summer Triangle");  // no common name: the English one
  EXPECT_EQ(triangle.GetConstellation(), kNoConstellation);
  // Lines 1, 4 and 6 remain, in file order.
  ASSERT_EQ(triangle.GetLines().size(), 3u);
  EXPECT_EQ(triangle.GetLines()[0]->First().GetName(), "Vega");
  EXPECT_EQ(triangle.GetLines()[0]->First().GetRecord(), RecordAt(279.2347, 38.7837, 1));
  EXPECT_EQ(triangle.GetLines()[1]->First().GetName(), "Altair");
  EXPECT_EQ(triangle.GetLines()[2]->Second().GetName(), "Deneb");
  EXPECT_EQ(Name(*group.GetAsterisms()[1]), "Lyra");
  EXPECT_EQ(group.GetAsterisms()[1]->GetConstellation(), 51);
  EXPECT_EQ(Name(*group.GetAsterisms()[2]), "After the broken one");
  EXPECT_FALSE(group.fNamesResolved);

  EXPECT_EQ(group.GetAsterism(LStr255("Lyra")), group.GetAsterisms()[1].get());
  EXPECT_EQ(group.GetAsterism(LStr255("lyra")), nullptr);  // case matters
  EXPECT_EQ(group.GetAsterism(LStr255("")), nullptr);
  EXPECT_EQ(group.GetAsterismFromConstellation(51), group.GetAsterisms()[1].get());
  EXPECT_EQ(group.GetAsterismFromConstellation(0), nullptr);
}

TEST(AsterismGroup, CentreAndSize) {
  TValueList list(1, 2);
  Set(list, "GroupName", "Sizes");
  // Four stars 10° from the north pole: centre at the pole, size 10°.
  Set(list, "1Name", "Ring");
  Set(list, "1Line1", "Stars, " + End(0, 80, 1, "a") + ", " + End(90, 80, 2, "b"));
  Set(list, "1Line2", "Stars, " + End(180, 80, 3, "c") + ", " + End(270, 80, 4, "d"));
  // Stars all round the equator, centre given at the north pole: the size stops at
  // arcsin(π/4), about 51.76°, and ends beyond 90° of the centre do not count.
  Set(list, "2Name", "Everywhere");
  Set(list, "2CentreLongitude", "0");
  Set(list, "2CentreLatitude", "90");
  Set(list, "2Line1", "Stars, " + End(0, 0.5, 1, "e") + ", " + End(120, 0.5, 2, "f"));
  Set(list, "2Line2", "Stars, " + End(240, -60, 3, "g") + ", " + End(120, 0.5, 2, "f"));
  // Centre given without a size: the size is computed around the given centre.
  Set(list, "3Name", "Given centre");
  Set(list, "3CentreLongitude", "0");
  Set(list, "3CentreLatitude", "90");
  Set(list, "3Line1", "Stars, " + End(0, 70, 1, "h") + ", " + End(0, 60, 2, "i"));
  TAsterismGroup group;
  group.ReadFromValueList(&list);
  ASSERT_EQ(group.GetAsterisms().size(), 3u);
  const TAsterism& ring = *group.GetAsterisms()[0];
  EXPECT_NEAR(ring.GetCentre().z, 1.0, 1e-9);
  EXPECT_NEAR(ring.GetSize() / kRadiansPerDegree, 10.0, 1e-6);
  EXPECT_NEAR(group.GetAsterisms()[1]->GetSize(), std::asin(0.7853981633974483), 1e-12);
  EXPECT_NEAR(group.GetAsterisms()[2]->GetSize() / kRadiansPerDegree, 30.0, 1e-6);
}

TEST(AsterismGroup, WrittenAndReadBackIsTheSameGroup) {
  TValueList source(1, 2);
  Set(source, "GroupName", "Round trip");
  Set(source, "Searchable", "No");
  Set(source, "1Name", "Summer Triangle");
  Set(source, "1CommonName", "Triangle of summer");
  Set(source, "1Line1", "Stars, " + kVega + ", " + kDeneb);
  Set(source, "1Line2", "Stars, " + kDeneb + ", " + kAltair);
  Set(source, "2Name", "Lyra");
  Set(source, "2Constellation", "51");
  Set(source, "2Line1", "Stars, " + kVega + ", " + End(281.0, 37.6, 4, ""));
  TAsterismGroup first;
  first.ReadFromValueList(&source);

  // Through the text form of a value list.
  TValueList written(1, 2);
  first.WriteToValueList(&written);
  TFastHandleStream out(4096);
  written.WriteSelf(out, 32767, 0);
  std::string text(static_cast<std::size_t>(out.GetLength()), '\0');
  out.SetMarker(0, streamFrom_Start);
  out.ReadBlock(text.data(), out.GetLength());
  LDataStream in(text.data(), static_cast<SInt32>(text.size()));
  TValueList read(&in, true, nullptr, true);
  TAsterismGroup second;
  second.ReadFromValueList(&read);

  EXPECT_EQ(second.fName.Length(), first.fName.Length());
  EXPECT_FALSE(second.fSearchable);
  ASSERT_EQ(second.GetAsterisms().size(), first.GetAsterisms().size());
  for (std::size_t k = 0; k < first.GetAsterisms().size(); ++k) {
    const TAsterism& a = *first.GetAsterisms()[k];
    const TAsterism& b = *second.GetAsterisms()[k];
    EXPECT_EQ(a.EnglishName(), b.EnglishName());
    EXPECT_EQ(a.CommonName(), b.CommonName());
    EXPECT_EQ(a.GetConstellation(), b.GetConstellation());
    EXPECT_NEAR(a.GetCentre().GetDotProduct(b.GetCentre()), 1.0, 1e-12);
    EXPECT_NEAR(a.GetSize(), b.GetSize(), 1e-9);
    ASSERT_EQ(a.GetLines().size(), b.GetLines().size());
    for (std::size_t j = 0; j < a.GetLines().size(); ++j) {
      EXPECT_EQ(a.GetLines()[j]->First().GetRecord(), b.GetLines()[j]->First().GetRecord());
      EXPECT_EQ(a.GetLines()[j]->Second().GetRecord(), b.GetLines()[j]->Second().GetRecord());
      EXPECT_EQ(a.GetLines()[j]->First().GetName(), b.GetLines()[j]->First().GetName());
      EXPECT_EQ(a.GetLines()[j]->Second().GetName(), b.GetLines()[j]->Second().GetName());
    }
  }
}

// A name look-up installed by the find panel resolves the name and number forms.
bool FindVega(const std::string& name, TAsterismPoint::Record& record) {
  if (name != "Vega") return false;
  record = RecordAt(279.2347, 38.7837, 9);
  return true;
}

TEST(AsterismPoint, NameAndNumberFormsGoThroughTheLookUp) {
  struct Case {
    const char* descriptor;
    bool valid;
    bool byName;
    const char* name;
  };
  const Case cases[] = {
      {"  Vega  ", true, true, "Vega"},
      {"Num=1 RA=2 Dec=3 Vega", true, true, "Vega"},
      {"Rec=00 Vega", true, true, "Vega"},  // not 28 bytes: looked up by its name
      {"Deneb", false, false, "Deneb"},
  };
  TAsterismPoint::sFindStarByName = &FindVega;
  for (const Case& c : cases) {
    TAsterismPoint point;
    LStr255 descriptor(c.descriptor);
    unsigned char byName = 7;
    point.Initialize(descriptor, byName);
    EXPECT_EQ(point.IsValid(), c.valid) << c.descriptor;
    EXPECT_EQ(byName != 0, c.byName) << c.descriptor;
    EXPECT_EQ(point.GetName(), c.name) << c.descriptor;
  }
  TAsterismPoint::sFindStarByName = nullptr;
  TAsterismPoint point;
  LStr255 descriptor("Vega");
  unsigned char byName = 0;
  point.Initialize(descriptor, byName);
  EXPECT_FALSE(point.IsValid());
  LStr255 full;
  point.GetFullDescriptor(full);
  EXPECT_EQ(ToStdString(full), "Vega");
}

}  // namespace
