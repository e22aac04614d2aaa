// The lists of extra items of the bodies of a situation (the Sun, the Earth and its Moon,
// Mars), with a kind of numbered markers: each change is told to the situation's listeners
// once, the lists of the whole family go through a value list and come back on the bodies
// of another situation, remove-all entries clear a body or a whole branch, and malformed
// totals entries are passed over.

#include "layers/solar_system/TExtraPlanetDataDelegate.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "PlanetsInASituationFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/system/LListener.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/PlanetIDs.h"

namespace {

using testsupport::kMarsID;
constexpr SInt32 kChangeMessage = 10650;

struct Marker {
  int number;
};
std::array<Marker, 8> gMarkers{{{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}}};

// Numbered markers: an item entry holds the marker's number.
class MarkerDelegate : public TExtraPlanetDataDelegate<Marker> {
 public:
  explicit MarkerDelegate(TDynamicPlanet* owner)
      : TExtraPlanetDataDelegate<Marker>(owner, Kind{kChangeMessage, 10107, 56, 1, 2}) {
    if (owner != nullptr) sOf[owner] = this;
  }
  ~MarkerDelegate() override {
    if (fOwner != nullptr) sOf.erase(fOwner);
  }

  Marker* ReadItemFromValueList(const TValueList* list, long body, long item) const override {
    SInt32 number = 0;
    if (!list->GetInt32(ItemName(body, item), number)) return nullptr;
    for (Marker& m : gMarkers)
      if (m.number == number) return &m;
    return nullptr;
  }
  void WriteItemToValueList(TValueList* list, long body, long item, const Marker* value, long) const override {
    list->SetInt32(ItemName(body, item), value->number, 0);
  }
  long WriteItemTotalsToValueList(TValueList* list, long body) const override {
    list->Set(TotalsName(body), TotalsValue(NumberOfItems()), 0);
    return NumberOfItems();
  }
  TExtraPlanetDataDelegate<Marker>* GetDataDelegate(TDynamicPlanet* body) const override {
    if (body == nullptr) return nullptr;
    auto found = sOf.find(body);
    return found != sOf.end() ? found->second : nullptr;
  }
  static LStr255 ItemName(long body, long item) {
    LStr255 name;
    return TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, 1, 3, name, body, item);
  }
  std::vector<int> Numbers() const {
    std::vector<int> out;
    if (GetItems() != nullptr)
      for (const Marker* m : *GetItems()) out.push_back(m->number);
    return out;
  }

  static std::map<TDynamicPlanet*, MarkerDelegate*> sOf;
};
std::map<TDynamicPlanet*, MarkerDelegate*> MarkerDelegate::sOf;

class Counter : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == kChangeMessage) ++fCount;
  }
  int fCount = 0;
};

// A situation whose four bodies each carry a marker delegate.
struct MarkedSituation {
  MarkedSituation() {
    situation.AddListener(&changes);
    for (PlanetID id : {kSunID, kEarthID, kMoonID, kMarsID})
      delegates[id] = std::make_unique<MarkerDelegate>(situation.FindPlanet(id));
  }
  MarkerDelegate& Of(PlanetID id) { return *delegates.at(id); }
  TSituation situation;
  Counter changes;
  std::map<PlanetID, std::unique_ptr<MarkerDelegate>> delegates;
};

class ExtraPlanetData : public PlanetsInASituation {};

