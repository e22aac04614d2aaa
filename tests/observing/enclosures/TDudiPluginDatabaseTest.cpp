// The enclosure database of the enclosures plug-in over a scratch preferences folder: the
// index it makes and writes back, the numbering of records, the lists by object and by date,
// what a damaged index costs (it is reported and rebuilt from the log folder, never read
// past its end), the scan of the log folder, and that a write that fails leaves the old
// files whole.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/LArray.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "selection/TSelectionSkyServices.h"
#include "tests/observing/enclosures/EnclosureFixture.h"
#include "tests/support/ScratchFolder.h"

namespace enclosuretest {
namespace fs = std::filesystem;

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The length is given because the literal holds zero bytes; built from the pointer alone, the
// string would end after KeyL. The last four bytes are the key count, here 0.
const std::string kEmptyIndex("KeyL\0\0\0\0\0\0\0\0", 12);

// The highest byte goes first, so 5000 (0x1388) becomes 00 00 13 88. The brace form builds the
// string from its characters, which keeps zero bytes.
std::string BigEndian(UInt32 value) {
  return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The enclosures of a list, deleted with it.
class Listed {
 public:
  // The array stores bare pointers; the objects they point to belong to this class and go in its
  // destructor.
  Listed() : fItems(sizeof(TEnclosure*)) {}
  ~Listed() {
    for (TEnclosure* e : All()) delete e;
  }
  LArray& Items() { return fItems; }
  std::vector<TEnclosure*> All() const {
    std::vector<TEnclosure*> all;
    // LArray counts its items from 1, so the last index is the count itself.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
      TEnclosure* e = nullptr;
      fItems.FetchItemAt(i, &e);
      all.push_back(e);
    }
    return all;
  }

 private:
  LArray fItems;
};

class EnclosureDatabase : public EnclosureFolders {
 protected:
  // The plug-in goes first because closing it writes the index, which needs the folders the base
  // class then takes down. The hook is cleared here too, in case a test ended before doing so
  // itself.
  void TearDown() override {
    fPlugin.reset();
    SetFileFaultHook(nullptr);
    EnclosureFolders::TearDown();
  }
  TDudiPlugin& Open() {
    // Closing the old plug-in writes its index back before the new one reads it. Assigning from
    // make_unique alone would construct the new plug-in while the old one was still open.
    fPlugin.reset();
    fPlugin = std::make_unique<TDudiPlugin>(nullptr);
    return *fPlugin;
  }
  std::string Index() const { return Preference("Enclosures Index"); }
  std::string Backup() const { return Preference("Enclosures Index Backup"); }
  // An entry file for the object ("name#key") at the date, at a path under the log folder.
  void WriteEntryFile(const std::string& relative, const std::string& object, double date) {
    TValueList list(1, 2);
    KeyedSelection(object).WriteToValueList(&list, 1);
    list.SetDouble(10195, 6, date, 1, 18, 0);
    const std::string path = LogFolder() + "/" + relative;
    // The day folder in the relative path may not exist yet.
    fs::create_directories(fs::path(path).parent_path());
    list.WriteToFile(LFile(path));
  }
  void AddLog(const std::string& name, UInt32 key, double date) {
    // The entry lives only for this call. Lists built later hold other objects, which the caller
    // has to delete.
    TLogEnclosure entry(LStr255(name.c_str()), key, 0, date);
    fPlugin->AddEnclosureToDatabase(&entry);
  }
  // Links under the same key are passed over by the cast, so the result has log entries alone, in
  // the order BuildList gives them. An unknown key gives an empty vector.
  std::vector<double> DatesOf(UInt32 key) {
    Listed listed;
    fPlugin->BuildList(key, listed.Items());
    std::vector<double> dates;
    for (TEnclosure* e : listed.All())
      if (auto* entry = dynamic_cast<TLogEnclosure*>(e)) dates.push_back(entry->fDate);
    return dates;
  }

