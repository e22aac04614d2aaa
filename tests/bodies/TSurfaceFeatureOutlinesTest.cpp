// A body's surface features read from shapefiles that each test writes into a data folder
// of its own: which types are indexed, what a record gives (name, size, centre, parts), the
// order of the features, and files that are damaged or missing.

#include "bodies/TSurfaceFeatureOutlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "bodies/PlanetTypes.h"
#include "bodies/TPlanetServices.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "platform/Folders.h"
#include "platform/ShapeFile.h"
#include "tests/support/Checks.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SurfaceFeatureFiles.h"
#include "tests/support/Text.h"
#include "tests/support/Tolerance.h"

namespace fs = std::filesystem;
using testsupport::CircleOutline;
using testsupport::Degrees;
using testsupport::InDegrees;
using testsupport::FeatureRecord;
using testsupport::WriteFeatureType;

namespace {

constexpr double kMoonRadiusKm = 1737.4;
const double kMoonRadiusAU = kMoonRadiusKm * kAUPerKilometre;

TCartesian At(double latitudeDegrees, double longitudeEastDegrees) {
  return TCartesian(TPolar(longitudeEastDegrees * kRadiansPerDegree, latitudeDegrees * kRadiansPerDegree, 1.0));
}

FeatureRecord Round(const std::string& name, double latitude, double longitude, double diameterKm,
                    const std::string& latitudeText, const std::string& longitudeText) {
  const double radiusDegrees = diameterKm / 2.0 / kMoonRadiusKm * kDegreesPerRadian;
  return {name, latitudeText, longitudeText, diameterKm, {CircleOutline(latitude, longitude, radiusDegrees, 24)}};
}

class SurfaceFeatureOutlinesTest : public testing::Test {
 protected:
  fs::path Features() const { return fData / "Surface Features"; }
  std::unique_ptr<TSurfaceFeatureOutlines> Moon() {
    auto outlines = std::make_unique<TSurfaceFeatureOutlines>();
    outlines->Init(LStr255("Moon"), kMoonRadiusAU);
    return outlines;
  }

  testsupport::ScratchFolder fData{"features"};
  testsupport::ScopedEnv fDataVariable{"CORVANTIS_DATA", fData.String()};
};

}  // namespace

TEST_F(SurfaceFeatureOutlinesTest, TypesWithRecordsOfTheirOwnNameAreIndexedInByteOrder) {
  WriteFeatureType(Features(), "Moon", "Mare", shapefile::kPolygon,
                   {Round("Mare Crisium", 17, 59.1, 556, "17N", "59.1E")});
  WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon,
                   {Round("Tycho", -43.31, -11.36, 85, "43.31S", "11.36W")});
  WriteFeatureType(Features(), "Moon", "Empty", shapefile::kPolygon, {});
  // A type folder whose shapefile is named otherwise, and a loose file, are no types.
  WriteFeatureType(Features(), "Moon", "Other", shapefile::kPolyline,
                   {{"Rima Hadley", "", "", 0, {{{3, 25}, {3.5, 26}}}}});
  fs::rename(Features() / "Moon" / "Other", Features() / "Moon" / "Rima");
  fData.Write("Surface Features/Moon/notes.txt", "not a type");

  const auto moon = Moon();
  const std::vector<LStr255> names = moon->GetEntityNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(Text(names[0]), "Crater");
  EXPECT_EQ(Text(names[1]), "Mare");
  // Indexed, not yet loaded.
  EXPECT_EQ(moon->GetEntity(LStr255("Crater")), nullptr);
  EXPECT_TRUE(moon->LoadNamedEntity(LStr255("Crater")));
  EXPECT_NE(moon->GetEntity(LStr255("Crater")), nullptr);
  EXPECT_FALSE(moon->LoadNamedEntity(LStr255("Rima")));

  // Another body, or none of that name, has no types.
  TSurfaceFeatureOutlines mars;
  mars.Init(LStr255("Mars"), kMoonRadiusAU);
  EXPECT_FALSE(mars.HasEntities());
  TSurfaceFeatureOutlines escape;
  escape.Init(LStr255(".."), kMoonRadiusAU);
  EXPECT_FALSE(escape.HasEntities());
}

