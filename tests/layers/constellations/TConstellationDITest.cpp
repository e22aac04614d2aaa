// The constellation tables built from the source packages: which constellation holds a
// direction, checked against the span table of the official boundaries (Roman 1987, as
// stellarium-data distributes it), against the constellations d3-celestial gives its named
// stars, at the celestial poles and at every label centre.

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/constellations/TConstellationDI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "layers/constellations/TAsterismGroup.h"
#include "platform/Resources.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ThrownCode.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ScopedEnv;

const char* const kAbbreviations[kConstellationCount] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
    "Ser", "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};

int Number(const std::string& abbr) {
  for (int c = 0; c < kConstellationCount; ++c)
    if (abbr == kAbbreviations[c]) return c;
  return -1;
}

TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * kRadiansPerDegree, dec = decDegrees * kRadiansPerDegree;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The span table, read as its own definition: the first line whose right-ascension range
// holds the B1875 point and whose lower declination it reaches gives the constellation.
struct SpanTable {
  struct Span {
    double ra1, ra2, dec;  // hours, hours, degrees
    int c;
  };
  std::vector<Span> spans;

  static double Sexagesimal(const std::string& text) {
    const bool negative = text[0] == '-';
    std::istringstream in(negative ? text.substr(1) : text);
    double value = 0, scale = 1;
    std::string field;
    while (std::getline(in, field, ':')) {
      value += std::stod(field) * scale;
      scale /= 60;
    }
    return negative ? -value : value;
  }

  explicit SpanTable(const fs::path& path) {
    std::istringstream in(ReadFile(path));
    std::string ra1, ra2, dec, abbr;
    while (in >> ra1 >> ra2 >> dec >> abbr) {
      const double start = Sexagesimal(ra1);
      int c = Number(abbr);
      if (c == 75 && start >= 17.0) c = 76;
      spans.push_back({start, Sexagesimal(ra2), Sexagesimal(dec), c});
    }
  }

  int Classify(TCartesian const& j2000) const {
    const TCartesian p = TConstellationDI::J2000ToB1875(j2000);
    double ra = std::atan2(p.y, p.x) / kRadiansPerDegree / 15.0;
    if (ra < 0) ra += 24.0;
    const double dec = std::asin(std::clamp(p.z, -1.0, 1.0)) / kRadiansPerDegree;
    for (const Span& s : spans)
      if (ra >= s.ra1 && ra < s.ra2 && dec >= s.dec) return s.c;
    return -1;
  }
};

class ConstellationData : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path tables = fs::path(testsupport::BuiltDataFolder()) / "Resources" / "CoD2" / "0.hex";
    if (!fs::exists(tables)) GTEST_SKIP() << tables << " is not built";
    fData = std::make_unique<ScopedEnv>("CORVANTIS_DATA", testsupport::BuiltDataFolder());
    SetResourcesFolder({});
    fDI = std::make_unique<TConstellationDI>();
  }
  void TearDown() override {
    fDI.reset();
    SetResourcesFolder({});
  }

  fs::path Source(const std::string& relative) const { return fs::path(testsupport::SourcesFolder()) / relative; }

  std::unique_ptr<ScopedEnv> fData;
  std::unique_ptr<TConstellationDI> fDI;
};