  std::unique_ptr<TDudiPlugin> fPlugin;
};

TEST_F(EnclosureDatabase, TheFirstRunMakesTheEmptyIndexAndWritesItBackWithTheOldOneAsBackup) {
  Open();
  EXPECT_TRUE(fPlugin->IsDatabaseOpen());
  // The file is already on disk while the plug-in is still open.
  EXPECT_EQ(ReadFileBytes(Index()), kEmptyIndex);
  fPlugin.reset();
  EXPECT_EQ(ReadFileBytes(Index()), kEmptyIndex);
  EXPECT_EQ(ReadFileBytes(Backup()), kEmptyIndex);
  for (const auto& entry : fs::directory_iterator(fs::path(Index()).parent_path()))
    EXPECT_EQ(entry.path().extension(), "") << "no temporary file is left: " << entry.path();

  Open();
  AddLog("Vega", 7, 2451545.0);
  fPlugin.reset();
  EXPECT_EQ(ReadFileBytes(Backup()), kEmptyIndex) << "the previous index";
  const std::string written = ReadFileBytes(Index());
  // The header now ends in a key count of 1; the first key follows at byte 12 as the key itself,
  // 7, and its number of records, 1.
  EXPECT_EQ(written.substr(0, 12), std::string("KeyL\0\0\0\0", 8) + BigEndian(1));
  EXPECT_EQ(written.substr(12, 8), BigEndian(7) + BigEndian(1));
}

TEST_F(EnclosureDatabase, RemovedRecordsKeepTheirNumbersUntilTheIndexIsWrittenBack) {
  Open();
  for (double date : {1.0, 2.0, 3.0}) AddLog("Vega", 7, 2451545.0 + date);
  TLogEnclosure second(LStr255("Vega"), 7, 0, 2451547.0);
  // Records are numbered from 1 and removal goes by this number. An entry made by hand has not
  // come from a list, so it is given the number of the middle record.
  second.fRecordIndex = 2;
  fPlugin->RemoveEnclosureFromDatabase(&second);
  EXPECT_TRUE(fPlugin->IsLogEntryDeleted(&second));
  Listed listed;
  fPlugin->BuildList(7, listed.Items());
  std::vector<SInt32> numbers;
  for (TEnclosure* e : listed.All()) numbers.push_back(e->fRecordIndex);
  // The gap stays while the database is open, so numbers already handed out still point at the
  // same records.
  EXPECT_EQ(numbers, (std::vector<SInt32>{1, 3}));

  Open();  // written back and read again
  Listed again;
  fPlugin->BuildList(7, again.Items());
  numbers.clear();
  for (TEnclosure* e : again.All()) numbers.push_back(e->fRecordIndex);
  // Writing back closes the gap: the record that was 3 is now 2. The dates checked next show that
  // it was the middle entry that went.
  EXPECT_EQ(numbers, (std::vector<SInt32>{1, 2}));
  EXPECT_EQ(DatesOf(7), (std::vector<double>{2451546.0, 2451548.0}));
}

TEST_F(EnclosureDatabase, ListsByDateExcludeBothBoundsAndGoByKey) {
  Open();
  AddLog("Deneb", 30, 10.0);
  AddLog("Vega", 7, 12.0);
  AddLog("Vega", 7, 11.0);
  const unsigned char address[] = "https://example.org";
  // The address is passed with its length, 19 characters without the closing zero.
  TURLEnclosure link(LStr255("Vega"), 7, 0, LStr255("page"), address, 19);
  fPlugin->AddEnclosureToDatabase(&link);
  struct Case {
    double from, to;
    std::vector<double> dates;
  };
  // From 9 to 13 all three entries come: key 7 first, with 12 before 11 as they were added, then
  // key 30. From 10 to 12 both ends drop out and 11 is left; from 11 to 11.5 the only candidate
  // lies on the bound.
  const Case cases[] = {{9.0, 13.0, {12.0, 11.0, 10.0}}, {10.0, 12.0, {11.0}}, {11.0, 11.5, {}}};
  for (const Case& c : cases) {
    Listed listed;
    fPlugin->BuildListOfLogsAroundDate(c.from, c.to, listed.Items());
    std::vector<double> dates;
    // The cast to a reference throws if the link, which shares Vega's key, ever got into a list of
    // logs.
    for (TEnclosure* e : listed.All()) dates.push_back(dynamic_cast<TLogEnclosure&>(*e).fDate);
    EXPECT_EQ(dates, c.dates) << c.from << " to " << c.to;
  }
  KeyedSelection vega("Vega#7");
  EXPECT_EQ(fPlugin->GetNumberOfEnclosuresForSelection(nullptr, &vega), 3) << "links count too";
  EXPECT_EQ(vega.GetNumberOfLogEntries(nullptr), 3) << "through the selections' hook";
  EXPECT_TRUE(TSelectionSkyServices::Get().HasEnclosuresPlugin());
  fPlugin.reset();
  // The selection outlives the plug-in, so its count must fall back to 0 once the hook is gone.
  EXPECT_EQ(vega.GetNumberOfLogEntries(nullptr), 0);
  EXPECT_FALSE(TSelectionSkyServices::Get().HasEnclosuresPlugin());
}

TEST_F(EnclosureDatabase, ADamagedIndexIsReportedAndRebuiltFromTheLogFolder) {
  // The key count is left off, so that a case can append its own and then the damaged part.
  // 0xFFFFFFF0, for example, reads as a record length of -16.
  const std::string header = "KeyL" + BigEndian(0);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"another kind of file", "PK\3\4 something else"},
      {"cut inside the header", "Key"},
      {"a key count beyond the file", header + BigEndian(100000) + BigEndian(7) + BigEndian(1)},
      {"a negative record length", header + BigEndian(1) + BigEndian(7) + BigEndian(1) + BigEndian(0xFFFFFFF0u)},
      {"a record longer than the file", header + BigEndian(1) + BigEndian(7) + BigEndian(1) + BigEndian(5000) + "LogD"},
      {"a record count beyond the file", header + BigEndian(1) + BigEndian(7) + BigEndian(0x7FFFFFFF)},
  };
  WriteEntryFile("2000_01_01/12_00_7.txt", "Vega#7", 2451545.0);
  for (const Case& c : cases) {
    fs::create_directories(fs::path(Index()).parent_path());
    WriteFileBytes(Index(), c.bytes);
    gAlerts = Alerts();
    Open();
    ASSERT_TRUE(fPlugin->IsDatabaseOpen()) << c.what;
    // Two alerts come for one damaged index; the first must be the damage message, compared below.
    ASSERT_EQ(gAlerts.lists.size(), 2u) << c.what;
    EXPECT_EQ(gAlerts.messages[0], std::string(reinterpret_cast<const char*>(LStr255(10030, 18).ConstTextPtr()),
                                               LStr255(10030, 18).Length()));
    EXPECT_EQ(DatesOf(7), std::vector<double>{2451545.0}) << c.what;
    // This is read before the plug-in closes, since closing makes the index of that moment the new
    // backup.
    EXPECT_EQ(ReadFileBytes(Backup()), c.bytes) << c.what << ": the damaged index is kept as the backup";
    // Closing here keeps the next round's damaged bytes from being overwritten when Open closes
    // the previous plug-in.
    fPlugin.reset();
  }
}

