// The planet data interface: planet data files record by record, and the tree loaded from
// them.

#include "foundation/geometry/MathUtilities.h"
#include "layers/solar_system/TPlanetDI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "PlanetFileFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "platform/LException.h"
#include "platform/Resources.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

// The data folder and the string lists point at a scratch folder for the test's life.
class PlanetDataFolder : public ::testing::Test {
 protected:
  // The resources folder is set through a free function rather than held by the fixture, so a test
  // that redirected it has to put the setting back; tests that never called UseTestStrings leave
  // it alone.
  void TearDown() override {
    if (fOwnResources) SetResourcesFolder("");
  }
  // String list 10049 with the correction file and the catalogue names.
  void UseTestStrings() {
    // An output file stream does not create folders, so the whole path has to exist before the
    // list is opened.
    std::filesystem::create_directories(fScratch.PathTo("resources/strings"));
    std::ofstream list(fScratch.PathTo("resources/strings/10049.txt"));
    // Item n of the list is line n of the file, so the loop writes a line for every number from 1
    // to 16, whether or not a test needs that item.
    for (int item = 1; item <= 16; ++item) {
      switch (item) {
        case 8: list << "Jupiter Meridian.txt\n"; break;
        case 9: list << "Comets.txt\n"; break;
        case 10: list << "Asteroids.txt\n"; break;
        case 11: list << "Satellites.txt\n"; break;
        case 14: list << "Comets 2.txt\n"; break;
        case 15: list << "Asteroids 2.txt\n"; break;
        case 16: list << "Satellites 2.txt\n"; break;
        // The blank line holds the item's place. Without it "Jupiter Meridian.txt" would move up
        // from item 8 to item 1.
        default: list << "\n";
      }
    }
    // Closing flushes the list to disk before the resources folder is switched to it.
    list.close();
    SetResourcesFolder(fScratch.PathTo("resources"));
    // Tells TearDown that there is a setting to undo.
    fOwnResources = true;
  }
  // A file of user bodies in the scratch folder.
  std::string MakeFile(const std::string& name, const std::vector<UInt8>& bytes) {
    WriteBytes(fScratch.PathTo(name), bytes);
    return fScratch.PathTo(name);
  }

  // Must stay declared before fData, whose initializer asks it for the folder's path. Members are
  // built in declaration order and destroyed in reverse, so the environment setting also goes
  // before the folder object does.
  testsupport::ScratchFolder fScratch{"planetdata"};
  testsupport::ScopedEnv fData{"CORVANTIS_DATA", fScratch.String()};
  bool fOwnResources = false;
};

// Three live comet and moon records, numbered 1 to 3 by position. Gamma (103) hangs below Alpha
// (101), so the set holds one parent and child pair, while the parent of the two comets, body 1,
// is not in it. The bodies die with the call and only their bytes are returned, so every call
// gives a fresh copy to damage.
std::vector<RawRecord> ThreeBodies() {
  std::unique_ptr<TStaticPlanet> a(MakeBody(101, 1, kCometType, "Alpha", 3.0));
  std::unique_ptr<TStaticPlanet> b(MakeBody(102, 1, kCometType, "Beta", 4.0));
  std::unique_ptr<TStaticPlanet> c(MakeBody(103, 101, kMoonType, "Gamma", 0.01));
  return {{9, BodyBytes(*a)}, {9, BodyBytes(*b)}, {9, BodyBytes(*c)}};
}

// Frees the bodies a read handed to the caller. Null entries, which stand for records without a
// body, are fine to delete, and clearing the list lets the same vector be used for the next read.
void DeleteAll(std::vector<TStaticPlanet*>& list) {
  for (TStaticPlanet* p : list) delete p;
  list.clear();
}

// Reads a big-endian number as the planet files store it: the bytes 0, 0, 1, 4 give 260. Each byte
// is widened to unsigned before the shift, since a high byte of 0x80 or more shifted by 24 would
// overflow a signed int. The caller must make sure that four bytes exist at the offset.
SInt32 Int32At(const std::vector<UInt8>& b, size_t at) {
  return SInt32((UInt32(b[at]) << 24) | (UInt32(b[at + 1]) << 16) | (UInt32(b[at + 2]) << 8) | b[at + 3]);
}

