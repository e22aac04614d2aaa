// Observing lists as files: the order they are stored and read in, files copied in from
// elsewhere (damaged, hand-written, not lists at all), names that the text form must carry,
// the numbering of new lists and the order of the lists by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListItemComparator.h"
#include "observing/lists/UObservingListFiles.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"
#include "tests/observing/lists/ObservingListsFixture.h"

namespace liststest {
namespace {

using ListFiles = ListsSky;

// The situation is passed because a selection's name is asked for in the context of a sky.
std::string NameOf(const TSelection* selection, const TSituation* situation) {
  LStr255 name;
  selection->GetName(name, situation);
  return ToStdString(name);
}

// The list's file read as a value list.
std::unique_ptr<TValueList> ReadBack(const std::string& path) {
  // The caller owns the value list. The tests assert that it is not null before they read from it.
  LFile file(path);
  return std::unique_ptr<TValueList>(TValueList::File2ValueList(file, 0));
}

// A value list's text with the entries given, as a user or another machine wrote it.
std::string ListText(const std::string& entries) {
  // Nothing is put between the entries and the closing tag, so each entry line passed in must
  // bring its own carriage return.
  return "<CorvantisValueList>\r<!-- name and value list -->\r" + entries + "</CorvantisValueList>\r";
}

// The entry lines of a spot stored under number 1.
std::string SpotEntries() {
  // Has a real selection write itself and keeps the lines of number 1, so the damaged files below
  // hold a spot in the program's current format rather than a copy typed in here.
  TValueList list(true, 2);
  TSpotSelection spot(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates);
  spot.SetName(LStr255("Here"));
  spot.WriteToValueList(&list, 1);
  const std::string text = ValueListText::MakeText(list, ValueListText::kNoHeaderLine, 0);
  std::string entries;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\r', start);
    // A last line without a carriage return runs to the end of the text; start then passes the
    // size and the loop ends.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Drops the lines around the entries, since ListText adds its own. The match would also take
    // "Selection10", but only number 1 was written.
    if (line.find("Selection1") != std::string::npos) entries += line + "\r";
    start = end + 1;
  }
  return entries;
}

TEST_F(ListFiles, AListIsStoredInReverseNumberingAndEveryKindComesBackInOrder) {
  OpenPanel();
  std::unique_ptr<TSelection> mars(Find("Mars")), sirius(Find("Sirius"));
  ASSERT_TRUE(mars && sirius);
  auto spot = std::make_unique<TSpotSelection>(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates);
  spot->SetName(LStr255("My spot"));
  TObservingListItem* list = fLists->CreateNewObservingList(mars.get());
  ASSERT_NE(list, nullptr);
  fLists->AddSelectionToList(list, sirius.get());
  fLists->AddSelectionToList(list, spot.get());

  // Mars, the first object, is under number 3; the spot, the last, under number 1.
  const std::string path = *list->GetFile().GetPathPtr();
  std::unique_ptr<TValueList> stored = ReadBack(path);
  ASSERT_TRUE(stored);
  SInt32 count = 0;
  EXPECT_TRUE(stored->GetInt32(LStr255("SelectionCount"), count));
  EXPECT_EQ(count, 3);
  // With three objects, the one at index i is stored under number 3 - i: Mars at index 0 under 3,
  // Sirius under 2, the spot under 1.
  std::unique_ptr<TSelection> third(TSelection::CreateSelection(stored.get(), 3));
  std::unique_ptr<TSelection> first(TSelection::CreateSelection(stored.get(), 1));
  ASSERT_TRUE(third && first);
  EXPECT_EQ(NameOf(third.get(), fSituation), "Mars");
  EXPECT_EQ(NameOf(first.get(), fSituation), "My spot");

  // Reading turns the numbering round again, so indexes from 0 follow the order in which the
  // objects were added.
  TObservingListItem reread(list->GetFile());
  ASSERT_EQ(reread.CountSelections(), 3);
  EXPECT_TRUE(reread.GetSelection(0)->AreEqual(mars.get()));
  EXPECT_TRUE(reread.GetSelection(1)->AreEqual(sirius.get()));
  EXPECT_TRUE(reread.GetSelection(2)->AreEqual(spot.get()));
  EXPECT_EQ(ToStdString(reread.GetName()), "Observing List 1");
}

TEST_F(ListFiles, DamagedAndStrangeFilesLoadWhatTheyCanAndAreLeftUntouched) {
  struct Case {
    const char* file;
    std::string bytes;
    long objects;
    const char* name;
  };
  // A spot under number 1 as the program writes one; an unknown class under number 2.
  const std::string spot1 = SpotEntries();
  // The count rules the reading: zero, negative or absent gives no objects although a spot is in
  // the file. With a count of 2 and an unknown class under number 2, that entry is skipped and the
  // spot still loads, giving 1. A missing name is taken from the file name without its extension.
  // The photo's text is built with an explicit length because it contains zero bytes.
  const Case cases[] = {
      {"zero.txt", ListText("<Entry name=\"ListName\" value=\"Zero\">\r<Entry name=\"SelectionCount\" value=\"0\">\r" + spot1), 0, "Zero"},
      {"negative.txt", ListText("<Entry name=\"ListName\" value=\"Neg\">\r<Entry name=\"SelectionCount\" value=\"-4\">\r" + spot1), 0, "Neg"},
      {"missing count.txt", ListText("<Entry name=\"ListName\" value=\"None\">\r" + spot1), 0, "None"},
      {"no name.txt", ListText("<Entry name=\"SelectionCount\" value=\"1\">\r" + spot1), 1, "no name"},
      // A count far beyond what the file holds reads what it holds, without looking further.
      {"huge count.txt", ListText("<Entry name=\"ListName\" value=\"Huge\">\r<Entry name=\"SelectionCount\" value=\"2000000000\">\r" + spot1), 1, "Huge"},
      {"unknown kind.txt", ListText("<Entry name=\"ListName\" value=\"Odd\">\r<Entry name=\"SelectionCount\" value=\"2\">\r"
                                    "<Entry name=\"Selection2_Class\" value=\"12345\">\r" + spot1), 1, "Odd"},
      {"photo.jpg", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01<Entry name=\"x\"", 26), 0, "photo"},
      {"notes", "shopping: eyepiece, red torch\n", 0, "notes"},
      {"empty.txt", "", 0, "empty"},
  };
  for (const Case& c : cases) {
    WriteFile(c.file, c.bytes);
    // The item is built directly on the file, so these cases need neither the panel nor a browser.
    TObservingListItem list{LFile(PathOf(c.file))};
    EXPECT_EQ(list.CountSelections(), c.objects) << c.file;
    EXPECT_EQ(ToStdString(list.GetName()), c.name) << c.file;
    // Even where the name came from the file name or entries were skipped, the list is not marked
    // for writing, so opening a foreign file does not rewrite it.
    EXPECT_FALSE(list.fNeedsWriting) << c.file;
    EXPECT_EQ(ReadFile(c.file), c.bytes) << c.file << " is left as it was";
  }
}