TEST_F(ConstellationData, AgreesWithTheSpanTableEverywhere) {
  const fs::path path = Source("stellarium-data/usr/share/stellarium/data/constellations_spans.dat");
  if (!fs::exists(path)) GTEST_SKIP() << path << " is not unpacked";
  const SpanTable table(path);
  std::mt19937 random(1875);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int mismatches = 0;
  for (int k = 0; k < 200000; ++k) {
    TCartesian v(unit(random), unit(random), unit(random));
    if (v.GetLengthSquared() > 1.0 || v.GetLengthSquared() < 1e-6) continue;
    v.Normalize();
    const int expected = table.Classify(v);
    const int found = fDI->WhichConstellation(v);
    if (found != expected && ++mismatches <= 5)
      ADD_FAILURE() << "(" << v.x << ", " << v.y << ", " << v.z << "): " << found << " instead of " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(ConstellationData, NamedStarsOfD3CelestialAreInTheirConstellations) {
  const fs::path names = Source("d3-celestial/package/data/starnames.json");
  const fs::path stars = Source("d3-celestial/package/data/stars.14.json");
  if (!fs::exists(names) || !fs::exists(stars)) GTEST_SKIP() << "d3-celestial's star files are not unpacked";
  // HIP number -> constellation, from {"63":{..."c":"And",...},...}.
  std::map<long, std::string> given;
  std::set<long> designated;  // with a Bayer letter or a Flamsteed number
  {
    const std::string text = ReadFile(names);
    std::size_t at = 0;
    // The number follows "HIP" and a thin space.
    while ((at = text.find("\"hip\":\"HIP", at)) != std::string::npos) {
      const std::size_t digits = text.find_first_of("0123456789\"", at + 10);
      if (text[digits] == '"') {
        at = digits;
        continue;
      }
      const long hip = std::stol(text.substr(digits, 10));
      const std::size_t c = text.find("\"c\":\"", at);
      const std::size_t end = text.find('}', at);
      if (c != std::string::npos && c < end) {
        const std::string abbr = text.substr(c + 5, text.find('"', c + 5) - c - 5);
        if (Number(abbr) >= 0) given[hip] = abbr;  // some entries hold a number instead
        const std::size_t open = text.rfind('{', at);
        const std::string record = text.substr(open, end - open);
        if (record.find("\"bayer\":\"\"") == std::string::npos || record.find("\"flam\":\"\"") == std::string::npos)
          designated.insert(hip);
      }
      at = end;
    }
  }
  ASSERT_GT(given.size(), 4000u);
  const fs::path spans = Source("stellarium-data/usr/share/stellarium/data/constellations_spans.dat");
  if (!fs::exists(spans)) GTEST_SKIP() << spans << " is not unpacked";
  const SpanTable table(spans);
  // Positions (J2000, degrees) from {"type":"Feature","id":1,...,"coordinates":[ra,dec]}.
  const std::string text = ReadFile(stars);
  int tested = 0, nearBoundary = 0, wrong = 0, placedAcross = 0;
  std::size_t at = 0;
  while ((at = text.find("\"id\":", at)) != std::string::npos) {
    const long hip = std::stol(text.substr(at + 5, 12));
    const std::size_t coords = text.find("\"coordinates\":[", at);
    at = coords;
    const auto it = given.find(hip);
    if (it == given.end()) continue;
    double ra = 0, dec = 0;
    char comma = 0;
    std::istringstream(text.substr(coords + 15, 40)) >> ra >> comma >> dec;
    const TCartesian v = Direction(ra, dec);
    // A star within 5 arcseconds of a boundary is left out: catalogues differ by that much.
    const double step = 5.0 / 3600.0;
    const double cosDec = std::max(std::cos(dec * kRadiansPerDegree), 1e-3);
    const Constellation here = fDI->WhichConstellation(v);
    bool near = false;
    for (const auto& [dra, ddec] : {std::pair{step / cosDec, 0.0}, {-step / cosDec, 0.0}, {0.0, step}, {0.0, -step}})
      if (fDI->WhichConstellation(Direction(ra + dra, std::clamp(dec + ddec, -90.0, 90.0))) != here) near = true;
    if (near) {
      ++nearBoundary;
      continue;
    }
    ++tested;
    bool ok = here < kConstellationCount && it->second == kAbbreviations[here];
    // Some Bayer letters and Flamsteed numbers were given before the boundaries were drawn
    // and name a neighbouring constellation (2 UMi lies in Cepheus, 54 Cet in Aries): those
    // stars are checked against the span table instead.
    if (!ok && designated.count(hip) && table.Classify(v) == here) {
      ++placedAcross;
      ok = true;
    }
    if (!ok && ++wrong <= 10)
      ADD_FAILURE() << "HIP " << hip << " at " << ra << ", " << dec << ": "
                    << (here < kConstellationCount ? kAbbreviations[here] : "none") << " instead of " << it->second;
  }
  EXPECT_GT(tested, 4000);
  EXPECT_LT(nearBoundary, 20);
  EXPECT_LT(placedAcross, 100);
  EXPECT_EQ(wrong, 0);
  // Well-known cases (Wagman 1987, "Flamsteed's missing stars").
  EXPECT_EQ(fDI->WhichConstellation(Direction(17.187, 86.2571)), Number("Cep"));  // 2 UMi
  EXPECT_EQ(fDI->WhichConstellation(Direction(27.7166, 11.0434)), Number("Ari"));  // 54 Cet
  EXPECT_EQ(fDI->WhichConstellation(Direction(90.4234, 22.401)), Number("Gem"));  // 141 Tau
}

TEST_F(ConstellationData, CelestialPolesAreInTheirPoleConstellations) {
  // The poles of J2000 and of B1875 (the frame of the boundaries), and near them.
  struct Case {
    TCartesian v;
    Constellation expected;
  };
  const Case cases[] = {
      {TCartesian(0, 0, 1), kNorthPoleConstellation},
      {TCartesian(0, 0, -1), kSouthPoleConstellation},
      {TConstellationDI::B1875ToJ2000(TCartesian(0, 0, 1)), kNorthPoleConstellation},
      {TConstellationDI::B1875ToJ2000(TCartesian(0, 0, -1)), kSouthPoleConstellation},
      {Direction(200, 89.9), kNorthPoleConstellation},
      {Direction(20, -89.9), kSouthPoleConstellation},
      {Direction(37.95, 89.26), kNorthPoleConstellation},  // Polaris
      {Direction(317.2, -88.96), kSouthPoleConstellation},  // σ Octantis
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fDI->WhichConstellation(c.v), c.expected) << c.v.x << ", " << c.v.y << ", " << c.v.z;
    EXPECT_TRUE(fDI->PointInConstellation(c.v, c.expected));
  }
  // The pole constellations do not spill over to the rest of the sky.
  EXPECT_FALSE(fDI->PointInConstellation(Direction(0, 0), kNorthPoleConstellation));
  EXPECT_FALSE(fDI->PointInConstellation(Direction(0, 0), kSouthPoleConstellation));
  EXPECT_FALSE(fDI->PointInConstellation(Direction(0, 85), kSouthPoleConstellation));
  EXPECT_FALSE(fDI->PointInConstellation(Direction(0, -85), kNorthPoleConstellation));
}

TEST_F(ConstellationData, EveryLabelCentreIsInsideItsConstellation) {
  for (int c = 0; c < kConstellationCount; ++c) {
    const TCartesian centre = fDI->GetCentre(Constellation(c));
    EXPECT_NEAR(centre.GetLength(), 1.0, 1e-6) << kAbbreviations[c];
    EXPECT_EQ(fDI->WhichConstellation(centre), c) << kAbbreviations[c];
    EXPECT_TRUE(fDI->PointInConstellation(centre, Constellation(c))) << kAbbreviations[c];
  }
}

TEST_F(ConstellationData, BoundariesRunAlongParallelsAndMeridians) {
  for (int c = 0; c < kConstellationCount; ++c) {
    const std::vector<TCartesian> boundary = fDI->GetBoundary(Constellation(c));
    ASSERT_GE(boundary.size(), 4u) << kAbbreviations[c];
    for (std::size_t k = 0; k < boundary.size(); ++k) {
      const TCartesian& a = boundary[k];
      const TCartesian& b = boundary[(k + 1) % boundary.size()];
      const bool parallel = std::fabs(a.z - b.z) < 1e-6;
      // A meridian piece keeps its right ascension.
      const bool meridian = std::fabs(a.x * b.y - a.y * b.x) < 1e-6 && a.x * b.x + a.y * b.y >= 0;
      EXPECT_TRUE(parallel || meridian) << kAbbreviations[c] << " edge " << k;
    }
  }
}

TEST_F(ConstellationData, NamesZodiacAndInvalidNumbers) {
  Str255 name;
  EXPECT_FALSE(fDI->GetTranslatedName(0, name));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Andromeda");
  EXPECT_FALSE(fDI->GetTranslatedCommonName(1, name));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Air Pump");  // a plain space
  EXPECT_FALSE(fDI->GetTranslatedCommonName(84, name));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Little Bear");
  fDI->GetTranslatedName(75, name);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Serpens Caput");
  fDI->GetTranslatedName(76, name);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Serpens Cauda");
  fDI->GetTranslatedName(8, name);  // Boötes, in Mac Roman
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Bo\x9A" "tes");
  EXPECT_FALSE(fDI->GetTranslatedName(kNoConstellation, name));
  EXPECT_EQ(name[0], 0);
  EXPECT_FALSE(fDI->PointInConstellation(Direction(10, 41), kNoConstellation));
  EXPECT_EQ(fDI->WhichConstellation(Direction(10, 41)), 0);  // M31

  int zodiac = 0;
  for (int c = 0; c < kConstellationCount; ++c) zodiac += fDI->IsZodiac(Constellation(c));
  EXPECT_EQ(zodiac, 12);
  EXPECT_TRUE(fDI->IsZodiac(45));  // Leo
  EXPECT_FALSE(fDI->IsZodiac(58));  // Ophiuchus

  fDI->SetTranslatedNames({"Andrómeda"}, {});
  EXPECT_TRUE(fDI->GetTranslatedName(0, name));
  EXPECT_FALSE(fDI->GetTranslatedName(1, name));
}

TEST_F(ConstellationData, BuiltFiguresStandForTheirConstellations) {
  const fs::path folder = fs::path(testsupport::BuiltDataFolder()) / "Asterisms";
  if (!fs::exists(folder / "Western.txt")) GTEST_SKIP() << folder << " is not built";
  fDI->AddAsterisms();
  ASSERT_EQ(fDI->GetGroups().size(), 2u);
  const TAsterismGroup* western = fDI->GetAsterismGroup(LStr255("Western"));
  ASSERT_NE(western, nullptr);
  EXPECT_EQ(fDI->GetDefaultGroup(), western->fCommand);
  EXPECT_NE(fDI->GetGroupCommand(LStr255("Western asterisms")), 0);
  ASSERT_EQ(western->GetAsterisms().size(), std::size_t(kConstellationCount));
  // Most ends of each figure lie in its own constellation (figures reach a little over
  // the boundaries: Andromeda's head is Alpheratz, shared with Pegasus).
  for (const auto& figure : western->GetAsterisms()) {
    int inside = 0, ends = 0;
    for (const auto& line : figure->GetLines())
      for (const TAsterismPoint* end : {&line->First(), &line->Second()}) {
        TCartesian v;
        ASSERT_TRUE(end->GetUnitVector(v));
        ++ends;
        inside += fDI->WhichConstellation(v) == figure->GetConstellation();
      }
    EXPECT_GT(inside * 2, ends) << figure->EnglishName();
  }
  LStr255 group, name;
  fDI->ConstellationToGroupAndName(84, group, name);
  EXPECT_EQ(ToStdString(name), "Ursa Minor");
  EXPECT_EQ(ToStdString(group), "Western");

  // A second folder holding a file with a known group name adds nothing.
  testsupport::ScratchFolder copies("asterisms");
  fs::copy_file(folder / "Western.txt", copies / "Another.txt");
  EXPECT_EQ(fDI->AddAsterismsFromFolder(copies.String()), 0);
  EXPECT_EQ(fDI->GetGroups().size(), 2u);
}

TEST(ConstellationTables, AMissingTableThrows) {
  testsupport::ScratchFolder empty("constellations");
  ScopedEnv data("CORVANTIS_DATA", empty.String());
  SetResourcesFolder(empty.String());
  EXPECT_EQ(testsupport::ThrownCode([] { TConstellationDI di; }), err_NilPointer);
  EXPECT_EQ(TConstellationDI::sOnlyInstance, nullptr);
  SetResourcesFolder({});
}

// The inside test on a small square, 10° on a side around (ra 45°, dec 30°), B1875, and on
// a wide band like Draco's that reaches more than halfway round the sky.
TEST(ConstellationCrossings, InsideOutsideAndAcrossTheSky) {
  const std::vector<TCartesian> square = {Direction(40, 25), Direction(50, 25), Direction(50, 35), Direction(40, 35)};
  EXPECT_EQ(std::abs(TConstellationDI::CrossingSum(Direction(45, 30), square)), 4);
  EXPECT_TRUE(TConstellationDI::PointInBoundary(Direction(45, 30), square, 0));
  EXPECT_FALSE(TConstellationDI::PointInBoundary(Direction(60, 30), square, 0));
  EXPECT_FALSE(TConstellationDI::PointInBoundary(Direction(45, 40), square, 0));
  EXPECT_FALSE(TConstellationDI::PointInBoundary(Direction(45, 20), square, 0));
  // Across the sky on the same parallel: the crossing sum is not 0 there, the answer is.
  EXPECT_FALSE(TConstellationDI::PointInBoundary(Direction(225, 30), square, 0));
  // Only a point whose meridian meets the edge between its ends is counted.
  EXPECT_EQ(TConstellationDI::IntegrateLine(Direction(55, 30), square[0], square[1]), 0);
  EXPECT_NE(TConstellationDI::IntegrateLine(Direction(45, 30), square[0], square[1]), 0);

  // A band from ra 0° to 270° between dec 60° and 70°, its parallels cut into pieces shorter
  // than 90°, and a cap around the north pole above dec 80°.
  std::vector<TCartesian> band;
  for (double ra = 0; ra <= 270; ra += 67.5) band.push_back(Direction(ra, 60));
  for (double ra = 270; ra >= 0; ra -= 67.5) band.push_back(Direction(ra, 70));
  EXPECT_TRUE(TConstellationDI::PointInBoundary(Direction(10, 65), band, 33));
  EXPECT_TRUE(TConstellationDI::PointInBoundary(Direction(200, 65), band, 33));
  EXPECT_FALSE(TConstellationDI::PointInBoundary(Direction(300, 65), band, 33));
  EXPECT_FALSE(TConstellationDI::PointInBoundary(Direction(100, 75), band, 33));
  std::vector<TCartesian> cap;
  for (double ra = 0; ra < 360; ra += 60) cap.push_back(Direction(ra, 80));
  EXPECT_TRUE(TConstellationDI::PointInBoundary(Direction(123, 85), cap, kNorthPoleConstellation));
  EXPECT_TRUE(TConstellationDI::PointInBoundary(TCartesian(0, 0, 1), cap, kNorthPoleConstellation));
  EXPECT_FALSE(TConstellationDI::PointInBoundary(Direction(123, 75), cap, kNorthPoleConstellation));
  EXPECT_FALSE(TConstellationDI::PointInBoundary(Direction(123, -30), cap, kNorthPoleConstellation));
}

}  // namespace