// ---- new files and writing records

TEST_F(PlanetDataFolder, NewFileIsThirteenBytesAndNeverReplacesAnExistingOne) {
  TPlanetDI di;
  LFileStream* first = di.NewPlanetFile();
  ASSERT_NE(first, nullptr);
  std::string path;
  ASSERT_TRUE(first->GetFileSystemPath(path));
  // One byte of data type (2), then three four-byte numbers: the file kind (2), the length of the
  // extra block (0) and the record count (0). 1 + 4 + 4 + 4 = 13.
  const std::vector<UInt8> expected = {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ReadBytes(path), expected);

  // With a body in it the first file no longer looks like a new one, so a second call that reused
  // or emptied it would show up below.
  std::unique_ptr<TStaticPlanet> body(MakeBody(101, 1, kCometType, "Alpha", 3.0));
  di.WriteStaticPlanetIntoFile(first, body.get(), 1);
  LFileStream* second = di.NewPlanetFile();
  ASSERT_NE(second, nullptr);
  std::string secondPath;
  second->GetFileSystemPath(secondPath);
  EXPECT_NE(secondPath, path);
  EXPECT_EQ(ReadBytes(secondPath), expected);
  EXPECT_GT(ReadBytes(path).size(), 13u);  // the first file keeps its body
  // NewPlanetFile enters its files in the interface's own list; no AddFile is needed.
  EXPECT_EQ(di.GetPlanetFiles().size(), 2u);
}

TEST_F(PlanetDataFolder, WritingRecordsAppendsAndOverwritesInPlace) {
  const std::string path = MakeFile("user.ssd", PlanetFileBytes(2, 2, {}, {}));
  auto stream = OpenPlanetFile(path, fsRdWrPerm);
  TPlanetDI di;
  std::unique_ptr<TStaticPlanet> alpha(MakeBody(101, 1, kCometType, "Alpha", 3.0));
  std::unique_ptr<TStaticPlanet> beta(MakeBody(102, 1, kCometType, "Beta", 4.0));

  // A number one above the record count appends. The file has no records yet, so 1 is the append
  // position here and the overwrite position further down.
  di.WriteStaticPlanetIntoFile(stream.get(), alpha.get(), 1);
  std::vector<UInt8> bytes = ReadBytes(path);
  const std::vector<UInt8> alphaBytes = BodyBytes(*alpha);
  // 13 header bytes, then the record: one byte of kind, four of length, and the body's stream
  // form.
  ASSERT_EQ(bytes.size(), 13 + 5 + alphaBytes.size());
  // With no extra block the count sits at 9, so record 1 has its kind at 13, its length at 14 and
  // its body from 18.
  EXPECT_EQ(Int32At(bytes, 9), 1);
  EXPECT_EQ(bytes[13], 9);
  EXPECT_EQ(Int32At(bytes, 14), SInt32(alphaBytes.size()));
  EXPECT_TRUE(std::equal(alphaBytes.begin(), alphaBytes.end(), bytes.begin() + 18));

  di.WriteStaticPlanetIntoFile(stream.get(), beta.get(), 2);
  EXPECT_EQ(Int32At(ReadBytes(path), 9), 2);

  // Record 1 rewritten with a body of the same length: in place, record 2 untouched.
  alpha->SetEnglishName(LStr255("Alpha Prime"));
  // The longer name does not lengthen the stream form, which is why this rewrite is accepted. A
  // change of length is refused, as the next test shows.
  const std::vector<UInt8> before = ReadBytes(path);
  di.WriteStaticPlanetIntoFile(stream.get(), alpha.get(), 1);
  const std::vector<UInt8> after = ReadBytes(path);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(Int32At(after, 9), 2);
  // Offset of record 2, just past the whole of record 1. Everything from here on must be the same
  // bytes as before.
  const size_t second = 13 + 5 + alphaBytes.size();
  EXPECT_TRUE(std::equal(after.begin() + second, after.end(), before.begin() + second));
  // Guards against a write that quietly did nothing, which the size and tail checks would both let
  // through.
  EXPECT_NE(after, before);

  std::vector<TStaticPlanet*> read;
  di.ReadFileIntoListOfStaticPlanets(stream.get(), &read, false);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->GetEnglishName(), LStr255("Alpha Prime"));
  EXPECT_EQ(read[1]->GetPlanetID(), 102);
  DeleteAll(read);
}

