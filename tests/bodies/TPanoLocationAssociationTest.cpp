// The panorama chosen for each named place of each body: adding, replacing, removing and
// looking up, the value-list form with its numbering and order, and the preferences file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bodies/TPanoLocationAssociation.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {

using Item = TPanoLocationAssociation::TPanoramaItem;


// A key that is not in the list gives "<missing>" instead of an empty text, so one string
// comparison can tell an absent entry from an entry whose value is empty.
std::string Value(const TValueList& list, const char* key) {
  LStr255 value;
  return list.Get(LStr255(key), value) ? Text(value) : std::string("<missing>");
}

// The names keep the order in which GetItems lists them, so comparing with a vector checks the
// order of the places as well as which ones are there.
std::vector<std::string> Places(const TPanoLocationAssociation& table, const char* body) {
  std::vector<std::string> places;
  for (const Item& item : table.GetItems(LStr255(body))) places.push_back(Text(item.fPlaceName));
  return places;
}

std::string PanoramaOf(TPanoLocationAssociation& table, const char* body, const char* place) {
  Item* item = nullptr;
  if (!table.DoesLocationHaveAssociatedPano(LStr255(body), LStr255(place), item)) return "<none>";
  return Text(item->fPanoramaName);
}

}  // namespace

TEST(TPanoLocationAssociation, APlaceHasOnePanoramaAndAnEmptyNameRemovesIt) {
  TPanoLocationAssociation table;
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France"), LStr255("Alps"));
  // The same body and place again: the panorama is replaced in the existing item, so the list
  // below still has one place and not two.
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France"), LStr255("Sea"));
  EXPECT_EQ(Places(table, "Earth"), (std::vector<std::string>{"Paris: France"}));
  EXPECT_EQ(PanoramaOf(table, "Earth", "Paris: France"), "Sea");
  // An empty panorama name is the way to remove a place through the adding call.
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France"), LStr255(""));
  EXPECT_EQ(PanoramaOf(table, "Earth", "Paris: France"), "<none>");
  table.AddPanoLocationAssociation(LStr255(""), LStr255("Paris: France"), LStr255("Sea"));
  // An item needs a place name: this call adds nothing, so Earth's list is still empty after it.
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255(""), LStr255("Sea"));
  EXPECT_TRUE(Places(table, "Earth").empty());
  // The place is already gone, and removing it again reports false.
  EXPECT_FALSE(table.RemovePanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France")));
}

TEST(TPanoLocationAssociation, LookupsTurnTheFirstCommaIntoAColonAndAreCaseSensitive) {
  TPanoLocationAssociation table;
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France"), LStr255("Alps"));
  // "Paris, France" is turned into "Paris: France" before the comparison and so finds the stored
  // item. The next lookup differs only in its capitals and finds nothing.
  EXPECT_EQ(PanoramaOf(table, "Earth", "Paris, France"), "Alps");
  EXPECT_EQ(PanoramaOf(table, "Earth", "paris: france"), "<none>");
  EXPECT_EQ(PanoramaOf(table, "Mars", "Paris: France"), "<none>");
  // A place given with a comma is the same place, so it can be replaced and removed.
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Toronto, Canada"), LStr255("Lake"));
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Toronto, Canada"), LStr255("Tower"));
  // Both calls for Toronto were stored under the colon form. Had the comma been kept, the second
  // call could have left a separate entry beside the first.
  EXPECT_EQ(Places(table, "Earth"), (std::vector<std::string>{"Paris: France", "Toronto: Canada"}));
  EXPECT_EQ(PanoramaOf(table, "Earth", "Toronto: Canada"), "Tower");
  EXPECT_TRUE(table.RemovePanoLocationAssociation(LStr255("Earth"), LStr255("Toronto, Canada")));
}