TEST_F(EnclosureDatabase, TheScanRenamesMovedFilesSkipsDamagedOnesAndStopsAtAStrayFile) {
  WriteFileBytes(LogFolder() + "/1999_12_31/damaged.txt", "<Entry name=\"\" value=\"x\">\r");
  // Julian date 2451545.0 is noon on 1 January 2000, so with key 7 the proper name is 12_00_7.txt.
  // Half a day later gives 00_00 in the next day's folder.
  WriteEntryFile("2000_01_01/moved by hand.txt", "Vega#7", 2451545.0);
  WriteEntryFile("2000_01_02/00_00_8.txt", "Deneb#8", 2451545.5);
  WriteFileBytes(LogFolder() + "/2000_01_04/stray.txt", "a shopping list");
  WriteEntryFile("2000_01_05/12_00_9.txt", "Altair#9", 2451549.0);
  Open();
  EXPECT_TRUE(DatesOf(7).empty()) << "a new index holds nothing until it is rebuilt";
  EXPECT_TRUE(fPlugin->ObeyCommand(TDudiPlugin::kRebuildCommand, nullptr));
  EXPECT_EQ(DatesOf(7), std::vector<double>{2451545.0});
  EXPECT_TRUE(fs::exists(LogFolder() + "/2000_01_01/12_00_7.txt")) << "renamed where it is";
  EXPECT_EQ(DatesOf(8), std::vector<double>{2451545.5});
  EXPECT_TRUE(DatesOf(9).empty()) << "after the stray file nothing more is read";
  EXPECT_EQ(gAlerts.lists, std::vector<SInt16>{10030}) << "only the rebuild's note";
}