TEST_F(PlanetDataFolder, RecordNumbersOutsideTheFileAndLengthChangesAreRefused) {
  const std::string path = MakeFile("user.ssd", PlanetFileBytes(2, 2, {}, ThreeBodies()));
  auto stream = OpenPlanetFile(path, fsRdWrPerm);
  TPlanetDI di;
  const std::vector<UInt8> before = ReadBytes(path);
  std::unique_ptr<TStaticPlanet> body(MakeBody(104, 1, kCometType, "Delta", 5.0));
  // With three records the numbers 1 to 3 overwrite and 4 appends. 0 and -1 name no record, and 5
  // would leave a gap after the third.
  for (long n : {0L, 5L, -1L}) EXPECT_THROW(di.WriteStaticPlanetIntoFile(stream.get(), body.get(), n), LException) << n;

  // A body whose stream form is longer (another element set) would run into record 3.
  std::unique_ptr<TStaticPlanet> other(MakeBody(102, 1, kCometType, "Beta", 0.0));
  other->fElements = std::make_unique<TKeplerianElements>();
  try {
    di.WriteStaticPlanetIntoFile(stream.get(), other.get(), 2);
    // Reached only when the write went through; it ends the test there, before the byte
    // comparison.
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_BadPlanetFile);
  }
  // Compared after all four refused writes, so it also proves that the checks come before the
  // first byte is written.
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(PlanetDataFolder, WritesLeaveTheExtraBlockAlone) {
  const std::vector<UInt8> extra = {'A', 'B', 'C', 'D', 'E', 'F', 'G'};
  const std::string path = MakeFile("builtin.ssd", PlanetFileBytes(2, 1, extra, {}));
  auto stream = OpenPlanetFile(path, fsRdWrPerm);
  TPlanetDI di;
  std::unique_ptr<TStaticPlanet> body(MakeBody(101, 1, kCometType, "Alpha", 3.0));
  // The seven extra bytes push everything after them back: the count moves from 9 to 16 and the
  // first record from 13 to 20.
  di.WriteStaticPlanetIntoFile(stream.get(), body.get(), 1);
  di.DeleteStaticPlanetFromFile(stream.get(), 1);
  const std::vector<UInt8> bytes = ReadBytes(path);
  EXPECT_TRUE(std::equal(extra.begin(), extra.end(), bytes.begin() + 9));
  // Deleting does not lower the count, because the record still takes up its place in the file.
  EXPECT_EQ(Int32At(bytes, 16), 1);
  EXPECT_EQ(bytes[20], 10);  // the record's kind, marked deleted
}

