// The outlines of deep-sky objects: read from a value list by number, matched to records by
// name, their largest diameter; and the outline file of a catalogue in its data folder.

#include "foundation/geometry/MathUtilities.h"
#include "layers/deep_sky/custom/TObjectOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "tests/layers/deep_sky/DeepSkyFixture.h"

namespace outlinetest {

void Name(TValueList& list, long i, const char* name) { list.Set(TObjectOutline::NameKey(i), LStr255(name), false); }
void Point(TValueList& list, long i, long j, double ra, double dec) {
  TCartesian(ra, dec, 1.0).WriteToValueList(&list, TObjectOutline::PointKey(i, j));
}

TEST(TObjectOutline, KeysNumberThePointsWithFourDigitsBelowAThousand) {
  EXPECT_EQ(ToStdString(TObjectOutline::NameKey(3)), "3_Name");
  EXPECT_EQ(ToStdString(TObjectOutline::PointKey(3, 12)), "3_Point0012");
  EXPECT_EQ(ToStdString(TObjectOutline::PointKey(3, 1234)), "3_Point1234");
}

TEST(TObjectOutlinesCache, ReadingStopsAtTheFirstGapAndDropsOutlinesOfFewerThanThreePoints) {
  TValueList list(false, 2);
  // 1: four points, the fifth key given only two numbers; 2: two points; 3: three points,
  // a gap after the second... of point numbers; 5: after the gap at 4, never read.
  Name(list, 1, "NGC 1976");
  for (long j = 1; j <= 4; ++j) Point(list, 1, j, 83.8 + 0.1 * j, -5.4);
  list.Set(TObjectOutline::PointKey(1, 5), LStr255("83.0, -5.0"), false);
  Point(list, 1, 6, 84.0, -5.0);
  Name(list, 2, "NGC 1977");
  Point(list, 2, 1, 83.9, -4.8);
  Point(list, 2, 2, 83.8, -4.8);
  Name(list, 3, "NGC 1976");
  for (long j : {1, 2, 3, 5}) Point(list, 3, j, 80 + j, 1);
  Name(list, 5, "NGC 2024");
  for (long j = 1; j <= 3; ++j) Point(list, 5, j, 85 + j, -2);

  TObjectOutlinesCache cache;
  cache.ReadFromValueList(&list);
  ASSERT_EQ(cache.CountOutlines(), 2);
  EXPECT_EQ(ToStdString(cache.GetOutline(0)->GetName()), "NGC 1976");
  EXPECT_EQ(cache.GetOutline(0)->GetPoints().size(), 4u);
  EXPECT_NEAR(cache.GetOutline(0)->GetPoints()[0].phi, 83.9 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(cache.GetOutline(0)->GetPoints()[0].theta, -5.4 * kRadiansPerDegree, 1e-12);
  EXPECT_EQ(cache.GetOutline(1)->GetPoints().size(), 3u);  // outline 3: points 1 to 3
}

TEST(TObjectOutline, TheLargestDiameterOnlyGrows) {
  TValueList list(false, 2);
  Name(list, 1, "X");
  Point(list, 1, 1, 10.0, 0.0);
  Point(list, 1, 2, 11.0, 0.0);
  Point(list, 1, 3, 10.5, 1.0);
  TObjectOutline outline;
  outline.ReadFromValueList(&list, 1);
  TCartesian centre(TPolar(10.5 * kRadiansPerDegree, 0.0, 1.0));
  const double first = outline.CalculateAndSetLargestDiameter(&centre);
  EXPECT_NEAR(first, 2.0 * kRadiansPerDegree, 1e-9);  // twice the degree to the top point
  EXPECT_EQ(outline.CalculateAndSetLargestDiameter(&centre), first);
  TCartesian far(TPolar(30.0 * kRadiansPerDegree, 0.0, 1.0));
  EXPECT_NEAR(outline.CalculateAndSetLargestDiameter(&far), 40.0 * kRadiansPerDegree, 1e-6);
  EXPECT_NEAR(outline.CalculateAndSetLargestDiameter(&centre), 40.0 * kRadiansPerDegree, 1e-6);
}

// A catalogue's outline file in its data folder: the first outline of a name is the
// record's, whatever record object carries it; a damaged file leaves no outlines.
TEST(TObjectOutlinesCache, TheCatalogueFindsTheFirstOutlineOfARecordsNameAndNoneForOthers) {
  deep_sky_test::DataFolder data;
  data.Convert(deep_sky_test::SmallCatalogue());
  TValueList list(false, 2);
  Name(list, 1, "NGC 1976");
  for (long j = 1; j <= 3; ++j) Point(list, 1, j, 83.8 + 0.1 * j, -5.4);
  Name(list, 2, "NGC 1976");
  for (long j = 1; j <= 5; ++j) Point(list, 2, j, 83.8 + 0.1 * j, -5.0);
  list.WriteToFile(LFile(data.Path("Deep Sky Test Outlines.txt")));
  data.Load();
  TCustomLH* handler = data.FirstCustomHandler();
  ASSERT_NE(handler, nullptr);
  TCustomDI* di = handler->GetDataInterface();
  TObjectOutlinesCache* cache = di->GetOutlinesCache();
  ASSERT_NE(cache, nullptr);
  ASSERT_EQ(cache->CountOutlines(), 2);

  // Records without text go by their designation: "NGC 1976", "NGC 224".
  auto record = [](SInt32 number) {
    TCustomObject object;
    object.SetCatalogNumber(number);
    object.SetCatalogIndex(0);
    object.SetTextOffset(TCustomObject::kNoText);
    return object;
  };
  const TCustomObject orion = record(1976), andromeda = record(224);
  EXPECT_EQ(cache->GetOutlineForObject(&orion, di), cache->GetOutline(0));
  // The same place in memory holding another record later: that record's own answer.
  TCustomObject place = orion;
  EXPECT_EQ(cache->GetOutlineForObject(&place, di), cache->GetOutline(0));
  place = andromeda;
  EXPECT_EQ(cache->GetOutlineForObject(&place, di), nullptr);
}

TEST(TObjectOutlinesCache, ADamagedOutlineFileLeavesTheCatalogueWithoutOutlines) {
  deep_sky_test::DataFolder data;
  data.Convert(deep_sky_test::SmallCatalogue());
  std::ofstream(data.Path("Deep Sky Test Outlines.txt")) << "<CorvantisValueList><Entry name=\"1_Name\" value=\"NGC";
  data.Load();
  TCustomLH* handler = data.FirstCustomHandler();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->GetDataInterface()->GetOutlinesCache(), nullptr);
}

}  // namespace outlinetest