TEST_F(SurfaceFeatureOutlinesTest, ARecordGivesNameSizeCentreAndPartsLargestFirst) {
  FeatureRecord noDiameter = Round("Copernicus", 9.62, -20.08, 96, "9.62N", "20.08W");
  noDiameter.diameterKm = 0.0;  // the size comes from the bounding box, the centre from the table
  FeatureRecord noCentre = Round("Plato", 51.62, -9.38, 101, "north-ish", "9.38W");
  WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon,
                   {Round("Tycho", -43.31, -11.36, 85, "43.31S", "11.36W"), noDiameter, noCentre,
                    Round("Clavius", -58.62, -14.73, 231, "-58.62", "-14.73")});
  const auto moon = Moon();
  TSurfaceFeatureEntity* craters = nullptr;
  ASSERT_TRUE(moon->LoadNamedEntity(LStr255("Crater")));
  craters = moon->GetEntity(LStr255("Crater"));
  ASSERT_NE(craters, nullptr);
  ASSERT_EQ(craters->fItems.size(), 4u);
  EXPECT_EQ(craters->fShapeType, shapefile::kPolygon);

  // Largest first: Clavius 231 km, Plato and Copernicus about 100 km each from their boxes
  // (the box's diagonal is longer than the circle's diameter), Tycho 85 km.
  EXPECT_EQ(Text(craters->fItems.front().fName), "Clavius");
  EXPECT_EQ(Text(craters->fItems.back().fName), "Tycho");
  for (std::size_t i = 1; i < craters->fItems.size(); ++i)
    EXPECT_GE(craters->fItems[i - 1].fDiameter, craters->fItems[i].fDiameter);

  const TSurfaceFeatureItem* tycho = moon->GetItem(LStr255("Crater"), LStr255("Tycho"));
  ASSERT_NE(tycho, nullptr);
  EXPECT_NEAR(tycho->fDiameter, 85.0 / kMoonRadiusKm, 1e-9);
  EXPECT_EQ(Text(tycho->fTypeName), "Crater");
  EXPECT_EQ(tycho->fEntity, craters);
  // "43.31S" and "11.36W": south and west of the meridian, longitudes counted eastward.
  testsupport::ExpectDirectionNear(tycho->fCentre, At(-43.31, -11.36), Degrees(1e-6));
  ASSERT_EQ(tycho->fParts.size(), 1u);
  ASSERT_EQ(tycho->fParts[0].size(), 25u);
  for (const TCartesian& vertex : tycho->fParts[0]) {
    EXPECT_NEAR(vertex.GetLength(), 1.0, 1e-12);
    EXPECT_NEAR(TCartesian::AngleBetweenPoints2(vertex, tycho->fCentre), 42.5 / kMoonRadiusKm, 1e-6);
  }

  // Plain numbers are north and east.
  const TSurfaceFeatureItem* clavius = moon->GetItem(LStr255("Crater"), LStr255("Clavius"));
  ASSERT_NE(clavius, nullptr);
  testsupport::ExpectDirectionNear(clavius->fCentre, At(-58.62, -14.73), Degrees(1e-6));

  // Diameter 0: the box's diagonal; the centre still the table's.
  const TSurfaceFeatureItem* copernicus = moon->GetItem(LStr255("Crater"), LStr255("Copernicus"));
  ASSERT_NE(copernicus, nullptr);
  EXPECT_GT(copernicus->fDiameter, 96.0 / kMoonRadiusKm);
  EXPECT_LT(copernicus->fDiameter, 1.5 * 96.0 / kMoonRadiusKm);
  testsupport::ExpectDirectionNear(copernicus->fCentre, At(9.62, -20.08), Degrees(1e-6));

  // A latitude that does not parse: the centre of the box, the size of the table.
  const TSurfaceFeatureItem* plato = moon->GetItem(LStr255("Crater"), LStr255("Plato"));
  ASSERT_NE(plato, nullptr);
  EXPECT_NEAR(plato->fDiameter, 101.0 / kMoonRadiusKm, 1e-9);
  testsupport::ExpectDirectionNear(plato->fCentre, At(51.62, -9.38), Degrees(0.1));

  EXPECT_EQ(moon->GetItem(LStr255("Crater"), LStr255("tycho")), nullptr);  // names match byte for byte
  EXPECT_EQ(moon->GetItem(LStr255("Mare"), LStr255("Tycho")), nullptr);
}