TEST_F(PlanetDataFolder, DeletingMarksOneByteAndRecordsKeepTheirNumbers) {
  const std::string path = MakeFile("user.ssd", PlanetFileBytes(2, 2, {}, ThreeBodies()));
  auto stream = OpenPlanetFile(path, fsRdWrPerm);
  TPlanetDI di;
  const std::vector<UInt8> before = ReadBytes(path);
  di.DeleteStaticPlanetFromFile(stream.get(), 2);
  const std::vector<UInt8> after = ReadBytes(path);
  ASSERT_EQ(after.size(), before.size());
  // The position kept is that of the last difference, so it means something only together with the
  // check that there is exactly one.
  size_t differences = 0, where = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) {
      ++differences;
      where = i;
    }
  }
  EXPECT_EQ(differences, 1u);
  EXPECT_EQ(after[where], 10);
  // The changed byte is the kind of record 2: 13 for the header, then 5 and the body length for
  // record 1.
  EXPECT_EQ(where, 13 + 5 + ThreeBodies()[0].body.size());

  // The last argument of the read decides the shape of the list. With false it holds just the
  // bodies that were made; with true it has an entry for every record, null where there is no
  // body, so that entry i is record i + 1.
  std::vector<TStaticPlanet*> bodies, entries;
  di.ReadFileIntoListOfStaticPlanets(stream.get(), &bodies, false);
  di.ReadFileIntoListOfStaticPlanets(stream.get(), &entries, true);
  EXPECT_EQ(bodies.size(), 2u);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1], nullptr);
  EXPECT_EQ(entries[2]->GetPlanetID(), 103);
  DeleteAll(bodies);
  DeleteAll(entries);

  unsigned char hasBody, hasParent;
  long record, count;
  // Gamma is still record 3, since the deleted record 2 goes on being counted.
  di.LookInStreamForID(stream.get(), 103, 101, hasBody, hasParent, record, count);
  EXPECT_EQ(record, 3);
  EXPECT_EQ(count, 3);
  // A deleted record's body counts as absent even though its bytes are still in the file.
  di.LookInStreamForID(stream.get(), 102, 1, hasBody, hasParent, record, count);
  EXPECT_EQ(hasBody, 0);

  // Beyond the records, and in a file without records, nothing is written.
  for (long n : {0L, 4L}) di.DeleteStaticPlanetFromFile(stream.get(), n);
  EXPECT_EQ(ReadBytes(path), after);
}

TEST_F(PlanetDataFolder, LookInStreamForID) {
  const std::string path = MakeFile("user.ssd", PlanetFileBytes(2, 2, {}, ThreeBodies()));
  auto stream = OpenPlanetFile(path, fsRdPerm);
  TPlanetDI di;
  // -999 means "not found": it stands in the record number when the body is missing, and in the
  // count when the parent is missing, independently of each other.
  struct Case {
    PlanetID body, parent;
    unsigned char hasBody, hasParent;
    long record, count;
  };
  const Case cases[] = {
      {103, 101, 1, 1, 3, 3},        // both there
      {999, 101, 0, 1, -999, 3},     // the parent only
      {999, 998, 0, 0, -999, -999},  // neither
      {102, 1, 1, 0, 2, -999},       // the body without its parent (the Sun is elsewhere)
  };
  for (const Case& c : cases) {
    // Preset to 7, a value that no case expects, so an output the call forgets to set fails the
    // comparison.
    unsigned char hasBody = 7, hasParent = 7;
    long record = 7, count = 7;
    di.LookInStreamForID(stream.get(), c.body, c.parent, hasBody, hasParent, record, count);
    EXPECT_EQ(hasBody, c.hasBody) << c.body;
    EXPECT_EQ(hasParent, c.hasParent) << c.body;
    EXPECT_EQ(record, c.record) << c.body;
    EXPECT_EQ(count, c.count) << c.body;
  }
}

// ---- reading damaged and foreign files

TEST_F(PlanetDataFolder, RecordsOfOtherKindsAreSkipped) {
  std::vector<RawRecord> records = ThreeBodies();
  // 200 is neither a body nor a deleted record. The length field is still right, so the reader can
  // step over the record and find the third one.
  records[1].kind = 200;
  const std::string path = MakeFile("user.ssd", PlanetFileBytes(2, 2, {}, records));
  auto stream = OpenPlanetFile(path, fsRdPerm);
  TPlanetDI di;
  std::vector<TStaticPlanet*> entries;
  di.ReadFileIntoListOfStaticPlanets(stream.get(), &entries, true);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->GetPlanetID(), 101);
  EXPECT_EQ(entries[1], nullptr);
  EXPECT_EQ(entries[2]->GetPlanetID(), 103);
  // An unknown kind is passed over silently, in contrast to a damaged record, which is reported.
  EXPECT_TRUE(di.GetFileProblems().empty());
  DeleteAll(entries);
}