TEST_F(ListFiles, AFileWithoutANameShowsItsFileNameAndWritingStoresIt) {
  OpenPanel();
  // Written after OpenPanel, so the panel has not loaded it and the test inserts the list itself.
  WriteFile("From the club.txt", ListText("<Entry name=\"SelectionCount\" value=\"0\">\r"));
  TObservingListItem* list = new TObservingListItem(LFile(PathOf("From the club.txt")));
  fLists->InsertItem(list, nullptr);
  EXPECT_EQ(ToStdString(list->GetName()), "From the club");
  std::unique_ptr<TSelection> mars(Find("Mars"));
  // Adding an object writes the file at once. That is when the name so far taken from the file
  // name gets stored as an entry.
  fLists->AddSelectionToList(list, mars.get());
  std::unique_ptr<TValueList> stored = ReadBack(PathOf("From the club.txt"));
  ASSERT_TRUE(stored);
  LStr255 name;
  EXPECT_TRUE(stored->Get(LStr255("ListName"), name));
  EXPECT_EQ(ToStdString(name), "From the club");
}

TEST_F(ListFiles, NamesWithLineEndsQuotesAndTagsComeBackWhole) {
  OpenPanel();
  // Each name holds something the text form uses itself: the carriage return that ends a line, the
  // quote that ends a value, or whole tags. Written as they are, they would end the entry early or
  // add a false one.
  const char* names[] = {"Two\rlines", "Line\nfeed", "Say \"hi\"", "<Entry name=\"ListName\" value=\"x\">",
                         "</RawEntry> and <RawEntry name=\"y\">", "> starts with a bracket"};
  for (const char* text : names) {
    // A null selection makes an empty list, so the count below must stay 0 whatever entries the
    // name imitates.
    TObservingListItem* list = fLists->CreateNewObservingList(nullptr);
    ASSERT_NE(list, nullptr);
    // SetName changes only the list in memory, so WriteSession has to follow before the file is
    // read again.
    list->SetName(LStr255(text));
    ASSERT_TRUE(fLists->WriteSession(list));
    TObservingListItem reread(list->GetFile());
    EXPECT_EQ(ToStdString(reread.GetName()), text);
    EXPECT_EQ(reread.CountSelections(), 0) << text;
  }
}