TEST_F(EnclosureDatabase, RebuildingWithoutALogFolderLeavesItEmptyAndSaysNothing) {
  Open();
  // This record has no entry file behind it, so a rebuild has nothing to bring it back from.
  AddLog("Vega", 7, 1.0);
  fs::remove_all(LogFolder());
  gAlerts = Alerts();
  fPlugin->RebuildEnclosureDatabase();
  EXPECT_TRUE(fPlugin->IsDatabaseOpen());
  EXPECT_TRUE(DatesOf(7).empty());
  EXPECT_TRUE(gAlerts.lists.empty());
}

TEST_F(EnclosureDatabase, AWriteThatFailsBeforeTheExchangeLeavesTheOldIndexAndNoTemporaryFile) {
  Open();
  AddLog("Vega", 7, 1.0);
  // A first good write leaves an index with Vega and an empty backup, so the two files differ and
  // a wrong exchange would show.
  fPlugin.reset();
  const std::string before = ReadFileBytes(Index());
  const std::string backupBefore = ReadFileBytes(Backup());
  Open();
  AddLog("Deneb", 8, 2.0);
  // A nonzero answer makes that step fail with the error; 0 lets the steps before it run, so the
  // temporary file's writing is not hindered by the hook.
  SetFileFaultHook([](EFileStep step, const char*) { return step == EFileStep::kExchange ? EIO : 0; });
  fPlugin.reset();
  SetFileFaultHook(nullptr);
  EXPECT_EQ(ReadFileBytes(Index()), before);
  EXPECT_EQ(ReadFileBytes(Backup()), backupBefore);
  EXPECT_FALSE(fs::exists(Preference(TDudiPlugin::TemporaryFileName())));
  EXPECT_NE(TDudiPlugin::TemporaryFileName(), "Enclosures.temp") << "one temporary file a run";
}

TEST_F(EnclosureDatabase, FindGoesThroughTheLinksOneObjectAtATime) {
  Open();
  const unsigned char address[] = "https://example.org/nebula";
  TURLEnclosure first(LStr255("M 42"), 42, 0, LStr255("Nebula notes"), address, 26);
  TURLEnclosure second(LStr255("M 31"), 31, 0, LStr255("Galaxy"), address, 26);
  fPlugin->AddEnclosureToDatabase(&first);
  fPlugin->AddEnclosureToDatabase(&second);
  PFindAction find{};
  // A Pascal string: the length byte 6, then the text. The hex escape ends at the n because that
  // is no hex digit; a word beginning with a to f would be drawn into it.
  const char text[] = "\x06nebula";
  std::memcpy(find.searchText, text, sizeof text);
  fPlugin->DoOperation(kCVFindFromStartOp, nullptr);
  std::vector<std::string> found;
  // Two objects match, so the third round must come back with nothing found; the limit also ends a
  // search that would go round.
  for (int i = 0; i < 3; ++i) {
    find.found = 0;
    fPlugin->DoOperation(kCVFindOp, &find);
    if (find.found == 0) break;
    found.emplace_back(reinterpret_cast<const char*>(find.foundName + 1), find.foundName[0]);
  }
  // M 31 matches by its address alone, as its title is Galaxy. M 42 matches in title and address
  // but is reported once.
  EXPECT_EQ(found, (std::vector<std::string>{"M 31", "M 42"})) << "by key, the address matching too";
}

}  // namespace
}  // namespace enclosuretest