TEST_F(PlanetDataFolder, HeadersThatCannotBeRightAreRefused) {
  const std::vector<RawRecord> records = ThreeBodies();
  std::vector<UInt8> negativeExtra = PlanetFileBytes(2, 2, {}, records);
  // Byte 5 is the high byte of the extra block's length, so 0xFF there makes the length negative.
  negativeExtra[5] = 0xFF;
  std::vector<UInt8> longExtra = PlanetFileBytes(2, 1, std::vector<UInt8>(40), {});
  // The full file would have 9 + 40 + 4 = 53 bytes. Cut to 20 it is still longer than a bare
  // header, so the refusal has to come from the length field and not from the file's size.
  longExtra.resize(20);  // the length field claims 40 bytes that are not there
  std::vector<UInt8> negativeCount = PlanetFileBytes(2, 2, {}, {});
  // Without an extra block byte 9 is the high byte of the record count, and 0x80 sets its sign
  // bit.
  negativeCount[9] = 0x80;
  struct Case {
    const char* what;
    std::vector<UInt8> bytes;
    ExceptionCode error;
  };
  // The two error codes separate files that end before a header is complete from files whose
  // header is there but holds impossible values. The case with 1000 records has that count and no
  // record behind it.
  const Case cases[] = {
      {"shorter than a header", {2, 0, 0, 0, 2, 0}, err_ShortPlanetRecord},
      {"empty", {}, err_ShortPlanetRecord},
      {"another data type", PlanetFileBytes(3, 2, {}, records), err_BadPlanetFile},
      {"another file kind", PlanetFileBytes(2, 7, {}, records), err_BadPlanetFile},
      {"an extra block longer than the file", longExtra, err_BadPlanetFile},
      {"a negative extra block", negativeExtra, err_BadPlanetFile},
      {"more records than the file can hold", PlanetFileBytes(2, 2, {}, {}, 1000), err_BadPlanetFile},
      {"a negative record count", negativeCount, err_BadPlanetFile},
  };
  // Each round rewrites the same file; the stream and the interface are local to the round, so
  // nothing carries over from the case before.
  for (const Case& c : cases) {
    const std::string path = MakeFile("bad.ssd", c.bytes);
    auto stream = OpenPlanetFile(path, fsRdPerm);
    TPlanetDI di;
    TPlanetFileHeader header;
    try {
      di.ReadPlanetFileHeader(stream.get(), header);
      // Records the failure without leaving the test, so the remaining headers are still tried.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), c.error) << c.what;
    }
  }
}

TEST_F(PlanetDataFolder, ADamagedRecordIsLeftOutAndTheOthersRead) {
  std::vector<RawRecord> records = ThreeBodies();
  // Record 2's element set names a class nobody knows.
  records[1].body[176] = 'Z';
  // Only the content of the body changes, not its length, so the framing holds and record 3 can
  // still be reached.
  records[1].body[177] = 'Z';
  const std::string path = MakeFile("user.ssd", PlanetFileBytes(2, 2, {}, records));
  auto stream = OpenPlanetFile(path, fsRdPerm);
  TPlanetDI di;
  std::vector<TStaticPlanet*> entries;
  di.ReadFileIntoListOfStaticPlanets(stream.get(), &entries, true);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_NE(entries[0], nullptr);
  EXPECT_EQ(entries[1], nullptr);
  ASSERT_NE(entries[2], nullptr);
  EXPECT_EQ(entries[2]->GetPlanetID(), 103);
  ASSERT_EQ(di.GetFileProblems().size(), 1u);
  // The report names the file and the record number counted from 1, so the null at index 1 is
  // "record 2".
  EXPECT_NE(di.GetFileProblems()[0].find("user.ssd: record 2"), std::string::npos) << di.GetFileProblems()[0];
  DeleteAll(entries);

  // A length that runs past the end loses the framing: reading stops there.
  std::vector<UInt8> bytes = PlanetFileBytes(2, 2, {}, ThreeBodies());
  // Offset of record 2's kind byte; its length starts one byte later. The damage above was to
  // record 2, so the size of record 1 can still be taken from the list.
  const size_t second = 13 + 5 + records[0].body.size();
  bytes[second + 1] = 0x10;  // record 2 claims some 268 MB
  const std::string cut = MakeFile("cut.ssd", bytes);
  auto cutStream = OpenPlanetFile(cut, fsRdPerm);
  TPlanetDI di2;
  di2.ReadFileIntoListOfStaticPlanets(cutStream.get(), &entries, false);
  // Record 3 is intact, but its start can only be worked out from record 2's length. Alpha, read
  // before the damage, is kept.
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_EQ(di2.GetFileProblems().size(), 1u);
  DeleteAll(entries);
}

