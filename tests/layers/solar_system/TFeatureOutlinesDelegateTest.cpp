// The switched-on surface-feature outlines of bodies: every body of a situation carries its
// delegate while the planets handler lives; the outlines of the Moon and of Mars go through
// the situation's value list (a document) and come back as the very features of the bodies'
// descriptions on the bodies of another situation; a feature that is no longer there is
// dropped; a remove-all entry and the total reset empty them.

#include "layers/solar_system/TFeatureOutlinesDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanetsInASituationFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "document/TSituation.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/ShapeFile.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/SurfaceFeatureFiles.h"
#include "tests/support/Text.h"

namespace {

using testsupport::kMarsID;

class FeatureOutlines : public PlanetsInASituation {
 protected:
  // The bodies index their features when they are read: the files come first.
  void SetUp() override {
    using testsupport::CircleOutline;
    const auto features = fScratch.Path() / "Surface Features";
    std::vector<testsupport::FeatureRecord> craters;
    for (int i = 0; i < 205; ++i)
      craters.push_back({"Crater " + std::to_string(i), "0N", "0E", 1.0 + i, {CircleOutline(0, 0, 1, 8)}});
    craters.push_back({"Tycho", "43.31S", "11.36W", 3000, {CircleOutline(-43.31, -11.36, 1.4, 24)}});
    craters.push_back({"Copernicus", "9.62N", "20.08W", 2000, {CircleOutline(9.62, -20.08, 1.6, 24)}});
    testsupport::WriteFeatureType(features, "Moon", "Crater", shapefile::kPolygon, craters);
    testsupport::WriteFeatureType(features, "Mars", "Mons", shapefile::kPolygon,
                                  {{"Olympus Mons", "18.65N", "226.2E", 600, {CircleOutline(18.65, 226.2, 5, 24)}}});
    PlanetsInASituation::SetUp();
  }

  static TSurfaceFeatureItem* Feature(TSituation& situation, PlanetID id, const char* type, const char* name) {
    TSurfaceFeatureOutlines* outlines = situation.FindPlanet(id)->GetStaticPlanet()->GetSurfaceFeatures();
    return outlines != nullptr ? outlines->GetItem(LStr255(type), LStr255(name)) : nullptr;
  }
  static TFeatureOutlinesDelegate* On(TSituation& situation, PlanetID id) {
    return TFeatureOutlinesDelegate::Of(situation.FindPlanet(id));
  }
  static std::vector<std::string> Names(TSituation& situation, PlanetID id) {
    std::vector<std::string> out;
    TFeatureOutlinesDelegate* outlines = On(situation, id);
    if (outlines != nullptr && outlines->GetItems() != nullptr)
      for (const TSurfaceFeatureItem* item : *outlines->GetItems()) out.push_back(Text(item->fName));
    return out;
  }
};

struct Counter : LListener {
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == TFeatureOutlinesDelegate::kChangeMessage) ++changes;
  }
  int changes = 0;
};

}  // namespace

TEST_F(FeatureOutlines, TheOutlinesOfTheFamilyGoThroughADocumentAndComeBackAsTheBodiesFeatures) {
  TSituation first;
  for (PlanetID id : {kSunID, kEarthID, kMoonID, kMarsID}) ASSERT_NE(On(first, id), nullptr) << id;
  TSurfaceFeatureItem* tycho = Feature(first, kMoonID, "Crater", "Tycho");
  ASSERT_NE(tycho, nullptr);
  Counter counter;
  first.AddListener(&counter);
  On(first, kMoonID)->AddItem(tycho, false);
  On(first, kMoonID)->AddItem(Feature(first, kMoonID, "Crater", "Copernicus"), false);
  On(first, kMoonID)->AddItem(tycho, false);  // already on: nothing
  On(first, kMarsID)->AddItem(Feature(first, kMarsID, "Mons", "Olympus Mons"), false);
  EXPECT_EQ(counter.changes, 3);

  TValueList document(1, 2);
  first.WriteToValueList(&document);
  LStr255 value;
  // The Moon comes before Mars in the tree (the Earth's child).
  ASSERT_TRUE(document.Get(On(first, kMoonID)->TotalsName(1), value));
  EXPECT_EQ(Text(value), "Moon, 3, 2");
  LStr255 name;
  ASSERT_TRUE(document.Get(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, 9, 11, name, 1, 1), value));
  EXPECT_EQ(Text(value), "Tycho, Crater");
  ASSERT_TRUE(document.Get(On(first, kMoonID)->TotalsName(2), value));
  EXPECT_EQ(Text(value), "Mars, 1, 1");

  TSituation second;
  On(second, kMarsID)->AddItem(Feature(second, kMarsID, "Mons", "Olympus Mons"), false);
  second.ReadFromValueList(&document, true);
  EXPECT_EQ(Names(second, kMoonID), (std::vector<std::string>{"Copernicus", "Tycho"}));
  EXPECT_EQ(Names(second, kMarsID), (std::vector<std::string>{"Olympus Mons"}));
  // The same features: the body description's, shared by both situations.
  EXPECT_EQ(On(second, kMoonID)->GetItems()->back(), tycho);

  // A feature the body no longer has is dropped; the others come back.
  TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, 9, 11, name, 1, 2);
  document.Set(name, LStr255("Copernicus, Mare"), 0);
  TSituation third;
  third.ReadFromValueList(&document, true);
  EXPECT_EQ(Names(third, kMoonID), (std::vector<std::string>{"Tycho"}));

  // A remove-all entry "No" on the Moon empties the Moon's outlines only.
  TValueList removal(1, 2);
  On(third, kMoonID)->WriteRemoveAllToValueList(&removal, false);
  On(third, kMarsID)->AddItem(Feature(third, kMarsID, "Mons", "Olympus Mons"), false);
  third.ReadFromValueList(&removal, false);
  EXPECT_TRUE(Names(third, kMoonID).empty());
  EXPECT_EQ(Names(third, kMarsID).size(), 1u);

  // The total reset empties every body's outlines.
  third.DoTotalReset(0.0);
  EXPECT_TRUE(Names(third, kMarsID).empty());
  first.RemoveListener(&counter);
}

TEST_F(FeatureOutlines, AtMostTwoHundredOutlinesOfABodyAreWritten) {
  TSituation situation;
  TSurfaceFeatureOutlines* outlines = situation.FindPlanet(kMoonID)->GetStaticPlanet()->GetSurfaceFeatures();
  ASSERT_TRUE(outlines->LoadNamedEntity(LStr255("Crater")));
  for (TSurfaceFeatureItem& item : outlines->GetEntity(LStr255("Crater"))->fItems)
    On(situation, kMoonID)->AddItem(&item, false);
  EXPECT_EQ(On(situation, kMoonID)->NumberOfItems(), 207);
  TValueList document(1, 2);
  situation.WriteToValueList(&document);
  LStr255 value, name;
  ASSERT_TRUE(document.Get(On(situation, kMoonID)->TotalsName(1), value));
  EXPECT_EQ(Text(value), "Moon, 3, 200");
  EXPECT_TRUE(document.Get(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, 9, 11, name, 1, 200), value));
  EXPECT_FALSE(document.Get(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, 9, 11, name, 1, 201), value));

  TSituation second;
  second.ReadFromValueList(&document, true);
  EXPECT_EQ(On(second, kMoonID)->NumberOfItems(), 200);
}
