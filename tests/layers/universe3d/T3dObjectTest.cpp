// Galaxy records from catalogue lines: a small catalogue checked field by field, the lines
// that are skipped, the defaults of blank and unreadable fields, type codes, spin axes that
// repeat from run to run, the names record and the galaxy's name in each format.

#include "layers/universe3d/catalogue/T3dObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "tests/layers/universe3d/GalaxyCatalogueFixture.h"
#include "tests/support/Text.h"

namespace {

using galaxy_test::GalaxyFields;
using galaxy_test::GalaxyLine;

constexpr double kH = 70.8;

class GalaxyRecords : public ::testing::Test {
 protected:
  void SetUp() override { galaxy_test::ResetGalaxyStatics(); }
  void TearDown() override { galaxy_test::ResetGalaxyStatics(); }

  // Reads the line; the record when it was accepted.
  bool Read(const std::string& line, T3dObject& out, const TValueList* names = nullptr, double h = kH) {
    out = T3dObject{};
    return out.ReadFromTullyRawLine(line, h, &fNames, names, nullptr, nullptr);
  }
  T3dObject ReadOrFail(const GalaxyFields& fields, double h = kH) {
    T3dObject record{};
    EXPECT_TRUE(Read(GalaxyLine(fields), record, nullptr, h));
    return record;
  }

  struct NamesRecord {
    double number, kept;
    std::string designation, common;
  };
  NamesRecord NamesOf(const T3dObject& record) {
    fNames.SetMarker(record.fNamesOffset, streamFrom_Start);
    NamesRecord r;
    r.number = fNames.ReadFloat();
    r.kept = fNames.ReadFloat();
    LStr255 s;
    fNames.ReadPString(s);
    r.designation = Text(s);
    fNames.ReadPString(s);
    r.common = Text(s);
    return r;
  }