TEST_F(SurfaceFeatureOutlinesTest, WithoutTableFieldsNamesAreRecordNumbersAndPlacesComeFromBoxes) {
  WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon,
                   {Round("", 0, 0, 100, "", ""), Round("", 0, 90, 200, "", "")}, {false, false});
  const auto moon = Moon();
  ASSERT_TRUE(moon->LoadNamedEntity(LStr255("Crater")));
  const TSurfaceFeatureItem* first = moon->GetItem(LStr255("Crater"), LStr255("1"));
  const TSurfaceFeatureItem* second = moon->GetItem(LStr255("Crater"), LStr255("2"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  testsupport::ExpectDirectionNear(first->fCentre, At(0, 0), Degrees(1e-6));
  testsupport::ExpectDirectionNear(second->fCentre, At(0, 90), Degrees(1e-6));
  // The box's diagonal of a circle on the equator: sqrt(2) times its diameter, nearly.
  EXPECT_NEAR(second->fDiameter, std::sqrt(2.0) * 200.0 / kMoonRadiusKm, 0.01 * 200.0 / kMoonRadiusKm);
  EXPECT_EQ(&moon->GetEntity(LStr255("Crater"))->fItems.front(), second);
}

TEST_F(SurfaceFeatureOutlinesTest, NamesakesGiveTheLargerAndPointsHaveNoSize) {
  WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon,
                   {Round("Twin", 10, 10, 20, "10N", "10E"), Round("Twin", 30, 30, 60, "30N", "30E")});
  WriteFeatureType(Features(), "Moon", "Landing site name", shapefile::kPoint,
                   {{"Statio Tranquillitatis", "0.67N", "23.47E", 0, {{{23.47, 0.67}}}}});
  const auto moon = Moon();
  const TSurfaceFeatureItem* twin = moon->GetItem(LStr255("Crater"), LStr255("Twin"));
  ASSERT_NE(twin, nullptr);
  EXPECT_NEAR(twin->fDiameter, 60.0 / kMoonRadiusKm, 1e-9);

  const TSurfaceFeatureItem* site = moon->GetItem(LStr255("Landing site name"), LStr255("Statio Tranquillitatis"));
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->fDiameter, 0.0);
  EXPECT_EQ(site->fCentre.GetLength(), 0.0);
  ASSERT_EQ(site->fParts.size(), 1u);
  ASSERT_EQ(site->fParts[0].size(), 1u);
  testsupport::ExpectDirectionNear(site->fParts[0][0], At(0.67, 23.47), Degrees(1e-9));
}

TEST_F(SurfaceFeatureOutlinesTest, PartsOfARecordStayApart) {
  FeatureRecord islands{"Insulae", "0N", "0E", 50, {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{5, 5}, {6, 5}, {6, 6}, {5, 5}}}};
  WriteFeatureType(Features(), "Moon", "Insula", shapefile::kPolygon, {islands});
  const auto moon = Moon();
  const TSurfaceFeatureItem* item = moon->GetItem(LStr255("Insula"), LStr255("Insulae"));
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->fParts.size(), 2u);
  EXPECT_EQ(item->fParts[0].size(), 4u);
  EXPECT_EQ(item->fParts[1].size(), 4u);
  testsupport::ExpectDirectionNear(item->fParts[1][0], At(5, 5), Degrees(1e-9));
}