// ---- the tree

TEST_F(PlanetDataFolder, TreeFromSeveralFilesInComparatorOrder) {
  std::unique_ptr<TStaticPlanet> sun(MakeBody(1, 0, kSunType, "Sun", 0.0));
  std::unique_ptr<TStaticPlanet> earth(MakeBody(4, 1, kPlanetType, "Earth", 1.0));
  std::unique_ptr<TStaticPlanet> mars(MakeBody(6, 1, kPlanetType, "Mars", 1.52));
  std::unique_ptr<TStaticPlanet> mercury(MakeBody(2, 1, kPlanetType, "Mercury", 0.39));
  std::unique_ptr<TStaticPlanet> moon(MakeBody(5, 4, kMoonType, "Moon", 0.00257));
  std::unique_ptr<TStaticPlanet> zeta(MakeBody(201, 1, kCometType, "Zeta", 5.0));
  std::unique_ptr<TStaticPlanet> alpha(MakeBody(202, 1, kCometType, "Alpha", 7.0));
  std::unique_ptr<TStaticPlanet> orphan(MakeBody(99, 98, kMoonType, "Orphan", 0.01));
  TPlanetDI di;
  // Bodies are listed out of order and split over files on purpose: Mars comes before the Sun it
  // circles, and the Moon is in a different file from the Earth. The tree must not depend on
  // parents being read first.
  for (auto [name, bytes] : {
           // The first pair has its type spelled out so that the type of the list can be deduced;
           // the bare braces after it are converted to the same pair.
           std::pair<std::string, std::vector<UInt8>>{"a.ssd", PlanetFileBytes(2, 1, {1, 2, 3},
                                                                                {{9, BodyBytes(*mars)},
                                                                                 {9, BodyBytes(*sun)},
                                                                                 {9, BodyBytes(*earth)}})},
           {"b.ssd", PlanetFileBytes(2, 2, {},
                                     {{9, BodyBytes(*zeta)},
                                      {9, BodyBytes(*moon)},
                                      {9, BodyBytes(*orphan)},
                                      {9, BodyBytes(*mercury)},
                                      {9, BodyBytes(*alpha)}})},
           {"bad.ssd", std::vector<UInt8>{7, 7, 7}},
           {"deleted.ssd", PlanetFileBytes(2, 2, {}, {{10, BodyBytes(*mars)}})},
       }) {
    // The pointer is released because the interface keeps the stream and reads from it later, in
    // ReadPlanetsFromDisk.
    di.AddFile(OpenPlanetFile(MakeFile(name, bytes), fsRdPerm).release());
  }
  di.ReadPlanetsFromDisk();

  TStaticPlanet* root = di.GetRootPlanet();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetPlanetID(), 1);
  // The root is also reachable through the class itself, which is shared by the whole program and
  // not tied to this interface.
  EXPECT_EQ(TStaticPlanet::GetRootPlanet(), root);
  // Split by type, so that the order is checked within the planets and within the comets, without
  // saying how the two groups lie relative to each other.
  std::vector<PlanetID> planets, comets;
  for (TFamilyObject* child : root->GetChildren()) {
    const auto* body = static_cast<TStaticPlanet*>(child);
    (body->GetPlanetType() == kCometType ? comets : planets).push_back(body->GetPlanetID());
  }
  // The files give the order 6, 4, 2, so the children really were sorted, and across files. Mars
  // is present although another file has a deleted record of it: that record does not cancel the
  // live one.
  EXPECT_EQ(planets, (std::vector<PlanetID>{2, 4, 6}));
  EXPECT_EQ(comets, (std::vector<PlanetID>{202, 201}));  // Alpha before Zeta
  ASSERT_NE(root->Find(5), nullptr);
  EXPECT_EQ(root->Find(5)->GetParent()->GetPlanetID(), 4);
  EXPECT_EQ(root->Find(99), nullptr);  // its parent is in no file

  // The refused file and the orphan are reported; the deleted-only file adds nothing.
  ASSERT_EQ(di.GetFileProblems().size(), 2u);
  // bad.ssd comes first although the orphan is in a file added before it, because a missing parent
  // is established only after all the files have been read.
  EXPECT_NE(di.GetFileProblems()[0].find("bad.ssd"), std::string::npos);
  EXPECT_NE(di.GetFileProblems()[1].find("99"), std::string::npos);

  // A situation's tree mirrors the static tree.
  std::unique_ptr<TDynamicPlanet> dynamicRoot(di.CreateDynamicPlanets(nullptr));
  ASSERT_NE(dynamicRoot, nullptr);
  EXPECT_EQ(dynamicRoot->GetPlanetID(), 1);
  EXPECT_EQ(dynamicRoot->GetChildren().size(), root->GetChildren().size());
  ASSERT_NE(dynamicRoot->Find(5), nullptr);
  EXPECT_EQ(dynamicRoot->Find(5)->GetParent()->GetPlanetID(), 4);
  // Compares pointers: the moving Moon refers to the very body in the static tree, not to a copy
  // of it.
  EXPECT_EQ(static_cast<TDynamicPlanet*>(dynamicRoot->Find(5))->GetStaticPlanet(), root->Find(5));
}