TEST(TPanoLocationAssociation, BodiesAreNumberedInNameOrderWithoutGaps) {
  TPanoLocationAssociation table;
  // Mars is added before Earth on purpose: the numbers below can only come from the order of the
  // names, not from the order of adding.
  table.AddPanoLocationAssociation(LStr255("Mars"), LStr255("Olympus Mons: Mons"), LStr255("Peak"));
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France"), LStr255("Alps"));
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Oslo: Norway"), LStr255("Fjord"));
  table.AddPanoLocationAssociation(LStr255("Ceres"), LStr255("Occator: Crater"), LStr255("Bright"));
  // Ceres sorts before Earth, so if an emptied body still took a number, Earth would be written as
  // PanoLocation2 and the keys checked below would not match.
  table.RemovePanoLocationAssociation(LStr255("Ceres"), LStr255("Occator: Crater"));  // Ceres is now empty
  TValueList list(1, 2);
  EXPECT_TRUE(table.WritePanoLocationAssociationsToValueList(&list));
  EXPECT_EQ(Value(list, "PanoLocation1_Body"), "Earth, 1, 2");
  // Within a body the items keep the order in which they were added: Paris comes before Oslo,
  // although the bodies themselves are sorted by name.
  EXPECT_EQ(Value(list, "PanoLocation1_Item_1"), "Paris: France, Alps");
  EXPECT_EQ(Value(list, "PanoLocation1_Item_2"), "Oslo: Norway, Fjord");
  EXPECT_EQ(Value(list, "PanoLocation2_Body"), "Mars, 1, 1");
  EXPECT_EQ(Value(list, "PanoLocation3_Body"), "<missing>");

  TPanoLocationAssociation empty;
  TValueList nothing(1, 2);
  // With nothing to write the call returns false and puts no entry in the list, not even a body
  // with a count of zero.
  EXPECT_FALSE(empty.WritePanoLocationAssociationsToValueList(&nothing));
  EXPECT_EQ(nothing.GetNumberOfEntries(), 0);
}

// Items are read from the highest number down and each new place goes to the end of its body's
// list. Items 1 and 2 of Earth therefore arrive as B, then A.
TEST(TPanoLocationAssociation, ReadingAddsABodysItemsFromItsLastToItsFirst) {
  TValueList list(1, 2);
  list.Set(LStr255("PanoLocation1_Body"), LStr255("Earth, 1, 2"), 0);
  list.Set(LStr255("PanoLocation1_Item_1"), LStr255("A: X, First"), 0);
  list.Set(LStr255("PanoLocation1_Item_2"), LStr255("B: Y, Second"), 0);
  list.Set(LStr255("PanoLocation2_Body"), LStr255("Moon, 1, 0"), 0);  // nothing, but reading goes on
  list.Set(LStr255("PanoLocation3_Body"), LStr255("Mars, 1, 2"), 0);
  // A gap in the numbering is skipped: item 2 is read although item 1 is missing, and Mars ends up
  // with one place.
  list.Set(LStr255("PanoLocation3_Item_2"), LStr255("Gale: Crater, Curiosity"), 0);  // item 1 missing
  TPanoLocationAssociation table;
  table.ReadPanoLocationAssociationsFromValueList(&list);
  EXPECT_EQ(Places(table, "Earth"), (std::vector<std::string>{"B: Y", "A: X"}));
  EXPECT_EQ(PanoramaOf(table, "Earth", "A: X"), "First");
  EXPECT_TRUE(Places(table, "Moon").empty());
  EXPECT_EQ(Places(table, "Mars"), (std::vector<std::string>{"Gale: Crater"}));

  TValueList written(1, 2);
  table.WritePanoLocationAssociationsToValueList(&written);
  // Writing numbers the items in their present order, so B, which was item 2 in the first list, is
  // now item 1. Reading and writing once turns the order of a body's items round.
  EXPECT_EQ(Value(written, "PanoLocation1_Item_1"), "B: Y, Second");
  // Moon gave no items, so Mars moves from number 3 to number 2, and its count is 1 because only
  // one item was found.
  EXPECT_EQ(Value(written, "PanoLocation2_Body"), "Mars, 1, 1");
}

TEST(TPanoLocationAssociation, AnItemCountBeyondTheListIsNotCountedDown) {
  // A damaged count: the items there are read, without counting down from two billion.
  TValueList list(1, 2);
  list.Set(LStr255("PanoLocation1_Body"), LStr255("Earth, 1, 2000000000"), 0);
  list.Set(LStr255("PanoLocation1_Item_1"), LStr255("A: X, First"), 0);
  list.Set(LStr255("PanoLocation1_Item_2"), LStr255("B: Y, Second"), 0);
  // The largest signed 64-bit number, which a 32-bit count cannot hold. The one item that exists
  // must still be read.
  list.Set(LStr255("PanoLocation2_Body"), LStr255("Mars, 1, 9223372036854775807"), 0);
  list.Set(LStr255("PanoLocation2_Item_1"), LStr255("Gale: Crater, Curiosity"), 0);
  TPanoLocationAssociation table;
  table.ReadPanoLocationAssociationsFromValueList(&list);
  EXPECT_EQ(Places(table, "Earth"), (std::vector<std::string>{"B: Y", "A: X"}));
  EXPECT_EQ(Places(table, "Mars"), (std::vector<std::string>{"Gale: Crater"}));
}