// Outside input: shapefiles cut short, tables shorter than their shapes, an index that
// claims more records than the shape file holds. What can be read is read; nothing else.
TEST_F(SurfaceFeatureOutlinesTest, DamagedFilesGiveWhatTheyHold) {
  std::vector<FeatureRecord> records;
  for (int i = 0; i < 6; ++i)
    records.push_back(Round("Crater " + std::to_string(i), 5.0 * i, 5.0 * i, 10.0 + i, "0N", "0E"));
  const std::string path = WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon, records);

  // The shape file cut in the middle of its fourth record.
  const std::string shp = testsupport::ReadFileBytes(path + ".shp");
  const std::size_t recordBytes = (shp.size() - 100) / 6;
  testsupport::WriteFileBytes(path + ".shp", shp.substr(0, 100 + 3 * recordBytes + recordBytes / 2));
  // The table cut after two records.
  const std::string dbf = testsupport::ReadFileBytes(path + ".dbf");
  const std::size_t header = std::size_t(static_cast<unsigned char>(dbf[8])) | std::size_t(static_cast<unsigned char>(dbf[9])) << 8;
  const std::size_t rowBytes = std::size_t(static_cast<unsigned char>(dbf[10])) | std::size_t(static_cast<unsigned char>(dbf[11])) << 8;
  testsupport::WriteFileBytes(path + ".dbf", dbf.substr(0, header + 2 * rowBytes));
  // An index whose length claims far more records than there are.
  std::string shx = testsupport::ReadFileBytes(path + ".shx");
  shx += std::string(8 * 100000, '\x7f');
  testsupport::WriteFileBytes(path + ".shx", shx);

  const auto moon = Moon();
  moon->LoadNamedEntity(LStr255("Crater"));
  TSurfaceFeatureEntity* craters = moon->GetEntity(LStr255("Crater"));
  ASSERT_NE(craters, nullptr);
  EXPECT_TRUE(craters->fLoaded);
  EXPECT_LE(craters->fItems.size(), 3u);
  EXPECT_GE(craters->fItems.size(), 2u);
  for (const TSurfaceFeatureItem& item : craters->fItems) EXPECT_FALSE(item.fParts.empty());
}

// An index whose header claims a quarter of a billion records is not believed: the type is
// not listed (shapelib would size its tables from the claim before reading a byte).
TEST_F(SurfaceFeatureOutlinesTest, AnIndexClaimingMoreThanItHoldsIsNotRead) {
  const std::string path = WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon,
                                            {Round("Tycho", -43.31, -11.36, 85, "43.31S", "11.36W")});
  WriteFeatureType(Features(), "Moon", "Mare", shapefile::kPolygon,
                   {Round("Mare Crisium", 17, 59.1, 556, "17N", "59.1E")});
  std::string shx = testsupport::ReadFileBytes(path + ".shx");
  const unsigned long words = 250000000ul * 4 + 50;
  for (int k = 0; k < 4; ++k) shx[std::size_t(24 + k)] = char((words >> (24 - 8 * k)) & 0xFF);
  testsupport::WriteFileBytes(path + ".shx", shx);
  const auto moon = Moon();
  const std::vector<LStr255> names = moon->GetEntityNames();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(Text(names[0]), "Mare");
}

TEST_F(SurfaceFeatureOutlinesTest, AnEntityWhoseFilesCannotBeReadIsLoadedOnceWithNothing) {
  const std::string path = WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon,
                                            {Round("Tycho", -43.31, -11.36, 85, "43.31S", "11.36W")});
  const auto moon = Moon();
  fs::remove(path + ".dbf");
  EXPECT_FALSE(moon->LoadNamedEntity(LStr255("Crater")));
  EXPECT_EQ(moon->GetEntity(LStr255("Crater")), nullptr);
  EXPECT_EQ(moon->GetItem(LStr255("Crater"), LStr255("Tycho")), nullptr);
  EXPECT_EQ(moon->GetEntityNames().size(), 1u);
}

