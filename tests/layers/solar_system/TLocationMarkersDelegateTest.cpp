// The marked places of bodies: every body of a situation carries its delegate while the
// planets handler lives; the marks of the Earth and of Mars go through the situation's
// value list (a document) and come back, as the same places of the bodies' lists, on the
// bodies of another situation; a mark whose place is no longer listed is dropped; and the
// total reset empties every body's marks.

#include "foundation/strings/LStringBytes.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanetsInASituationFixture.h"
#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/PlanetIDs.h"

namespace {

using testsupport::kMarsID;

class LocationMarkers : public PlanetsInASituation {
 protected:
  // Places of the body's list, read from lines as its file holds them.
  static void List(PlanetID id, TSituation& situation, const std::string& lines) {
    TCityList* cities = situation.FindPlanet(id)->GetStaticPlanet()->GetCityList();
    cities->LoadIfNeeded();
    LHandleStream stream;
    stream.WriteBlock(lines.data(), SInt32(lines.size()));
    stream.SetMarker(0, streamFrom_Start);
    cities->AddCityEntriesFromStream(stream, false);
  }
  static TCityItem* Place(TSituation& situation, PlanetID id, const char* name) {
    TCityList* cities = situation.FindPlanet(id)->GetStaticPlanet()->GetCityList();
    TCityItem key;
    key.fName = name;
    for (const char* country : {"France", "Japan", "Crater", "Mons"}) {
      key.fCountry = country;
      if (TCityItem* found = cities->GetMatchingCityFromList(key, false)) return found;
    }
    return nullptr;
  }
  static std::vector<std::string> Names(TSituation& situation, PlanetID id) {
    std::vector<std::string> out;
    TLocationMarkersDelegate* marks = TLocationMarkersDelegate::Of(situation.FindPlanet(id));
    if (marks != nullptr && marks->GetItems() != nullptr)
      for (const TCityItem* city : *marks->GetItems()) out.push_back(city->fName);
    return out;
  }
};

TEST_F(LocationMarkers, TheMarksOfTheFamilyGoThroughADocumentAndComeBackAsTheListedPlaces) {
  TSituation first;
  for (PlanetID id : {kSunID, kEarthID, kMoonID, kMarsID})
    ASSERT_NE(TLocationMarkersDelegate::Of(first.FindPlanet(id)), nullptr) << id;
  List(kEarthID, first, "Paris\tFrance\t48.8566\t2.3522\t1\nTokyo\tJapan\t35.6762\t139.6503\t9\n");
  List(kMarsID, first, "Gale\tCrater\t-5.4\t137.8\nOlympus\tMons\t18.65\t226.2\n");
  TLocationMarkersDelegate* earth = TLocationMarkersDelegate::Of(first.FindPlanet(kEarthID));
  TLocationMarkersDelegate* mars = TLocationMarkersDelegate::Of(first.FindPlanet(kMarsID));
  ASSERT_NE(Place(first, kEarthID, "Paris"), nullptr);
  earth->AddItem(Place(first, kEarthID, "Paris"), false);
  earth->AddItem(Place(first, kEarthID, "Tokyo"), false);
  mars->AddItem(Place(first, kMarsID, "Gale"), false);

  TValueList document(1, 2);
  first.WriteToValueList(&document);
  LStr255 totals;
  ASSERT_TRUE(document.Get(earth->TotalsName(1), totals));
  EXPECT_EQ(totals, LStr255("Earth, 1, 2"));

  TSituation second;
  TLocationMarkersDelegate::Of(second.FindPlanet(kMarsID))->AddItem(Place(second, kMarsID, "Olympus"), false);
  second.ReadFromValueList(&document, true);
  // The items come back from the last entry to the first, as the very places of the lists.
  EXPECT_EQ(Names(second, kEarthID), (std::vector<std::string>{"Tokyo", "Paris"}));
  EXPECT_EQ(Names(second, kMarsID), (std::vector<std::string>{"Gale"})) << "the old mark went with the reset";
  EXPECT_EQ(TLocationMarkersDelegate::Of(second.FindPlanet(kEarthID))->GetItems()->back(),
            Place(first, kEarthID, "Paris"));

  // A place moved in the document is no place of the list: that mark alone is dropped.
  LStr255 item;
  LStr255 name;
  TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, 1, 3, name, 1, 1);
  ASSERT_TRUE(document.Get(name, item));
  std::string text = ToStdString(item);
  const std::size_t digit = text.find("0.", text.find(", ", text.find(", ") + 2));
  ASSERT_NE(digit, std::string::npos) << text;
  text[digit + 2] = text[digit + 2] == '9' ? '1' : '9';
  document.Set(name, LStr255(text.c_str()), 0);
  TSituation third;
  third.ReadFromValueList(&document, true);
  EXPECT_EQ(Names(third, kEarthID), (std::vector<std::string>{"Tokyo"}));

  // The total reset empties every body's marks.
  third.DoTotalReset(0.0);
  EXPECT_TRUE(Names(third, kEarthID).empty());
  EXPECT_TRUE(Names(third, kMarsID).empty());
}

// A document keeps at most 200 marks of a body: with 201 marked, the totals say 200 and the
// 201st has no entry.
TEST_F(LocationMarkers, MoreThanTwoHundredMarksAreWrittenAsTwoHundred) {
  TSituation situation;
  std::string lines;
  for (int k = 0; k < 201; ++k)
    lines += "Crater " + std::to_string(k) + "\tCrater\t" + std::to_string(-60.0 + 0.5 * k) + "\t10.0\n";
  List(kMarsID, situation, lines);
  TLocationMarkersDelegate* mars = TLocationMarkersDelegate::Of(situation.FindPlanet(kMarsID));
  for (int k = 0; k < 201; ++k) mars->AddItem(Place(situation, kMarsID, ("Crater " + std::to_string(k)).c_str()), false);
  ASSERT_EQ(mars->NumberOfItems(), 201);
  TValueList document(1, 2);
  situation.WriteToValueList(&document);
  LStr255 totals;
  ASSERT_TRUE(document.Get(mars->TotalsName(1), totals));
  EXPECT_EQ(totals, LStr255("Mars, 1, 200"));
  LStr255 name, item;
  EXPECT_TRUE(document.Get(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, 1, 3, name, 1, 200), item));
  EXPECT_FALSE(document.Get(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, 1, 3, name, 1, 201), item));
}

}  // namespace