TEST_F(PlanetDataFolder, NoReadableFileLeavesNoTree) {
  TPlanetDI di;
  di.AddFile(OpenPlanetFile(MakeFile("bad.ssd", {2, 0, 0}), fsRdPerm).release());
  // A refused file is noted as a problem and does not throw, even when it is the only one. Callers
  // have to check for a null root.
  di.ReadPlanetsFromDisk();
  EXPECT_EQ(di.GetRootPlanet(), nullptr);
  EXPECT_EQ(di.CreateDynamicPlanets(nullptr), nullptr);
  EXPECT_EQ(di.GetFileProblems().size(), 1u);
}

// ---- Jupiter's prime meridian and the catalogue files

TEST_F(PlanetDataFolder, JupiterMeridianFollowsTheCorrectionFile) {
  // Must come before the read, since item 8 of this list is where the name of the correction file
  // comes from.
  UseTestStrings();
  std::unique_ptr<TStaticPlanet> jupiter(MakeBody(9, 1, kPlanetType, "Jupiter", 5.2));
  jupiter->fPrimeMeridian = 1.0;
  const std::vector<UInt8> file = PlanetFileBytes(2, 2, {}, {{9, BodyBytes(*jupiter)}});
  const std::string path = MakeFile("jupiter.ssd", file);
  struct Case {
    // Null and an empty string are different cases: no file at all, and a file without a first
    // line.
    const char* firstLine;  // null: no correction file
    double expected;
  };
  // The first line is a longitude L in degrees, and the meridian becomes its old value plus (61 -
  // L) degrees. So 61 changes nothing, 0 adds 61, 360 takes away 299 and 60.5 adds half a degree.
  // 0 and 360 are still accepted; 400, -1 and text that is no number leave the stored 1.0 as it
  // is.
  const Case cases[] = {
      {"61\n", 1.0},          {"0\n", 1.0 + 61 * kRadiansPerDegree},    {"360\r\nmore\n", 1.0 - 299 * kRadiansPerDegree},
      {"400\n", 1.0},         {"-1\n", 1.0},                   {"word\n", 1.0},
      {"", 1.0},              {nullptr, 1.0},                  {"60.5", 1.0 + 0.5 * kRadiansPerDegree},
  };
  for (const Case& c : cases) {
    // Clears the file of the case before, otherwise the case without a file would still find one.
    std::filesystem::remove(fScratch.PathTo("Jupiter Meridian.txt"));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // planet file is read.
    if (c.firstLine != nullptr) std::ofstream(fScratch.PathTo("Jupiter Meridian.txt")) << c.firstLine;
    auto stream = OpenPlanetFile(path, fsRdPerm);
    TPlanetDI di;
    std::vector<TStaticPlanet*> read;
    // The correction is applied while the body is being read, so no tree has to be built to see
    // it.
    di.ReadFileIntoListOfStaticPlanets(stream.get(), &read, false);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NEAR(read[0]->fPrimeMeridian, c.expected, 1e-12) << (c.firstLine ? c.firstLine : "(no file)");
    DeleteAll(read);
  }
}