// Other editions load a type the first time it is asked for; dome editions load every type
// when the body description is made.
TEST_F(SurfaceFeatureOutlinesTest, DomeEditionsLoadEveryTypeAtOnce) {
  WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon,
                   {Round("Tycho", -43.31, -11.36, 85, "43.31S", "11.36W")});
  struct Dome : TProduct {
    bool GetIsADomeProduct() const override { return true; }
  };
  for (bool dome : {false, true}) {
    if (dome) TProduct::SetProduct(new Dome);
    const auto moon = Moon();
    EXPECT_EQ(moon->GetEntity(LStr255("Crater")) != nullptr, dome);
    if (dome) TProduct::SetProduct(nullptr);
  }
}

// The body descriptions make their outlines through the planet services, whose default
// reads the data folder.
TEST_F(SurfaceFeatureOutlinesTest, TheDefaultServicesMakeOutlinesThatReadTheDataFolder) {
  WriteFeatureType(Features(), "Moon", "Crater", shapefile::kPolygon,
                   {Round("Tycho", -43.31, -11.36, 85, "43.31S", "11.36W")});
  std::unique_ptr<TSurfaceFeatureOutlines> outlines(TPlanetServices::Get().NewSurfaceFeatureOutlines());
  ASSERT_NE(outlines, nullptr);
  outlines->Init(LStr255("Moon"), kMoonRadiusAU);
  EXPECT_NE(outlines->GetItem(LStr255("Crater"), LStr255("Tycho")), nullptr);
}

// The data folder's features, as the build makes them (tools/build_surface_features), read
// through the bodies' own outlines: each outline is centred where the published place of
// the feature lies, at the published size. Skipped when the data folder has not been built.
TEST(SurfaceFeatureOutlinesDataFolder, OutlinesAreCentredOnThePublishedPlaces) {
  const fs::path data = GetDataFolderPath();
  if (data.empty() || !fs::exists(data / "Surface Features" / "Moon"))
    GTEST_SKIP() << "the data folder's surface features are not built";
  // Published by the IAU/USGS Gazetteer of Planetary Nomenclature (latitude, longitude as
  // published east or west, diameter); mean radii of the IAU working group's report.
  struct Reference {
    const char* body;
    double radiusKm;
    const char* type;
    const char* feature;
    double latitude, longitudeEast, diameterKm;
  };
  const Reference references[] = {
      {"Moon", 1737.4, "Crater", "Tycho", -43.31, -11.36, 85.3},          // 43.31 S 11.36 W
      {"Moon", 1737.4, "Crater", "Copernicus", 9.62, -20.08, 96.1},       // 9.62 N 20.08 W
      {"Moon", 1737.4, "Mare", "Mare Crisium", 16.18, 59.1, 555.9},
      {"Mars", 3389.5, "Mons", "Olympus Mons", 18.65, 226.2, 610.1},
      {"Io", 1821.6, "Patera", "Loki Patera", 13.0, -308.8, 226.6},      // 308.8 W
  };
  for (const Reference& ref : references) {
    TSurfaceFeatureOutlines outlines;
    outlines.Init(LStr255(ref.body), ref.radiusKm * kAUPerKilometre);
    const TSurfaceFeatureItem* item = outlines.GetItem(LStr255(ref.type), LStr255(ref.feature));
    ASSERT_NE(item, nullptr) << ref.body << " " << ref.feature;
    const TCartesian published = At(ref.latitude, ref.longitudeEast);
    EXPECT_LT(InDegrees(TCartesian::AngleBetweenPoints2(item->fCentre, published)), 0.5) << ref.feature;
    EXPECT_NEAR(item->fDiameter * ref.radiusKm, ref.diameterKm, 0.05 * ref.diameterKm) << ref.feature;
    // The outline goes round the centre at half the size.
    ASSERT_EQ(item->fParts.size(), 1u);
    for (const TCartesian& vertex : item->fParts[0])
      EXPECT_NEAR(TCartesian::AngleBetweenPoints2(vertex, published) * ref.radiusKm, ref.diameterKm / 2,
                  0.05 * ref.diameterKm)
          << ref.feature;
  }
}
