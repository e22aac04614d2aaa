// The solar-weather list's tree: rows tied by row ID and parent ID, a child listed before
// its parent added once the parent is made on demand (the same tree as with the parent
// first), and entries that cannot be placed (a parent cycle, an entry its own parent, a
// parent nowhere, no ID) dropped without following them.

#include "internet/TSolarWeatherList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// The rows as the browser would hold them: each ID with its parent, in the order added.
class RecordedTree : public TSolarWeatherTree {
 public:
  bool HasRow(SInt32 id) const override { return fParents.count(id) != 0; }
  void AddRow(const TSolarWeatherEntry& entry) override {
    ASSERT_FALSE(HasRow(entry.fID)) << "row " << entry.fID << " added twice";
    if (entry.fParentID != 0) {
      ASSERT_TRUE(HasRow(entry.fParentID)) << "row " << entry.fID << " before its parent";
    }
    fParents[entry.fID] = entry.fParentID;
    fOrder.push_back(entry.fID);
    fNames[entry.fID] = ToStdString(entry.fName);
  }
  // Each row's path from the top, e.g. "1/101".
  std::map<SInt32, std::string> Paths() const {
    std::map<SInt32, std::string> paths;
    for (const auto& [id, parent] : fParents) {
      std::string path = std::to_string(id);
      for (SInt32 up = parent; up != 0; up = fParents.at(up)) path = std::to_string(up) + "/" + path;
      paths[id] = path;
    }
    return paths;
  }
  std::map<SInt32, SInt32> fParents;
  std::map<SInt32, std::string> fNames;
  std::vector<SInt32> fOrder;
};

struct Entry {
  long number;
  SInt32 id, parent;
  bool group;
};

std::unique_ptr<TValueList> ListOf(const std::vector<Entry>& entries) {
  auto list = std::make_unique<TValueList>(false, 2);
  list->SetKeepSorted(false);  // in the order written, as the list file is read
  for (const Entry& e : entries) {
    list->Set(TSolarWeatherList::Key(e.number, TSolarWeatherList::kNameKey), LStr255(("row " + std::to_string(e.id)).c_str()), false);
    list->SetBoolean(TSolarWeatherList::Key(e.number, TSolarWeatherList::kGroupKey), e.group, false);
    if (e.id != 0) list->SetInt32(TSolarWeatherList::Key(e.number, TSolarWeatherList::kIDKey), e.id, false);
    list->SetInt32(TSolarWeatherList::Key(e.number, TSolarWeatherList::kParentKey), e.parent, false);
  }
  return list;
}

RecordedTree Build(const std::vector<Entry>& entries) {
  auto list = ListOf(entries);
  RecordedTree tree;
  TSolarWeatherList(list.get()).BuildTree(tree);
  return tree;
}

TEST(SolarWeatherList, AChildListedBeforeItsParentGivesTheSameTreeAsTheParentFirst) {
  const std::vector<Entry> parentsFirst = {
      {1, 1, 0, true}, {2, 101, 1, false}, {3, 2, 1, true}, {4, 201, 2, false}, {5, 3, 0, true}, {6, 301, 3, false}};
  // The deepest image first, its group and the group's group after it, numbered apart.
  const std::vector<Entry> childrenFirst = {
      {9, 201, 2, false}, {2, 101, 1, false}, {6, 301, 3, false}, {7, 2, 1, true}, {150, 1, 0, true}, {0, 3, 0, true}};
  const RecordedTree a = Build(parentsFirst);
  const RecordedTree b = Build(childrenFirst);
  EXPECT_EQ(a.Paths(), b.Paths());
  EXPECT_EQ(b.Paths().at(201), "1/2/201");
  EXPECT_EQ(b.Paths().size(), 6u);
  // Made on demand: the image's chain of groups comes first.
  EXPECT_EQ(b.fOrder.front(), 1);
}

TEST(SolarWeatherList, EntriesInAParentCycleOrTheirOwnParentAreDroppedNotFollowed) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::map<SInt32, SInt32> rows;  // what remains: ID -> parent
  };
  const Case cases[] = {
      {"A -> B -> A", {{1, 10, 20, true}, {2, 20, 10, true}, {3, 30, 0, true}}, {{30, 0}}},
      {"its own parent", {{1, 10, 10, true}, {2, 11, 0, false}}, {{11, 0}}},
      {"a child of a cycle", {{1, 5, 10, false}, {2, 10, 20, true}, {3, 20, 10, true}}, {}},
      {"a longer cycle", {{1, 1, 3, true}, {2, 2, 1, true}, {3, 3, 2, true}, {4, 4, 0, true}}, {{4, 0}}},
      {"a parent nowhere", {{1, 7, 99, false}, {2, 8, 0, false}}, {{8, 0}}},
      {"no ID", {{1, 0, 0, false}, {2, 8, 0, false}}, {{8, 0}}},
      // A parent beyond the entries searched for parents is not found.
      {"a parent numbered past 200", {{1, 5, 6, false}, {201, 6, 0, true}}, {{6, 0}}},
      {"a second row of one ID", {{1, 5, 0, true}, {2, 5, 0, false}}, {{5, 0}}},
  };
  for (const Case& c : cases) {
    const RecordedTree tree = Build(c.entries);
    EXPECT_EQ(tree.fParents, c.rows) << c.what;
  }
}

TEST(SolarWeatherList, EntriesAreReadWithTheirTextsAndKeysThatAreNotEntriesAreSkipped) {
  TValueList list(false, 2);
  list.Set(TSolarWeatherList::Key(4, TSolarWeatherList::kNameKey), LStr255("Corona"), false);
  list.SetInt32(TSolarWeatherList::Key(4, TSolarWeatherList::kIDKey), 101, false);
  list.Set(TSolarWeatherList::Key(4, TSolarWeatherList::kImageAddressKey), LStr255("https://x.example/c.jpg"), false);
  list.Set(TSolarWeatherList::Key(4, TSolarWeatherList::kSourceKey), LStr255("NASA/SDO"), false);
  list.Set(TSolarWeatherList::Key(4, TSolarWeatherList::kInformationKey), LStr255("https://x.example/"), false);
  list.Set(TSolarWeatherList::Key(4, TSolarWeatherList::kDescriptionKey), LStr255("Hot iron."), false);
  list.Set(LStr255(TSolarWeatherList::kKeyStrings, TSolarWeatherList::kNameKey), LStr255("no number"), false);
  list.Set(LStr255("x4Name"), LStr255("not a number"), false);
  TSolarWeatherList reader(&list);
  EXPECT_EQ(reader.EntryNumbers(), std::vector<long>{4});
  TSolarWeatherEntry entry;
  ASSERT_TRUE(reader.ReadEntry(4, entry));
  EXPECT_EQ(ToStdString(entry.fName), "Corona");
  EXPECT_FALSE(entry.fIsGroup);
  EXPECT_EQ(entry.fID, 101);
  EXPECT_EQ(entry.fParentID, 0);
  EXPECT_EQ(ToStdString(entry.fImageAddress), "https://x.example/c.jpg");
  EXPECT_EQ(ToStdString(entry.fSource), "NASA/SDO");
  EXPECT_EQ(ToStdString(entry.fInformation), "https://x.example/");
  EXPECT_EQ(entry.fDescription, "Hot iron.");
  EXPECT_FALSE(reader.ReadEntry(5, entry));
}

}  // namespace