TEST(TPanoLocationAssociation, CommasInPanoramaAndBodyNamesSurviveAValueList) {
  TPanoLocationAssociation table;
  // In the form the list uses, this body is written as "2001 QX, Minor, 1, 1" and its item as
  // "Rim: Crater, Dawn, wide". Splitting at every comma would cut both names. The two numbers have
  // to be taken from the end of the body's value, and the panorama is everything after the comma
  // that ends the place.
  table.AddPanoLocationAssociation(LStr255("2001 QX, Minor"), LStr255("Rim: Crater"), LStr255("Dawn, wide"));
  TValueList list(1, 2);
  table.WritePanoLocationAssociationsToValueList(&list);
  TPanoLocationAssociation read;
  read.ReadPanoLocationAssociationsFromValueList(&list);
  EXPECT_EQ(PanoramaOf(read, "2001 QX, Minor", "Rim: Crater"), "Dawn, wide");
}

namespace {

// Keeps the pointer that was sent, not a copy of the list. The test compares only the number of
// sends.
TValueList* gSent = nullptr;
int gSends = 0;
void RecordSend(TValueList* prefs) {
  ++gSends;
  gSent = prefs;
}

// A scratch preferences folder for the life of the object.
struct ScratchPreferences {
  // Must stay above fConfig: members are initialised in the order of their declaration, and
  // fConfig takes its value from this folder. In the other direction, fConfig is destroyed first,
  // while the folder still exists.
  testsupport::ScratchFolder fFolder{"pano"};
  testsupport::ScopedEnv fConfig{"XDG_CONFIG_HOME", fFolder.String()};
};

}  // namespace

TEST(TPanoLocationAssociation, TheFileIsWrittenSafelyReadBackAndSentToTheRenderMachines) {
  ScratchPreferences preferences;
  // The sender belongs to the class and not to one table, so it is set before the first write and
  // taken out again at the end of the test.
  TPanoLocationAssociation::SetPrefsSender(&RecordSend);
  gSends = 0;
  TPanoLocationAssociation table;
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Paris: France"), LStr255("Alps"));
  table.WritePanoLocationAssociations();
  EXPECT_EQ(gSends, 1);
  LFile file;
  ASSERT_TRUE(TPanoLocationAssociation::GetAssociationsFile(file, false));
  EXPECT_TRUE(file.FileOrFolderExists());
  // A file of its own name, not a bare extension that hides it.
  ASSERT_NE(file.GetPathPtr(), nullptr);
  // rfind with position 0 looks for the dot at the very start of the name only, so npos means that
  // the name does not begin with one. A dot before an extension does not matter.
  EXPECT_EQ(std::filesystem::path(*file.GetPathPtr()).filename().string().rfind('.', 0), std::string::npos)
      << *file.GetPathPtr();

  // A new table, so "Alps" can only have come from the file.
  TPanoLocationAssociation read;
  read.ReadPanoLocationAssociations();
  EXPECT_EQ(PanoramaOf(read, "Earth", "Paris: France"), "Alps");

  // An empty table still writes its (empty) file.
  TPanoLocationAssociation empty;
  // This replaces the file written above. If an empty table left the old file in place, the next
  // read would bring Paris back.
  empty.WritePanoLocationAssociations();
  TPanoLocationAssociation none;
  none.ReadPanoLocationAssociations();
  EXPECT_EQ(PanoramaOf(none, "Earth", "Paris: France"), "<none>");
  TPanoLocationAssociation::SetPrefsSender(nullptr);
  (void)gSent;
}

TEST(TPanoLocationAssociation, AMissingOrDamagedFileLeavesTheTableAlone) {
  ScratchPreferences preferences;
  TPanoLocationAssociation table;
  table.AddPanoLocationAssociation(LStr255("Earth"), LStr255("Oslo: Norway"), LStr255("Fjord"));
  // The table already has an item, which shows that a read without a file does not clear it.
  table.ReadPanoLocationAssociations();  // no file
  EXPECT_EQ(PanoramaOf(table, "Earth", "Oslo: Norway"), "Fjord");
  LFile file;
  ASSERT_TRUE(TPanoLocationAssociation::GetAssociationsFile(file, true));
  std::ofstream(*file.GetPathPtr(), std::ios::binary) << "<<<< not a value list\r\x01\x02";
  // The file now exists but cannot be understood. Fjord is still found afterwards, so the old
  // items must not be thrown away before the new ones have been read.
  table.ReadPanoLocationAssociations();
  EXPECT_EQ(PanoramaOf(table, "Earth", "Oslo: Norway"), "Fjord");
}