  LHandleStream fNames;
};

// A catalogue of 20 lines: a header, a short line, galaxies with every field and with blank
// ones. The expected values are worked out by hand from the catalogue's units: distance
// v / H Mpc at 3.261633 ly per pc, M = m + 5 log10(H / 100), diameter D x 100 / H kpc.
TEST_F(GalaxyRecords, ACatalogueFileReadsFieldByField) {
  std::vector<std::string> lines;
  lines.push_back(GalaxyLine({.number = "PGC", .magnitude = "Diam", .designation = "SGX name"}));
  lines.push_back(std::string(129, ' '));
  lines.push_back(GalaxyLine({.number = "1001", .longitude = "0.0000", .latitude = "0.0000", .magnitude = "-20.00",
                              .diameter = "10.0", .type = "5", .kept = "12.5", .velocity = "7080",
                              .designation = "NGC  1234", .group = "G1", .filament = "F1"}));
  lines.push_back(GalaxyLine({.number = "1002", .longitude = "90.0000", .latitude = "0.0000", .magnitude = "-18.50",
                              .axisRatio = "1.00", .positionAngle = "45", .type = "3", .velocity = "708",
                              .designation = "UGC 7", .group = "G1", .filament = "F2"}));
  lines.push_back(GalaxyLine({.number = "1003", .longitude = "0.0000", .latitude = "90.0000", .magnitude = "-21.00",
                              .axisRatio = "0.10", .positionAngle = "10", .type = "0", .velocity = "1416",
                              .filament = "F1"}));
  lines.push_back(GalaxyLine({.number = "1004", .magnitude = "-19.00", .velocity = "3540", .typeString = "SBbc"}));
  for (int i = 0; i < 14; ++i)
    lines.push_back(GalaxyLine({.number = std::to_string(2000 + i), .longitude = std::to_string(i * 20),
                                .magnitude = "-17.0", .type = std::to_string(i - 6), .velocity = "5000"}));
  ASSERT_EQ(lines.size(), 20u);

  std::vector<T3dObject> records;
  for (const std::string& line : lines) {
    T3dObject record{};
    if (record.ReadFromTullyRawLine(line, kH, &fNames, nullptr, nullptr, nullptr)) records.push_back(record);
  }
  ASSERT_EQ(records.size(), 18u);  // the header and the short line are passed over

  const T3dObject& a = records[0];
  EXPECT_FLOAT_EQ(a.fPosition[0], 326163300.0f);  // 100 Mpc on the supergalactic x axis
  EXPECT_FLOAT_EQ(a.fPosition[1], 0.0f);
  EXPECT_FLOAT_EQ(a.fPosition[2], 0.0f);
  EXPECT_FLOAT_EQ(a.fAbsoluteMagnitude, -20.7498337f);
  EXPECT_FLOAT_EQ(a.fDiameter, 46068.2627f);
  EXPECT_EQ(a.fType, 5);
  EXPECT_FLOAT_EQ(a.fThickness, 0.10f);
  EXPECT_EQ(a.fReserved, 0u);
  EXPECT_EQ(a.fFilament, 0);
  EXPECT_EQ(a.fGroup, 0);
  EXPECT_NEAR(std::hypot(a.fAxis[0], a.fAxis[1], a.fAxis[2]), 1.0, 1e-6);
  const NamesRecord an = NamesOf(a);
  EXPECT_EQ(an.number, 1001.0);
  EXPECT_FLOAT_EQ(an.kept, 17.6553672f);  // 12.5 x 100 / 70.8
  EXPECT_EQ(an.designation, "NGC 1234");  // inner runs of spaces made one
  EXPECT_EQ(an.common, "");

  const T3dObject& b = records[1];
  EXPECT_NEAR(b.fPosition[0], 0.0, 1e-3);
  EXPECT_FLOAT_EQ(b.fPosition[1], 32616330.0f);  // 10 Mpc along y (longitude 90)
  EXPECT_EQ(b.fType, 3);
  EXPECT_EQ(b.fGroup, 0);     // the same group as the first
  EXPECT_EQ(b.fFilament, 1);  // a new filament
  // Axis ratio 1: face-on, the axis along the line of sight.
  EXPECT_NEAR(std::fabs(b.fAxis[1]), 1.0, 1e-5);

  const T3dObject& c = records[2];
  EXPECT_FLOAT_EQ(c.fPosition[2], 65232660.0f);  // latitude 90: along z
  // Axis ratio 0.1 on a type-0 galaxy (thickness 0.25): edge-on, the axis across the line of sight.
  EXPECT_NEAR(c.fAxis[2], 0.0, 1e-5);
  EXPECT_EQ(c.fFilament, 0);
  EXPECT_EQ(c.fGroup, -1);

  const T3dObject& d = records[3];
  EXPECT_EQ(d.fType, 15);  // a blank type column with the type string "SBbc"
  EXPECT_FLOAT_EQ(d.fThickness, 0.11f);
  EXPECT_EQ(d.fFilament, -1);
  // A blank diameter comes from the magnitude: 10^(-0.217 M - 2.894) kpc for H = 100.
  const double m = -19.0 + 5.0 * std::log10(kH / 100.0);
  EXPECT_FLOAT_EQ(d.fDiameter, static_cast<float>(std::pow(10.0, -0.217 * m - 2.894) * 100.0 / kH * 1000.0 * 3.261633));

  // Types -6 to 7 as given in the type column.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(records[4 + i].fType, i - 6) << i;

  // The filaments and groups gathered their members.
  ASSERT_EQ(T3dLayerHandler::sFilamentInfo.size(), 2u);
  const TTullyAttribute* f1 = T3dLayerHandler::sFilamentInfo.FindByIndex(0);
  ASSERT_NE(f1, nullptr);
  EXPECT_EQ(f1->fMemberCount, 2);
  EXPECT_EQ(Text(*f1->GetName()), "F1");
  ASSERT_EQ(T3dLayerHandler::sGroupInfo.size(), 1u);
}

TEST_F(GalaxyRecords, LinesThatAreNoGalaxiesAreSkipped) {
  T3dObject record{};
  EXPECT_FALSE(Read(GalaxyLine({.number = "1", .velocity = "1000", .length = 129}), record));
  EXPECT_TRUE(Read(GalaxyLine({.number = "1", .velocity = "1000", .length = 130}), record));
  EXPECT_FALSE(Read(GalaxyLine({.number = "Diam SGX"}), record));
  // "Diam" alone does not make a header.
  EXPECT_TRUE(Read(GalaxyLine({.number = "1", .designation = "Diam"}), record));
  // Without a names stream nothing is read.
  T3dObject other{};
  EXPECT_FALSE(other.ReadFromTullyRawLine(GalaxyLine({.number = "1"}), kH, nullptr, nullptr, nullptr, nullptr));
  // A 130-character line has no group, filament or type string.
  ASSERT_TRUE(Read(GalaxyLine({.number = "5", .type = "3", .length = 130}), record));
  EXPECT_EQ(record.fFilament, -1);
  EXPECT_EQ(record.fGroup, -1);
  EXPECT_EQ(record.fType, 3);
}

TEST_F(GalaxyRecords, BlankAndUnreadableNumbersTakeTheirDefaults) {
  struct Case {
    const char* what;
    GalaxyFields fields;
    int type;
  };
  const Case cases[] = {
      {"blank type column", {.number = "1"}, 99},
      {"a letter in the type column", {.number = "1", .type = "X"}, 0},
      {"-0.5 is nudged and truncated toward zero", {.number = "1", .type = "-.5"}, 0},
      {"2.9 is truncated to 2", {.number = "1", .type = "2.9"}, 2},
      {"a type string outside the table keeps the column", {.number = "1", .type = "3", .typeString = "Sxx"}, 3},
      {"the type string wins over the column", {.number = "1", .type = "3", .typeString = "SBm"}, 19},
  };
  for (const Case& c : cases) {
    T3dObject record{};
    ASSERT_TRUE(Read(GalaxyLine(c.fields), record)) << c.what;
    EXPECT_EQ(record.fType, c.type) << c.what;
  }
  // Everything blank: at the origin, magnitude 5 log10(H / 100), type 99 of thickness 0.2.
  T3dObject blank{};
  ASSERT_TRUE(Read(std::string(140, ' '), blank));
  EXPECT_EQ(blank.fPosition[0], 0.0f);
  EXPECT_FLOAT_EQ(blank.fAbsoluteMagnitude, static_cast<float>(5.0 * std::log10(kH / 100.0)));
  EXPECT_EQ(blank.fType, 99);
  EXPECT_FLOAT_EQ(blank.fThickness, 0.2f);
  EXPECT_TRUE(std::isfinite(blank.fAxis[0]) && std::isfinite(blank.fAxis[1]) && std::isfinite(blank.fAxis[2]));
  // A blank diameter at M = -20 (H = 100) is 10^1.446 kpc.
  const T3dObject sized = ReadOrFail({.number = "1", .magnitude = "-20"}, 100.0);
  EXPECT_FLOAT_EQ(sized.fDiameter, static_cast<float>(std::pow(10.0, 1.446) * 1000.0 * 3.261633));
}

// A number column reads as the C library's sscanf "%lf" reads it, whatever form it is written
// in: each velocity places the galaxy where the same number written plainly does.
TEST_F(GalaxyRecords, NumberColumnsReadAsScanfReadsThem) {
  const char* const kVelocities[] = {"3540",  "3540.25", "-120.5", ".5",   "1e3",   "2.5E+3", "+3000",
                                     "12abc", "1e",      "7-",     "0x1A", "1..2",  "-",      "."};
  for (const char* text : kVelocities) {
    double expected = 0.0;
    if (std::sscanf(text, "%lf", &expected) != 1) expected = 0.0;  // unreadable: the default
    char plain[64];
    std::snprintf(plain, sizeof plain, "%.17g", expected);
    T3dObject written{}, reference{};
    ASSERT_TRUE(Read(GalaxyLine({.number = "1", .longitude = "10", .latitude = "5", .velocity = text}), written));
    ASSERT_TRUE(Read(GalaxyLine({.number = "1", .longitude = "10", .latitude = "5", .velocity = plain}), reference));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(written.fPosition[k], reference.fPosition[k]) << text;
    if (expected != 0.0) {
      EXPECT_NE(reference.fPosition[0], 0.0f) << text;
    }
  }
}

TEST_F(GalaxyRecords, TypeCodesAndThicknesses) {
  EXPECT_EQ(T3dObject::GetTypeFromDeVaucouleursString("SBa"), 12);
  EXPECT_EQ(T3dObject::GetTypeFromDeVaucouleursString("SBcd \t"), 17);
  EXPECT_EQ(T3dObject::GetTypeFromDeVaucouleursString("sba"), 99);  // case counts
  EXPECT_EQ(T3dObject::GetTypeFromDeVaucouleursString(""), 99);
  EXPECT_FLOAT_EQ(T3dObject::GetThickness(-6), 0.75f);
  EXPECT_FLOAT_EQ(T3dObject::GetThickness(17), 0.075f);
  EXPECT_FLOAT_EQ(T3dObject::GetThickness(99), 0.2f);
  EXPECT_FLOAT_EQ(T3dObject::GetThickness(20), 0.2f);
  EXPECT_EQ(T3dObject::GetObjectKind(99), OSType('Gxxx'));
  EXPECT_EQ(T3dObject::GetObjectKind(11), OSType('GI0x'));
}

// Galaxies without axis ratio and position angle take them from a generator seeded by their
// catalogue number: the same on every load and for every galaxy of that number.
TEST_F(GalaxyRecords, SeededSpinAxesRepeatExactly) {
  const std::string line = GalaxyLine({.number = "4711", .longitude = "33.3", .latitude = "-12", .velocity = "3000"});
  T3dObject first{};
  T3dObject second{};
  ASSERT_TRUE(Read(line, first));
  ASSERT_TRUE(Read(line, second));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(first.fAxis[i], second.fAxis[i]);
  const T3dObject other = ReadOrFail({.number = "4712", .longitude = "33.3", .latitude = "-12", .velocity = "3000"});
  EXPECT_NE(first.fAxis[0], other.fAxis[0]);
}

TEST_F(GalaxyRecords, NamesComeFromTheNamesListOrTheLine) {
  TValueList names(false, 2);
  names.Set(LStr255("7 1"), LStr255(" Whirlpool ,  M 51 "), 0);
  names.Set(LStr255("8"), LStr255("Sombrero"), 0);
  names.Set(LStr255("9"), LStr255(std::string(300, 'x').c_str()), 0);
  T3dObject record{};
  ASSERT_TRUE(Read(GalaxyLine({.number = "7  1", .designation = "NGC 5194"}), record, &names));
  EXPECT_EQ(NamesOf(record).common, "Whirlpool");
  EXPECT_EQ(NamesOf(record).designation, "M 51");
  ASSERT_TRUE(Read(GalaxyLine({.number = "8", .designation = "NGC 4594"}), record, &names));
  EXPECT_EQ(NamesOf(record).common, "Sombrero");
  EXPECT_EQ(NamesOf(record).designation, "NGC 4594");
  ASSERT_TRUE(Read(GalaxyLine({.number = "9"}), record, &names));
  EXPECT_EQ(NamesOf(record).common.size(), 255u);  // a name longer than 255 bytes is cut
}

TEST_F(GalaxyRecords, GalaxyNameFormatsFallBackUnlessExact) {
  T3dObject named{};
  T3dObject bare{};
  T3dObject fraction{};
  ASSERT_TRUE(Read(GalaxyLine({.number = "42", .designation = "IC 10"}), named));
  ASSERT_TRUE(Read(GalaxyLine({.number = "43"}), bare));
  ASSERT_TRUE(Read(GalaxyLine({.number = "43.5"}), fraction));
  const std::string prefix = Text(LStr255(kGalaxyNumberPrefixStrings, kGalaxyNumberPrefixItem));

  struct Case {
    const T3dObject* record;
    UInt8 format;
    bool exact;
    std::string name;
    UInt8 formatAfter;
  };
  const Case cases[] = {
      {&named, T3dObject::kCommonName, false, "IC 10", T3dObject::kDesignation},
      {&named, T3dObject::kCatalogueNumber, false, prefix + "42", T3dObject::kCatalogueNumber},
      {&bare, T3dObject::kCommonName, false, prefix + "43", T3dObject::kCatalogueNumber},
      {&bare, T3dObject::kCommonName, true, "", T3dObject::kCommonName},
      {&fraction, T3dObject::kCatalogueNumber, false, prefix + "43.5", T3dObject::kCatalogueNumber},
      {&named, 7, false, "untouched", 7},
  };
  for (const Case& c : cases) {
    LStr255 name("untouched");
    UInt8 format = c.format;
    c.record->GetGalaxyName(&fNames, name, format, c.exact);
    EXPECT_EQ(Text(name), c.name);
    EXPECT_EQ(format, c.formatAfter);
  }
}

TEST_F(GalaxyRecords, FilamentProperNamesFromTheSideFile) {
  std::string text;
  auto line = [](const std::string& name, const std::string& proper) {
    std::string l(100, ' ');
    l.replace(11, name.size(), name);
    l.replace(33, proper.size(), proper);
    return l + "\n";
  };
  text += line("F1", "Perseus-Pisces Chain");
  text += line("F2", "XY");
  text += line("F3", "");
  text += line("F4", "Abcd");
  LHandleStream stream;
  stream.WriteBlock(text.data(), static_cast<SInt32>(text.size()));
  std::unique_ptr<TValueList> list(T3dLayerHandler::LoadFilamentProperNames(&stream));
  ASSERT_NE(list, nullptr);
  LStr255 value;
  ASSERT_TRUE(list->Get(LStr255("F2"), value));
  EXPECT_EQ(Text(value), "XY (F2)");
  ASSERT_TRUE(list->Get(LStr255("F4"), value));
  EXPECT_EQ(Text(value), "Abcd");
  EXPECT_FALSE(list->Get(LStr255("F3"), value));

  // A galaxy of a filament with a proper name lists it by that name too.
  T3dObject record{};
  ASSERT_TRUE(record.ReadFromTullyRawLine(GalaxyLine({.number = "1", .filament = "F1"}), kH, &fNames, nullptr,
                                          list.get(), nullptr));
  ASSERT_EQ(T3dLayerHandler::sFilamentByNameInfo.size(), 1u);
  EXPECT_EQ(Text(*T3dLayerHandler::sFilamentByNameInfo[0]->GetProperName()), "Perseus-Pisces Chain");
}

TEST(GalaxyUnits, LightYearsInAstronomicalUnitsAndMetres) {
  // The astronomical unit, 149,597,870.7 km, to 1 part in 10^9.
  EXPECT_NEAR(kMetresPerLightYear / kAUPerLightYear / 149597870700.0, 1.0, 1e-9);
}

}  // namespace