TEST_F(ExtraPlanetData, EachChangeIsToldOnceAndNonChangesNotAtAll) {
  MarkedSituation s;
  MarkerDelegate& earth = s.Of(kEarthID);
  EXPECT_FALSE(earth.RemoveAllItems(false)) << "a list never made";
  EXPECT_FALSE(earth.AddItem(nullptr, false));
  EXPECT_EQ(s.changes.fCount, 0);
  EXPECT_FALSE(earth.AddItem(&gMarkers[0], false)) << "AddItem answers false whatever it did";
  EXPECT_FALSE(earth.AddItem(&gMarkers[0], false));
  EXPECT_EQ(s.changes.fCount, 1) << "a duplicate changes nothing";
  earth.AddItem(&gMarkers[1], false);
  EXPECT_EQ(earth.Numbers(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(earth.RemoveItem(&gMarkers[5], false));
  EXPECT_TRUE(earth.RemoveItem(&gMarkers[0], false));
  EXPECT_EQ(s.changes.fCount, 3);
  EXPECT_TRUE(earth.RemoveAllItems(false));
  EXPECT_FALSE(earth.RemoveAllItems(false)) << "already empty";
  EXPECT_EQ(s.changes.fCount, 4);
}

TEST_F(ExtraPlanetData, TheWholeFamilysListsGoThroughAValueList) {
  TValueList list(1, 2);
  {
    MarkedSituation s;
    s.Of(kEarthID).AddItem(&gMarkers[0], false);
    s.Of(kEarthID).AddItem(&gMarkers[1], false);
    s.Of(kMoonID).AddItem(&gMarkers[2], false);
    s.Of(kMarsID).AddItem(&gMarkers[3], false);
    s.Of(kMarsID).AddItem(&gMarkers[4], false);
    s.Of(kMarsID).AddItem(&gMarkers[5], false);
    long body = 1;
    s.Of(kSunID).WriteToValueList(&list, body);
    // Bodies in pre-order, only those with items numbered: the Earth, its Moon, Mars. All
    // three are kept: documents lose no body's list.
    EXPECT_EQ(body, 4);
  }
  LStr255 totals;
  ASSERT_TRUE(list.Get(MarkerDelegate(nullptr).TotalsName(3), totals));
  EXPECT_EQ(totals, LStr255("Mars, 1, 3"));

  MarkedSituation other;
  other.Of(kMarsID).AddItem(&gMarkers[7], false);  // gone when the whole situation is replaced
  other.changes.fCount = 0;
  TExtraPlanetDataDelegate<Marker>::ReadFamilyFromValueList(&other.Of(kSunID), &list, true);
  // Each body's items come back from the last entry to the first, each one told.
  EXPECT_EQ(other.Of(kEarthID).Numbers(), (std::vector<int>{2, 1}));
  EXPECT_EQ(other.Of(kMoonID).Numbers(), (std::vector<int>{3}));
  EXPECT_EQ(other.Of(kMarsID).Numbers(), (std::vector<int>{6, 5, 4}));
  EXPECT_TRUE(other.Of(kSunID).Numbers().empty());
  EXPECT_EQ(other.changes.fCount, 1 + 6) << "one for Mars's list emptied, one per item added";
}

TEST_F(ExtraPlanetData, RemoveAllEntriesClearABodyOrItsWholeBranch) {
  MarkedSituation s;
  s.Of(kEarthID).AddItem(&gMarkers[0], false);
  s.Of(kMoonID).AddItem(&gMarkers[1], false);
  s.Of(kMarsID).AddItem(&gMarkers[2], false);

  // "No" on the Earth clears the Earth alone and goes on to its Moon, which has no entry.
  TValueList no(1, 2);
  s.Of(kEarthID).WriteRemoveAllToValueList(&no, false);
  s.Of(kSunID).ReadRemoveAllFromValueList(&no);
  EXPECT_TRUE(s.Of(kEarthID).Numbers().empty());
  EXPECT_EQ(s.Of(kMoonID).Numbers(), (std::vector<int>{2}));
  EXPECT_EQ(s.Of(kMarsID).Numbers(), (std::vector<int>{3}));

  // "Yes" on the Earth clears it and every descendant.
  s.Of(kEarthID).AddItem(&gMarkers[0], false);
  TValueList yes(1, 2);
  s.Of(kEarthID).WriteRemoveAllToValueList(&yes, true);
  s.Of(kSunID).ReadRemoveAllFromValueList(&yes);
  EXPECT_TRUE(s.Of(kEarthID).Numbers().empty());
  EXPECT_TRUE(s.Of(kMoonID).Numbers().empty());
  EXPECT_EQ(s.Of(kMarsID).Numbers(), (std::vector<int>{3}));
}

TEST_F(ExtraPlanetData, MalformedTotalsEntriesArePassedOver) {
  MarkedSituation s;
  TValueList list(1, 2);
  const MarkerDelegate names(nullptr);
  // 1: no type; 2: a count far past the entries the list holds, and none of them there; 3: a
  // body nobody has; 4: Mars, whose entries 2 and 1 hold an unknown marker and marker 5.
  list.Set(names.TotalsName(1), LStr255("Earth, 3"), 0);
  list.Set(names.TotalsName(2), LStr255("Earth, 1, 100000"), 0);
  list.Set(names.TotalsName(3), LStr255("Vulcan, 1, 1"), 0);
  list.Set(names.TotalsName(4), LStr255("Mars, 1, 2"), 0);
  list.SetInt32(MarkerDelegate::ItemName(4, 1), 5, 0);
  list.SetInt32(MarkerDelegate::ItemName(4, 2), 99, 0);
  TExtraPlanetDataDelegate<Marker>::ReadFamilyFromValueList(&s.Of(kSunID), &list, false);
  EXPECT_TRUE(s.Of(kEarthID).Numbers().empty());
  EXPECT_EQ(s.Of(kMarsID).Numbers(), (std::vector<int>{5}));
}

// A document's count is outside input: one far past the entries present reads the entries
// there are, and no further.
TEST_F(ExtraPlanetData, ACountPastTheEntriesPresentReadsTheEntriesThereAre) {
  MarkedSituation s;
  TValueList list(1, 2);
  const MarkerDelegate names(nullptr);
  list.Set(names.TotalsName(1), LStr255("Mars, 1, 2000000000"), 0);
  for (long item = 1; item <= 3; ++item) list.SetInt32(MarkerDelegate::ItemName(1, item), SInt32(item + 1), 0);
  TExtraPlanetDataDelegate<Marker>::ReadFamilyFromValueList(&s.Of(kSunID), &list, false);
  // Read from the last entry down, as a document's entries are.
  EXPECT_EQ(s.Of(kMarsID).Numbers(), (std::vector<int>{4, 3, 2}));
}

}  // namespace