TEST_F(ListFiles, ANewListTakesTheFirstFreeNumber) {
  // Numbers 1 and 3 are taken, so the new list must fill the gap at 2 instead of counting on to 4.
  WriteFile("Observing List 1", ListText(""));
  WriteFile("Observing List 3", ListText(""));
  OpenPanel();
  TObservingListItem* list = fLists->CreateNewObservingList(nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ToStdString(list->GetName()), "Observing List 2");
  // The file carries the list's name without an extension, so list name and file name start out
  // the same.
  EXPECT_EQ(*list->GetFile().GetPathPtr(), PathOf("Observing List 2"));
  EXPECT_EQ(fLists->GetSelectedList(), list) << "the new list is selected";
  EXPECT_FALSE(list->fNeedsWriting) << "and written at once";
  EXPECT_NE(ReadFile("Observing List 2").find("ListName"), std::string::npos);
}

TEST_F(ListFiles, ListsSortByNameWithNumbersByValueAndCaseIgnored) {
  struct Case {
    const char* a;
    const char* b;
    int sign;  // of the comparison of a with b
  };
  // "M 110" comes after "M 31" because 110 is greater than 31, although the character 1 comes
  // before 3. Names that differ only in case compare as equal, giving 0.
  const Case cases[] = {
      {"List 9", "List 10", -1}, {"list 2", "LIST 2", 0}, {"Messier", "Planets", -1}, {"M 110", "M 31", 1}, {"Zeta", "alpha", 1}};
  OpenPanel();
  for (bool reversed : {false, true}) {
    fLists->SetSortDirection(reversed);
    // The comparator is fetched after the direction is set, so that the one tested is the one the
    // browser uses for that direction.
    auto* comparator = dynamic_cast<TObservingListItemComparator*>(fLists->GetComparator());
    ASSERT_NE(comparator, nullptr);
    for (const Case& c : cases) {
      WriteFile("a", ListText("<Entry name=\"ListName\" value=\"" + std::string(c.a) + "\">\r"));
      WriteFile("b", ListText("<Entry name=\"ListName\" value=\"" + std::string(c.b) + "\">\r"));
      // The same two files are rewritten for each case, so the items must be built after the
      // writing to get the new names.
      TObservingListItem a{LFile(PathOf("a"))}, b{LFile(PathOf("b"))};
      TDataBrowserItem* pa = &a;
      TDataBrowserItem* pb = &b;
      // Compare takes the addresses of item pointers and their sizes, in the manner of a sort
      // callback, hence the two pointer variables.
      const SInt32 result = comparator->Compare(&pa, &pb, sizeof pa, sizeof pb);
      // Only the sign of the result counts, so it is reduced to -1, 0 or 1. Reversing negates it,
      // and equal names stay at 0 both ways.
      const int sign = (result > 0) - (result < 0);
      EXPECT_EQ(sign, reversed ? -c.sign : c.sign) << c.a << " / " << c.b << (reversed ? " reversed" : "");
    }
  }
}

TEST_F(ListFiles, TheExportNameStaysInTheChosenFolder) {
  const struct {
    const char* list;
    const char* file;
  } cases[] = {{"Tonight", "Tonight.txt"}, {"../../etc/passwd", "etcpasswd.txt"}, {"a/b:c\\d", "abcd.txt"},
               {"..hidden", "hidden.txt"}};
  // Separators are removed and so are leading dots: "../../etc/passwd" loses its slashes to become
  // "....etcpasswd", then the dots, and gets ".txt". What remains is a single file name that
  // cannot lead to another folder.
  for (const auto& c : cases)
    EXPECT_EQ(ToStdString(ObservingListFiles::ExportFileName(LStr255(c.list))), c.file) << c.list;
}

}  // namespace
}  // namespace liststest