// The program's own string list names the correction file, so that a user who puts it in
// the data folder turns Jupiter's features to the longitude it gives.
TEST_F(PlanetDataFolder, TheProgramsOwnStringsNameTheCorrectionFile) {
  // UseTestStrings is deliberately not called here: the name has to come from the program's own
  // list.
  const LStr255 name(10049, 8);
  ASSERT_GT(name.Length(), 0) << "no name for the correction file";
  std::unique_ptr<TStaticPlanet> jupiter(MakeBody(9, 1, kPlanetType, "Jupiter", 5.2));
  jupiter->fPrimeMeridian = 1.0;
  const std::string path = MakeFile("jupiter.ssd", PlanetFileBytes(2, 2, {}, {{9, BodyBytes(*jupiter)}}));
  // Made from pointer and length, as the string carries its length separately. A first line of 31
  // gives 61 - 31 = 30 degrees.
  std::ofstream(fScratch.PathTo(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()))) << "31\n";
  auto stream = OpenPlanetFile(path, fsRdPerm);
  TPlanetDI di;
  std::vector<TStaticPlanet*> read;
  di.ReadFileIntoListOfStaticPlanets(stream.get(), &read, false);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NEAR(read[0]->fPrimeMeridian, 1.0 + 30 * kRadiansPerDegree, 1e-12);
  DeleteAll(read);
}

TEST_F(PlanetDataFolder, CatalogueFilesAreKeptByTheirExactName) {
  UseTestStrings();
  TPlanetDI di;
  struct Case {
    const char* name;
    int slot;  // -1: not taken
  };
  // The slots run comets, satellites, asteroids, and then the second set the same way, whereas the
  // string list has asteroids before satellites. The lower-case name checks that case matters, and
  // "Stars.txt" is in no list item.
  const Case cases[] = {{"Comets.txt", 0},   {"Satellites.txt", 1}, {"Asteroids.txt", 2}, {"Comets 2.txt", 3},
                        {"Satellites 2.txt", 4}, {"Asteroids 2.txt", 5}, {"asteroids.txt", -1}, {"Stars.txt", -1}};
  for (const Case& c : cases) {
    // No such file is written; the decision rests on the name passed alongside the stream.
    auto* stream = new LFileStream(LFile(fScratch.PathTo(c.name)));
    const bool taken = di.TakeCatalogueFile(stream, LStr255(c.name));
    EXPECT_EQ(taken, c.slot >= 0) << c.name;
    if (taken) {
      EXPECT_EQ(di.GetCatalogueFile(c.slot), stream) << c.name;
    } else {
      // A refused stream still belongs to the caller, while one that was taken is left to the
      // interface and must not be deleted here.
      delete stream;
    }
  }
  // A listed name is not enough: without a stream there is nothing to keep, and the answer is
  // false.
  EXPECT_FALSE(di.TakeCatalogueFile(nullptr, LStr255("Comets.txt")));
}

}  // namespace
